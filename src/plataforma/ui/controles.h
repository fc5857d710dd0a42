#pragma once

#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <utility>

class QAction;
class QDateEdit;
class QFocusEvent;
class QLayout;
class QMenu;

// Controls with the behaviour the screens rely on.

// A text box. Change (textChanged) runs on every change of its text, also when code sets it.
// LostFocus runs when the user moves the focus away (Tab, a click on another control), not
// when a message box or another window takes the activation. A key filter (FiltroTeclas)
// runs before a typed character is inserted.
//
// Its maximum length limits what the user types, pastes or drops into it, never the text
// that code sets: a value read from the database shows whole and is given back whole. (The
// line edit's own limit, which also cuts what code sets, is never used.)
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(const QString &nombre, QWidget *parent = nullptr);
    // Installs a key filter (Windows-1252 key code in, replacement or 0 out).
    void setFiltro(std::function<int(int)> filtro);
    // The key filter of an amount box: "." (the keypad's decimal key too) is the decimal
    // comma where the filter takes ","; a character the filter discards, typed or pasted,
    // leaves the text as it was, beeps, signals teclaRechazada and, given an `aviso`, says
    // it in a message box (which takes the keys typed after it, so none lands unseen).
    void setFiltroMonto(std::function<int(int)> filtro, const QString &aviso = {});
    // What an amount box says of a character it cannot take: one that takes the decimal comma,
    // or one of whole numbers only.
    static QString avisoMonto(bool conComa);

    // The most characters the user may bring the text to (0: no limit).
    void setMaxLength(int largo) { m_largoMaximo = qMax(0, largo); }
    int maxLength() const { return m_largoMaximo; }
    // Whether the change being made now is the user's edit, not code setting the text; the
    // first check of the change answers it (later changes in the same event are code's).
    bool tomarEdicionDelUsuario() const { return std::exchange(m_delUsuario, false); }

signals:
    void LostFocus();
    void GotFocus();
    void teclaRechazada();

protected:
    void focusOutEvent(QFocusEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    // What the user types, pastes (keys, the context menu, the middle button) or drops.
    void keyPressEvent(QKeyEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    int m_largoMaximo = 0;
    mutable bool m_delUsuario = false;
};

// A list box the user may also type into. What is typed stays exactly as typed: the list
// neither completes it inline nor adds it to its items.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(const QString &nombre, QWidget *parent = nullptr);
};

// Whether a focus change is one the user made (Tab, a click, code moving the focus), not the
// focus going to or coming back from the control's own drop-down, a menu, or another window.
// The focus a list box gets back when its drop-down closes is no entry into the box: the user
// never left it.
bool focoDelUsuario(const QFocusEvent *evento);
// The same for the focus of `control`, which also keeps it while the focus is in the
// control's own drop-down.
bool focoDelUsuario(const QWidget *control, const QFocusEvent *evento);

// GotFocus and LostFocus of any control (a list box, a grid): `entrar` runs when the focus
// comes into it (Tab, a click, code, or its window opening with the focus there), `salir` when
// the user moves the focus away (focoDelUsuario). The focus coming back while the user is still
// in it, from its own drop-down, a menu or another window, runs neither. Every screen handler
// of a control's GotFocus or LostFocus, other than a text box's signals, is installed here, so
// a list that fills itself on entry keeps what the user picks in its own drop-down.
void alEnfocar(QWidget *control, std::function<void()> entrar,
               std::function<void()> salir = {});

// Refills a list box with `elementos` without a signal, keeping what the user had typed (an
// editable box) or chosen (a fixed one) when the new list still offers it.
void rellenarCombo(QComboBox *combo, const QStringList &elementos);

// A date picker carrying its control name: the system's short date (regional) and a
// drop-down calendar, both in Spanish whatever the PC's language.
QDateEdit *selectorFecha(const QString &nombre, QWidget *padre);

// A command button: Enter or Return on the focused button clicks it, as Space does.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    CommandButton(const QString &nombre, const QString &texto, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// A label, frame or picture that reports clicks and double clicks; a click is reported on
// its own before the double click of the same pair.
class Pulsable : public QObject
{
    Q_OBJECT

public:
    explicit Pulsable(QWidget *objetivo);

    // For a control whose double click undoes what its click does: a click is reported only
    // when no double click follows within the double-click interval, and a double click
    // reports no click at all.
    void setEsperarDobleClic(bool esperar) { m_esperar = esperar; }
    // Reports at once a click that is waiting for the interval to pass (tests); false when
    // none is waiting.
    bool dispararClicPendiente();

signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QTimer m_espera;
    bool m_esperar = false;
    bool m_trasDoble = false; // the release that ends a double click is no click
};

// A window timer on the user-interface thread; a test fires it at once with disparar().
class Temporizador : public QObject
{
    Q_OBJECT

public:
    explicit Temporizador(const QString &nombre, QObject *parent = nullptr, int intervalo = 0);

    int Interval() const { return m_intervalo; }
    void setInterval(int milisegundos);
    bool Enabled() const { return m_activo; }
    void setEnabled(bool activo);
    // Runs the timer's handler now, as if the interval had passed (only while enabled).
    bool disparar();

signals:
    void Timer();

private:
    void actualizar();

    QTimer m_timer;
    int m_intervalo = 0;
    bool m_activo = false;
};

// A control made with its arguments and carrying its control name.
template<typename T, typename... Argumentos>
T *nombrado(const QString &nombre, Argumentos &&...argumentos)
{
    auto *w = new T(std::forward<Argumentos>(argumentos)...);
    w->setObjectName(nombre);
    return w;
}

// A label, and a boxed frame, carrying their control names.
QLabel *etiquetaNombrada(const QString &nombre, const QString &texto, QWidget *padre);
QFrame *marcoNombrado(const QString &nombre, QWidget *padre);

// Paints a control's background (window, button and box colours) with one colour.
void pintarFondo(QWidget *w, const QColor &color);
// A sale window's main frame "Frame_principal": a white box of the given size in twips,
// centred at the top of the window's layout `raiz`.
QFrame *marcoPrincipal(QBoxLayout *raiz, QWidget *ventana, int anchoTwips, int altoTwips);
// The name of a member of a control array: "Bton_Hipodromos(0)".
QString nombreEnArreglo(const char *nombre, int indice);
// The window's menu bar "menuBar", set on its top layout, holding one menu of that title and
// name; returns the menu.
QMenu *menuDeVentana(QWidget *ventana, QLayout *raiz, const QString &titulo,
                     const QString &nombre);
// A menu entry of a window: named, with its shortcut answering while the window is active.
QAction *entradaMenu(QWidget *ventana, QMenu *menu, const char *nombre, const QString &texto,
                     const QKeySequence &tecla);
// A font by family, size in points and weight.
QFont fuenteDe(const QString &familia, double puntos, bool negrita);
// The picture of a button drawn as one: the desktop's icon of that freedesktop name (the
// Adwaita theme when the desktop names none), else the style's own icon of the same meaning.
// The button keeps its tooltip, which names what it does.
void ponerDibujo(QAbstractButton *boton, const QString &nombreTema, QStyle::StandardPixmap propio);
// The same picture on a picture the user clicks (a label), `lado` pixels square.
void ponerDibujo(QLabel *imagen, const QString &nombreTema, QStyle::StandardPixmap propio,
                 int lado = 24);
// Sets the colour of a control's text.
void colorTexto(QWidget *w, const QColor &color);

// Positions and sizes given in twips (15 per pixel).
constexpr int twips(int t)
{
    return t / 15;
}
