#include "reportes/general_prueba.h"

#include "admin/ciclo_dia.h"

#include <QApplication>

// Rows per centre and day by level and list: earlier days from the day totals (their auction
// result included), the operating day from the live tickets and the day's auctions, lay-offs
// the same way round as Ganadores; "TODOS" and an empty list give one row per centre and day
// of the centres the list offers.
TEST_F(GeneralBD, GeneralReportRowsByLevelListAndPeriod)
{
    const QString general = QStringLiteral("REPORTE GENERAL");
    const QString varios = QStringLiteral("REPORTE GENERAL VARIOS");
    const char *g = "Form_ReporteGeneral";
    const Caso casos[] = {
        {"earlier days and the live day of one centre", g, "Administrador", "Centro Uno", d14,
         hoy,
         {"Centro Uno|2026-12-14|250|0|40|0", "Centro Uno|2026-12-15|600|550|-30|170",
          "Centro Uno|2026-12-16|600|220|-25|-50"},
         general},
        {"the administrators' TODOS: every centre, each its own figures", g,
         "Administrador Oculto", "TODOS", d15, hoy,
         {"Centro Dos|2026-12-15|-100|100|0|10", "Centro Dos|2026-12-16|60|0|0|0",
          "Centro Tres|2026-12-15|180|0|0|0", "Centro Tres|2026-12-16|0|0|5|0",
          "Centro Uno|2026-12-15|600|550|-30|170", "Centro Uno|2026-12-16|600|220|-25|-50"},
         general},
        {"an empty list prints the other report", g, "Administrador", "", hoy, hoy,
         {"Centro Dos|2026-12-16|60|0|0|0", "Centro Tres|2026-12-16|0|0|5|0",
          "Centro Uno|2026-12-16|600|220|-25|-50"},
         varios},
        {"Gerente: its own centre", g, "Gerente", nullptr, hoy, hoy,
         {"Centro Uno|2026-12-16|600|220|-25|-50"}, varios},
        {"Socio: the centres of its subgroup", g, "Socio", "TODOS", hoy, hoy,
         {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|220|-25|-50"}, general},
        {"Socio naming a centre of another subgroup: no choice", g, "Socio", "Centro Dos", hoy,
         hoy, {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|220|-25|-50"},
         general},
        {"Supervisor names a centre", g, "Supervisor", "Centro Dos", d15, d15,
         {"Centro Dos|2026-12-15|-100|100|0|10"}, general},
        {"a level limited to its own centre", g, "Taquilla2", "Centro Dos", d15, d15,
         {"Centro Uno|2026-12-15|600|550|-30|170"}, general},
        {"days without data", g, "Administrador", "Centro Dos", QDate(2026, 12, 10),
         QDate(2026, 12, 12), {}, {}},
        {"DESDE after HASTA", g, "Administrador", "Centro Uno", hoy, d15, {}, {}},
        {"a typed name of no centre", g, "Administrador", "Centro Nueve", d15, hoy, {}, {}},
    };
    for (const Caso &c : casos)
        comprobar(c);
    // A period without data still leaves its rows of zeros for the viewer.
    correr(QString::fromLatin1(g), QStringLiteral("Administrador"), QStringLiteral("Centro Dos"),
           QDate(2026, 12, 10), QDate(2026, 12, 12), QStringLiteral("Boton_procesar"));
    EXPECT_EQ(preparadas().size(), 3);
}

// A saved operating day keeps its day totals beside its live tickets: its figures are the live
// tickets', also where the centre has no live ticket of a kind left since the save.
TEST_F(GeneralBD, ASavedOperatingDayIsReadFromItsLiveTickets)
{
    totales(QStringLiteral("ventas_ganadores_general"), {"CH2", hoy, 500, 0, 500, 0});
    totales(QStringLiteral("ventas_tf_general"), {"CH3", hoy, 90, 0, 90, 0});
    const Caso casos[] = {
        {"Centro Dos", "Form_ReporteGeneral", "Administrador", "Centro Dos", d15, hoy,
         {"Centro Dos|2026-12-15|-100|100|0|10", "Centro Dos|2026-12-16|60|0|0|0"},
         QStringLiteral("REPORTE GENERAL")},
        {"Centro Tres", "Form_ReporteGeneral", "Administrador", "Centro Tres", d15, hoy,
         {"Centro Tres|2026-12-15|180|0|0|0", "Centro Tres|2026-12-16|0|0|5|0"},
         QStringLiteral("REPORTE GENERAL")},
    };
    for (const Caso &c : casos)
        comprobar(c);
}

// The auction sales report: Ganadores and the auction's house result per day, the operating
// date's both live; it always prints report 38.
TEST_F(GeneralBD, AuctionSalesReportRows)
{
    const QString subasta = QStringLiteral("REPORTE VENTA SUBASTA");
    const char *r = "Form_RptSubasta_Fechas";
    const Caso casos[] = {
        {"earlier days and the live day", r, "Administrador", "Centro Uno", d14, hoy,
         {"Centro Uno|2026-12-14|250|0|40|0", "Centro Uno|2026-12-15|600|0|-30|0",
          "Centro Uno|2026-12-16|600|0|-25|0"},
         subasta},
        {"the operating date is found without auctions", r, "Administrador", "Centro Dos", hoy,
         hoy, {"Centro Dos|2026-12-16|60|0|0|0"}, subasta},
        {"Socio opens on TODOS: its subgroup", r, "Socio", nullptr, hoy, hoy,
         {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|0|-25|0"}, subasta},
        {"earlier days without data", r, "Administrador", "Centro Dos", QDate(2026, 12, 10),
         QDate(2026, 12, 12), {}, {}},
    };
    for (const Caso &c : casos)
        comprobar(c);
}

// Once the day is an earlier one, the auction sales report and the general report show for it
// what they showed on the day: saving the day records each centre's auction house result with
// its day totals, every save replacing the last one's (a centre whose auction is taken back
// keeps its Ganadores row at 0; one that held only auctions has a row of its own, which goes
// when its result does).
TEST_F(GeneralBD, AnEarlierDayShowsTheAuctionResultOfItsLastSave)
{
    cn->ejecutar(QStringLiteral("DELETE FROM ma_principal WHERE grupo = 'CH3'"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 3 WHERE grupo = 'CH2'"));
    s.Abrir_Grupos();
    const auto remate = [&](const char *grupo, const QDate &fecha, int tabla1) {
        cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (ch, fecha, carrera, nu_caballo, "
                                    "tabla1, mesa1, porcentaje) VALUES (?, ?, 1, 1, ?, 'J1', 10)"),
                     {grupo, fecha, tabla1});
    };
    remate("CH2", hoy, 100);
    // The day's races processed, as their processing records it, so that the day can be
    // created.
    cn->ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera) "
                                "VALUES (?, 1, 0), (?, 2, 0)"),
                 {hoy, hoy});

    // Each report for the day and each centre, as the user reads them.
    const struct
    {
        const char *pantalla;
        const char *lista;
    } lecturas[] = {
        {"Form_RptSubasta_Fechas", "Centro Uno"},
        {"Form_RptSubasta_Fechas", "Centro Dos"},
        {"Form_RptSubasta_Fechas", "Centro Tres"},
        {"Form_ReporteGeneral", "TODOS"},
    };
    const auto leer = [&] {
        QStringList filas;
        for (const auto &l : lecturas) {
            const Corrida r = correr(QString::fromLatin1(l.pantalla),
                                     QStringLiteral("Administrador"),
                                     QString::fromLatin1(l.lista), hoy, hoy,
                                     QStringLiteral("Boton_procesar"));
            EXPECT_TRUE(r.imprimir) << l.pantalla << " " << l.lista;
            for (const QString &f : r.filas)
                filas << f.section(u'|', 0, 5);
        }
        return filas;
    };
    // The auction results recorded from the operating date on: grupo|fecha|remate.
    const auto guardados = [&] {
        return filasDe(QStringLiteral("SELECT grupo, fecha, remate + 0e0 "
                                      "FROM ventas_ganadores_general "
                                      "WHERE fecha >= '2026-12-16' ORDER BY grupo, fecha, id"));
    };

    admin::ciclo_dia::guardarVentas(*cn);
    EXPECT_EQ(guardados(), (QStringList{"CH1|2026-12-16|-25", "CH2|2026-12-16|10",
                                        "CH3|2026-12-16|5"}));
    // Between the saves CH3's race sells dearer and CH2's auction is taken back.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 80 WHERE ch = 'CH3'"));
    cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE ch = 'CH2'"));
    const QStringList delDia = leer();
    EXPECT_EQ(delDia, (QStringList{"Centro Uno|2026-12-16|600|0|-25|0",
                                   "Centro Dos|2026-12-16|60|0|0|0",
                                   "Centro Tres|2026-12-16|0|0|8|0",
                                   "Centro Dos|2026-12-16|60|0|0|0",
                                   "Centro Tres|2026-12-16|0|0|8|0",
                                   "Centro Uno|2026-12-16|600|220|-25|-50"}));
    admin::ciclo_dia::guardarVentas(*cn);
    const QStringList dia = {"CH1|2026-12-16|-25", "CH2|2026-12-16|0", "CH3|2026-12-16|8"};
    EXPECT_EQ(guardados(), dia);

    // The auction goes on after the last save: creating the day records it as it stands.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 90 WHERE ch = 'CH3'"));
    const QStringList alCerrar = leer();
    EXPECT_NE(alCerrar, delDia);
    ASSERT_EQ(admin::ciclo_dia::crearDia(*cn), admin::ciclo_dia::Creacion::Creado);
    const QStringList cerrado = {"CH1|2026-12-16|-25", "CH2|2026-12-16|0", "CH3|2026-12-16|9"};
    EXPECT_EQ(guardados(), cerrado);
    const QDate siguiente = hoy.addDays(1);
    cambiarConfiguracion(QStringLiteral("fecha = ?"), {siguiente});
    EXPECT_EQ(leer(), alCerrar);

    // The next day's saves leave it as it is.
    remate("CH3", siguiente, 30);
    admin::ciclo_dia::guardarVentas(*cn);
    EXPECT_EQ(guardados(), cerrado + QStringList{"CH3|2026-12-17|3"});
    cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE fecha = ?"), {siguiente});
    admin::ciclo_dia::guardarVentas(*cn);
    EXPECT_EQ(guardados(), cerrado);
}

// Every run sets the centre's reduction anew: a named centre with `hdp` lowers Ganadores,
// Tabla Fija and the auction (not the lay-offs); the next run that names none is not lowered.
// The session's auction settings are left as they were.
TEST_F(GeneralBD, ReductionIsSetByEveryRunAndAuctionSettingsStay)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET hdp = 1, por_hdp = 10 "
                                "WHERE grupo IN ('CH1', 'CH2')"));
    s.Abrir_Grupos();
    s.Remate_por_remate = 7;
    s.Remate_por_rematador = 3;
    const QString g = QStringLiteral("Form_ReporteGeneral");
    const QString admin = QStringLiteral("Administrador");
    const QString boton = QStringLiteral("Boton_procesar");

    auto r = correr(g, admin, QStringLiteral("Centro Dos"), d15, hoy, boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 2, 5), QStringLiteral("-90|90|0|10"));
    EXPECT_EQ(r.filas.value(1).section(u'|', 2, 5), QStringLiteral("54|0|0|0"));
    EXPECT_EQ(s.Grupo_hdp, 1);
    EXPECT_EQ(s.Grupo_por_hdp, Decimal(10));

    r = correr(g, admin, QStringLiteral("Centro Uno"), hoy, hoy, boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 2, 5), QStringLiteral("540|198|-22.5|-50"));

    r = correr(g, admin, QStringLiteral("TODOS"), hoy, hoy, boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 0, 2), QStringLiteral("Centro Dos|2026-12-16|60"));
    EXPECT_EQ(s.Grupo_hdp, 0);
    EXPECT_EQ(s.Grupo_por_hdp, Decimal());

    // The auction sales report does the same.
    r = correr(QStringLiteral("Form_RptSubasta_Fechas"), admin, QStringLiteral("Centro Uno"), hoy,
               hoy, boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 2, 4), QStringLiteral("540|0|-22.5"));

    // Schema levels up to 27000 keep no reduction.
    cambiarConfiguracion(QStringLiteral("version = 27000"));
    r = correr(g, admin, QStringLiteral("Centro Dos"), hoy, hoy, boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 2, 2), QStringLiteral("60"));
    EXPECT_EQ(s.Grupo_hdp, 0);

    EXPECT_EQ(s.Remate_por_remate, Decimal(7));
    EXPECT_EQ(s.Remate_por_rematador, Decimal(3));
}

// A centre changed on another station after this one loaded its list: the report runs on the
// server's settings of the moment (auction format, reduction, subgroup), not the loaded list's.
TEST_F(GeneralBD, CentreSettingsChangedElsewhereCountAtOnce)
{
    const QString g = QStringLiteral("Form_ReporteGeneral");
    const QString boton = QStringLiteral("Boton_procesar");
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 0, hdp = 1, por_hdp = 10 "
                                "WHERE grupo = 'CH1'"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'S1' WHERE grupo = 'CH2'"));

    auto r = correr(g, QStringLiteral("Administrador"), QStringLiteral("Centro Uno"), hoy, hoy,
                    boton);
    EXPECT_EQ(r.filas.value(0).section(u'|', 0, 5),
              QStringLiteral("Centro Uno|2026-12-16|540|198|0|-50"));

    r = correr(g, QStringLiteral("Socio"), QStringLiteral("TODOS"), hoy, hoy, boton);
    QStringList centros;
    for (const QString &f : std::as_const(r.filas))
        centros << f.section(u'|', 0, 0);
    EXPECT_EQ(centros, (QStringList{QStringLiteral("Centro Dos"), QStringLiteral("Centro Tres"),
                                    QStringLiteral("Centro Uno")}));
}

// HASTA after the operating date is refused; a failing run says "INTENTE NUEVAMENTE " and
// hides the print button.
TEST_F(GeneralBD, RefusalAndFailure)
{
    const QString g = QStringLiteral("Form_ReporteGeneral");
    auto r = correr(g, QStringLiteral("Administrador"), QStringLiteral("Centro Uno"), hoy,
                    hoy.addDays(1), QStringLiteral("Boton_procesar"));
    EXPECT_EQ(r.mensajes,
              QStringList{" La Fecha Hasta debe ser menor ó igual a las ventas registradas"});
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Validación de Datos"));
    EXPECT_TRUE(r.filas.isEmpty());
    EXPECT_FALSE(r.imprimir);

    r = correr(g, QStringLiteral("Administrador"), QStringLiteral("Centro Uno"), hoy, hoy,
               QStringLiteral("Boton_procesar"));
    ASSERT_TRUE(r.imprimir);
    auto *p = qobject_cast<PantallaReporte *>(pantallas::existente(g));
    // Both reports are offered, side by side.
    EXPECT_FALSE(p->boton(QStringLiteral("Command3"))->isHidden());
    EXPECT_FALSE(p->boton(QStringLiteral("Boton_procesar"))->isHidden());

    administrador()->ejecutar(QStringLiteral("ALTER TABLE descargas RENAME TO descargas_x"));
    dlg().limpiar();
    p->boton(QStringLiteral("Boton_procesar"))->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    EXPECT_TRUE(p->boton_Impresion()->isHidden());
}

// The keyboard starts on the first "Procesar": the print button before it is hidden on opening.
TEST_F(GeneralBD, TheKeyboardStartsOnTheFirstProcessButton)
{
    nivel(QStringLiteral("Administrador"));
    PantallaReporte *p = abrir(QStringLiteral("Form_ReporteGeneral"));
    ASSERT_NE(p, nullptr);
    p->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(p->boton_Impresion()->isHidden());
    ASSERT_NE(p->focusWidget(), nullptr);
    EXPECT_EQ(p->focusWidget()->objectName(), QStringLiteral("Boton_procesar"));
}
