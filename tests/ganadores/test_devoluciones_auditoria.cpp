#include "admin_tickets_prueba.h"

#include "ganadores/auditoria.h"
#include "ganadores/devoluciones.h"
#include "ganadores/frame_tickets.h"
#include "ganadores/procesar.h"
#include "taquilla/retiros.h"
#include "plataforma/ui/controles.h"

using ganadores::Auditoria;
using ganadores::Form_Admin_Win;
using ganadores::Frame_Tickets;

namespace {

// Race 3 with a ticket of every status in CH1 and in CH2 (3 units each, `cobrado` 7), and a
// ticket of race 5.
class Devoluciones : public AdminTickets
{
protected:
    void SetUp() override
    {
        AdminTickets::SetUp();
        for (const char *g : {"CH1", "CH2"}) {
            for (int estatus = 0; estatus <= 4; ++estatus)
                b->boleto({.carrera = 3, .caballo = estatus + 1, .ganadores = 3,
                           .grupo = QLatin1String(g), .estatus = estatus, .cobrado = 7});
        }
        b->boleto({.carrera = 5, .ganadores = 3, .grupo = QStringLiteral("CH1"), .cobrado = 7});
    }

    // "grupo:caballo:estatus|cobrado" of every ticket, in number order.
    QStringList boletos()
    {
        QStringList l;
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT CONCAT(grupo, ':', carrera, '/', caballo, ':', estatus, '|', cobrado + 0e0) "
            "FROM ma_principal ORDER BY numero"));
        for (const auto &f : r.filas)
            l << f[0].aTexto();
        return l;
    }
    QStringList inicial()
    {
        QStringList l;
        for (const char *g : {"CH1", "CH2"}) {
            for (int e = 0; e <= 4; ++e)
                l << QStringLiteral("%1:3/%2:%3|7").arg(QLatin1String(g)).arg(e + 1).arg(e);
        }
        return l << QStringLiteral("CH1:5/1:0|7");
    }
    // A horse of today's card, as a withdrawal names it.
    taquilla::CaballoRetiro caballoRetiro(int carrera, int caballo)
    {
        return {Hoy, carrera,
                entero(QStringLiteral("SELECT id_carrera FROM carreras WHERE carrera = ? "
                                      "AND nu_caballo = ?"),
                       {carrera, caballo}),
                caballo};
    }
    // The expected list with some tickets (index in `inicial`) refunded at 3 x 5.
    QStringList devueltos(std::initializer_list<int> indices)
    {
        QStringList l = inicial();
        for (int i : indices) {
            QString &t = l[i];
            t = t.left(t.indexOf(QLatin1Char(':'), 4) + 1) + QStringLiteral("4|15");
        }
        return l;
    }
};

} // namespace

TEST_F(Devoluciones, WholeRaceRefundsSpareWhatIsPaidOrRefunded)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    struct Caso
    {
        const char *nombre;
        CommandButton *boton;
        QString centro, carrera, caballo;
        QString grupo4cab; // centre whose rules return four-runner plays
        QStringList mensajes;
        QStringList despues;
        int registros; // log rows written
    };
    const QString exito = QStringLiteral("Los cambios se han realizado con exito");
    const QString pregunta = QStringLiteral("Desea anular la carrera");
    const QList<Caso> casos = {
        {"race, every centre", f->Command10, QStringLiteral("TODOS"), QStringLiteral("03"), {}, {},
         {pregunta, exito}, devueltos({0, 1, 5, 6}), 4},
        {"race, one centre", f->Command10, QStringLiteral("Centro Dos"), QStringLiteral("03"), {},
         {}, {pregunta, exito}, devueltos({5, 6}), 2},
        {"horse, every centre", f->Command14, {}, QStringLiteral("03"), QStringLiteral("02"), {},
         {QStringLiteral("Desea retirar el caballo"), exito}, devueltos({1, 6}), 2},
        {"four runners: the centre's rule, whatever HIPICO says", f->Command18,
         QStringLiteral("Centro Uno"), QStringLiteral("03"), {}, QStringLiteral("CH2"),
         {QStringLiteral("Desea devolver la jugada con 4 caballos?"), exito}, devueltos({5, 6}),
         2},
        {"four runners, no centre returns them", f->Command18, {}, QStringLiteral("03"), {}, {},
         {QStringLiteral("Desea devolver la jugada con 4 caballos?"),
          QStringLiteral("NINGUN CENTRO HIPICO DEVUELVE LAS JUGADAS DE 4 CABALLOS")},
         inicial(), 0},
        {"unknown centre", f->Command10, QStringLiteral("Nadie"), QStringLiteral("03"), {}, {},
         {QStringLiteral("EL CENTRO HIPICO Nadie NO EXISTE")}, inicial(), 0},
        {"no race number", f->Command10, {}, QStringLiteral("TODAS"), {}, {},
         {QStringLiteral("Debe seleccionar un número de carrera")}, inicial(), 0},
        {"no horse number", f->Command14, {}, QStringLiteral("03"), QStringLiteral("TODOS"), {},
         {QStringLiteral("Debe seleccionar un número de caballo")}, inicial(), 0},
        {"nothing to refund", f->Command10, QStringLiteral("Centro Tres"), QStringLiteral("03"),
         {}, {}, {pregunta, QStringLiteral("NO HAY BOLETOS POR DEVOLVER EN LA SELECCION")},
         inicial(), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM bitacora"));
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = caballo - 1, cobrado = 7 "
                                    "WHERE carrera = 3"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET `4cabvr2` = IF(grupo = ?, -1, 0)"),
                     {c.grupo4cab});
        guion->limpiar();
        f->Combo_Grupo2->setEditText(c.centro);
        f->Combo6->setEditText(c.carrera);
        f->Combo9->setEditText(c.caballo);
        c.boton->click();
        EXPECT_EQ(guion->mensajes(), c.mensajes);
        EXPECT_EQ(boletos(), c.despues);
        EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE tipo_motivo = "
                                        "'RETIRADO' AND estatus = 4 AND cobrado = 7 "
                                        "AND usuario = 'admin'")),
                  c.registros);
    }
    // Answering No changes nothing.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = caballo - 1, cobrado = 7 "
                                "WHERE carrera = 3"));
    guion->limpiar();
    guion->responder(dialogos::Respuesta::No);
    f->Combo_Grupo2->setEditText(QString());
    f->Combo6->setEditText(QStringLiteral("03"));
    f->Command10->click();
    EXPECT_EQ(guion->mensajes(), QStringList{pregunta});
    EXPECT_EQ(boletos(), inicial());
}

// A race or a horse refunded whole refunds its lay-offs too, in the same transaction and at
// the same unit value, and no later result or clearing of the race takes that refund away.
TEST_F(Devoluciones, ARefundedRaceRefundsItsLayOffsForGood)
{
    for (const auto &[grupo, carrera, caballo] :
         {std::tuple{"CH1", 3, 2}, {"CH2", 3, 2}, {"CH1", 3, 4}, {"CH1", 5, 1}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, 3, 0, ?, "
                                    "'12:00:00')"),
                     {Hoy, carrera, caballo, QString::fromLatin1(grupo)});
    }
    const auto descargas = [&] {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, ':', carrera, '/', "
                                    "caballo, ':', cobrado + 0e0) ORDER BY id) FROM descargas"));
    };
    ganadores::ProcesoCarrera pc(*cn);
    const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
    const auto procesar = [&](int ganador) {
        ganadores::PeticionProceso p;
        p.carrera = 3;
        p.ganador = ganador;
        p.dividendo = Decimal(9);
        p.idHipodromo = cfg.id_hipodromo;
        pc.procesar(cfg, p);
    };
    procesar(2);
    ASSERT_EQ(descargas(), QStringLiteral("CH1:3/2:27,CH2:3/2:27,CH1:3/4:0,CH1:5/1:0"));

    ganadores::DevolucionesCarrera d(*cn, QStringLiteral("admin"));
    EXPECT_TRUE(d.anularCarrera(3, QStringLiteral("CH1")).hecho);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:27,CH1:3/4:15,CH1:5/1:0"));
    // Another result, a dead heat and the race cleared: the refunds stay.
    procesar(4);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:0,CH1:3/4:15,CH1:5/1:0"));
    ganadores::PeticionEmpate e;
    e.carrera = 3;
    e.ganador = 2;
    e.ganador2 = 4;
    e.dividendo = e.dividendo2 = Decimal(9);
    e.idHipodromo = cfg.id_hipodromo;
    pc.procesarEmpate(cfg, e);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:27,CH1:3/4:15,CH1:5/1:0"));
    pc.limpiar(Hoy, 3);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:0,CH1:3/4:15,CH1:5/1:0"));
    // A horse refunded whole: its lay-off too.
    EXPECT_TRUE(d.retirarCaballo(5, 1, std::nullopt).hecho);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:0,CH1:3/4:15,CH1:5/1:15"));
    // A withdrawal of a refunded horse, reversed: the refund stays.
    taquilla::Retiros retiros(*cn, QStringLiteral("Administrador"), QStringLiteral("admin"));
    const taquilla::CaballoRetiro caballo = caballoRetiro(3, 4);
    retiros.retirar(caballo);
    retiros.revertir(caballo);
    EXPECT_EQ(descargas(), QStringLiteral("CH1:3/2:15,CH2:3/2:0,CH1:3/4:15,CH1:5/1:15"));
}

// A refund of a fraction of a unit is stored in whole cents (half up), the ticket's and the
// lay-off's alike, as a processing stores its refunds: a race refunded whole and a horse
// withdrawn.
TEST_F(Devoluciones, ARefundWithFractionsOfACentIsStoredInCents)
{
    b->carrera({.carrera = 6, .caballos = 6});
    ganadores::DevolucionesCarrera d(*cn, QStringLiteral("admin"));
    taquilla::Retiros retiros(*cn, QStringLiteral("Administrador"), QStringLiteral("admin"));
    const taquilla::CaballoRetiro caballo = caballoRetiro(6, 1);
    const std::pair<const char *, std::function<void()>> maneras[] = {
        {"race refunded", [&] { EXPECT_TRUE(d.anularCarrera(6, std::nullopt).hecho); }},
        {"horse withdrawn", [&] { retiros.retirar(caballo); }},
    };
    for (const auto &[nombre, devolver] : maneras) {
        SCOPED_TRACE(nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM descargas WHERE carrera = 6"));
        const qint64 numero = b->boleto({.carrera = 6, .ganadores = *Decimal::desdeTexto(
                                                            QStringLiteral("1.555")),
                                         .grupo = QStringLiteral("CH1")});
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 6, 1, 0.0125, 0, "
                                    "'CH1', '12:00:00')"),
                     {Hoy});
        devolver();
        EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT(m.estatus, ',', m.cobrado + 0e0, ',', "
                                       "d.cobrado + 0e0) FROM ma_principal m, descargas d "
                                       "WHERE m.numero = ? AND d.carrera = 6"),
                        {numero}),
                  QStringLiteral("4,7.78,0.06"));
    }
}

namespace {

class Auditar : public AdminTickets
{
protected:
    void SetUp() override
    {
        AdminTickets::SetUp();
        a = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .estatus = 1, .cobrado = 30});
        gemelo = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .estatus = 1,
                            .cobrado = 30});
        pagado = b->boleto({.carrera = 3, .caballo = 2, .ganadores = 1, .estatus = 2,
                            .cobrado = 10});
        anulado = b->boleto({.carrera = 3, .caballo = 3});
        borrado = b->boleto({.carrera = 3, .caballo = 4});
        b->boleto({.carrera = 5});
    }

    ganadores::ResultadoAuditoria auditar()
    {
        return Auditoria(*cn, QStringLiteral("admin")).auditar(3, QTime(15, 0));
    }

    qint64 a = 0, gemelo = 0, pagado = 0, anulado = 0, borrado = 0;
};

} // namespace

TEST_F(Auditar, SnapshotOnceThenCompareByIdentity)
{
    ganadores::ResultadoAuditoria r = auditar();
    EXPECT_EQ(r.copiados, 5);
    EXPECT_EQ(r.alterados, 0);
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM ventas_auditoria WHERE carrera = 3 "
                                    "AND hora_auditoria = '15:00:00'")),
              5);
    // Nothing changed: nothing added, nothing found.
    r = auditar();
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(r.alterados, 0);

    // A later sale is added and compared from then on.
    const qint64 tarde = b->boleto({.carrera = 3, .caballo = 5});
    r = auditar();
    EXPECT_EQ(r.copiados, 1);
    EXPECT_EQ(r.alterados, 0);

    // One of two equal tickets changed is found, by its identity.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET caballo = 6 WHERE numero = ?"), {a});
    // A paid ticket changed is found, and keeps its payment.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET ganadores = 9 WHERE numero = ?"),
                 {pagado});
    // A ticket cancelled with its log row is no alteration; one deleted without it is.
    cn->ejecutar(QStringLiteral("INSERT INTO bitacora (numero, fecha, estatus, tipo_motivo) "
                                "VALUES (?, ?, 5, 'ANULADO')"),
                 {anulado, Hoy});
    cn->ejecutar(QStringLiteral("DELETE FROM ma_principal WHERE numero IN (?, ?)"),
                 {anulado, borrado});
    // The later sale changed too.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET grupo = 'CH3', cobrado = 5, "
                                "estatus = 4 WHERE numero = ?"),
                 {tarde});
    r = auditar();
    EXPECT_EQ(r.alterados, 4);
    EXPECT_EQ(r.anulados, 2);
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(estado(a), QStringLiteral("0|0"));
    EXPECT_EQ(estado(gemelo), QStringLiteral("1|30"));
    EXPECT_EQ(estado(pagado), QStringLiteral("2|10"));
    EXPECT_EQ(estado(tarde), QStringLiteral("0|0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', numero, estatus, "
                                   "cobrado + 0e0, motivo, tipo_motivo, usuario) ORDER BY numero) "
                                   "FROM bitacora WHERE tipo_motivo = 'AUDITORIA'")),
              QStringLiteral("%1|0|30|BOLETO ALTERADO|AUDITORIA|admin,"
                             "%2|0|5|BOLETO ALTERADO|AUDITORIA|admin")
                  .arg(a)
                  .arg(tarde));
    // A second press finds the same alterations and logs nobody again.
    r = auditar();
    EXPECT_EQ(r.alterados, 4);
    EXPECT_EQ(r.anulados, 0);
}

TEST_F(Auditar, WithModificarSetEveryPressCompares)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET modificar = 1"));
    ganadores::ResultadoAuditoria r = auditar();
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM ventas_auditoria")), 0);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET modificar = 0"));
    auditar();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET modificar = 1"));
    b->boleto({.carrera = 3, .caballo = 7});
    r = auditar();
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(r.alterados, 0);
}

TEST_F(Auditar, ButtonAuditsTheChosenRaceAndWarnsOnce)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    f->Combo6->setEditText(QStringLiteral("03"));
    f->Command2->click();
    EXPECT_TRUE(guion->mensajes().isEmpty());
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET caballo = 8 WHERE numero IN (?, ?)"),
                 {a, gemelo});
    f->Command2->click();
    ASSERT_EQ(guion->mensajes(), QStringList{Auditoria::Mensaje});
    EXPECT_EQ(guion->ultima()->titulo, Auditoria::Titulo);
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(estado(a), QStringLiteral("0|0"));
    // "TODAS" audits race 0, which has no tickets.
    guion->limpiar();
    f->Combo6->setEditText(QStringLiteral("TODAS"));
    f->Command2->click();
    EXPECT_TRUE(guion->mensajes().isEmpty());
}
