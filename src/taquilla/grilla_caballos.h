#pragma once

#include <QList>
#include <QStyle>
#include <QString>

#include <functional>
#include <optional>

class Decimal;
class Pulsable;
class QColor;
class QFrame;
class QHBoxLayout;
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
// A picture that acts on a click: the desktop's icon of that name (ponerDibujo), `lado`
// pixels square, centred, a hand cursor, its tooltip and a thin panel border.
QLabel *imagen(const QString &nombre, const QString &tooltip, const QString &nombreTema,
               QStyle::StandardPixmap propio, QWidget *padre, int lado = 24);
// A box that turns light yellow while it has the focus (its LostFocus paints it white).
void resaltarAlEnfocar(TextBox *caja);
// A picture button that shows a border while the mouse button is held down on it.
void bordeAlPulsar(QLabel *imagen);

// Shows the band while the mark reads "1"; any other mark hides it and becomes "0". Returns
// whether the horse is withdrawn.
bool mostrarRetiro(TextBox *marca, QWidget *banda);
// Paints the number by the state box (0 teal, 1 dark red, 2 orange; other values leave it).
void mostrarEstado(TextBox *estado, QWidget *numero);

// The main frame of a race administration screen (Frame_Principal) in the window's layout;
// `centrado` gets the row that holds it, whose first stretch set to 1 centres it.
QFrame *marcoPrincipal(QWidget *ventana, QHBoxLayout *&centrado);
// The line "Carrera Actual:" followed by the current race's label (Label_caa).
QHBoxLayout *lineaCarreraActual(QWidget *padre, QLabel *&Label_caa);

// The amount typed in a box that fills a whole column (empty reads 0); anything else is
// refused with "EL VALOR NO ES UN NUMERO VALIDO" under `titulo`, and gives nothing.
std::optional<Decimal> montoTecleado(const QString &texto, const QString &titulo);

} // namespace taquilla::grilla
