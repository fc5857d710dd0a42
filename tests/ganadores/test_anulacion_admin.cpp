// Cancellations from the race administration: the ticket maintenance's "Anular" and the
// cancellation by code Command8 through the one cancellation service, each with its own master
// code; the force-payment's reason; the Macuare cancellation by code Image10; the level that
// only looks.
#include "admin_tickets_prueba.h"

#include "soporte/proxy_prueba.h"

#include "core/codigo_maestro.h"
#include "ganadores/frame_tickets.h"
#include "ganadores/frames_admin.h"
#include "plataforma/ui/controles.h"

#include <QGroupBox>
#include <QTest>

using dialogos::Respuesta;
using ganadores::Form_Admin_Win;
using ganadores::Frame_Tickets;

namespace {

const QString Maestra = QStringLiteral("Maestra-1");
const QString Segunda = QStringLiteral("Segunda-2");

} // namespace

// Race 5 was processed; race 3 was not.
class AnulacionAdmin : public AdminTickets
{
protected:
    void SetUp() override
    {
        AdminTickets::SetUp();
        codigo_maestro::fijar(codigo_maestro::Codigo::Principal, Maestra);
        codigo_maestro::fijar(codigo_maestro::Codigo::Segundo, Segunda);
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 2 WHERE carrera = 5"));
    }

    QString bitacora(qint64 numero)
    {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', tipo_motivo, estatus, "
                                    "motivo, usuario)) FROM bitacora WHERE numero = ?"),
                     {numero});
    }
    qint64 existe(qint64 numero)
    {
        return entero(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"),
                      {numero});
    }
};

TEST_F(AnulacionAdmin, TicketBoxAndCodeCancelEachWithItsOwnMasterCode)
{
    const QString Codigo = QStringLiteral("{codigo}");
    const QString procesada = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE "
                                             "PROCESADA");
    const QString esClave = QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, ESCRIBALA "
                                           "EN SU PROPIA CASILLA. EL BOLETO NO SE ANULO");
    const QString claveMala = QStringLiteral("LA CLAVE MAESTRA NO ES CORRECTA, EL BOLETO NO SE "
                                             "ANULO");
    const QString anulado = QStringLiteral("BOLETO ANULADO CON EXITO");
    const QString admin = QStringLiteral("ELIMINADO POR EL ADMIN");
    struct Caso
    {
        const char *nombre;
        bool porCodigo;       // Command8; otherwise the ticket box's "Anular"
        int carrera;          // 5 was processed
        int estatus;
        QStringList entradas; // code (Command8), reason, master code; "" cancels
        bool confirma;        // the answer to Command8's confirmation, when it is asked
        QString mensaje;      // the last message
        QString motivo;       // the logged reason; empty: not cancelled
    };
    const Caso casos[] = {
        {"box: open ticket", false, 3, 0, {"error de venta"}, true, anulado, "error de venta"},
        {"box: refund to pay", false, 3, 4, {"error de venta"}, true, anulado, "error de venta"},
        {"box: no reason", false, 3, 0, {""}, true,
         "No se puede realizar la operación sin un motivo", {}},
        {"box: reason is the master code", false, 3, 0, {Maestra}, true, esClave, {}},
        {"box: reason is the second code", false, 3, 0, {Segunda}, true, esClave, {}},
        {"box: processed, no code", false, 5, 0, {"motivo", ""}, true, procesada, {}},
        {"box: processed, other place's code", false, 5, 0, {"motivo", Segunda}, true, claveMala,
         {}},
        {"box: processed, its code", false, 5, 0, {"motivo", Maestra}, true, anulado, admin},
        {"box: paid, no code asked", false, 5, 2, {"motivo"}, true,
         "EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO", {}},
        {"code: confirmed", true, 3, 0, {Codigo, "error de venta"}, true, anulado,
         "error de venta"},
        {"code: not confirmed", true, 3, 0, {Codigo, "error de venta"}, false,
         "EL BOLETO NO SE ANULO", {}},
        {"code: unknown code", true, 3, 0, {"999999", "motivo"}, true,
         "EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO", {}},
        {"code: reason is the second code", true, 3, 0, {Codigo, Segunda}, true, esClave, {}},
        {"code: processed, other place's code", true, 5, 0, {Codigo, "motivo", Maestra}, true,
         claveMala, {}},
        {"code: processed, its code", true, 5, 1, {Codigo, "motivo", Segunda}, true, anulado,
         admin},
    };
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 numero = b->boleto({.carrera = c.carrera, .caballo = 2, .ganadores = 3,
                                         .ch = QStringLiteral("taq2"),
                                         .grupo = QStringLiteral("CH2"), .estatus = c.estatus});
        const QString codigo = texto(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                    "WHERE numero = ?"),
                                     {numero});
        guion->limpiar();
        for (const QString &e : c.entradas)
            guion->escribir(e == Codigo ? codigo : e);
        // A box with no answer queued gets Yes.
        if (!c.confirma)
            guion->responder(Respuesta::No);
        f->Text_boleto->setText(QString::number(numero));
        (c.porCodigo ? static_cast<QPushButton *>(w->Command8) : f->boton_anular)->click();

        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, c.mensaje);
        const bool hecho = !c.motivo.isEmpty();
        EXPECT_EQ(existe(numero), hecho ? 0 : 1);
        EXPECT_EQ(bitacora(numero),
                  hecho ? QStringLiteral("ANULADO|5|") + c.motivo + QStringLiteral("|admin")
                        : QString());
        EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos "
                                        "WHERE id_boleto = ?"),
                         {numero}),
                  hecho ? 1 : 0);
        // The box keeps its number until a cancellation from it succeeds.
        EXPECT_EQ(f->Text_boleto->text().isEmpty(), hecho && !c.porCodigo);
        // The reason is asked in plain sight, a master code only in a masked box.
        for (const DialogosGuion::Caja &caja : guion->cajas()) {
            if (caja.tipo == DialogosGuion::Caja::Tipo::Entrada) {
                EXPECT_EQ(caja.oculto, caja.titulo == QStringLiteral("CLAVE MAESTRA"));
            }
        }
    }
    // No master code was ever stored as a reason.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE motivo IN (?, ?)"),
                     {Maestra, Segunda}),
              0);
}

TEST_F(AnulacionAdmin, TicketBoxAsksTheReasonNamingTheNumberAndCancelsOnce)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    // An empty box is number 0: the reason is asked, then no ticket is found.
    guion->escribir(QStringLiteral("motivo"));
    f->boton_anular->click();
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO 0"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("INGRESE EL MOTIVO"));
    EXPECT_EQ(guion->cajas()[1].texto,
              QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO"));

    // A grid cell other than the number addresses the ticket whose number leads it.
    const qint64 numero = b->boleto({.carrera = 3});
    for (int vez = 0; vez < 2; ++vez) {
        guion->limpiar();
        f->Text_boleto->setText(QString::number(numero) + QStringLiteral(":15:00"));
        guion->escribir(QStringLiteral("duplicado"));
        f->boton_anular->click();
    }
    EXPECT_EQ(guion->mensajes(),
              QStringList{"EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO"});
    EXPECT_EQ(bitacora(numero), QStringLiteral("ANULADO|5|duplicado|admin"));
}

TEST_F(AnulacionAdmin, ForcePaymentRefusesAMasterCodeAsItsReason)
{
    const qint64 numero = b->boleto({.carrera = 3, .estatus = 1, .cobrado = 7});
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    for (const QString &clave : {Maestra, Segunda}) {
        guion->limpiar();
        f->Text_boleto->setText(QString::number(numero));
        guion->escribir(clave);
        f->boton_cobrar->click();
        EXPECT_EQ(guion->mensajes(),
                  QStringList{"EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO NO SE COBRO"});
        EXPECT_EQ(estado(numero), QStringLiteral("1|7"));
        EXPECT_EQ(f->Text_boleto->text(), QString::number(numero));
    }
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0);
    // The code in other letter case is an ordinary reason.
    guion->escribir(Maestra.toUpper());
    f->boton_cobrar->click();
    EXPECT_EQ(estado(numero), QStringLiteral("2|7"));
}

TEST_F(AnulacionAdmin, MacuareTicketCancelledByItsCodeWhileSalesAreOpen)
{
    const auto macuare = [&](int estatus) {
        const qint64 n = cn->escalar(QStringLiteral("INSERT INTO macuares (v1, monto, fecha, "
                                                    "taquilla, grupo, estatus, combinacion) "
                                                    "VALUES (1, 20, ?, 'taq2', 'CH2', ?, 101) "
                                                    "RETURNING numero"),
                                     {Hoy, estatus})
                             .aEntero();
        cn->ejecutar(QStringLiteral("UPDATE macuares SET boleto = CONCAT('5', numero) "
                                    "WHERE numero = ?"),
                     {n});
        return QStringLiteral("5") + QString::number(n);
    };
    const QString abierto = macuare(0);
    const QString ganador = macuare(1);
    Form_Admin_Win *w = abrir();
    const auto anular = [&](const QString &codigo) {
        guion->limpiar();
        guion->escribir(codigo);
        QTest::mouseClick(w->Image10, Qt::LeftButton);
        return guion->mensajes();
    };
    EXPECT_EQ(anular(ganador), QStringList{"EL BOLETO ES GANADOR, NO SE PUEDE ANULAR"});
    EXPECT_EQ(anular(abierto), QStringList{"BOLETO ANULADO CON EXITO"});
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("INGRESE EL CODIGO DEL BOLETO DEL MACUARE"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("ANULACION DE MACUARES"));
    EXPECT_EQ(anular(abierto), QStringList{"EL BOLETO NO SE PUEDE ANULAR"});
    // "Cancelar" in the code box ends quietly.
    guion->limpiar();
    guion->cancelarEntrada();
    QTest::mouseClick(w->Image10, Qt::LeftButton);
    EXPECT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join(u'|').toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', operacion, nu_boleto, "
                                   "usuario, monto + 0e0)) FROM operaciones_boletos")),
              QStringLiteral("ANULACION|") + abierto + QStringLiteral("|admin|20"));

    // With Macuare sales closed the code is asked, then refused whatever it is.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    const QString otro = macuare(0);
    EXPECT_EQ(anular(otro),
              QStringList{"LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"});
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM macuares")), 2);
}

// The answer of the Macuare cancellation is lost on its way back: the screen finds out by the
// operation's mark that it was done, and says so.
TEST_F(AnulacionAdmin, MacuareCancellationWhoseAnswerIsLostIsFoundOut)
{
    const qint64 n = cn->escalar(QStringLiteral("INSERT INTO macuares (monto, fecha, taquilla, "
                                                "grupo, boleto) VALUES (20, ?, 'taq2', 'CH2', "
                                                "'51205X') RETURNING numero"),
                                 {Hoy})
                         .aEntero();
    ProxyPrueba proxy(servidor_prueba::puerto());
    Ajustes &a = Ajustes::instancia();
    a.fijar(QStringLiteral("servidor/puerto"), proxy.puerto());
    a.fijar(QStringLiteral("servidor/plazo_verificacion_s"), 2);
    Sesion::actual().Conectar_Servidor();
    Form_Admin_Win *w = abrir();
    guion->limpiar();
    guion->escribir(QStringLiteral("51205X"));
    proxy.cortarTrasCommit();
    QTest::mouseClick(w->Image10, Qt::LeftButton);
    EXPECT_EQ(proxy.cortesTrasCommit(), 1);
    EXPECT_EQ(guion->mensajes(), QStringList{"BOLETO ANULADO CON EXITO"});
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE numero = ?"), {n}), 0);
    w->Unload();
    Sesion::reiniciar();
}

TEST_F(AnulacionAdmin, TheLevelThatOnlyLooksFindsTheActionsDisabled)
{
    for (const char *nivel : {"Supervisor", "Administrador"}) {
        SCOPED_TRACE(nivel);
        Sesion::actual().Sesion_nivel = QLatin1String(nivel);
        Form_Admin_Win *w = abrir();
        const bool actua = QLatin1String(nivel) == QLatin1String("Administrador");
        Frame_Tickets *f = w->Frame_Tickets;
        for (QWidget *c : std::initializer_list<QWidget *>{
                 f->Text_boleto, f->boton_anular, f->boton_cobrar, f->boton_retirado,
                 f->Command24, f->Command2, f->Command10, f->Command14, f->Command18,
                 w->Tab_Condicionados->Boton_Aceptar, w->Tab_Condicionados->Command20,
                 w->Frame_Iconos})
            EXPECT_EQ(c->isEnabled(), actua) << c->objectName().toStdString();
        EXPECT_EQ(w->Frame_Carrera->isHidden(), !actua);
        // The searches stay.
        EXPECT_TRUE(f->Command3->isEnabled());
        EXPECT_TRUE(w->Tab_Condicionados->Command21->isEnabled());
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
