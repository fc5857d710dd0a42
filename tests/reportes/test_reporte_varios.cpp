#include "reportes/general_prueba.h"

#include "reportes/exportar_general.h"
#include "reportes/pantallas_general.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The general report with the sibling bet kinds, its export and the report by race range, over
// the sales of GeneralBD. The session holds the sibling kinds' server texts: their columns
// still stay 0, as this system keeps no tickets of those kinds.
class VariosBD : public GeneralBD
{
protected:
    void SetUp() override
    {
        GeneralBD::SetUp();
        s.Grupo_conx_td = QStringLiteral("servidor-td");
        s.Grupo_conx_pt = QStringLiteral("servidor-pt");
        // The day total's saldo is not what the report with the sibling kinds reads.
        cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores_general SET saldo = 9999 "
                                    "WHERE grupo = 'CH1' AND fecha = '2026-12-15'"));
    }

    void TearDown() override
    {
        s.Grupo_conx_td.clear();
        s.Grupo_conx_pt.clear();
        GeneralBD::TearDown();
    }

    // ch|fecha|ganadores|tablafija|remate|descargas of the staged rows.
    QStringList seis()
    {
        QStringList l;
        for (const QString &f : preparadas())
            l << f.section(u'|', 0, 5);
        return l;
    }

    // Every staged row's sibling columns and its period, as "inicio|final|dinamicas+puestos...".
    QStringList restos()
    {
        QStringList l;
        for (const QString &f : preparadas())
            l << f.section(u'|', 6);
        return l;
    }

    // The race-range screen for the level, on the date, list and races, processed.
    Corrida porCarrera(const char *nivel_, const char *lista, const QDate &dia,
                       const char *inicial, const char *final_)
    {
        nivel(QString::fromLatin1(nivel_));
        PantallaReporte *p = abrir(QStringLiteral("Form_ReporteGeneralC"));
        EXPECT_NE(p, nullptr);
        if (!p)
            return {};
        p->DTPicker1()->setDate(dia);
        if (lista)
            elegir(p, QString::fromLatin1(lista));
        for (const auto &[nombre, texto] :
             {std::pair{"Combo1", inicial}, std::pair{"Combo2", final_}})
            p->findChild<QComboBox *>(QString::fromLatin1(nombre))
                ->setEditText(QString::fromLatin1(texto));
        dlg().limpiar();
        p->boton(QStringLiteral("Command3"))->click();
        return {seis(), dlg().mensajes(), !p->boton_Impresion()->isHidden()};
    }
};

} // namespace

// The second "Procesar": one row per centre and day of the scope, staged and then filled;
// day totals as sold less prizes less prizes to pay, lay-offs as collected less sold, the
// day's auctions of every centre (also one without Ganadores tickets), no reduction, the
// sibling columns 0; report 29.
TEST_F(VariosBD, RowsPerCentreAndDayByLevel)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET hdp = 1, por_hdp = 10"));
    s.Abrir_Grupos();
    s.Grupo_hdp = 1;
    s.Grupo_por_hdp = 10;
    const struct
    {
        const char *nombre;
        const char *nivel;
        const char *lista;
        QDate desde, hasta;
        QStringList filas; // empty: nothing found
    } casos[] = {
        {"the administrators' TODOS: the centres of the subgroup", "Administrador", "TODOS",
         d15, hoy,
         {"Centro Tres|2026-12-15|180|0|0|0", "Centro Tres|2026-12-16|0|0|5|0",
          "Centro Uno|2026-12-15|600|550|-30|-170", "Centro Uno|2026-12-16|600|220|-25|50"}},
        {"an empty list is TODOS", "Administrador Oculto", "", hoy, hoy,
         {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|220|-25|50"}},
        {"a named centre", "Administrador", "Centro Dos", d15, d15,
         {"Centro Dos|2026-12-15|-100|100|0|-10"}},
        {"Socio naming a centre of another subgroup: its subgroup", "Socio", "Centro Dos", hoy,
         hoy, {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|220|-25|50"}},
        {"Gerente: its own centre", "Gerente", nullptr, hoy, hoy,
         {"Centro Uno|2026-12-16|600|220|-25|50"}},
        {"a level limited to its own centre, every column", "Supervisor", "Centro Dos", hoy,
         hoy, {"Centro Uno|2026-12-16|600|220|-25|50"}},
        {"earlier days and a HASTA after the operating day", "Administrador", "Centro Uno", d14,
         hoy.addDays(1),
         {"Centro Uno|2026-12-14|250|0|40|0", "Centro Uno|2026-12-15|600|550|-30|-170",
          "Centro Uno|2026-12-16|0|0|0|50", "Centro Uno|2026-12-17|0|0|0|0"}},
        {"a typed name of no centre", "Administrador", "Centro Nueve", d15, hoy, {}},
        {"DESDE after HASTA", "Administrador", "TODOS", hoy, d15, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Corrida r =
            correr(QStringLiteral("Form_ReporteGeneral"), QString::fromLatin1(c.nivel),
                   c.lista ? QString::fromLatin1(c.lista) : QString(), c.desde, c.hasta,
                   QStringLiteral("Command3"));
        EXPECT_EQ(seis(), c.filas);
        EXPECT_EQ(r.imprimir, !c.filas.isEmpty());
        EXPECT_EQ(r.mensajes, c.filas.isEmpty() ? QStringList{kNoHay} : QStringList{});
        const QString periodo = QStringLiteral("%1|%2|0").arg(
            c.desde.toString(QStringLiteral("dd-MM-yyyy")),
            c.hasta.toString(QStringLiteral("dd-MM-yyyy")));
        for (const QString &resto : restos())
            EXPECT_EQ(resto, periodo);
    }
    // Nothing is reduced, and the reduction of the session stays for the other reports.
    EXPECT_EQ(s.Grupo_hdp, 1);
    correr(QStringLiteral("Form_ReporteGeneral"), QStringLiteral("Administrador"),
           QStringLiteral("TODOS"), hoy, hoy, QStringLiteral("Command3"));
    QStringList lineas;
    EXPECT_EQ(imprimir(QStringLiteral("Form_ReporteGeneral"), &lineas),
              QStringLiteral("REPORTE GENERAL VARIOS"));
}

// The export's bytes: quoted date and name, then bare numbers with a point, CR LF.
TEST(ExportacionGeneral, LinesAsBytes)
{
    const auto dec = [](const char *t) { return *Decimal::desdeTexto(QString::fromLatin1(t)); };
    const std::vector<reportes::LineaExportada> lineas = {
        {QDate(2026, 12, 15), QStringLiteral("Centro Uno"), 0, 0, 1500, dec("0.5"),
         dec("-120.5"), 3},
        {QDate(2026, 12, 16), QStringLiteral("Peña \"B\""), dec("-0.25"), 7, dec("-1234567.8912"),
         0, 0, 0},
    };
    const QByteArray esperado =
        "\"2026-12-15\",\"Centro Uno\",0,0,1500,0.5,-120.5,3\r\n"
        "\"2026-12-16\",\"Pe\xf1" "a \"B\"\",-0.25,7,-1234567.8912,0,0,0\r\n";
    EXPECT_EQ(reportes::ExportacionGeneral::texto(lineas), esperado);
    EXPECT_EQ(reportes::ExportacionGeneral::texto({}), QByteArray());
}

// "Exportar a TXT" writes what the last processing staged, with each centre and day's
// cancelled Ganadores tickets; Cancel writes nothing; an empty table gives an empty file; a
// file that cannot be written is said.
TEST_F(VariosBD, ExportWritesTheStagedRows)
{
    // grupo, fecha, estatus: two cancellations of Centro Uno today, one of Centro Tres on the
    // 15th, and rows that are no cancellation or of another centre.
    const odbc::Parametros bitacora[] = {
        {"CH1", hoy, 5}, {"CH1", hoy, 5}, {"CH1", hoy, 2}, {"CH3", d15, 5}, {"CH2", d15, 5},
    };
    for (const auto &b : bitacora)
        cn->ejecutar(QStringLiteral("INSERT INTO bitacora (grupo, fecha, estatus) "
                                    "VALUES (?, ?, ?)"),
                     b);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("general.txt"));
    const QString g = QStringLiteral("Form_ReporteGeneral");

    correr(g, QStringLiteral("Administrador"), QStringLiteral("TODOS"), d15, hoy,
           QStringLiteral("Command3"));
    auto *p = qobject_cast<PantallaReporte *>(pantallas::existente(g));
    ASSERT_NE(p, nullptr);
    auto *exportar = p->findChild<QPushButton *>(QStringLiteral("Command2"));
    ASSERT_NE(exportar, nullptr);
    EXPECT_FALSE(exportar->isHidden());
    EXPECT_EQ(exportar->text(), QStringLiteral("Exportar a TXT"));

    // Cancel: no file, no message.
    dlg().limpiar();
    exportar->click();
    ASSERT_EQ(dlg().cajas().size(), 1u);
    EXPECT_EQ(dlg().cajas()[0].tipo, DialogosGuion::Caja::Tipo::Guardar);
    EXPECT_FALSE(QFile::exists(ruta));

    const auto leer = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no existe");
    };
    dlg().limpiar();
    dlg().elegirArchivo(ruta);
    exportar->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{});
    EXPECT_EQ(leer(), QByteArray("\"2026-12-15\",\"Centro Tres\",0,0,180,0,0,1\r\n"
                                 "\"2026-12-16\",\"Centro Tres\",0,0,0,0,5,0\r\n"
                                 "\"2026-12-15\",\"Centro Uno\",0,0,600,550,-30,0\r\n"
                                 "\"2026-12-16\",\"Centro Uno\",0,0,600,220,-25,2\r\n"));

    // An empty table empties the file chosen again.
    PantallaReporte::local().ejecutar(QStringLiteral("DELETE FROM rpt_general"));
    dlg().elegirArchivo(ruta);
    exportar->click();
    EXPECT_EQ(leer(), QByteArray());

    // A file that cannot be written: said, and nothing else happens.
    dlg().limpiar();
    const QString imposible = dir.filePath(QStringLiteral("no/existe/general.txt"));
    dlg().elegirArchivo(imposible);
    exportar->click();
    ASSERT_EQ(dlg().mensajes().size(), 1);
    EXPECT_TRUE(dlg().mensajes()[0].startsWith(
        QStringLiteral("No se pudo escribir el archivo ") + imposible));
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
    EXPECT_FALSE(QFile::exists(imposible));

    // Only the four levels that export see the button.
    for (const auto &[n, visible] :
         {std::pair{"Gerente", true}, std::pair{"Socio", true},
          std::pair{"Administrador Oculto", true}, std::pair{"Supervisor", false}}) {
        nivel(QString::fromLatin1(n));
        PantallaReporte *q = abrir(g);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(!q->findChild<QPushButton *>(QStringLiteral("Command2"))->isHidden(), visible)
            << n;
    }
}

// The report by race range: one row per centre of the scope for the chosen day; the races
// are the numbers the two boxes start with ("TODAS" is race 0).
TEST_F(VariosBD, RaceRangeRows)
{
    // The fixture's tickets are of race 0, its auctions of race 1; an earlier day's archived
    // tickets of race 3.
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (grupo, fecha, carrera, ganadores, "
                                "cobrado) VALUES ('CH1', '2026-12-15', 3, 10, 30), "
                                "('CH1', '2026-12-15', 5, 10, 0)"));
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_tf (grupo, fecha, carrera, monto, cobrado) "
                                "VALUES ('CH1', '2026-12-15', 4, 90, 15)"));
    const struct
    {
        const char *nombre;
        const char *nivel;
        const char *lista; // nullptr: "TODOS", as the screen opens
        QDate dia;
        const char *inicial;
        const char *final_;
        QStringList filas;
        bool encontrado;
    } casos[] = {
        {"TODAS to TODAS is race 0 alone", "Administrador", nullptr, hoy, "TODAS", "TODAS",
         {"Centro Tres|2026-12-16|0|0|0|0", "Centro Uno|2026-12-16|600|220|0|0"}, true},
        {"TODAS to 01 takes the auctions of race 1", "Socio", nullptr, hoy, "TODAS", "01",
         {"Centro Tres|2026-12-16|0|0|5|0", "Centro Uno|2026-12-16|600|220|-25|0"}, true},
        {"a final race before the initial one", "Administrador", nullptr, hoy, "02", "01",
         {"Centro Tres|2026-12-16|0|0|0|0", "Centro Uno|2026-12-16|0|0|0|0"}, false},
        {"an earlier day from the archived tickets", "Administrador", "Centro Uno", d15, "01",
         "04", {"Centro Uno|2026-12-15|70|75|0|0"}, true},
        {"a day after the operating day reads nothing", "Administrador", "Centro Dos",
         hoy.addDays(1), "TODAS", "16", {"Centro Dos|2026-12-17|0|0|0|0"}, false},
        {"Gerente: its own centre", "Gerente", nullptr, hoy, "00", "16",
         {"Centro Uno|2026-12-16|600|220|-25|0"}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Corrida r = porCarrera(c.nivel, c.lista, c.dia, c.inicial, c.final_);
        EXPECT_EQ(r.filas, c.filas);
        EXPECT_EQ(r.imprimir, c.encontrado);
        EXPECT_EQ(r.mensajes, c.encontrado ? QStringList{} : QStringList{kNoHay});
        const QString fecha = c.dia.toString(QStringLiteral("dd-MM-yyyy"));
        for (const QString &resto : restos())
            EXPECT_EQ(resto, fecha + u'|' + fecha + QStringLiteral("|0"));
    }
    QStringList lineas;
    EXPECT_EQ(imprimir(QStringLiteral("Form_ReporteGeneralC"), &lineas),
              QStringLiteral("REPORTE GENERAL VARIOS"));
}

// "Repor General por Carrera" follows "Reporte General" in the report menu, for the same
// levels, and opens the screen with its race lists.
TEST_F(VariosBD, TheMenuEntryOpensTheRaceRangeScreen)
{
    for (const char *n : {"Administrador Oculto", "Administrador", "Socio", "Gerente",
                          "Supervisor"}) {
        SCOPED_TRACE(n);
        pantallas::descargar(QStringLiteral("Form_ReporteGeneralC"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form_MenuPrincipal *m = abrirMenu(QString::fromLatin1(n));
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->alcanzable(QStringLiteral("rpt_gen_admin_menu")));
        ASSERT_TRUE(m->alcanzable(QStringLiteral("rpt_genc_admin_menu")));
        QAction *a = m->accion(QStringLiteral("rpt_genc_admin_menu"));
        EXPECT_EQ(a->text(), QStringLiteral("Repor General por Carrera"));
        a->trigger();
        auto *p = qobject_cast<PantallaReporte *>(
            pantallas::existente(QStringLiteral("Form_ReporteGeneralC")));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->windowTitle(), QStringLiteral("REPORTE GENERAL POR CARRERA"));
        EXPECT_EQ(p->textoLista(), QStringLiteral("TODOS"));
        auto *inicial = p->findChild<QComboBox *>(QStringLiteral("Combo1"));
        ASSERT_NE(inicial, nullptr);
        EXPECT_EQ(inicial->count(), 34);
        EXPECT_EQ(inicial->itemText(0), QStringLiteral("TODAS"));
        EXPECT_NE(p->findChild<QComboBox *>(QStringLiteral("Combo2")), nullptr);
    }
    for (const char *n : {"Taquilla", "SupervisorTF"}) {
        Form_MenuPrincipal *m = abrirMenu(QString::fromLatin1(n));
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->alcanzable(QStringLiteral("rpt_genc_admin_menu"))) << n;
    }
}
