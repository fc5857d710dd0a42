#pragma once

#include <QString>

class Superficie;

// Barcodes drawn as filled black boxes. A pattern is a text of element widths in narrow units,
// bar and space alternating and starting with a bar.

// Code 39 of a text already in upper case: start "*", each known character followed by a
// narrow gap, stop "*"; characters outside the table are left out. No check character.
QString Codigo39(const QString &texto);
// Code 128, code set B (codes 32..126): Start B, the characters, the check character
// (104 + the sum of value times position, mod 103) and Stop. A character outside the set is
// left out but still counts a position. Throws std::overflow_error when a value times its
// position passes 32767.
QString Codigo128(const QString &texto);
// Interleaved 2 of 5 of an even number of digits (at most 21 characters). Throws
// std::invalid_argument on a character that is not a digit or on an odd length, and
// std::length_error on a longer text.
QString Codigo2de5(const QString &texto);
// Codabar of a text already in upper case: start "A", each known character followed by a
// narrow gap, stop "A"; characters outside the table are left out.
QString Codabar(const QString &texto);

// Draws the barcode of a text. simbologia: "39", "128", "2/5" or "Codabar" (exactly); any
// other draws nothing. "39" and "Codabar" upper-case the text; "2/5" appends "0" to an odd
// number of digits. Bars are anchoAngosto times their width digit wide and altoBarra tall,
// from (izquierda, arriba) to the right; spaces are 1.3 times their nominal width. No quiet
// zone and no human-readable text. Throws as the builders do.
void Dibujar_CodigoBarras(const QString &simbologia, const QString &texto,
                          Superficie &superficie, int anchoAngosto, double altoBarra,
                          double izquierda, double arriba);
