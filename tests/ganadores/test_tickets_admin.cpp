/*
 * Checks the ticket tab of the admin window against a real database: searching with filters and
 * totals, staging the list for printing, picking centre and window, and charging, refunding,
 * recoding or cancelling a ticket. Tests seed tickets through the builder b, open the window with
 * abrir(), set the tab's controls and click its buttons, then compare the grid, the text boxes,
 * the tables and the messages gathered by guion. TicketsDia adds a known day of tickets to the
 * AdminTickets fixture, while the tool tests seed their own. The message script is shared state,
 * so tests clear it before a step and queue the typed reason after that, ahead of the click.
 */
#include "admin_tickets_prueba.h"
#include "soporte/raton.h"

#include "core/reportes_visor.h"
#include "taquilla/buscar_boletos.h"
#include "taquilla/cobro.h"
#include "ganadores/frame_tickets.h"
#include "taquilla/herramientas_boleto.h"
#include "taquilla/llaves.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"

#include <QComboBox>
#include <QDateEdit>

using ganadores::Form_Admin_Win;
using ganadores::Frame_Tickets;

namespace {

// The day: five tickets of today, two of the day before (history).
class TicketsDia : public AdminTickets
{
protected:
    // Covers statuses 0 to 4 with one ticket each, so a filter or total that mixes two of them
    // shows up. Rows in the expected lists follow from these values, and changing one means
    // recomputing the totals below.
    void SetUp() override
    {
        // The base must run first, because b and cn are used straight after it.
        AdminTickets::SetUp();
        using Q = QString;
        // Status 0, nothing due: 2 ganadores at Bs 5 make a sale of 10. The hour is given because
        // the column test expects it in the grid.
        t1 = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .ch = Q("taq1"),
                        .grupo = Q("CH1"), .hora = QTime(10, 15)});
        // Status 1, still to be paid: a sale of 15 with 30 due, which counts under POR PAGAR.
        t2 = b->boleto({.carrera = 3, .caballo = 2, .ganadores = 3, .ch = Q("taq1"),
                        .grupo = Q("CH1"), .estatus = 1, .cobrado = 30});
        // Status 2, already paid: a sale of 5 with 10 under PAGADO.
        t3 = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 1, .ch = Q("taq2"),
                        .grupo = Q("CH2"), .estatus = 2, .cobrado = 10});
        // Status 4, a refund to pay: 4 ganadores make 20, and the same 20 is due back.
        t4 = b->boleto({.carrera = 3, .caballo = 4, .ganadores = 4, .ch = Q("taq2"),
                        .grupo = Q("CH2"), .estatus = 4, .cobrado = 20});
        // Status 3, a refund already paid: sale and payment are both 5, so it adds nothing to the
        // balance. It is also the only ticket here outside race 3, though its centre is CH1.
        t5 = b->boleto({.carrera = 5, .caballo = 1, .ganadores = 1, .ch = Q("taq3"),
                        .grupo = Q("CH1"), .estatus = 3, .cobrado = 5});
        // The day before lives in ventas_ganadores, not in ma_principal, so these rows are
        // inserted by hand. Ticket 901 has no payment and 902 is paid with 40.
        for (const auto &[numero, estatus, cobrado] :
             {std::tuple{901, 0, 0}, std::tuple{902, 2, 40}})
            cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (numero, carrera, caballo, "
                                        "ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, "
                                        "cobrado) VALUES (?, 3, 1, 2, 'taq1', 'CH1', '11:00:00', "
                                        "?, ?, ?, ?)"),
                         {numero, Hoy.addDays(-1), estatus, QStringLiteral("X%1").arg(numero),
                          cobrado});
    }

    Frame_Tickets *tickets(Form_Admin_Win *w) { return w->Frame_Tickets; }

    // Reads column 0, the ticket number, from top to bottom, so comparing the result checks the
    // order of the rows as well as their presence.
    static QStringList numeros(const GrillaDatos *g)
    {
        QStringList l;
        for (int i = 0; i < g->filas(); ++i)
            l << g->celda(i, 0);
        return l;
    }

    // Numbers come from the builder at run time, so expectations refer to these fields and not to
    // literals.
    qint64 t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0;
};

QString n(qint64 v)
{
    return QString::number(v);
}

} // namespace

TEST_F(TicketsDia, SearchFiltersListNewestFirstWithTheirTotals)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    struct Caso
    {
        const char *nombre;
        // Empty text means no filter on that control. Centre accepts either the name or the code,
        // which is why "Centro Dos" and "CH2" expect the same rows.
        QString centro, carrera, caballo, taquilla, tipo;
        int dias; // search date: operating date + dias
        QStringList lista;
        // Sale is 5 per ganador, and balance is sale minus paid minus to pay. With no filter: sale
        // 10 + 15 + 5 + 20 + 5 = 55, paid 10 + 5 = 15, to pay 30 + 20 = 50, balance 55 - 15 - 50 =
        // -10.
        QStringList totales; // VENTA, PAGADO, SALDO, POR PAGAR
    };
    const QString T = QStringLiteral("TODOS");
    // When a type is chosen, the amounts of the listed tickets are expected under PAGADO, even for
    // those still to be paid: "POR PAGAR" lists t2 alone, giving 15 sold, 30 in PAGADO, a balance
    // of -15 and 0 to pay. The history case adds two tickets of 2 ganadores, 10 + 10 = 20 sold
    // against 40 paid, so -20.
    const QList<Caso> casos = {
        {"no filter", {}, {}, {}, {}, {}, 0, {n(t5), n(t4), n(t3), n(t2), n(t1)},
         {"Bs 55,00", "Bs 15,00", "-Bs 10,00", "Bs 50,00"}},
        {"every all-item", T, QStringLiteral("TODAS"), T, T, T, 0,
         {n(t5), n(t4), n(t3), n(t2), n(t1)}, {"Bs 55,00", "Bs 15,00", "-Bs 10,00", "Bs 50,00"}},
        {"centre by name", QStringLiteral("Centro Dos"), {}, {}, {}, {}, 0, {n(t4), n(t3)},
         {"Bs 25,00", "Bs 10,00", "-Bs 5,00", "Bs 20,00"}},
        {"centre by code", QStringLiteral("CH2"), {}, {}, {}, {}, 0, {n(t4), n(t3)},
         {"Bs 25,00", "Bs 10,00", "-Bs 5,00", "Bs 20,00"}},
        {"race as listed", {}, QStringLiteral("05"), {}, {}, {}, 0, {n(t5)},
         {"Bs 5,00", "Bs 5,00", "Bs 0,00", "Bs 0,00"}},
        {"horse", {}, QStringLiteral("03"), QStringLiteral("01"), {}, {}, 0, {n(t3), n(t1)},
         {"Bs 15,00", "Bs 10,00", "Bs 5,00", "Bs 0,00"}},
        {"window", {}, {}, {}, QStringLiteral("taq1"), {}, 0, {n(t2), n(t1)},
         {"Bs 25,00", "Bs 0,00", "-Bs 5,00", "Bs 30,00"}},
        {"to pay", {}, {}, {}, {}, QStringLiteral("POR PAGAR"), 0, {n(t2)},
         {"Bs 15,00", "Bs 30,00", "-Bs 15,00", "Bs 0,00"}},
        {"refunds to pay", {}, {}, {}, {}, QStringLiteral("RET. POR PAGAR"), 0, {n(t4)},
         {"Bs 20,00", "Bs 20,00", "Bs 0,00", "Bs 0,00"}},
        {"not winning", {}, {}, {}, {}, QStringLiteral("NO GANADORES"), 0, {n(t1)},
         {"Bs 10,00", "Bs 0,00", "Bs 10,00", "Bs 0,00"}},
        {"history, valued today", {}, {}, {}, {}, {}, -1, {"902", "901"},
         {"Bs 20,00", "Bs 40,00", "-Bs 20,00", "Bs 0,00"}},
        {"a later date reads today's table", {}, {}, {}, {}, {}, 1, {},
         {"Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00"}},
        {"no match", QStringLiteral("Centro Tres"), {}, {}, {}, {}, 0, {},
         {"Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Messages are compared as a whole list, so those of the previous case must go first.
        guion->limpiar();
        // The combos are editable, so text can be set without filling their lists. All the filters
        // are written on each turn, empty ones included, so that none carries over from the case
        // before.
        f->Combo_Grupo2->setEditText(c.centro);
        f->Combo6->setEditText(c.carrera);
        f->Combo9->setEditText(c.caballo);
        f->Combo8->setEditText(c.taquilla);
        // This one is chosen by index. An empty type not found in the list gives -1 from findText,
        // and setCurrentIndex(-1) leaves nothing selected.
        f->Combo7->setCurrentIndex(f->Combo7->findText(c.tipo));
        w->DTPicker1->setDate(Hoy.addDays(c.dias));
        f->Command3->click();
        EXPECT_EQ(numeros(f->DataGrid_Tickets), c.lista);
        QStringList totales;
        for (TextBox *t : f->Text_datos2)
            totales << t->text();
        EXPECT_EQ(totales, c.totales);
        // Equal counts show that each search replaces the staged rows: leftovers from the previous
        // case would make the number too high, and an empty result must leave the table empty.
        EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas")), c.lista.size());
        // isHidden() reports the button's own state. isVisible() would also be false whenever a
        // parent, such as a tab page, is not on screen.
        EXPECT_EQ(f->Command4->isHidden(), c.lista.isEmpty());
        if (c.lista.isEmpty()) {
            // ASSERT and not EXPECT, since the next line reads through ultima() and needs a
            // message to be there.
            ASSERT_EQ(guion->mensajes(), QStringList{"No se encontro Ningun registro"});
            EXPECT_EQ(guion->ultima()->titulo, QStringLiteral(" Busqueda "));
        } else {
            EXPECT_TRUE(guion->mensajes().isEmpty());
        }
    }
}

TEST_F(TicketsDia, SearchShowsTheColumnsAndStagesTheListForThePrintedReport)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    // Centre and race together leave t2 and t1: t5 is also of Centro Uno but runs in race 5, and
    // t3 and t4 belong to the other centre.
    f->Combo_Grupo2->setEditText(QStringLiteral("Centro Uno"));
    f->Combo6->setEditText(QStringLiteral("03"));
    f->Command3->click();
    GrillaDatos *g = f->DataGrid_Tickets;
    QStringList titulos;
    for (int c = 0; c < g->columnas(); ++c)
        titulos << g->titulo(c);
    EXPECT_EQ(titulos, (QStringList{" Nº ", " BOLETO ", " HORA ", " CAR ", " CAB ", " GANAD ",
                                    " COBRADO ", " ESTATUS ", " TAQ ", " CH "}));
    // Stops here if the list is short, because row 1 is read below. Newest first puts t2 in row 0
    // and t1 in row 1.
    ASSERT_EQ(g->filas(), 2);
    const QString codigo1 = texto(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                 "WHERE numero = ?"),
                                  {t1});
    QStringList fila;
    for (int c = 0; c < g->columnas(); ++c)
        fila << g->celda(1, c);
    // The race appears as "3" although the filter was typed as "03", so grid text and filter text
    // are not interchangeable.
    EXPECT_EQ(fila, (QStringList{n(t1), codigo1, "10:15:00", "3", "1", "2", "0", "0", "taq1",
                                 "CH1"}));
    // Rows are read in id_rpt order, so the staged order is checked against the order of the list.
    // CONCAT_WS skips NULL values, so a NULL column would shorten the string and break the
    // comparison.
    const QStringList staged = [&] {
        QStringList l;
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT CONCAT_WS('|', numero, boleto, carrera, caballo, puesto, tablas, ganadores, "
            "monto, ch, grupo, cobrado, porcobrar, cobradoreal, estatus, fecha) "
            "FROM rpt_jugadas ORDER BY id_rpt"));
        for (const auto &x : r.filas)
            l << x[0].aTexto();
        return l;
    }();
    // Monto is 3 x 5 = 15 for t2 and 2 x 5 = 10 for t1. Porcobrar is 30 on both rows although t1
    // has nothing due, since it carries the total to pay of the whole list.
    EXPECT_EQ(staged,
              (QStringList{n(t2) + "|" + texto(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                              "WHERE numero = ?"),
                                               {t2})
                               + "|3|2|0|0|3|15|taq1|CH1|30|30|0|1|05-12-2026",
                           n(t1) + "|" + codigo1 + "|3|1|0|0|2|10|taq1|CH1|0|30|0|0|05-12-2026"}));

    // "Imprimir" shows the ticket-list viewer with report 1.
    visores::Reporte_numero = 0;
    // The number was set to 0 just before, so finding 1 afterwards proves that this click chose
    // the report.
    f->Command4->click();
    EXPECT_EQ(visores::Reporte_numero, 1);

    // A click on any cell of a row puts its printed code in the ticket box.
    for (const int columna : {0, 1, 7}) {
        g->pulsar(1, columna);
        EXPECT_EQ(f->Text_boleto->text(), codigo1);
    }
}

TEST_F(TicketsDia, CentreListAndItsWindows)
{
    // Comes before the window opens, as in the mouse test below. Tests that only type a centre
    // into the box do without it.
    Sesion::actual().Abrir_Grupos();
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    // Calls the handler directly, so the list fills without the window having to be active or the
    // box having to take focus.
    f->Combo_Grupo2_GotFocus();
    QStringList centros;
    for (int i = 0; i < f->Combo_Grupo2->count(); ++i)
        centros << f->Combo_Grupo2->itemText(i);
    EXPECT_EQ(centros, (QStringList{"Centro Dos", "Centro Tres", "Centro Uno", "TODOS"}));

    // Setting the edit text from code does not emit the combo's activated signal, so the click
    // handler is called by hand to refill the window list.
    const auto ventanillas = [&](const QString &centro) {
        f->Combo_Grupo2->setEditText(centro);
        f->Combo_Grupo2_Click();
        QStringList l;
        for (int i = 0; i < f->Combo8->count(); ++i)
            l << f->Combo8->itemText(i);
        return l;
    };
    EXPECT_EQ(ventanillas(QStringLiteral("Centro Uno")), (QStringList{"taq1", "taq3", "TODOS"}));
    EXPECT_EQ(ventanillas(QStringLiteral("TODOS")), QStringList{"TODOS"});
    EXPECT_EQ(ventanillas(QStringLiteral("Nadie")), QStringList{"TODOS"});
}

// The centre and the window picked with the mouse in the tab's lists stay picked.
TEST_F(TicketsDia, CentreAndWindowPickedWithTheMouseStay)
{
    Sesion::actual().Abrir_Grupos();
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    // Brings the page that holds Frame4 to the front, since mouse events need the controls on
    // screen.
    w->SSTab1->setCurrentIndex(w->SSTab1->indexOf(w->Frame4->parentWidget()));
    w->activateWindow();
    // Focus events reach only an active window, and entering the centre box is what fills its
    // list. Without this wait the picks would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(entrarYElegir(f->Combo_Grupo2, QStringLiteral("Centro Uno")));
    EXPECT_EQ(f->Combo_Grupo2->currentText(), QStringLiteral("Centro Uno"));
    // taq3 is one of the windows of Centro Uno, so this pick also depends on the centre chosen
    // above having filled the list.
    ASSERT_TRUE(entrarYElegir(f->Combo8, QStringLiteral("taq3")));
    EXPECT_EQ(f->Combo8->currentText(), QStringLiteral("taq3"));
    // Picking a window must not reset the centre it belongs to.
    EXPECT_EQ(f->Combo_Grupo2->currentText(), QStringLiteral("Centro Uno"));
    // Back in the centre list (it fills anew on entry), another pick stays too.
    ASSERT_TRUE(entrarYElegir(f->Combo_Grupo2, QStringLiteral("TODOS")));
    EXPECT_EQ(f->Combo_Grupo2->currentText(), QStringLiteral("TODOS"));
}

TEST_F(TicketsDia, StagingFailureSaysTryAgain)
{
    Form_Admin_Win *w = abrir();
    // This PC's local report database is gone: the staging cannot open it again.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                               basedatos + QStringLiteral("_falta"));
    // Dropping the open connection forces the staging to connect again under the changed name. The
    // window is already open by then, so only the search meets the failure.
    Sesion::actual().Conexion_BDLocal.reset();
    // No filter is set, so the five tickets of the day match and the message cannot come from an
    // empty result.
    tickets(w)->Command3->click();
    // One message and no other: the "no records" notice must not follow the failure.
    EXPECT_EQ(guion->mensajes(), QStringList{"INTENTE NUEVAMENTE "});
}

TEST_F(AdminTickets, SearchByCodeAndScopeOfSeveralCentres)
{
    // Four tickets, each ruled in or out by one condition: the CH2 one falls to the centre list,
    // and the race 7 one to the race range. That leaves a and c, newest first.
    const qint64 a = b->boleto({.carrera = 3, .grupo = QStringLiteral("CH1")});
    b->boleto({.carrera = 3, .grupo = QStringLiteral("CH2")});
    const qint64 c = b->boleto({.carrera = 3, .grupo = QStringLiteral("CH3")});
    b->boleto({.carrera = 7, .grupo = QStringLiteral("CH3")});
    taquilla::BuscarBoletos buscar(*cn);
    taquilla::FiltroBoletos f;
    f.fecha = Hoy;
    // Several centres act as alternatives to each other, while centres, races and date must all
    // hold together.
    f.grupos = QStringList{"CH1", "CH3"};
    f.carreraDesde = 1;
    f.carreraHasta = 5;
    taquilla::ListaBoletos l = buscar.buscar(f, Hoy, Decimal(5));
    ASSERT_EQ(l.filas.size(), 2u);
    EXPECT_EQ(l.filas[0].numero, c);
    EXPECT_EQ(l.filas[1].numero, a);

    // A fresh filter, so the centres and the race range of the first search do not narrow the
    // search by code.
    taquilla::FiltroBoletos porCodigo;
    porCodigo.fecha = Hoy;
    porCodigo.codigo = texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                             {a});
    l = buscar.buscar(porCodigo, Hoy, Decimal(5));
    ASSERT_EQ(l.filas.size(), 1u);
    EXPECT_EQ(l.filas[0].numero, a);
}

// Ticket tools: status before -> action -> status after, or the refusal; every change with
// its log row, every refusal writing nothing.
TEST_F(AdminTickets, TicketToolsOnEachStatus)
{
    struct Caso
    {
        int estatus;
        const char *accion;
        // Charging keeps the 7 already on the ticket. Refunding rewrites it to the sale: 3
        // ganadores x 5 = 15.
        QString despues;  // "estatus|cobrado"
        QString mensaje;
        // Mixes two moments: the status is the new one, the amount the old one. A refund that
        // turns 7 into 15 is logged as RETIRADO|4|7.
        QString log;      // "tipo|estatus|cobrado before|user"; empty: no log row
    };
    const QString pagado = QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE MODIFICAR");
    const QString cobrado = QStringLiteral("BOLETO COBRADO CON EXITO");
    const QString modificado = QStringLiteral("BOLETO MODIFICADO CON EXITO");
    // Charging takes status 0 or 1 to 2, and a refund to pay (4) to 3. Refunding takes 0, 1 or 4
    // to 4. Paid tickets, 2 and 3, are refused by both actions and keep their 7.
    const Caso casos[] = {
        {0, "Cobrar", "2|7", cobrado, "COBRADO|2|7|admin"},
        {1, "Cobrar", "2|7", cobrado, "COBRADO|2|7|admin"},
        {4, "Cobrar", "3|7", cobrado, "COBRADO|3|7|admin"},
        {2, "Cobrar", "2|7", pagado, {}},
        {3, "Cobrar", "3|7", pagado, {}},
        {0, "Retirar", "4|15", modificado, "RETIRADO|4|7|admin"},
        {1, "Retirar", "4|15", modificado, "RETIRADO|4|7|admin"},
        {4, "Retirar", "4|15", modificado, "RETIRADO|4|7|admin"},
        {2, "Retirar", "2|7", pagado, {}},
        {3, "Retirar", "3|7", pagado, {}},
    };
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.estatus) + " " + c.accion);
        // A new ticket for each case, so the log query by number sees only what this case wrote.
        const qint64 numero = b->boleto({.carrera = 3, .ganadores = 3, .estatus = c.estatus,
                                         .cobrado = 7});
        guion->limpiar();
        f->Text_boleto->setText(QString::number(numero));
        guion->escribir(QStringLiteral("pedido del gerente"));
        (QLatin1String(c.accion) == QLatin1String("Cobrar") ? f->boton_cobrar
                                                            : f->boton_retirado)
            ->click();
        EXPECT_EQ(estado(numero), c.despues);
        EXPECT_EQ(guion->mensajes(), QStringList{c.mensaje});
        // GROUP_CONCAT over no rows gives NULL, which has to compare equal to the empty log of a
        // refusal, while a second log row would lengthen the text and fail. Adding 0e0 turns the
        // decimal into a double, so the amount prints as 7 without trailing zeros.
        EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', tipo_motivo, estatus, "
                                       "cobrado + 0e0, usuario)) FROM bitacora WHERE numero = ?"),
                        {numero}),
                  c.log);
        // The box empties after a change, and keeps its ticket after a refusal so that the user
        // can go on with it.
        EXPECT_EQ(f->Text_boleto->text().isEmpty(), !c.log.isEmpty());
    }
    // A forced payment is dated with the ticket's own date and keeps its reason.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 2 "
                                    "AND fecha_cobro = fecha")),
              2);
    // Three successful charges, from statuses 0, 1 and 4. The count above is 2 because the one
    // from status 4 ends in 3.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE tipo_motivo = "
                                    "'COBRADO' AND motivo = 'pedido del gerente'")),
              3);
}

TEST_F(AdminTickets, TicketToolsRefuseWhatTheyCannotDo)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    // An empty box (number 0): no ticket, said so.
    guion->escribir(QStringLiteral("motivo"));
    f->boton_cobrar->click();
    f->boton_retirado->click();
    f->Command24->click();
    EXPECT_EQ(guion->mensajes(), QStringList(3, QStringLiteral("EL BOLETO NO SE ENCUENTRA")));
    // No reason: nothing is read.
    const qint64 numero = b->boleto({.carrera = 3});
    f->Text_boleto->setText(QString::number(numero));
    guion->limpiar();
    // Simulates closing the prompt for the reason without an answer.
    guion->cancelarEntrada();
    f->boton_cobrar->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("No se puede realizar la operación sin un motivo")});
    // "0|0" is status and amount as created, so the refused charge left the ticket alone.
    EXPECT_EQ(estado(numero), QStringLiteral("0|0"));
    // A level that only looks is refused where the action runs.
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    guion->limpiar();
    f->boton_retirado->click();
    EXPECT_EQ(guion->mensajes().size(), 1);
    EXPECT_EQ(estado(numero), QStringLiteral("0|0"));
    // Covers the whole test: none of the refused actions, from the empty box to the low level, may
    // leave a log row.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0);
}

TEST_F(AdminTickets, NewCodeComesFromTheTicketsOwnDateAndCentreAndStaysPayable)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET inicialboleto = 1"));
    // A refund sold on the day before the operating date, by CH2, with a broken code.
    const qint64 numero = b->boleto({.carrera = 3, .caballo = 4, .ganadores = 2,
                                     .ch = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2"),
                                     .fecha = Hoy.addDays(-1), .estatus = 4,
                                     .nu_boleto = QStringLiteral("ROTO"), .cobrado = 10});
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = w->Frame_Tickets;
    // Text after the number is ignored: the box is read by its leading digits, so the ticket is
    // still found.
    f->Text_boleto->setText(QString::number(numero) + QStringLiteral(" abc"));
    f->Command24->click();
    EXPECT_EQ(guion->mensajes(), QStringList{"BOLETO MODIFICADO CON EXITO"});
    // Built from the ticket's own data: centre CH2, then 1204 as month and day of its sale date,
    // then its number. Using the operating date would give 1205.
    const QString codigo = QStringLiteral("CH21204") + QString::number(numero);
    EXPECT_EQ(texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                    {numero}),
              codigo);
    // The log row holds the replaced code, ROTO, in nu_boleto and the new one in motivo, so both
    // can be traced afterwards.
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', nu_boleto, tipo_motivo, motivo) FROM "
                                   "bitacora WHERE numero = ?"),
                    {numero}),
              "ROTO|CODIGO|CODIGO NUEVO " + codigo);
    // The window of CH2 finds it payable as a refund.
    taquilla::CobroGanadores cobro(*cn, {QStringLiteral("taq2"), QStringLiteral("CH2"), 3});
    // Looks the ticket up by its new code as the paying window would, which shows that the change
    // reached the field used for payment and that status 4 still reads as a refund.
    EXPECT_EQ(cobro.consultar(codigo).resultado,
              taquilla::ConsultaCobro::Resultado::Retirado);
}

// "Anular" on a paid ticket picked in the grid, by its number or by its code, says it is
// paid and leaves it as it was.
TEST_F(TicketsDia, CancellingAPaidTicketPickedInTheGridSaysItIsPaid)
{
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    f->Command3->click();
    GrillaDatos *g = f->DataGrid_Tickets;
    // Finds the row by ticket number so the test does not rely on grid positions, and returns -1
    // when the ticket is not listed.
    const auto fila = [&](qint64 numero) {
        for (int i = 0; i < g->filas(); ++i) {
            if (g->celda(i, 0) == n(numero))
                return i;
        }
        return -1;
    };
    // One ticket for each paid status: t3 is a paid ticket (2) and t5 a paid refund (3).
    for (const qint64 numero : {t3, t5}) {
        for (const int columna : {0, 1}) {
            SCOPED_TRACE((n(numero) + " " + n(columna)).toStdString());
            const int i = fila(numero);
            // Guards the click below against the -1 of a missing row.
            ASSERT_GE(i, 0);
            // The click fills the ticket box that "Anular" reads, so it must come before the
            // button.
            g->pulsar(i, columna);
            guion->limpiar();
            guion->escribir(QStringLiteral("pedido del gerente"));
            f->boton_anular->click();
            EXPECT_EQ(guion->mensajes(),
                      QStringList{"EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO"});
            // The refused ticket must still have its row in ma_principal.
            EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"),
                             {numero}),
                      1);
        }
    }
}

// The ticket box takes the printed code, picked with a click on the row or typed: "Anular"
// cancels that ticket through the cancellation service, and the list and its totals follow
// every cancellation and whole-race refund.
TEST_F(TicketsDia, ACodePickedOrTypedCancelsItsTicketAndTheListFollows)
{
    // A sixth ticket, sold in race 5 with nothing due, gives the whole-race refund at the end
    // something to change. It adds 10 to the sale, so the balance starts at 65 - 15 - 50 = 0.
    const qint64 t6 = b->boleto({.carrera = 5, .caballo = 2, .ganadores = 2,
                                 .ch = QStringLiteral("taq1"), .grupo = QStringLiteral("CH1")});
    Form_Admin_Win *w = abrir();
    Frame_Tickets *f = tickets(w);
    f->Command3->click();
    GrillaDatos *g = f->DataGrid_Tickets;
    const auto totales = [&] {
        QStringList l;
        for (TextBox *t : f->Text_datos2)
            l << t->text();
        return l;
    };
    const auto codigo = [&](qint64 numero) {
        return texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                     {numero});
    };
    // Returns only the messages of this one cancellation, because the script is cleared before the
    // click.
    const auto anular = [&] {
        guion->limpiar();
        guion->escribir(QStringLiteral("vendido por error"));
        f->boton_anular->click();
        return guion->mensajes();
    };
    // ASSERT, since the click below relies on t1 being in row 5.
    ASSERT_EQ(numeros(g), (QStringList{n(t6), n(t5), n(t4), n(t3), n(t2), n(t1)}));
    ASSERT_EQ(totales(), (QStringList{"Bs 65,00", "Bs 15,00", "Bs 0,00", "Bs 50,00"}));

    // Picked: a click on the row's BOLETO cell.
    g->pulsar(5, 1);
    ASSERT_EQ(f->Text_boleto->text(), codigo(t1));
    EXPECT_EQ(anular(), QStringList{"BOLETO ANULADO CON EXITO"});
    // Command3 is not pressed again: the cancellation itself refreshes the grid. Without t1 the
    // sale drops by 10, from 65 to 55.
    EXPECT_EQ(numeros(g), (QStringList{n(t6), n(t5), n(t4), n(t3), n(t2)}));
    EXPECT_EQ(totales(), (QStringList{"Bs 55,00", "Bs 15,00", "-Bs 10,00", "Bs 50,00"}));
    EXPECT_TRUE(f->Text_boleto->text().isEmpty());

    // Typed: a refund to pay.
    f->Text_boleto->setText(codigo(t4));
    EXPECT_EQ(anular(), QStringList{"BOLETO ANULADO CON EXITO"});
    EXPECT_EQ(numeros(g), (QStringList{n(t6), n(t5), n(t3), n(t2)}));
    // t4 takes its 20 out of both the sale and the amount to pay: 35 - 15 - 30 leaves the balance
    // at -10.
    EXPECT_EQ(totales(), (QStringList{"Bs 35,00", "Bs 15,00", "-Bs 10,00", "Bs 30,00"}));
    // Cancelled tickets leave the list but each keeps a log row with status 5.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero IN (?, ?) "
                                    "AND estatus = 5"),
                     {t1, t4}),
              2);

    // "Anular Carrera" (its race chosen, the list shows that race): the race's ticket shows as
    // a refund to pay, in the totals too.
    guion->limpiar();
    f->Combo6->setEditText(QStringLiteral("05"));
    f->Command10->click();
    // Only the last message is compared, so others shown on the way do not matter here.
    EXPECT_EQ(guion->mensajes().last(), QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(numeros(g), (QStringList{n(t6), n(t5)}));
    // Row 0 is t6 and column 7 its status, now 4, a refund to pay.
    EXPECT_EQ(g->celda(0, 7), QStringLiteral("4"));
    // Race 5 alone: sale 10 + 5 = 15. The refund t5 already paid stays at 5 under PAGADO, t6 now
    // owes its 10, and 15 - 5 - 10 = 0.
    EXPECT_EQ(totales(), (QStringList{"Bs 15,00", "Bs 5,00", "Bs 0,00", "Bs 10,00"}));
}
