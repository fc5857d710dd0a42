#pragma once

#include "subasta/diseno_tablero.h"

#include <vector>

// The five-tanda board (Form_Subasta_5T): one table of five tandas, the automatic half price
// of tandas 2 and 4, the previous tanda's buyer copied on Enter in a price, invalidation in
// both flags, its menus, report frames, tablazo and banner colours.
namespace subasta {

// Gives the common one-table design the five-tanda board's settings and rules.
void completarDiseno5T(DisenoTablero &d);

// The fills of Enter in a price of the five-tanda board for the centre's no_aut_3t: with 1,
// tandas 2 and 4 take half of tandas 1 and 3 (shown at once, stored when left); always,
// tandas 2 to 5 take the previous tanda's buyer.
std::vector<LlenadoAutomatico> llenado5T(int modo, int tabla);

} // namespace subasta
