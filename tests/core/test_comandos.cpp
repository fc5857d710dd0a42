/*
 * Runs the main window's commands and checks who is admitted, which screen opens, and what happens
 * to the timer, the toolbar and the caption. A typical test opens the window for a level with
 * abrirMenu, runs a control name through comandos::ejecutar or triggers its QAction, then looks at
 * the open screens and at the message boxes recorded by the scripted dialogs. Several tests are
 * tables of cases run in a loop. Screens, session and dialogs outlive one turn of such a loop, so
 * the loops unload what they opened and deliver the deferred deletes before the next case starts.
 */
#include "principal_prueba.h"

#include "core/comandos.h"
#include "core/form_confimpresion.h"
#include "core/login.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

using dialogos::Icono;
using dialogos::Respuesta;

namespace {

// The leading space belongs to the message: the test compares the whole text, so trimming it on
// one side alone breaks the match.
const QString kSinAcceso = QStringLiteral(" Usted no posee acceso a esta parte del sistema");

} // namespace

// ---- Level re-check at the action ---------------------------------------------------------

TEST_F(PrincipalBD, EntriesWithALevelListRefuseEveryOtherLevel)
{
    // One attempt: a window opened for nivel runs entrada, and pantalla must be open afterwards
    // exactly when admitido is true. The refused rows matter as much as the admitted ones, since
    // the command is run by name even where the menu hides or disables it.
    struct Caso
    {
        const char *nivel;
        // Name of the control, either a menu entry or a toolbar button with its index, such as
        // "Toolbar1(5)". Both forms go through the same call.
        const char *entrada;
        const char *pantalla; // opened when admitted
        bool admitido;
    } casos[] = {
        {"Gerente", "configuracion_menu", "Form_ConfiguracionGeneral", false},
        {"Supervisor", "configuracion_menu", "Form_ConfiguracionGeneral", false},
        {"Administrador", "configuracion_menu", "Form_ConfiguracionGeneral", true},
        {"AdminTF", "ctf_menu", "Form_Admin_TF", true},
        {"Supervisor", "ctf_menu", "Form_Admin_TF", false},
        {"Supervisor", "ch_menu_principal", "Form_Hipicos", true},
        {"Supervisor", "cg_menu", "Form_Admin_Win", true},
        {"Supervisor", "resgrupos_menu", "Form_RVTF_SubGrupos", true},
        // The menus show it to AdminTF; the entry refuses all the same.
        {"AdminTF", "resgrupos_menu", "Form_RVTF_SubGrupos", false},
        {"Socio", "carreras_menu", "Form_Carreras", false},
        {"Administrador Oculto", "carreras_menu", "Form_Carreras", true},
        {"Gerente", "grupos_menu", "Form_Hipicos", false},
        {"Gerente", "cu_menu", "Form_Usuarios", false},
        // Level names are compared exactly.
        {"administrador", "configuracion_menu", "Form_ConfiguracionGeneral", false},
        {"administrador", "cg_menu", "Form_Admin_Win", false},
        {"administrador", "ctf_menu", "Form_Admin_TF", false},
        {"administrador", "carreras_menu", "Form_Carreras", false},
        {"administrador", "grupos_menu", "Form_Hipicos", false},
        {"administrador", "cu_menu", "Form_Usuarios", false},
        {"administrador", "resgrupos_menu", "Form_RVTF_SubGrupos", false},
        {"administrador", "ch_menu_principal", "Form_Hipicos", false},
        // Entries without a list admit the levels the menus offer them to, and no other,
        // however the command is reached.
        {"Gerente", "vt_ger_menu", "Form_Geren_Ganadores", true},
        {"Taquilla", "vt_ger_menu", "Form_Geren_Ganadores", false},
        {"Socio", "vt_ger_menu", "Form_Geren_Ganadores", false},
        {"Taquilla", "tb_menu", "Form_Venta_TF", false},
        {"Taquilla2", "tb_menu", "Form_Venta_TF", true},
        {"Supervisor", "Toolbar1(1)", "Form_Venta_WIN", false},   // button disabled
        {"Taquilla", "Toolbar1(5)", "Form_Venta_TF", false},      // button hidden
        {"Total", "Toolbar1(5)", "Form_Venta_TF", true},
        {"administrador", "vg_menu", "Form_Venta_WIN", false},    // menu disabled
        {"Administrador", "rst_menu", "Form_RPt_TaqS", false},    // centre's option off
        {"Administrador Oculto", "rst_menu", "Form_RPt_TaqS", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.nivel << " " << c.entrada);
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        // A marker caption. After a refusal it must still read "otro", which shows that the
        // command stopped before changing the window.
        m->setWindowTitle(QStringLiteral("otro"));
        // Drops boxes recorded earlier, so that the count below covers this command alone.
        dlg().limpiar();

        // The check holds wherever the command is reached from, shown or not.
        comandos::ejecutar(*m, QString::fromLatin1(c.entrada));

        // Checks both directions: an admitted level must get the screen, and a refused one must
        // not get it behind the message.
        EXPECT_EQ(abierta(c.pantalla), c.admitido);
        if (c.admitido) {
            EXPECT_TRUE(dlg().cajas().empty());
        } else {
            // An assertion and not an expectation, because the lines below dereference ultima().
            // If it fails the test returns at once and the remaining cases are not run.
            ASSERT_EQ(dlg().cajas().size(), 1u);
            EXPECT_EQ(dlg().ultima()->texto, kSinAcceso);
            EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Sistema Hípico"));
            EXPECT_EQ(dlg().ultima()->icono, Icono::Critico);
            EXPECT_EQ(dlg().ultima()->botones, dialogos::Botones::Aceptar);
            // A refusal has no side effects: toolbar, timer and caption are as they were before
            // the command. The loop never sets the first two itself, so it relies on abrirMenu
            // leaving them on.
            EXPECT_TRUE(toolbarVisible(m));
            EXPECT_TRUE(m->Timer_Activo()->Enabled());
            EXPECT_EQ(m->windowTitle(), QStringLiteral("otro"));
        }
        programa::End();
        // The list includes the main window, so this loop also unloads m and no separate call is
        // needed.
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        // Objects released with deleteLater are destroyed when their DeferredDelete event is
        // handled, and no event loop is running here to do it. The null receiver delivers the
        // event to every object that has one pending, so no screen of this case survives into the
        // next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// ---- What an entry does to the main window, and what its screen gives back ----------------

struct CasoEfecto
{
    // The level the window is opened for. It changes the outcome for the report screens listed
    // last: with "CT_ADMIN_MENU", an Administrador gets toolbar and caption back and a Gerente
    // does not.
    const char *nivel;
    const char *control; // menu entry, or "Toolbar1(i)"
    const char *pantalla;
    bool timerAlAbrir;
    bool toolbarAlAbrir;
    // After the screen closed (the test stops the timer, hides the toolbar and changes the
    // caption just before, so that every restoration shows).
    bool timerAlCerrar;
    // False means that the toolbar stays hidden as the test left it, so the screen did not touch
    // it on closing.
    bool toolbarAlCerrar;
    // True expects the main menu's caption again; false expects the "GANADORES" which the test
    // wrote just before closing.
    bool captionAlCerrar;
};

// Each row gives the state after opening and then the state after closing. For example,
// "Toolbar1(1)" leaves the timer running and hides the toolbar, and its screen gives back all
// three on closing, while "cg_menu" stops the timer, hides the toolbar, and its screen gives back
// nothing. The same screen can appear twice with different opening effects, because those belong
// to the entry and not to the screen.
const CasoEfecto kEfectos[] = {
    // Sale windows: the menu stops the timer, the toolbar only hides itself.
    {"Administrador", "vg_menu", "Form_Venta_WIN", false, false, true, true, true},
    {"Administrador", "Toolbar1(1)", "Form_Venta_WIN", true, false, true, true, true},
    {"Administrador", "macuare_menu", "form_Venta_MC", false, false, true, true, true},
    {"Administrador", "Toolbar1(2)", "form_Venta_MC", true, false, true, true, true},
    {"Administrador", "tb_menu", "Form_Venta_TF", false, false, true, true, true},
    {"Administrador", "Toolbar1(5)", "Form_Venta_TF", true, false, true, true, true},
    // Management and administration.
    {"Administrador", "gh_menu", "Form_Gerencia_Grupos", false, false, true, true, true},
    {"Administrador", "vt_ger_menu", "Form_Geren_Ganadores", false, false, true, true, true},
    {"Administrador", "gere_tf", "Form_GerenciaTF", true, false, true, true, false},
    {"Administrador", "cg_menu", "Form_Admin_Win", false, false, false, false, false},
    {"Administrador", "ctf_menu", "Form_Admin_TF", false, false, true, true, true},
    {"Administrador", "admin_mc", "form_Admin_MC", false, false, true, true, false},
    {"Administrador", "configuracion_menu", "Form_ConfiguracionGeneral", true, false, true,
     true, true},
    // Master data.
    {"Administrador", "carreras_menu", "Form_Carreras", true, true, false, false, false},
    {"Administrador", "grupos_menu", "Form_Hipicos", true, false, true, true, true},
    {"Administrador", "ch_menu_principal", "Form_Hipicos", true, false, true, true, true},
    {"Administrador", "cu_menu", "Form_Usuarios", true, false, true, true, true},
    {"Administrador", "User_gere", "Form_Usuarios", false, false, true, true, true},
    {"Administrador", "m_clientesj", "Form_IngresoJugadas", false, false, true, true, true},
    // Public boards.
    {"Administrador", "mc_pantalla", "Form_Pant_MC", false, true, true, false, false},
    {"Administrador", "tbfija_pant_menu", "Form_Pant_TF", false, true, true, false, false},
    // Reports.
    {"Administrador", "gd_menu", "Form_RVC_WIN", true, true, false, false, false},
    {"Administrador", "rc_admin_menu", "Form_ResultadosCarreras_WIN", true, true, false,
     false, false},
    {"Administrador", "bt_menu", "Form_Bitacora_Ganadores", true, true, false, false, false},
    {"Administrador", "diario_menu_tf", "Form_RVC_TF", true, true, false, false, false},
    {"Administrador", "rctf_admin_menu", "Form_ResultadosCarreras_TF", true, true, false,
     false, false},
    {"Administrador", "cuadre_gantf_menu", "Form_GanTF", true, true, false, false, false},
    {"Administrador", "resgrupos_menu", "Form_RVTF_SubGrupos", true, false, false, false,
     false},
    {"Administrador", "bit_tf_menu", "Form_Bitacora_TF", true, true, false, false, false},
    {"Administrador", "mc_rpt_diario", "Form_RVC_MC", true, true, false, false, false},
    {"Administrador", "sub_fe_menu", "Form_RptSubasta_Fechas", true, true, false, false, false},
    {"Administrador", "rpt_gen_admin_menu", "Form_ReporteGeneral", true, true, false, false,
     false},
    {"Administrador", "rpt_genc_admin_menu", "Form_ReporteGeneralC", true, true, false, false,
     false},
    {"Administrador", "winremate_menu", "Form_Admin_Remate", true, true, false, false, false},
    // Four report screens give back the toolbar and the caption to the administrators only.
    {"Administrador", "CT_ADMIN_MENU", "Form_RPT_CuadreTaqWIn", true, true, false, true, true},
    {"Administrador Oculto", "rst_menu", "Form_RPt_TaqS", true, true, false, true, true},
    {"Administrador", "dd_admin_menu", "Form_Rpt_Dividendos", true, true, false, true, true},
    {"Administrador", "tf_porTaquilla", "Form_RPT_CuadreTaqTF", true, true, false, true, true},
    {"Gerente", "CT_ADMIN_MENU", "Form_RPT_CuadreTaqWIn", true, true, false, false, false},
    {"Supervisor", "dd_admin_menu", "Form_Rpt_Dividendos", true, true, false, false, false},
    {"Socio", "tf_porTaquilla", "Form_RPT_CuadreTaqTF", true, true, false, false, false},
};

// The two halves of each case are independent: first the effect of the entry, then the effect of
// closing its screen from a state forced by the test. A change to one side of a pair, such as an
// entry that no longer stops the timer, therefore shows up in its own column.
TEST_F(PrincipalBD, EntriesStopTheTimerOrHideTheToolbarAndTheirScreensGiveThemBack)
{
    for (const CasoEfecto &c : kEfectos) {
        SCOPED_TRACE(testing::Message() << c.nivel << " " << c.control);
        Form_MenuPrincipal *m = abrirMenu(QString::fromUtf8(c.nivel));
        // Both are forced on, whatever state the window starts in for this level, so an off state
        // after the command can be put down to the command.
        m->Timer_Activo()->setEnabled(true);
        m->Toolbar1()->setVisible(true);

        comandos::ejecutar(*m, QString::fromLatin1(c.control));

        // Looks the screen up by name without opening it; a null result means that the entry
        // opened nothing or opened another screen. The assertion protects the uses of f below.
        Formulario *f = pantallas::existente(QString::fromLatin1(c.pantalla));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        // Opened inside the main window.
        EXPECT_EQ(qobject_cast<QMdiSubWindow *>(f->parentWidget())->mdiArea(), m->areaMdi());
        // Read before anything is closed, so these two lines judge the entry alone.
        EXPECT_EQ(m->Timer_Activo()->Enabled(), c.timerAlAbrir);
        EXPECT_EQ(toolbarVisible(m), c.toolbarAlAbrir);
        EXPECT_TRUE(dlg().cajas().empty());

        // From here on the closing side is tested. Timer off, toolbar hidden and a foreign caption
        // are the opposite of what a restoring screen sets, so a screen that does nothing cannot
        // pass for one that restores.
        m->Timer_Activo()->setEnabled(false);
        m->Toolbar1()->setVisible(false);
        m->setWindowTitle(QStringLiteral("GANADORES"));
        f->close();
        // The lookup must forget the screen as soon as it is closed, before the deferred deletes
        // are delivered further down.
        EXPECT_EQ(pantallas::existente(QString::fromLatin1(c.pantalla)), nullptr);
        EXPECT_EQ(m->Timer_Activo()->Enabled(), c.timerAlCerrar);
        EXPECT_EQ(toolbarVisible(m), c.toolbarAlCerrar);
        // The whole caption is compared, including the two spaces after the hyphen.
        EXPECT_EQ(m->windowTitle(), c.captionAlCerrar
                                        ? QStringLiteral("MENU PRINCIPAL -  Centro Uno")
                                        : QStringLiteral("GANADORES"));

        programa::End();
        // The screen of this case has already been closed, so the main window is what remains to
        // unload.
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

namespace {

// Whether the user can reach an action in the widgets: it and every menu above it shown and
// enabled.
bool alcanzableEnPantalla(QAction *a)
{
    // Climbs from the entry through the menus that hold it. An enabled entry inside a hidden menu
    // passes the first turn and fails on the second, where the action checked is the menu's own.
    while (a) {
        if (!a->isVisible() || !a->isEnabled())
            return false;
        QAction *arriba = nullptr;
        // The objects an action was added to include the menu that shows it. A menu bar or a
        // toolbar is not a QMenu, so the cast gives null there, arriba stays null and the climb
        // ends.
        for (QObject *o : a->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(o))
                arriba = menu->menuAction();
        }
        a = arriba;
    }
    // No action on the way up was hidden or disabled. A null argument also ends here, because the
    // loop is then never entered.
    return true;
}

} // namespace

// The re-check at the action admits exactly what the menus and the toolbar offer.
TEST_F(PrincipalBD, ReCheckAtTheActionMatchesWhatTheMenusOffer)
{
    // Set once, before the first window opens, so that this centre option stays the same while
    // levels and permissions vary.
    cambiarCentro(QStringLiteral("report_taqs = 0"));
    // Pairs of permitir_tf and permitir_mc. The 2 tells apart a rule that asks for exactly 1 from
    // one that accepts whatever is not 0: if the menus used one and the re-check the other, they
    // would disagree on that pair.
    const std::pair<int, int> permisos[] = {{1, 1}, {0, 0}, {1, 0}, {0, 1}, {2, 1}};
    QStringList niveles = comandos::nivelesDeColumna();
    // One more level name beyond those that nivelesDeColumna returns, so the two sides must also
    // agree on a level outside that list.
    niveles << QStringLiteral("Otro");
    for (const QString &nivel : niveles) {
        for (const auto &[tf, mc] : permisos) {
            // Changed before the window is opened, so the menus are set up under these
            // permissions.
            cambiarConfiguracion(QStringLiteral("permitir_tf = ?, permitir_mc = ?"), {tf, mc});
            Form_MenuPrincipal *m = abrirMenu(nivel);
            // Both tables are held by the temporary list for the whole loop, and the braces
            // require the two functions to return the same type.
            for (const auto &tabla : {comandos::comandosMenu(), comandos::comandosToolbar()}) {
                for (const comandos::Comando &c : tabla) {
                    const QString control = QString::fromLatin1(c.control);
                    // Left is the answer of the re-check, right is what the widgets show. The test
                    // does not say which is correct, just that they agree, so a rule changed in
                    // one place must be changed in the other.
                    EXPECT_EQ(m->alcanzable(control), alcanzableEnPantalla(m->accion(control)))
                        << nivel.toStdString() << " tf=" << tf << " mc=" << mc << " "
                        << c.control;
                }
            }
            programa::End();
            m->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            programa::reiniciar();
        }
    }
}

// Every entry of the menus does something: there is no entry without a command.
TEST_F(PrincipalBD, EveryMenuEntryHasACommand)
{
    // Rows of another kind than Entrada are skipped: they are not asked to have a command.
    for (const comandos::EntradaMenu &e : comandos::entradasMenu()) {
        if (e.tipo == comandos::TipoEntrada::Entrada) {
            EXPECT_NE(comandos::buscar(QString::fromLatin1(e.control)), nullptr) << e.control;
        }
    }
}

// A second trigger must reuse the screen instead of creating another, yet still act on the main
// window as the first one did.
TEST_F(PrincipalBD, OpeningAnOpenScreenBringsItBackAndAppliesTheEffectsAgain)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    // Triggering the QAction also covers its connection to the command, which a direct call to
    // comandos::ejecutar would bypass.
    m->accion(QStringLiteral("vg_menu"))->trigger();
    Formulario *primera = pantallas::existente(QStringLiteral("Form_Venta_WIN"));
    ASSERT_NE(primera, nullptr);
    // Undoes the effects of the first opening. Without this the timer and the toolbar would still
    // be off from before, and the last two checks would pass even if the second trigger did
    // nothing.
    m->Timer_Activo()->setEnabled(true);
    m->Toolbar1()->setVisible(true);

    m->accion(QStringLiteral("vg_menu"))->trigger();
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Venta_WIN")), primera);
    // Counts the windows inside the main window: a second copy would make this 2 even if the
    // lookup by name still returned the first.
    EXPECT_EQ(m->areaMdi()->subWindowList().size(), 1);
    EXPECT_FALSE(m->Timer_Activo()->Enabled());
    EXPECT_FALSE(toolbarVisible(m));
}

// The stand-in screens carry the names and captions of the screens they stand for.
TEST_F(PrincipalBD, StandInsCarryTheScreenNameAndCaption)
{
    abrirMenu(QStringLiteral("Administrador"));
    struct Caso
    {
        const char *pantalla;
        const char *caption;
    } casos[] = {
        {"Form_IngresoJugadas", "Control de Clientes"},
        {"Form_Venta_WIN", "GANADORES"},
    };
    for (const Caso &c : casos) {
        // Opened directly by name and not through a command, so the entry's own effects play no
        // part.
        Formulario *f = pantallas::mostrar(QString::fromLatin1(c.pantalla));
        ASSERT_NE(f, nullptr);
        // The object name has to equal the name used for opening, since the auction test
        // identifies the open screens by it.
        EXPECT_EQ(f->objectName(), QString::fromLatin1(c.pantalla));
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
    }
}

// ---- Public boards ------------------------------------------------------------------------

TEST_F(PrincipalBD, TablaFijaBoardFollowsTheScreenTypeAsLastRead)
{
    struct Caso
    {
        const char *tipo;
        const char *pantalla;
    } casos[] = {
        {"0", "Form_Pant_TF"},
        {"1", "Form_Pant_TF2"},
        {"2", "Form_Pant_TF2"},
    };
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // This is the value the entry must follow. The statement after it then changes the table
        // alone, turning 0 into 5, 1 into 4 and 2 into 3, so an entry that read the row again
        // would not find the value expected here.
        cambiarConfiguracion(QStringLiteral("tipo_pantalla = ?"), {QString::fromLatin1(c.tipo)});
        // The entry does not re-read the configuration row.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET tipo_pantalla = 5 - tipo_pantalla"));
        m->accion(QStringLiteral("tbfija_pant_menu"))->trigger();
        EXPECT_TRUE(abierta(c.pantalla));
        // The other board must stay closed. The string_view makes this a comparison of the text;
        // comparing the two char pointers would compare addresses.
        EXPECT_FALSE(abierta(std::string_view(c.pantalla) == "Form_Pant_TF" ? "Form_Pant_TF2"
                                                                             : "Form_Pant_TF"));
        // The main window serves all the cases, so the board has to go, or it would still be open
        // when the next case checks that it is not.
        pantallas::existente(QString::fromLatin1(c.pantalla))->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Auction screen -----------------------------------------------------------------------

TEST_F(PrincipalBD, AuctionScreenFollowsTheCentresAuctionKind)
{
    struct Caso
    {
        // Chooses the family of auction screen. The values 0, 1 and 6 have no screen, and the
        // command must then open nothing and stay silent.
        int subastas;
        // In these cases it makes a difference for 2 and 3 alone: 2 with 1 opens the "_800" screen
        // and 3 with 1 opens nothing, while 4, 5 and 10 open the same screen with zero and with
        // another value.
        int rematetam;
        const char *pantalla; // nullptr: nothing opens
    } casos[] = {
        {2, 0, "Form_Subasta_2T"},     {2, 1, "Form_Subasta_2T_800"},
        {3, 0, "Form_Subasta_3T"},     {3, 1, nullptr},
        {4, 0, "Form_Subasta_4T"},     {4, 7, "Form_Subasta_4T"},
        {5, 0, "Form_Subasta_5T"},     {5, 1, "Form_Subasta_5T"},
        {10, 0, "Form_SubastaINT_2T"}, {10, 3, "Form_SubastaINT_2T"},
        {0, 0, nullptr},               {1, 0, nullptr},
        {6, 0, nullptr},
    };
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    // A connection of its own lets the test change the row without the program's session taking
    // part, as another workstation would.
    auto otra = otraConexion();
    int n = 0;
    for (const Caso &c : casos) {
        for (const char *via : {"subasta_menu", "Toolbar1(6)"}) {
            SCOPED_TRACE(testing::Message() << c.subastas << "/" << c.rematetam << " " << via);
            // Numbers the runs, and is stored as por_remate, so that a value left from the
            // previous run cannot pass. Its parity goes into no_aut_3t: menu runs are odd and
            // store 1, toolbar runs are even and store 0.
            ++n;
            // Another window changes the centre: the entry reads it afresh.
            otra->ejecutar(QStringLiteral(
                               "UPDATE grupos SET subastas = ?, rematetam = ?, por_remate = ?, "
                               "por_rematador = 2.5, tablazo = 100, tablaz1 = 1, tablaz2 = 2, "
                               "tablaz3 = 3, tablaz4 = 4, no_aut_3t = ?, poted = 7.25 "
                               "WHERE grupo = 'CH1'"),
                           {c.subastas, c.rematetam, n, n % 2});
            m->Timer_Activo()->setEnabled(true);
            dlg().limpiar();

            comandos::ejecutar(*m, QString::fromLatin1(via));

            // Collects the names of all open screens except the main window. Comparing the whole
            // list also catches a second screen opened along with the right one.
            QStringList abiertas;
            for (Formulario *f : pantallas::abiertas()) {
                if (f != m)
                    abiertas << f->objectName();
            }
            EXPECT_EQ(abiertas, c.pantalla ? QStringList{QString::fromLatin1(c.pantalla)}
                                           : QStringList{});
            EXPECT_TRUE(dlg().cajas().empty());
            EXPECT_TRUE(m->Timer_Activo()->Enabled());
            EXPECT_TRUE(toolbarVisible(m));
            // The parameters are reloaded whatever opens.
            const auto &p = comandos::parametrosRemate();
            // The reloaded values are read from two places: some from s and the rest from
            // parametrosRemate(). Both have to be refreshed by the same command.
            EXPECT_EQ(s.Remate_por_remate, Decimal(n));
            // desdeEscalado takes the number multiplied by 10000, so 25000 is the 2.5 written
            // above and, further down, 72500 is 7.25.
            EXPECT_EQ(s.Remate_por_rematador, Decimal::desdeEscalado(25000));
            EXPECT_EQ(p.Remate_tablazo, Decimal(100));
            EXPECT_EQ(p.Remate_tablaz1, Decimal(1));
            EXPECT_EQ(p.Remate_tablaz4, Decimal(4));
            EXPECT_EQ(p.Remate_poted, Decimal::desdeEscalado(72500));
            EXPECT_EQ(s.Remate_no_aut_3t, n % 2);
            EXPECT_EQ(s.rs_grupos[QStringLiteral("grupo")].aTexto(), QStringLiteral("CH2"));

            programa::End();
            // Unloads the auction screen but keeps the main window, which the remaining runs still
            // use.
            for (Formulario *f : pantallas::abiertas()) {
                if (f != m)
                    f->Unload();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            programa::reiniciar();
        }
    }
}

TEST_F(PrincipalBD, AuctionFromTheToolbarAlsoRereadsTheConfiguration)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    auto otra = otraConexion();
    // Written through another connection, so the session keeps its earlier value of 3 until
    // something reads the row again.
    otra->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 8"));

    // The menu entry has to run first. Once the toolbar button has brought in the 8, nothing could
    // show any more that the menu entry leaves the configuration alone.
    comandos::ejecutar(*m, QStringLiteral("subasta_menu"));
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 3);
    comandos::ejecutar(*m, QStringLiteral("Toolbar1(6)"));
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 8);
}

TEST_F(PrincipalBD, AuctionBoardsOfThreeToFiveTandasGiveTheTimerBack)
{
    struct Caso
    {
        int subastas;
        // Whether closing the screen turns the timer on again after the test has switched it off.
        bool timer;
    } casos[] = {{2, false}, {3, true}, {4, true}, {5, true}, {10, false}};
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.subastas);
        // rematetam is fixed at 0 because 3 with a 1 opens no screen, and the lookup below would
        // return null.
        cambiarCentro(QStringLiteral("subastas = ?, rematetam = 0"), {c.subastas});
        comandos::ejecutar(*m, QStringLiteral("subasta_menu"));
        // The name comes from the same function that maps a kind to its screen; this test is about
        // closing, and the mapping is spelled out in the test of the auction kinds.
        const QString nombre = comandos::pantallaSubasta(c.subastas, 0);
        Formulario *f = pantallas::existente(nombre);
        ASSERT_NE(f, nullptr);
        m->Timer_Activo()->setEnabled(false);
        m->Toolbar1()->setVisible(false);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m->Timer_Activo()->Enabled(), c.timer);
        // None of these screens gives the toolbar back, not even those that restart the timer.
        EXPECT_FALSE(toolbarVisible(m));
    }
}

TEST_F(PrincipalBD, AuctionWithoutTheCentresRowOpensNothing)
{
    cambiarCentro(QStringLiteral("subastas = 2"));
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    // A group without a row in the table: the query succeeds but returns nothing.
    s.Sesion_grupo = QStringLiteral("XX");
    comandos::ejecutar(*m, QStringLiteral("subasta_menu"));
    // The one remaining screen is the main window itself.
    EXPECT_EQ(pantallas::abiertas().size(), 1);
    // A failed statement ends it silently.
    s.Sesion_grupo = QStringLiteral("CH1");
    // The valid group was put back first, so the closed connection is the one thing that can stop
    // this second attempt.
    s.Conexion_Servidor->cerrar();
    comandos::ejecutar(*m, QStringLiteral("Toolbar1(6)"));
    EXPECT_EQ(pantallas::abiertas().size(), 1);
    EXPECT_TRUE(dlg().cajas().empty());
}

// ---- Exit entries -------------------------------------------------------------------------

TEST_F(PrincipalBD, CloseTheSystemEntriesAskEndWithoutTheClosingQuestionAndReleaseThePC)
{
    const std::pair<const char *, const char *> casos[] = {{"cerrar_menu", "Socio"},
                                                           {"salir_menu2", "Taquilla"}};
    for (const auto &[entrada, nivel] : casos) {
        SCOPED_TRACE(entrada);
        // Marks the user as tied to a PC. Without a value here, the empty one checked at the end
        // would prove nothing.
        cn->ejecutar(QStringLiteral("UPDATE usuarios SET mac = 'AA' WHERE usuario = 'taq1'"));
        Form_MenuPrincipal *m = abrirMenu(QString::fromLatin1(nivel));
        // Cleared per case, because opening the window for the previous entry and ending it has
        // already moved the counter.
        finales = 0;
        dlg().limpiar();

        // The answer is queued before the command, since the box is answered by the script while
        // the command runs.
        dlg().responder(Respuesta::No);
        comandos::ejecutar(*m, QString::fromLatin1(entrada));
        ASSERT_EQ(dlg().cajas().size(), 1u);
        EXPECT_EQ(dlg().ultima()->texto,
                  QStringLiteral(" SALIR DEL SISTEMA, ¿DESEA CONTINUAR? "));
        EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("SALIR DEL SISTEMA"));
        EXPECT_EQ(dlg().ultima()->icono, Icono::Pregunta);
        EXPECT_EQ(dlg().ultima()->botones, dialogos::Botones::SiNo);
        // Answering No leaves the program running and the window on screen.
        EXPECT_EQ(finales, 0);
        EXPECT_TRUE(m->isVisible());

        dlg().responder(Respuesta::Si);
        comandos::ejecutar(*m, QString::fromLatin1(entrada));
        EXPECT_EQ(finales, 1);
        // One box from the refused attempt and one from the accepted attempt. A closing question
        // would be the third.
        EXPECT_EQ(dlg().cajas().size(), 2u); // no closing question of the main window
        // The session ends as closing the main window ends it: the PC is released.
        EXPECT_EQ(macDe(QStringLiteral("taq1")), QString());

        // Ending is just counted in this test, so the window still exists and has to be unloaded
        // here.
        m->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa::reiniciar();
    }
}

// ---- Other entries ------------------------------------------------------------------------

TEST_F(PrincipalBD, PrintBoardEntryRunsTheRegisteredPrintout)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    // With no action registered the command must simply return. The counter later reads 1, which
    // also shows that this run was not kept and replayed.
    comandos::ejecutar(*m, QStringLiteral("imp_tfactual")); // nothing registered yet
    int veces = 0;
    comandos::registrarAccion(QStringLiteral("imp_tfactual"), [&veces] { ++veces; });
    m->accion(QStringLiteral("imp_tfactual"))->trigger();
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_TRUE(toolbarVisible(m));
    // Replaces the action with an empty one. The lambda refers to veces, a local of this test, so
    // leaving it registered would let a later run use a variable that no longer exists.
    comandos::registrarAccion(QStringLiteral("imp_tfactual"), {});
}

TEST_F(PrincipalBD, DeleteLocalDatabaseEntryAsksFirst)
{
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Taquilla"));
    // With No as the answer the test covers the question and the untouched window, not the
    // deletion itself.
    dlg().responder(Respuesta::No);
    m->accion(QStringLiteral("bdlocalmenu"))->trigger();
    EXPECT_EQ(dlg().mensajes(),
              QStringList{QStringLiteral(" ¿Esta usted seguro de querer borrar la bd local?")});
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_TRUE(toolbarVisible(m));
}

// The centre switch and the print settings window leave the timer and the toolbar alone.
TEST_F(PrincipalBD, CentreSwitchAndPrintSettingsOpenWithoutTouchingTheMainWindow)
{
    // The two registrations come before the entries are triggered, so that the names in the table
    // can be opened.
    registrarPantallasAcceso();
    registrarPantallasImpresion();
    const std::pair<const char *, const char *> casos[] = {
        {"ch_menu_grupo", "Form_CambiarGrupo"}, {"pimp_menu", "Form_ConfImpresion"}};
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    for (const auto &[entrada, pantalla] : casos) {
        SCOPED_TRACE(entrada);
        m->accion(QString::fromLatin1(entrada))->trigger();
        // Nothing is closed between the turns, so the second window opens while the first is still
        // there.
        EXPECT_TRUE(abierta(pantalla));
        EXPECT_TRUE(m->Timer_Activo()->Enabled());
        EXPECT_TRUE(toolbarVisible(m));
    }
}
