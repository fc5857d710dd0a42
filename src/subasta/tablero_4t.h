#pragma once

#include "subasta/diseno_tablero.h"

// The four-tanda board (Form_Subasta_4T): one table of four tandas with its own layout, menus,
// automatic fills, buyer and cursor rules, invalidation and the doubling command.
namespace subasta {

// Gives the one-table design of four tandas what makes it the four-tanda board.
void ajustarDiseno4T(DisenoTablero &d);

// The automatic fills of the four-tanda board by the centre's no_aut_3t: 1 fills the next
// tanda with half the price, tanda by tanda; 4 copies the price of tanda 1 into 2 and of 3
// into 4; both copy the buyer along.
std::vector<LlenadoAutomatico> llenado4T(int modo, int tabla);

} // namespace subasta
