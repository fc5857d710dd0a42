#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Controls with the behaviour the screens rely on.

// A text box. Change (textChanged) runs on every change of its text, also when code sets it.
// LostFocus runs when the user moves the focus away (Tab, a click on another control), not
// when a message box or another window takes the activation. A key filter (FiltroTeclas)
// runs before a typed character is inserted.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(const QString &nombre, QWidget *parent = nullptr);
    // Installs a key filter (Windows-1252 key code in, replacement or 0 out).
    void setFiltro(std::function<int(int)> filtro);

signals:
    void LostFocus();
    void GotFocus();

protected:
    void focusOutEvent(QFocusEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
};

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

signals:
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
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

// Positions and sizes given in twips (15 per pixel).
constexpr int twips(int t)
{
    return t / 15;
}
