// A screen the user closes or minimizes from its title bar (the window manager's close box,
// Alt+F4, its minimize button) opens again from the entry that opened it: loaded afresh when it
// was unloaded, brought back when it was only minimized; a screen whose closing handler
// refuses stays as it was.

#include "demo_prueba.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

enum class Barra { Cerrar, Minimizar };

// What the title bar of the screen's window does: the window manager's close or minimize
// reaches a window of its own through the platform, a window inside the main window through
// the buttons of its own title bar.
void usarBarra(Formulario *f, Barra que)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget())) {
        if (que == Barra::Cerrar)
            sub->close();
        else
            sub->showMinimized();
    } else {
        QWindow *ventana = f->windowHandle();
        ASSERT_NE(ventana, nullptr);
        if (que == Barra::Cerrar)
            ventana->close();
        else
            ventana->showMinimized();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The screen is shown, not minimized, and the window the user works in.
void enUso(Formulario *f, Form_MenuPrincipal *m)
{
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->cargado());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget())) {
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_EQ(m->areaMdi()->activeSubWindow(), sub);
    } else {
        EXPECT_FALSE(f->isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
}

class BarraTitulo : public DemoBD
{};

} // namespace

TEST_F(BarraTitulo, LaPantallaCerradaOMinimizadaVuelveASuEntrada)
{
    const struct Caso
    {
        const char *usuario;
        const char *entrada; // nullptr: the main window, which the login shows
        const char *pantalla;
        Barra barra;
        bool sigue; // the closing handler refuses: the same screen stays
    } casos[] = {
        {"subasta1", "Toolbar1(6)", "Form_Subasta_2T", Barra::Cerrar, false},
        {"subasta1", "Toolbar1(6)", "Form_Subasta_2T", Barra::Minimizar, true},
        {"subasta1", "subasta_menu", "Form_Subasta_2T", Barra::Minimizar, true},
        {"taquilla1", "vg_menu", "Form_Venta_WIN", Barra::Cerrar, false},
        {"taquilla1", "vg_menu", "Form_Venta_WIN", Barra::Minimizar, true},
        {"admin", "winremate_menu", "Form_Admin_Remate", Barra::Cerrar, false},
        {"admin", "winremate_menu", "Form_Admin_Remate", Barra::Minimizar, true},
        // Asked whether to leave the system, the user answers No.
        {"admin", nullptr, "Form_MenuPrincipal", Barra::Cerrar, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.usuario << " " << (c.entrada ? c.entrada : "login")
                                        << (c.barra == Barra::Cerrar ? " cerrar" : " minimizar"));
        entrar(QString::fromLatin1(c.usuario));
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(m, nullptr);
        const QString nombre = QString::fromLatin1(c.pantalla);
        const auto abrir = [&] {
            if (c.entrada)
                m->accion(QString::fromLatin1(c.entrada))->trigger();
            else
                pantallas::mostrar(nombre);
            QApplication::processEvents();
            return pantallas::existente(nombre);
        };

        const QPointer<Formulario> antes = abrir();
        enUso(antes, m);
        dlg().limpiar();
        if (!c.entrada)
            dlg().responder(dialogos::Respuesta::No);
        usarBarra(antes, c.barra);
        EXPECT_EQ(!antes.isNull(), c.sigue);
        EXPECT_EQ(dlg().mensajes(), c.entrada ? QStringList()
                                              : QStringList{QStringLiteral(
                                                    "Esta seguro de salir del sistema")});

        Formulario *despues = abrir();
        enUso(despues, m);
        EXPECT_EQ(despues == antes.data(), c.sigue);
        salir();
    }
}

// The main window keeps its caption with the centre's name, as it shows it from the login,
// while the administrations open inside it or beside it and once they close.
TEST_F(BarraTitulo, ElMenuPrincipalConservaSuTituloConElCentro)
{
    const struct Paso
    {
        const char *pantalla; // whose button is pressed; nullptr: an entry of the main window
        const char *control;
        const char *cerrar; // the screen then closed from its title bar, if any
    } pasos[] = {
        {nullptr, "admin_mc", "form_Admin_MC"},
        {nullptr, "admin_mc", nullptr},
        {"form_Admin_MC", "Command2", "Form_combinaciones"},
        {"form_Admin_MC", "Command1", nullptr},
        {nullptr, "ctf_menu", nullptr},
        {"Form_Admin_TF", "Bton_Salir", nullptr},
    };
    entrar(QStringLiteral("admin"));
    Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
    ASSERT_NE(m, nullptr);
    const QString titulo = QStringLiteral("MENU PRINCIPAL -  ") + s.Sesion_ch;
    ASSERT_EQ(m->windowTitle(), titulo);
    for (const Paso &p : pasos) {
        SCOPED_TRACE(testing::Message() << (p.pantalla ? p.pantalla : "menu") << " " << p.control);
        const QString control = QString::fromLatin1(p.control);
        if (!p.pantalla) {
            m->accion(control)->trigger();
        } else {
            Formulario *f = pantallas::existente(QString::fromLatin1(p.pantalla));
            ASSERT_NE(f, nullptr);
            f->findChild<QAbstractButton *>(control)->click();
        }
        QApplication::processEvents();
        if (p.cerrar) {
            Formulario *f = pantallas::existente(QString::fromLatin1(p.cerrar));
            ASSERT_NE(f, nullptr);
            usarBarra(f, Barra::Cerrar);
        }
        EXPECT_EQ(m->windowTitle(), titulo);
        EXPECT_EQ(m->windowHandle()->title(), titulo);
    }
    salir();
}
