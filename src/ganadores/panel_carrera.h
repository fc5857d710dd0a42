#pragma once

#include "ganadores/carrera_actual.h"

#include <QList>
#include <QString>

#include <functional>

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

// The boxes "Ganadores" (Check6), "Subasta" (Check2), "Macuare" (Check3) and "Tabla Fija"
// (Check4), each with its light Frame_Abrir(0..3) beside it.
struct CasillasJuegos
{
    QCheckBox *Check6 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QList<QFrame *> luces;

    // The kinds ticked now.
    Juegos marcados() const;
    // Paints the four lights from the configuration's switches (1 open).
    void pintar(const Interruptores &v) const;
};
// Puts the four rows into the grid from row `fila` on (box in column 0, light in column 1).
CasillasJuegos crearCasillasJuegos(QGridLayout *g, int fila, QWidget *padre);

// Whether the session's level acts in the race administration; otherwise the refusal is
// shown.
bool puedeActuar();
// Runs an action of the race control: a level that may not act gets the refusal, a failure
// "INTENTE NUEVAMENTE ". Returns whether the action ended normally.
bool accion(const std::function<void()> &trabajo);

} // namespace ganadores::panel
