#pragma once

#include "ganadores/admin_carreras.h"

#include <QList>
#include <QString>

#include <functional>

class CommandButton;
class QCheckBox;
class QColor;
class QFrame;
class QGridLayout;
class QWidget;

// What the race control screens share: the bet-kind boxes with their sale lights, and the
// way an action reports a level that may not act or a failure.
namespace ganadores::panel {

// The sale lights: green for open, dark red for closed.
QColor colorAbierto();
QColor colorCerrado();
void pintarLuz(QWidget *luz, bool abierto);
// A light, a small square named `nombre`.
QFrame *crearLuz(const QString &nombre, QWidget *padre);

// The controls of the panel "CARRERA ACTUAL" that the race control screens share: the boxes
// "Ganadores" (Check6), "Subasta" (Check2), "Macuare" (Check3) and "Tabla Fija" (Check4),
// each with its light Frame_Abrir(0..3) beside it, and the buttons "Abrir"
// (Bton_GuardarCambios) and "Cerrar" (Bton_GuardarCambios2) under them. A screen inherits
// them and builds them with crearControlesCarrera().
struct ControlesCarrera
{
    QCheckBox *Check6 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QList<QFrame *> Frame_Abrir;
    CommandButton *Bton_GuardarCambios = nullptr;
    CommandButton *Bton_GuardarCambios2 = nullptr;

    // Puts the four rows into the grid from row `fila` on (box in column 0, light in column
    // 1), then "Abrir" and "Cerrar" on the row after them.
    void crearControlesCarrera(QGridLayout *g, int fila, QWidget *padre);
    // The kinds ticked now.
    Juegos marcados() const;
    // Paints the four lights from the configuration's switches (1 open).
    void pintar(const Interruptores &v) const;
};

// Whether the session's level acts in the race administration; otherwise the refusal is
// shown.
bool puedeActuar();
// Runs an action of the race control: a level that may not act gets the refusal, a failure
// "INTENTE NUEVAMENTE ". Returns whether the action ended normally.
bool accion(const std::function<void()> &trabajo);

} // namespace ganadores::panel
