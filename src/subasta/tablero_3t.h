#pragma once

#include "subasta/diseno_tablero.h"

#include <QString>

#include <optional>
#include <vector>

// The three-tanda board (Form_Subasta_3T): the big table in tandas 1 to 3, the small one in
// tandas 4 and 5 on the same three columns (the third covered), its automatic fills after
// the station's two switches, kept in the station file MD4.bin.
namespace subasta {

// Gives the common board's design the three-tanda board's settings and rules.
void completarDiseno3T(DisenoTablero &d);

// The fills of the three-tanda board for the centre's no_aut_3t, the table on screen
// (0 big, 1 small) and the station's switches.
std::vector<LlenadoAutomatico> llenado3T(int modo, int tabla, InterruptoresEstacion interruptores);

// The station file of the switches: one line "tercera,mismo" and CR LF, in the station
// folder beside the print settings.
QString rutaMD4();
// The switches the file holds; a missing or unreadable file reads as both off.
InterruptoresEstacion leerMD4(const QString &ruta);
// Writes the whole line through a temporary file renamed over the old one, so a failure
// never leaves it empty. False when it could not be written.
bool escribirMD4(const QString &ruta, InterruptoresEstacion interruptores);
// The switches a switch menu sets ("tb3a", "df8", "amo", "cf4no"); nothing for another name.
std::optional<InterruptoresEstacion> interruptoresDelMenu(const QString &menu);

} // namespace subasta
