#include "reportes/resumen_prueba.h"

#include "reportes/reporte_general.h"

// The general report and the auction sales report over the sales of ResumenBD, with the
// auction results of the day totals, lay-offs and the day's auctions: Centro Uno (CH1) runs
// the two-table auction with rounding (the worked race: -25), Centro Tres (CH3) the five-tanda
// one (5) without selling Ganadores today, Centro Dos (CH2) none.
class GeneralBD : public ResumenBD
{
protected:
    void SetUp() override
    {
        ResumenBD::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores_general SET remate = 40 "
                                    "WHERE grupo = 'CH1' AND fecha = '2026-12-14'"));
        cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores_general SET remate = -30 "
                                    "WHERE grupo = 'CH1' AND fecha = '2026-12-15'"));
        // grupo, fecha, units, collected
        const odbc::Parametros descargas[] = {
            {"CH1", QDate(2026, 12, 15), 20, 30},
            {"CH1", hoy, 5, 100},
            {"CH2", QDate(2026, 12, 15), 1, 0},
            {"CH9", QDate(2026, 12, 15), 7, 0}, // a centre nobody reports
        };
        for (const auto &d : descargas) {
            cn->ejecutar(QStringLiteral("INSERT INTO descargas (grupo, fecha, ganadores, "
                                        "cobrado) VALUES (?, ?, ?, ?)"),
                         d);
        }
        // ch, horse, tabla1..4, mesa1..4, tablacasa, tablacasa2, pote, pote2, monto_casa
        const odbc::Parametros remates[] = {
            {"CH1", 1, 100, 50, 40, 25, "casa", "J1", "J2", "999", 10, 0, 200, 20, 300},
            {"CH1", 2, 80, 45, 0, 0, "J3", "Casa", "", "", 0, 5, 200, 20, 300},
            {"CH3", 1, 50, 0, 0, 0, "J1", "", "", "", 0, 0, 0, 0, 0},
        };
        for (const auto &r : remates) {
            odbc::Parametros v{r.begin(), r.end()};
            v.push_back(hoy);
            cn->ejecutar(QStringLiteral(
                             "INSERT INTO carreras_remate (ch, nu_caballo, tabla1, tabla2, "
                             "tabla3, tabla4, mesa1, mesa2, mesa3, mesa4, tablacasa, tablacasa2, "
                             "pote, pote2, monto_casa, fecha, carrera, porcentaje) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 10)"),
                         v);
        }
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 2, redondear = 1 "
                                    "WHERE grupo = 'CH1'"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 3 WHERE grupo = 'CH3'"));
        cambiarConfiguracion(QStringLiteral("version = 40004"));
        s.Abrir_Grupos();
    }

    // ch|fecha|ganadores|tablafija|remate|descargas|fecha_inicio|fecha_final, staging order.
    QStringList preparadas() override
    {
        return filasDe(QStringLiteral("SELECT ch, fecha, ganadores, tablafija, remate, "
                                      "descargas, fecha_inicio, fecha_final, macuare + puestos "
                                      "+ polla + dinamicas FROM rpt_general ORDER BY id"));
    }

    struct Caso
    {
        const char *nombre;
        const char *pantalla;
        const char *nivel;
        const char *lista; // nullptr: the list as the screen opens
        QDate desde, hasta;
        QStringList filas; // each row's first six columns
        QString reporte;   // the viewer's caption; empty: nothing found
    };

    void comprobar(const Caso &c)
    {
        SCOPED_TRACE(c.nombre);
        const QString pantalla = QString::fromLatin1(c.pantalla);
        const Corrida r = correr(pantalla, QString::fromLatin1(c.nivel),
                                 c.lista ? QString::fromLatin1(c.lista) : QString(), c.desde,
                                 c.hasta, QStringLiteral("Boton_procesar"));
        QStringList filas;
        const QString periodo = QStringLiteral("|%1|%2|0")
                                    .arg(c.desde.toString(QStringLiteral("dd-MM-yyyy")),
                                         c.hasta.toString(QStringLiteral("dd-MM-yyyy")));
        for (const QString &f : c.filas)
            filas << f + periodo;
        if (!c.reporte.isEmpty()) {
            EXPECT_EQ(r.filas, filas);
        }
        EXPECT_EQ(r.imprimir, !c.reporte.isEmpty());
        EXPECT_EQ(r.mensajes, c.reporte.isEmpty() ? QStringList{kNoHay} : QStringList{});
        if (c.reporte.isEmpty())
            return;
        QStringList lineas;
        EXPECT_EQ(imprimir(pantalla, &lineas), c.reporte);
        const QString texto = lineas.join(u'\n');
        for (const QString &f : c.filas)
            EXPECT_TRUE(texto.contains(f.section(u'|', 0, 0))) << f.toStdString();
    }

    const QDate d14{2026, 12, 14};
    const QDate d15{2026, 12, 15};
};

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
    // The sibling kinds' button has no processing yet: the first one takes the clicks.
    EXPECT_TRUE(p->boton(QStringLiteral("Command3"))->isHidden());
    EXPECT_FALSE(p->boton(QStringLiteral("Boton_procesar"))->isHidden());

    administrador()->ejecutar(QStringLiteral("ALTER TABLE descargas RENAME TO descargas_x"));
    dlg().limpiar();
    p->boton(QStringLiteral("Boton_procesar"))->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    EXPECT_TRUE(p->boton_Impresion()->isHidden());
}
