#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/formulario.h"
#include "plataforma/ui/icono.h"
#include "plataforma/ui/pantallas.h"

#include "soporte/raton.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct Contadores
{
    int cargas = 0;
    int cierres = 0;
    bool permitirCierre = true;
};

class PantallaPrueba : public Formulario
{
public:
    explicit PantallaPrueba(Contadores &c) : m_c(c) {}
    int estado = 0;

protected:
    void Form_Load() override { ++m_c.cargas; }
    bool Form_Unload() override
    {
        ++m_c.cierres;
        return m_c.permitirCierre;
    }

private:
    Contadores &m_c;
};

// A screen that belongs in the main window's area, as the report screens do.
class PantallaDelArea : public Formulario
{
public:
    PantallaDelArea()
    {
        setHijoMdi(true);
        setWindowTitle(QStringLiteral("Resumen"));
        (new QVBoxLayout(this))->addWidget(new QLabel(QStringLiteral("DESDE"), this));
    }
};

// Counts the activations of a window.
class Activaciones : public QObject
{
public:
    explicit Activaciones(QWidget *ventana) { ventana->installEventFilter(this); }
    int cuenta = 0;

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::WindowActivate)
            ++cuenta;
        return false;
    }
};

void activar(QWidget *ventana)
{
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
}

} // namespace

TEST(Formulario, LoadsOnceKeepsStateWhenHiddenAndUnloadMayBeRefused)
{
    static Contadores c;
    c = {};
    pantallas::registrar(QStringLiteral("Form_Prueba"), [] { return new PantallaPrueba(c); });

    auto *f = static_cast<PantallaPrueba *>(pantallas::mostrar(QStringLiteral("Form_Prueba")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("Form_Prueba"));
    f->estado = 42;
    f->Hide();
    EXPECT_EQ(pantallas::mostrar(QStringLiteral("Form_Prueba")), f);
    EXPECT_EQ(c.cargas, 1);
    EXPECT_EQ(f->estado, 42);
    EXPECT_TRUE(f->isVisible());

    // The closing handler refuses: the screen stays, also when its window is closed.
    c.permitirCierre = false;
    EXPECT_FALSE(f->Unload());
    EXPECT_FALSE(f->close());
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Prueba")), f);

    c.permitirCierre = true;
    EXPECT_TRUE(pantallas::descargar(QStringLiteral("Form_Prueba")));
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Prueba")), nullptr);

    // Showing it again loads a new instance.
    auto *g = static_cast<PantallaPrueba *>(pantallas::mostrar(QStringLiteral("Form_Prueba")));
    EXPECT_EQ(c.cargas, 2);
    EXPECT_EQ(g->estado, 0);
    g->Unload();
}

TEST(Formulario, EndingTheProgramRunsNoClosingHandler)
{
    static Contadores c;
    c = {};
    pantallas::registrar(QStringLiteral("Form_Prueba2"), [] { return new PantallaPrueba(c); });
    Formulario *f = pantallas::mostrar(QStringLiteral("Form_Prueba2"));
    int terminaciones = 0;
    programa::setAccionTerminar([&] { ++terminaciones; });
    programa::End();
    EXPECT_EQ(terminaciones, 1);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(c.cierres, 0);
    programa::reiniciar();
    programa::setAccionTerminar({});
}

namespace {

// The screen `nombre` in a window of its own, and `nombre` + "Mdi" inside the main window's area.
void registrarConYSinArea(const QString &nombre, Contadores &c)
{
    pantallas::registrar(nombre, [&c] { return new PantallaPrueba(c); });
    pantallas::registrar(nombre + QStringLiteral("Mdi"), [&c] {
        auto *f = new PantallaPrueba(c);
        f->setHijoMdi(true);
        return f;
    });
}

// The area stands for the main window's.
void abrirArea(QMdiArea &area)
{
    area.resize(600, 400);
    area.show();
    Formulario::setAreaMdi(&area);
}

} // namespace

// A screen carries the program's icon, in a window of its own and inside the main window's
// area alike (never the toolkit's logo of a window without one).
TEST(Formulario, EveryWindowCarriesTheProgramsIcon)
{
    static Contadores c;
    registrarConYSinArea(QStringLiteral("Form_Icono"), c);
    QMdiArea area;
    abrirArea(area);
    for (const char *nombre : {"Form_Icono", "Form_IconoMdi"}) {
        SCOPED_TRACE(nombre);
        Formulario *f = pantallas::mostrar(QLatin1String(nombre));
        ASSERT_NE(f, nullptr);
        QWidget *ventana = qobject_cast<QMdiSubWindow *>(f->parentWidget())
                               ? f->parentWidget()
                               : f->window();
        EXPECT_FALSE(ventana->windowIcon().isNull());
        EXPECT_EQ(ventana->windowIcon().cacheKey(), programa::icono().cacheKey());
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Formulario::setAreaMdi(nullptr);
}

// The keys a seller types while a window opens, before the window system makes it active, reach
// the window that opens (the box with its focus), not the window they still arrive at; once it
// is active, or for a message box, keys go where they are sent.
TEST(Formulario, KeysTypedWhileAWindowOpensReachIt)
{
    QMainWindow principal;
    auto *caja = new QLineEdit(&principal);
    principal.setCentralWidget(caja);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    caja->setFocus();

    static Contadores c;
    pantallas::registrar(QStringLiteral("Form_Teclas"), [] {
        auto *f = new PantallaPrueba(c);
        auto *monto = new QLineEdit(f);
        monto->setObjectName(QStringLiteral("Text_Monto"));
        (new QVBoxLayout(f))->addWidget(monto);
        monto->setFocus();
        return f;
    });
    Formulario *f = pantallas::mostrar(QStringLiteral("Form_Teclas"));
    ASSERT_NE(f, nullptr);
    auto *monto = f->findChild<QLineEdit *>(QStringLiteral("Text_Monto"));
    // Not active yet: the window system still sends the keys to the main window.
    ASSERT_FALSE(f->isActiveWindow());
    QTest::keyClicks(caja, QStringLiteral("53"));
    EXPECT_EQ(monto->text(), QStringLiteral("53"));
    EXPECT_TRUE(caja->text().isEmpty());

    // Active: each window takes its own keys again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClicks(caja, QStringLiteral("7"));
    EXPECT_EQ(caja->text(), QStringLiteral("7"));
    EXPECT_EQ(monto->text(), QStringLiteral("53"));
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shown again through the registry after the user closed or minimized it from its title bar
// (the window manager's close or minimize, or the buttons of a window inside the main window),
// a screen is in view: loaded afresh when it was unloaded, restored when it was minimized, the
// same one when its closing handler refused.
TEST(Formulario, ShowingAgainAfterTheTitleBarBringsTheScreenBack)
{
    static Contadores c;
    registrarConYSinArea(QStringLiteral("Form_Barra"), c);
    QMdiArea area;
    abrirArea(area);
    // Destruida: the window manager (or a tool) destroys the window under the program, which
    // hears only the X11 DestroyNotify.
    enum Barra { Cerrar, EventoCerrar, Minimizar, Destruida };
    const struct Caso
    {
        bool mdi;
        Barra barra;
        bool permitirCierre;
        bool sigue;
    } casos[] = {
        {false, Cerrar, true, false},    {false, EventoCerrar, true, false},
        {false, Minimizar, true, true},  {false, Cerrar, false, true},
        {false, Destruida, true, false}, {false, Destruida, false, true},
        {true, Cerrar, true, false},     {true, Minimizar, true, true},
        {true, Cerrar, false, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(testing::Message() << k.mdi << " " << k.barra << " " << k.permitirCierre);
        c = {};
        c.permitirCierre = k.permitirCierre;
        const QString nombre = k.mdi ? QStringLiteral("Form_BarraMdi")
                                     : QStringLiteral("Form_Barra");
        Formulario *f = pantallas::mostrar(nombre);
        const QPointer<Formulario> antes = f;
        QWidget *ventana = f->window() == &area ? f->parentWidget() : f->window();
        // A window of its own hears from the platform, as from the window manager; a window
        // inside the main window from its own title bar's buttons.
        QWindow *propia = ventana->windowHandle();
        if (k.barra == Minimizar) {
            if (propia)
                propia->showMinimized();
            else
                ventana->showMinimized();
        } else if (k.barra == Destruida) {
            struct
            {
                quint8 tipo = 17;
                quint8 relleno = 0;
                quint16 secuencia = 0;
                quint32 evento = 0;
                quint32 ventana;
            } e;
            e.ventana = quint32(propia->winId());
            qintptr resultado = 0;
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e,
                                                                    &resultado);
        } else if (k.barra == EventoCerrar) {
            QCloseEvent e;
            QApplication::sendEvent(ventana, &e);
        } else if (propia) {
            propia->close();
        } else {
            ventana->close();
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!antes.isNull(), k.sigue);
        if (k.barra == Minimizar) {
            EXPECT_TRUE(ventana->isMinimized());
        }

        Formulario *g = pantallas::mostrar(nombre);
        EXPECT_EQ(g == antes.data(), k.sigue);
        EXPECT_EQ(c.cargas, k.sigue ? 1 : 2);
        QWidget *otra = g->window() == &area ? g->parentWidget() : g->window();
        EXPECT_EQ(qobject_cast<QMdiSubWindow *>(g->parentWidget()) != nullptr, k.mdi);
        EXPECT_TRUE(g->isVisible());
        EXPECT_FALSE(otra->isMinimized());
        c.permitirCierre = true;
        g->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Formulario::setAreaMdi(nullptr);
}

// A window opens inside the free area of its screen, its frame (title bar and borders)
// included: moved the least that keeps it there, shrunk where it is larger (never below its
// minimum; then at the area's top left corner, its title bar in reach). So it is when a screen
// opens, and when a window is placed before the window system has framed it (as on X11, where
// the frame is known only once the window manager has drawn it).
TEST(Formulario, OpensInsideTheFreeAreaOfItsScreenFrameIncluded)
{
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // The window system's frame, as it draws one around a window of the program.
    QWidget referencia;
    referencia.setGeometry(10, 10, 100, 50);
    referencia.show();
    const QRect r = referencia.geometry();
    const QRect m = referencia.frameGeometry();
    ASSERT_NE(r, m) << "the test needs the window system to draw frames";
    const QMargins marco(r.left() - m.left(), r.top() - m.top(), m.right() - r.right(),
                         m.bottom() - r.bottom());
    const int ancho = libre.width();
    const int alto = libre.height();
    const struct Caso
    {
        const char *que;
        QRect lugar;     // where the window is placed and its size
        QSize minimo;    // its minimum size
        QSize tamano;    // its size once open
        bool esquina;    // it opens at the free area's top left corner
    } casos[] = {
        {"fits where placed", {100, 100, 300, 200}, {}, {300, 200}, false},
        {"the frame past the bottom", {100, alto - 200, 300, 200}, {}, {300, 200}, false},
        {"the frame past the right", {ancho - 300, 100, 300, 200}, {}, {300, 200}, false},
        {"above and left of the area", {-50, -30, 300, 200}, {}, {300, 200}, true},
        {"taller than the area", {100, 100, 300, alto + 50}, {},
         {300, alto - marco.top() - marco.bottom()}, false},
        {"larger than the area", {50, 50, ancho + 200, alto + 100}, {},
         libre.size().shrunkBy(marco), true},
        // Its contents keep their least size under scroll bars.
        {"its minimum larger than the area", {50, 50, ancho + 200, alto + 100},
         {ancho + 100, alto + 50}, libre.size().shrunkBy(marco), true},
    };
    for (const Caso &c : casos) {
        for (const bool antes : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.que << (antes ? ", placed before it is framed" : ", shown"));
            auto *f = new Formulario;
            if (c.minimo.isValid())
                f->setMinimumSize(c.minimo);
            f->resize(c.lugar.size());
            f->move(c.lugar.topLeft());
            if (antes) {
                diseno::dentroDeLaPantalla(f);
                // Framed where it was placed, the frame shows whole where it fits.
                const QRect dentro = f->geometry();
                if (!c.esquina && c.minimo.isEmpty()) {
                    EXPECT_TRUE(libre.contains(dentro.marginsAdded(marco)))
                        << dentro.x() << "," << dentro.y() << " " << dentro.width() << "x"
                        << dentro.height();
                }
            }
            f->Show();
            QApplication::processEvents();
            const QRect fuera = f->frameGeometry();
            EXPECT_EQ(f->size(), c.tamano);
            EXPECT_TRUE(libre.contains(fuera)) << fuera.x() << "," << fuera.y() << " "
                                               << fuera.width() << "x" << fuera.height();
            if (c.esquina) {
                EXPECT_EQ(fuera.topLeft(), libre.topLeft());
            } else {
                // Moved no further than it must (a place given before the window is framed
                // may be taken as its inside's or as its frame's).
                EXPECT_TRUE(qAbs(fuera.left() - c.lugar.left()) <= marco.left()
                            || fuera.right() == libre.right());
                EXPECT_TRUE(qAbs(fuera.top() - c.lugar.top()) <= marco.top()
                            || fuera.bottom() == libre.bottom());
            }
            delete f;
        }
    }
}

// A window larger than its screen gives way down to the least size at which it shows every
// control whole (those it places at fixed spots as well); where even that does not fit, its
// controls show at their own size under scroll bars, inside the screen, and the screen works
// as before: its controls keep their names and their places, its menu bar stays above them,
// its load handler ran once, a panel it hides stays hidden, Enter on a button clicks it and
// Escape closes it.
namespace {

enum class Disposicion {
    Capa,         // a layout whose least size exceeds the screen
    Fijos,        // controls at fixed spots reaching past the screen, no layout
    CapaConFijos, // a layout holding a frame whose controls sit at fixed spots
    Cede,         // made larger than the screen, with a list that gives way
    Cabe,         // smaller than the screen
};

class PantallaGrande : public PantallaPrueba
{
public:
    PantallaGrande(Contadores &c, Disposicion d, const QSize &libre) : PantallaPrueba(c)
    {
        setWindowTitle(QStringLiteral("ADMINISTRACION"));
        QVBoxLayout *raiz = d == Disposicion::Fijos ? nullptr : new QVBoxLayout(this);
        auto *marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("Frame_principal"));
        auto *salir = new CommandButton(QStringLiteral("Salir"), QStringLiteral("Salir"), marco);
        auto *texto = new TextBox(QStringLiteral("Text1"), marco);
        auto *oculto = new QFrame(this);
        oculto->setObjectName(QStringLiteral("Frame_oculto"));
        oculto->setGeometry(10, 10, 50, 50);
        oculto->hide();
        connect(salir, &QPushButton::clicked, this, [this] { ++pulsado; });
        const QSize grande = libre + QSize(200, 100);
        switch (d) {
        case Disposicion::Capa: {
            menuDeVentana(this, raiz, QStringLiteral("Archivo"), QStringLiteral("archivo_menu"));
            auto *capa = new QVBoxLayout(marco);
            capa->addWidget(texto);
            capa->addWidget(salir);
            marco->setMinimumSize(grande);
            raiz->addWidget(marco);
            break;
        }
        case Disposicion::Fijos:
            marco->setGeometry(QRect(QPoint(0, 0), grande));
            texto->setGeometry(20, 20, 100, 24);
            salir->setGeometry(grande.width() - 110, grande.height() - 40, 100, 30);
            break;
        case Disposicion::CapaConFijos:
            raiz->addWidget(marco);
            texto->setGeometry(20, 20, 100, 24);
            salir->setGeometry(grande.width() - 110, 60, 100, 30);
            resize(grande.width(), 200);
            break;
        case Disposicion::Cede:
        case Disposicion::Cabe: {
            auto *capa = new QVBoxLayout(marco);
            auto *lista = new QListWidget(marco);
            lista->setObjectName(QStringLiteral("List1"));
            capa->addWidget(lista);
            capa->addWidget(texto);
            capa->addWidget(salir);
            raiz->addWidget(marco);
            resize(d == Disposicion::Cede ? grande : QSize(300, 200));
            break;
        }
        }
    }

    int pulsado = 0;
};

} // namespace

TEST(Formulario, AWindowLargerThanItsScreenGivesWayOrScrollsItsControls)
{
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    const struct Caso
    {
        const char *que;
        Disposicion disposicion;
        bool desplaza;
    } casos[] = {
        {"a layout larger than the screen", Disposicion::Capa, true},
        {"controls at fixed spots past the screen", Disposicion::Fijos, true},
        {"a layout holding controls at fixed spots", Disposicion::CapaConFijos, true},
        {"a list that gives way", Disposicion::Cede, false},
        {"smaller than the screen", Disposicion::Cabe, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Contadores cuenta;
        auto *f = new PantallaGrande(cuenta, c.disposicion, libre.size());
        f->Show();
        QApplication::processEvents();
        EXPECT_EQ(diseno::desplaza(f), c.desplaza);
        EXPECT_TRUE(libre.contains(f->frameGeometry()));
        const QStringList fuera = diseno::fueraDeAlcance(f);
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cuenta.cargas, 1);
        auto *marco = f->findChild<QFrame *>(QStringLiteral("Frame_principal"));
        ASSERT_NE(marco, nullptr);
        EXPECT_TRUE(marco->isVisible());
        EXPECT_TRUE(f->findChild<QFrame *>(QStringLiteral("Frame_oculto"))->isHidden());
        if (auto *barra = f->findChild<QMenuBar *>()) {
            EXPECT_EQ(barra->parentWidget(), f);
            EXPECT_TRUE(barra->isVisible());
            EXPECT_LT(barra->geometry().bottom(), marco->mapTo(f, QPoint(0, 0)).y());
        }
        auto *salir = f->findChild<CommandButton *>(QStringLiteral("Salir"));
        ASSERT_NE(salir, nullptr);
        activar(f);
        salir->setFocus(Qt::TabFocusReason);
        QTest::keyClick(salir, Qt::Key_Return);
        EXPECT_EQ(f->pulsado, 1);
        auto *texto = f->findChild<TextBox *>(QStringLiteral("Text1"));
        texto->setFocus(Qt::TabFocusReason);
        QTest::keyClick(texto, Qt::Key_Escape);
        EXPECT_EQ(cuenta.cierres, 1);
        EXPECT_FALSE(f->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(Controles, LostFocusOnlyWhenTheUserMovesTheFocus)
{
    QWidget ventana;
    auto *a = new TextBox(QStringLiteral("Text1"), &ventana);
    auto *b = new TextBox(QStringLiteral("Text2"), &ventana);
    auto *l = new QVBoxLayout(&ventana);
    l->addWidget(a);
    l->addWidget(b);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    a->setFocus(Qt::OtherFocusReason);
    QSignalSpy perdido(a, &TextBox::LostFocus);

    // Another window takes the activation (as a message box would): no LostFocus.
    QWidget otra;
    otra.show();
    QApplication::setActiveWindow(&otra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    EXPECT_EQ(perdido.count(), 0);
    otra.hide();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    a->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(perdido.count(), 0);

    // The user tabs away: LostFocus.
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(perdido.count(), 1);
}

// A text box's maximum length limits what the user types or pastes, with or without a key
// filter; text that code sets, a value read from the database or what the box's own Change
// handler sets while the user types, is never cut. The line edit's own limit is never used.
TEST(Controles, MaxLengthLimitsWhatTheUserTypesNeverWhatCodeSets)
{
    const QString largo = QStringLiteral("Administrador Tabla Fija 1");
    for (const bool conFiltro : {false, true}) {
        SCOPED_TRACE(conFiltro ? "with a key filter" : "without a key filter");
        QWidget ventana;
        auto *caja = new TextBox(QStringLiteral("Text1"), &ventana);
        (new QVBoxLayout(&ventana))->addWidget(caja);
        if (conFiltro)
            caja->setFiltro([](int k) { return k; });
        caja->setMaxLength(5);
        EXPECT_EQ(caja->QLineEdit::maxLength(), QLineEdit().maxLength());
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus(Qt::OtherFocusReason);

        caja->setText(largo);
        EXPECT_EQ(caja->text(), largo);
        QTest::keyClicks(caja, QStringLiteral("xy"));
        EXPECT_EQ(caja->text(), largo);
        QTest::keyClick(caja, Qt::Key_Backspace);
        EXPECT_EQ(caja->text(), largo.chopped(1));

        caja->clear();
        QTest::keyClicks(caja, QStringLiteral("abcdefg"));
        EXPECT_EQ(caja->text(), QStringLiteral("abcde"));
        QApplication::clipboard()->setText(QStringLiteral("123456789"));
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), QStringLiteral("12345"));

        caja->clear();
        const QMetaObject::Connection c =
            QObject::connect(caja, &QLineEdit::textChanged, caja, [&](const QString &t) {
                if (t == QStringLiteral("a"))
                    caja->setText(largo);
            });
        QTest::keyClicks(caja, QStringLiteral("a"));
        EXPECT_EQ(caja->text(), largo);
        QObject::disconnect(c);
    }
}

// A list that fills itself when the user enters it, as the screens' lists of centres and
// racecourses do: the focus its own drop-down gives back when it closes is no entry, so what
// the user picked there stays. Typed boxes and fixed lists alike.
TEST(Controles, AListFilledOnEntryKeepsWhatTheUserPicksInItsDropDown)
{
    QWidget ventana;
    auto *antes = new TextBox(QStringLiteral("Text1"), &ventana);
    auto *escrita = new ComboBox(QStringLiteral("Combo1"), &ventana);
    auto *fija = new QComboBox(&ventana);
    auto *l = new QVBoxLayout(&ventana);
    for (QWidget *w : {static_cast<QWidget *>(antes), static_cast<QWidget *>(escrita),
                       static_cast<QWidget *>(fija)})
        l->addWidget(w);
    int entradas = 0;
    int salidas = 0;
    for (QComboBox *c : {static_cast<QComboBox *>(escrita), fija}) {
        alEnfocar(
            c,
            [c, &entradas] {
                ++entradas;
                c->clear();
                c->addItems({QStringLiteral("PRI"), QStringLiteral("SEG"),
                             QStringLiteral("TODOS")});
                c->setCurrentIndex(-1);
            },
            [&salidas] { ++salidas; });
    }
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    for (QComboBox *c : {static_cast<QComboBox *>(escrita), fija}) {
        SCOPED_TRACE(c == fija ? "fija" : "escrita");
        antes->setFocus(Qt::MouseFocusReason);
        entradas = salidas = 0;
        c->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c->hasFocus());
        EXPECT_EQ(entradas, 1);
        for (const QString &elegido : {QStringLiteral("SEG"), QStringLiteral("TODOS")}) {
            ASSERT_TRUE(elegirConRaton(c, elegido));
            EXPECT_FALSE(c->view()->isVisible());
            EXPECT_TRUE(c->hasFocus());
            EXPECT_EQ(c->currentText(), elegido);
        }
        // Another window takes the activation (a message box) and gives it back.
        {
            QWidget otra;
            otra.show();
            QApplication::setActiveWindow(&otra);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
        }
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        EXPECT_TRUE(c->hasFocus());
        EXPECT_EQ(c->currentText(), QStringLiteral("TODOS"));
        EXPECT_EQ(entradas, 1);
        EXPECT_EQ(salidas, 0);
        // Leaving and entering again is an entry: the list fills anew.
        antes->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(salidas, 1);
        c->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(entradas, 2);
        EXPECT_EQ(c->currentText(), QString());
    }
}

// The date pickers show the system's short date, and their calendar Spanish month and day
// names, on a PC whose language is English.
TEST(Controles, DatePickerIsSpanishOnAnEnglishPc)
{
    regional::usar(regional::Formato());
    const QLocale pc;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QWidget ventana;
    QDateEdit *d = selectorFecha(QStringLiteral("DTPicker1"), &ventana);
    QLocale::setDefault(pc);
    d->setDate(QDate(2026, 3, 5));
    EXPECT_EQ(d->objectName(), QStringLiteral("DTPicker1"));
    EXPECT_EQ(d->text(), QStringLiteral("05/03/2026"));
    ASSERT_TRUE(d->calendarPopup());
    QCalendarWidget *calendario = d->calendarWidget();
    ASSERT_NE(calendario, nullptr);
    calendario->setSelectedDate(d->date());
    calendario->show();
    auto *mes = calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), QStringLiteral("marzo"));
    // The heads of the day columns: the week's days named in Spanish.
    auto *dias =
        calendario->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(dias, nullptr);
    const QLocale espanol(QLocale::Spanish);
    QStringList cabeza;
    QStringList nombres;
    for (int columna = 0; columna < dias->model()->columnCount(); ++columna) {
        const QString dia = dias->model()->data(dias->model()->index(0, columna)).toString();
        if (!dia.isEmpty())
            cabeza << dia;
    }
    for (int dia = 1; dia <= 7; ++dia)
        nombres << espanol.dayName(dia, QLocale::ShortFormat);
    cabeza.sort();
    nombres.sort();
    EXPECT_EQ(cabeza, nombres);
    EXPECT_FALSE(nombres.contains(QStringLiteral("Mon")));
}

TEST(Controles, EnterOnAFocusedCommandButtonClicksIt)
{
    QWidget ventana;
    auto *boton = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), &ventana);
    QSignalSpy clics(boton, &QPushButton::clicked);
    ventana.show();
    QTest::keyClick(boton, Qt::Key_Return);
    QTest::keyClick(boton, Qt::Key_Enter);
    EXPECT_EQ(clics.count(), 2);
}

TEST(Controles, TimerFiresOnRequestOnlyWhileEnabled)
{
    Temporizador t(QStringLiteral("Timer1"), nullptr, 10000);
    int disparos = 0;
    QObject::connect(&t, &Temporizador::Timer, [&] { ++disparos; });
    EXPECT_FALSE(t.disparar());
    t.setEnabled(true);
    EXPECT_TRUE(t.disparar());
    t.setEnabled(false);
    EXPECT_FALSE(t.disparar());
    EXPECT_EQ(disparos, 1);
}

// A control whose double click undoes its click: the double click never reports the click,
// and a lone click is reported once its interval has passed.
TEST(Controles, WaitingControlReportsNoClickBeforeItsDoubleClick)
{
    QWidget ventana;
    auto *etiqueta = new QLabel(QStringLiteral("1"), &ventana);
    etiqueta->resize(40, 20);
    auto *p = new Pulsable(etiqueta);
    p->setEsperarDobleClic(true);
    QSignalSpy clics(p, &Pulsable::Click);
    QSignalSpy dobles(p, &Pulsable::DblClick);
    ventana.show();

    QTest::mouseDClick(etiqueta, Qt::LeftButton);
    EXPECT_FALSE(p->dispararClicPendiente());
    EXPECT_EQ(clics.count(), 0);
    EXPECT_EQ(dobles.count(), 1);

    QTest::mouseClick(etiqueta, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 0);
    EXPECT_TRUE(p->dispararClicPendiente());
    EXPECT_EQ(clics.count(), 1);
    // The interval also reports it without help.
    QTest::mouseClick(etiqueta, Qt::LeftButton);
    EXPECT_TRUE(clics.wait(5000));
    EXPECT_EQ(clics.count(), 2);
}

// Escape closes the panel on top, then acts as the screen's Cancel or Close; a panel that
// hides with the focus inside gives the focus back to the box the user worked in.
TEST(Formulario, EscapeClosesPanelsFirstAndTheFocusGoesBackToTheBox)
{
    static Contadores c;
    c = {};
    pantallas::registrar(QStringLiteral("Form_Escape"), [] { return new PantallaPrueba(c); });
    auto *f = static_cast<PantallaPrueba *>(pantallas::mostrar(QStringLiteral("Form_Escape")));
    ASSERT_NE(f, nullptr);
    auto *capa = new QVBoxLayout(f);
    auto *caja = new TextBox(QStringLiteral("Text_Monto"), f);
    auto *cerrar = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Cerrar"), f);
    auto *panel = new QFrame(f);
    auto *dentro = new CommandButton(QStringLiteral("Command20"), QStringLiteral("X"), panel);
    auto *otro = new QFrame(f);
    for (QWidget *w : {static_cast<QWidget *>(caja), static_cast<QWidget *>(cerrar),
                       static_cast<QWidget *>(panel), static_cast<QWidget *>(otro)})
        capa->addWidget(w);
    int cierresPanel = 0;
    f->emergente(panel, [&] {
        ++cierresPanel;
        panel->hide();
    });
    f->emergente(otro, [&] { otro->hide(); });
    int cancelados = 0;
    QObject::connect(cerrar, &QPushButton::clicked, [&] { ++cancelados; });
    f->setBotonEscape(cerrar);
    panel->hide();
    otro->hide();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    caja->setFocus();
    panel->show();
    otro->show();
    dentro->setFocus();
    QTest::keyClick(dentro, Qt::Key_Escape); // the one on top closes first
    EXPECT_FALSE(otro->isVisible());
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(dentro, Qt::Key_Escape);
    EXPECT_EQ(cierresPanel, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_EQ(cancelados, 0);

    QTest::keyClick(caja, Qt::Key_Escape); // no panel left: the screen's Cancel
    EXPECT_EQ(cancelados, 1);
    cerrar->setEnabled(false);
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_EQ(cancelados, 1);

    // The screen moved the focus itself before the panel hid: it stays there.
    panel->show();
    dentro->setFocus();
    cerrar->setEnabled(true);
    cerrar->setFocus();
    panel->hide();
    EXPECT_EQ(QApplication::focusWidget(), cerrar);
    f->Unload();
}

// A sale window opens a screen of the main window's area (its report): the screen opens as a
// window of its own over the sale window, which stays open right behind it, and the main window
// is not activated (nor raised over the sale window). Opened from the main window, the same
// screen opens in its area.
TEST(Formulario, AnAreaScreenOpenedFromAnotherWindowOpensOverItNotInTheMainWindow)
{
    struct Caso
    {
        const char *pantalla;
        bool antesDesdePrincipal; // opened from the main window first, still open
    } casos[] = {
        {"Form_PruebaDesdeVenta", false},
        {"Form_PruebaDesdeAmbas", true},
    };
    Formulario principal;
    auto *area = new QMdiArea(&principal);
    (new QVBoxLayout(&principal))->addWidget(area);
    principal.resize(800, 600);
    Formulario::setAreaMdi(area);
    principal.Show();
    Formulario venta;
    venta.resize(700, 500);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla);
        const QString nombre = QString::fromLatin1(c.pantalla);
        pantallas::registrar(nombre, [] { return new PantallaDelArea; });
        if (c.antesDesdePrincipal) {
            activar(&principal);
            Formulario *f = pantallas::mostrar(nombre);
            auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(sub->mdiArea(), area);
        }
        venta.Show();
        activar(&venta);
        Activaciones activaciones(&principal);

        Formulario *f = pantallas::mostrar(nombre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->isWindow());
        EXPECT_EQ(QApplication::activeWindow(), f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Resumen"));
        EXPECT_TRUE(venta.isVisible());
        EXPECT_FALSE(venta.isMinimized());
        EXPECT_EQ(activaciones.cuenta, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());

        // Opened again from the sale window: the same screen, still over it.
        activar(&venta);
        EXPECT_EQ(pantallas::mostrar(nombre), f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(QApplication::activeWindow(), f);
        EXPECT_EQ(activaciones.cuenta, 0);
        EXPECT_TRUE(pantallas::descargar(nombre));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Formulario::setAreaMdi(nullptr);
}

// An amount box: "." and the keypad's decimal key are the decimal comma where its filter takes
// one; a character it cannot take, typed or pasted, leaves the text as it was and is told.
TEST(Controles, AnAmountBoxTakesThePointAsTheCommaAndRefusesAloudWhatItCannotTake)
{
    const auto digitos = [](int k) { return (k >= '0' && k <= '9') || k == 8 || k == 13 ? k : 0; };
    const auto conComa = [digitos](int k) { return k == ',' ? k : digitos(k); };
    const struct
    {
        const char *nombre;
        bool coma;       // the box's filter takes ","
        const char *teclas; // "|" is the keypad's decimal key
        const char *pegado; // pasted after the keys
        const char *texto;
        int rechazos;
    } casos[] = {
        {"punto", true, "1.5", "", "1,5", 0},
        {"tecla decimal", true, "2|5", "", "2,5", 0},
        {"exponente", true, "1e", "", "1", 1},
        {"pegado con punto", true, "", "1.25", "1,25", 0},
        {"pegado con letra", true, "7", "1e5", "7", 1},
        {"sin coma", false, "1.", "", "1", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        auto *caja = new TextBox(QStringLiteral("Text_Monto"), &ventana);
        (new QVBoxLayout(&ventana))->addWidget(caja);
        if (c.coma)
            caja->setFiltroMonto(conComa);
        else
            caja->setFiltroMonto(digitos);
        QSignalSpy rechazos(caja, &TextBox::teclaRechazada);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus(Qt::OtherFocusReason);
        for (const char *t = c.teclas; *t; ++t) {
            if (*t == '|')
                QTest::keyClick(caja, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(caja, QString(QLatin1Char(*t)));
        }
        if (*c.pegado) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
            caja->paste();
        }
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(rechazos.count(), c.rechazos);
    }
}
