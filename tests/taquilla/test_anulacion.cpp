/*
 * Checks the cancellation of win tickets from the dialogs of the window down to the rows it
 * leaves: a cancelled ticket moves from ma_principal to bitacora, and a refused one changes
 * neither table. The fixture builds a centre, two users and a card, then signs the session in as
 * taq1. A typical test sells a ticket with vender, plays the dialog script through anular,
 * compares caja with esperada and counts rows with contar. The concurrency test instead calls
 * Anular_Boleto directly on a second thread, with a connection of its own.
 */
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/procesar_prueba.h"

#include "core/codigo_maestro.h"
#include "core/sesion.h"
#include "taquilla/anulacion.h"
#include "taquilla/cobro.h"

#include <chrono>
#include <functional>
#include <thread>

using dialogos::Icono;
using odbc::Valor;

namespace {

// Configured as the operating date and used again when a race is processed, a horse withdrawn or a
// result entered. These must agree, or those steps would touch a different day's race.
const QDate Hoy(2026, 3, 14);
const QString Administracion = QStringLiteral("Administración del Sistema");

} // namespace

// Window taq1 of centre CH1; the current race is 2, races 1 to 3 are on the card.
class AnulacionBoleto : public PruebaBD
{
protected:
    // The base set-up runs first because the builder works through cn. The session is filled in
    // before it connects, and the cancellation flag is switched on here so that only the last test
    // has to turn it off.
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 2});
        b->centro({.grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("taq2")});
        b->usuario({.usuario = QStringLiteral("taq1")});
        for (int c = 1; c <= 3; ++c)
            b->carrera({.carrera = c, .caballos = 8});
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Grupo_anular_boleto_win = 1;
        s.Conectar_Servidor();
        guion = &DialogosGuion::actual();
    }

    // The builder returns numero, the row's own key, while the dialogs ask for the code in
    // nu_boleto, so the code is looked up from the new row.
    QString vender(const datos::Boleto &d)
    {
        const qint64 numero = b->boleto(d);
        return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                           {numero})
            .aTexto();
    }
    // The F7 entry with the code and the reason typed (a null reason: the box cancelled).
    void anular(const QString &codigo, const QString &motivo)
    {
        // Drops the boxes of an earlier call, so the checks afterwards see only this one. The
        // answers are then queued in the order the entry asks for them, first the code and then
        // the reason.
        guion->limpiar();
        guion->escribir(codigo);
        // Null and empty differ here: QString() cancels the reason box, while QStringLiteral("")
        // accepts it with nothing typed.
        if (motivo.isNull())
            guion->cancelarEntrada();
        else
            guion->escribir(motivo);
        taquilla::anularBoletoInteractivo();
    }
    // The message box the entry showed, if any, as "text|title|icon".
    QString caja() const
    {
        QStringList l;
        for (const auto &c : guion->cajas()) {
            // The script records the input prompts as well, so they are filtered out. If two
            // messages appeared they would be joined by a line break and fail to match a single
            // expected one.
            if (c.tipo == DialogosGuion::Caja::Tipo::Mensaje)
                l << c.texto + u'|' + c.titulo + u'|' + QString::number(int(c.icono));
        }
        return l.join(u'\n');
    }
    // Must build the same text, title and icon layout as caja(), since the two strings are
    // compared whole.
    static QString esperada(const QString &texto, const QString &titulo = Administracion,
                            Icono icono = Icono::Critico)
    {
        return texto + u'|' + titulo + u'|' + QString::number(int(icono));
    }
    qint64 contar(const char *sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(QString::fromLatin1(sql), p).aEntero();
    }

    std::unique_ptr<Constructores> b;
    // Points at the shared dialog script and does not own it.
    DialogosGuion *guion = nullptr;
};

TEST_F(AnulacionBoleto, CancelledTicketMovesIntoTheLog)
{
    const QString codigo = vender({.carrera = 2, .caballo = 4,
                                   .ganadores = *Decimal::desdeTexto("2.5"),
                                   .hora = QTime(10, 15, 30)});
    // A second ticket on the same race and horse, which must survive, shows that the deletion goes
    // by ticket and not by bet.
    vender({.carrera = 2, .caballo = 4});
    // Read before the cancellation, because afterwards the row is no longer in ma_principal to
    // supply it.
    const qint64 numero =
        contar("SELECT numero FROM ma_principal WHERE nu_boleto = ?", {codigo});
    // The spaces around the code must not stop the ticket from being found.
    anular(QStringLiteral(" ") + codigo + QStringLiteral(" "),
           QStringLiteral("El cliente cambió de caballo"));

    // Two prompts and one result message.
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("INGRESE EL CODIGO DEL BOLETO"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("CODIGO DEL BOLETO"));
    EXPECT_EQ(guion->cajas()[1].texto,
              QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + codigo);
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("INGRESE EL MOTIVO"));
    EXPECT_EQ(caja(), esperada(QStringLiteral("BOLETO ANULADO CON EXITO"), Administracion,
                               Icono::Informacion));

    // With SELECT * the values arrive in the table's column order, so the expected list below
    // depends on that order.
    const auto r = cn->consultar(QStringLiteral("SELECT * FROM bitacora"));
    ASSERT_EQ(r.filas.size(), 1u);
    QStringList fila;
    for (const Valor &v : r.filas[0])
        fila << v.aTexto();
    // The log's own number, then the ticket's.
    EXPECT_GT(fila.takeFirst().toLongLong(), 0);
    EXPECT_EQ(fila, (QStringList{QString::number(numero), "2", "4", "2.5", "taq1", "CH1", "10:15:30",
                                 "2026-03-14", "5", codigo, "0",
                                 QStringLiteral("El cliente cambió de caballo"), "taq1",
                                 "ANULADO"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?", {codigo}), 0);
    // Only the second ticket is left.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal"), 1);

    // Neither the payment nor a second cancellation finds it any more.
    taquilla::CobroGanadores cobro(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 3});
    EXPECT_EQ(cobro.consultar(codigo).resultado,
              taquilla::ConsultaCobro::Resultado::NoEncontrado);
    anular(codigo, QStringLiteral("otra vez"));
    // A code already cancelled gets the same answer as one that never existed while race 2 is
    // current.
    EXPECT_EQ(caja(), esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 1);
}

// Every refusal leaves the ticket where it was and writes no log row.
TEST_F(AnulacionBoleto, Refusals)
{
    // preparar is a function so that it runs inside the loop, after the configuration has been
    // reset. A case can thus sell its ticket and then close sales or move the current race for
    // itself alone.
    struct Caso
    {
        const char *nombre;
        std::function<QString()> preparar; // returns the code typed
        QString motivo;
        QString caja; // empty: no message box
    };
    const QString noSePuede = esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR"));
    // The longer text appears for a race after the current one, and for an unknown code while the
    // current race is 0. With race 2 current, an unknown code or an earlier race gets the shorter
    // text above.
    const QString noSeEncuentra =
        esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO"));
    const QString sinMotivo =
        esperada(QStringLiteral("No se puede realizar la operación sin un motivo"),
                 QStringLiteral("Verificación del Sistema"));
    const QString cerrada =
        esperada(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                 QStringLiteral("Validación del Sistema"));
    // A ticket on the horse, of race 2 with horse 5 its winner.
    const auto procesada = [&](int caballo) {
        const QString c = vender({.carrera = 2, .caballo = caballo});
        // The ticket is sold before the race is processed, so processing settles it too: horse 5
        // makes it a winner, horse 1 a loser.
        procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                         {.fecha = Hoy, .carrera = 2, .ganador = 5,
                                          .dividendo = 3});
        return c;
    };
    const QString Maestra = QStringLiteral("Maestra-Ventanilla-1");
    // The master code has to be stored before the cases run, as one of them types it as the
    // reason.
    codigo_maestro::fijar(codigo_maestro::Codigo::Principal, Maestra);
    // The cases run in this order on one database, and the tickets of earlier cases stay in it.
    const std::vector<Caso> casos = {
        {"reason box cancelled", [&] { return vender({.carrera = 2}); }, QString(), sinMotivo},
        {"blank reason", [&] { return vender({.carrera = 2}); }, QStringLiteral("   "),
         sinMotivo},
        {"empty reason, not even read without a connection",
         [&] {
             // Only the session's connection is closed; the ticket is still sold through cn.
             // Getting the missing-reason message and not a connection error shows that the reason
             // is checked before the database is needed.
             Sesion::actual().Conexion_Servidor->cerrar();
             return vender({.carrera = 2});
         },
         QStringLiteral(""), sinMotivo},
        // Every refusal says why.
        {"sales closed",
         [&] {
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
             return vender({.carrera = 2});
         },
         QStringLiteral("motivo"), cerrada},
        // The window has no box for a master code.
        {"a master code as the reason", [&] { return vender({.carrera = 2}); }, Maestra,
         esperada(QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO NO SE "
                                 "ANULO"),
                  QStringLiteral("Verificación del Sistema"))},
        {"another window's ticket",
         [&] { return vender({.carrera = 2, .ch = QStringLiteral("taq2")}); },
         QStringLiteral("motivo"), noSePuede},
        {"no such code", [] { return QStringLiteral("10314999"); }, QStringLiteral("motivo"),
         noSePuede},
        {"an earlier race", [&] { return vender({.carrera = 1}); }, QStringLiteral("motivo"),
         noSePuede},
        {"a later race", [&] { return vender({.carrera = 3}); }, QStringLiteral("motivo"),
         noSeEncuentra},
        {"no such code before the first race",
         [&] {
             // Lowers the current race to 0, which changes the answer for the same unknown code
             // used above.
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 0"));
             return QStringLiteral("10314999");
         },
         QStringLiteral("motivo"), noSeEncuentra},
        {"a paid winner",
         [&] { return vender({.carrera = 2, .estatus = 2, .cobrado = 7}); },
         QStringLiteral("motivo"),
         esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO"))},
        {"a paid refund",
         [&] { return vender({.carrera = 2, .estatus = 3, .cobrado = 1}); },
         QStringLiteral("motivo"),
         esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO"))},
        {"a refund to pay",
         [&] {
             // The horse is withdrawn after the sale, so the withdrawal finds a ticket on it to
             // turn into a refund.
             const QString c = vender({.carrera = 2, .caballo = 6});
             procesar_prueba::retirarCaballo(*cn, Hoy, 2, 6, QStringLiteral("CH1"));
             return c;
         },
         QStringLiteral("motivo"),
         esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL CABALLO FUE RETIRADO"))},
        {"a race without card rows",
         [&] {
             // The card holds races 1 to 3 only. Making race 4 current keeps the ticket from being
             // refused as one of a later race, so the missing card rows are what stops it, with
             // the message also used when the deletion fails.
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
             return vender({.carrera = 4});
         },
         QStringLiteral("motivo"),
         esperada(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"))},
        {"a processed race", [&] { return procesada(1); }, QStringLiteral("motivo"),
         esperada(QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA"))},
        // Last: the race stays processed.
        {"a paid winner after its race closed",
         [&] {
             // This ticket is paid, its race is processed and sales are closed, so three refusals
             // could apply. The expected text shows that closed sales are reported ahead of the
             // other two.
             const QString c = procesada(5);
             cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 "
                                         "WHERE nu_boleto = ?"),
                          {c});
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
             return c;
         },
         QStringLiteral("motivo"), cerrada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes what a case did to the configuration. Changes to the races are not undone.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 2, venta_ganadores = 1"));
        // Reopens the connection that one of the cases closes.
        Sesion::actual().Conectar_Servidor();
        const QString codigo = c.preparar();
        // Counted after preparar, since that step usually adds the ticket under test.
        const qint64 antes = contar("SELECT COUNT(*) FROM ma_principal");
        anular(codigo, c.motivo);
        // The two prompts appear in every case, even when the reason is cancelled or the code is
        // unknown; a message makes three.
        EXPECT_EQ(guion->cajas().size(), c.caja.isEmpty() ? 2u : 3u);
        EXPECT_EQ(caja(), c.caja);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal"), antes);
        // The log is never emptied between cases, so zero here also covers all the earlier ones.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 0);
    }
}

// The log row and the delete stand or fall together.
TEST_F(AnulacionBoleto, NoLogRowWhenTheDeleteFails)
{
    const QString codigo = vender({.carrera = 2});
    // The trigger raises an error before any row of ma_principal is deleted, so the cancellation
    // fails at that step while selling still works. An empty log afterwards shows that no half of
    // the operation was kept.
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER ma_principal_sin_borrar BEFORE DELETE ON "
                                "ma_principal FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                "SET MESSAGE_TEXT = 'borrado impedido'"));
    anular(codigo, QStringLiteral("motivo"));
    EXPECT_EQ(caja(), esperada(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?", {codigo}), 1);
}

// A result being entered at the same moment: the cancellation waits for it and refuses.
TEST_F(AnulacionBoleto, ResultEnteredMeanwhileIsSeen)
{
    // The ticket is on horse 1 and the result entered below is horse 5, so it ends up a losing
    // ticket of a race that has a result.
    const QString codigo = vender({.carrera = 2, .caballo = 1});
    auto admin = otraConexion();
    // The result is written on its own connection and stays uncommitted until confirmar(), which
    // keeps the race's rows locked in the meantime.
    odbc::Transaccion resultado(*admin);
    admin->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 5 "
                                   "WHERE fecha = ? AND carrera = 2"),
                    {Hoy});

    // Declared outside the thread that fills it in, and read only after join(), so the two threads
    // never use it at once.
    taquilla::Anulacion a;
    // The thread opens its own connection, because the wait between the two operations only arises
    // between separate database sessions.
    std::thread ventana([&] {
        auto c = otraConexion();
        a = taquilla::Anular_Boleto(*c, QStringLiteral("taq1"), codigo,
                                     QStringLiteral("motivo"));
    });
    // Gives the cancellation time to reach the race while the result is still uncommitted. If the
    // thread starts later than that, it finds the result already confirmed and must give the same
    // answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    resultado.confirmar();
    ventana.join();

    // The answer has to reflect the result confirmed during the wait, not the race as it stood
    // when the cancellation began.
    EXPECT_EQ(a.resultado, taquilla::Anulacion::Resultado::Procesada);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?", {codigo}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 0);
}

// A centre that does not allow cancellations at the window gets nothing from the entry,
// whoever calls it.
TEST_F(AnulacionBoleto, EntryDoesNothingWhereTheCentreDoesNotAllowIt)
{
    // Overrides the permission granted in SetUp; the ticket itself could otherwise be cancelled,
    // being of the current race and sold by this window.
    Sesion::actual().Grupo_anular_boleto_win = 0;
    const QString codigo = vender({.carrera = 2});
    anular(codigo, QStringLiteral("motivo"));
    // Not even the prompt for the code may appear, so the answers queued by anular() are left
    // unused.
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?", {codigo}), 1);
}
