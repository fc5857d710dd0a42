#include "reportes/resumen_prueba.h"

#include "core/comandos.h"
#include "core/menuprincipal.h"

#include <QAction>

// The summaries of the other bet kinds on top of the Ganadores and Tabla Fija sales: Macuare
// (day totals of 15 December, tickets of the operating day), Puestos (day totals only), a
// Tabla Fija day with a negative net (14 December) and a Macuare ticket of the user's centre.
class JuegosBD : public ResumenBD
{
protected:
    void SetUp() override
    {
        ResumenBD::SetUp();
        totales(QStringLiteral("ventas_tf_general"), {"CH2", QDate(2026, 12, 14), 100, 300, -200, 0});
        totales(QStringLiteral("ventas_mc_general"), {"CH2", QDate(2026, 12, 15), 400, 100, 300, 50});
        totales(QStringLiteral("ventas_mc_general"), {"CH3", QDate(2026, 12, 15), 200, 300, -100, 0});
        totales(QStringLiteral("ventas_generales"), {"CH1", QDate(2026, 12, 15), 900, 100, 800, 200});
        // grupo, fecha, monto, estatus, cobrado: only 2 is paid and 1 to pay once the final
        // result confirmed it; the 1 of 70, alive again after a later final dropped it, owes
        // nothing.
        const odbc::Parametros macuares[] = {
            {"CH1", hoy, 10, 0, 0},   {"CH2", hoy, 30, 0, 0}, {"CH2", hoy, 20, 2, 150},
            {"CH2", hoy, 10, 1, 40},  {"CH3", hoy, 10, 3, 99}, {"CH3", hoy, 0, 4, 70},
            {"CH2", hoy, 0, 1, 70},
        };
        for (const auto &b : macuares)
            boleto(QStringLiteral("macuares"), QStringLiteral("monto"), b);
        cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1 WHERE cobrado = 40"));
    }

    struct Caso
    {
        const char *nombre;
        const char *pantalla;
        const char *nivel;
        const char *lista; // nullptr: left as the screen opens
        QDate desde, hasta;
        const char *boton;
        QStringList filas;
        int reporte; // the report number the print button sets
    };

    // Runs each case through the screen's controls and checks the staged rows, the messages,
    // the print button and the report it prints.
    void comprobar(std::span<const Caso> casos)
    {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            const QString pantalla = QString::fromLatin1(c.pantalla);
            const Corrida r = correr(pantalla, QString::fromLatin1(c.nivel),
                                     c.lista ? QString::fromLatin1(c.lista) : QString(),
                                     c.desde, c.hasta, QString::fromLatin1(c.boton));
            EXPECT_EQ(r.filas, c.filas);
            EXPECT_EQ(r.imprimir, !c.filas.isEmpty());
            EXPECT_EQ(r.mensajes, c.filas.isEmpty() ? QStringList{kNoHay} : QStringList{});
            if (c.filas.isEmpty())
                continue;
            visores::Reporte_numero = 0;
            QStringList lineas;
            EXPECT_FALSE(imprimir(pantalla, &lineas).isEmpty());
            EXPECT_EQ(visores::Reporte_numero, c.reporte);
            const QString texto = lineas.join(u'\n');
            for (const QString &f : c.filas)
                EXPECT_TRUE(texto.contains(f.section(u'|', 0, 0))) << f.toStdString();
        }
    }

    const QDate d14{2026, 12, 14}, d15{2026, 12, 15}, d16{2026, 12, 16};
};

// Macuare: money stakes and the Macuare prize codes; the refusal of a HASTA after the
// operating date on the first button only; the shares button is the subgroup of "Socio" and,
// with "TODOS", every centre for the other levels, as on the Ganadores summary. The heading
// names what the report lists.
TEST_F(JuegosBD, MacuareSummary)
{
    const Caso casos[] = {
        {"every centre across the operating date", "Form_RVC_MC", "Administrador", "TODOS",
         d15, d16, "Command2",
         {"Centro Dos|400|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|250|100|50|0|0|0",
          "Centro Tres|200|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|-100|300|0|0|0|0",
          "Centro Uno|10|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|10|0|0|0|0|0",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|-130|150|40|0|0|0",
          "Centro Tres|10|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|10|0|0|0|0|0"},
         37},
        {"one centre, the live day", "Form_RVC_MC", "Supervisor", "Centro Dos", d16, d16,
         "Command2",
         {"Centro Dos|60|2026-12-16|Centro Dos|16-12-2026|16-12-2026|-130|150|40|0|0|0"}, 36},
        {"own centre of the other levels, history prints the period", "Form_RVC_MC", "Gerente",
         nullptr, d15, d16, "Command2",
         {"Centro Uno|10|2026-12-16|Centro Uno|15-12-2026|16-12-2026|10|0|0|0|0|0"}, 37},
        {"a HASTA after the operating date is refused", "Form_RVC_MC", "Administrador",
         "TODOS", d15, hoy.addDays(1), "Command2", {}, 0},
        {"Socio's subgroup with its shares and their signs", "Form_RVC_MC", "Socio", nullptr,
         d15, d16, "Command3",
         {"Centro Tres|200|2026-12-15|Norte|15-12-2026|16-12-2026|-100|300|0|-10|-80|-10",
          "Centro Uno|10|2026-12-16|Norte|15-12-2026|16-12-2026|10|0|0|5|3|2",
          "Centro Tres|10|2026-12-16|Norte|15-12-2026|16-12-2026|10|0|0|1|8|1"},
         37},
        {"the shares button with TODOS reads every centre the level reaches", "Form_RVC_MC",
         "Administrador", "TODOS", d16, d16, "Command3",
         {"Centro Uno|10|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|10|0|0|5|3|2",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|-130|150|40|-52|-52|"
          "-26",
          "Centro Tres|10|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|10|0|0|1|8|1"},
         36},
    };
    comprobar(std::span(casos).first(3));
    {
        // The refusal says so and leaves nothing staged.
        const Caso &c = casos[3];
        const Corrida r = correr(QString::fromLatin1(c.pantalla), QString::fromLatin1(c.nivel),
                                 QString::fromLatin1(c.lista), c.desde, c.hasta,
                                 QString::fromLatin1(c.boton));
        EXPECT_EQ(r.mensajes, QStringList{
            " La Fecha Hasta debe ser menor ó igual a las ventas registradas"});
        EXPECT_TRUE(r.filas.isEmpty());
        EXPECT_FALSE(r.imprimir);
    }
    comprobar(std::span(casos).subspan(4));
}

// The two sibling summaries are one design with the values of each kind: Tabla Dinamica over
// the Tabla Fija tables, Puestos from its own day totals, whose operating day (this system
// keeps no Puestos tickets) gives no rows and no failure.
TEST_F(JuegosBD, TheSiblingSummariesFromTheirValues)
{
    const Caso casos[] = {
        {"Tabla Dinamica, every centre", "Form_RVC_TD", "AdminTF", "TODOS", d15, d16,
         "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|550|100|50|0|0|0",
          "Centro Dos|100|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|100|0|0|0|0|0",
          "Centro Uno|550|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|220|250|80|0|0|0",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|15-12-2026|16-12-2026|0|60|0|0|0|0"},
         31},
        {"Tabla Dinamica, own centre prints the day report", "Form_RVC_TD", "Gerente", nullptr,
         d15, d16, "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|Centro Uno|15-12-2026|16-12-2026|550|100|50|0|0|0",
          "Centro Uno|550|2026-12-16|Centro Uno|15-12-2026|16-12-2026|220|250|80|0|0|0"},
         30},
        {"Tabla Dinamica, a HASTA after the operating date is accepted", "Form_RVC_TD",
         "Administrador", "Centro Dos", d14, hoy.addDays(1), "Bton_Procesar",
         {"Centro Dos|100|2026-12-14|Centro Dos|14-12-2026|17-12-2026|-200|300|0|0|0|0",
          "Centro Dos|100|2026-12-15|Centro Dos|14-12-2026|17-12-2026|100|0|0|0|0|0"},
         31},
        {"Tabla Dinamica, the shares button with TODOS reads every centre", "Form_RVC_TD",
         "Administrador", "TODOS", d16, d16, "Command3",
         {"Centro Uno|550|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|220|250|80|110|66|"
          "44",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|16-12-2026|16-12-2026|0|60|0|0|0|0"},
         30},
        {"Tabla Dinamica, Socio's shares", "Form_RVC_TD", "Socio", nullptr, d16, d16,
         "Command3",
         {"Centro Uno|550|2026-12-16|Norte|16-12-2026|16-12-2026|220|250|80|110|66|44"}, 30},
        {"Puestos, every centre across the operating date", "Form_RVC_PT", "Administrador",
         "TODOS", d15, d16, "Bton_Procesar",
         {"Centro Uno|900|2026-12-15|TODOS LOS CENTROS|15-12-2026|16-12-2026|600|100|200|0|0|0"}, 33},
        {"Puestos, the operating day alone", "Form_RVC_PT", "Administrador", "TODOS", d16, d16,
         "Bton_Procesar", {}, 0},
        {"Puestos, Socio's shares", "Form_RVC_PT", "Socio", nullptr, d15, d16, "Command3",
         {"Centro Uno|900|2026-12-15|Norte|15-12-2026|16-12-2026|600|100|200|300|180|120"},
         33},
    };
    comprobar(casos);
}

// With the session's server text of the screen set, each run first connects again and reads
// the configuration anew; the other kind's text does not count.
TEST_F(JuegosBD, TheSiblingSummariesRenewTheConnectionByTheirOwnText)
{
    const struct
    {
        const char *pantalla;
        QString Sesion::*texto;
        QString Sesion::*otro;
    } casos[] = {
        {"Form_RVC_TD", &Sesion::Grupo_conx_td, &Sesion::Grupo_conx_pt},
        {"Form_RVC_PT", &Sesion::Grupo_conx_pt, &Sesion::Grupo_conx_td},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pantalla);
        const QString pantalla = QString::fromLatin1(c.pantalla);
        s.Abrir_Configuracion();
        // The server's day moves on; the session still holds the 16th.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-17'"));
        s.*(c.otro) = QStringLiteral("otro");
        const auto conexion = s.Conexion_Servidor;
        Corrida r = correr(pantalla, QStringLiteral("Administrador"), QStringLiteral("TODOS"),
                           d15, d15, QStringLiteral("Bton_Procesar"));
        EXPECT_EQ(s.Conexion_Servidor, conexion);
        EXPECT_EQ(r.filas.size(), 1 + (pantalla.endsWith(u"TD") ? 1 : 0));
        EXPECT_EQ(s.rs_configuracion[QStringLiteral("fecha")].aFecha(), d16);

        s.*(c.texto) = QStringLiteral("servidor");
        auto *p = qobject_cast<PantallaReporte *>(pantallas::existente(pantalla));
        p->boton(QStringLiteral("Bton_Procesar"))->click();
        EXPECT_NE(s.Conexion_Servidor, conexion);
        EXPECT_EQ(s.rs_configuracion[QStringLiteral("fecha")].aFecha(), QDate(2026, 12, 17));
        EXPECT_FALSE(diario().isEmpty());
        // Closing connects again too.
        const auto renovada = s.Conexion_Servidor;
        EXPECT_TRUE(p->Unload());
        EXPECT_NE(s.Conexion_Servidor, renovada);
        s.*(c.texto) = QString();
        s.*(c.otro) = QString();
        cambiarConfiguracion(QStringLiteral("fecha = '2026-12-16'"));
    }
}

// Tabla Fija earnings with the three shares: the four administrative levels read the list,
// every other level ("Socio" among them) its own centre; the heading names what is listed;
// the modes print in reverse (1: report 28, 2: report 27).
TEST_F(JuegosBD, TablaFijaEarnings)
{
    const Caso casos[] = {
        {"every centre, a period with a negative net", "Form_GanTF", "AdminTF", "TODOS", d14,
         d16, "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|TODOS LOS CENTROS|14-12-2026|16-12-2026|550|100|50|275|165|110",
          "Centro Dos|100|2026-12-14|TODOS LOS CENTROS|14-12-2026|16-12-2026|-200|300|0|-80|-80|-40",
          "Centro Dos|100|2026-12-15|TODOS LOS CENTROS|14-12-2026|16-12-2026|100|0|0|40|40|20",
          "Centro Uno|550|2026-12-16|TODOS LOS CENTROS|14-12-2026|16-12-2026|220|250|80|110|66|44",
          "Centro Dos|60|2026-12-16|TODOS LOS CENTROS|14-12-2026|16-12-2026|0|60|0|0|0|0"},
         27},
        {"one centre, the live day", "Form_GanTF", "Supervisor", "Centro Dos", d16, d16,
         "Bton_Procesar",
         {"Centro Dos|60|2026-12-16|Centro Dos|16-12-2026|16-12-2026|0|60|0|0|0|0"}, 28},
        {"a name that is no centre", "Form_GanTF", "Administrador", "Centro Nueve", d14, d16,
         "Bton_Procesar", {}, 0},
        {"Socio reads its own centre whatever the list says", "Form_GanTF", "Socio",
         "Centro Tres", d15, d16, "Bton_Procesar",
         {"Centro Uno|700|2026-12-15|Centro Uno|15-12-2026|16-12-2026|550|100|50|275|165|110",
          "Centro Uno|550|2026-12-16|Centro Uno|15-12-2026|16-12-2026|220|250|80|110|66|44"},
         28},
    };
    comprobar(casos);
}

// A configuration left without its current row: the earnings connect again and read it anew
// before going on; the subgroup screen, which has no such step, fails visibly.
TEST_F(JuegosBD, TablaFijaEarningsRecoverTheConfiguration)
{
    for (const auto &[pantalla, lista, recupera] :
         {std::tuple{"Form_GanTF", "TODOS", true},
          std::tuple{"Form_RVTF_SubGrupos", "Norte", false}}) {
        SCOPED_TRACE(pantalla);
        s.Abrir_Configuracion();
        s.rs_configuracion.moveNext();
        ASSERT_TRUE(s.rs_configuracion.eof());
        const Corrida r = correr(QString::fromLatin1(pantalla), QStringLiteral("Administrador"),
                                 QString::fromLatin1(lista), d16, d16,
                                 QStringLiteral("Bton_Procesar"));
        EXPECT_EQ(r.imprimir, recupera);
        EXPECT_EQ(r.mensajes.isEmpty(), recupera);
        EXPECT_EQ(r.filas.isEmpty(), !recupera);
        if (!recupera) {
            EXPECT_EQ(r.mensajes, QStringList{"INTENTE NUEVAMENTE "});
        }
    }
}

// Tabla Fija sales of the subgroup chosen by name; the modes print in reverse (0: report 28,
// 1: report 27). Two subgroups that share a name are reported together.
TEST_F(JuegosBD, TablaFijaBySubgroupName)
{
    const Caso casos[] = {
        {"the live day of one subgroup", "Form_RVTF_SubGrupos", "Administrador", "Norte", d16,
         d16, "Bton_Procesar",
         {"Centro Uno|550|2026-12-16|Norte|16-12-2026|16-12-2026|220|250|80|110|66|44"},
         28},
        {"a period of the other", "Form_RVTF_SubGrupos", "Supervisor", "Sur", d14, d15,
         "Bton_Procesar",
         {"Centro Dos|100|2026-12-14|Sur|14-12-2026|15-12-2026|-200|300|0|-80|-80|-40",
          "Centro Dos|100|2026-12-15|Sur|14-12-2026|15-12-2026|100|0|0|40|40|20"},
         27},
        {"a name that is no subgroup's", "Form_RVTF_SubGrupos", "Administrador", "Este", d14,
         d16, "Bton_Procesar", {}, 0},
        {"a level outside the four reads nothing", "Form_RVTF_SubGrupos", "Gerente", "Norte",
         d14, d16, "Bton_Procesar", {}, 0},
    };
    comprobar(casos);

    cn->ejecutar(QStringLiteral("UPDATE subgrupos SET nombre = 'Norte' WHERE subgrupo = 'S2'"));
    const Caso juntos[] = {
        {"two subgroups of one name", "Form_RVTF_SubGrupos", "Administrador", "Norte", d16, d16,
         "Bton_Procesar",
         {"Centro Uno|550|2026-12-16|Norte|16-12-2026|16-12-2026|220|250|80|110|66|44",
          "Centro Dos|60|2026-12-16|Norte|16-12-2026|16-12-2026|0|60|0|0|0|0"},
         28},
    };
    comprobar(juntos);
}

// The main window opens the Macuare and Tabla Fija earnings screens from their entries, and
// the two sibling summaries by their commands only: Tabla Dinamica for four levels, Puestos
// for every level.
TEST_F(JuegosBD, TheMainWindowOpensTheScreens)
{
    const struct
    {
        const char *nivel;
        const char *control;
        const char *pantalla;
        bool abre;
    } casos[] = {
        {"Administrador", "mc_rpt_diario", "Form_RVC_MC", true},
        {"Administrador", "cuadre_gantf_menu", "Form_GanTF", true},
        {"Supervisor", "resgrupos_menu", "Form_RVTF_SubGrupos", true},
        {"Gerente", "rvc_td_comando", "Form_RVC_TD", true},
        {"Socio", "rvc_td_comando", "Form_RVC_TD", true},
        {"Supervisor", "rvc_td_comando", "Form_RVC_TD", false},
        {"Taquilla", "rvc_pt_comando", "Form_RVC_PT", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nivel) + " / " + c.control);
        Form_MenuPrincipal *m = abrirMenu(QString::fromLatin1(c.nivel));
        ASSERT_NE(m, nullptr);
        dlg().limpiar();
        comandos::ejecutar(*m, QString::fromLatin1(c.control));
        auto *p = qobject_cast<PantallaReporte *>(
            pantallas::existente(QString::fromLatin1(c.pantalla)));
        EXPECT_EQ(p != nullptr && p->isVisible(), c.abre);
        EXPECT_EQ(dlg().mensajes(), c.abre ? QStringList{} : QStringList{comandos::SinAcceso});
        if (p)
            p->Unload();
        programa::End();
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
    // No menu entry invokes the sibling summaries' commands.
    for (const comandos::EntradaMenu &e : comandos::entradasMenu()) {
        const comandos::Comando *c = comandos::buscar(QString::fromLatin1(e.control));
        if (c && c->pantalla) {
            EXPECT_NE(QString::fromLatin1(c->pantalla), QStringLiteral("Form_RVC_TD"));
            EXPECT_NE(QString::fromLatin1(c->pantalla), QStringLiteral("Form_RVC_PT"));
        }
    }
}
