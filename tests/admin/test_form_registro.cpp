/*
 * Checks how the two registration screens react to keys, focus and the mouse. Each case opens a
 * screen under an administrator session, waits until the window is active, calls Nuevo(), acts on
 * one control and reads back the focus, text or colour. The window is then unloaded and its
 * deferred deletion delivered, so the next case starts with a new one, often of the same name.
 * Test data that the lists show must be in the database before the screen opens.
 */
#include "admin_prueba.h"

#include "admin/form_registro.h"
#include "soporte/raton.h"

#include <QTest>

namespace {

using FormRegistroTeclas = AdminPrueba;

// Keys of the text fields on both screens: Enter moves on, Backspace in an empty box moves
// back, the centres screen upper-cases what is typed.
TEST_F(FormRegistroTeclas, EnterAndBackspaceMoveTheFocus)
{
    struct Caso
    {
        const char *pantalla;
        int caja;
        const char *teclas; // typed first
        Qt::Key tecla;
        const char *foco; // objectName of the control that has the focus afterwards
        const char *texto; // text of the box afterwards
    };
    // The edges are covered as well as the normal steps. Box 15 of Form_Hipicos keeps the focus on
    // Enter, and box 0 keeps it on Backspace. Backspace on "x" just deletes the letter: the box
    // ends empty but the focus stays, since it moves back only from a box that was already empty.
    const Caso casos[] = {
        {"Form_Usuarios", 0, "ab", Qt::Key_Return, "Text_datos(1)", "ab"},
        {"Form_Usuarios", 2, "", Qt::Key_Return, "Combo_estatus", ""},
        {"Form_Usuarios", 1, "", Qt::Key_Backspace, "Text_datos(0)", ""},
        {"Form_Usuarios", 1, "x", Qt::Key_Backspace, "Text_datos(1)", ""},
        {"Form_Hipicos", 0, "ab 1", Qt::Key_Return, "Text_datos(1)", "AB 1"},
        {"Form_Hipicos", 14, "", Qt::Key_Return, "Text_datos(15)", ""},
        {"Form_Hipicos", 15, "", Qt::Key_Return, "Text_datos(15)", ""},
        {"Form_Hipicos", 5, "", Qt::Key_Backspace, "Text_datos(4)", ""},
        {"Form_Hipicos", 0, "", Qt::Key_Backspace, "Text_datos(0)", ""},
    };
    sesion(QStringLiteral("oculto"), QStringLiteral("Administrador Oculto"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + std::to_string(c.caja));
        auto *w = qobject_cast<FormRegistro *>(pantallas::mostrar(QLatin1String(c.pantalla)));
        ASSERT_NE(w, nullptr);
        // Qt gives keyboard focus only inside an active window. Without this wait focusWidget()
        // could be null and the checks would depend on timing.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Nuevo();
        TextBox *t = texto(w, c.caja);
        t->setFocus(Qt::TabFocusReason);
        // An empty string types nothing, so the case then tests the single key on an empty box. On
        // the centres screen "ab 1" has to become "AB 1".
        QTest::keyClicks(t, QString::fromUtf8(c.teclas));
        QTest::keyClick(t, c.tecla);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        EXPECT_EQ(t->text(), QString::fromUtf8(c.texto));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FormRegistroTeclas, FocusColours)
{
    sesion(QStringLiteral("oculto"), QStringLiteral("Administrador Oculto"));
    // This array has the name of the namespace used in the loop. That is legal because a name
    // before :: is looked up among namespaces and types, ignoring variables.
    const std::pair<const char *, QColor> pantallas[] = {{"Form_Usuarios", QColor(169, 216, 248)},
                                                         {"Form_Hipicos", QColor(255, 255, 128)}};
    for (const auto &[nombre, color] : pantallas) {
        SCOPED_TRACE(nombre);
        auto *w = qobject_cast<FormRegistro *>(pantallas::mostrar(QLatin1String(nombre)));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Nuevo();
        texto(w, 0)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(FormRegistro::fondo(texto(w, 0)), color);
        texto(w, 1)->setFocus(Qt::TabFocusReason);
        // Both boxes are checked after the move: the one left must go back to white as the new one
        // takes the colour.
        EXPECT_EQ(FormRegistro::fondo(texto(w, 0)), QColor(Qt::white));
        EXPECT_EQ(FormRegistro::fondo(texto(w, 1)), color);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A list that fills itself when it gets the focus keeps a choice made with the mouse in its
// own drop-down: the focus coming back from the drop-down does not refill it.
TEST_F(FormRegistroTeclas, ListsKeepAChoiceMadeWithTheMouse)
{
    // The centre and the subgroups are created before any screen opens, so the lists can find them
    // when they fill.
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
    b->subgrupo({.subgrupo = QStringLiteral("SG1"), .nombre = QStringLiteral("Grupo Uno")});
    b->subgrupo({.subgrupo = QStringLiteral("SG2"), .nombre = QStringLiteral("Grupo Dos")});
    struct Caso
    {
        const char *pantalla;
        const char *lista;
        const char *elegido;
    };
    // Combo_grupo exists on both screens with different contents: centre codes such as CH2 on the
    // users screen, subgroup names such as "Grupo Dos" on the centres screen.
    const Caso casos[] = {
        {"Form_Usuarios", "Combo_grupo", "CH2"},
        {"Form_Usuarios", "Combo_Carreras2", "Centro Dos"},
        {"Form_Hipicos", "Combo_grupo", "Grupo Dos"},
    };
    sesion(QStringLiteral("oculto"), QStringLiteral("Administrador Oculto"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.lista);
        auto *w = qobject_cast<FormRegistro *>(pantallas::mostrar(QLatin1String(c.pantalla)));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->Nuevo();
        auto *lista = control<QComboBox>(w, QLatin1String(c.lista));
        // The focus comes first because it is what fills the list; the mouse needs an entry to
        // choose.
        lista->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(elegirConRaton(lista, QString::fromUtf8(c.elegido)));
        // By now the drop-down has closed and given the focus back. A refill at that moment would
        // have lost the choice, and the text would differ.
        EXPECT_EQ(lista->currentText(), QString::fromUtf8(c.elegido));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
