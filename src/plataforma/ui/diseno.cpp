#include "diseno.h"

#include "plataforma/ajustes.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/sitio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QGlyphRun>
#include <QGridLayout>
#include <QHash>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSet>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <optional>

namespace diseno {
namespace {

const char *const kRecorte = "diseno_recorte";
const char *const kEmergente = "diseno_emergente";
const char *const kDibujo = "diseno_dibujo";
constexpr double kPuntosPantalla = 8;

// A text may lose this much of its height (the blank below the descenders) and still read.
constexpr int kHolguraAlto = 1;

// The title bar holds the window's buttons (minimize, maximize, close) beside its text, each
// about as wide as the bar is high; window systems that centre the text keep as much room on
// its other side.
constexpr int kBotonesDeBarra = 3;

// Qt's own parts of a control (the line of a list box, the buttons of a tab bar, the
// viewport of a table) are checked with their control, not on their own. What a window shows
// under its own scroll bars is the window's. Only the containers up to the window checked
// count: a screen inside the main window's area is no part of it.
bool esParteDeControl(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p)
            || (qobject_cast<const QAbstractScrollArea *>(p) && !esDesplazamiento(p)))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

bool esPropio(const QWidget *w, const QWidget *ventana)
{
    return !w->objectName().startsWith(QLatin1String("qt_")) && !esParteDeControl(w, ventana);
}

QString ruta(const QWidget *w, const QWidget *ventana)
{
    QStringList partes;
    for (const QWidget *p = w; p && p != ventana; p = p->parentWidget())
        partes.prepend(p->objectName().isEmpty()
                           ? QString::fromLatin1(p->metaObject()->className())
                           : p->objectName());
    return partes.join(QLatin1Char('/'));
}

QString textoDeEtiqueta(const QLabel *l)
{
    if (l->textFormat() == Qt::PlainText
        || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
        return l->text();
    QTextDocument d;
    d.setHtml(l->text());
    return d.toPlainText();
}

bool esEtiquetaConTexto(const QWidget *w)
{
    const auto *l = qobject_cast<const QLabel *>(w);
    return l && !l->text().trimmed().isEmpty();
}

// The room a label's text takes inside the label (its own coordinates).
QRect rectoDelTexto(const QLabel *l)
{
    const QRect c = l->contentsRect();
    QSize t = l->sizeHint() - (l->size() - c.size()).expandedTo(QSize(0, 0));
    t = t.boundedTo(c.size());
    return QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(
                                   l->layoutDirection(), l->alignment()), t, c);
}

// The part of a control that its text occupies, where a control laid over it would hide it.
QRect zonaDeTexto(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return esEtiquetaConTexto(l) ? rectoDelTexto(l) : QRect();
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return {};
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        o.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    }
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w))
        return w->rect();
    return {};
}

// A control that covers what lies under it wherever it is.
bool esOpaco(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractScrollArea *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w);
}

bool pintaSuFondo(const QWidget *w)
{
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent);
}

// The part of a control that hides what lies beneath it: the whole of a control, of a frame
// (whether or not it paints its background) and of anything that paints its background; the
// text of a plain label. A container that is no frame and paints nothing hides nothing itself:
// its controls do.
QRect zonaQueTapa(const QWidget *w)
{
    if (esOpaco(w) || pintaSuFondo(w) || qobject_cast<const QGroupBox *>(w))
        return w->rect();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->frameShape() != QFrame::NoFrame)
            return w->rect();
        return esEtiquetaConTexto(l) ? rectoDelTexto(l) : QRect();
    }
    if (qobject_cast<const QFrame *>(w))
        return w->rect();
    return {};
}

// The width the open list of a list box needs to show its widest entry whole.
int anchoDeLaListaAbierta(const QComboBox *c)
{
    const QAbstractItemView *v = c->view();
    // The entry, the list's frame on both sides, and the scroll bar when the list scrolls.
    int ancho = v->sizeHintForColumn(c->modelColumn()) + 2 * v->frameWidth();
    if (c->count() > c->maxVisibleItems())
        ancho += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return ancho;
}

// The first answer of the list box that does not show whole in it; null when all do.
QString textoCortadoEnLista(const QComboBox *c)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                  QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm(c->font());
    QStringList textos;
    for (int i = 0; i < c->count(); ++i)
        textos << c->itemText(i);
    if (!textos.contains(c->currentText()))
        textos << c->currentText();
    // The line of an editable list keeps a small margin on each side.
    const int margen = c->isEditable() ? 4 : 0;
    for (const QString &t : textos) {
        if (fm.horizontalAdvance(t) + margen > campo.width()
            || fm.height() > campo.height() + kHolguraAlto)
            return t.isNull() ? QStringLiteral("") : t;
    }
    return {};
}

// Whether the character shows as the text is painted in `fuente`: the font itself, or the font
// the system falls back to for it, has its glyph (a missing one is glyph 0, the empty box).
bool seDibuja(char32_t c, const QFont &fuente)
{
    static QHash<QPair<QString, char32_t>, bool> vistos;
    const auto clave = qMakePair(fuente.key(), c);
    const auto visto = vistos.constFind(clave);
    if (visto != vistos.cend())
        return *visto;
    QTextLayout capa(QString::fromUcs4(&c, 1), fuente);
    capa.beginLayout();
    capa.createLine();
    capa.endLayout();
    const QList<QGlyphRun> tramos = capa.glyphRuns();
    bool dibuja = !tramos.isEmpty();
    for (const QGlyphRun &t : tramos)
        dibuja = dibuja && !t.glyphIndexes().isEmpty() && !t.glyphIndexes().contains(0);
    vistos.insert(clave, dibuja);
    return dibuja;
}

// The characters of `texto` that neither `fuente` nor any font the system falls back to can
// draw; empty when every one shows.
QString sinDibujo(const QString &texto, const QFont &fuente)
{
    const QFontMetrics fm(fuente);
    QString faltan;
    for (const uint u : texto.toUcs4()) {
        const char32_t c = u;
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control
            || QChar::category(c) == QChar::Other_Format || fm.inFontUcs4(c))
            continue;
        if (!seDibuja(c, fuente))
            faltan += QString::fromUcs4(&c, 1);
    }
    return faltan;
}

// A text of signs only (a dot, a square, arrows): what a picture shows when it has no icon.
bool soloSignos(const QString &texto)
{
    bool alguno = false;
    for (const uint u : texto.toUcs4()) {
        const char32_t c = u;
        if (QChar::isSpace(c))
            continue;
        const QChar::Category k = QChar::category(c);
        if (k != QChar::Symbol_Other && k != QChar::Symbol_Math)
            return false;
        alguno = true;
    }
    return alguno;
}

// A label that acts on a click, as a button does.
bool actuaAlPulsar(const QWidget *w)
{
    return w->findChild<Pulsable *>(QString(), Qt::FindDirectChildrenOnly)
           || (w->testAttribute(Qt::WA_SetCursor)
               && w->cursor().shape() == Qt::PointingHandCursor);
}

// A picture the user clicks: one marked as such, or a label that acts on a click and shows
// only signs.
bool esDibujo(const QLabel *l)
{
    return l->property(kDibujo).toBool() || (actuaAlPulsar(l) && soloSignos(l->text()));
}

// Whether the control's own style sheet paints a background behind it.
bool fondoDeHoja(const QWidget *w)
{
    static const QRegularExpression fondo(
        QStringLiteral("(^|[{;\\s])background(-color)?\\s*:"));
    return fondo.match(w->styleSheet()).hasMatch();
}

// A colour of the control as it is drawn: the style, a style sheet too, sets its palette when
// it polishes the control.
QColor colorDe(const QWidget *w, QPalette::ColorRole rol)
{
    w->ensurePolished();
    return w->palette().color(rol);
}

// The colour a control's text is drawn on: its own background where it paints one (filled, or
// by its style sheet), else that of the nearest container that does, else its window's.
QColor fondoDe(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (fondoDeHoja(p) || p->autoFillBackground() || p->isWindow())
            return colorDe(p, p->backgroundRole());
    }
    return colorDe(w, QPalette::Window);
}

// A control's text and the colours it is drawn in: on the field the control paints itself (a
// box, a list box, a button, a menu bar) or on what lies behind it (a label, a check box, a
// group's title, a flat button).
struct TextoEnColor
{
    QString texto;
    QColor letra;
    QColor fondo;
};

std::optional<TextoEnColor> textoEnColor(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (!esEtiquetaConTexto(l))
            return std::nullopt;
        return TextoEnColor{textoDeEtiqueta(l), colorDe(l, l->foregroundRole()), fondoDe(l)};
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const auto *b = static_cast<const QAbstractButton *>(w);
        if (b->text().trimmed().isEmpty())
            return std::nullopt;
        return TextoEnColor{b->text(), colorDe(b, b->foregroundRole()), fondoDe(b)};
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().trimmed().isEmpty())
            return std::nullopt;
        const auto *p = qobject_cast<const QPushButton *>(b);
        const auto *h = qobject_cast<const QToolButton *>(b);
        const bool plano = (p && p->isFlat()) || (h && h->autoRaise());
        return TextoEnColor{b->text(), colorDe(b, QPalette::ButtonText),
                            plano ? fondoDe(b) : colorDe(b, QPalette::Button)};
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (g->title().trimmed().isEmpty())
            return std::nullopt;
        return TextoEnColor{g->title(), colorDe(g, g->foregroundRole()), fondoDe(g)};
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        return TextoEnColor{e->text(), colorDe(e, QPalette::Text),
                            e->hasFrame() ? colorDe(e, QPalette::Base) : fondoDe(e)};
    }
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return TextoEnColor{s->text(), colorDe(s, QPalette::Text), colorDe(s, QPalette::Base)};
    if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        if (c->isEditable())
            return TextoEnColor{c->currentText(), colorDe(c, QPalette::Text),
                                colorDe(c, QPalette::Base)};
        return TextoEnColor{c->currentText(), colorDe(c, QPalette::ButtonText),
                            colorDe(c, QPalette::Button)};
    }
    if (const auto *m = qobject_cast<const QMenuBar *>(w)) {
        QStringList textos;
        for (const QAction *a : m->actions()) {
            if (a->isVisible() && !a->text().isEmpty())
                textos << a->text().remove(QLatin1Char('&'));
        }
        if (textos.isEmpty())
            return std::nullopt;
        return TextoEnColor{textos.join(QLatin1Char(' ')), colorDe(m, QPalette::ButtonText),
                            colorDe(m, QPalette::Window)};
    }
    return std::nullopt;
}

class Revision
{
public:
    Revision(QWidget *ventana, QSize pantalla) : m_ventana(ventana), m_pantalla(pantalla) {}

    QList<Falla> ejecutar()
    {
        m_vista = vistaDeLaVentana();
        revisarVentana();
        revisarHijos(m_ventana);
        revisarSuperposiciones();
        return m_fallas;
    }

private:
    void fallo(const QWidget *w, const QString &texto, const QString &motivo)
    {
        m_fallas.append({ruta(w, m_ventana), texto, motivo});
    }

    void revisarVentana()
    {
        QSize tamano = m_ventana->size().expandedTo(m_ventana->minimumSize());
        if (m_ventana->layout())
            tamano = tamano.expandedTo(m_ventana->minimumSizeHint());
        QSize exterior = m_ventana->frameGeometry().size() - m_ventana->geometry().size();
        if (exterior.isNull()) // no window manager: its title bar and border as the style draws them
            exterior = QSize(0, m_ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        tamano += exterior;
        const QString titulo = m_ventana->windowTitle();
        if (!titulo.isEmpty() && anchoDelTitulo(m_ventana) > m_ventana->width())
            m_fallas.append({QString(), titulo, QStringLiteral("título de la ventana cortado")});
        revisarCaracteres(m_ventana, titulo, m_ventana->font());
        if (tamano.width() > m_pantalla.width() || tamano.height() > m_pantalla.height())
            m_fallas.append({QString(), QString(),
                             QStringLiteral("la ventana (%1x%2) no cabe en la pantalla de %3x%4")
                                 .arg(tamano.width())
                                 .arg(tamano.height())
                                 .arg(m_pantalla.width())
                                 .arg(m_pantalla.height())});
    }

    void revisarHijos(QWidget *padre)
    {
        for (QObject *o : padre->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || w->isHidden())
                continue;
            if (esPropio(w, m_ventana)) {
                revisarTexto(w);
                if (!padre->rect().contains(w->geometry()) && !padre->property(kRecorte).toBool())
                    fallo(w, QString(), QStringLiteral("sale de su contenedor"));
                m_piezas.append(pieza(w));
                if (esMarco(w))
                    revisarMarco(w);
            }
            revisarHijos(w);
        }
    }

    // A control as the window shows it: the part of it its containers leave in sight, what
    // of it hides what lies beneath, where its text is, and its place in the painting order.
    struct Pieza
    {
        QWidget *w;
        QRect vista;
        QRect tapa;
        QRect texto;
        QList<int> orden; // its index among its siblings, and its containers', from the window
    };

    Pieza pieza(QWidget *w) const
    {
        Pieza p{w, {}, {}, {}, {}};
        p.vista = w->rect();
        for (QWidget *c = w; c != m_ventana; c = c->parentWidget()) {
            p.vista = p.vista.translated(c->pos()).intersected(c->parentWidget()->rect());
            p.orden.prepend(int(c->parentWidget()->children().indexOf(c)));
        }
        const QPoint origen = w->mapTo(m_ventana, QPoint(0, 0));
        p.tapa = zonaQueTapa(w).translated(origen).intersected(p.vista);
        p.texto = zonaDeTexto(w).translated(origen).intersected(p.vista);
        return p;
    }

    // Whether `a` is painted over `b` (neither holding the other).
    static bool encima(const Pieza &a, const Pieza &b)
    {
        const qsizetype n = qMin(a.orden.size(), b.orden.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (a.orden[i] != b.orden[i])
                return a.orden[i] > b.orden[i];
        }
        return false;
    }

    // The panel shown on demand that holds `w` (or is it), if any.
    static const QWidget *emergenteDe(const QWidget *w, const QWidget *ventana)
    {
        for (const QWidget *p = w; p && p != ventana; p = p->parentWidget()) {
            if (esEmergente(p))
                return p;
        }
        return nullptr;
    }

    // The containers of `a` up to the one that shares its container with `b`.
    static const QWidget *ramaBajo(const Pieza &a, const Pieza &b)
    {
        qsizetype comun = 0;
        while (comun < a.orden.size() && comun < b.orden.size()
               && a.orden[comun] == b.orden[comun])
            ++comun;
        const QWidget *r = a.w;
        for (qsizetype i = a.orden.size() - 1; i > comun; --i)
            r = r->parentWidget();
        return r;
    }

    // Across the whole window: a control over another (in painting order, whatever their
    // containers) leaves the other's text in sight; a panel shown on demand may cover the
    // screen, and then paints its own background so that nothing beneath shows through.
    void revisarSuperposiciones()
    {
        QSet<QPair<const QWidget *, const QWidget *>> dichos;
        for (const Pieza &a : std::as_const(m_piezas)) {
            const QWidget *emergente = emergenteDe(a.w, m_ventana);
            if (emergente == a.w && !pintaSuFondo(a.w)) {
                for (const Pieza &b : std::as_const(m_piezas)) {
                    if ((!b.tapa.isEmpty() || !b.texto.isEmpty()) && encima(a, b)
                        && a.vista.intersects(b.tapa.united(b.texto))) {
                        fallo(a.w, QString(),
                              QStringLiteral("panel sin fondo propio: deja ver %1 debajo")
                                  .arg(ruta(b.w, m_ventana)));
                        break;
                    }
                }
            }
            if (a.tapa.isEmpty())
                continue;
            for (const Pieza &b : std::as_const(m_piezas)) {
                if (!a.tapa.intersects(b.texto) || !encima(a, b))
                    continue;
                if (emergente && !emergente->isAncestorOf(b.w))
                    continue;
                // A container and the controls in it that cover the same text: it is said once.
                const auto clave = qMakePair(ramaBajo(a, b), static_cast<const QWidget *>(b.w));
                if (dichos.contains(clave))
                    continue;
                dichos.insert(clave);
                fallo(a.w, QString(),
                      QStringLiteral("tapa el texto de %1").arg(ruta(b.w, m_ventana)));
            }
        }
    }

    // The part of the window in sight: the whole of a window; of a window inside another (in
    // the main window's area), what the containers around it leave in sight. In its own
    // coordinates.
    QRect vistaDeLaVentana() const
    {
        QRect r = m_ventana->rect();
        QPoint desde;
        for (const QWidget *c = m_ventana; !c->isWindow() && c->parentWidget();
             c = c->parentWidget()) {
            desde += c->pos();
            r = r.translated(c->pos()).intersected(c->parentWidget()->rect());
        }
        return r.translated(-desde);
    }

    // A frame shows whole: never squeezed by the layout that places it below the least size
    // its own layout asks (a strip where a panel should be), nor lying where the window is out
    // of sight.
    void revisarMarco(const QWidget *w)
    {
        if (enSuCapa(w) && w->layout() && w->layout()->isEnabled()) {
            const QSize menor = w->minimumSizeHint();
            if (w->width() < menor.width() || w->height() < menor.height())
                fallo(w, QString(), QStringLiteral("marco aplastado (%1x%2 de %3x%4)")
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(menor.width())
                                        .arg(menor.height()));
        }
        // Outside the window it, or a container of it, is said to leave its container already.
        const QRect enLaVentana(w->mapTo(m_ventana, QPoint(0, 0)), w->size());
        if (m_ventana->rect().contains(enLaVentana) && !m_vista.contains(enLaVentana))
            fallo(w, QString(), QStringLiteral("marco fuera de la vista"));
    }

    // A caption whose characters the control's font cannot draw shows empty boxes.
    void revisarCaracteres(const QWidget *w, const QString &texto, const QFont &fuente)
    {
        if (texto.isEmpty())
            return;
        const QString faltan = sinDibujo(texto, fuente);
        if (!faltan.isEmpty())
            m_fallas.append({w == m_ventana ? QString() : ruta(w, m_ventana), texto,
                             QStringLiteral("la fuente no dibuja «%1»").arg(faltan)});
    }

    // The captions of a control, each in the font it is drawn with.
    void revisarCaracteresDe(QWidget *w)
    {
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (esEtiquetaConTexto(l))
                revisarCaracteres(l, textoDeEtiqueta(l), l->font());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            revisarCaracteres(b, b->text(), b->font());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                revisarCaracteres(c, c->itemText(i), c->font());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            revisarCaracteres(g, g->title(), g->font());
        }
        for (auto *t : w->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
            for (int i = 0; i < t->count(); ++i)
                revisarCaracteres(w, t->tabText(i), t->font());
        }
        if (auto *v = qobject_cast<QAbstractScrollArea *>(w)) {
            for (auto *h : v->findChildren<QHeaderView *>(Qt::FindDirectChildrenOnly)) {
                if (h->isHidden() || !h->model())
                    continue;
                for (int i = 0; i < h->count(); ++i) {
                    if (!h->isSectionHidden(i))
                        revisarCaracteres(w, h->model()->headerData(i, h->orientation())
                                                 .toString(), h->font());
                }
            }
        }
    }

    void revisarTexto(QWidget *w)
    {
        revisarCaracteresDe(w);
        revisarContraste(w);
        if (auto *l = qobject_cast<QLabel *>(w)) {
            revisarEtiqueta(l);
            revisarDibujo(l);
        } else if (auto *c = qobject_cast<QCheckBox *>(w))
            revisarMarca(c);
        else if (auto *r = qobject_cast<QRadioButton *>(w))
            revisarMarca(r);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            revisarBoton(b);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            revisarLista(c);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            revisarGrupo(g);
        if (auto *v = qobject_cast<QAbstractScrollArea *>(w)) {
            for (auto *h : v->findChildren<QHeaderView *>(Qt::FindDirectChildrenOnly)) {
                if (!h->isHidden())
                    revisarEncabezados(w, h);
            }
        }
        if (auto *t = qobject_cast<QTableView *>(w))
            revisarColumnas(t, t->horizontalHeader());
        else if (auto *a = qobject_cast<QTreeView *>(w))
            revisarColumnas(a, a->header());
        for (auto *t : w->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
            if (!t->isHidden() && t->sizeHint().width() > t->width())
                fallo(w, QString(), QStringLiteral("sus pestañas no caben"));
        }
    }

    void revisarEtiqueta(QLabel *l)
    {
        if (!esEtiquetaConTexto(l))
            return;
        const QRect c = l->contentsRect();
        bool cabe;
        if (l->wordWrap()) {
            cabe = l->heightForWidth(l->width()) <= l->height() + kHolguraAlto;
            // A single word longer than the line is cut too.
            const QFontMetrics fm(l->font());
            for (const QString &p : textoDeEtiqueta(l).split(QRegularExpression(QStringLiteral("\\s+")),
                                                            Qt::SkipEmptyParts))
                cabe = cabe && fm.horizontalAdvance(p) <= c.width();
        } else {
            const QSize s = l->sizeHint();
            cabe = s.width() <= l->width() && s.height() <= l->height() + kHolguraAlto;
        }
        if (!cabe)
            fallo(l, textoDeEtiqueta(l), QStringLiteral("texto cortado"));
    }

    // A picture shows its icon: a sign or a word in its place, or nothing, is a fault.
    void revisarDibujo(QLabel *l)
    {
        if (!esDibujo(l) || !l->pixmap().isNull())
            return;
        if (l->text().isEmpty())
            fallo(l, l->toolTip(), QStringLiteral("dibujo vacío: sin su icono"));
        else
            fallo(l, l->text(), QStringLiteral("dibujo con texto en lugar de su icono"));
    }

    // A caption, or what a box shows, stands out from the colour it is drawn on; so does
    // every cell a table or a list shows.
    void revisarContraste(QWidget *w)
    {
        if (!w->isEnabled())
            return;
        const std::optional<TextoEnColor> t = textoEnColor(w);
        if (t && contraste(t->letra, t->fondo) < kContrasteMinimo)
            fallo(w, t->texto, QStringLiteral("texto sin contraste con su fondo"));
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            revisarContrasteCeldas(v, QModelIndex());
    }

    // The cells under `padre` (and those of their branches): each text in its own colour,
    // or the list's, on its own background, or the list's (its alternate one on odd rows).
    // The first cell that fails names the list.
    bool revisarContrasteCeldas(QAbstractItemView *v, const QModelIndex &padre)
    {
        const QAbstractItemModel *m = v->model();
        const auto *tabla = qobject_cast<const QTableView *>(v);
        const auto *arbol = qobject_cast<const QTreeView *>(v);
        const auto *lista = qobject_cast<const QListView *>(v);
        const QColor letra = colorDe(v, QPalette::Text);
        const QColor base = colorDe(v, QPalette::Base);
        const QColor alterna = colorDe(v, QPalette::AlternateBase);
        const auto color = [](const QVariant &d, const QColor &otro) {
            if (d.canConvert<QBrush>()) {
                const QBrush b = d.value<QBrush>();
                if (b.style() != Qt::NoBrush)
                    return b.color();
            }
            if (d.canConvert<QColor>() && d.value<QColor>().isValid())
                return d.value<QColor>();
            return otro;
        };
        for (int f = 0; f < m->rowCount(padre); ++f) {
            if ((tabla && tabla->isRowHidden(f)) || (arbol && arbol->isRowHidden(f, padre))
                || (lista && lista->isRowHidden(f)))
                continue;
            const QColor fondoFila = v->alternatingRowColors() && f % 2 == 1 ? alterna : base;
            for (int c = 0; c < m->columnCount(padre); ++c) {
                if ((tabla && tabla->isColumnHidden(c)) || (arbol && arbol->isColumnHidden(c)))
                    continue;
                const QModelIndex i = m->index(f, c, padre);
                const QString texto = i.data(Qt::DisplayRole).toString();
                if (texto.trimmed().isEmpty())
                    continue;
                if (contraste(color(i.data(Qt::ForegroundRole), letra),
                              color(i.data(Qt::BackgroundRole), fondoFila))
                    < kContrasteMinimo) {
                    fallo(v, texto, QStringLiteral("texto sin contraste con su fondo"));
                    return false;
                }
            }
            const QModelIndex hijo = m->index(f, 0, padre);
            if (arbol && m->hasChildren(hijo) && !revisarContrasteCeldas(v, hijo))
                return false;
        }
        return true;
    }

    void revisarMarca(QAbstractButton *b)
    {
        const QSize s = b->sizeHint();
        if (!b->text().isEmpty()
            && (s.width() > b->width() || b->fontMetrics().height() > b->height() + kHolguraAlto))
            fallo(b, b->text(), QStringLiteral("texto cortado"));
    }

    void revisarBoton(QAbstractButton *b)
    {
        const QString texto = b->text();
        if (texto.trimmed().isEmpty() && b->icon().isNull()) {
            fallo(b, b->toolTip(), QStringLiteral("botón en blanco: ni texto ni dibujo"));
            return;
        }
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = texto;
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        QRect dentro = qobject_cast<QPushButton *>(b)
                           ? b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b)
                           : b->rect().adjusted(2, 2, -2, -2);
        QSize necesita = texto.isEmpty()
                             ? QSize()
                             : b->fontMetrics().size(Qt::TextShowMnemonic, texto);
        const auto *herramienta = qobject_cast<QToolButton *>(b);
        const Qt::ToolButtonStyle estilo = herramienta ? herramienta->toolButtonStyle()
                                                       : Qt::ToolButtonTextBesideIcon;
        if (estilo == Qt::ToolButtonIconOnly && !o.icon.isNull()) {
            necesita = o.iconSize;
        } else if (estilo == Qt::ToolButtonTextUnderIcon && !o.icon.isNull()) {
            necesita = QSize(qMax(necesita.width(), o.iconSize.width()),
                             necesita.height() + o.iconSize.height());
        } else if (estilo != Qt::ToolButtonTextOnly && !o.icon.isNull()) {
            const int espacio = texto.isEmpty() ? 0 : 4;
            necesita.setWidth(necesita.width() + o.iconSize.width() + espacio);
            necesita.setHeight(qMax(necesita.height(), o.iconSize.height()));
        }
        if (necesita.width() > dentro.width() || necesita.height() > dentro.height() + kHolguraAlto)
            fallo(b, texto.isEmpty() ? b->toolTip() : texto,
                  texto.isEmpty() ? QStringLiteral("dibujo cortado")
                                  : QStringLiteral("texto cortado"));
    }

    void revisarLista(QComboBox *c)
    {
        const QString cortado = textoCortadoEnLista(c);
        if (!cortado.isNull())
            fallo(c, cortado, QStringLiteral("texto cortado en la lista"));
        // Its open list is as wide as the box, or as the least width given to it.
        if (c->count() > 0
            && anchoDeLaListaAbierta(c) > qMax(c->width(), c->view()->minimumWidth())) {
            const QFontMetrics fm(c->view()->font());
            QString ancha;
            for (int i = 0; i < c->count(); ++i) {
                if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(ancha))
                    ancha = c->itemText(i);
            }
            fallo(c, ancha, QStringLiteral("lista abierta más estrecha que sus textos"));
        }
    }

    void revisarGrupo(QGroupBox *g)
    {
        if (!g->title().isEmpty() && g->minimumSizeHint().width() > g->width())
            fallo(g, g->title(), QStringLiteral("título cortado"));
    }

    void revisarEncabezados(QWidget *lista, QHeaderView *h)
    {
        QAbstractItemModel *m = h->model();
        if (!m)
            return;
        const int n = h->count();
        for (int i = 0; i < n; ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                continue;
            const QString texto = m->headerData(i, h->orientation()).toString();
            if (texto.isEmpty())
                continue;
            QStyleOptionHeader o;
            o.initFrom(h);
            o.section = i;
            o.text = texto;
            o.orientation = h->orientation();
            o.textAlignment = h->defaultAlignment();
            QFont f = h->font();
            const QVariant fuente = m->headerData(i, h->orientation(), Qt::FontRole);
            if (fuente.canConvert<QFont>())
                f = qvariant_cast<QFont>(fuente);
            o.fontMetrics = QFontMetrics(f);
            const QSize s = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h);
            const int tiene = h->sectionSize(i);
            const bool corta = h->orientation() == Qt::Horizontal
                                   ? s.width() > tiene || o.fontMetrics.height() > h->height()
                                   : s.height() > tiene + kHolguraAlto;
            if (corta)
                fallo(lista, texto, QStringLiteral("encabezado cortado"));
        }
    }

    // Each column of a list is as wide as the widest of the cells it shows (the view's own
    // measure: text, margins and grid line), or that cell's text is cut.
    void revisarColumnas(const QAbstractItemView *v, const QHeaderView *h)
    {
        const QAbstractItemModel *m = v->model();
        if (!m || h->isHidden())
            return;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0
                || v->sizeHintForColumn(c) <= h->sectionSize(c))
                continue;
            QString cortado;
            const QFontMetrics fm(v->font());
            const int filas = qMin(m->rowCount(v->rootIndex()), 1000);
            for (int f = 0; f < filas; ++f) {
                const QString t = m->index(f, c, v->rootIndex()).data().toString();
                if (fm.horizontalAdvance(t) > fm.horizontalAdvance(cortado))
                    cortado = t;
            }
            fallo(v, cortado, QStringLiteral("columna cortada"));
        }
    }

    QWidget *m_ventana;
    QSize m_pantalla;
    QList<Falla> m_fallas;
    QList<Pieza> m_piezas;
    QRect m_vista;
};

} // namespace

void usarFuentePantalla()
{
    QFont f(Ajustes::instancia().fuente("pantalla"));
    f.setPointSizeF(kPuntosPantalla);
    QApplication::setFont(f);
}

namespace {

class AjusteAlAncho : public QObject
{
public:
    explicit AjusteAlAncho(QWidget *control)
        : QObject(control), m_control(control), m_texto(textoDe(control))
    {
        m_puntos = m_texto->font().pointSizeF();
        control->installEventFilter(this);
        ajustar(true);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_control && evento->type() == QEvent::Show)
            ajustar(true);
        else if (objeto == m_control && evento->type() == QEvent::Resize)
            ajustar(false);
        return false;
    }

private:
    static QWidget *textoDe(QWidget *control)
    {
        if (auto *t = qobject_cast<QTabWidget *>(control))
            return t->tabBar();
        return control;
    }

    bool cabe() const
    {
        if (auto *t = qobject_cast<QTabWidget *>(m_control))
            return t->tabBar()->sizeHint().width() <= t->width();
        if (auto *c = qobject_cast<QComboBox *>(m_control))
            return textoCortadoEnLista(c).isNull();
        if (m_control->layout() || qobject_cast<QGroupBox *>(m_control))
            return m_control->minimumSizeHint().width() <= m_control->width();
        return m_control->sizeHint().width() <= m_control->width();
    }

    void ajustar(bool siempre)
    {
        // Changing the font may resize the control again: each new width is fitted once,
        // and a width given while fitting is fitted next.
        if (m_ajustando || (!siempre && m_control->width() == m_ancho))
            return;
        const QScopedValueRollback<bool> guarda(m_ajustando, true);
        if (siempre)
            m_ancho = -1;
        for (int vuelta = 0; vuelta < 3 && m_control->width() != m_ancho; ++vuelta) {
            m_ancho = m_control->width();
            QFont f = m_texto->font();
            for (double puntos = m_puntos; puntos >= 6; puntos -= 1) {
                f.setPointSizeF(puntos);
                m_texto->setFont(f);
                if (cabe())
                    break;
            }
        }
    }

    QWidget *m_control;
    QWidget *m_texto;
    double m_puntos;
    int m_ancho = -1;
    bool m_ajustando = false;
};

} // namespace

void ajustarAlAncho(QWidget *control)
{
    new AjusteAlAncho(control);
}

void botonesAlTexto(QWidget *contenedor)
{
    for (QPushButton *b : contenedor->findChildren<QPushButton *>()) {
        const int texto = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
        b->setMinimumWidth(texto + 16 + (b->icon().isNull() ? 0 : b->iconSize().width() + 4));
    }
}

void marcarDibujo(QWidget *imagen)
{
    imagen->setProperty(kDibujo, true);
}

double contraste(const QColor &a, const QColor &b)
{
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF())
               + 0.0722 * canal(c.blueF());
    };
    const double x = luminancia(a) + 0.05;
    const double y = luminancia(b) + 0.05;
    return x > y ? x / y : y / x;
}

void marcarEmergente(QWidget *panel)
{
    panel->setProperty(kEmergente, true);
}

bool esEmergente(const QWidget *panel)
{
    return panel->property(kEmergente).toBool();
}

QString textoDeLaBarra(const QWidget *ventana)
{
    const QString titulo = ventana->windowTitle();
    // Without a display name of its own the application's is its name, and nothing is added.
    const QString programa = QGuiApplication::applicationDisplayName();
    if (titulo.isEmpty() || programa == QCoreApplication::applicationName()
        || titulo.endsWith(programa))
        return titulo;
    return titulo + QStringLiteral(" \u2014 ") + programa;
}

int anchoDelTitulo(const QWidget *ventana)
{
    QFont f = ventana->font();
    f.setBold(true);
    const int barra = ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(f).horizontalAdvance(textoDeLaBarra(ventana))
           + 2 * kBotonesDeBarra * barra;
}

void permitirRecorte(QWidget *contenedor)
{
    contenedor->setProperty(kRecorte, true);
}

bool permiteRecorte(const QWidget *contenedor)
{
    return contenedor->property(kRecorte).toBool();
}

namespace {

const char *const kSeguido = "diseno_contenido";

// Calls `ajustar` once, after the changes of the moment: a list filled cell by cell is
// measured when the filling is done, before it is painted.
class Seguidor : public QObject
{
public:
    explicit Seguidor(QObject *dueno) : QObject(dueno) {}

    void seguir(const QAbstractItemModel *m)
    {
        if (!m)
            return;
        connect(m, &QAbstractItemModel::modelReset, this, &Seguidor::pedir);
        connect(m, &QAbstractItemModel::rowsInserted, this, &Seguidor::pedir);
        connect(m, &QAbstractItemModel::columnsInserted, this, &Seguidor::pedir);
        connect(m, &QAbstractItemModel::dataChanged, this, &Seguidor::pedir);
        connect(m, &QAbstractItemModel::headerDataChanged, this, &Seguidor::pedir);
        connect(m, &QAbstractItemModel::layoutChanged, this, &Seguidor::pedir);
        pedir();
    }

protected:
    virtual void ajustar() = 0;

private:
    void pedir()
    {
        if (m_pedido)
            return;
        m_pedido = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pedido = false;
                ajustar();
            },
            Qt::QueuedConnection);
    }

    bool m_pedido = false;
};

// A list's columns grow to the widest of the cells they show and to their heading.
class ColumnasAlContenido : public Seguidor
{
public:
    ColumnasAlContenido(QAbstractItemView *v, QHeaderView *h) : Seguidor(v), m_v(v), m_h(h)
    {
        seguir(v->model());
    }

protected:
    void ajustar() override
    {
        for (int c = 0; c < m_h->count(); ++c) {
            if (m_h->isSectionHidden(c) || m_h->sectionSize(c) <= 0
                || (m_h->sectionResizeMode(c) != QHeaderView::Interactive
                    && m_h->sectionResizeMode(c) != QHeaderView::Fixed))
                continue;
            const int necesita = qMax(m_v->sizeHintForColumn(c), m_h->sectionSizeHint(c));
            if (necesita > m_h->sectionSize(c))
                m_h->resizeSection(c, necesita);
        }
    }

private:
    QAbstractItemView *m_v;
    QHeaderView *m_h;
};

// A list box's open list is at least as wide as its widest entry.
class ListaAbiertaAlContenido : public Seguidor
{
public:
    explicit ListaAbiertaAlContenido(QComboBox *c) : Seguidor(c), m_c(c) { seguir(c->model()); }

protected:
    void ajustar() override { m_c->view()->setMinimumWidth(anchoDeLaListaAbierta(m_c)); }

private:
    QComboBox *m_c;
};

class ReglasDeContenido : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Polish && objeto->isWidgetType())
            seguirContenido(static_cast<QWidget *>(objeto));
        return false;
    }
};

} // namespace

void seguirContenido(QWidget *control)
{
    if (!control || control->property(kSeguido).toBool())
        return;
    if (auto *c = qobject_cast<QComboBox *>(control)) {
        control->setProperty(kSeguido, true);
        new ListaAbiertaAlContenido(c);
    } else if (auto *t = qobject_cast<QTableView *>(control)) {
        control->setProperty(kSeguido, true);
        new ColumnasAlContenido(t, t->horizontalHeader());
    } else if (auto *a = qobject_cast<QTreeView *>(control)) {
        control->setProperty(kSeguido, true);
        new ColumnasAlContenido(a, a->header());
    }
}

namespace {

// Installs the application-wide filter once; returns whether it did now.
template<class Filtro>
bool filtrarLaAplicacion(QPointer<Filtro> &filtro)
{
    if (filtro || !qApp)
        return false;
    filtro = new Filtro(qApp);
    qApp->installEventFilter(filtro);
    return true;
}

} // namespace

void reglasDeContenido()
{
    static QPointer<ReglasDeContenido> reglas;
    if (!filtrarLaAplicacion(reglas))
        return;
    const QList<QWidget *> hechos = QApplication::allWidgets();
    for (QWidget *w : hechos)
        seguirContenido(w);
}

namespace {

QMargins marcoConocido(const QWidget *ventana)
{
    const QRect dentro = ventana->geometry();
    const QRect fuera = ventana->frameGeometry();
    return QMargins(dentro.left() - fuera.left(), dentro.top() - fuera.top(),
                    fuera.right() - dentro.right(), fuera.bottom() - dentro.bottom());
}

bool esVentanaPropia(const QWidget *w)
{
    if (!w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

} // namespace

QMargins marcoDeLaVentana(const QWidget *ventana)
{
    const QMargins propio = marcoConocido(ventana);
    if (!propio.isNull())
        return propio;
    // The window system frames the program's windows alike; a maximised or full-screen one
    // may show no borders.
    const QList<QWidget *> ventanas = QApplication::topLevelWidgets();
    for (const QWidget *otra : ventanas) {
        if (otra == ventana || !otra->isVisible() || !esVentanaPropia(otra)
            || otra->isMaximized() || otra->isFullScreen())
            continue;
        const QMargins m = marcoConocido(otra);
        if (!m.isNull())
            return m;
    }
    const int borde = 4;
    const int barra = ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(borde, barra + borde, borde, borde);
}

QRect lugarEnPantalla(const QRect &ventana, const QMargins &marco, const QRect &libre,
                      const QSize &minimo)
{
    const QSize tamano = ventana.size().boundedTo(libre.size().shrunkBy(marco)).expandedTo(minimo);
    const QRect fuera(ventana.topLeft() - QPoint(marco.left(), marco.top()),
                      tamano.grownBy(marco));
    int x = qMin(fuera.x(), libre.x() + libre.width() - fuera.width());
    int y = qMin(fuera.y(), libre.y() + libre.height() - fuera.height());
    x = qMax(x, libre.x());
    y = qMax(y, libre.y());
    return QRect(QPoint(x + marco.left(), y + marco.top()), tamano);
}

void dentroDeLaPantalla(QWidget *ventana, QScreen *pantalla)
{
    const QScreen *s = pantalla ? pantalla : ventana->screen();
    // A maximised or full-screen window is placed by the window system.
    if (!s || !ventana->isWindow() || ventana->isMaximized() || ventana->isFullScreen())
        return;
    const QRect libre = s->availableGeometry();
    const QMargins marco = marcoDeLaVentana(ventana);
    const QRect lugar = lugarEnPantalla(ventana->geometry(), marco, libre,
                                        ventana->minimumSize());
    // Nobody placed it yet: the window system will, where it fits, on the screen it is on.
    const bool sinLugar = marcoConocido(ventana).isNull() && !ventana->testAttribute(Qt::WA_Moved)
                          && s->geometry().contains(ventana->geometry().topLeft());
    if (sinLugar && lugar.size() == ventana->size())
        return;
    if (lugar != ventana->geometry())
        ventana->setGeometry(lugar);
}

namespace {

const char *const kVigilada = "diseno_vigilada";

// How long after a window is first active with its frame known the window system may still
// place it (some place it only after they activate it).
constexpr int kUltimaColocacionMs = 1500;

// Keeps a window that opens inside the screen it opens on while the window system frames it
// and places it: whatever place the window system gives it, until a moment after it is first
// active with its frame known. Its parent is the window.
class VigiaApertura : public QObject
{
public:
    VigiaApertura(QWidget *ventana, QScreen *pantalla)
        : QObject(ventana), m_ventana(ventana), m_pantalla(pantalla)
    {
        ventana->setProperty(kVigilada, true);
        ventana->installEventFilter(this);
        m_fin.setSingleShot(true);
        m_fin.setInterval(kUltimaColocacionMs);
        connect(&m_fin, &QTimer::timeout, this, &VigiaApertura::terminar);
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            dentroDeLaPantalla(m_ventana, m_pantalla);
            break;
        case QEvent::WindowActivate:
            // Some window systems tell the frame only now.
            dentroDeLaPantalla(m_ventana, m_pantalla);
            if (!marcoConocido(m_ventana).isNull() && !m_fin.isActive())
                m_fin.start();
            break;
        case QEvent::Hide:
            terminar();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void terminar()
    {
        m_fin.stop();
        m_ventana->removeEventFilter(this);
        m_ventana->setProperty(kVigilada, false);
        deleteLater();
    }

    QWidget *m_ventana;
    QPointer<QScreen> m_pantalla;
    QTimer m_fin;
};

// Every window, as it shows (before the window system maps it), goes inside its screen.
class ReglaDeVentanas : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objeto);
        if (esVentanaPropia(w) && !w->property(kVigilada).toBool())
            abrirDentroDeLaPantalla(w);
        return false;
    }
};

} // namespace

void abrirDentroDeLaPantalla(QWidget *ventana, QScreen *pantalla)
{
    if (!pantalla) {
        // A box or a dialog opens on the screen of the window it belongs to.
        const QWidget *dueno = ventana->parentWidget() ? ventana->parentWidget()->window()
                                                       : ventana;
        pantalla = dueno->screen();
    }
    dentroDeLaPantalla(ventana, pantalla);
    if (!ventana->property(kVigilada).toBool())
        new VigiaApertura(ventana, pantalla);
}

void ventanasDentroDeLaPantalla()
{
    static QPointer<ReglaDeVentanas> regla;
    filtrarLaAplicacion(regla);
}

void anchoDeCaja(QWidget *caja)
{
    const int ancho = anchoDelTitulo(caja);
    auto *relleno = new QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto *g = qobject_cast<QGridLayout *>(caja->layout()))
        g->addItem(relleno, g->rowCount(), 0, 1, g->columnCount());
    else if (caja->layout())
        caja->layout()->addItem(relleno);
    else {
        delete relleno;
        caja->setMinimumWidth(ancho);
    }
}

QList<Falla> revisar(QWidget *ventana, QSize pantalla)
{
    return Revision(ventana, pantalla).ejecutar();
}

QString describir(const QString &pantalla, const QList<Falla> &fallas)
{
    QStringList lineas;
    for (const Falla &f : fallas) {
        QString l = pantalla;
        if (!f.control.isEmpty())
            l += QStringLiteral(": ") + f.control;
        if (!f.texto.isEmpty())
            l += QStringLiteral(" \"%1\"").arg(f.texto);
        l += QStringLiteral(": ") + f.motivo;
        lineas << l;
    }
    return lineas.join(QLatin1Char('\n'));
}

} // namespace diseno
