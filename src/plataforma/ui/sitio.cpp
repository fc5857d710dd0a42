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
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBox>

namespace diseno {

namespace {

const char *const kConSitio = "diseno_sitio";
const char *const kTamanoVisto = "diseno_sitio_tamano";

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
    // Grown now, or by its layout since it was last seen: back inside the area it lies in.
    const bool crecio = visto.isValid()
                        && (ventana->width() > visto.width() || ventana->height() > visto.height());
    if (!falta.isNull() || crecio) {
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
