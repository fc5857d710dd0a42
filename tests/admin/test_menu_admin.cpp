/*
 * Opens each record screen from the main menu by running its menu command, then unloads it and
 * checks the main window's toolbar and timer before and after.
 */
#include "core/principal_prueba.h"

#include "admin/form_registro.h"
#include "admin/pantallas_admin.h"
#include "core/comandos.h"
#include "plataforma/ui/controles.h"

namespace {

class MenuAdmin : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        registrarPantallasAdmin();
    }
};

// The main menu opens the two record screens; closing them, whichever entry opened them,
// gives the main window back its timer and its toolbar.
TEST_F(MenuAdmin, ClosingAScreenGivesTheMainWindowBack)
{
    struct Caso
    {
        const char *entrada;
        const char *pantalla;
        // True when the entry is expected to stop Timer_Activo while the screen is open. User_gere
        // and cu_menu open the same screen and differ only in this.
        bool paraTimer;
    };
    const Caso casos[] = {{"User_gere", "Form_Usuarios", true},
                          {"cu_menu", "Form_Usuarios", false},
                          {"grupos_menu", "Form_Hipicos", false}};
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    ASSERT_NE(m, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        comandos::ejecutar(*m, QLatin1String(c.entrada));
        auto *f = qobject_cast<FormRegistro *>(pantallas::existente(QLatin1String(c.pantalla)));
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(toolbarVisible(m));
        EXPECT_EQ(m->Timer_Activo()->Enabled(), !c.paraTimer);
        f->Unload();
        // Delivers pending deferred deletions now, as no event loop runs between the passes to do
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(toolbarVisible(m));
        EXPECT_TRUE(m->Timer_Activo()->Enabled());
    }
}

} // namespace
