#pragma once

#include "core/comandos.h"
#include "plataforma/ui/formulario.h"

#include <QFlags>
#include <QHash>
#include <QPointer>

class QAction;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMenu;
class QToolBar;
class Temporizador;

// The program's one multiple-document main window. The login shows it once; every other
// screen opens from it. Its load shows the menus and toolbar buttons of the user's level,
// copies the configuration row and the centre's options into the session, fills the status
// bar, shows the administrator's message, applies the station's print settings and offers a
// newer version; its timer re-reads the configuration row every 60 s; closing it asks for
// confirmation and releases the user's one-PC session lock.
class Form_MenuPrincipal : public Formulario
{
    Q_OBJECT

public:
    explicit Form_MenuPrincipal(QWidget *parent = nullptr);
    ~Form_MenuPrincipal() override;

    // The main window, when one exists.
    static Form_MenuPrincipal *actual();
    // "MENU PRINCIPAL -  " followed by the session's centre name.
    static QString captionPrincipal();

    Temporizador *Timer_Activo() const { return m_timer; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    QMdiArea *areaMdi() const { return m_mdi; }
    // A menu, entry or separator by its control name; a toolbar button by "Toolbar1(i)".
    QAction *accion(const QString &control) const;
    QAction *botonToolbar(int indice) const;
    QMenu *menu(const QString &control) const;
    QLabel *panel(int indice) const; // status bar panels 1..7
    // The status bar's operating date (configuracion.fecha), beside the PC's date while the two
    // differ.
    QLabel *panelFechaOperacion() const { return m_fechaOperacion; }
    // Shows the operating date of the configuration row the session holds now.
    void mostrarFechaOperacion();

    // Whether the load offered this entry or button to the session's level (the level
    // tables with the Tabla Fija and Macuare permissions read at load, and the centre's
    // option for the weekly report).
    bool alcanzable(const QString &control) const;

    // The download address read at load (configuracion.web).
    QString direccionDescarga() const { return m_web; }
    void restaurarCaption();

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void crearMenus();
    void crearToolbar();
    void crearStatusBar();
    void actualizarReloj();
    void aplicarNiveles(const comandos::Permisos &permisos);
    void cargarOpcionesCentro();
    bool cargarAjustesImpresion();
    void ofrecerVersion(qint64 version);
    void Timer_Activo_Timer();

    QMainWindow *m_ventana = nullptr;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    Temporizador *m_timer = nullptr;
    QWidget *m_picture = nullptr; // Picture1, holding Image1
    QHash<QString, QAction *> m_acciones;
    QHash<QString, QMenu *> m_menus;
    QList<QLabel *> m_paneles;
    QLabel *m_fechaOperacion = nullptr;
    QString m_web;
    comandos::Permisos m_permisos{0, 0};
    bool m_reporteSemanal = true; // rst_menu, by the centre's report_taqs
};

// What a screen opened from the main menu gives back to the main window when it closes.
namespace menu_principal {

enum class Restaurar {
    Nada = 0,
    Timer = 1,   // enables Timer_Activo
    Toolbar = 2, // shows Toolbar1
    Caption = 4, // "MENU PRINCIPAL -  " followed by the centre name
};
Q_DECLARE_FLAGS(Restauraciones, Restaurar)

// Applies the restorations to the main window, when there is one.
void restaurar(Restauraciones que);

// The operating date was changed: the main window reads the configuration row again and shows
// the new date.
void fechaOperacionCambiada();

// The session moved to another centre: the main window's status bar shows it.
void centroCambiado();

// Whether the session's level may open a screen: an entry or button of the main window that
// opens it is offered to the level, as the main window's load set its menus (without a main
// window, as the level's tables give them with Tabla Fija and Macuare allowed). The sale
// windows' switches to each other follow it.
bool pantallaPermitida(const QString &pantalla);

} // namespace menu_principal

Q_DECLARE_OPERATORS_FOR_FLAGS(menu_principal::Restauraciones)

// Registers "Form_MenuPrincipal" with the screen registry.
void registrarPantallaPrincipal();
