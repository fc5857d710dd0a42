// The Winners sale window takes a play typed the moment it opens, whichever way the seller
// opens it, and the next play after the last one's panel closes: the keys go to the window as
// the window system delivers them, to whatever box has the focus, with no wait.

#include "demo_prueba.h"

#include "ganadores/form_venta_win.h"
#include "macuare/form_venta_mc.h"
#include "plataforma/ui/controles.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class VentaAlAbrir : public DemoBD
{
protected:
    // Keys typed into the window as a seller types them: each one to the window that shows
    // them, never to a chosen box.
    static void teclear(QWidget *ventana, const QString &teclas)
    {
        QWindow *w = ventana->window()->windowHandle();
        ASSERT_NE(w, nullptr);
        for (const QChar c : teclas) {
            if (c == u'\n')
                QTest::keyClick(w, Qt::Key_Return);
            else
                QTest::keyClick(w, Qt::Key(c.unicode()), Qt::NoModifier);
        }
    }

    qint64 boletos() const
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero();
    }
};

} // namespace

TEST_F(VentaAlAbrir, TheWinnersWindowSellsWhatIsTypedTheMomentItOpens)
{
    struct Caso
    {
        const char *usuario;
        const char *entrada;   // what opens it: the main window's entry
        const char *desde;     // a sale window that then opens it with F1 (empty: none)
    } casos[] = {
        {"taquilla1", "Toolbar1(1)", ""},
        {"admin", "Toolbar1(5)", "Form_Venta_TF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        entrar(QLatin1String(c.usuario));
        s.Grupo_verboletostaq = 1;
        const qint64 antes = boletos();
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(m, nullptr);
        m->accion(QLatin1String(c.entrada))->trigger();
        if (*c.desde) {
            Formulario *venta = pantallas::existente(QLatin1String(c.desde));
            ASSERT_NE(venta, nullptr);
            // The seller works in that window first: its shortcuts answer once it is active.
            venta->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(venta));
            QTest::keyClick(venta->window()->windowHandle(), Qt::Key_F1);
        }
        auto *w = qobject_cast<ganadores::Form_Venta_WIN *>(
            pantallas::existente(QStringLiteral("Form_Venta_WIN")));
        ASSERT_NE(w, nullptr) << dlg().mensajes().join(u'|').toStdString();
        ASSERT_TRUE(w->isVisible());

        teclear(w, QStringLiteral("5\n3\n"));
        EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("5"));
        EXPECT_EQ(w->Text_caballo->text(), QStringLiteral("3"));
        EXPECT_TRUE(w->Boton_Procesar->isEnabled());
        teclear(w, QStringLiteral("\n"));
        EXPECT_EQ(boletos(), antes + 1) << dlg().mensajes().join(u'|').toStdString();
        // The last play's panel takes the Enter that closes it; the next play goes on at once.
        ASSERT_TRUE(w->Frame2->isVisible());
        teclear(w, QStringLiteral("\n"));
        EXPECT_FALSE(w->Frame2->isVisible());
        teclear(w, QStringLiteral("2\n4\n\n"));
        EXPECT_EQ(boletos(), antes + 2) << dlg().mensajes().join(u'|').toStdString();
        EXPECT_EQ(w->Label_info[1]->text(), QStringLiteral("4"));
        salir();
    }
}

// The Macuare window takes a play typed the moment it opens, on a small screen too, where its
// contents scroll: the seven legs typed at once land in C1 to C7, and C1 shows its focus colour.
TEST_F(VentaAlAbrir, TheMacuareWindowTakesTheLegsTypedTheMomentItOpensOnEveryScreen)
{
    for (const QSize tamano : {QSize(1280, 1024), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << tamano.width() << "x" << tamano.height());
        Formulario *f = abrirEnPantalla(QStringLiteral("taquilla1"),
                                        QStringLiteral("form_Venta_MC"),
                                        QStringLiteral("Toolbar1(2)"), tamano);
        auto *w = qobject_cast<macuare::Form_Venta_MC *>(f);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->Text_datos[0]->palette().color(QPalette::Base), QColor(255, 255, 128));
        teclear(w, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n"));
        QStringList patas;
        for (const TextBox *t : std::as_const(w->Text_datos))
            patas << t->text();
        EXPECT_EQ(patas.join(u' '), QStringLiteral("1 2 3 4 5 6 7"));
        EXPECT_EQ(QApplication::focusWidget(), w->Text_nombre);
        salir();
    }
}

// A sale window opened from the main window's toolbar fills the screen it opens on, as it does
// when another sale window shows it.
TEST_F(VentaAlAbrir, EverySaleWindowOpensMaximised)
{
    const struct Caso
    {
        const char *usuario;
        const char *pantalla;
        const char *entrada;
    } casos[] = {
        {"taquilla1", "Form_Venta_WIN", "Toolbar1(1)"},
        {"taquilla1", "form_Venta_MC", "Toolbar1(2)"},
        {"tablafija1", "Form_Venta_TF", "Toolbar1(5)"},
    };
    for (const QSize tamano : {QSize(1280, 1024), QSize(800, 600)}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.pantalla << " " << tamano.width() << "x"
                                            << tamano.height());
            Formulario *f = abrirEnPantalla(QLatin1String(c.usuario), QLatin1String(c.pantalla),
                                            QLatin1String(c.entrada), tamano);
            ASSERT_NE(f, nullptr) << dlg().mensajes().join(u'|').toStdString();
            EXPECT_TRUE(f->window()->isMaximized());
            salir();
        }
    }
}
