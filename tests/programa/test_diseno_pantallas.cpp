// Every screen of the program, opened as the user sees it, passes the layout check: whole
// texts, every control inside its window, nothing over another's text, no blank button, the
// window on the screen. So does each panel the screen shows over its controls, opened through
// the control that opens it.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "pantallas_programa.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/sitio.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Screens whose faults are known and mended elsewhere; each one leaves the list once it
// passes.
const QStringList kConocidas = {};

// The screens made for the small 800x600 board.
bool esPequena(const QString &nombre)
{
    return nombre.endsWith(QLatin1String("_800"));
}

QStringList todas()
{
    registrarPantallasDelPrograma();
    return pantallas::registradas();
}

// The controls that open a panel sized on opening, one at a time (Escape closes each): a
// button, or a picture the user clicks.
const QMap<QString, QStringList> kAbridores = {
    {QStringLiteral("Form_Admin_Win"), {"Bton_Procesar", "Image11", "Image4"}},
    {QStringLiteral("Form_Admin_TF"), {"Bton_Procesar", "Image4"}},
    {QStringLiteral("form_Admin_MC"), {"Boton_Buscar", "boton_cobrar", "Boton_modificar"}},
    {QStringLiteral("Form_Venta_WIN"),
     {"boton_informacion", "boton_cobrar", "Boton_Buscar", "boton_cuadrefinal",
      "boton_pantallacliente"}},
    {QStringLiteral("Form_Venta_TF"),
     {"boton_cobrar", "Boton_Buscar", "boton_cuadrefinal", "boton_pantallacliente"}},
    {QStringLiteral("form_Venta_MC"), {"boton_cobrar", "Boton_Buscar", "Boton_BRESUDIARIO"}},
};

// The other panels a screen shows over its controls: its frames hidden at first, at the
// place and size they have.
QList<QWidget *> panelesOcultos(QWidget *pantalla)
{
    QList<QWidget *> l;
    for (QWidget *w : pantalla->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isHidden() || qobject_cast<QLabel *>(w))
            continue;
        if (!qobject_cast<QFrame *>(w) && !qobject_cast<QGroupBox *>(w))
            continue;
        if (!w->objectName().startsWith(QLatin1String("Frame"), Qt::CaseInsensitive))
            continue;
        // Only a frame whose parent shows: the inner frames show with their own. The pages of
        // a tab set show through their tabs.
        if (w->parentWidget() && w->parentWidget()->isVisible()
            && !qobject_cast<QStackedWidget *>(w->parentWidget()))
            l << w;
    }
    return l;
}

QList<QWidget *> visibles(QWidget *pantalla)
{
    QList<QWidget *> l;
    for (QWidget *w : pantalla->findChildren<QWidget *>()) {
        if (!w->isWindow() && w->isVisible())
            l << w;
    }
    return l;
}

class DisenoPantallas : public PrincipalBD, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        diseno::usarFuentePantalla();
        Constructores b(cn);
        b.hipodromo({.hipodromo = QStringLiteral("La Rinconada"), .id_hipodromo = 1});
        for (int c = 1; c <= 3; ++c)
            b.carrera({.fecha = QDate(2026, 12, 16), .carrera = c, .caballos = 12});
        b.usuario({.usuario = QStringLiteral("admin"), .grupo = QStringLiteral("CH1"),
                   .nombre = QStringLiteral("Administrador Uno"),
                   .nivel = QStringLiteral("Administrador")});
        s.Sesion_usuario = QStringLiteral("admin");
        s.Sesion_nombre = QStringLiteral("Administrador Uno");
        s.Sesion_nivel = QStringLiteral("Administrador");
        // The centre is named as a real one is, so that the lists of centres show real names.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET ch = ? WHERE grupo = 'CH1'"),
                     {QStringLiteral("Centro Principal")});
        s.Sesion_ch = QStringLiteral("Centro Principal");
        s.Abrir_Grupos();
        todas();
    }

    // The sale switches of the configuration row, as the sale windows read them on their
    // refresh.
    void abrirVentas(bool abiertas)
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = ?, venta_tf = ?, "
                                    "venta_macuare = ?"),
                     {int(abiertas), int(abiertas), int(abiertas)});
    }

    // The auction switch of the configuration row: the current race open for auction.
    void abrirRemate()
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 1"));
    }

    // A Tabla Fija ticket of the centre on the operating date, for a search to find.
    void boletoTablaFija()
    {
        cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                    "grupo, hora, fecha, estatus, nu_boleto, cobrado) VALUES "
                                    "(1, 1, 1, 10, 'taq1', 'CH1', '12:00:00', ?, 0, '', 0)"),
                     {QDate(2026, 12, 16)});
    }

    // The states a screen changes into while it shows, each checked as well: a sale window
    // (and the Macuare administration, whose indicator says "CERRADO") with its sale closed
    // and opened again (its refresh reads the switch), an administration
    // after a search that found tickets, an auction board with its race open for auction (its
    // row numbers enabled), on its big table and on its small one.
    QList<std::function<void()>> cambiosDeEstado(const QString &nombre, Formulario *f)
    {
        const auto refrescar = [f] {
            if (auto *t = f->findChild<Temporizador *>(QStringLiteral("Timer1")))
                t->disparar();
        };
        if (nombre == QLatin1String("form_Venta_MC") || nombre == QLatin1String("Form_Venta_TF")
            || nombre == QLatin1String("Form_Venta_WIN")
            || nombre == QLatin1String("form_Admin_MC"))
            return {[this, refrescar] { abrirVentas(false); refrescar(); },
                    [this, refrescar] { abrirVentas(true); refrescar(); }};
        if (nombre == QLatin1String("Form_Admin_TF"))
            return {[this, f] {
                abrirBDLocal();
                boletoTablaFija();
                auto *pestanas = f->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
                pestanas->setCurrentIndex(1);
                f->findChild<QAbstractButton *>(QStringLiteral("bton_buscar"))->click();
            }};
        auto *tablita = f->findChild<QAction *>(QStringLiteral("vertablatita_menu"));
        if (!tablita)
            return {};
        QList<std::function<void()>> l{[this, refrescar] { abrirRemate(); refrescar(); }};
        if (tablita->isEnabled())
            l << [tablita] { tablita->trigger(); };
        return l;
    }
};

} // namespace

TEST_P(DisenoPantallas, ShowsEveryTextWholeInsideTheScreen)
{
    const QString nombre = GetParam();
    const QSize pantalla = esPequena(nombre) ? diseno::kPantallaPequena : diseno::kPantalla;
    Formulario *f = pantallas::mostrar(nombre);
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(pantallas::existente(nombre) == f && f->isVisible())
        << nombre.toStdString() << " did not open: " << dlg().mensajes().join(" | ").toStdString();

    QList<diseno::Falla> fallas;
    // HIPICO_CAPTURAS names a folder where each state checked is saved as a picture, to look at.
    const QString capturas = qEnvironmentVariable("HIPICO_CAPTURAS");
    int captura = 0;
    const auto revisar = [&] {
        QApplication::processEvents();
        if (!capturas.isEmpty())
            f->grab().save(QStringLiteral("%1/%2-%3.png").arg(capturas, nombre).arg(++captura));
        for (const diseno::Falla &falla : diseno::revisar(f, pantalla)) {
            if (!fallas.contains(falla))
                fallas << falla;
        }
    };
    revisar();
    // Every page of its tabs, and every panel it shows over its controls.
    for (QTabWidget *t : f->findChildren<QTabWidget *>()) {
        const int antes = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            revisar();
        }
        t->setCurrentIndex(antes);
    }
    // The panels this test marks as shown on demand; the others the screen marked itself, and
    // Escape closes them.
    QSet<QWidget *> marcados;
    for (const QString &abridor : kAbridores.value(nombre)) {
        SCOPED_TRACE(abridor.toStdString());
        auto *b = f->findChild<QWidget *>(abridor);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        const QList<QWidget *> antes = visibles(f);
        if (auto *boton = qobject_cast<QAbstractButton *>(b))
            boton->click();
        else
            QTest::mouseClick(b, Qt::LeftButton);
        // What the control opened is a panel shown on demand over the screen.
        QList<QWidget *> abiertos;
        bool cierraConEscape = false;
        for (QWidget *w : visibles(f)) {
            if (!antes.contains(w) && w->parentWidget() && antes.contains(w->parentWidget())) {
                cierraConEscape = cierraConEscape
                                  || (diseno::esEmergente(w) && !marcados.contains(w));
                if (!diseno::esEmergente(w)) {
                    diseno::marcarEmergente(w);
                    marcados.insert(w);
                }
                abiertos << w;
            }
        }
        EXPECT_FALSE(abiertos.isEmpty()) << abridor.toStdString() << " opened nothing";
        revisar();
        // Escape closes what the button opened, where the screen lets it; anything left goes
        // back as it was.
        if (cierraConEscape) {
            QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : f;
            QTest::keyClick(destino, Qt::Key_Escape);
        }
        for (QWidget *w : visibles(f)) {
            if (!antes.contains(w) && w->parentWidget() && antes.contains(w->parentWidget()))
                w->hide();
        }
    }
    // The other hidden panels, shown over the screen as it shows them: one that its container's
    // layout places shows in its place, one laid over the screen where its opener last put it
    // (a panel no opener has placed yet is checked through its opener, named above).
    for (QWidget *panel : panelesOcultos(f)) {
        const bool enCapa = panel->parentWidget()->layout()
                            && panel->parentWidget()->layout()->indexOf(panel) >= 0;
        if (!enCapa && !panel->testAttribute(Qt::WA_Resized))
            continue;
        diseno::marcarEmergente(panel);
        panel->show();
        panel->raise();
        revisar();
        panel->hide();
    }
    for (const auto &cambiar : cambiosDeEstado(nombre, f)) {
        cambiar();
        revisar();
    }
    // The lists again once the user fills them: each list box the user reaches fills itself
    // as it gets the focus, and an entry picked from it fills what it filters.
    QPointer<Formulario> vigilada(f);
    const auto llenarYRevisar = [&] {
        const QList<QComboBox *> listas = f->findChildren<QComboBox *>();
        for (QPointer<QComboBox> c : listas) {
            if (!vigilada || !f->isVisible())
                return;
            if (!c || !c->isVisible() || !c->isEnabled() || c->window() != f->window())
                continue;
            c->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (c && c->count() > 0) {
                c->setCurrentIndex(0);
                emit c->activated(0);
                emit c->textActivated(c->itemText(0));
            }
        }
        if (!vigilada || !f->isVisible())
            return;
        QApplication::processEvents();
        if (!capturas.isEmpty())
            f->grab().save(QStringLiteral("%1/%2-%3.png").arg(capturas, nombre).arg(++captura));
        for (const diseno::Falla &falla : diseno::revisar(f, pantalla)) {
            const bool deLista = falla.motivo == QLatin1String("columna cortada")
                                 || falla.motivo.startsWith(QLatin1String("lista abierta"));
            if (deLista && !fallas.contains(falla))
                fallas << falla;
        }
    };
    llenarYRevisar();
    const QList<QTabWidget *> pestanas = f->findChildren<QTabWidget *>();
    for (QPointer<QTabWidget> t : pestanas) {
        for (int i = 0; vigilada && t && i < t->count(); ++i) {
            t->setCurrentIndex(i);
            llenarYRevisar();
        }
    }
    const QString informe = diseno::describir(nombre, fallas);
    if (kConocidas.contains(nombre)) {
        EXPECT_FALSE(fallas.isEmpty()) << nombre.toStdString()
                                       << " passes now: take it off the known list";
        if (!fallas.isEmpty())
            GTEST_SKIP() << "known faults:\n" << informe.toStdString();
        return;
    }
    EXPECT_TRUE(fallas.isEmpty()) << informe.toStdString();
}

// Each choice the user makes on a screen (an entry of a list box, a check box) leaves every
// frame the screen then shows whole inside the part of its window in sight, never squeezed
// into a strip: the screen opened as the program opens it (a screen of the main window's area
// inside that area), each entry of each list box it reaches picked in turn, each check box
// clicked and clicked back.
namespace {

// What the screen shows now and where: a choice that changes it is checked.
QList<QPair<QWidget *, QRect>> lugares(QWidget *pantalla)
{
    QList<QPair<QWidget *, QRect>> l;
    for (QWidget *w : pantalla->findChildren<QWidget *>()) {
        if (w->isVisible())
            l.append({w, QRect(w->mapTo(pantalla, QPoint(0, 0)), w->size())});
    }
    return l;
}

} // namespace

TEST_P(DisenoPantallas, ChoicesShowTheirPanelsWhole)
{
    const QString nombre = GetParam();
    const QSize pantalla = esPequena(nombre) ? diseno::kPantallaPequena : diseno::kPantalla;
    ASSERT_NE(pantallas::mostrar(QStringLiteral("Form_MenuPrincipal")), nullptr);
    Formulario *f = pantallas::mostrar(nombre);
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(f->isVisible()) << dlg().mensajes().join(" | ").toStdString();
    // A dialog of its own that a choice opens is closed at once.
    QTimer cerrarDialogos;
    QObject::connect(&cerrarDialogos, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    cerrarDialogos.start(20);

    QPointer<Formulario> vigilada(f);
    QList<diseno::Falla> vistas;
    QStringList fallas;
    auto antes = lugares(f);
    const auto revisar = [&](const QString &eleccion) {
        QApplication::processEvents();
        if (!vigilada || !f->isVisible())
            return;
        const auto ahora = lugares(f);
        if (ahora == antes)
            return;
        antes = ahora;
        for (const diseno::Falla &falla : diseno::revisar(f, pantalla)) {
            if (falla.motivo.startsWith(QLatin1String("marco")) && !vistas.contains(falla)) {
                vistas << falla;
                fallas << eleccion + QStringLiteral(": ") + diseno::describir(nombre, {falla});
            }
        }
    };
    // The choices the user reaches now.
    const auto elegir = [&] {
        const QList<QComboBox *> listas = f->findChildren<QComboBox *>();
        for (QPointer<QComboBox> c : listas) {
            if (!vigilada || !f->isVisible())
                return;
            if (!c || !c->isVisible() || !c->isEnabled())
                continue;
            c->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (int i = 0; c && c->isVisible() && c->isEnabled() && i < c->count(); ++i) {
                const QString texto = c->itemText(i);
                c->setCurrentIndex(i);
                emit c->activated(i);
                emit c->textActivated(texto);
                revisar(c->objectName() + QStringLiteral(" = ") + texto);
            }
        }
        const QList<QCheckBox *> casillas = f->findChildren<QCheckBox *>();
        for (QPointer<QCheckBox> c : casillas) {
            for (int vez = 0; vez < 2 && vigilada && f->isVisible() && c && c->isVisible()
                              && c->isEnabled();
                 ++vez) {
                c->click();
                revisar(c->objectName() + (c->isChecked() ? QStringLiteral(" marcada")
                                                           : QStringLiteral(" sin marcar")));
            }
        }
    };
    elegir();
    // And on each page of its tabs.
    const QList<QTabWidget *> pestanas = f->findChildren<QTabWidget *>();
    for (QPointer<QTabWidget> t : pestanas) {
        for (int i = 0; vigilada && t && i < t->count(); ++i) {
            t->setCurrentIndex(i);
            revisar(t->objectName() + QStringLiteral(" en ") + t->tabText(i));
            elegir();
        }
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, DisenoPantallas, ::testing::ValuesIn(todas()),
                         [](const auto &i) { return i.param.toStdString(); });

// Every date picker of every screen shows the system's short date and opens a calendar with
// Spanish month and day names, on a PC whose language is English.
class FechasPantallas : public DisenoPantallas
{};

TEST_F(FechasPantallas, EveryDatePickerIsSpanishOnAnEnglishPc)
{
    const QLocale pc;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate dia(2026, 3, 5);
    QStringList fallas;
    int vistos = 0;
    for (const QString &nombre : todas()) {
        Formulario *f = pantallas::mostrar(nombre);
        if (!f)
            continue;
        for (QDateEdit *d : f->findChildren<QDateEdit *>()) {
            ++vistos;
            const QString donde = nombre + u'/' + d->objectName() + QStringLiteral(": ");
            const QString texto = d->locale().toString(dia, d->displayFormat());
            if (texto != QStringLiteral("05/03/2026"))
                fallas << donde + texto;
            const QCalendarWidget *c = d->calendarPopup() ? d->calendarWidget() : nullptr;
            if (!c)
                fallas << donde + QStringLiteral("sin calendario");
            else if (c->locale().standaloneMonthName(12) != QStringLiteral("diciembre"))
                fallas << donde + c->locale().standaloneMonthName(12);
        }
        if (nombre != QStringLiteral("Form_MenuPrincipal"))
            f->Unload();
    }
    QLocale::setDefault(pc);
    EXPECT_GT(vistos, 20);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral("\n")).toStdString();
}

// A text box's maximum length limits what the user types, never what the screen shows: on
// every screen, every text box with a maximum length keeps whole a longer text that code sets
// into it (a value read from the database), and what the user types stops at the maximum. No
// box of any screen uses the line edit's own limit, which cuts what code sets.
class LargoPantallas : public DisenoPantallas
{};

TEST_F(LargoPantallas, MaxLengthLimitsTypingNeverTheTextCodeSets)
{
    const int sinLimite = QLineEdit().maxLength();
    QStringList fallas;
    int limitadas = 0;
    int tecleadas = 0;
    for (const QString &nombre : todas()) {
        Formulario *f = pantallas::mostrar(nombre);
        if (!f)
            continue;
        QPointer<Formulario> vigilada(f);
        const QList<QLineEdit *> cajas = f->findChildren<QLineEdit *>();
        for (QPointer<QLineEdit> caja : cajas) {
            if (!vigilada)
                break;
            if (!caja)
                continue;
            const QString donde = nombre + u'/' + caja->objectName() + QStringLiteral(": ");
            if (caja->maxLength() != sinLimite)
                fallas << donde + QStringLiteral("the line edit's own limit");
            auto *t = qobject_cast<TextBox *>(caja.data());
            if (!t || t->maxLength() <= 0)
                continue;
            ++limitadas;
            const QString largo(t->maxLength() + 5, u'7');
            t->setText(largo);
            if (t->text() != largo)
                fallas << donde + QStringLiteral("shows %1").arg(t->text());
            if (!t->isVisible() || !t->isEnabled() || t->isReadOnly())
                continue;
            t->clear();
            t->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(t, largo);
            if (!caja)
                continue;
            if (t->text().size() > t->maxLength())
                fallas << donde + QStringLiteral("took %1 typed").arg(t->text());
            else if (t->text().size() == t->maxLength())
                ++tecleadas;
        }
        if (vigilada && nombre != QStringLiteral("Form_MenuPrincipal"))
            f->Unload();
    }
    EXPECT_GT(limitadas, 20);
    EXPECT_GT(tecleadas, 10);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral("\n")).toStdString();
}

// Escape closes every screen as its Cancel or Close would (the main window excepted: Escape
// never ends the program).
class EscapePantallas : public DisenoPantallas
{};

TEST_P(EscapePantallas, EscapeClosesTheScreen)
{
    const QString nombre = GetParam();
    Formulario *f = pantallas::mostrar(nombre);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    QApplication::processEvents();
    QWidget *destino = f->focusWidget() ? f->focusWidget() : f;
    QTest::keyClick(destino, Qt::Key_Escape);
    EXPECT_EQ(pantallas::existente(nombre), nullptr)
        << nombre.toStdString() << " stays open, focus in "
        << destino->objectName().toStdString();
}

QStringList cerrablesConEscape()
{
    QStringList l = todas();
    l.removeAll(QStringLiteral("Form_MenuPrincipal"));
    return l;
}

INSTANTIATE_TEST_SUITE_P(Pantallas, EscapePantallas, ::testing::ValuesIn(cerrablesConEscape()),
                         [](const auto &i) { return i.param.toStdString(); });

// The keyboard reaches every control: Tab, from the control the screen opens on, walks through
// every control that shows and takes input before it comes back round.
namespace {

QWidget *dueno(QWidget *w)
{
    // The box of a list box or a number box is the control itself.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            return p;
    }
    return w;
}

QList<QWidget *> alcanzables(QWidget *pantalla)
{
    QList<QWidget *> l;
    for (QWidget *w : pantalla->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled())
            continue;
        // A control that hands its focus on (a tab set to its tab row) is reached through it.
        if (!(w->focusPolicy() & Qt::TabFocus) || dueno(w) != w || w->focusProxy())
            continue;
        if (w->window() != pantalla)
            continue;
        l << w;
    }
    return l;
}

// The controls Tab never reaches in `pantalla`, walking from its focused control.
QStringList noAlcanzados(QWidget *pantalla)
{
    QApplication::setActiveWindow(pantalla);
    pantalla->activateWindow();
    QApplication::processEvents();
    const QList<QWidget *> todos = alcanzables(pantalla);
    if (todos.isEmpty())
        return {};
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != pantalla)
        todos.first()->setFocus(Qt::TabFocusReason);
    QSet<QWidget *> vistos;
    QPointer<QWidget> vigilada(pantalla);
    for (int paso = 0; paso < 2 * todos.size() + 4; ++paso) {
        QWidget *foco = QApplication::focusWidget();
        if (!foco || !vigilada || !pantalla->isVisible() || foco->window() != pantalla)
            break;
        vistos.insert(dueno(foco));
        QTest::keyClick(foco, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QStringList faltan;
    if (!vigilada)
        return {QStringLiteral("(the screen closed on Tab)")};
    for (QWidget *w : todos) {
        if (!vistos.contains(w) && w->isVisible() && w->isEnabled())
            faltan << w->objectName() + QLatin1Char('(')
                          + QLatin1String(w->metaObject()->className()) + QLatin1Char(')');
    }
    return faltan;
}

} // namespace

TEST_P(DisenoPantallas, TabReachesEveryControl)
{
    const QString nombre = GetParam();
    Formulario *f = pantallas::mostrar(nombre);
    ASSERT_NE(f, nullptr);
    const QStringList faltan = noAlcanzados(f);
    EXPECT_TRUE(faltan.isEmpty()) << nombre.toStdString() << ": Tab never reaches "
                                  << faltan.join(QStringLiteral(", ")).toStdString();
}

// The walk itself: a box that keeps Tab for itself leaves the controls after it unreached.
TEST(RecorridoTab, NamesTheControlsBehindABoxThatKeepsTab)
{
    class Trampa : public QLineEdit
    {
    protected:
        bool event(QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab)
                return true;
            return QLineEdit::event(e);
        }
    };
    QWidget ventana;
    auto *capa = new QVBoxLayout(&ventana);
    auto *primera = new QLineEdit(&ventana);
    primera->setObjectName(QStringLiteral("primera"));
    auto *trampa = new Trampa;
    trampa->setParent(&ventana); // in the focus chain after the first box, before the button
    trampa->setObjectName(QStringLiteral("trampa"));
    auto *boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
    boton->setObjectName(QStringLiteral("boton"));
    capa->addWidget(primera);
    capa->addWidget(trampa);
    capa->addWidget(boton);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    primera->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(noAlcanzados(&ventana), QStringList{QStringLiteral("boton(QPushButton)")});
    delete trampa;
    primera->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(noAlcanzados(&ventana).isEmpty());
}

// Every window opens inside the free area of the screen it opens on, frame included: the one it
// is made for, a taller one (1280x1024) and a smaller one (800x600) beside it; a window larger
// than the screen shrinks to it (a report viewer scrolls what it shows), and one that cannot
// shrink that far scrolls what it shows.
class PantallasDeLaPrueba : public DisenoPantallas
{
protected:
    static bool hay(const QSize &tamano)
    {
        const QList<QScreen *> monitores = QGuiApplication::screens();
        return std::any_of(monitores.cbegin(), monitores.cend(),
                           [&](const QScreen *m) { return m->geometry().size() == tamano; });
    }

    static ::testing::AssertionResult dentro(const QWidget *v, const QScreen *monitor)
    {
        const QRect fuera = v->frameGeometry();
        const QRect libre = monitor->availableGeometry();
        // Its smallest size, frame included: across what it fits in it shows whole, across
        // what it does not it starts at the area's edge.
        const QSize menor = v->minimumSize() + fuera.size() - v->size();
        const auto bien = [](int desde, int largo, int menor, int libreDesde, int libreLargo) {
            return menor > libreLargo
                       ? desde == libreDesde
                       : desde >= libreDesde && desde + largo <= libreDesde + libreLargo;
        };
        if (bien(fuera.x(), fuera.width(), menor.width(), libre.x(), libre.width())
            && bien(fuera.y(), fuera.height(), menor.height(), libre.y(), libre.height()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << v->objectName().toStdString() << " \"" << v->windowTitle().toStdString()
               << "\" opens at " << fuera.x() << "," << fuera.y() << " " << fuera.width() << "x"
               << fuera.height() << " on " << monitor->name().toStdString();
    }
};

TEST_P(PantallasDeLaPrueba, OpensInsideTheScreen)
{
    const QString nombre = GetParam();
    EXPECT_TRUE(hay(QSize(1280, 1024)));
    EXPECT_TRUE(hay(diseno::kPantallaPequena));
    const QList<QScreen *> monitores = QGuiApplication::screens();
    for (QScreen *monitor : monitores) {
        SCOPED_TRACE(monitor->name().toStdString());
        Formulario *f = pantallas::instancia(nombre);
        ASSERT_NE(f, nullptr);
        f->setScreen(monitor);
        f->Show();
        QApplication::processEvents();
        QWidget *v = f->window();
        // A maximised board fills its screen as the window system makes it.
        if (v->isMaximized() || v->isFullScreen())
            break;
        EXPECT_TRUE(dentro(v, monitor));
        // Where the window system then places it (some place a window only once it is active,
        // as the centre of the free area they find, past the screen's edge), it ends inside.
        const QRect libre = monitor->availableGeometry();
        const QSize marco = v->frameGeometry().size();
        v->windowHandle()->setFramePosition(libre.bottomRight()
                                            - QPoint(marco.width() / 2, marco.height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(dentro(v, monitor)) << "once the window system placed it";
        if (nombre == QLatin1String("Form_MenuPrincipal"))
            break;
        f->Unload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On the small screen every control of every screen can be brought into view and every title
// bar lies on the screen: a window that does not fit gives way or scrolls what it shows, never
// reaching past the screen's edge; a screen inside the main window does the same inside it.
TEST_P(PantallasDeLaPrueba, EveryControlCanBeBroughtIntoViewOnTheSmallScreen)
{
    const QString nombre = GetParam();
    QScreen *pequena = nullptr;
    for (QScreen *m : QGuiApplication::screens()) {
        if (m->geometry().size() == diseno::kPantallaPequena)
            pequena = m;
    }
    ASSERT_NE(pequena, nullptr);
    // The main window, maximised there, holds the screens that open inside it.
    const auto abrir = [pequena](Formulario *f) {
        f->setScreen(pequena);
        f->move(pequena->availableGeometry().topLeft());
        f->Show();
        QApplication::processEvents();
    };
    Formulario *principal = pantallas::instancia(QStringLiteral("Form_MenuPrincipal"));
    abrir(principal);
    Formulario *f = pantallas::instancia(nombre);
    ASSERT_NE(f, nullptr);
    if (f != principal)
        abrir(f);
    ASSERT_TRUE(f->isVisible()) << nombre.toStdString() << " did not open";
    ASSERT_EQ(f->window()->screen(), pequena);
    // A maximised window gets its size from the window system once it shows.
    QApplication::processEvents();
    const QStringList fuera = diseno::fueraDeAlcance(f);
    EXPECT_TRUE(fuera.isEmpty()) << nombre.toStdString() << ":\n"
                                 << fuera.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, PantallasDeLaPrueba, ::testing::ValuesIn(todas()),
                         [](const auto &i) { return i.param.toStdString(); });

// The picture buttons of the auction boards and of the race administrations show the icon
// they stand for, with the tooltip that names what they do: no sign, word or empty box in its
// place. The box that heads the maximum column of the Tabla Fija grid says what it is for.
namespace {

struct Dibujos
{
    const char *pantalla;
    QStringList controles;
};

const QStringList kTableroCompleto = {"Btn_Left", "Image7", "Btn_Right", "Image2", "Image3"};

const Dibujos kDibujos[] = {
    {"Form_Subasta_2T", kTableroCompleto},
    {"Form_Subasta_2T_800", kTableroCompleto},
    {"Form_Subasta_3T", {"Image2"}},
    {"Form_Subasta_4T", {"Image2"}},
    {"Form_Subasta_5T", {"Image2"}},
    {"Form_SubastaINT_2T", {"Image2", "Image3"}},
    {"Form_Admin_Win", {"Image4", "Image11", "Image7", "Image10", "Image12"}},
    {"Form_Admin_TF", {"Image4", "Text_mv"}},
};

class DibujosPantallas : public DisenoPantallas
{};

} // namespace

TEST_F(DibujosPantallas, PictureButtonsShowTheirIcons)
{
    for (const Dibujos &d : kDibujos) {
        const QString nombre = QLatin1String(d.pantalla);
        SCOPED_TRACE(d.pantalla);
        Formulario *f = pantallas::mostrar(nombre);
        ASSERT_NE(f, nullptr);
        QApplication::processEvents();
        for (const QString &control : d.controles) {
            SCOPED_TRACE(control.toStdString());
            auto *w = f->findChild<QWidget *>(control);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisibleTo(f));
            EXPECT_FALSE(w->toolTip().isEmpty());
            if (auto *caja = qobject_cast<QLineEdit *>(w)) {
                EXPECT_FALSE(caja->placeholderText().isEmpty());
                continue;
            }
            auto *l = qobject_cast<QLabel *>(w);
            ASSERT_NE(l, nullptr);
            EXPECT_FALSE(l->pixmap().isNull());
            EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
        }
        f->Unload();
        QApplication::processEvents();
    }
}

// A list box of centres shows their names whole at the least size its window takes, as a
// window placed by the window system may open at it.
namespace {

struct ListaDeCentros
{
    const char *pantalla;
    const char *lista;
};

const ListaDeCentros kListasDeCentros[] = {
    {"Form_Usuarios", "Combo_Carreras2"},
};

class ListasMinimas : public DisenoPantallas
{};

} // namespace

TEST_F(ListasMinimas, CentreListsShowWholeNamesAtTheLeastWindowSize)
{
    for (const ListaDeCentros &c : kListasDeCentros) {
        SCOPED_TRACE(c.pantalla);
        Formulario *f = pantallas::mostrar(QLatin1String(c.pantalla));
        ASSERT_NE(f, nullptr);
        auto *lista = f->findChild<QComboBox *>(QLatin1String(c.lista));
        ASSERT_NE(lista, nullptr);
        f->resize(f->minimumSizeHint());
        QApplication::processEvents();
        // Filled as the user reaches it, after the window opened.
        lista->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_GE(lista->findText(QStringLiteral("Centro Principal")), 0);
        lista->setCurrentText(QStringLiteral("Centro Principal"));
        QApplication::processEvents();
        QList<diseno::Falla> deLista;
        for (const diseno::Falla &falla : diseno::revisar(f)) {
            if (falla.control.endsWith(QLatin1String(c.lista)))
                deLista << falla;
        }
        EXPECT_TRUE(deLista.isEmpty()) << diseno::describir(QLatin1String(c.pantalla), deLista)
                                              .toStdString();
        f->Unload();
    }
}

// The small boxes open at their own size on every screen, the small one as well.
TEST_F(PantallasDeLaPrueba, SmallBoxesOpenAtTheirOwnSizeOnEveryScreen)
{
    for (const char *nombre : {"Form_RVC_MC", "Form_CambiarGrupo", "Form_ConfImpresion"}) {
        SCOPED_TRACE(nombre);
        QMap<QString, QSize> tamanos;
        for (QScreen *monitor : QGuiApplication::screens()) {
            Formulario *f = pantallas::instancia(QLatin1String(nombre));
            ASSERT_NE(f, nullptr);
            f->setScreen(monitor);
            f->Show();
            QApplication::processEvents();
            EXPECT_TRUE(dentro(f->window(), monitor));
            tamanos.insert(monitor->name(), f->window()->size());
            f->Unload();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QSize propio = tamanos.first();
        for (auto it = tamanos.cbegin(); it != tamanos.cend(); ++it)
            EXPECT_EQ(it.value(), propio) << it.key().toStdString();
    }
}

// The message and input boxes open inside the screen of the window that asks, however long
// what they say.
TEST_F(PantallasDeLaPrueba, BoxesOpenInsideTheScreen)
{
    dialogos::usar(nullptr);
    const QString largo = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO ").repeated(12);
    for (QScreen *monitor : QGuiApplication::screens()) {
        for (const bool entrada : {false, true}) {
            SCOPED_TRACE(testing::Message() << monitor->name().toStdString() << " " << entrada);
            QWidget ventana;
            ventana.setScreen(monitor);
            const QRect libre = monitor->availableGeometry();
            // Asked from a window at the bottom right corner of its screen.
            ventana.setGeometry(libre.right() - 300, libre.bottom() - 200, 280, 180);
            ventana.show();
            ventana.activateWindow();
            QApplication::setActiveWindow(&ventana);
            ::testing::AssertionResult visto = ::testing::AssertionFailure() << "no box";
            QTimer::singleShot(0, [&] {
                QWidget *caja = QApplication::activeModalWidget();
                if (!caja)
                    return;
                QApplication::processEvents();
                visto = dentro(caja, monitor);
                qobject_cast<QDialog *>(caja)->done(0);
            });
            if (entrada)
                dialogos::InputBox(largo, QStringLiteral("CODIGO DEL BOLETO A COBRAR"));
            else
                dialogos::MsgBox(largo, dialogos::Botones::Aceptar,
                                 QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
            EXPECT_TRUE(visto);
        }
    }
    DialogosGuion::instalar();
}

// The client accounts screen's history panel, opened on a client with many movements, keeps
// its window inside each screen: at its own size where the screen holds it, the list giving
// way on the small one, and a page of movements showing either way.
TEST_F(PantallasDeLaPrueba, ClientHistoryPanelStaysInsideTheScreen)
{
    const qint64 usuario = cn->escalar(
        QStringLiteral("SELECT id_usuario FROM usuarios WHERE usuario = 'admin'")).aEntero();
    const qint64 cliente = cn->escalar(
        QStringLiteral("INSERT INTO clientes (cliente, usuario, ch, tipo_cliente, estatus, "
                       "id_usuario) VALUES ('Ana Rivas', '', 'CH1', 1, '1', ?) "
                       "RETURNING id_cliente"),
        {usuario}).aEntero();
    for (int i = 0; i < 40; ++i)
        cn->ejecutar(QStringLiteral("INSERT INTO jugadas_clientes (monto, monto_tipo, "
                                    "tipo_operacion, fecha, hora, id_cliente, grupo, id_banco, "
                                    "id_usuario) VALUES (50, 'Bs ', 18, '2026-12-01', "
                                    "'10:00:00', ?, 'CH1', 0, ?)"),
                     {cliente, usuario});
    for (QScreen *monitor : QGuiApplication::screens()) {
        SCOPED_TRACE(monitor->name().toStdString());
        Formulario *f = pantallas::instancia(QStringLiteral("Form_IngresoJugadas"));
        ASSERT_NE(f, nullptr);
        f->setScreen(monitor);
        f->Show();
        QApplication::processEvents();
        auto *buscar = f->findChild<QLineEdit *>(QStringLiteral("Text_Bus2"));
        buscar->setText(QStringLiteral("Ana"));
        QTest::keyClick(buscar, Qt::Key_Return);
        f->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        f->findChild<QDateEdit *>(QStringLiteral("DTPicker3"))->setDate(QDate(2026, 12, 1));
        f->findChild<QDateEdit *>(QStringLiteral("DTPicker4"))->setDate(QDate(2026, 12, 1));
        QTest::mouseClick(f->findChild<QLabel *>(QStringLiteral("Image3")), Qt::LeftButton);
        QApplication::processEvents();
        auto *panel = f->findChild<QWidget *>(QStringLiteral("Frame_Operaciones"));
        auto *lista = f->findChild<QTableWidget *>(QStringLiteral("DataGrid3"));
        EXPECT_TRUE(dentro(f, monitor));
        EXPECT_TRUE(f->rect().contains(panel->geometry()));
        if (monitor->size().height() > 768 - 1)
            EXPECT_EQ(panel->size(), QSize(645, 621));
        ASSERT_EQ(lista->rowCount(), 40);
        EXPECT_GE(lista->viewport()->height() / lista->rowHeight(0), 12);
        f->Unload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each auction board's report panels read on either of its tables, its race open for auction:
// their captions, boxes and buttons stand out from the table's colour as the board's own do.
namespace {

struct ReportesDeTablero
{
    const char *pantalla;
    QStringList paneles;
    // The menu entries that show each of its tables (none: it has one).
    QStringList tablas;
    int mascara = 0; // the centre's colour scheme
};

const QStringList kReportesDosTablas = {"Frame_ReporteCarrera", "Frame_Diario", "Frame_Reporte"};
const QStringList kReportesDiseno = {"Frame_ReporteCarrera", "Frame_Diario"};
const QStringList kDosTablas = {"vtg_menu", "vertablatita_menu"};

const ReportesDeTablero kReportesDeTableros[] = {
    {"Form_Subasta_2T", kReportesDosTablas, kDosTablas},
    {"Form_Subasta_2T", kReportesDosTablas, kDosTablas, 1},
    {"Form_Subasta_2T_800", kReportesDiseno, kDosTablas},
    {"Form_Subasta_2T_800", kReportesDiseno, kDosTablas, 1},
    {"Form_Subasta_3T", kReportesDiseno, kDosTablas},
    {"Form_Subasta_4T", kReportesDiseno, {}},
    {"Form_Subasta_5T", kReportesDiseno, {}},
    {"Form_SubastaINT_2T", kReportesDiseno, kDosTablas},
};

class ReportesTableros : public DisenoPantallas
{};

} // namespace

TEST_F(ReportesTableros, ReportPanelsReadOnTheBigAndTheSmallTable)
{
    abrirRemate();
    for (const ReportesDeTablero &c : kReportesDeTableros) {
        SCOPED_TRACE(c.pantalla + std::string(" mascara ") + std::to_string(c.mascara));
        s.Grupo_mascara = c.mascara; // as the main window reads it from the centre
        const QString nombre = QLatin1String(c.pantalla);
        const QSize pantalla = esPequena(nombre) ? diseno::kPantallaPequena : diseno::kPantalla;
        Formulario *f = pantallas::mostrar(nombre);
        ASSERT_NE(f, nullptr);
        f->findChild<Temporizador *>(QStringLiteral("Timer1"))->disparar();
        // Its frames shown on demand cover the board, as the screen test takes them (the
        // small table's cover over the columns it does not have among them).
        for (QWidget *panel : panelesOcultos(f))
            diseno::marcarEmergente(panel);
        const QStringList tablas = c.tablas.isEmpty() ? QStringList{QString()} : c.tablas;
        for (const QString &tabla : tablas) {
            SCOPED_TRACE(tabla.toStdString());
            if (!tabla.isEmpty()) {
                auto *verTabla = f->findChild<QAction *>(tabla);
                ASSERT_TRUE(verTabla && verTabla->isEnabled());
                verTabla->trigger();
            }
            for (const QString &panel : c.paneles) {
                SCOPED_TRACE(panel.toStdString());
                auto *marco = f->findChild<QFrame *>(panel);
                ASSERT_NE(marco, nullptr);
                marco->show();
                marco->raise();
                QApplication::processEvents();
                const QList<diseno::Falla> fallas = diseno::revisar(f, pantalla);
                EXPECT_TRUE(fallas.isEmpty()) << diseno::describir(nombre, fallas).toStdString();
                marco->hide();
            }
        }
        f->Unload();
    }
}
