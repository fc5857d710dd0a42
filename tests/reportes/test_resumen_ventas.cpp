#include "reportes/resumen_prueba.h"

#include "plataforma/regional.h"

#include "reportes/resumen_ventas.h"

// The per-centre summary and the one with shares, on the Ganadores and the Tabla Fija screen,
// by level and list: earlier days from the day totals, the operating day from the live
// tickets, a period across both, "Socio" limited to its subgroup, the own centre of the other
// levels; and the report each run prints.
TEST_F(ResumenBD, StagedRowsByScreenLevelAndPeriod)
{
    const QDate d14(2026, 12, 14), d15(2026, 12, 15), d16(2026, 12, 16);
    const struct
    {
        const char *nombre;
        const char *pantalla;
        const char *nivel;
        const char *lista;
        QDate desde, hasta;
        const char *boton;
        QStringList filas;
        QString reporte; // the viewer's caption; empty: nothing to print
    } casos[] = {
        {"earlier days, every centre", "Form_RVC_WIN", "Administrador", "TODOS", d14, d15,
         "Command2",
         {"Centro Uno|500|2026-12-14|TODOS LOS CENTROS|14-12-2026|15-12-2026|250|200|50|0|0|0",
          "Centro Uno|800|2026-12-15|TODOS LOS CENTROS|14-12-2026|15-12-2026|600|100|100|0|0|0",
          "Centro Dos|300|2026-12-15|TODOS LOS CENTROS|14-12-2026|15-12-2026|-100|400|0|0|0|0",
          "Centro Tres|200|2026-12-15|TODOS LOS CENTROS|14-12-2026|15-12-2026|180|0|20|0|0|0"},
         "REPORTE GENERAL - GANADORES"},
        {"the live day only", "Form_RVC_WIN", "Supervisor", "", d16, d16, "Command2",
         {"Centro Uno|1000|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|600|300|100|0|0|0",
          "Centro Dos|100|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|60|0|40|0|0|0",
          "Centro Tres|50|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|0|50|0|0|0|0"},
         "REPORTE VENTA GANADORES"},
        {"a period across the operating date, one centre", "Form_RVC_WIN", "Administrador",
         "Centro Tres", d15, d16, "Command2",
         {"Centro Tres|200|2026-12-15|Centro Tres|15-12-2026|16-12-2026|180|0|20|0|0|0",
          "Centro Tres|50|2026-12-16|Centro Tres|15-12-2026|16-12-2026|0|50|0|0|0|0"},
         "REPORTE GENERAL - GANADORES"},
        {"own centre whatever the list", "Form_RVC_WIN", "Gerente", nullptr, d14, d16,
         "Command2",
         {"Centro Uno|500|2026-12-14|Centro Uno|14-12-2026|16-12-2026|250|200|50|0|0|0",
          "Centro Uno|800|2026-12-15|Centro Uno|14-12-2026|16-12-2026|600|100|100|0|0|0",
          "Centro Uno|1000|2026-12-16|Centro Uno|14-12-2026|16-12-2026|600|300|100|0|0|0"},
         "REPORTE GENERAL - GANADORES"},
        {"Socio, a centre of its subgroup", "Form_RVC_WIN", "Socio", "Centro Tres", d16, d16,
         "Command2",
         {"Centro Tres|50|2026-12-16|Centro Tres|16-12-2026|16-12-2026|0|50|0|0|0|0"},
         "REPORTE VENTA GANADORES"},
        {"Socio, a typed centre of another subgroup", "Form_RVC_WIN", "Socio", "Centro Dos",
         d15, d16, "Command2", {}, {}},
        {"Socio, TODOS on the first button", "Form_RVC_WIN", "Socio", "TODOS", d15, d16,
         "Command2", {}, {}},
        {"Socio's shares of its subgroup", "Form_RVC_WIN", "Socio", "Centro Dos", d15, d16,
         "Command3",
         {"Centro Uno|800|2026-12-15|Norte|15-12-2026|16-12-2026|600|100|100|300|180|120",
          "Centro Tres|200|2026-12-15|Norte|15-12-2026|16-12-2026|180|0|20|18|144|18",
          "Centro Uno|1000|2026-12-16|Norte|15-12-2026|16-12-2026|600|300|100|300|180|120",
          "Centro Tres|50|2026-12-16|Norte|15-12-2026|16-12-2026|0|50|0|0|0|0"},
         "REPORTE GENERAL - GANADORES"},
        {"negative shares of every centre", "Form_RVC_WIN", "Administrador", "TODOS", d15, d15,
         "Command3",
         {"Centro Uno|800|2026-12-15|TODOS LOS CENTROS|15-12-2026|15-12-2026|600|100|100|300|180|120",
          "Centro Dos|300|2026-12-15|TODOS LOS CENTROS|15-12-2026|15-12-2026|-100|400|0|-40|-40|-20",
          "Centro Tres|200|2026-12-15|TODOS LOS CENTROS|15-12-2026|15-12-2026|180|0|20|18|144|18"},
         "REPORTE GENERAL - GANADORES"},
        {"Tabla Fija, every centre across the operating date", "Form_RVC_TF", "AdminTF",
         "TODOS", d15, d16, "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|550|100|50|0|0|0",
          "Centro Dos|100|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|100|0|0|0|0|0",
          "Centro Uno|550|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|220|250|80|0|0|0",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|0|60|0|0|0|0"},
         "RESUMEN GENERAL - TABLA FIJA"},
        {"Tabla Fija, own centre prints the day report", "Form_RVC_TF", "Taquilla2",
         "Centro Dos", d15, d16, "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|Centro Uno|15-12-2026|16-12-2026|550|100|50|0|0|0",
          "Centro Uno|550|2026-12-16|Centro Uno|15-12-2026|16-12-2026|220|250|80|0|0|0"},
         "REPORTE VENTA TABLA FIJA"},
        {"Tabla Fija, Socio's shares", "Form_RVC_TF", "Socio", nullptr, d16, d16, "Command3",
         {"Centro Uno|550|2026-12-16|Norte|16-12-2026|16-12-2026|220|250|80|110|66|44"},
         "REPORTE VENTA TABLA FIJA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString pantalla = QString::fromLatin1(c.pantalla);
        const Corrida r = correr(pantalla, QString::fromLatin1(c.nivel),
                                 c.lista ? QString::fromLatin1(c.lista) : QString(), c.desde,
                                 c.hasta, QString::fromLatin1(c.boton));
        EXPECT_EQ(r.filas, c.filas);
        EXPECT_EQ(r.imprimir, !c.filas.isEmpty());
        EXPECT_EQ(r.mensajes, c.filas.isEmpty() ? QStringList{kNoHay} : QStringList{});
        if (c.reporte.isEmpty())
            continue;
        QStringList lineas;
        EXPECT_EQ(imprimir(pantalla, &lineas), c.reporte);
        const QString texto = lineas.join(u'\n');
        for (const QString &f : c.filas)
            EXPECT_TRUE(texto.contains(f.section(u'|', 0, 0))) << f.toStdString();
    }
}

// A report over several centres prints each centre's rows, and the totals of a group on the
// centre, in that centre's money format as the server holds it when printed; the grand total
// sums several centres and keeps the session centre's format.
TEST_F(ResumenBD, EachCentresRowsInItsOwnMoneyFormat)
{
    const QDate d15(2026, 12, 15), d16(2026, 12, 16);
    s.Grupo_mascara = 0;
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mascara = 1 WHERE grupo = 'CH2'"));
    const struct
    {
        const char *boton;
        const char *nivel;
        const char *lista;
        QDate dia;
        const char *reporte;
        int dos, uno, total; // sales of Centro Dos and Centro Uno, and of every centre
    } casos[] = {
        {"Command3", "Administrador", "TODOS", d15, "REPORTE GENERAL - GANADORES", 300, 800,
         1300}, // grouped by centre
        {"Command2", "Supervisor", "", d16, "REPORTE VENTA GANADORES", 100, 1000, 1150},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.reporte);
        const QString pantalla = QStringLiteral("Form_RVC_WIN");
        correr(pantalla, QString::fromLatin1(c.nivel), QString::fromLatin1(c.lista), c.dia, c.dia,
               QString::fromLatin1(c.boton));
        QStringList lineas;
        ASSERT_EQ(imprimir(pantalla, &lineas), QString::fromLatin1(c.reporte));
        const QString texto = lineas.join(u'\n');
        EXPECT_TRUE(texto.contains(regional::dolares(Decimal(c.dos)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(regional::moneda(Decimal(c.uno))));
        EXPECT_FALSE(texto.contains(regional::dolares(Decimal(c.uno))));
        EXPECT_TRUE(texto.contains(regional::moneda(Decimal(c.total))));
    }
}

// A HASTA after the operating date is refused on the first Ganadores button: the table is
// emptied and the print button hidden, as there is nothing left to print.
TEST_F(ResumenBD, ARefusedDateHidesThePrintButton)
{
    const Corrida antes = correr(QStringLiteral("Form_RVC_WIN"), QStringLiteral("Administrador"),
                                 QStringLiteral("TODOS"), hoy, hoy, QStringLiteral("Command2"));
    ASSERT_TRUE(antes.imprimir);
    auto *p = qobject_cast<PantallaReporte *>(
        pantallas::existente(QStringLiteral("Form_RVC_WIN")));
    p->DTPicker2()->setDate(hoy.addDays(1));
    dlg().limpiar();
    p->boton(QStringLiteral("Command2"))->click();
    EXPECT_EQ(dlg().mensajes(),
              QStringList{" La Fecha Hasta debe ser menor ó igual a las ventas registradas"});
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Validación de Datos"));
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
    EXPECT_TRUE(diario().isEmpty());
    EXPECT_TRUE(p->boton_Impresion()->isHidden());

    // The shares button refuses nothing: the live day is then simply not read.
    dlg().limpiar();
    p->DTPicker1()->setDate(QDate(2026, 12, 15));
    elegir(p, QStringLiteral("TODOS"));
    p->boton(QStringLiteral("Command3"))->click();
    EXPECT_EQ(diario().size(), 3);
    EXPECT_FALSE(p->boton_Impresion()->isHidden());
}

// A failing statement says so under the screen's failure title, hides the print button and
// stages nothing: rows go in only once every figure was read.
TEST_F(ResumenBD, AFailureSaysSoAndStagesNothing)
{
    for (const char *pantalla : {"Form_RVC_WIN", "Form_RVC_TF"}) {
        SCOPED_TRACE(pantalla);
        const QString nombre = QString::fromLatin1(pantalla);
        const bool tf = nombre.endsWith(QLatin1String("TF"));
        const QString boton = tf ? QStringLiteral("Bton_Procesar") : QStringLiteral("Command2");
        ASSERT_TRUE(correr(nombre, QStringLiteral("Administrador"), QStringLiteral("TODOS"),
                           QDate(2026, 12, 15), hoy, boton)
                        .imprimir);
        const QString vivo = tf ? QStringLiteral("tablafija") : QStringLiteral("ma_principal");
        administrador()->ejecutar(QStringLiteral("RENAME TABLE %1 TO apartada").arg(vivo));
        auto *p = qobject_cast<PantallaReporte *>(pantallas::existente(nombre));
        dlg().limpiar();
        p->boton(boton)->click();
        administrador()->ejecutar(QStringLiteral("RENAME TABLE apartada TO %1").arg(vivo));
        EXPECT_EQ(dlg().mensajes(), QStringList{"INTENTE NUEVAMENTE "});
        EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
        EXPECT_TRUE(p->boton_Impresion()->isHidden());
        EXPECT_TRUE(diario().isEmpty());
    }
}

// The session's reduction lowers sales, balance and prizes paid of the per-centre Ganadores
// summary only, and only on the rows of the centre it was taken from; a centre the shared
// list does not hold yet is named from its own row.
TEST_F(ResumenBD, TheReductionAndACentreMissingFromTheList)
{
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, ganadores, subgrupo) "
                                "VALUES ('CH4', 'Centro Cuatro', 1, 'S2')"));
    boleto(QStringLiteral("ma_principal"), QStringLiteral("ganadores"), {"CH4", hoy, 7, 0, 0});
    s.Grupo_hdp = 1;
    s.Grupo_por_hdp = 10;
    s.Grupo_hdp_grupo = QStringLiteral("CH1");
    const Corrida r = correr(QStringLiteral("Form_RVC_WIN"), QStringLiteral("Administrador"),
                             QStringLiteral("TODOS"), hoy, hoy, QStringLiteral("Command2"));
    EXPECT_EQ(r.filas, (QStringList{
        "Centro Uno|900|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|540|270|100|0|0|0",
        "Centro Dos|100|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|60|0|40|0|0|0",
        "Centro Tres|50|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|0|50|0|0|0|0",
        "Centro Cuatro|70|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|70|0|0|0|0|0"}));
    auto *p = qobject_cast<PantallaReporte *>(
        pantallas::existente(QStringLiteral("Form_RVC_WIN")));
    p->boton(QStringLiteral("Command3"))->click();
    EXPECT_EQ(diario().first(),
              "Centro Uno|1000|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|600|300|100|300|180|120");
}

// Once the operating day was saved its day totals exist beside its live tickets: a period
// that reaches it counts it once, from the live tickets.
TEST_F(ResumenBD, ASavedOperatingDayCountsOnce)
{
    totales(QStringLiteral("ventas_ganadores_general"), {"CH1", hoy, 1000, 300, 700, 100});
    totales(QStringLiteral("ventas_tf_general"), {"CH2", hoy, 60, 60, 0, 0});
    const Corrida g = correr(QStringLiteral("Form_RVC_WIN"), QStringLiteral("Gerente"), {},
                             QDate(2026, 12, 15), hoy, QStringLiteral("Command2"));
    EXPECT_EQ(g.filas, (QStringList{
        "Centro Uno|800|2026-12-15|Centro Uno|15-12-2026|16-12-2026|600|100|100|0|0|0",
        "Centro Uno|1000|2026-12-16|Centro Uno|15-12-2026|16-12-2026|600|300|100|0|0|0"}));
    const Corrida t = correr(QStringLiteral("Form_RVC_TF"), QStringLiteral("AdminTF"),
                             QStringLiteral("Centro Dos"), QDate(2026, 12, 15), hoy,
                             QStringLiteral("Bton_Procesar"));
    EXPECT_EQ(t.filas, (QStringList{
        "Centro Dos|100|2026-12-15|Centro Dos|15-12-2026|16-12-2026|100|0|0|0|0|0",
        "Centro Dos|60|2026-12-16|Centro Dos|15-12-2026|16-12-2026|0|60|0|0|0|0"}));
}

// The summary reads each source with one statement, however many centres and days.
TEST_F(ResumenBD, OneStatementPerSource)
{
    s.Abrir_Configuracion();
    reportes::PedidoResumen p;
    p.fuentes = reportes::FuentesVenta::ganadores();
    p.alcance = {reportes::Alcance::Tipo::Todos, {}};
    p.desde = QDate(2026, 12, 1);
    p.hasta = hoy;
    p.operacion = hoy;
    p.valorUnidad = 10;
    odbc::Conexion &central = s.servidor();
    const qint64 antes = central.sentenciasEnviadas();
    const auto filas =
        reportes::ResumenVentas::leer(central, p, reportes::Centros::deLaSesion());
    EXPECT_EQ(filas.size(), 7u);
    EXPECT_EQ(central.sentenciasEnviadas() - antes, 2);
}
