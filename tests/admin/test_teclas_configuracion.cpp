/*
 * Sends real key and mouse events to the configuration screen and checks what text remains, where
 * the focus goes and which controls show. The fixture opens the screen once per test, and enfocar
 * brings a box's tab to the front before giving it the focus. The tests mostly empty a box through
 * fijarTexto and then type into it, so the result comes from the key handling. Tables of cases
 * cover the character filters, the moves between boxes and the proposed dead-heat values.
 */
#include "configuracion_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Keys typed into the boxes of the configuration screen.
class TeclasConfiguracion : public ConfiguracionPrueba
{
protected:
    void SetUp() override
    {
        ConfiguracionPrueba::SetUp();
        w = abrir();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use w without checking it again.
        ASSERT_NE(w, nullptr);
    }

    // Shows the tab that holds the box and puts the focus in it.
    QWidget *enfocar(const QString &caja)
    {
        QWidget *c = control(w, caja);
        if (!c)
            return nullptr;
        // A widget on a tab page that is not in front cannot take the focus, so the outer tabs are
        // switched first and then the inner ones. A box that lies outside the inner tabs leaves
        // them as they are.
        auto *tabs = control<QTabWidget>(w, QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(c))
                tabs->setCurrentIndex(i);
        }
        auto *interno = control<QTabWidget>(w, QStringLiteral("SSTab2"));
        for (int i = 0; i < interno->count(); ++i) {
            if (interno->widget(i)->isAncestorOf(c))
                interno->setCurrentIndex(i);
        }
        c->setFocus(Qt::MouseFocusReason);
        // The function returns a value, and the fatal ASSERT macros work only in functions
        // returning void. The caller checks for null itself.
        EXPECT_TRUE(c->hasFocus()) << caja.toStdString();
        return c;
    }

    // Gives an empty name when nothing has the focus, so a lost focus shows up as a failed
    // comparison and not as a crash.
    QString foco() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                           : QString();
    }

    admin::Form_ConfiguracionGeneral *w = nullptr;
};

TEST_F(TeclasConfiguracion, FiltrosDeCaracteres)
{
    // The filter depends on the box. Rule boxes drop points and letters but keep comma and minus,
    // so 1.5,-a leaves 15,- there. Text_Cupo keeps digits only, turning 12,-3 into 123. The last
    // two rows let everything through.
    const struct { const char *caja; const char *tecleado; const char *queda; } casos[] = {
        {"Text_datos(0)", "1.5,-a", "15,-"},
        {"Text_datos(5)", "2x0", "20"},
        {"Text_datos(6)", "Ana", "Ana"},
        {"Text_datos_ganadores(2)", "3.0,5", "30,5"},
        {"Text_datos_ganadores(30)", "-7b", "-7"},
        {"Text_Cupo", "12,-3", "123"},
        {"Text_datos_tf(0)", "a.b", "a.b"},
        {"Text_datos_subasta(1)", "x,1", "x,1"},
    };
    for (const auto &c : casos) {
        QWidget *caja = enfocar(QLatin1String(c.caja));
        ASSERT_NE(caja, nullptr);
        w->fijarTexto(QLatin1String(c.caja), QString());
        QTest::keyClicks(caja, QLatin1String(c.tecleado));
        EXPECT_EQ(w->textoDe(QLatin1String(c.caja)), QLatin1String(c.queda)) << c.caja;
    }
}

// Enter and Backspace (in an empty box) walk the focus within each array of boxes.
TEST_F(TeclasConfiguracion, EnterYRetroceso)
{
    // Each array is a chain with ends: Enter on its last box and Backspace on box 0 leave the
    // focus where it is. Text_datos(6) also keeps it on Enter, because there the key adds a new
    // line.
    const struct { const char *caja; Qt::Key tecla; const char *destino; } casos[] = {
        {"Text_datos(0)", Qt::Key_Return, "Text_datos(1)"},
        {"Text_datos(3)", Qt::Key_Return, "Text_datos(4)"},
        {"Text_datos(4)", Qt::Key_Return, "Text_datos(4)"},
        {"Text_datos(1)", Qt::Key_Backspace, "Text_datos(0)"},
        {"Text_datos(6)", Qt::Key_Backspace, "Text_datos(5)"},
        {"Text_datos(6)", Qt::Key_Return, "Text_datos(6)"},
        {"Text_datos_tf(2)", Qt::Key_Return, "Text_datos_tf(3)"},
        {"Text_datos_tf(3)", Qt::Key_Return, "Text_datos_tf(3)"},
        {"Text_datos_tf(0)", Qt::Key_Backspace, "Text_datos_tf(0)"},
        {"Text_datos_tf(4)", Qt::Key_Backspace, "Text_datos_tf(3)"},
        {"Text_datos_mc(0)", Qt::Key_Return, "Text_datos_mc(1)"},
        {"Text_datos_mc(3)", Qt::Key_Backspace, "Text_datos_mc(2)"},
        {"Text_datos_subasta(6)", Qt::Key_Return, "Text_datos_subasta(7)"},
        {"Text_datos_subasta(7)", Qt::Key_Return, "Text_datos_subasta(7)"},
        {"Text_datos_ganadores(0)", Qt::Key_Return, "Text_datos_ganadores(1)"},
        {"Text_datos_ganadores(21)", Qt::Key_Return, "Text_datos_ganadores(22)"},
        {"Text_datos_ganadores(44)", Qt::Key_Return, "Text_datos_ganadores(44)"},
        {"Text_datos_ganadores(0)", Qt::Key_Backspace, "Text_datos_ganadores(0)"},
        {"Text_datos_ganadores(4)", Qt::Key_Backspace, "Text_datos_ganadores(3)"},
        // Box 14 to the dead-heat box 15, closed unless the option is "La Mitad".
        {"Text_datos_ganadores(13)", Qt::Key_Return, "Text_datos_ganadores(14)"},
    };
    for (const auto &c : casos) {
        QWidget *caja = enfocar(QLatin1String(c.caja));
        ASSERT_NE(caja, nullptr);
        // Backspace moves the focus only from an empty box; with text in it, it would delete a
        // character.
        w->fijarTexto(QLatin1String(c.caja), QString());
        QTest::keyClick(caja, c.tecla);
        EXPECT_EQ(foco(), QLatin1String(c.destino)) << c.caja << " " << int(c.tecla);
    }
    // The several-line boxes take Enter as a new line.
    QWidget *mensaje = enfocar(QStringLiteral("Text_datos(6)"));
    w->fijarTexto(QStringLiteral("Text_datos(6)"), QString());
    QTest::keyClicks(mensaje, QStringLiteral("a"));
    QTest::keyClick(mensaje, Qt::Key_Return);
    QTest::keyClicks(mensaje, QStringLiteral("b"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos(6)")), QStringLiteral("a\nb"));
    // The focused rule box is painted light yellow, and white when it loses the focus.
    QWidget *regla = enfocar(QStringLiteral("Text_datos_ganadores(7)"));
    EXPECT_EQ(regla->palette().color(QPalette::Base), QColor(255, 255, 192));
    // Focusing the next box is what takes the focus from box 7 and should restore its white.
    enfocar(QStringLiteral("Text_datos_ganadores(8)"));
    EXPECT_EQ(regla->palette().color(QPalette::Base), QColor(Qt::white));
}

// Enter in a band's value box proposes the band's dead-heat value, then moves on.
TEST_F(TeclasConfiguracion, EmpatePropuesto)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = 100"));
    const struct
    {
        const char *empate;   // dead-heat option
        const char *tipo;     // kind of the band (bands 1 to 4)
        int valor;            // value box
        const char *tecleado;
        const char *propuesto; // text of the band's dead-heat box afterwards
        int foco;             // box with the focus afterwards
    } casos[] = {
        {"General", "Fijo", 2, "300", "100", 3},
        {"General", "+ Casa", 5, "50", "25", 6},
        {"General", "Fijo", 8, "50", "-25", 9},
        {"General", "", 14, "7", "3,5", 14},
        {"La Mitad", "", 14, "7", "3,5", 15},
        {"General", "Fijo", 11, "", "sin cambio", 11},
    };
    for (const auto &c : casos) {
        w->fijarTexto(QStringLiteral("ComboEmpateMin"), QLatin1String(c.empate));
        // Value boxes are 2, 5, 8, 11 and 14, so box 8 gives band 3. The dead-heat boxes follow
        // from 15 on, which puts band 3 at box 17.
        const int banda = (c.valor - 2) / 3 + 1;
        // Only bands 1 to 4 have a box for the kind; the fifth has none to set.
        if (banda <= 4)
            w->fijarTexto(QStringLiteral("Combo_TipoDiv%1").arg(banda), QLatin1String(c.tipo));
        const QString empate = QStringLiteral("Text_datos_ganadores(%1)").arg(14 + banda);
        // A text no calculation could produce, so a box that was left alone can be told from one
        // that was filled.
        w->fijarTexto(empate, QStringLiteral("sin cambio"));
        const QString caja = QStringLiteral("Text_datos_ganadores(%1)").arg(c.valor);
        QWidget *v = enfocar(caja);
        ASSERT_NE(v, nullptr);
        w->fijarTexto(caja, QString());
        QTest::keyClicks(v, QLatin1String(c.tecleado));
        QTest::keyClick(v, Qt::Key_Return);
        EXPECT_EQ(w->textoDe(empate), QString::fromUtf8(c.propuesto)) << caja.toStdString();
        EXPECT_EQ(foco(), QStringLiteral("Text_datos_ganadores(%1)").arg(c.foco));
    }
}

TEST_F(TeclasConfiguracion, PanelYVisibilidades)
{
    EXPECT_FALSE(w->panelAbierto());
    enfocar(QStringLiteral("Text_datos(0)"));
    QTest::mouseClick(control(w, QStringLiteral("Image1")), Qt::LeftButton);
    EXPECT_TRUE(w->panelAbierto());
    QTest::mouseClick(control(w, QStringLiteral("Image2")), Qt::LeftButton);
    EXPECT_FALSE(w->panelAbierto());

    // "Cupo por Taquilla Ganadores" only while "Cupo Individual por CH" reads exactly "NO".
    for (const char *texto : {"NO", "SI", "no"}) {
        w->fijarTexto(QStringLiteral("Combo11"), QLatin1String(texto));
        const bool visto = QLatin1String(texto) == QLatin1String("NO");
        // isHidden reads the control's own state, so the check holds even if its tab is not in
        // front.
        EXPECT_EQ(control(w, QStringLiteral("Combo5"))->isHidden(), !visto) << texto;
        EXPECT_EQ(control(w, QStringLiteral("N(22)"))->isHidden(), !visto) << texto;
    }

    // The auction kinds are one choice; "4 TABLAS" shows "Activar quitar Pote".
    enfocar(QStringLiteral("Text_datos_subasta(0)"));
    auto *tres = control<QAbstractButton>(w, QStringLiteral("Check4"));
    auto *cuatro = control<QAbstractButton>(w, QStringLiteral("Check5"));
    cuatro->click();
    EXPECT_FALSE(control(w, QStringLiteral("Combo30"))->isHidden());
    tres->click();
    EXPECT_FALSE(cuatro->isChecked());
    EXPECT_TRUE(control(w, QStringLiteral("Combo30"))->isHidden());
    // A second click on the chosen kind clears it, so having no kind selected is allowed, unlike
    // with radio buttons.
    tres->click();
    EXPECT_FALSE(tres->isChecked());

    // The Macuare message takes at most 45 characters.
    QWidget *mensaje = enfocar(QStringLiteral("Text_datos_mc(3)"));
    QTest::keyClicks(mensaje, QString(50, u'x'));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_mc(3)")), QString(45, u'x'));
}

} // namespace
