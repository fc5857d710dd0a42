#pragma once

#include <QColor>

// The international board (Form_SubastaINT_2T): the two-table board widened to 16 runners,
// with fixed looks and row-number colours, its own race list to open and a few rules.
namespace subasta {

struct DisenoTablero;

// Gives the common two-table design the international board's settings and rules.
void completarDisenoINT(DisenoTablero &d);

// The tablazo title's colour of this board: a random whole number from 0 to 15 (a half to
// the even one) taken as a red-green-blue value, that is a very dark red.
QColor colorTituloTablazoINT();

} // namespace subasta
