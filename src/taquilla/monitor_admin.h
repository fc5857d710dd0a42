#pragma once

#include "taquilla/admin_carreras.h"
#include "taquilla/monitor_ventas.h"

#include <QObject>

#include <functional>

class ComboBox;
class CommandButton;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QVBoxLayout;

namespace taquilla {

class RefrescoPanel;

// The race administration screen's controls the monitor reads and writes.
struct PiezasMonitor
{
    QGroupBox *panel = nullptr;        // "VENTA DE LAS CARRERA", a grid layout: rows 4 and 5 free
    QVBoxLayout *columna = nullptr;    // the column that takes the two status frames
    QListWidget *Listado = nullptr;
    QListWidget *List_total = nullptr;
    QListWidget *list_resume_diario = nullptr;
    QComboBox *carreraBoton = nullptr; // the race the refresh button lists
    QComboBox *carreraReloj = nullptr; // the race the timer lists
    QDateEdit *fechaCarrera = nullptr; // the date of the race's list
    QDateEdit *fechaDia = nullptr;     // the date of the day's totals
    QDateEdit *fechaActual = nullptr;  // the current race's date (VentaReal)
    QLabel *Label_caa = nullptr;
    QLabel *Label_tecnico = nullptr;
    // After a race was listed: its race number, what it sold and whether the timer listed it.
    std::function<void(int, const VentaCarrera &, bool)> alListar;
    // Each time the timer has read the configuration again (the session's
    // rs_configuracion), before it lists.
    std::function<void()> alLeerConfiguracion = {};
};

// The sales monitor of a race administration: what a race sold per horse, refreshed every
// 10 s with the configuration and the current-race labels, the race of the race view on
// request, and the day's summary. Its lists and figures come from the monitor routines of the
// bet kind.
class Monitor_Admin : public QObject
{
    Q_OBJECT

public:
    Monitor_Admin(QObject *parent, PiezasMonitor piezas, Juego juego);

    void Timer1_Timer();
    void Boton_Actualizar_Click();
    void Bton_Ventas_Dia_Click(); // "PREVIA"
    void Command1_Click();        // "REAL"
    void Combo_grupo_GotFocus();
    // Tabla Fija's third reading of the day (the current-race frame's date); no control calls
    // it.
    void VentaReal();

    ComboBox *Combo_grupo = nullptr;
    QLabel *Boton_Actualizar = nullptr;
    CommandButton *Bton_Ventas_Dia = nullptr;
    CommandButton *Command1 = nullptr;
    QFrame *Frame_verificacion = nullptr;
    QFrame *Frame5 = nullptr; // status frames: a click stops the refresh, a double click
    QFrame *Frame6 = nullptr; // starts it again
    RefrescoPanel *refresco = nullptr;

private:
    void listar(int carrera, bool delReloj);
    void resumen(bool real);
    QStringList grupos() const;

    PiezasMonitor m_p;
    Juego m_juego;
};

} // namespace taquilla
