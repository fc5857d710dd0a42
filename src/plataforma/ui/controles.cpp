#include "controles.h"

#include "plataforma/regional.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/filtroteclas.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

TextBox::TextBox(const QString &nombre, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(nombre);
    // No control character gets in, typed or pasted; setFiltro adds the key filter.
    setValidator(new ValidadorFiltro({}, this));
}

void TextBox::setFiltro(std::function<int(int)> filtro)
{
    FiltroTeclas::instalar(this, std::move(filtro));
}

void TextBox::setFiltroMonto(std::function<int(int)> filtro, const QString &aviso)
{
    constexpr int Punto = '.';
    constexpr int Coma = ',';
    FiltroTeclas *f = FiltroTeclas::instalar(this, [filtro](int tecla) {
        if (tecla == Punto && filtro(Coma) == Coma)
            return Coma;
        return filtro(tecla);
    });
    f->setAlRechazar([this, aviso] {
        QApplication::beep();
        emit teclaRechazada();
        if (!aviso.isEmpty())
            dialogos::MsgBox(aviso, dialogos::Botones::Aceptar, QString(),
                             dialogos::Icono::Exclamacion);
    });
}

QString TextBox::avisoMonto(bool conComa)
{
    return conComa ? QStringLiteral("EL MONTO SOLO ADMITE NÚMEROS Y LA COMA DECIMAL")
                   : QStringLiteral("EL MONTO SOLO ADMITE NÚMEROS ENTEROS");
}

bool focoDelUsuario(const QFocusEvent *evento)
{
    switch (evento->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

bool focoDelUsuario(const QWidget *control, const QFocusEvent *evento)
{
    if (!focoDelUsuario(evento))
        return false;
    // Opening a list box's drop-down puts the focus in the drop-down's own list, a window that
    // belongs to the box: the user is still in the box.
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == control)
            return w == QApplication::focusWidget();
    }
    return true;
}

namespace {

// A control's GotFocus and LostFocus. The user is in the control from the focus coming into it
// (Tab, a click, code, or the window opening with the focus there) until the user moves the
// focus away or the control hides. The focus coming back while the user is in it, from its
// own drop-down, a menu or another window, is no new entry.
class Enfoque : public QObject
{
public:
    Enfoque(QWidget *control, std::function<void()> entrar, std::function<void()> salir)
        : QObject(control), m_dentro(control->hasFocus()), m_entrar(std::move(entrar)),
          m_salir(std::move(salir))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::FocusIn:
            if (!m_dentro) {
                m_dentro = true;
                if (m_entrar)
                    m_entrar();
            }
            break;
        case QEvent::FocusOut:
            if (m_dentro
                && focoDelUsuario(static_cast<QWidget *>(objeto),
                                  static_cast<QFocusEvent *>(evento))) {
                m_dentro = false;
                if (m_salir)
                    m_salir();
            }
            break;
        case QEvent::Hide:
            // Shown again (the screen, the panel), the focus coming into it is an entry.
            m_dentro = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_dentro;
    std::function<void()> m_entrar;
    std::function<void()> m_salir;
};

} // namespace

void alEnfocar(QWidget *control, std::function<void()> entrar, std::function<void()> salir)
{
    new Enfoque(control, std::move(entrar), std::move(salir));
}

void rellenarCombo(QComboBox *combo, const QStringList &elementos)
{
    const QSignalBlocker quieto(combo);
    const QString texto = combo->currentText();
    combo->clear();
    combo->addItems(elementos);
    if (combo->isEditable())
        combo->setEditText(texto);
    else
        combo->setCurrentIndex(combo->findText(texto));
}

void TextBox::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    if (focoDelUsuario(evento))
        emit LostFocus();
}

void TextBox::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    if (focoDelUsuario(evento))
        emit GotFocus();
}

void TextBox::keyPressEvent(QKeyEvent *evento)
{
    // Enter and Escape edit nothing: what their handlers set into the box is code's.
    const int tecla = evento->key();
    const bool edita = tecla != Qt::Key_Return && tecla != Qt::Key_Enter
                       && tecla != Qt::Key_Escape;
    const QScopedValueRollback<bool> usuario(m_delUsuario, edita);
    QLineEdit::keyPressEvent(evento);
}

void TextBox::inputMethodEvent(QInputMethodEvent *evento)
{
    const QScopedValueRollback<bool> usuario(m_delUsuario, true);
    QLineEdit::inputMethodEvent(evento);
}

void TextBox::contextMenuEvent(QContextMenuEvent *evento)
{
    const QScopedValueRollback<bool> usuario(m_delUsuario, true);
    QLineEdit::contextMenuEvent(evento);
}

void TextBox::mouseReleaseEvent(QMouseEvent *evento)
{
    // The middle button pastes the selection.
    const QScopedValueRollback<bool> usuario(m_delUsuario,
                                             evento->button() == Qt::MiddleButton);
    QLineEdit::mouseReleaseEvent(evento);
}

void TextBox::dropEvent(QDropEvent *evento)
{
    const QScopedValueRollback<bool> usuario(m_delUsuario, true);
    QLineEdit::dropEvent(evento);
}

ComboBox::ComboBox(const QString &nombre, QWidget *parent) : QComboBox(parent)
{
    setObjectName(nombre);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

QDateEdit *selectorFecha(const QString &nombre, QWidget *padre)
{
    auto *d = nombrado<QDateEdit>(nombre, padre);
    const QLocale idioma = regional::locale();
    d->setLocale(idioma);
    d->setDisplayFormat(regional::formato().fechaCorta);
    d->setCalendarPopup(true);
    // The drop-down is a window of its own: it takes the program's locale, not the picker's.
    d->calendarWidget()->setLocale(idioma);
    return d;
}

CommandButton::CommandButton(const QString &nombre, const QString &texto, QWidget *parent)
    : QPushButton(texto, parent)
{
    setObjectName(nombre);
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(evento);
}

Pulsable::Pulsable(QWidget *objetivo) : QObject(objetivo)
{
    objetivo->installEventFilter(this);
    m_espera.setSingleShot(true);
    connect(&m_espera, &QTimer::timeout, this, &Pulsable::Click);
}

bool Pulsable::dispararClicPendiente()
{
    if (!m_espera.isActive())
        return false;
    m_espera.stop();
    emit Click();
    return true;
}

bool Pulsable::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        m_trasDoble = false;
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(evento);
        auto *w = static_cast<QWidget *>(objeto);
        if (m->button() != Qt::LeftButton || !w->rect().contains(m->position().toPoint()))
            return false;
        if (!m_esperar) {
            emit Click();
        } else if (m_trasDoble) {
            m_trasDoble = false;
        } else {
            m_espera.start(QApplication::doubleClickInterval());
        }
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            if (m_esperar) {
                m_espera.stop();
                m_trasDoble = true;
            }
            emit DblClick();
        }
    }
    return false;
}

Temporizador::Temporizador(const QString &nombre, QObject *parent, int intervalo)
    : QObject(parent), m_intervalo(intervalo)
{
    setObjectName(nombre);
    connect(&m_timer, &QTimer::timeout, this, &Temporizador::Timer);
}

void Temporizador::setInterval(int milisegundos)
{
    m_intervalo = milisegundos;
    actualizar();
}

void Temporizador::setEnabled(bool activo)
{
    m_activo = activo;
    actualizar();
}

void Temporizador::actualizar()
{
    // An interval of 0 means stopped; changing it restarts the count.
    if (m_activo && m_intervalo > 0)
        m_timer.start(m_intervalo);
    else
        m_timer.stop();
}

bool Temporizador::disparar()
{
    if (!m_activo)
        return false;
    emit Timer();
    return true;
}

void pintarFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QString nombreEnArreglo(const char *nombre, int indice)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(indice);
}

QMenu *menuDeVentana(QWidget *ventana, QLayout *raiz, const QString &titulo,
                     const QString &nombre)
{
    auto *barra = new QMenuBar(ventana);
    barra->setObjectName(QStringLiteral("menuBar"));
    raiz->setMenuBar(barra);
    QMenu *menu = barra->addMenu(titulo);
    menu->setObjectName(nombre);
    return menu;
}

QAction *entradaMenu(QWidget *ventana, QMenu *menu, const char *nombre, const QString &texto,
                     const QKeySequence &tecla)
{
    auto *a = new QAction(texto, ventana);
    a->setObjectName(QLatin1String(nombre));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    ventana->addAction(a);
    return a;
}

QFont fuenteDe(const QString &familia, double puntos, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

namespace {

QIcon dibujoDelTema(const QString &nombreTema, QStyle::StandardPixmap propio, const QWidget *w)
{
    // A desktop that names no theme leaves Qt with "hicolor", which holds next to no action
    // icons; Adwaita holds them and falls back to "hicolor" itself. (Only a new theme name
    // makes Qt look again: a fallback set after the first look is not used.)
    const QString tema = QIcon::themeName();
    if (!QIcon::hasThemeIcon(nombreTema)
        && (tema.isEmpty() || tema == QLatin1String("hicolor")))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    return QIcon::fromTheme(nombreTema, w->style()->standardIcon(propio));
}

} // namespace

void ponerDibujo(QAbstractButton *boton, const QString &nombreTema, QStyle::StandardPixmap propio)
{
    boton->setIcon(dibujoDelTema(nombreTema, propio, boton));
}

void ponerDibujo(QLabel *imagen, const QString &nombreTema, QStyle::StandardPixmap propio,
                 int lado)
{
    imagen->setText(QString());
    imagen->setPixmap(dibujoDelTema(nombreTema, propio, imagen).pixmap(lado, lado));
    diseno::marcarDibujo(imagen);
}

void colorTexto(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

QLabel *etiquetaNombrada(const QString &nombre, const QString &texto, QWidget *padre)
{
    return nombrado<QLabel>(nombre, texto, padre);
}

QFrame *marcoNombrado(const QString &nombre, QWidget *padre)
{
    auto *f = nombrado<QFrame>(nombre, padre);
    f->setFrameShape(QFrame::Box);
    return f;
}

QFrame *marcoPrincipal(QBoxLayout *raiz, QWidget *ventana, int anchoTwips, int altoTwips)
{
    QFrame *f = marcoNombrado(QStringLiteral("Frame_principal"), ventana);
    pintarFondo(f, Qt::white);
    f->resize(twips(anchoTwips), twips(altoTwips));
    f->setMinimumSize(f->size());
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(f);
    fila->addStretch();
    raiz->addLayout(fila);
    raiz->addStretch();
    return f;
}
