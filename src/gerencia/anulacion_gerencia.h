#pragma once

#include "gerencia/monitor_gerencia.h"

#include <QString>
#include <QStringList>

#include <optional>

// Cancelling tickets from the manager screens: Ganadores (the code typed into `Text_anular`,
// or asked by `Command10` on the centre console), Tabla Fija (`Command1`, the user's own
// centre) and Macuare (`Command11`), all through the one cancellation service with the
// screen's scope: the console's centre or the desk's subgroup.
namespace gerencia {

class ConsolaGerencia;

// The levels that reach each screen from the main menu; the service checks them again.
QStringList nivelesAnulacion(Variante variante);

// Hooks the handlers to the screen's controls (their visibility is the load's business).
void conectarAnulacion(ConsolaGerencia &consola);

// A Ganadores ticket: the given code (the box), or the one its dialog asks for. A success
// empties the box, puts the focus in it and presses `Boton_Actualizar`.
bool anularGanadores(ConsolaGerencia &consola, const std::optional<QString> &codigo);
// A Tabla Fija ticket of the user's own centre.
bool anularTablaFija(ConsolaGerencia &consola);
// A Macuare ticket of the screen's scope.
bool anularMacuare(ConsolaGerencia &consola);

} // namespace gerencia
