#include "reportes/reportes_prueba.h"

#include "plataforma/reportes/documento.h"
#include "plataforma/reportes/visor.h"

#include <QPalette>

using reportes::PantallaReporte;

namespace {

QStringList items(const QComboBox *lista)
{
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << lista->itemText(i);
    return l;
}

QString captionDe(int numero)
{
    for (const auto &e : visores::tablaRPT_Diario_WIN()) {
        if (e.numero == numero)
            return e.caption;
    }
    return QStringLiteral("?");
}

} // namespace

using MarcoBD = ReportesBD;

// Each screen fills its list by its own variant: which centres (or subgroups), where "TODOS"
// goes and for whom, the yellow background, and which levels never see the list.
TEST_F(MarcoBD, TheListOfEachScreenByLevel)
{
    const QStringList todos = {"Centro Dos", "Centro Tres", "Centro Uno", "TODOS"};
    const struct
    {
        const char *pantalla;
        const char *nivel;
        QStringList lista; // empty: the list is hidden
        bool etiqueta;     // the list's label is shown
        bool amarillo;
        bool boton2;       // the second processing button is shown when the screen opens
    } casos[] = {
        {"Form_RVC_WIN", "Administrador", todos, true, true, false},
        {"Form_RVC_WIN", "Socio", {"Centro Tres", "Centro Uno", "TODOS"}, true, true, true},
        {"Form_RVC_WIN", "Gerente", {}, false, false, false},
        {"Form_RVC_MC", "Socio", {"Centro Tres", "TODOS"}, true, true, true},
        {"Form_RVC_TD", "SupervisorTF", {}, false, false, false},
        {"Form_RVC_TF", "Socio", {"Centro Uno", "TODOS"}, true, true, true},
        {"Form_RVC_TF", "SupervisorTF", {}, false, false, false},
        {"Form_RVC_TF", "Taquilla2", {"Centro Dos", "Centro Uno", "TODOS"}, true, true, false},
        {"Form_RPT_CuadreTaqWIn", "Socio", {"Centro Tres", "Centro Uno"}, true, true, false},
        {"Form_RPT_CuadreTaqTF", "Socio", {"Centro Uno"}, true, true, false},
        {"Form_RPT_CuadreTaqTF", "Gerente", {}, true, false, false},
        {"Form_Bitacora_TF", "Socio", {"TODOS", "Centro Dos", "Centro Tres", "Centro Uno"}, true,
         false, false},
        {"Form_GanTF", "Socio", {"Centro Dos", "Centro Uno", "TODOS"}, true, true, false},
        {"Form_RVTF_SubGrupos", "Gerente", {"Norte", "Sur"}, true, true, false},
        {"Form_RptSubasta_Fechas", "Taquilla", {}, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " / " + c.nivel);
        nivel(QString::fromLatin1(c.nivel));
        const auto *ajustes = reportes::ajustesDe(QString::fromLatin1(c.pantalla));
        ASSERT_NE(ajustes, nullptr);
        PantallaReporte p(*ajustes, nullptr);
        p.Show();
        ASSERT_NE(p.lista(), nullptr);
        EXPECT_EQ(p.lista()->objectName(), ajustes->lista);
        EXPECT_EQ(!p.lista()->isHidden(), !c.lista.isEmpty());
        EXPECT_EQ(!p.etiquetaLista()->isHidden(), c.etiqueta);
        if (!ajustes->boton2.isEmpty()) {
            EXPECT_EQ(!p.boton(ajustes->boton2)->isHidden(), c.boton2);
        }
        if (c.lista.isEmpty())
            continue;
        const QColor antes = p.lista()->palette().color(QPalette::Base);
        enfocar(p.lista());
        EXPECT_EQ(items(p.lista()), c.lista);
        const QColor despues = p.lista()->palette().color(QPalette::Base);
        EXPECT_EQ(despues == QColor(0xFF, 0xFF, 0x80), c.amarillo) << despues.name().toStdString();
        if (!c.amarillo) {
            EXPECT_EQ(despues, antes);
        }
        p.Unload();
    }
}

// Choosing "TODOS" shows the stacked second button over the first; choosing a centre hides
// it again.
TEST_F(MarcoBD, TodosShowsTheSecondButton)
{
    nivel(QStringLiteral("Administrador"));
    for (const char *nombre : {"Form_RVC_WIN", "Form_RVC_TF"}) {
        SCOPED_TRACE(nombre);
        PantallaReporte *p = abrir(QString::fromLatin1(nombre));
        ASSERT_NE(p, nullptr);
        QPushButton *b2 = p->boton(QStringLiteral("Command3"));
        QPushButton *b1 = p->boton(p->ajustes().boton1);
        EXPECT_TRUE(b2->isHidden());
        elegir(p, QStringLiteral("TODOS"));
        EXPECT_FALSE(b2->isHidden());
        EXPECT_EQ(b2->geometry(), b1->geometry());
        elegir(p, QStringLiteral("Centro Dos"));
        EXPECT_TRUE(b2->isHidden());
    }
}

// The print button turns each screen's report mode into its report number; a mode the screen
// does not know leaves the number as it was.
TEST(MarcoReportes, ThePrintNumberOfEachScreenAndMode)
{
    const struct
    {
        const char *pantalla;
        int tipo;
        int numero; // 0: unchanged
    } casos[] = {
        {"Form_RVC_WIN", 1, 1},
        {"Form_RVC_WIN", 2, 17},
        {"Form_RVC_WIN", 0, 0},
        {"Form_RVC_MC", 1, 36},
        {"Form_RVC_MC", 2, 37},
        {"Form_RVC_TD", 1, 30},
        {"Form_RVC_TD", 2, 31},
        {"Form_RVC_PT", 1, 32},
        {"Form_RVC_PT", 2, 33},
        {"Form_ResultadosCarreras_WIN", 0, 7},
        {"Form_ResultadosCarreras_WIN", 1, 34},
        {"Form_Bitacora_Ganadores", 0, 16},
        {"Form_RPT_CuadreTaqWIn", 0, 18},
        {"Form_RPt_TaqS", 0, 40},
        {"Form_Rpt_Dividendos", 0, 5},
        {"Form_RVC_TF", 1, 2},
        {"Form_RVC_TF", 2, 19},
        {"Form_RPT_CuadreTaqTF", 0, 20},
        {"Form_ResultadosCarreras_TF", 0, 21},
        {"Form_Bitacora_TF", 0, 22},
        {"Form_GanTF", 1, 28},
        {"Form_GanTF", 2, 27},
        {"Form_RVTF_SubGrupos", 1, 27},
        {"Form_RVTF_SubGrupos", 0, 28},
        {"Form_RVTF_SubGrupos", 2, 0},
        {"Form_ReporteGeneral", 6, 6},
        {"Form_ReporteGeneral", 13, 29},
        {"Form_ReporteGeneral", 1, 0},
        {"Form_RptSubasta_Fechas", 0, 38},
        {"Form_ReporteGeneralC", 0, 29},
    };
    EXPECT_EQ(reportes::tablaPantallas().size(), 18);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " / " + std::to_string(c.tipo));
        const auto *a = reportes::ajustesDe(QString::fromLatin1(c.pantalla));
        ASSERT_NE(a, nullptr);
        const auto n = a->reporteDe(c.tipo);
        EXPECT_EQ(n.value_or(0), c.numero);
        if (n) {
            EXPECT_NE(captionDe(*n), QStringLiteral("?"));
        }
    }
}

// Closing restores what each screen gives back to the main window.
TEST_F(MarcoBD, ClosingGivesTheMainWindowBackItsToolbar)
{
    const struct
    {
        const char *pantalla;
        const char *nivel;
        bool toolbar;
    } casos[] = {
        {"Form_RPT_CuadreTaqTF", "Administrador", true},
        {"Form_RPT_CuadreTaqTF", "Supervisor", false},
        {"Form_RVTF_SubGrupos", "Supervisor", true},
        {"Form_RVC_WIN", "Administrador", false},
        {"Form_Rpt_Dividendos", "Administrador Oculto", true},
        {"Form_Rpt_Dividendos", "Gerente", false},
        {"Form_Bitacora_Ganadores", "Administrador", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " / " + c.nivel);
        Form_MenuPrincipal *m = abrirMenu(QString::fromLatin1(c.nivel));
        ASSERT_NE(m, nullptr);
        m->Toolbar1()->setVisible(false);
        auto *p = new PantallaReporte(*reportes::ajustesDe(QString::fromLatin1(c.pantalla)),
                                      nullptr);
        p->Show();
        EXPECT_TRUE(p->Unload());
        EXPECT_EQ(toolbarVisible(m), c.toolbar);
        m->Toolbar1()->setVisible(true);
    }
}

// The report menu opens the real screens, not their stand-ins, and leaves the toolbar alone.
TEST_F(MarcoBD, TheMenuOpensTheScreens)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    ASSERT_NE(m, nullptr);
    for (const auto &[entrada, pantalla] :
         {std::pair{"gd_menu", "Form_RVC_WIN"}, std::pair{"diario_menu_tf", "Form_RVC_TF"},
          std::pair{"bt_menu", "Form_Bitacora_Ganadores"},
          std::pair{"bit_tf_menu", "Form_Bitacora_TF"},
          std::pair{"dd_admin_menu", "Form_Rpt_Dividendos"}}) {
        SCOPED_TRACE(entrada);
        ASSERT_TRUE(m->alcanzable(QString::fromLatin1(entrada)));
        m->accion(QString::fromLatin1(entrada))->trigger();
        auto *p = qobject_cast<PantallaReporte *>(
            pantallas::existente(QString::fromLatin1(pantalla)));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(toolbarVisible(m));
    }
}
