#pragma once

#include <QList>

#include <functional>

class Pulsable;
class QColor;
class QLabel;
class QObject;
class QWidget;
class TextBox;

// What the horse grids of the race administrations share: the number that withdraws on a
// click and reinstates on a double click, the band "RETIRADO", the columns of boxes that
// Enter and Backspace walk, and how a row shows its withdrawal mark and sale state.
namespace taquilla::grilla {

// A control whose double click undoes what its click does: the click waits for the
// double-click interval, and a double click reports no click.
Pulsable *clicYDobleClic(QWidget *control, QObject *contexto, std::function<void()> clic,
                         std::function<void()> dobleClic);

// The number of row i ("1" for row 0), centred, teal (a horse on sale).
QLabel *numeroCaballo(int i, QWidget *padre);
// The band "RETIRADO" of row i, white on `fondo`, hidden.
QLabel *bandaRetirado(int i, QWidget *padre, const QColor &fondo);

// The key filter of box i of a column: Enter moves to the next row's box (up to row
// `ultima`), Backspace in an empty box to the previous row's; the key then goes through
// `filtro`.
std::function<int(int)> teclasColumna(const QList<TextBox *> *cajas, int i, int ultima,
                                      int (*filtro)(int));
// A box that turns light yellow while it has the focus (its LostFocus paints it white).
void resaltarAlEnfocar(TextBox *caja);
// A picture button that shows a border while the mouse button is held down on it.
void bordeAlPulsar(QLabel *imagen);

// Shows the band while the mark reads "1"; any other mark hides it and becomes "0". Returns
// whether the horse is withdrawn.
bool mostrarRetiro(TextBox *marca, QWidget *banda);
// Paints the number by the state box (0 teal, 1 dark red, 2 orange; other values leave it).
void mostrarEstado(TextBox *estado, QWidget *numero);

} // namespace taquilla::grilla
