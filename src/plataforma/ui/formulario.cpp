#include "formulario.h"

#include "plataforma/odbc/cierre.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/icono.h"
#include "plataforma/ui/programa.h"
#include "plataforma/ui/sitio.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace {
QPointer<QMdiArea> g_areaMdi;
bool g_terminado = false;
std::function<void()> g_terminar;

// The window `w` of the screen opens at least as wide as its title bar needs to show the
// screen's whole caption.
void ajustarAlTitulo(const QWidget *pantalla, QWidget *w)
{
    const int ancho = diseno::anchoDelTitulo(pantalla);
    if (pantalla->windowTitle().isEmpty() || w->width() >= ancho)
        return;
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(ancho);
    else
        w->setMaximumWidth(qMax(w->maximumWidth(), ancho));
    w->resize(ancho, w->height());
}

// The room the inside of the screen's window `w` has where it opens: the free area of its
// screen, or the part of the main window's area in sight, less the window's frame there.
QSize espacioLibre(const QWidget *w, const QScreen *pantalla)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(w)) {
        // The main window lays itself out first: a toolbar the menu entry just hid gives its
        // room to the area.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QWidget *area = sub->mdiArea() ? sub->mdiArea()->viewport() : sub->parentWidget();
        return area->size().shrunkBy(diseno::marcoEnElArea(sub));
    }
    const QScreen *s = pantalla ? pantalla : w->screen();
    if (!s)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return s->availableGeometry().size().shrunkBy(diseno::marcoDeLaVentana(w));
}

// How long a window that opens takes the keys typed meanwhile at the program's other windows,
// at most: until the window system makes it active, which it does a moment after it shows.
constexpr int kAperturaMs = 2000;

// The keys the seller types while a window opens (before the window system makes it active,
// they still reach the window that was active, or the main window behind a window that hid)
// go to the window that opens, to the box that has its focus. Keys meant for a message box or a
// menu stay theirs. Only the window that opened last takes them. Its parent is the window.
class TeclasAlAbrir : public QObject
{
public:
    explicit TeclasAlAbrir(QWidget *ventana) : QObject(ventana), m_ventana(ventana)
    {
        if (s_actual)
            s_actual->terminar();
        s_actual = this;
        qApp->installEventFilter(this);
        QTimer::singleShot(kAperturaMs, this, &TeclasAlAbrir::terminar);
    }
    ~TeclasAlAbrir() override
    {
        if (s_actual == this)
            s_actual = nullptr;
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo == QEvent::WindowActivate || tipo == QEvent::Hide) && objeto == m_ventana) {
            terminar();
            return false;
        }
        if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease
             && tipo != QEvent::ShortcutOverride)
            || !objeto->isWidgetType())
            return false;
        auto *destino = static_cast<QWidget *>(objeto);
        QWidget *desde = destino->window();
        if (desde == m_ventana || !m_ventana->isVisible() || QApplication::activeModalWidget()
            || QApplication::activePopupWidget() || !esVentanaDelPrograma(desde))
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // The other window's shortcuts do not take the key either.
            evento->accept();
            return true;
        }
        QWidget *foco = m_ventana->focusWidget() ? m_ventana->focusWidget() : m_ventana;
        if (foco->window() != m_ventana)
            return false;
        const auto *k = static_cast<QKeyEvent *>(evento);
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                        ushort(k->count()));
        QCoreApplication::sendEvent(foco, &copia);
        return true;
    }

    static bool hayUna(const QWidget *ventana) { return s_actual && s_actual->m_ventana == ventana; }

private:
    // A screen or the main window, not a box or a dialog of their own.
    static bool esVentanaDelPrograma(const QWidget *w)
    {
        return w && w->isVisible() && !qobject_cast<const QDialog *>(w)
               && (qobject_cast<const Formulario *>(w) || qobject_cast<const QMainWindow *>(w));
    }

    void terminar()
    {
        if (m_terminado)
            return;
        m_terminado = true;
        if (s_actual == this)
            s_actual = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    static inline TeclasAlAbrir *s_actual = nullptr;
    QWidget *m_ventana;
    bool m_terminado = false;
};

void recibirTeclasAlAbrir(QWidget *ventana)
{
    if (!qApp || TeclasAlAbrir::hayUna(ventana))
        return;
    new TeclasAlAbrir(ventana);
}

// The X11 protocol's DestroyNotify event as the xcb platform hands it to native filters.
struct DestroyNotifyX11
{
    quint8 tipo;
    quint8 relleno;
    quint16 secuencia;
    quint32 evento;
    quint32 ventana;
};
constexpr quint8 kDestroyNotify = 17;

// A window manager, or a tool that closes windows by force, may destroy a screen's window
// under the program: the toolkit hears of no close, keeps it for shown, and showing it again
// shows nothing. Such a screen is closed as by its window's close box.
class VentanasDestruidas : public QAbstractNativeEventFilter
{
public:
    static void vigilar()
    {
        static VentanasDestruidas *filtro = nullptr;
        if (filtro || !qApp)
            return;
        filtro = new VentanasDestruidas;
        qApp->installNativeEventFilter(filtro);
    }

    bool nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *) override
    {
        if (tipo != "xcb_generic_event_t" || !mensaje)
            return false;
        const auto *e = static_cast<const DestroyNotifyX11 *>(mensaje);
        if ((e->tipo & 0x7f) != kDestroyNotify)
            return false;
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        for (QWidget *w : ventanas) {
            auto *f = qobject_cast<Formulario *>(w);
            if (f && f->internalWinId() == WId(e->ventana)) {
                // Its handlers run once the platform has done with the event.
                QMetaObject::invokeMethod(f, &Formulario::ventanaDestruida,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

Formulario::Formulario(QWidget *parent) : QWidget(parent) {}

Formulario::~Formulario() = default;

void Formulario::setAreaMdi(QMdiArea *area)
{
    g_areaMdi = area;
}

QWidget *Formulario::ventana()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void Formulario::Show()
{
    VentanasDestruidas::vigilar();
    // What every screen shows fits it, also once filled or once a choice shows a panel; every
    // window opens inside its screen.
    diseno::reglasDeContenido();
    diseno::ventanasDentroDeLaPantalla();
    diseno::sitioParaLosMarcos(this);
    // Each window carries the program's icon, the ones inside the main window's area too.
    programa::usarIcono();
    // Asked before the load, whose messages take the activation for a while.
    const bool propia = abiertaDesdeOtraVentana();
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
        if (m_descargando) // the load handler itself unloaded the screen
            return;
        if (m_hijoMdi && g_areaMdi && !parentWidget() && !propia)
            g_areaMdi->addSubWindow(this);
    } else if (propia) {
        sacarDelAreaMdi();
    }
    Form_Mostrar();
    if (m_descargando)
        return;
    QWidget *w = ventana();
    // The screen it opens on, which the window system may change as it places it.
    QScreen *pantalla = w->screen();
    // A window the user minimized from its title bar is still open and loaded, but showing
    // and raising it would leave it an icon (where the desktop has no task bar, one the user
    // cannot reach): it comes back as it was before, maximized when it was.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    // As wide as its caption, and inside its screen or the main window's area, already when the
    // window system first shows it: where it is larger, it gives way or scrolls what it shows.
    const bool enArea = qobject_cast<QMdiSubWindow *>(w) != nullptr;
    if (w->isHidden() && (w->isWindow() || enArea)) {
        if (w->isWindow() && w->testAttribute(Qt::WA_Resized))
            ajustarAlTitulo(this, w);
        const bool desplazaba = diseno::desplaza(this);
        if (diseno::ajustarAlEspacio(this, espacioLibre(w, pantalla)) && !desplazaba && enArea)
            w->resize(size().grownBy(diseno::marcoEnElArea(w)));
        if (w->isWindow()) {
            // At the size it will show at, as the toolkit gives it one that was never sized.
            if (!w->testAttribute(Qt::WA_Resized))
                w->adjustSize();
            diseno::abrirDentroDeLaPantalla(w, pantalla);
        }
    }
    w->show();
    ajustarAlTitulo(this, w);
    if (w->isWindow())
        diseno::dentroDeLaPantalla(w, pantalla);
    else if (enArea)
        diseno::dentroDeSuArea(w);
    w->raise();
    if (w->isWindow() && !w->isActiveWindow())
        recibirTeclasAlAbrir(w);
    w->activateWindow();
    if (w != this)
        show();
}

bool Formulario::abiertaDesdeOtraVentana() const
{
    if (!m_hijoMdi || !g_areaMdi)
        return false;
    const auto *desde = qobject_cast<const Formulario *>(QApplication::activeWindow());
    return desde && desde != this && desde != g_areaMdi->window();
}

void Formulario::sacarDelAreaMdi()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return;
    // It opens where it was seen, with its size.
    const QPoint donde = mapToGlobal(QPoint(0, 0));
    sub->setWidget(nullptr);
    move(donde);
    if (size().isEmpty())
        adjustSize();
    if (QMdiArea *area = sub->mdiArea())
        area->removeSubWindow(sub);
    sub->deleteLater();
}

void Formulario::Hide()
{
    ventana()->hide();
}

bool Formulario::Unload()
{
    if (m_descargando)
        return true;
    if (m_cargado && !g_terminado && !Form_Unload())
        return false;
    m_descargando = true;
    ventana()->hide();
    emit descargado();
    ventana()->deleteLater();
    return true;
}

void Formulario::ventanaDestruida()
{
    if (m_descargando || !isWindow())
        return;
    // The toolkit's window goes too: one shown again is made anew.
    hide();
    destroy();
    if (!Unload())
        Show();
}

void Formulario::closeEvent(QCloseEvent *evento)
{
    if (m_descargando || g_terminado) {
        evento->accept();
        return;
    }
    if (Unload())
        evento->accept();
    else
        evento->ignore();
}

void Formulario::setBotonEscape(QAbstractButton *boton)
{
    m_botonEscape = boton;
}

void Formulario::setAccionEscape(std::function<void()> accion)
{
    m_accionEscape = std::move(accion);
}

namespace {

// Watches a panel shown over a screen: the box that had the focus when it showed takes it
// back when it hides with the focus inside (the screen's own handler may still move it on).
class VigiaEmergente : public QObject
{
public:
    VigiaEmergente(QWidget *panel, QWidget *pantalla)
        : QObject(panel), m_panel(panel), m_pantalla(pantalla)
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != m_panel || m_pantalla.isNull())
            return false;
        QWidget *foco = QApplication::focusWidget();
        const bool dentro = foco && (foco == m_panel || m_panel->isAncestorOf(foco));
        if (evento->type() == QEvent::Show) {
            if (foco && !dentro && m_pantalla->isAncestorOf(foco))
                m_foco = foco;
        } else if (evento->type() == QEvent::Hide && m_panel->isHidden()
                   && (!foco || dentro) && m_foco && m_foco->isVisible()
                   && m_foco->isEnabled()) {
            m_foco->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QWidget *m_panel;
    QPointer<QWidget> m_pantalla;
    QPointer<QWidget> m_foco;
};

} // namespace

void Formulario::emergente(QWidget *panel, std::function<void()> cerrar)
{
    m_emergentes.append({panel, std::move(cerrar)});
    diseno::marcarEmergente(panel);
    new VigiaEmergente(panel, this);
}

void Formulario::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() != Qt::Key_Escape || evento->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(evento);
        return;
    }
    // Of the panels showing, the one registered last (made over the others) closes first.
    for (auto it = m_emergentes.crbegin(); it != m_emergentes.crend(); ++it) {
        if (it->panel && it->panel->isVisible()) {
            evento->accept();
            it->cerrar();
            return;
        }
    }
    if (m_botonEscape) {
        // A Cancel or Close that cannot be pressed now keeps the screen open.
        evento->accept();
        if (m_botonEscape->isVisible() && m_botonEscape->isEnabled())
            m_botonEscape->click();
    } else if (m_accionEscape) {
        evento->accept();
        m_accionEscape();
    } else {
        // Without a Cancel or Close of its own, Escape closes the screen as its window's
        // close box would: its closing handler still asks what it asks, and may refuse.
        evento->accept();
        Unload();
    }
}

namespace programa {

int ejecutar()
{
    const int salida = QApplication::exec();
    // Screens are never destroyed at the end and still hold the connections of their result
    // sets: every connection is closed here, whoever holds it.
    odbc::cerrarTodas();
    return salida;
}

void End()
{
    g_terminado = true;
    if (g_terminar)
        g_terminar();
    else
        QCoreApplication::exit(0);
}

bool terminado()
{
    return g_terminado;
}

void setAccionTerminar(std::function<void()> accion)
{
    g_terminar = std::move(accion);
}

void reiniciar()
{
    g_terminado = false;
}

} // namespace programa
