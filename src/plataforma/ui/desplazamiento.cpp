#include "desplazamiento.h"

#include "plataforma/ui/diseno.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace diseno {
namespace {

const char *const kDesplaza = "diseno_desplaza";
const char *const kDesplazamiento = "diseno_desplazamiento";

// A control of the toolkit's own: the widgets inside it are its parts, placed by it.
bool esControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractSlider *>(w)
           || qobject_cast<const QProgressBar *>(w) || qobject_cast<const QMenuBar *>(w)
           || qobject_cast<const QMenu *>(w) || qobject_cast<const QStatusBar *>(w)
           || qobject_cast<const QToolBar *>(w);
}

// A container of the toolkit that places what it holds by its own rules (a tab set its pages).
bool seColoca(const QWidget *w)
{
    return qobject_cast<const QTabWidget *>(w) || qobject_cast<const QSplitter *>(w);
}

// Whether the layout (or one inside it) places the widget.
bool enCapa(const QLayout *capa, const QWidget *w)
{
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem *item = capa->itemAt(i);
        if (item->widget() == w || (item->layout() && enCapa(item->layout(), w)))
            return true;
    }
    return false;
}

// The layout and the ones inside it measure anew what their controls need.
void medirDeNuevo(QLayout *capa)
{
    capa->invalidate();
    for (int i = 0; i < capa->count(); ++i) {
        if (QLayout *dentro = capa->itemAt(i)->layout())
            medirDeNuevo(dentro);
    }
}

// Every container of `w` (and `w` itself) that places controls itself is made at least as
// large as the controls it shows; the containers inside are done first, so that the least
// sizes of the layouts holding them count them.
void fijarMenores(QWidget *w)
{
    QRect colocados;
    const QList<QObject *> hijos = w->children();
    for (QObject *o : hijos) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow())
            continue;
        if (!esControl(c)) {
            fijarMenores(c);
            c->updateGeometry();
        }
        if (c->isVisibleTo(w) && !(w->layout() && enCapa(w->layout(), c)))
            colocados |= c->geometry();
    }
    if (colocados.isEmpty() || esControl(w) || seColoca(w) || permiteRecorte(w))
        return;
    if (w->layout())
        medirDeNuevo(w->layout());
    const QSize menor = w->minimumSize().expandedTo(w->minimumSizeHint());
    const QSize alcanza(colocados.right() + 1, colocados.bottom() + 1);
    if (alcanza.width() > menor.width() || alcanza.height() > menor.height())
        w->setMinimumSize(menor.expandedTo(alcanza));
}

// The size the window opens at: the one it was given, or else the one it asks for (without a
// layout, the room its controls take, as the toolkit sizes it), never below its least.
QSize tamanoPropio(const QWidget *ventana)
{
    QSize propio = ventana->testAttribute(Qt::WA_Resized) ? ventana->size()
                                                          : ventana->sizeHint();
    if (!propio.isValid()) {
        const QRect r = ventana->childrenRect();
        propio = r.size() + QSize(2 * r.x(), 2 * r.y());
    }
    return propio.expandedTo(ventana->minimumSize()).expandedTo(ventana->minimumSizeHint());
}

bool cabe(const QSize &tamano, const QSize &libre)
{
    return tamano.width() <= libre.width() && tamano.height() <= libre.height();
}

// What a window shows inside its scroll area: never less than the least size it had.
class Contenido : public QWidget
{
public:
    explicit Contenido(const QSize &piso) : m_piso(piso) {}

    QSize minimumSizeHint() const override
    {
        return QWidget::minimumSizeHint().expandedTo(m_piso);
    }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(m_piso); }

private:
    QSize m_piso;
};

// The window's controls, its layout and their painting order move into a scroll area that
// fills the window; a menu bar stays above it. The window keeps its own size, and the room for
// the scroll bars where the room it has, `libre`, is smaller than `menor`.
void desplazar(QWidget *ventana, const QSize &menor, const QSize &propio, const QSize &libre)
{
    QLayout *capa = ventana->layout();
    QWidget *barra = capa ? capa->menuBar() : nullptr;
    const QList<QObject *> hijos = ventana->children();
    // The control the window gives the keys to keeps them: moving it clears its focus.
    QWidget *foco = ventana->focusWidget();
    const int altoBarra = barra ? barra->sizeHint().height() : 0;
    auto *contenido = new Contenido(QSize(menor.width(), qMax(0, menor.height() - altoBarra)));
    contenido->setObjectName(QStringLiteral("qt_desplazamiento_contenido"));
    // The layout first, with the controls it places (a control that leaves its parent on its
    // own leaves the parent's layout too), then the controls placed at fixed spots, then the
    // painting order as it was.
    if (capa) {
        contenido->setLayout(capa);
        capa->setMenuBar(nullptr);
    }
    QList<QWidget *> controles;
    for (QObject *o : hijos) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && w != barra)
            controles << w;
    }
    for (QWidget *w : std::as_const(controles)) {
        if (w->parentWidget() != contenido)
            w->setParent(contenido);
    }
    for (QWidget *w : std::as_const(controles))
        w->raise();
    auto *area = new QScrollArea(ventana);
    area->setObjectName(QStringLiteral("qt_desplazamiento"));
    area->setProperty(kDesplazamiento, true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The keys go to the controls, never to the scroll area around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(contenido);
    auto *marco = new QVBoxLayout(ventana);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->setSpacing(0);
    if (barra)
        marco->setMenuBar(barra);
    marco->addWidget(area);
    ventana->setProperty(kDesplaza, true);
    ventana->setMinimumSize(0, 0);
    if (foco && ventana->isAncestorOf(foco))
        foco->setFocus(Qt::OtherFocusReason);
    // With room for the scroll bar along each side that scrolls, where the room allows.
    QSize tamano = propio;
    if (menor.width() > libre.width())
        tamano.rheight() += area->horizontalScrollBar()->sizeHint().height();
    if (menor.height() > libre.height())
        tamano.rwidth() += area->verticalScrollBar()->sizeHint().width();
    ventana->resize(tamano);
}

// Whether what lies inside the contents of the scroll area can be scrolled into its view.
bool recorre(const QScrollArea *area)
{
    const QWidget *c = area->widget();
    const QSize vista = area->viewport()->size();
    const QScrollBar *h = area->horizontalScrollBar();
    const QScrollBar *v = area->verticalScrollBar();
    const auto alcanza = [](int largo, int visto, const QScrollBar *barra) {
        return largo <= visto || (barra->isVisible() && barra->maximum() >= largo - visto);
    };
    return alcanza(c->width(), vista.width(), h) && alcanza(c->height(), vista.height(), v);
}

// The scroll area whose contents `w` is.
const QScrollArea *areaDe(const QWidget *w)
{
    const QWidget *vista = w->parentWidget();
    const auto *area = vista ? qobject_cast<const QScrollArea *>(vista->parentWidget()) : nullptr;
    return area && area->widget() == w ? area : nullptr;
}

// A part of a control of the toolkit (the line of a list box, the rows of a list), checked
// with its control; the contents of a scroll area are checked on their own.
bool esParte(const QWidget *w, const QWidget *pantalla)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != pantalla; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p))
            return true;
        if (qobject_cast<const QAbstractScrollArea *>(p)) {
            const auto *area = qobject_cast<const QScrollArea *>(p);
            if (!area || !area->widget() || !area->widget()->isAncestorOf(w))
                return true;
        }
    }
    return false;
}

// Where the user cannot bring the whole of `w` into view: the container that cuts it (a scroll
// area's contents hold what their scroll bars reach), the screen past whose free area its
// window shows it; null where every container holds it and the window shows it on the screen.
QString cortadoPor(const QWidget *w, const QRect &libre)
{
    QRect r = w->rect();
    const QWidget *c = w;
    while (!c->isWindow()) {
        if (const QScrollArea *area = areaDe(c)) {
            if (!c->rect().contains(r) || !recorre(area))
                return QStringLiteral("desplazamiento");
            r = area->viewport()->geometry();
            c = area;
            continue;
        }
        const QWidget *p = c->parentWidget();
        r.translate(c->pos());
        if (!p->rect().contains(r) && !permiteRecorte(p))
            return p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                             : p->objectName();
        c = p;
    }
    if (!libre.contains(r.translated(c->geometry().topLeft())))
        return QStringLiteral("la pantalla");
    return {};
}

QString ruta(const QWidget *w, const QWidget *pantalla)
{
    QStringList partes;
    for (const QWidget *p = w; p && p != pantalla; p = p->parentWidget()) {
        if (!p->objectName().startsWith(QLatin1String("qt_")))
            partes.prepend(p->objectName().isEmpty()
                               ? QString::fromLatin1(p->metaObject()->className())
                               : p->objectName());
    }
    return partes.join(QLatin1Char('/'));
}

} // namespace

QSize tamanoMenor(QWidget *ventana)
{
    // Every layout measures anew what its controls need now.
    const QList<QLayout *> capas = ventana->findChildren<QLayout *>();
    for (QLayout *c : capas)
        c->invalidate();
    fijarMenores(ventana);
    QSize menor = ventana->minimumSize();
    if (QLayout *capa = ventana->layout()) {
        medirDeNuevo(capa);
        menor = menor.expandedTo(capa->totalMinimumSize());
    }
    return menor;
}

bool ajustarAlEspacio(QWidget *ventana, const QSize &libre)
{
    if (desplaza(ventana))
        return true;
    const bool entera = ventana->isMaximized() || ventana->isFullScreen();
    const QSize propio = tamanoPropio(ventana);
    if (!entera && cabe(propio, libre))
        return false;
    const QSize menor = tamanoMenor(ventana);
    if (cabe(menor, libre)) {
        // It gives way down to its least size, and no further.
        if (QLayout *capa = ventana->layout())
            capa->activate();
        return false;
    }
    desplazar(ventana, menor, propio.expandedTo(menor), libre);
    return true;
}

QMargins marcoEnElArea(const QWidget *ventana)
{
    const QMargins propio = ventana->contentsMargins();
    if (!propio.isNull())
        return propio;
    const QStyle *estilo = ventana->style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana);
    const int barra = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, ventana);
    return QMargins(borde, barra, borde, borde);
}

void dentroDeSuArea(QWidget *ventana)
{
    const QWidget *area = ventana->parentWidget();
    if (!area || ventana->isMaximized())
        return;
    const QRect lugar = lugarEnPantalla(ventana->geometry(), QMargins(), area->rect(),
                                        ventana->minimumSize());
    if (lugar != ventana->geometry())
        ventana->setGeometry(lugar);
}

bool desplaza(const QWidget *ventana)
{
    return ventana->property(kDesplaza).toBool();
}

bool esDesplazamiento(const QWidget *area)
{
    return area->property(kDesplazamiento).toBool();
}

QStringList fueraDeAlcance(QWidget *pantalla)
{
    QStringList fallas;
    const QWidget *ventana = pantalla->window();
    const QScreen *s = ventana->screen();
    const QRect libre = s ? s->availableGeometry() : QRect();
    const auto barra = [&](const QWidget *v) {
        return QStringLiteral("%1 \"%2\": barra de título fuera de alcance")
            .arg(v->objectName(), v->windowTitle());
    };
    if (!libre.contains(ventana->frameGeometry()))
        fallas << barra(ventana);
    // A screen inside the main window: its own window lies in the part of the area in sight.
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(pantalla->parentWidget());
        sub && !cortadoPor(sub, libre).isNull())
        fallas << barra(pantalla);
    const QList<QWidget *> controles = pantalla->findChildren<QWidget *>();
    for (const QWidget *w : controles) {
        if (w->isWindow() || !w->isVisible() || esParte(w, pantalla))
            continue;
        const QString corte = cortadoPor(w, libre);
        if (!corte.isNull())
            fallas << QStringLiteral("%1: fuera de alcance, cortado por %2")
                          .arg(ruta(w, pantalla), corte);
    }
    return fallas;
}

} // namespace diseno
