#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "plataforma/reportes/documento.h"
#include "plataforma/reportes/visor.h"
#include "tablafija/pantallas_tablafija.h"

// The main menu's "Imprimir Pantalla Carrera Actual" for an administrator of "Centro Uno":
// operating date 2026-12-16, current race 3 on two racecourses, the report tables in the
// same test database reached as the local report database.
class TableroActualBD : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        abrirBDLocal();
        registrarPantallasTablaFija();
        Constructores b(cn);
        const QDate hoy(2026, 12, 16);
        b.carrera({.fecha = hoy, .carrera = 3, .caballos = 3, .retirados = {2},
                   .valor_tf = *Decimal::desdeTexto(QStringLiteral("12.5"))});
        b.carrera({.fecha = hoy, .carrera = 3, .id_hipodromo = 2, .nombres = {"Brisa"}});
        b.carrera({.fecha = hoy, .carrera = 4, .caballos = 2});
        b.carrera({.fecha = hoy.addDays(-1), .carrera = 3, .caballos = 2});
        cambiarConfiguracion(QStringLiteral("valortablafija = 800"));
    }

    QStringList staged()
    {
        return filasDe(QStringLiteral(
            "SELECT carrera, numero, caballo, valor, valor_tabla, ch, fecha FROM rpt_caballos_tf "
            "ORDER BY `integer`"));
    }
};

// The entry stages the board of the current race, every horse of every racecourse, withdrawn
// ones too, replacing what the table held; only a published board shows report 24, a board
// without horses says so, an unpublished one says that nothing is published yet.
TEST_F(TableroActualBD, StagesTheCurrentRaceAndShowsItOnlyWhenPublished)
{
    const QStringList tablero = {
        "3|1|Caballo 1|12.5|800|Centro Uno|16-12-2026",
        "3|2|Caballo 2|12.5|800|Centro Uno|16-12-2026",
        "3|3|Caballo 3|12.5|800|Centro Uno|16-12-2026",
        "3|1|Brisa|10|800|Centro Uno|16-12-2026",
    };
    const struct
    {
        const char *nombre;
        int mostrartf;
        int carrera;
        QStringList mensajes;
        QStringList filas;
        bool reporte;
    } casos[] = {
        {"published", 1, 3, {}, tablero, true},
        {"not published yet", 0, 3, {"Todavia no hay ninguna información disponible"},
         tablero, false},
        {"neither value", 2, 3, {}, tablero, false},
        {"published, race without horses", 1, 9, {"No se encontro Ningun registro"}, {},
         false},
        {"not published, race without horses", 0, 9,
         {"Todavia no hay ninguna información disponible"}, {}, false},
    };
    Form_MenuPrincipal *m = abrirMenu();
    ASSERT_NE(m, nullptr);
    QAction *entrada = m->accion(QStringLiteral("imp_tfactual"));
    ASSERT_NE(entrada, nullptr);
    ASSERT_TRUE(m->alcanzable(QStringLiteral("imp_tfactual")));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_caballos_tf (carrera, numero, caballo) "
                                    "VALUES (1, 1, 'de antes')"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = ?, carrera = ?"),
                     {c.mostrartf, c.carrera});
        pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dlg().limpiar();
        const bool timer = m->Timer_Activo()->Enabled();

        entrada->trigger();

        EXPECT_EQ(dlg().mensajes(), c.mensajes);
        EXPECT_EQ(staged(), c.filas);
        EXPECT_EQ(m->Timer_Activo()->Enabled(), timer);
        EXPECT_TRUE(toolbarVisible(m));
        auto *visor = qobject_cast<VisorReportes *>(
            pantallas::existente(QStringLiteral("RPT_Diario_WIN")));
        ASSERT_EQ(visor != nullptr, c.reporte);
        if (!visor)
            continue;
        EXPECT_EQ(visor->windowTitle(), QStringLiteral("REPORTE POR CARRERA - TABLA FIJA"));
        ASSERT_NE(visor->crViewer()->documento(), nullptr);
        const QString lineas = visor->crViewer()->documento()->lineas().join(u'\n');
        for (const char *t : {"Caballo 3", "Brisa", "Centro Uno"})
            EXPECT_TRUE(lineas.contains(QString::fromLatin1(t))) << t;
    }
    if (const auto *caja = dlg().ultima()) {
        EXPECT_EQ(caja->icono, dialogos::Icono::Informacion);
        EXPECT_EQ(caja->titulo, QStringLiteral("Informacion Tabla Fija"));
    }
}

// A failing statement (here the staging table is gone) ends the entry with "INTENTE
// NUEVAMENTE " and shows no report.
TEST_F(TableroActualBD, AFailingStatementSaysTryAgainAndShowsNoReport)
{
    cambiarConfiguracion(QStringLiteral("mostrartf = 1"));
    Form_MenuPrincipal *m = abrirMenu();
    ASSERT_NE(m, nullptr);
    administrador()->ejecutar(QStringLiteral("DROP TABLE rpt_caballos_tf"));
    dlg().limpiar();
    m->accion(QStringLiteral("imp_tfactual"))->trigger();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    ASSERT_NE(dlg().ultima(), nullptr);
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);
}
