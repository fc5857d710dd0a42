#pragma once

#include <QMargins>
#include <QSize>
#include <QStringList>

class QWidget;

// Windows larger than the room they open in. A window opens at the size it is made for where
// that fits; where it does not, it gives way down to its least size (the size at which each of
// its controls still shows whole, also those a screen places at fixed spots); a window whose
// least size does not fit either shows its contents at their own size under scroll bars. The
// same holds for a screen inside the main window, in the part of the main window it opens in.
namespace diseno {

// The least size of the window's inside at which no control it shows is cut: the least size
// its layouts give, where every container that places its controls itself (at fixed spots,
// outside any layout) is taken at least as large as the controls it shows. From now on the
// containers keep that least size.
QSize tamanoMenor(QWidget *ventana);

// Makes the window fit `libre`, the room its inside has (the free area of its screen, or of the
// main window's area, less the frame): where its own size does not fit, it gives way down to
// tamanoMenor; where that does not fit either, its contents (controls, layout, menu bar kept
// above) move into a scroll area at their own size, and the window may shrink to the room.
// Called before the window shows. Returns whether the window scrolls its contents.
bool ajustarAlEspacio(QWidget *ventana, const QSize &libre);

// The frame of a window inside the main window's area (its title bar and borders there).
QMargins marcoEnElArea(const QWidget *ventana);

// A window inside the main window's area placed where it shows whole in the part of the area
// in sight, by the rule of lugarEnPantalla; a maximised one is left alone.
void dentroDeSuArea(QWidget *ventana);

// Whether the window shows its contents in a scroll area (ajustarAlEspacio put them there).
bool desplaza(const QWidget *ventana);
// The scroll area over a window's contents, which the layout check looks through.
bool esDesplazamiento(const QWidget *area);

// The controls of `pantalla` (a screen: a window, or a screen inside the main window) that the
// user cannot bring into view: cut by a container (one that cuts on purpose excepted) or
// lying past the edge of the window, the main window's area or the free area of the screen,
// where no scroll bar reaches them; and the title bars that lie past those edges. One line per
// fault, naming the control by its path from the screen; empty when the whole screen can be
// reached.
QStringList fueraDeAlcance(QWidget *pantalla);

} // namespace diseno
