#pragma once

namespace subasta {

struct DisenoTablero;

// What the two-table board laid out for 800x600 screens (Form_Subasta_2T_800) changes of the
// two-table board it starts from: its name, keys, captions, layout and its own rules.
void ajustarTablero800(DisenoTablero &d);

} // namespace subasta
