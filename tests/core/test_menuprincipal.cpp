/*
 * Opens the main menu window over a test database and checks what a user of a given level can
 * reach, what the load copies into the session, and how refresh, version offer and exit behave. A
 * test first writes the configuration or centre row and queues the dialog answers it needs, then
 * calls abrirMenu, whose load reads those rows and may already show boxes. The menu tree and
 * toolbar are flattened into one string so that a table row can state the expected result.
 * Session, recorded boxes, printers and the count of program ends are shared with the fixture, so
 * tests that loop over cases reset them and finish off the old window before opening the next.
 */
#include "principal_prueba.h"

#include "soporte/programa_prueba.h"

#include "core/cambiargrupo.h"
#include "core/comandos.h"
#include "plataforma/odbc/cierre.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

using dialogos::Icono;
using dialogos::Respuesta;

namespace {

// Receives the addresses the program asks the desktop to open.
class CapturaEnlaces : public QObject
{
    Q_OBJECT

public:
    // Qt keeps URL handlers for the whole process, one per scheme, and calls the slot by its name
    // at run time. While this object lives, an http or https address passed to
    // QDesktopServices::openUrl lands in abiertas and no browser starts.
    CapturaEnlaces()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir");
    }
    // The handlers must be unset before the object goes, because Qt would otherwise keep them
    // registered for a receiver that no longer exists.
    ~CapturaEnlaces() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Addresses in the order they were opened. Nothing here empties the list, so a test that loops
    // over cases has to clear it itself.
    QStringList abiertas;

public slots:
    // Found by the string "abrir" in the constructor, so a rename compiles without complaint but
    // breaks the capture. It must stay an invokable slot that takes a QUrl.
    void abrir(const QUrl &url) { abiertas << url.toString(); }
};

// What a user can reach: the visible menus and entries, a disabled one marked with "!" (and
// not opened), a menu's visible entries in brackets.
QString alcance(const QList<QAction *> &acciones)
{
    // Parts keep the order of the actions, and the tests compare the whole string, so moving an
    // entry within its menu changes the result just as hiding it does.
    QStringList partes;
    for (QAction *a : acciones) {
        if (!a->isVisible())
            continue;
        QString p = a->objectName();
        // The enabled test comes before the menu test: a disabled menu gives "aplicaciones_menu!"
        // with no brackets, since its entries are out of reach. An enabled menu whose entries are
        // all hidden gives empty brackets, as in "admin_menu[]", which tells it apart from a menu
        // that is hidden itself.
        if (!a->isEnabled())
            p += u'!';
        else if (a->menu())
            p += u'[' + alcance(a->menu()->actions()) + u']';
        partes << p;
    }
    return partes.join(u' ');
}

QString alcanceMenus(Form_MenuPrincipal *m)
{
    // Takes the first menu bar found below the window and uses it unchecked, so the window must
    // have one.
    return alcance(m->findChild<QMenuBar *>()->actions());
}

QString alcanceToolbar(Form_MenuPrincipal *m)
{
    // Shortens the button names to their numbers. A disabled button named "Toolbar1(5)" comes out
    // of alcance as "Toolbar1(5)!" and ends as "5!": the mark is added after the name, so it
    // survives the removal. A hidden button leaves no trace at all.
    return alcance(m->Toolbar1()->actions()).remove(QStringLiteral("Toolbar1(")).remove(u')');
}

void clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

// ---- Menus and toolbar by level -----------------------------------------------------------

struct CasoNivel
{
    // The level exactly as passed to abrirMenu; letter case matters, as the "administrador" row
    // shows.
    const char *nivel;
    // Written to permitir_tf as it stands. It is a number and not a bool because values other than
    // 0 and 1 are tested: with 2, "AdminTF" keeps gere_tf but loses ctf_menu.
    int permitirTf;
    int permitirMc;
    // Expected result in the format of alcance, entries in menu order and separated by one space.
    const char *menus;
    const char *toolbar;
};

// Adjacent literals are joined by the language with nothing between them, so a piece that is
// followed by another entry must end in a space. The two permissions do not act alike on the
// levels: "Administrador" with 0, 0 loses buttons 2 and 5 altogether ("1 6 7"), while "Taquilla2"
// and "TablaFija" have the same expectations with 0, 0 as with 1, 1. When a menu rule changes,
// check a level's rows together.
const CasoNivel kCasosNivel[] = {
    {"Administrador Oculto", 1, 1,
     "acciones_menu[winremate_menu ch_menu_grupo cerrar_menu] "
     "gerencia_menu[gh_menu vt_ger_menu gere_tf] "
     "aplicaciones_menu[vg_menu macuare_menu tb_menu subasta_menu] "
     "pantallamenus[tbfija_pant_menu mc_pantalla] "
     "admin_menu[configuracion_menu cg_menu admin_mc "
     "general_menu[carreras_menu grupos_menu cu_menu]] "
     "User_gere clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu rst_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu cuadre_gantf_menu "
     "resgrupos_menu bit_tf_menu imp_tfactual] rpt_mc_menu[mc_rpt_diario] "
     "rpt_subasta_menu[sub_fe_menu] dd_admin_menu rpt_gen_admin_menu rpt_genc_admin_menu] "
     "ch_menu_principal conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5 6 7"},
    {"Administrador", 1, 1,
     "acciones_menu[winremate_menu ch_menu_grupo cerrar_menu] "
     "gerencia_menu[gh_menu vt_ger_menu gere_tf] "
     "aplicaciones_menu[vg_menu macuare_menu tb_menu subasta_menu] "
     "pantallamenus[tbfija_pant_menu mc_pantalla] "
     "admin_menu[configuracion_menu cg_menu ctf_menu admin_mc "
     "general_menu[carreras_menu grupos_menu cu_menu]] "
     "User_gere clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu cuadre_gantf_menu "
     "resgrupos_menu bit_tf_menu imp_tfactual] rpt_mc_menu[mc_rpt_diario] "
     "rpt_subasta_menu[sub_fe_menu] dd_admin_menu rpt_gen_admin_menu rpt_genc_admin_menu] "
     "ch_menu_principal conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5 6 7"},
    {"Socio", 1, 1,
     "acciones_menu[ch_menu_grupo cerrar_menu] gerencia_menu[gh_menu gere_tf] "
     "aplicaciones_menu[vg_menu macuare_menu tb_menu subasta_menu] "
     "pantallamenus[mc_pantalla] clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu bit_tf_menu imp_tfactual] "
     "rpt_mc_menu[mc_rpt_diario] rpt_subasta_menu[sub_fe_menu] dd_admin_menu "
     "rpt_gen_admin_menu rpt_genc_admin_menu] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5 6 7"},
    {"Gerente", 1, 1,
     "gerencia_menu[vt_ger_menu gere_tf] "
     "aplicaciones_menu[vg_menu macuare_menu tb_menu subasta_menu] "
     "clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu bit_tf_menu imp_tfactual] "
     "rpt_mc_menu[mc_rpt_diario] rpt_subasta_menu[sub_fe_menu] dd_admin_menu "
     "rpt_gen_admin_menu rpt_genc_admin_menu] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5 6 7"},
    {"Supervisor", 1, 1,
     "admin_menu[cg_menu admin_mc] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu cuadre_gantf_menu "
     "resgrupos_menu bit_tf_menu imp_tfactual] rpt_mc_menu[mc_rpt_diario] "
     "rpt_subasta_menu[sub_fe_menu] dd_admin_menu rpt_gen_admin_menu rpt_genc_admin_menu] "
     "ch_menu_principal conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 5! 6! 7"},
    {"SupervisorTF", 1, 1,
     "gerencia_menu[gere_tf] clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu imp_tfactual] "
     "rpt_subasta_menu[sub_fe_menu]] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 5 6! 7"},
    {"AdminTF", 1, 1,
     "gerencia_menu[gere_tf] pantallamenus[tbfija_pant_menu] admin_menu[ctf_menu] "
     "clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu "
     "cuadre_gantf_menu resgrupos_menu imp_tfactual] rpt_subasta_menu[sub_fe_menu]] "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 5 6! 7"},
    {"Remate", 1, 1,
     "aplicaciones_menu[macuare_menu tb_menu subasta_menu] "
     "pantallamenus[tbfija_pant_menu mc_pantalla] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 5! 6 7"},
    {"TablaFija", 1, 1, "conf_menu_pc[pimp_menu bdlocalmenu]", "1! 2! 5 6! 7"},
    {"Total", 1, 1,
     "aplicaciones_menu[vg_menu macuare_menu tb_menu subasta_menu] "
     "pantallamenus[tbfija_pant_menu mc_pantalla] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5 6 7"},
    {"Taquilla", 1, 1,
     "aplicaciones_menu[vg_menu macuare_menu LINE2 salir_menu2] "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 7"},
    {"Taquilla2", 1, 1,
     "aplicaciones_menu[vg_menu macuare_menu tb_menu LINE2 salir_menu2] "
     "clientes_menu_gerencia[m_clientesj] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5! 6! 7"},
    // A level in other letter case matches none of the twelve.
    {"administrador", 1, 1, "aplicaciones_menu! conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5! 6! 7"},

    // Tabla Fija and Macuare not allowed.
    {"Administrador", 0, 0,
     "acciones_menu[winremate_menu ch_menu_grupo cerrar_menu] "
     "gerencia_menu[gh_menu vt_ger_menu] aplicaciones_menu[vg_menu subasta_menu] "
     "admin_menu[configuracion_menu cg_menu admin_mc "
     "general_menu[carreras_menu grupos_menu cu_menu]] "
     "User_gere clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_mc_menu[mc_rpt_diario] rpt_subasta_menu[sub_fe_menu] dd_admin_menu "
     "rpt_gen_admin_menu rpt_genc_admin_menu] ch_menu_principal "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 6 7"},
    {"Administrador", 1, 0,
     "acciones_menu[winremate_menu ch_menu_grupo cerrar_menu] "
     "gerencia_menu[gh_menu vt_ger_menu gere_tf] "
     "aplicaciones_menu[vg_menu tb_menu subasta_menu] pantallamenus[tbfija_pant_menu] "
     "admin_menu[configuracion_menu cg_menu ctf_menu admin_mc "
     "general_menu[carreras_menu grupos_menu cu_menu]] "
     "User_gere clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu cuadre_gantf_menu "
     "resgrupos_menu bit_tf_menu imp_tfactual] rpt_mc_menu[mc_rpt_diario] "
     "rpt_subasta_menu[sub_fe_menu] dd_admin_menu rpt_gen_admin_menu rpt_genc_admin_menu] "
     "ch_menu_principal conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 5 6 7"},
    {"Taquilla", 1, 0,
     "aplicaciones_menu[vg_menu LINE2 salir_menu2] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 7"},
    {"Taquilla2", 0, 0,
     "aplicaciones_menu[vg_menu macuare_menu tb_menu LINE2 salir_menu2] "
     "clientes_menu_gerencia[m_clientesj] conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 2 5! 6! 7"},
    {"TablaFija", 0, 0, "conf_menu_pc[pimp_menu bdlocalmenu]", "1! 2! 5 6! 7"},
    // "Admin Tabla Fija" only when permitir_tf is exactly 1: the menu stays, empty.
    {"AdminTF", 2, 1,
     "gerencia_menu[gere_tf] pantallamenus[tbfija_pant_menu] admin_menu[] "
     "clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu "
     "cuadre_gantf_menu resgrupos_menu imp_tfactual] rpt_subasta_menu[sub_fe_menu]] "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 5 6! 7"},
    // "&Pantallas" shows for "Socio" while Tabla Fija is allowed, with nothing in it.
    {"Socio", 1, 0,
     "acciones_menu[ch_menu_grupo cerrar_menu] gerencia_menu[gh_menu gere_tf] "
     "aplicaciones_menu[vg_menu tb_menu subasta_menu] pantallamenus[] "
     "clientes_menu_gerencia[m_clientesj] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_tf_menu[diario_menu_tf tf_porTaquilla rctf_admin_menu bit_tf_menu imp_tfactual] "
     "rpt_subasta_menu[sub_fe_menu] dd_admin_menu rpt_gen_admin_menu rpt_genc_admin_menu] "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1 5 6 7"},
    {"Supervisor", 0, 0,
     "admin_menu[cg_menu admin_mc] "
     "reportes_admin[rpt_ganadores_menu[gd_menu CT_ADMIN_MENU rc_admin_menu bt_menu] "
     "rpt_mc_menu[mc_rpt_diario] rpt_subasta_menu[sub_fe_menu] dd_admin_menu "
     "rpt_gen_admin_menu rpt_genc_admin_menu] ch_menu_principal "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 6! 7"},
    {"Remate", 0, 1,
     "aplicaciones_menu[macuare_menu subasta_menu] pantallamenus[mc_pantalla] "
     "conf_menu_pc[pimp_menu bdlocalmenu]",
     "1! 2! 6 7"},
    {"Otro", 0, 0, "aplicaciones_menu! conf_menu_pc[pimp_menu bdlocalmenu]", "1 6! 7"},
};

TEST_F(PrincipalBD, EachLevelReachesItsMenusAndToolbarButtons)
{
    for (const CasoNivel &c : kCasosNivel) {
        SCOPED_TRACE(testing::Message() << c.nivel << " tf=" << c.permitirTf
                                        << " mc=" << c.permitirMc);
        // The row has to be changed before the window opens, because the load is what applies the
        // permissions to the menus.
        cambiarConfiguracion(QStringLiteral("permitir_tf = ?, permitir_mc = ?"),
                             {c.permitirTf, c.permitirMc});
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        // Stops the test here, since the lines below use the pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(alcanceMenus(m), QString::fromUtf8(c.menus));
        EXPECT_EQ(alcanceToolbar(m), QString::fromUtf8(c.toolbar));
        // The load went on past the menus whatever the level.
        EXPECT_EQ(m->panel(6)->text(), QString::fromUtf8(c.nivel));

        programa::End();
        m->Unload();
        // Unload may leave the window waiting for a deleteLater, which normally runs when control
        // returns to an event loop. Sending the DeferredDelete events by hand destroys it now, so
        // the next case does not start with the old window still alive. The restart of the program
        // state comes last, once nothing of this case is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// A hidden or disabled entry, or one whose menu is hidden or disabled, answers no shortcut.
TEST_F(PrincipalBD, ShortcutsWorkOnlyWhereTheEntryCanBeReached)
{
    // Each row names the key, the screen it should open and whether it does. Rows that must not
    // open cover three different obstacles: the entry itself hidden, its menu hidden, and its menu
    // disabled. "Taquilla" with F3 appears twice, so that permitir_mc alone makes the difference.
    struct Caso
    {
        const char *nivel;
        int permitirMc;
        Qt::Key tecla;
        const char *pantalla;
        bool abre;
    } casos[] = {
        {"Taquilla", 1, Qt::Key_F2, "Form_Venta_WIN", true},
        {"Taquilla", 1, Qt::Key_F3, "form_Venta_MC", true},
        {"Taquilla", 0, Qt::Key_F3, "form_Venta_MC", false},       // entry hidden
        {"Supervisor", 1, Qt::Key_F2, "Form_Venta_WIN", false},    // menu hidden
        {"Remate", 1, Qt::Key_F2, "Form_Venta_WIN", false},        // entry hidden
        {"administrador", 1, Qt::Key_F2, "Form_Venta_WIN", false}, // menu disabled
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.nivel << " mc=" << c.permitirMc << " key "
                                        << c.tecla);
        cambiarConfiguracion(QStringLiteral("permitir_mc = ?"), {c.permitirMc});
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        // Qt matches a shortcut against the active window, so a key sent too early would be lost
        // and the cases that expect nothing would pass for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        QTest::keyClick(m, c.tecla);
        EXPECT_EQ(abierta(c.pantalla), c.abre);
        // Opening a sales screen is expected to stop the refresh timer, and a key that does
        // nothing must leave it running, hence the negation.
        EXPECT_EQ(m->Timer_Activo()->Enabled(), !c.abre);

        programa::End();
        // A case that succeeds has a sales screen open besides the menu, so unloading m alone
        // would carry that screen into the next case.
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// ---- Load ---------------------------------------------------------------------------------

TEST_F(PrincipalBD, LoadCopiesTheSettingsAndFillsCaptionAndStatusBar)
{
    // Values are chosen to differ between most fields, so that a column copied into the wrong
    // session field tends to show up below.
    cambiarCentro(QStringLiteral(
        "no_aut_3t = 1, ticket_cobro = 1, cupoviptf = 2, name_empresa = 'Hípico Uno', "
        "rif_empresa = 'J-123', direccion_empresa = 'Av. Bolívar', tlf_empresa = '0212-555', "
        "anular_boleto_win = 1, `4cabvr2` = 1.25, clientes = 1, duracionboletos = 5, "
        "VerBoletosTaq = 1, apuesta_maxwin = 900, ccasarem = 1, mascara = 1, "
        "min_bs = 10.50, min_dol = 0.75"));
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Gerente"));

    // The two spaces after the hyphen are part of the expected caption.
    EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL -  Centro Uno"));
    const QStringList paneles = {QStringLiteral("Hípica Central C.A."), QStringLiteral("taq1"),
                                 QStringLiteral("Ana Pérez"), QStringLiteral("Gerente"),
                                 QStringLiteral("Centro Uno")};
    // Panels count from 1 and the list from 0 starting at panel 3, hence i - 3: panel 3 is
    // compared with the company at index 0 and panel 7 with the centre at index 4.
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(m->panel(i)->text(), paneles.at(i - 3)) << "panel " << i;
    // For the first two panels the test only requires some text, so their content can change
    // freely.
    EXPECT_FALSE(m->panel(1)->text().isEmpty());
    EXPECT_FALSE(m->panel(2)->text().isEmpty());

    EXPECT_EQ(s.Config_centrarform, 1);
    EXPECT_EQ(s.Config_modoventa, 2);
    EXPECT_EQ(s.Config_web, QStringLiteral("https://descargas.ejemplo.com/hipico"));
    // The stored address already carries https, so it must come back unchanged. The version test
    // below covers an address without a scheme.
    EXPECT_EQ(m->direccionDescarga(), s.Config_web);
    EXPECT_EQ(s.Remate_no_aut_3t, 1);
    EXPECT_EQ(s.Grupo_ticket_cobro, 1);
    EXPECT_EQ(s.Grupo_cupoviptf, 2);
    EXPECT_EQ(s.Grupo_name_empresa, QStringLiteral("Hípico Uno"));
    EXPECT_EQ(s.Grupo_rif_empresa, QStringLiteral("J-123"));
    EXPECT_EQ(s.Grupo_direccion_empresa, QStringLiteral("Av. Bolívar"));
    EXPECT_EQ(s.Grupo_tlf_empresa, QStringLiteral("0212-555"));
    EXPECT_EQ(s.Grupo_anular_boleto_win, 1);
    // desdeEscalado takes the amount times 10000: 1.25 is 12500, and further down 10.50 is 105000
    // and 0.75 is 7500. Comparing scaled integers keeps binary rounding out of the check.
    EXPECT_EQ(s.Grupo_4cabvr2, Decimal::desdeEscalado(12500));
    EXPECT_EQ(s.Grupo_clientes, 1);
    EXPECT_EQ(s.Grupo_duracionboletos, 5);
    EXPECT_EQ(s.Grupo_verboletostaq, 1);
    EXPECT_EQ(s.Grupo_apuesta_maxwin, 900);
    EXPECT_EQ(s.Grupo_ccasarem, 1);
    EXPECT_EQ(s.Grupo_mascara, 1);
    EXPECT_EQ(s.Grupo_min_bs, Decimal::desdeEscalado(105000));
    EXPECT_EQ(s.Grupo_min_dol, Decimal::desdeEscalado(7500));
    // The centres are left on their first row for the next reader.
    EXPECT_EQ(s.rs_grupos[QStringLiteral("grupo")].aTexto(), QStringLiteral("CH2"));
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_EQ(m->Timer_Activo()->Interval(), 60000);
    // With the fixture's settings a "Gerente" load shows neither the administrator's message nor
    // the version offer.
    EXPECT_TRUE(dlg().cajas().empty());
}

// "Cambiar Hípico" moves the session to another centre: the status bar names the one in use.
TEST_F(PrincipalBD, TheStatusBarShowsTheCentreSwitchedTo)
{
    Form_MenuPrincipal *m = abrirMenu();
    // The switch happens while the menu is already open, so the panel has to follow it without a
    // new load.
    ASSERT_EQ(CambiarGrupo(QStringLiteral("Centro Dos")), CambioGrupo::Cambiado);
    EXPECT_EQ(m->panel(7)->text(), QStringLiteral("Centro Dos"));
}

TEST_F(PrincipalBD, WeeklyReportEntryFollowsTheCentreOption)
{
    struct Caso
    {
        const char *grupo;
        // Only 1 shows the entry to an ordinary level: 0 hides it and so does 2. "Administrador
        // Oculto" sees it even with 0, which agrees with kCasosNivel, where rst_menu is listed for
        // that level alone.
        int reportTaqs;
        const char *nivel;
        bool visible;
    } casos[] = {
        {"CH1", 1, "Administrador", true},
        {"CH1", 0, "Administrador", false},
        {"CH1", 0, "Administrador Oculto", true},
        {"CH1", 2, "Gerente", false},
        // No row for the session's centre: the options keep their values, the entry shows.
        {"XX", 0, "Gerente", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.grupo << " " << c.reportTaqs << " " << c.nivel);
        cambiarCentro(QStringLiteral("report_taqs = ?, mascara = 1"), {c.reportTaqs});
        s.Sesion_grupo = QString::fromLatin1(c.grupo);
        // A marker that differs from the 1 just stored in the centre's row. After the load, 1
        // proves that the options were copied and 7 that they were left alone, which is what a
        // session centre without a row ("XX") must give.
        s.Grupo_mascara = 7;
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        EXPECT_EQ(m->accion(QStringLiteral("rst_menu"))->isVisible(), c.visible);
        // Wrapping the literal in QLatin1String makes this a comparison of text; two plain char
        // pointers would be compared by address.
        EXPECT_EQ(s.Grupo_mascara, c.grupo == QLatin1String("XX") ? 7 : 1);

        programa::End();
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// The message needs both mora at 1 and one of three levels: "Socio", "Administrador" or "Gerente".
// The rows with "Administrador" at 0 and "Administrador Oculto" at 1 show that neither condition
// is enough alone.
TEST_F(PrincipalBD, AdministratorsMessageGoesToTheLevelsThatPay)
{
    struct Caso
    {
        const char *nivel;
        int mora;
        bool mostrado;
    } casos[] = {
        {"Socio", 1, true},         {"Administrador", 1, true}, {"Gerente", 1, true},
        {"Administrador", 0, false}, {"Administrador Oculto", 1, false},
        {"Taquilla", 1, false},     {"Supervisor", 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.nivel << " mora=" << c.mora);
        cambiarConfiguracion(QStringLiteral("mora = ?"), {c.mora});
        // The message appears during the load, so the recorded boxes are emptied before the window
        // opens. Emptying them afterwards would discard the very box being checked.
        dlg().limpiar();
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        if (c.mostrado) {
            // Must be an ASSERT: ultima() is dereferenced next and needs a recorded box.
            ASSERT_EQ(dlg().cajas().size(), 1u);
            EXPECT_EQ(dlg().ultima()->texto, QStringLiteral("Pague su mensualidad"));
            EXPECT_EQ(dlg().ultima()->titulo,
                      QStringLiteral("ATENCION MENSAJE DEL ADMINISTRADOR"));
            EXPECT_EQ(dlg().ultima()->icono, Icono::Critico);
            EXPECT_EQ(dlg().ultima()->botones, dialogos::Botones::Aceptar);
        } else {
            EXPECT_TRUE(dlg().cajas().empty());
        }
        programa::End();
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// Without the configuration row the load cannot read the settings, but the level still
// decides the menus (Tabla Fija and Macuare taken as not allowed).
TEST_F(PrincipalBD, LoadWithoutConfigurationRowStillAppliesTheLevel)
{
    // Closing the recordset is how the test takes the row away from the load; the table itself is
    // not touched.
    s.rs_configuracion.cerrar();
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
    // Same menus and toolbar as the "Taquilla" row with permissions 1, 0 in kCasosNivel: without
    // Macuare that level has no macuare_menu and no button 2.
    EXPECT_EQ(alcanceMenus(m), QStringLiteral("aplicaciones_menu[vg_menu LINE2 salir_menu2] "
                                              "conf_menu_pc[pimp_menu bdlocalmenu]"));
    EXPECT_EQ(alcanceToolbar(m), QStringLiteral("1 7"));
    EXPECT_TRUE(m->panel(3)->text().isEmpty());
    // The normal load gives 2 here, so 0 shows that the setting was never read. The timer is
    // started all the same.
    EXPECT_EQ(s.Config_modoventa, 0);
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
}

// ---- Print settings -----------------------------------------------------------------------

TEST_F(PrincipalBD, StationPrintSettingsAreReadAndTheirPrinterMadeDefault)
{
    // Taken together, the rows fix the order of the fields in the line. In
    // "WINDOWS2:",1,1,8,"TICKETS" the port is first, Impresion_activa second, Impresion_tamletra
    // fourth and the printer last; the third field is not checked. The line cut after "LPT1:",1
    // still yields port and active flag, with the letter size left at 0. An empty printer name
    // asks for no default printer.
    struct Caso
    {
        const char *linea; // VO2.bin, nullptr: no file
        const char *puerto;
        int activa;
        int tamletra;
        // Printers the load asked to make default, in order; empty when no such request is
        // expected.
        QStringList predeterminadas;
    } casos[] = {
        {"\"WINDOWS2:\",1,1,8,\"TICKETS\"\r\n", "WINDOWS2:", 1, 8, {QStringLiteral("TICKETS")}},
        {"\"LPT1:\",1,0,0,\"\"\r\n", "LPT1:", 1, 0, {}},
        {"\"LPT1:\",1\r\n", "LPT1:", 1, 0, {}},
        {nullptr, "", 0, 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea ? c.linea : "no file");
        // The print channel, the simulated printers and the file outlast a case, so all three are
        // reset. Otherwise the case without a file would find the line written by the one before
        // it.
        CanalImpresion::reiniciar();
        impresoras->limpiar();
        impresoras->instaladas = {QStringLiteral("TICKETS"), QStringLiteral("LASER")};
        QFile::remove(CanalImpresion::rutaArchivo());
        if (c.linea) {
            // Opening a QFile for writing creates the file but not its folder.
            QDir().mkpath(QFileInfo(CanalImpresion::rutaArchivo()).absolutePath());
            // Declared inside the block on purpose: its destructor flushes and closes the file
            // before abrirMenu reads it.
            QFile f(CanalImpresion::rutaArchivo());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.linea);
        }
        // The version offer comes after the print settings, whether they could be read.
        cambiarConfiguracion(QStringLiteral("version = 40005"));
        dlg().limpiar();
        // The question comes up while abrirMenu is still running, so the answer has to be waiting
        // beforehand. No lets the program carry on.
        dlg().responder(Respuesta::No);

        Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
        const CanalImpresion &canal = CanalImpresion::actual();
        EXPECT_EQ(canal.Impresion_puerto, QString::fromLatin1(c.puerto));
        EXPECT_EQ(canal.Impresion_activa, c.activa);
        EXPECT_EQ(canal.Impresion_tamletra, c.tamletra);
        EXPECT_EQ(impresoras->predeterminadasPedidas, c.predeterminadas);
        // The list must hold the version question and nothing else, so a short line or an absent
        // file is also required to raise no message of its own.
        EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral(
                                        "Ya existe una nueva versión del sistema, ¿desea "
                                        "descargarla ahora?")});

        programa::End();
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// ---- Version offer ------------------------------------------------------------------------

TEST_F(PrincipalBD, NewerVersionIsOfferedAndItsAddressOpensOnlyOnTheWeb)
{
    CapturaEnlaces enlaces;
    struct Caso
    {
        int version;
        const char *web;
        Respuesta respuesta;
        bool pregunta;
        const char *abierta; // address opened on Yes, or by a click on the picture on No
        // Yes ends the program even when the address is refused, as in the "file:" row; No never
        // does, not even after the click on the picture.
        bool termina;
    } casos[] = {
        {40004, "https://descargas.ejemplo.com/hipico", Respuesta::Si, false, nullptr, false},
        {40003, "https://descargas.ejemplo.com/hipico", Respuesta::Si, false, nullptr, false},
        {40005, "https://descargas.ejemplo.com/hipico", Respuesta::Si, true,
         "https://descargas.ejemplo.com/hipico", true},
        {40005, "www.ejemplo.com/nueva", Respuesta::Si, true, "http://www.ejemplo.com/nueva",
         true},
        {40005, "file:///etc/passwd", Respuesta::Si, true, nullptr, true},
        {40005, "https://descargas.ejemplo.com/hipico", Respuesta::No, true,
         "https://descargas.ejemplo.com/hipico", false},
        {40005, "javascript:alert(1)", Respuesta::No, true, nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.web);
        cambiarConfiguracion(QStringLiteral("version = ?, web = ?"),
                             {c.version, QString::fromLatin1(c.web)});
        dlg().limpiar();
        if (c.pregunta)
            dlg().responder(c.respuesta);
        enlaces.abiertas.clear();
        // The count goes on from case to case, so it starts at zero here. It is checked further
        // down before the cleanup calls programa::End() itself.
        finales = 0;

        Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
        auto *picture = m->findChild<QWidget *>(QStringLiteral("Picture1"));
        ASSERT_NE(picture, nullptr);
        if (!c.pregunta) {
            EXPECT_TRUE(dlg().cajas().empty());
            // isHidden looks at the widget's own state, so the result does not depend on whether
            // its parents are on screen.
            EXPECT_TRUE(picture->isHidden());
        } else {
            ASSERT_EQ(dlg().cajas().size(), 1u);
            const auto *caja = dlg().ultima();
            EXPECT_EQ(caja->texto, QStringLiteral("Ya existe una nueva versión del sistema, "
                                                  "¿desea descargarla ahora?"));
            EXPECT_EQ(caja->titulo, QStringLiteral("Actualización de Sistema"));
            EXPECT_EQ(caja->icono, Icono::Pregunta);
            EXPECT_EQ(caja->botones, dialogos::Botones::SiNo);
        }
        // After No the picture stays as a second way to the download: showing it opens nothing,
        // and only the click on Image1 does.
        if (c.respuesta == Respuesta::No && c.pregunta) {
            EXPECT_FALSE(picture->isHidden());
            EXPECT_TRUE(enlaces.abiertas.isEmpty());
            clic(m->findChild<QLabel *>(QStringLiteral("Image1")));
        }
        // A null address in the table means that nothing may be opened, so it becomes an empty
        // list and not a list with one empty text.
        const QStringList esperadas = c.abierta ? QStringList{QString::fromLatin1(c.abierta)}
                                                : QStringList{};
        EXPECT_EQ(enlaces.abiertas, esperadas);
        EXPECT_EQ(finales, c.termina ? 1 : 0);

        programa::End();
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// ---- Refresh ------------------------------------------------------------------------------

TEST_F(PrincipalBD, TimerRereadsTheConfigurationRowOnlyWhileEnabled)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
    // The row is changed through a second connection, as another station would do. The session's
    // recordset keeps the old value, 3, until a tick reads it again.
    auto otra = otraConexion();
    otra->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 7, fecha = ?"),
                   {QDate(2026, 12, 17)});
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 3);

    ASSERT_TRUE(m->Timer_Activo()->disparar());
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 7);
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("fecha")].aFecha(), QDate(2026, 12, 17));
    // Nothing else is refreshed.
    otra->ejecutar(QStringLiteral("UPDATE configuracion SET empresa = 'Otra', carrera = 8"));
    // This tick brings carrera to 8, which the check on the stopped timer relies on, while the
    // company panel keeps the text set at load time.
    m->Timer_Activo()->disparar();
    EXPECT_EQ(m->panel(3)->text(), QStringLiteral("Hípica Central C.A."));

    // A stopped timer does not tick.
    otra->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 9"));
    m->Timer_Activo()->setEnabled(false);
    // The return value tells whether the timer ticked at all. The row already holds 9, yet the
    // session must still see 8.
    EXPECT_FALSE(m->Timer_Activo()->disparar());
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 8);

    // A failed re-read shows nothing; the next tick tries again.
    m->Timer_Activo()->setEnabled(true);
    s.Conexion_Servidor->cerrar();
    // True although the read fails: the result reports the tick, not its success.
    EXPECT_TRUE(m->Timer_Activo()->disparar());
    EXPECT_TRUE(dlg().cajas().empty());
    s.Conectar_Servidor();
    m->Timer_Activo()->disparar();
    // The 9 was written while the timer was stopped. It arrives only now, after one tick that was
    // refused and one that failed, so a failure must not leave the timer or the recordset
    // unusable.
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 9);
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(PrincipalBD, ClosingAsksAndOnYesReleasesTheSessionLock)
{
    // The two ways out have to ask the same question and do the same work, so both run through the
    // same checks.
    enum class Via { CajaCierre, BotonSalir };
    for (Via via : {Via::CajaCierre, Via::BotonSalir}) {
        SCOPED_TRACE(via == Via::CajaCierre ? "close box" : "toolbar button 7");
        // The previous round ended with Yes and cleared this lock, so it is set again; otherwise
        // the second round could not show that it gets released.
        cn->ejecutar(QStringLiteral("UPDATE usuarios SET mac = '00:11:22:33:44:55' "
                                    "WHERE usuario = 'taq1'"));
        finales = 0;
        Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
        auto cerrar = [&] {
            if (via == Via::CajaCierre)
                m->close();
            else
                m->botonToolbar(7)->trigger();
        };

        // Drops boxes recorded earlier, so that the count of one below refers to the exit question
        // alone.
        dlg().limpiar();
        dlg().responder(Respuesta::No);
        cerrar();
        ASSERT_EQ(dlg().cajas().size(), 1u);
        EXPECT_EQ(dlg().ultima()->texto, QStringLiteral("Esta seguro de salir del sistema"));
        EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("SALIR DEL SISTEMA"));
        EXPECT_EQ(dlg().ultima()->icono, Icono::Pregunta);
        EXPECT_EQ(dlg().ultima()->botones, dialogos::Botones::SiNo);
        // After No everything stays as it was: the window is visible and registered, the lock is
        // in place and no end is counted. The same window is then closed again with Yes.
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(pantallas::existente(QStringLiteral("Form_MenuPrincipal")), m);
        EXPECT_EQ(macDe(QStringLiteral("taq1")), QStringLiteral("00:11:22:33:44:55"));
        EXPECT_EQ(finales, 0);

        dlg().responder(Respuesta::Si);
        cerrar();
        EXPECT_EQ(macDe(QStringLiteral("taq1")), QString());
        // The release must touch the current user only; another user's lock has to survive.
        EXPECT_EQ(macDe(QStringLiteral("taq2")), QStringLiteral("66:77:88:99:AA:BB"));
        EXPECT_EQ(finales, 1);
        // From here on m must not be used. The exit has already ended the program and removed the
        // window, so this loop needs no End or Unload, only the pending deletions and the restart.
        EXPECT_EQ(pantallas::existente(QStringLiteral("Form_MenuPrincipal")), nullptr);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// With the session's connection gone the lock cannot be released, so it keeps its value, but that
// failure must not stop the user from leaving.
TEST_F(PrincipalBD, ClosingWithoutConnectionStillEnds)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
    s.Conexion_Servidor->cerrar();
    dlg().responder(Respuesta::Si);
    m->close();
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(macDe(QStringLiteral("taq1")), QStringLiteral("00:11:22:33:44:55"));
}

// Closing the main window ends the program's three connections (central, local report
// database, management server), each with its goodbye: the server logs none as aborted. A
// screen still holding a result set of a connection does not keep it open.
TEST_F(PrincipalBD, ClosingTheProgramEndsEveryConnectionCleanly)
{
    abrirBDLocal();
    cargarGestion();
    s.Conectar_ServidorGestion();
    odbc::Recordset deUnaPantalla = s.rs_grupos;
    // The session numbers are noted while the three connections are open, because they are needed
    // after the close to ask the server how each one ended. A 0 in the list would mean a
    // connection without a session, and the final check would then prove nothing.
    const QList<qint64> ids = {s.Conexion_Servidor->idSesion(), s.Conexion_BDLocal->idSesion(),
                               s.Conexion_ServidorGestion->idSesion()};
    EXPECT_FALSE(ids.contains(0));
    // Runs the scenario inside the program's own run and end sequence, not just the fixture's
    // count of ends, and expects exit code 0. The answer is queued after the window opens and
    // before close(), which asks the question.
    EXPECT_EQ(programa_prueba::correr([&] {
                  Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
                  dlg().responder(Respuesta::Si);
                  m->close();
              }),
              0);
    EXPECT_TRUE(programa::terminado());
    // Counts the connections of the whole process, including the fixture's, which is why the lock
    // is read below through administrador().
    EXPECT_EQ(odbc::conexionesAbiertas(), 0);
    // The session lock was released before the end (the fixture's own connection is closed
    // too now).
    EXPECT_EQ(administrador()
                  ->escalar(QStringLiteral("SELECT mac FROM usuarios WHERE usuario = 'taq1'"))
                  .aTexto(),
              QString());
    EXPECT_TRUE(programa_prueba::sesionesDespedidas(ids));
}

#include "test_menuprincipal.moc"
