/*
 * Drives the ticket payment frame and the service behind it against a test database. Helpers sell,
 * process or age a ticket; the test types its code, reads the labels and the pay button, and after
 * a payment checks the ticket row, the totals of its day and the receipt. Tickets of the day live
 * in ma_principal and are sealed with keys, while those of earlier days live in ventas_ganadores.
 * The fixture keeps a session, scripted dialogs, a print recorder and a fixed clock, which must
 * all be ready before the frame is created. Some tests call the service from a second connection
 * to play another window.
 */
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/procesar_prueba.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "taquilla/cobro.h"
#include "taquilla/frame_cobro.h"
#include "taquilla/llaves.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"

#include <QLabel>
#include <QTest>

#include <barrier>
#include <functional>
#include <thread>

using taquilla::ConsultaCobro;
using taquilla::FrameCobroBoleto;
using taquilla::ResultadoPago;
using odbc::Valor;

namespace {

// Also the date given to the fixed clock, so a payment made through the frame is stored as
// 2026-03-14.
const QDate Hoy(2026, 3, 14);

// The text must be a valid number with a decimal point, because the result is dereferenced without
// a test.
Decimal dec(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

const QString Alteracion = QStringLiteral(
    "Este boleto presenta una alteración, verificar bien los datos del boleto");
// Expected when llave5 or the race of the row was changed. It differs from the next text only in
// the small c of "carrera", and that letter tells which check spoke.
const QString AlteracionCarrera = QStringLiteral(
    "Este boleto presenta una alteración en el numero de carrera, verificar bien los datos "
    "del boleto");
const QString AlteracionCarreraKey6 = QStringLiteral(
    "Este boleto presenta una alteración en el numero de Carrera, verificar bien los datos "
    "del boleto");
// Expected for a changed stake. The text for a changed prize lacks the accent and has a capital M,
// so the two must not be merged.
const QString AlteracionMonto = QStringLiteral(
    "Este boleto presenta una alteración en el monto, verificar bien los datos del boleto");
const QString AlteracionPremio = QStringLiteral(
    "Este boleto presenta una alteracion en el Monto, verificar bien los datos del boleto");
// Accompanies a winner of an earlier day that can still be paid: the pay button is shown, and the
// text is red instead of grey.
const QString AvisoAnterior = QStringLiteral(
    "ATENCION ESTE BOLETO ES DE UN DIA ANTERIOR, DEBE PEDIR EL DINERO A LA ADMINISTRACION");

} // namespace

// A window of centre CH1 logged in as taq1, on an operating day with race 2 on the card.
class CobroBoleto : public PruebaBD
{
protected:
    // The order counts: the database rows come first, then the session and its connection, then
    // printing and the clock, and the frame last, so that it opens with everything in place.
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        // Turns funtdolar on for the whole fixture. With it the stake and the prize of a ticket
        // are verified; a test that needs them ignored sets it to 0.
        b->configuracion(
            {.fecha = Hoy, .carrera = 2, .otras = {{QStringLiteral("funtdolar"), 1}}});
        b->centro({.grupo = QStringLiteral("CH2")});
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b->usuario({.usuario = QStringLiteral("taq2")});
        b->usuario({.usuario = QStringLiteral("taq1"), .nombre = QStringLiteral("Ana Pérez")});
        b->carrera({.carrera = 2, .caballos = 8});

        // Stands in for the login. The user, centre and names must agree with the rows created
        // above, since tickets are matched against them and the names appear on receipts.
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_nombre = QStringLiteral("Ana Pérez");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Grupo_duracionboletos = 3;
        s.Conectar_Servidor();
        guion = &DialogosGuion::actual();

        // Replaces real printing by a recorder: raw jobs collect in trabajos and drawn pages in
        // paginas.
        registro = &impresion::ServicioRegistro::instalar();
        CanalImpresion::reiniciar();
        // The time reappears on the receipts as 15:30:05, and the date is the one written to
        // fecha_cobro.
        reloj::fijar(QDateTime(Hoy, QTime(15, 30, 5)));

        frame = std::make_unique<FrameCobroBoleto>();
        frame->abrir();
    }
    // Destroys the frame while the session and the services still exist, then undoes the
    // process-wide clock and printing state, and leaves the base class for last.
    void TearDown() override
    {
        frame.reset();
        reloj::fijar({});
        impresion::usar(nullptr);
        CanalImpresion::reiniciar();
        PruebaBD::TearDown();
    }

    // A ticket of today, sold and sealed as the sale does; returns its code.
    QString vender(datos::Boleto d)
    {
        // The code and centre are read back from the row, because a test may leave them to the
        // builder and the keys must be computed from what was really stored.
        const qint64 numero = b->boleto(d);
        const auto f = cn->consultar(
            QStringLiteral("SELECT nu_boleto, grupo FROM ma_principal WHERE numero = ?"),
            {numero});
        const QString codigo = f.filas[0][0].aTexto();
        // The keys tie together the code, centre, horse, stake and race. Changing one of these
        // columns later without new keys makes the look-up report an alteration. The keys llave3
        // and llave6 are not written here; a test that sets a winner by hand has to add them.
        const auto k = taquilla::Llaves_Control(codigo, f.filas[0][1].aTexto(), d.caballo,
                                                 d.ganadores, d.carrera);
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET llave = ?, llave2 = ?, llave5 = ? "
                                    "WHERE numero = ?"),
                     {k.llave, k.llave2, k.llave5, numero});
        return codigo;
    }
    // A winner of today on horse 3 of race 2 at 3.5 per unit.
    QString ganador(Decimal unidades = 2, const QString &ch = QStringLiteral("taq1"))
    {
        // The sale comes before the processing, which then turns this ticket into a winner. With
        // the default 2 units at 3.5 the prize is 7.00.
        const QString codigo = vender({.carrera = 2, .caballo = 3, .ganadores = unidades,
                                       .ch = ch});
        // Processes the whole race, so tickets sold earlier in the same test on race 2 are
        // processed again too.
        procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                         {.fecha = Hoy, .carrera = 2, .ganador = 3,
                                          .dividendo = dec("3.5")});
        return codigo;
    }
    // A ticket of an earlier day in the history.
    qint64 historial(const QString &codigo, const QDate &fecha, int estatus, Decimal cobrado,
                     const QString &ch = QStringLiteral("taq1"),
                     const QString &grupo = QStringLiteral("CH1"), Decimal unidades = 2)
    {
        // There is no column list, so the values must follow the order of the table's columns. No
        // keys are computed for these rows.
        cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores VALUES (NULL, 7, 2, 3, ?, ?, ?, "
                                    "'12:00:00', ?, ?, ?, ?, NULL, 0)"),
                     {unidades, ch, grupo, fecha, estatus, codigo, cobrado});
        // Must be read on the same connection and before any other insert.
        return cn->ultimoId();
    }
    void totales(const QString &grupo, const QDate &fecha, Decimal premios, Decimal saldo,
                 Decimal porPagar)
    {
        // Stores a day's totals for one centre with a fixed sale of 1000; the tests follow the
        // other three amounts.
        cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores_general (grupo, fecha, venta, "
                                    "premios, saldo, monto_porpagar) "
                                    "VALUES (?, ?, 1000, ?, ?, ?)"),
                     {grupo, fecha, premios, saldo, porPagar});
    }
    // Gives one text per row in the form premios/saldo/monto_porpagar, for example "100/900/50". A
    // missing row gives an empty list and a duplicate gives two entries, so comparing with a
    // one-item list also checks that the row is unique.
    QStringList totalesDe(const QString &grupo, const QDate &fecha)
    {
        const auto r = cn->consultar(QStringLiteral("SELECT premios, saldo, monto_porpagar FROM "
                                                    "ventas_ganadores_general "
                                                    "WHERE grupo = ? AND fecha = ?"),
                                     {grupo, fecha});
        QStringList l;
        for (const auto &f : r.filas)
            l << f[0].aDecimal().aTexto() + u'/' + f[1].aDecimal().aTexto() + u'/'
                     + f[2].aDecimal().aTexto();
        return l;
    }
    // estatus and fecha_cobro of a ticket row.
    QString estado(const QString &tabla, const QString &id, qint64 valor)
    {
        // The table and key column go into the statement text, so pass constants. An unpaid winner
        // reads "1 " with nothing after the blank, a paid one "2 2026-03-14", and a missing row
        // "-".
        const auto r = cn->consultar(QStringLiteral("SELECT estatus, fecha_cobro FROM %1 "
                                                    "WHERE %2 = ?")
                                         .arg(tabla, id),
                                     {valor});
        return r.filas.empty() ? QStringLiteral("-")
                               : r.filas[0][0].aTexto() + u' ' + r.filas[0][1].aTexto();
    }
    // The same text as estado, looked up by code among today's tickets. It looks at the first row
    // found.
    QString estadoHoy(const QString &codigo)
    {
        const auto r = cn->consultar(
            QStringLiteral("SELECT estatus, fecha_cobro FROM ma_principal WHERE nu_boleto = ?"),
            {codigo});
        return r.filas.empty() ? QStringLiteral("-")
                               : r.filas[0][0].aTexto() + u' ' + r.filas[0][1].aTexto();
    }

    // Types (or scans) a code and Enter, as the keyboard delivers it.
    void teclear(const QString &codigo)
    {
        // The box is emptied first because simulated keys add to what is there. Real key events
        // are used so that the frame's own handling of edits and Enter takes part.
        frame->Text_boletoCobro->clear();
        QTest::keyClicks(frame->Text_boletoCobro, codigo);
        QTest::keyClick(frame->Text_boletoCobro, Qt::Key_Return);
    }
    static taquilla::TaquillaCobro taq1()
    {
        // The same window and centre as the session, for tests that call the service directly and
        // not through the frame.
        return {QStringLiteral("taq1"), QStringLiteral("CH1"), 3};
    }
    // Asks whether the widget itself was hidden. Unlike isVisible, the answer does not depend on
    // its parents being on screen.
    bool visible(QWidget *w) const { return !w->isHidden(); }
    // Gives an empty text while the label is hidden, so that a message left from an earlier
    // look-up is not taken for a current one.
    QString mensaje() const
    {
        return visible(frame->Label_MCB) ? frame->Label_MCB->text() : QString();
    }
    // The frame offers a payment by showing this button, so its visibility stands for "can be
    // paid" throughout the tests.
    bool pagable() const { return visible(frame->Boton_Cobrar_Boleto2); }
    QColor color() const { return frame->Label_MCB->palette().color(QPalette::WindowText); }
    // The column name becomes part of the statement while the value is bound. There is no WHERE,
    // so the change reaches every configuration row.
    void configurar(const char *columna, const Valor &v)
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET %1 = ?")
                         .arg(QString::fromLatin1(columna)),
                     {v});
    }

    std::unique_ptr<Constructores> b;
    // Not owned: it points to the current dialog script, from which the tests read the boxes
    // shown.
    DialogosGuion *guion = nullptr;
    // Not owned either. TearDown detaches the service, so do not use this pointer after it.
    impresion::ServicioRegistro *registro = nullptr;
    std::unique_ptr<FrameCobroBoleto> frame;
};

TEST_F(CobroBoleto, FrameControlsCarryTheirNames)
{
    // The lookup goes by object name, so renaming a control in the frame fails here even if its
    // member keeps its name.
    for (const char *n : {"Label2", "Text_boletoCobro", "Label_PCB", "Label_MCB",
                          "Boton_Cobrar_Boleto2", "Command5", "Bto_SalirFCB"}) {
        EXPECT_NE(frame->findChild<QWidget *>(QString::fromLatin1(n)), nullptr) << n;
    }
    EXPECT_EQ(frame->objectName(), QStringLiteral("Frame_CobroBoleto"));
    EXPECT_EQ(frame->Label2->text(), QStringLiteral("CODIGO DEL BOLETO A COBRAR"));
    EXPECT_EQ(frame->Boton_Cobrar_Boleto2->toolTip(), QStringLiteral("COBRAR BOLETO"));
    // The divisions give the expected size in pixels: 7815 / 15 = 521 wide and 4575 / 15 = 305
    // high.
    EXPECT_EQ(frame->size(), QSize(7815 / 15, 4575 / 15));
}

// Every outcome of a look-up, typed as a scanner types it (the code and Enter).
TEST_F(CobroBoleto, LookUpOutcomes)
{
    struct Caso
    {
        const char *nombre;
        std::function<QString()> preparar; // returns what is typed
        QString mensaje;
        QString monto; // empty: not payable
        bool rojo = false;
        int duracion = 3; // the centre's ticket life
        int sesion = -1;  // the session's copy from the login; -1: the same
    };
    // The message of a winner of today, whose text must be grey; red is reserved for cases with
    // rojo set.
    const QString gris = QStringLiteral("CABALLO GANADOR");
    // The cases run in order over the same tables and leave their rows behind, so every fixed code
    // must be different. An empty monto demands that neither the button nor the amount be shown.
    const std::vector<Caso> casos = {
        {"no such code", [] { return QStringLiteral("19999999"); },
         QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO"), {}},
        {"another window's ticket",
         [&] { return vender({.carrera = 2, .caballo = 1, .ch = QStringLiteral("taq2")}); },
         QStringLiteral("EL BOLETO NO PERTENECE A ESTA TAQUILLA"), {}},
        {"not a winner", [&] { return vender({.carrera = 2, .caballo = 1}); },
         QStringLiteral("BOLETO NO GANADOR"), {}},
        {"winner of today", [&] { return ganador(); }, gris, QStringLiteral("Bs 7,00")},
        {"winner typed with leading blanks",
         [&] { return QStringLiteral("   ") + ganador(dec("1.5")); }, gris,
         QStringLiteral("Bs 5,25")},
        {"code with letters typed in lower case",
         [&] {
             // Stored in capitals without a dash and typed as "ch1031-4901", so the look-up must
             // ignore both differences. The stake is left to the builder; at 3.5 the expected 3,50
             // means one unit.
             vender({.carrera = 2, .caballo = 3, .nu_boleto = QStringLiteral("CH10314901")});
             procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                              {.fecha = Hoy, .carrera = 2, .ganador = 3,
                                               .dividendo = dec("3.5")});
             return QStringLiteral("ch1031-4901");
         },
         gris, QStringLiteral("Bs 3,50")},
        {"refund",
         [&] {
             // A scratched horse returns the stake: 4 units give Bs 4,00, whatever dividend the
             // race pays.
             const QString c = vender({.carrera = 2, .caballo = 6, .ganadores = 4});
             procesar_prueba::retirarCaballo(*cn, Hoy, 2, 6, QStringLiteral("CH1"));
             return c;
         },
         QStringLiteral("CABALLO RETIRADO"), QStringLiteral("Bs 4,00")},
        {"winner paid",
         [&] {
             const QString c = ganador();
             // Status 2 is a winner already paid. The refund case below uses 3, and both must give
             // the same message.
             cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 "
                                         "WHERE nu_boleto = ?"), {c});
             return c;
         },
         QStringLiteral("BOLETO YA PAGADO"), {}},
        {"refund paid",
         [&] {
             const QString c = vender({.carrera = 2, .caballo = 7});
             procesar_prueba::retirarCaballo(*cn, Hoy, 2, 7, QStringLiteral("CH1"));
             cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 3 "
                                         "WHERE nu_boleto = ?"), {c});
             return c;
         },
         QStringLiteral("BOLETO YA PAGADO"), {}},
        {"a status the window does not know",
         [&] {
             // With status 9 the frame shows no message, no amount and no button, and opens no
             // box.
             const QString c = vender({.carrera = 2, .caballo = 1});
             cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 9 "
                                         "WHERE nu_boleto = ?"), {c});
             return c;
         },
         {}, {}},
        {"winner of an earlier day, 3 days old",
         [&] {
             // Exactly at the limit: 3 days old with a life of 3 days can still be paid. One day
             // more, as in the next case, and the ticket has expired.
             historial(QStringLiteral("10311001"), Hoy.addDays(-3), 1, 12);
             return QStringLiteral("10311001");
         },
         AvisoAnterior, QStringLiteral("Bs 12,00"), true},
        {"winner of an earlier day, 4 days old",
         [&] {
             historial(QStringLiteral("10310001"), Hoy.addDays(-4), 1, 12);
             return QStringLiteral("10310001");
         },
         QStringLiteral("BOLETO CADUCADO"), {}},
        {"winner of an earlier day, 3 days old, the life changed since the login",
         [&] {
             // The session still says 0 days and the centre's row says 3. The row must win,
             // otherwise this ticket would be refused as expired.
             historial(QStringLiteral("10311002"), Hoy.addDays(-3), 1, 12);
             return QStringLiteral("10311002");
         },
         AvisoAnterior, QStringLiteral("Bs 12,00"), true, 3, 0},
        {"winner of an earlier day, 3 days old, the life shortened since the login",
         [&] {
             // The opposite difference: the session says 3, the row now says 2, and a ticket 3
             // days old has expired.
             historial(QStringLiteral("10311003"), Hoy.addDays(-3), 1, 12);
             return QStringLiteral("10311003");
         },
         QStringLiteral("BOLETO CADUCADO"), {}, false, 2, 3},
        {"refund of yesterday",
         [&] {
             // A refund of an earlier day shows the ordinary refund message in grey, without the
             // red notice that a winner of that age gets.
             historial(QStringLiteral("10313002"), Hoy.addDays(-1), 4, 2);
             return QStringLiteral("10313002");
         },
         QStringLiteral("CABALLO RETIRADO"), QStringLiteral("Bs 2,00")},
        {"refund of yesterday with a zero duration",
         [&] {
             // A life of 0 days rejects even yesterday's ticket, while the case after the next
             // lines shows that a winner of today is still paid.
             historial(QStringLiteral("10313003"), Hoy.addDays(-1), 4, 2);
             return QStringLiteral("10313003");
         },
         QStringLiteral("BOLETO CADUCADO"), {}, false, 0},
        {"winner of today with a zero duration", [&] { return ganador(); }, gris,
         QStringLiteral("Bs 7,00"), false, 0},
        {"today's row without a stake gives way to the history",
         [&] {
             // Today's row exists with stake 0 and the history has the same code. The look-up must
             // go on to the history and offer its 9,00.
             vender({.carrera = 2, .caballo = 2, .ganadores = 0,
                     .nu_boleto = QStringLiteral("10313004")});
             historial(QStringLiteral("10313004"), Hoy.addDays(-1), 1, 9);
             return QStringLiteral("10313004");
         },
         AvisoAnterior, QStringLiteral("Bs 9,00"), true},
        {"today's row without a stake and no history",
         [&] {
             // With nothing in the history to fall back on, a row without a stake is answered as
             // an unknown code.
             return vender({.carrera = 2, .caballo = 2, .ganadores = 0,
                            .nu_boleto = QStringLiteral("10313005")});
         },
         QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO"), {}},
        {"a code repeated in the history: the most recent ticket counts",
         [&] {
             // The newer ticket is inserted first and so gets the lower id. Choosing by id would
             // find last year's winner; choosing by date finds yesterday's loser, as expected.
             historial(QStringLiteral("10313006"), Hoy.addDays(-1), 0, 0);
             historial(QStringLiteral("10313006"), Hoy.addDays(-1).addYears(-1), 1, 9);
             return QStringLiteral("10313006");
         },
         QStringLiteral("BOLETO NO GANADOR"), {}},
        // A winner that its result paid nothing is never paid 0: it waits for a processing.
        {"winner of today with nothing to pay",
         [&] {
             const QString c = vender({.carrera = 2, .caballo = 3});
             // Sets a winner with prize 0 by hand. The two extra keys are made to match, so that
             // the checks pass and the look-up gets as far as the prize.
             cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 0, "
                                         "llave3 = ?, llave6 = ? WHERE nu_boleto = ?"),
                          {taquilla::llaveDividendo(Decimal(0)),
                           taquilla::llaveCarrera(2, QStringLiteral("CH1")), c});
             return c;
         },
         QStringLiteral("LA CARRERA ESPERA SU RESULTADO"), {}},
        {"winner of an earlier day with nothing to pay",
         [&] {
             // History rows have no keys to prepare, so status 1 with a prize of 0 is enough to
             // reach the same answer.
             historial(QStringLiteral("10313008"), Hoy.addDays(-1), 1, 0);
             return QStringLiteral("10313008");
         },
         QStringLiteral("LA CARRERA ESPERA SU RESULTADO"), {}},
        {"another window's ticket of an earlier day",
         [&] {
             historial(QStringLiteral("10313007"), Hoy.addDays(-1), 1, 9,
                       QStringLiteral("taq2"));
             return QStringLiteral("10313007");
         },
         QStringLiteral("EL BOLETO NO PERTENECE A ESTA TAQUILLA"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without its own value the session follows the centre: -1 with a life of 3 stores 3,
        // while 0 stores 0 and makes the two disagree.
        Sesion::actual().Grupo_duracionboletos = c.sesion < 0 ? c.duracion : c.sesion;
        cn->ejecutar(QStringLiteral("UPDATE grupos SET duracionboletos = ? WHERE grupo = 'CH1'"),
                     {c.duracion});
        // Runs after the ticket life is in place, creates the rows and returns the text to type.
        const QString tecleado = c.preparar();
        teclear(tecleado);
        // These outcomes are told on the frame itself. A dialog box here would mean that a key
        // check had refused the row.
        EXPECT_TRUE(guion->cajas().empty()) << guion->mensajes().join(u'|').toStdString();
        EXPECT_EQ(mensaje(), c.mensaje);
        // Button and amount go together: both appear for a ticket that can be paid and both stay
        // hidden for the rest.
        EXPECT_EQ(pagable(), !c.monto.isEmpty());
        EXPECT_EQ(visible(frame->Label_PCB), !c.monto.isEmpty());
        if (!c.monto.isEmpty()) {
            EXPECT_EQ(frame->Label_PCB->text(), c.monto);
        }
        // The colour says something only when there is a message, so the unknown status is left
        // out.
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(color(), c.rojo ? QColor(255, 0, 0) : QColor(64, 64, 64));
        }
        guion->limpiar();
    }
}

// The payment itself refuses a winner with nothing to pay, whatever a look-up said.
TEST_F(CobroBoleto, AWinnerWithNothingToPayIsNeverPaid)
{
    // A winner in status 1 whose prize is 0, stored in the history.
    const qint64 id = historial(QStringLiteral("10313009"), Hoy.addDays(-1), 1, 0);
    taquilla::BoletoCobro b;
    // The ticket is filled in by hand to bypass the look-up, which would already have stopped it.
    // This proves that the payment has its own guard.
    b.historial = true;
    b.id = id;
    b.codigo = QStringLiteral("10313009");
    b.ch = QStringLiteral("taq1");
    b.grupo = QStringLiteral("CH1");
    b.ganadores = 2;
    b.estatus = 1;
    b.fecha = Hoy.addDays(-1);
    taquilla::CobroGanadores cobro(*cn, taq1());
    // The refusal is reported as Cambiado, and the row must keep status 1 and no payment date.
    EXPECT_EQ(cobro.pagar(b, Hoy), ResultadoPago::Cambiado);
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), id),
              QStringLiteral("1 "));
}

TEST_F(CobroBoleto, AmountsFollowTheCentresMask)
{
    // Mask 1 writes the amount with a dollar sign and no blank: 500 units at 3.5 give 1750, shown
    // as $1.750,00.
    Sesion::actual().Grupo_mascara = 1;
    teclear(ganador(500));
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("$1.750,00"));
}

// Each key check refuses a row altered in one column, with its own message, in order.
TEST_F(CobroBoleto, AlteredRowsAreRefusedByTheirKeyCheck)
{
    struct Caso
    {
        const char *nombre;
        const char *cambio; // SET clause applied to the winner's row
        // Values for the question marks in cambio, from left to right; leave it empty when the
        // clause has none.
        QList<Valor> valores;
        QString mensaje;
    };
    // A well-formed key for a dividend of 4. It can be read, but 2 units at 4 make 8 and the
    // stored prize is 7, so the prize check must refuse it.
    const QString otroDividendo = taquilla::llaveDividendo(dec("4"));
    // The order of the checks shows in the messages. A stake of 20 no longer agrees with the prize
    // either, yet the stake's message is the one expected. In the last case the key is refused
    // before the owner is looked at, so the window learns nothing about whose ticket it is.
    const std::vector<Caso> casos = {
        {"llave", "llave = 'x'", {}, Alteracion},
        {"horse", "caballo = 4", {}, Alteracion},
        {"race key", "llave5 = 'x'", {}, AlteracionCarrera},
        {"race", "carrera = 3", {}, AlteracionCarrera},
        {"race processing key", "llave6 = ?", {taquilla::llaveCarrera(2, "CH2")},
         AlteracionCarreraKey6},
        {"stake key", "llave2 = 'x'", {}, AlteracionMonto},
        {"stake", "ganadores = 20", {}, AlteracionMonto},
        {"dividend key", "llave3 = ?", {otroDividendo}, AlteracionPremio},
        {"unreadable dividend key", "llave3 = 'x'", {}, AlteracionPremio},
        {"prize", "cobrado = cobrado + 0.01", {}, AlteracionPremio},
        {"unreadable second dividend", "llave4 = 'x'", {}, AlteracionPremio},
        {"another window's ticket with a bad key, before its owner",
         "llave = 'x', ch = 'taq2'", {}, Alteracion},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each turn needs a fresh winner, because the altered rows of earlier turns stay in the
        // table.
        const QString codigo = ganador();
        // The placeholders are filled from left to right: first those of the SET clause, then the
        // code for the WHERE.
        odbc::Parametros p(c.valores.begin(), c.valores.end());
        p.push_back(codigo);
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET %1 WHERE nu_boleto = ?")
                         .arg(QString::fromLatin1(c.cambio)),
                     p);
        guion->limpiar();
        teclear(codigo);
        // Stops here when no box appeared, since the checks below read the last one.
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto, c.mensaje);
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Seguridad del Sistema"));
        EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
        // After a refusal by a key the frame stays blank: neither a message nor a pay button.
        EXPECT_FALSE(visible(frame->Label_MCB));
        EXPECT_FALSE(pagable());
    }
}

TEST_F(CobroBoleto, TicketKeyedAtAnotherCentreFailsTheFirstCheck)
{
    const QString codigo = ganador();
    // Changes the session's centre after the sale. The ticket's key was made with CH1, so it no
    // longer matches and the first check refuses it before any question of ownership.
    Sesion::actual().Sesion_grupo = QStringLiteral("CH2");
    teclear(codigo);
    EXPECT_EQ(guion->mensajes(), QStringList{Alteracion});
}

// Rows of today's table are checked whatever follows: a row without a stake before the
// history takes over, a paid or losing ticket's stake when `funtdolar` is on.
TEST_F(CobroBoleto, KeysAreCheckedBeforeAnyOtherOutcome)
{
    // Today's row has a spoilt key and the history holds a payable ticket with the same code. The
    // history must not be reached, or a tampered code would end in a payment of 9.
    vender({.carrera = 2, .caballo = 2, .ganadores = 0, .nu_boleto = QStringLiteral("10314801")});
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET llave = 'x' WHERE nu_boleto = ?"),
                 {QStringLiteral("10314801")});
    historial(QStringLiteral("10314801"), Hoy.addDays(-1), 1, 9);
    teclear(QStringLiteral("10314801"));
    EXPECT_EQ(guion->mensajes(), QStringList{Alteracion});
    EXPECT_FALSE(pagable());

    // Without the altered stake, 0 would be answered as not a winner and 2 as already paid. The
    // stake check has to come before both answers.
    for (int estatus : {0, 2}) {
        SCOPED_TRACE(estatus);
        guion->limpiar();
        const QString codigo = vender({.carrera = 2, .caballo = 1, .estatus = estatus});
        // The stake changes to 3 while llave2 still belongs to the stake that was sold.
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET ganadores = 3 WHERE nu_boleto = ?"),
                     {codigo});
        teclear(codigo);
        EXPECT_EQ(guion->mensajes(), QStringList{AlteracionMonto});
    }
}

// What the checks leave alone: the stake and the prize without `funtdolar`, the race key and
// the stake of refunds, the prize of either winner of a dead heat.
TEST_F(CobroBoleto, RowsTheChecksAccept)
{
    const QString otra = ganador();
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET cobrado = 99, ganadores = 20 "
                                "WHERE nu_boleto = ?"), {otra});
    // With funtdolar at 0 the stored prize is shown as it stands, 99,00, although neither it nor
    // the stake of 20 fits the ticket. It is turned on again right after, so the remaining rows
    // are accepted with the checks active.
    configurar("funtdolar", 0);
    teclear(otra);
    EXPECT_EQ(mensaje(), QStringLiteral("CABALLO GANADOR"));
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 99,00"));
    configurar("funtdolar", 1);

    const QString reembolso = vender({.carrera = 2, .caballo = 6, .ganadores = 4});
    // The horse is withdrawn under centre CH2 although the ticket is from CH1, and the stake is
    // then raised from 4 to 5. A refund must pass in spite of both.
    procesar_prueba::retirarCaballo(*cn, Hoy, 2, 6, QStringLiteral("CH2"));
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET ganadores = 5 WHERE nu_boleto = ?"),
                 {reembolso});
    teclear(reembolso);
    EXPECT_EQ(mensaje(), QStringLiteral("CABALLO RETIRADO"));

    // The unreadable llave6 does no harm on a losing ticket, because the answer is reached without
    // it.
    const QString noGanador = vender({.carrera = 2, .caballo = 1, .llave6 = "x"});
    teclear(noGanador);
    EXPECT_EQ(mensaje(), QStringLiteral("BOLETO NO GANADOR"));

    const QString primero = vender({.carrera = 2, .caballo = 4, .ganadores = 3});
    const QString segundo = vender({.carrera = 2, .caballo = 5, .ganadores = 2});
    // A dead heat with a dividend per horse: 3 units at 2.25 give 6.75 and 2 units at 1.8 give
    // 3.60. Either dividend is accepted for the prize check.
    procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                     {.fecha = Hoy, .carrera = 2, .ganador = 4,
                                      .dividendo = dec("2.25"), .ganador2 = 5,
                                      .dividendo2 = dec("1.8")});
    teclear(primero);
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 6,75"));
    teclear(segundo);
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 3,60"));
    EXPECT_TRUE(guion->cajas().empty()) << guion->mensajes().join(u'|').toStdString();

    // A dead-heat prize that matches neither dividend is refused.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET cobrado = 4.5 WHERE nu_boleto = ?"),
                 {primero});
    // With 3 units the two dividends allow 6.75 or 5.40; 4.50 fits neither.
    teclear(primero);
    EXPECT_EQ(guion->mensajes(), QStringList{AlteracionPremio});
}

TEST_F(CobroBoleto, WinnerOfTodayIsPaidBySecondEnter)
{
    const QString codigo = ganador();
    teclear(codigo);
    // A winner moves the focus to the pay button, and that is why a second Enter pays without
    // using the mouse.
    EXPECT_EQ(frame->focusWidget(), frame->Boton_Cobrar_Boleto2);
    QTest::keyClick(frame->Boton_Cobrar_Boleto2, Qt::Key_Return);
    EXPECT_EQ(estadoHoy(codigo), QStringLiteral("2 2026-03-14"));
    // After paying, the frame is ready for the next ticket: empty code, nothing shown and the
    // focus back in the box.
    EXPECT_TRUE(frame->Text_boletoCobro->text().isEmpty());
    EXPECT_FALSE(visible(frame->Label_MCB));
    EXPECT_FALSE(visible(frame->Label_PCB));
    EXPECT_FALSE(pagable());
    EXPECT_EQ(frame->focusWidget(), frame->Text_boletoCobro);

    // Typing the paid code again must find the new status in the database and offer nothing.
    teclear(codigo);
    EXPECT_EQ(mensaje(), QStringLiteral("BOLETO YA PAGADO"));
    EXPECT_FALSE(pagable());
}

TEST_F(CobroBoleto, RefundIsPaidByClickKeepingTheFocusInTheCode)
{
    const QString codigo = vender({.carrera = 2, .caballo = 6, .ganadores = 4});
    procesar_prueba::retirarCaballo(*cn, Hoy, 2, 6, QStringLiteral("CH1"));
    teclear(codigo);
    // Unlike a winner, a refund leaves the focus in the code box, so another Enter does not land
    // on the pay button; paying takes a click.
    EXPECT_EQ(frame->focusWidget(), frame->Text_boletoCobro);
    frame->Boton_Cobrar_Boleto2->click();
    // A refund ends in status 3, where a winner ends in 2.
    EXPECT_EQ(estadoHoy(codigo), QStringLiteral("3 2026-03-14"));
}

TEST_F(CobroBoleto, EditingTheCodeWithdrawsTheTicketShown)
{
    const QString codigo = ganador();
    teclear(codigo);
    ASSERT_TRUE(pagable());
    // One deleted character is enough to withdraw the ticket, since the code in the box is no
    // longer the one that was looked up.
    QTest::keyClick(frame->Text_boletoCobro, Qt::Key_Backspace);
    EXPECT_FALSE(pagable());
    EXPECT_FALSE(visible(frame->Label_MCB));
    // Calls the payment directly, bypassing the hidden button. The frame must have forgotten the
    // ticket, so the row stays at status 1.
    frame->cobrar();
    EXPECT_EQ(estadoHoy(codigo), QStringLiteral("1 "));

    teclear(codigo);
    // Clearing by button has the same effect as editing: no code and nothing to pay.
    frame->Command5->click();
    EXPECT_TRUE(frame->Text_boletoCobro->text().isEmpty());
    EXPECT_FALSE(pagable());
}

TEST_F(CobroBoleto, ExitHidesTheFrameAndTellsTheWindow)
{
    int salidas = 0;
    // The frame hides itself and announces it once by signal; what happens next is left to the
    // window that listens.
    QObject::connect(frame.get(), &FrameCobroBoleto::salir, [&] { ++salidas; });
    frame->Bto_SalirFCB->click();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(salidas, 1);
}

// An earlier day's ticket paid late moves its amount in that day's totals of its centre.
TEST_F(CobroBoleto, LatePaymentAdjustsThatDaysTotals)
{
    const QDate antier = Hoy.addDays(-2);
    // Just the first of these three rows should move. The other two, another centre and another
    // day, would reveal an update with too wide a condition.
    totales(QStringLiteral("CH1"), antier, 100, 900, 50);
    totales(QStringLiteral("CH2"), antier, 100, 900, 50);
    totales(QStringLiteral("CH1"), Hoy.addDays(-1), 100, 900, 50);
    const qint64 ganadorId = historial(QStringLiteral("10312001"), antier, 1, dec("12.5"));
    const qint64 reembolsoId = historial(QStringLiteral("10312002"), antier, 4, 2);

    teclear(QStringLiteral("10312001"));
    ASSERT_EQ(mensaje(), AvisoAnterior);
    frame->Boton_Cobrar_Boleto2->click();
    teclear(QStringLiteral("10312002"));
    ASSERT_EQ(mensaje(), QStringLiteral("CABALLO RETIRADO"));
    frame->Boton_Cobrar_Boleto2->click();

    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), ganadorId),
              QStringLiteral("2 2026-03-14"));
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), reembolsoId),
              QStringLiteral("3 2026-03-14"));
    // Both payments add up to 12.5 + 2 = 14.5. Prizes rise from 100 to 114.5, the balance falls
    // from 900 to 885.5 and the amount still to pay falls from 50 to 35.5.
    EXPECT_EQ(totalesDe(QStringLiteral("CH1"), antier), QStringList{"114.5/885.5/35.5"});
    EXPECT_EQ(totalesDe(QStringLiteral("CH2"), antier), QStringList{"100/900/50"});
    EXPECT_EQ(totalesDe(QStringLiteral("CH1"), Hoy.addDays(-1)), QStringList{"100/900/50"});

    // Without a totals row only the ticket changes.
    const qint64 sinTotales = historial(QStringLiteral("10313001"), Hoy.addDays(-1).addDays(-2),
                                        1, 3);
    // This ticket is three days old, still within its life, on a day for which no totals were
    // stored.
    teclear(QStringLiteral("10313001"));
    frame->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), sinTotales),
              QStringLiteral("2 2026-03-14"));
    // Still the three rows from the beginning: the payment must not create totals for a day that
    // has none.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ventas_ganadores_general"))
                  .aEntero(), 3);
}

TEST_F(CobroBoleto, RepeatedHistoryCodePaysTheMostRecentTicketOnly)
{
    Sesion::actual().Grupo_duracionboletos = 400;
    const QDate ayer = Hoy.addDays(-1);
    // Both tickets are unpaid winners with different prizes, so the amount shown, 7,00 and not
    // 5,00, tells which one was found.
    const qint64 viejo = historial(QStringLiteral("10313009"), ayer.addYears(-1), 1, 5);
    const qint64 nuevo = historial(QStringLiteral("10313009"), ayer, 1, 7);
    totales(QStringLiteral("CH1"), ayer.addYears(-1), 0, 0, 0);
    teclear(QStringLiteral("10313009"));
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 7,00"));
    frame->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), nuevo),
              QStringLiteral("2 2026-03-14"));
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), viejo),
              QStringLiteral("1 "));
    // A payment that matched by code alone would also mark the older ticket and move these totals.
    EXPECT_EQ(totalesDe(QStringLiteral("CH1"), ayer.addYears(-1)), QStringList{"0/0/0"});
}

// Another window paid the ticket between this window's look-up and its click.
TEST_F(CobroBoleto, TicketPaidElsewhereFirstIsNotPaidAgain)
{
    const QDate ayer = Hoy.addDays(-1);
    totales(QStringLiteral("CH1"), ayer, 0, 0, 0);
    const qint64 id = historial(QStringLiteral("10313010"), ayer, 1, 8);
    teclear(QStringLiteral("10313010"));
    ASSERT_TRUE(pagable());

    auto otra = otraConexion();
    // Stands for the second window: same user and centre, but its own connection and its own
    // look-up.
    taquilla::CobroGanadores otraVentana(*otra, taq1());
    const ConsultaCobro c = otraVentana.consultar(QStringLiteral("10313010"));
    ASSERT_TRUE(c.pagable());
    // Pays with the next day's date, so that 2026-03-15 in the row later proves which of the two
    // payments wrote it.
    ASSERT_EQ(otraVentana.pagar(*c.boleto, Hoy.addDays(1)), ResultadoPago::Pagado);

    // The frame still holds its old look-up. The payment has to check the row again and show that
    // it is paid.
    frame->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(mensaje(), QStringLiteral("BOLETO YA PAGADO"));
    EXPECT_FALSE(pagable());
    EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), id),
              QStringLiteral("2 2026-03-15"));
    // Moved once by 8. A second payment would have given 16/-16/-16.
    EXPECT_EQ(totalesDe(QStringLiteral("CH1"), ayer), QStringList{"8/-8/-8"});
    EXPECT_TRUE(registro->trabajos.isEmpty());
}

// The race was processed again with another dividend after the look-up: the old amount is
// not paid; the frame shows the ticket as it is now.
TEST_F(CobroBoleto, TicketChangedAfterTheLookUpIsShownAgain)
{
    const QString codigo = ganador();
    teclear(codigo);
    ASSERT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 7,00"));
    // The dividend goes from 3.5 to 4, so the 2 units are now worth 8.00 while the frame still
    // shows 7.00.
    procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                     {.fecha = Hoy, .carrera = 2, .ganador = 3,
                                      .dividendo = dec("4")});
    frame->Boton_Cobrar_Boleto2->click();
    // The click pays neither amount. It renews what is shown, and the cashier has to confirm 8.00
    // with another click.
    EXPECT_EQ(estadoHoy(codigo), QStringLiteral("1 "));
    EXPECT_EQ(mensaje(), QStringLiteral("CABALLO GANADOR"));
    EXPECT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 8,00"));

    // A new day started: today's row ids begin again, so the id alone must not pay a stale
    // look-up.
    teclear(codigo);
    ASSERT_TRUE(pagable());
    procesar_prueba::cerrarDia(*cn);
    // The new ticket copies the horse, stake and prize of the stale look-up and has a different
    // code, so the code is what must stop the payment.
    vender({.carrera = 2, .caballo = 3, .ganadores = 2, .nu_boleto = QStringLiteral("10315001")});
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 8"));
    frame->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estadoHoy(QStringLiteral("10315001")), QStringLiteral("1 "));
}

// Two windows pay the same ticket at the same moment: exactly one pays, and the day totals
// move once.
TEST_F(CobroBoleto, TwoWindowsPayingAtOnceOnlyOnePays)
{
    // The totals start at 0 and are kept through the five rounds, so that a double payment in any
    // round stays visible in the sum.
    const QDate ayer = Hoy.addDays(-1);
    totales(QStringLiteral("CH1"), ayer, 0, 0, 0);
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // Each round has its own code, from 103131020 to 103131024, and so its own unpaid ticket.
        const QString codigo = QStringLiteral("1031310%1").arg(20 + vuelta);
        const qint64 id = historial(codigo, ayer, 1, 10);
        // Holds both threads until each has looked up the ticket as unpaid. Without it one could
        // finish before the other had read the row, and nothing would compete.
        std::barrier salida(2);
        ResultadoPago resultados[2];
        // Each thread uses its own connection and writes its own slot of the array, which is read
        // after the joins.
        auto pagar = [&](int i) {
            auto c = otraConexion();
            taquilla::CobroGanadores cobro(*c, taq1());
            const ConsultaCobro consulta = cobro.consultar(codigo);
            salida.arrive_and_wait();
            resultados[i] = cobro.pagar(*consulta.boleto, Hoy);
        };
        std::thread a(pagar, 0), b(pagar, 1);
        a.join();
        b.join();
        // One thread must get Pagado and the other YaPagado; any other refusal for the slower one
        // also fails the test.
        EXPECT_EQ(int(resultados[0] == ResultadoPago::Pagado)
                      + int(resultados[1] == ResultadoPago::Pagado),
                  1);
        EXPECT_EQ(int(resultados[0] == ResultadoPago::YaPagado)
                      + int(resultados[1] == ResultadoPago::YaPagado),
                  1);
        EXPECT_EQ(estado(QStringLiteral("ventas_ganadores"), QStringLiteral("id"), id),
                  QStringLiteral("2 2026-03-14"));
        // Each round adds one prize of 10: "10/-10/-10" after the first and "50/-50/-50" after the
        // last.
        const QString t = QStringLiteral("%1/-%1/-%1").arg(10 * (vuelta + 1));
        EXPECT_EQ(totalesDe(QStringLiteral("CH1"), ayer), QStringList{t});
    }
}

TEST_F(CobroBoleto, RawReceiptByteForByte)
{
    Sesion::actual().Grupo_ticket_cobro = 1;
    CanalImpresion &canal = CanalImpresion::actual();
    // With this port the receipt goes out as raw bytes, so it is expected in trabajos and not as a
    // drawn page.
    canal.Impresion_puerto = QStringLiteral("LPT1:");
    canal.Impresion_activa = 1;
    // Chosen for a prize with thousands and cents: 352.7143 units at 3.5 make 1234.50005, shown as
    // 1.234,50.
    const QString codigo = ganador(dec("352.7143"));
    teclear(codigo);
    ASSERT_EQ(frame->Label_PCB->text(), QStringLiteral("Bs 1.234,50"));
    frame->Boton_Cobrar_Boleto2->click();

    ASSERT_EQ(registro->trabajos.size(), 1);
    EXPECT_EQ(registro->trabajos[0].puerto, QStringLiteral("LPT1:"));
    // Closes each text line, the empty ones included.
    const QByteArray fin("\x1b\x19\r\n");
    // The date and HORA have no blank between them, and that is part of the expected bytes. The
    // literal before "d" is split because a hexadecimal escape in C++ takes every hex digit that
    // follows and would swallow the d.
    const QByteArray esperado = QByteArray(12, ' ') + "COBRO DE JUGADA GANADORES" + fin
                                + fin
                                + "CH: Centro Uno" + fin
                                + "FECHA: 14-03-2026HORA: 15:30:05" + fin
                                + "BOLETO: " + codigo.toLatin1() + fin
                                + "MONTO COBRADO : Bs 1.234,50" + fin
                                + fin + fin + fin
                                + QByteArray("\x1b" "d\x01\r\n") + QByteArray("\x1bm\r\n");
    EXPECT_EQ(registro->trabajos[0].bytes, esperado);
}

TEST_F(CobroBoleto, GraphicalReceiptLines)
{
    Sesion::actual().Grupo_ticket_cobro = 1;
    Sesion::actual().Grupo_mascara = 1;
    registro->predeterminadaActual = QStringLiteral("Termica");
    CanalImpresion &canal = CanalImpresion::actual();
    // This port leads to a drawn page instead of raw bytes, so trabajos must stay empty.
    canal.Impresion_puerto = QStringLiteral("WINDOWS2:");
    canal.Impresion_activa = 1;
    canal.Impresion_tamletra = 10;
    const QString codigo = ganador();
    teclear(codigo);
    frame->Boton_Cobrar_Boleto2->click();

    ASSERT_EQ(registro->paginas.size(), 1);
    EXPECT_TRUE(registro->trabajos.isEmpty());
    // The drawn receipt differs from the raw one: it has a line with the cashier's name, a shorter
    // indent in the title and a dot where the other leaves a line empty.
    EXPECT_EQ(registro->paginas[0].lineas(),
              (QStringList{"  COBRO DE JUGADA GANADORES", "CH: Centro Uno", ".",
                           QStringLiteral("TAQUILLA: Ana Pérez"),
                           "FECHA: 14-03-2026HORA: 15:30:05", "BOLETO: " + codigo,
                           "MONTO COBRADO : $7,00", ".", ".", "."}));
    EXPECT_EQ(registro->paginas[0].textos[0].fuente, QStringLiteral("Sans Serif"));
    // The letter size comes from Impresion_tamletra, set to 10 above.
    EXPECT_EQ(registro->paginas[0].textos[0].puntos, 10);
}

// No receipt unless the centre asks for one and printing is on; the shared printer's port
// is resolved on every payment all the same.
TEST_F(CobroBoleto, ReceiptOnlyWhenAskedAndPrintingOn)
{
    registro->predeterminadaActual = QStringLiteral("Termica");
    registro->instaladas = {QStringLiteral("Termica")};
    CanalImpresion &canal = CanalImpresion::actual();
    struct Caso { int ticketCobro; int activa; int trabajos; };
    // Both switches must be on for a job: 0 with 1 and 1 with 0 print nothing, 1 with 1 prints
    // once. The trace shows them as the numbers 1, 10 and 11.
    for (const Caso c : {Caso{0, 1, 0}, Caso{1, 0, 0}, Caso{1, 1, 1}}) {
        SCOPED_TRACE(c.ticketCobro * 10 + c.activa);
        registro->limpiar();
        Sesion::actual().Grupo_ticket_cobro = c.ticketCobro;
        // Set again in every round, because the payment replaces it with the resolved printer path
        // and the next round would start from that.
        canal.Impresion_puerto = QStringLiteral("WINDOWS:");
        canal.Impresion_activa = qint16(c.activa);
        teclear(ganador());
        frame->Boton_Cobrar_Boleto2->click();
        EXPECT_EQ(registro->trabajos.size(), c.trabajos);
        // Checked in all three rounds, also in the two that print nothing.
        EXPECT_EQ(canal.Impresion_puerto, QStringLiteral("\\\\CAJA1\\TERMICA"));
    }
}

// A look-up that fails leaves nothing payable; a payment whose outcome is unknown
// reconnects and shows the ticket as it is.
TEST_F(CobroBoleto, FailuresLeaveNothingPayable)
{
    const QString codigo = ganador();
    teclear(codigo);
    ASSERT_TRUE(pagable());
    // Cuts the session's connection, not the fixture's, so the test can still read the tables.
    Sesion::actual().Conexion_Servidor->cerrar();
    teclear(codigo);
    // The ticket shown before the failure must be withdrawn too; otherwise an old look-up could
    // still be paid. No box is opened for it.
    EXPECT_FALSE(pagable());
    EXPECT_TRUE(guion->cajas().empty());

    Sesion::actual().Conectar_Servidor();
    teclear(codigo);
    ASSERT_TRUE(pagable());
    // This time the cut falls between the look-up and the click, so the payment itself fails.
    Sesion::actual().Conexion_Servidor->cerrar();
    frame->Boton_Cobrar_Boleto2->click();
    // Read through the fixture's connection: the ticket is still unpaid, the session has been
    // connected again, and the frame offers the winner once more after a new look-up.
    EXPECT_EQ(estadoHoy(codigo), QStringLiteral("1 "));
    EXPECT_TRUE(Sesion::actual().Conexion_Servidor->abierta());
    EXPECT_EQ(mensaje(), QStringLiteral("CABALLO GANADOR"));
}
