#pragma once

class QWidget;

// Placement of frames and windows. Positions and sizes are reckoned in twips (15 twips per
// pixel) and every division is an integer division, so a frame always lands on the same
// spot.

constexpr int TwipsPorPixel = 15;

struct PosicionTwips
{
    int top = 0;
    int left = 0;
};

// Left of a frame centred across the screen: screen width / 2 - frame width / 2.
int centrarFrameLeft(int anchoPantalla, int anchoFrame);
// Position of a box centred in a container and raised by a third of its half height:
// top = container height / 2 - height / 2 - (height / 2) / 3,
// left = container width / 2 - width / 2.
PosicionTwips centrarEnContenedor(int altoContenedor, int anchoContenedor, int alto, int ancho);

// Centres a frame across its screen (a frame wider than the screen starts at its container's
// left edge); its top is left as it is.
void Centrar_Frame(QWidget *frame);
// Centres a frame inside its container (its parent), raised by a third of its half height.
void Centrar_FrameEnFrame(QWidget *frame, QWidget *contenedor);
// A frame placed over its container at fixed twips that would reach past the container's
// edge (the container is laid out smaller than the old form) moves the least that keeps it
// inside, and narrows to the container where it is wider.
void dentroDelContenedor(QWidget *frame);
// Places a window on its screen by the rule of Centrar_FrameEnFrame, at the size it shows at.
void Centrar_Form(QWidget *ventana);
