#pragma once

#include "ganadores/panel_carrera.h"
#include "plataforma/ui/formulario.h"

#include <QHash>
#include <QList>

class CommandButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class Temporizador;
class TextBox;

namespace ganadores {

struct Interruptores;

// Form_Admin_Express, "Admin Express": the compact race control the administrator keeps open
// during the racing day, in place of the race administration and with the main window shrunk
// around it. It shows the current race and the four sale switches (refreshed every 10 s),
// opens and closes a race per bet kind, enters an auction's winner, cancels a ticket of any
// centre by its code, and runs a countdown that closes every sale when it runs out. While it
// is open the main window shows no menu but "Centros Hípicos".
class Form_Admin_Express : public Formulario, public panel::ControlesCarrera
{
    Q_OBJECT

public:
    explicit Form_Admin_Express(QWidget *parent = nullptr);
    ~Form_Admin_Express() override;

    // Handlers, by their controls.
    void Bton_GuardarCambios_Click();  // "Abrir": Abrir_Carrera
    void Bton_GuardarCambios2_Click(); // "Cerrar": Cerrar_Carrera
    void Command1_Click();             // the auction winner
    void Command8_Click();             // cancel a ticket by its code
    void Bton_Salir_Click();
    void Timer1_Timer();
    void Timer3_Timer();

    QGroupBox *Frame_Carrera = nullptr;
    QComboBox *Combo_Carreras = nullptr;
    QLabel *Label_Carrera = nullptr;
    // Check6, Check2, Check3, Check4, Frame_Abrir and the two buttons: ControlesCarrera.
    CommandButton *Command1 = nullptr;
    CommandButton *Command8 = nullptr;
    CommandButton *Bton_Salir = nullptr;
    TextBox *Text_time = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    Temporizador *Timer1 = nullptr;
    Temporizador *Timer3 = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    int Text_time_KeyPress(int tecla);
    void cambiarCarrera(bool abrir);
    void pintarDesdeConfiguracion(bool soloUnoAbierto);
    bool cerrarVentasPorTiempo();

    int m_segundos = 0;
    bool m_reintentar = false; // the countdown's close failed: it is tried again at each tick
    bool m_avisando = false;   // a message of the countdown is on screen
    QHash<QString, bool> m_menus; // the main window's menus hidden at load, as they were
};

} // namespace ganadores
