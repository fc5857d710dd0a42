#include "sitio.h"

#include "plataforma/ui/diseno.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLCDNumber>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBox>

namespace diseno {

namespace {

const char *const kConSitio = "diseno_sitio";
const char *const kTamanoVisto = "diseno_sitio_tamano";
const char *const kMarcosVistos = "diseno_sitio_marcos";

// The window that holds the screen: its own, or the one inside the main window's area; none
// for a screen laid inside another one.
QWidget *ventanaDe(QWidget *pantalla)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(pantalla->parentWidget()))
        return sub;
    return pantalla->isWindow() ? pantalla : nullptr;
}

// The size the screen needs to hold what it shows: the least size its layout asks, and the far
// edge of each frame placed by hand on it.
QSize necesita(const QWidget *pantalla)
{
    QSize n(0, 0);
    if (pantalla->layout() && pantalla->layout()->isEnabled())
        n = pantalla->minimumSizeHint().expandedTo(QSize(0, 0));
    const QList<QWidget *> hijos = pantalla->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : hijos) {
        if (w->isWindow() || w->isHidden() || !esMarco(w) || enSuCapa(w))
            continue;
        n = n.expandedTo(QSize(w->x() + w->width(), w->y() + w->height()));
    }
    return n;
}

// Where the frames the screen shows lie, in its window's parent's coordinates (the screen's
// for a window of its own).
QVariantList marcosALaVista(const QWidget *pantalla, const QWidget *ventana)
{
    QVariantList l;
    const QList<QWidget *> todos = pantalla->findChildren<QWidget *>();
    for (const QWidget *w : todos) {
        if (esMarco(w) && w->isVisible()) {
            const QPoint donde = ventana->isWindow() ? w->mapToGlobal(QPoint(0, 0))
                                                     : w->mapTo(ventana->parentWidget(),
                                                                QPoint(0, 0));
            l << QRect(donde, w->size());
        }
    }
    return l;
}

// Whether a frame lies beyond the free area: the window's screen's, or the main window's area.
bool algunoFuera(const QVariantList &marcos, const QWidget *ventana)
{
    const QRect libre = ventana->isWindow() ? ventana->screen()->availableGeometry()
                                            : ventana->parentWidget()->rect();
    for (const QVariant &m : marcos) {
        if (!libre.contains(m.toRect()))
            return true;
    }
    return false;
}

class ReglaDeSitio : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            break;
        default:
            return false;
        }
        if (!objeto->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objeto);
        // A control shown or hidden (its layout needs another size), what a layout needs
        // changed, or a frame moved or resized.
        const bool cambio = evento->type() == QEvent::Show || evento->type() == QEvent::Hide
                            || evento->type() == QEvent::LayoutRequest;
        if (!cambio && (w->isWindow() || !esMarco(w)))
            return false;
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (p->property(kConSitio).toBool()) {
                pedir(p);
                break;
            }
            if (p->isWindow())
                break;
        }
        return false;
    }

private:
    // Once, after the changes of the moment.
    void pedir(QWidget *pantalla)
    {
        if (m_pedidas.contains(pantalla))
            return;
        m_pedidas.append(pantalla);
        if (m_pedidas.size() > 1)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QList<QPointer<QWidget>> pedidas = std::exchange(m_pedidas, {});
                for (const QPointer<QWidget> &p : pedidas) {
                    if (p)
                        hacerSitio(p);
                }
            },
            Qt::QueuedConnection);
    }

    QList<QPointer<QWidget>> m_pedidas;
};

} // namespace

bool enSuCapa(const QWidget *w)
{
    const QWidget *padre = w->parentWidget();
    return padre && padre->layout() && padre->layout()->indexOf(w) >= 0;
}

bool esMarco(const QWidget *w)
{
    if (qobject_cast<const QGroupBox *>(w))
        return true;
    return qobject_cast<const QFrame *>(w) && !qobject_cast<const QLabel *>(w)
           && !qobject_cast<const QAbstractScrollArea *>(w)
           && !qobject_cast<const QStackedWidget *>(w) && !qobject_cast<const QSplitter *>(w)
           && !qobject_cast<const QLCDNumber *>(w) && !qobject_cast<const QToolBox *>(w);
}

void hacerSitio(QWidget *pantalla)
{
    QWidget *ventana = ventanaDe(pantalla);
    if (!ventana || !ventana->isVisible() || ventana->isMaximized() || ventana->isMinimized()
        || ventana->isFullScreen())
        return;
    // The layouts measure what the screen shows now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize visto = ventana->property(kTamanoVisto).toSize();
    const QSize falta = (necesita(pantalla) - pantalla->size()).expandedTo(QSize(0, 0));
    if (!falta.isNull()) {
        const QSize tamano = ventana->size() + falta;
        ventana->setMaximumSize(ventana->maximumSize().expandedTo(tamano));
        ventana->resize(tamano);
    }
    // Grown now, or by its layout since it was last seen, or showing a frame somewhere else
    // than then beyond the edge: back inside the area it lies in.
    const bool crecio = visto.isValid()
                        && (ventana->width() > visto.width() || ventana->height() > visto.height());
    const QVariantList marcos = marcosALaVista(pantalla, ventana);
    const bool otros = ventana->property(kMarcosVistos).toList() != marcos;
    if (!falta.isNull() || crecio || (otros && algunoFuera(marcos, ventana))) {
        if (ventana->isWindow()) {
            dentroDeLaPantalla(ventana);
        } else {
            // Inside the main window's area: its part in sight.
            const QRect lugar = lugarEnPantalla(ventana->geometry(), QMargins(),
                                                ventana->parentWidget()->rect(),
                                                ventana->minimumSize());
            if (lugar != ventana->geometry())
                ventana->setGeometry(lugar);
        }
    }
    ventana->setProperty(kTamanoVisto, ventana->size());
    ventana->setProperty(kMarcosVistos, marcosALaVista(pantalla, ventana));
}

void sitioParaLosMarcos(QWidget *pantalla)
{
    static QPointer<ReglaDeSitio> regla;
    if (!regla && qApp) {
        regla = new ReglaDeSitio(qApp);
        qApp->installEventFilter(regla);
    }
    pantalla->setProperty(kConSitio, true);
}

} // namespace diseno
