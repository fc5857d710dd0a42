#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMdiArea;

// A screen as the ticket windows know them: one instance per screen, loaded once when it is
// first shown (Form_Load runs then), later only brought to the front; hiding keeps its state
// and timers; unloading runs its closing handler, which may refuse; ending the program runs
// no closing handler. A window opens inside its screen, and the rules by which lists and list
// boxes fit what they show (diseno::reglasDeContenido) hold from the first screen shown. Every
// screen of the program derives from it.
class Formulario : public QWidget
{
    Q_OBJECT

public:
    explicit Formulario(QWidget *parent = nullptr);
    ~Formulario() override;

    // Loads the screen the first time, then shows it and brings it to the front, restoring it
    // when it was minimized.
    void Show();
    void Hide();
    // Runs the closing handler; when it agrees the screen is unloaded (destroyed later).
    // Returns whether it was unloaded.
    bool Unload();
    bool cargado() const { return m_cargado; }
    // The window system destroyed the screen's window: it is closed as by its close box (its
    // closing handler runs; when it refuses, the window shows again).
    void ventanaDestruida();

    // Escape clicks the button (the screen's Cancel or Close) while it shows and is enabled,
    // and does nothing while it cannot be pressed.
    void setBotonEscape(QAbstractButton *boton);
    // Escape runs the action instead. Without a button or an action, Escape closes the
    // screen (its closing handler runs and may refuse).
    void setAccionEscape(std::function<void()> accion);
    // A panel the screen shows over its controls: while it shows, Escape closes it with
    // `cerrar` (what its Cancel or Close does); when it hides, the focus goes back to the box
    // the user worked in before it showed, unless the screen has put it elsewhere.
    void emergente(QWidget *panel, std::function<void()> cerrar);

    // A screen shown inside the main window's MDI area when one is set. Opened from another
    // window of its own (as a sale window opens its reports), it opens as a window of its own
    // over that one instead, leaving it open right behind it: the main window, behind both,
    // is neither activated nor raised over the window that opened it.
    void setHijoMdi(bool hijo) { m_hijoMdi = hijo; }
    static void setAreaMdi(QMdiArea *area);

signals:
    void descargado();

protected:
    virtual void Form_Load() {}
    // Runs every time Show() shows the screen, after its load the first time.
    virtual void Form_Mostrar() {}
    // Return false to keep the screen open.
    virtual bool Form_Unload() { return true; }

    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QWidget *ventana();
    // Whether the active window opening the screen is another screen of the program than the
    // main window, while the screen belongs in the main window's area.
    bool abiertaDesdeOtraVentana() const;
    // Takes the screen out of its place in the area into a window of its own.
    void sacarDelAreaMdi();

    bool m_cargado = false;
    bool m_descargando = false;
    bool m_hijoMdi = false;

    struct Emergente
    {
        QPointer<QWidget> panel;
        std::function<void()> cerrar;
    };
    QList<Emergente> m_emergentes;
    QPointer<QAbstractButton> m_botonEscape;
    std::function<void()> m_accionEscape;
};

// Ending the program: no screen's closing handler runs. In the program it quits the event
// loop; tests replace the action to observe it.
namespace programa {
void End();
bool terminado();
void setAccionTerminar(std::function<void()> accion);
void reiniciar(); // tests
} // namespace programa
