/*
 * These tests drive the sales monitor, the conditioned dividends and the lay-offs of the race
 * administration window. Most put rows straight into the database, open the window, set its
 * controls as a user would, and then compare the lists, the message texts and the stored rows. The
 * refresh timer is fired by hand, so no test waits for it. The message script keeps adding up
 * messages, so it is cleared before a step whose exact messages are compared. Steps within a test
 * build on the rows, filters and dates left by the earlier ones, so their order matters.
 */
#include "admin_tickets_prueba.h"
#include "soporte/listas.h"
#include "soporte/raton.h"

#include "ganadores/frames_admin.h"
#include "ganadores/monitor_ventas.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"

#include <QDateEdit>
#include <QListWidget>
#include <QTest>

using ganadores::Form_Admin_Win;

// Follows one set of tickets through the race list, the centre filter, a race chosen by hand and
// the day's summary. The expected figures come from the tickets below at 5 Bs a unit, so changing
// one ticket moves several of them.
TEST_F(AdminTickets, MonitorListsTheCurrentRaceAndTheDay)
{
    using Q = QString;
    b->boleto({.carrera = 3, .caballo = 4, .ganadores = 2, .grupo = Q("CH1")});
    b->boleto({.carrera = 3, .caballo = 4, .ganadores = 3, .grupo = Q("CH2")});
    b->boleto({.carrera = 3, .caballo = 4, .ganadores = 5, .grupo = Q("CH1")});
    // The only prize with estatus 1: the day's first summary leaves its 40 out, the second counts
    // it, and it keeps the check light red until its estatus becomes 2.
    b->boleto({.carrera = 3, .caballo = 9, .ganadores = 1000, .grupo = Q("CH2"), .estatus = 1,
               .cobrado = 40});
    // Race 5 stays out of the race 3 list but enters the day: 1010 + 1 = 1011 units, which is
    // 5.055 Bs.
    b->boleto({.carrera = 5, .caballo = 8, .ganadores = 1, .grupo = Q("CH1"), .estatus = 2,
               .cobrado = 10});
    // Yesterday's ticket must not count anywhere; if the date filter were lost, the day would come
    // to 1012 units and race 5 would list 2 for horse 8.
    b->boleto({.carrera = 5, .caballo = 8, .ganadores = 1, .fecha = Hoy.addDays(-1)});
    Form_Admin_Win *w = abrir();
    ganadores::Monitor_Admin *m = w->Panel_Monitor;
    // Opening the window leaves the list empty; the first firing of the timer fills it.
    EXPECT_TRUE(lineas(w->Listado).isEmpty());
    ASSERT_TRUE(m->refresco->Timer1()->disparar());
    const QString cabecera = QStringLiteral("        CABALLO          VENTA");
    // Tickets are added up per horse across centres: horse 4 has 2 + 3 + 5 = 10. The comparison is
    // exact, so the padding of each line counts as well.
    EXPECT_EQ(lineas(w->Listado), (QStringList{cabecera, QString(),
                                               espacios(12) + "4" + espacios(20) + "10",
                                               espacios(11) + "9" + espacios(19) + "1000"}));
    // 10 + 1000 = 1010 units, times 5 Bs = 5.050. The units are shown without decimals and the
    // money with two.
    EXPECT_EQ(lineas(w->List_total), (QStringList{"Venta en Gand:       1.010",
                                                  "Venta en Bsf:     Bs 5.050,00"}));
    // One centre's code, picked with the mouse in the list that fills on entry.
    Sesion::actual().Abrir_Grupos();
    // Qt gives keyboard focus only inside the active window, and the centre list fills on entry,
    // so without this wait there might be nothing to pick.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(entrarYElegir(m->Combo_grupo, QStringLiteral("CH1")));
    EXPECT_EQ(m->Combo_grupo->currentText(), QStringLiteral("CH1"));
    m->refresco->Timer1()->disparar();
    // Only the CH1 tickets of race 3 remain: 2 + 5 = 7 units, 35 Bs.
    EXPECT_EQ(lineas(w->List_total), (QStringList{"Venta en Gand:       7",
                                                  "Venta en Bsf:     Bs 35,00"}));
    // The race of the race view on request; a race without tickets.
    m->Combo_grupo->setEditText(QStringLiteral("TODOS"));
    w->Combo1->setEditText(QStringLiteral("05"));
    m->Boton_Actualizar_Click();
    EXPECT_EQ(lineas(w->Listado), (QStringList{cabecera, QString(),
                                               espacios(12) + "8" + espacios(20) + "1"}));
    w->Combo1->setEditText(QStringLiteral("07"));
    m->Boton_Actualizar_Click();
    // The heading and its blank line are written even when no horse follows them.
    EXPECT_EQ(lineas(w->Listado), (QStringList{cabecera, QString()}));
    // With no tickets the units are left blank while the money reads 0,00, so the two lines treat
    // an empty sum differently.
    EXPECT_EQ(lineas(w->List_total), (QStringList{"Venta en Gand:       ",
                                                  "Venta en Bsf:     Bs 0,00"}));
    // The refresh rewrites the current-race labels from the configuration.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5, nu_tecnico = '0414'"));
    m->refresco->Timer1()->disparar();
    EXPECT_EQ(w->Label_caa->text(), QStringLiteral("5"));
    EXPECT_EQ(w->Label_tecnico->text(), QStringLiteral("Técnico: 0414"));

    // The day: PREVIA counts the paid prizes, REAL every prize, with its check light.
    m->Bton_Ventas_Dia->click();
    // Only the prize with estatus 2 is taken off: 5.055 - 10 = 5.045.
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    Bs 5.055,00",
                           " Monto Cobrado: Bs 10,00", "Saldo del Día:    Bs 5.045,00"}));
    m->Command1->click();
    // Now both prizes are taken off, whatever their estatus: 10 + 40 = 50, and 5.055 - 50 = 5.005.
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    Bs 5.055,00",
                           " Monto Cobrado: Bs 50,00", "Saldo del Día:    Bs 5.005,00"}));
    EXPECT_EQ(m->Frame_verificacion->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Turning the last estatus 1 into 2 is enough to make the light green; the amounts are
    // untouched.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 WHERE estatus = 1"));
    m->Command1->click();
    EXPECT_EQ(m->Frame_verificacion->palette().color(QPalette::Window), QColor(0, 255, 0));
    // A day without tickets: the labels alone, and red.
    w->DTPicker2->setDate(Hoy.addDays(3));
    m->Command1->click();
    // A day without rows gives no sums at all, so not even a zero is printed after the labels.
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    ", " Monto Cobrado: ",
                           "Saldo del Día:    "}));
    EXPECT_EQ(m->Frame_verificacion->palette().color(QPalette::Window), QColor(255, 0, 0));
}

// Checks that one frame stops the refresh with a click and the other starts it again with a double
// click.
TEST_F(AdminTickets, StatusFramesStopAndStartTheRefresh)
{
    Form_Admin_Win *w = abrir();
    ganadores::Monitor_Admin *m = w->Panel_Monitor;
    EXPECT_TRUE(m->refresco->activo());
    EXPECT_EQ(m->refresco->Timer1()->Interval(), 10000);
    QTest::mouseClick(m->Frame5, Qt::LeftButton);
    EXPECT_FALSE(m->refresco->activo());
    EXPECT_EQ(m->Frame5->palette().color(QPalette::Window), QColor(255, 0, 0));
    // A stopped timer refuses to fire even by hand, which proves that the click really stopped it
    // and did not just change a colour.
    EXPECT_FALSE(m->refresco->Timer1()->disparar());
    QTest::mouseDClick(m->Frame6, Qt::LeftButton);
    EXPECT_TRUE(m->refresco->activo());
    // Starting again leaves this frame red, so its colour alone does not tell whether the refresh
    // is running.
    EXPECT_EQ(m->Frame5->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(m->Frame6->palette().color(QPalette::Window), QColor(0, 255, 0));
}

// Calls the queries behind the monitor directly, without a window, to check a scope made of a list
// of centres.
TEST_F(AdminTickets, MonitorScopeOfSeveralCentres)
{
    b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .grupo = QStringLiteral("CH1")});
    b->boleto({.carrera = 3, .caballo = 1, .ganadores = 3, .grupo = QStringLiteral("CH2")});
    b->boleto({.carrera = 3, .caballo = 2, .ganadores = 4, .grupo = QStringLiteral("CH3")});
    // Horse 1 was sold in CH1 and CH2, but CH2 is outside the scope, so it must give 2 and not 5.
    // Horse 2 comes only from CH3.
    const auto v = taquilla::listados::ventasPorCaballo(*cn, QString(), Hoy, 3, false,
                                                        {"CH1", "CH3"});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].unidades, Decimal(2));
    EXPECT_EQ(v[1].unidades, Decimal(4));
    const ganadores::SumasDia s = ganadores::monitor::sumasDia(*cn, Hoy, {"CH2"});
    EXPECT_EQ(s.unidades, Decimal(3));
    // No ticket here was given a prize, and the paid sum then has no value instead of being zero;
    // callers have to test it before using it.
    EXPECT_FALSE(s.pagado.has_value());
}

// Registers conditioned dividends, searches them and withdraws one. A centre holds one amount per
// horse and race, so another amount needs a withdrawal first.
TEST_F(AdminTickets, ConditionedDividendsRegisterSearchAndWithdraw)
{
    Sesion::actual().Abrir_Grupos();
    Form_Admin_Win *w = abrir();
    ganadores::Frame_Condicionados *c = w->Tab_Condicionados;
    struct Caso
    {
        const char *nombre;
        QString centro, carrera, caballo, monto;
        QString mensaje;
    };
    const QString exito = QStringLiteral("Los cambios se han realizado con exito");
    // The cases share the database and run in order: the last is refused only because the first
    // stored 12,50 for the same centre, race and horse. The second is accepted for the same horse
    // because it belongs to another centre.
    const Caso casos[] = {
        {"decimal comma", QStringLiteral("Centro Uno"), QStringLiteral("03"),
         QStringLiteral("04"), QStringLiteral("12,50"), exito},
        {"decimal point", QStringLiteral("Centro Dos"), QStringLiteral("03"),
         QStringLiteral("04"), QStringLiteral("7.5"), exito},
        {"every centre is no centre", QStringLiteral("TODOS"), QStringLiteral("03"),
         QStringLiteral("04"), QStringLiteral("5"), "DEBE SELECCIONAR UN CENTRO HIPICO"},
        {"unknown centre", QStringLiteral("Nadie"), QStringLiteral("03"), QStringLiteral("04"),
         QStringLiteral("5"), "EL CENTRO HIPICO Nadie NO EXISTE"},
        {"race 0", QStringLiteral("Centro Uno"), QStringLiteral("00"), QStringLiteral("04"),
         QStringLiteral("5"), "DEBE SELECCIONAR UN NUMERO DE CARRERA"},
        {"every race", QStringLiteral("Centro Uno"), QStringLiteral("TODAS"),
         QStringLiteral("04"), QStringLiteral("5"), "DEBE SELECCIONAR UN NUMERO DE CARRERA"},
        {"no horse", QStringLiteral("Centro Uno"), QStringLiteral("03"), QString(),
         QStringLiteral("5"), "DEBE SELECCIONAR UN NUMERO DE CABALLO"},
        {"no amount", QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("04"),
         QString(), "EL MONTO DEL CONDICIONADO NO ES VALIDO"},
        {"zero", QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("04"),
         QStringLiteral("0"), "EL MONTO DEL CONDICIONADO NO ES VALIDO"},
        {"text", QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("04"),
         QStringLiteral("doce"), "EL MONTO DEL CONDICIONADO NO ES VALIDO"},
        // The processing pays by one amount: a second one would show in the list and not be
        // paid.
        {"a second amount for the horse", QStringLiteral("Centro Uno"), QStringLiteral("3"),
         QStringLiteral("4"), QStringLiteral("15"),
         "YA HAY UN CONDICIONADO DEL CENTRO PARA ESE CABALLO DE LA CARRERA: RETIRELO PARA "
         "REGISTRAR OTRO"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.nombre);
        guion->limpiar();
        c->centroRegistro->setEditText(x.centro);
        c->carreraRegistro->setEditText(x.carrera);
        c->caballo->setEditText(x.caballo);
        c->Text1->setText(x.monto);
        c->Boton_Aceptar->click();
        // Comparing the whole list also proves that a case wrong in some field gives one message
        // and stops there.
        EXPECT_EQ(guion->mensajes(), QStringList{x.mensaje});
    }
    // Only the first two cases stored a row; the centre's name became its code and "03" became 3.
    // Adding 0e0 makes the amount a floating number, so it prints as 12.5 whatever decimals the
    // column keeps.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', grupo, fecha, carrera, "
                                   "caballo, montocond + 0e0) ORDER BY id_condicionado) "
                                   "FROM condicionados")),
              QStringLiteral("CH1|2026-12-05|3|4|12.5,CH2|2026-12-05|3|4|7.5"));

    // Search: every centre, newest first; one centre.
    c->centroBusqueda->setEditText(QStringLiteral("TODOS"));
    c->carreraBusqueda->setEditText(QStringLiteral("TODAS"));
    c->Command21->click();
    ASSERT_EQ(c->grilla->filas(), 2);
    // The CH2 row was registered second, so it comes first. Its amount, typed with a point, is
    // shown with a comma.
    EXPECT_EQ(c->grilla->celda(0, 1), QStringLiteral("CH2"));
    EXPECT_EQ(c->grilla->celda(0, 5), QStringLiteral("7,5"));
    EXPECT_TRUE(c->grilla->isColumnHidden(0));
    c->centroBusqueda->setEditText(QStringLiteral("Centro Uno"));
    c->Command21->click();
    ASSERT_EQ(c->grilla->filas(), 1);

    // Withdraw the current row; a second withdrawal of the same row says it is gone.
    c->grilla->pulsar(0, 4);
    guion->limpiar();
    c->Command20->click();
    EXPECT_EQ(guion->mensajes(), QStringList{"EL registro fue eliminado con exito"});
    // No new search was made, so the panel still works from the row it has just deleted; the
    // database has to be what says it is gone.
    c->Command20->click();
    EXPECT_EQ(guion->mensajes().last(), QStringLiteral("EL REGISTRO NO EXISTE, BUSQUE DE NUEVO"));
    // Only the chosen row was deleted; the one of CH2 stays.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM condicionados")), 1);
}

// Checks the order in which a lay-off is validated, what is stored for an accepted one, and how
// the list and its totals are filtered.
TEST_F(AdminTickets, LayOffsCheckInOrderAndGoToTheUsersCentreAndCurrentRace)
{
    // A unit of 100 makes 300 three units and 50 less than one; a highest horse of 10 lets horse 9
    // pass the range check and fail later for not being on the card.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = 100, cab_max = 10"));
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 3 "
                                "AND nu_caballo = 2"));
    Form_Admin_Win *w = abrir();
    ganadores::Frame_Descargas *d = w->Tab_Descargas;
    d->Image11_Click();
    // This looks only at the widgets between the panel and the window, so the result does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(w->Frame_Descagas->isVisibleTo(w));
    struct Caso
    {
        const char *nombre;
        QString caballo, monto;
        QString mensaje;
        // Null for the case that registers; the loop uses it to choose between the checks for a
        // refusal and those for a success.
        TextBox *foco;
    };
    TextBox *cab = d->Text_datos_VP[0];
    TextBox *mon = d->Text_datos_VP[1];
    // The first case is wrong twice: 150 is one and a half units and there is no horse 0. The
    // message about the amount shows that it is checked first.
    const Caso casos[] = {
        {"amount before horse", QStringLiteral("0"), QStringLiteral("150"),
         "EL MONTO DE LA JUGADA NO ES VALIDO", mon},
        {"below one unit", QStringLiteral("1"), QStringLiteral("50"),
         "EL MONTO DE LA JUGADA NO ES VALIDO", mon},
        {"empty amount", QStringLiteral("1"), QString(), "EL MONTO DE LA JUGADA NO ES VALIDO",
         mon},
        {"horse above the highest", QStringLiteral("11"), QStringLiteral("300"),
         "EL NUMERO DE CABALLO NO ES VALIDO", cab},
        {"withdrawn", QStringLiteral("2"), QStringLiteral("300"), "EL CABALLO ESTA RETIRADO",
         cab},
        {"not on the card", QStringLiteral("9"), QStringLiteral("300"),
         "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA", cab},
        {"registered", QStringLiteral("4"), QStringLiteral("300"), "Jugada registrada con exito",
         nullptr},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.nombre);
        guion->limpiar();
        cab->setText(x.caballo);
        mon->setText(x.monto);
        d->Boton_Descarga->click();
        EXPECT_EQ(guion->mensajes(), QStringList{x.mensaje});
        if (x.foco) {
            EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
            // A refusal keeps what was typed so that it can be corrected; a success empties the
            // horse for the next lay-off.
            EXPECT_EQ(cab->text(), x.caballo);
        } else {
            EXPECT_TRUE(cab->text().isEmpty());
        }
    }
    // Amounts are stored in units, 300 / 100 = 3, with nothing collected yet. The test types
    // neither centre nor race: they come from the user and the current race.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', fecha, carrera, caballo, "
                                   "ganadores + 0e0, cobrado + 0e0, grupo, hora)) "
                                   "FROM descargas")),
              QStringLiteral("2026-12-05|3|4|3|0|CH1|14:00:00"));
    // Sales closed: nothing is registered.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
    guion->limpiar();
    cab->setText(QStringLiteral("4"));
    mon->setText(QStringLiteral("100"));
    d->Boton_Descarga->click();
    // Horse 4 and 100, exactly one unit, are valid values, so the closed sale is the only reason
    // left to refuse.
    EXPECT_EQ(guion->mensajes(), QStringList{"LA CARRERA SE ENCUENTRA CERRADA"});
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM descargas")), 1);

    // The list: another centre's lay-offs; the totals stay the user's centre's.
    cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 3, 5, 2, 700, 'CH2', "
                                "'13:00:00')"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("UPDATE descargas SET cobrado = 450 WHERE grupo = 'CH1'"));
    Sesion::actual().Abrir_Grupos();
    d->centro->setEditText(QStringLiteral("Centro Dos"));
    d->buscar->click();
    ASSERT_EQ(d->DataGrid3->filas(), 1);
    EXPECT_EQ(d->DataGrid3->celda(0, 6), QStringLiteral("CH2"));
    // The list shows CH2 while the totals are those of CH1: 3 units x 100 = 300 laid off, 450
    // collected, and 450 - 300 = 150 of difference.
    EXPECT_EQ(d->Label_Descargas[0]->text(), QStringLiteral("Bs 300,00"));
    EXPECT_EQ(d->Label_Descargas[1]->text(), QStringLiteral("Bs 450,00"));
    EXPECT_EQ(d->Label_Descargas[2]->text(), QStringLiteral("Bs 150,00"));
    d->centro->setEditText(QString());
    d->buscar->click();
    // An empty centre removes the filter, so the lay-offs of both centres are listed.
    EXPECT_EQ(d->DataGrid3->filas(), 2);
    w->DTPicker_Descargas->setDate(Hoy.addDays(-2));
    d->buscar->click();
    EXPECT_EQ(d->DataGrid3->filas(), 0);
    // Unlike the centre, the date does apply to the totals: with no lay-offs that day they fall to
    // zero.
    EXPECT_EQ(d->Label_Descargas[0]->text(), QStringLiteral("Bs 0,00"));
}
