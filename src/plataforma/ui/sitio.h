#pragma once

class QWidget;

// The room a window keeps for the frames of its screen: a frame that code shows, hides, moves
// or resizes (a list box entry or a check box that brings up a panel) shows whole, never as a
// strip its window squeezes it into nor beyond the window's edge.
namespace diseno {

// A frame of a screen: a group box, or a plain frame that holds controls (not the labels,
// lists and page sets that are frames too).
bool esMarco(const QWidget *w);

// Whether its container's layout places the control (else the screen's code puts it where it
// shows, at the size it gives it).
bool enSuCapa(const QWidget *w);

// The window of the screen `pantalla` (the screen's own, or the window inside the main
// window's area that holds it) holds every frame the screen shows: at least the least size its
// layout asks, and the far edge of each frame placed by hand. Where it does not, it grows that
// far, as far as the free area it lies in allows (its screen's, or the area's inside the main
// window), moving back inside that area where it grew past its edge. A window the layout
// already grew is moved back too, and so is one that shows a frame beyond that edge which it
// did not show there before. A maximised, minimised or hidden window is left alone.
void hacerSitio(QWidget *pantalla);

// From now on the screen keeps that room: after each change of the moment that shows, hides,
// moves or resizes one of its frames, or changes what its layout needs, hacerSitio runs once.
// The form layer turns it on for every screen it shows.
void sitioParaLosMarcos(QWidget *pantalla);

} // namespace diseno
