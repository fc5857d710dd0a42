#include "centrar.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

int aTwips(int pixeles)
{
    return pixeles * TwipsPorPixel;
}

int aPixeles(int twips)
{
    return int(std::lround(double(twips) / TwipsPorPixel));
}

QRect pantalla(const QWidget *w)
{
    const QScreen *s = w->screen();
    return s ? s->geometry() : QRect();
}

} // namespace

int centrarFrameLeft(int anchoPantalla, int anchoFrame)
{
    return anchoPantalla / 2 - anchoFrame / 2;
}

PosicionTwips centrarEnContenedor(int altoContenedor, int anchoContenedor, int alto, int ancho)
{
    return {altoContenedor / 2 - alto / 2 - (alto / 2) / 3, anchoContenedor / 2 - ancho / 2};
}

void Centrar_Frame(QWidget *frame)
{
    const int left = centrarFrameLeft(aTwips(pantalla(frame).width()), aTwips(frame->width()));
    // A frame wider than the screen starts at its window's edge, where the window's scroll
    // bars reach the whole of it.
    frame->move(aPixeles(std::max(0, left)), frame->y());
}

void dentroDelContenedor(QWidget *frame)
{
    const QWidget *c = frame->parentWidget();
    if (!c)
        return;
    QRect r = frame->geometry();
    r.setSize(r.size().boundedTo(c->size()));
    r.moveTo(std::clamp(r.left(), 0, c->width() - r.width()),
             std::clamp(r.top(), 0, c->height() - r.height()));
    frame->setGeometry(r);
}

void Centrar_FrameEnFrame(QWidget *frame, QWidget *contenedor)
{
    const PosicionTwips p = centrarEnContenedor(aTwips(contenedor->height()),
                                                aTwips(contenedor->width()),
                                                aTwips(frame->height()), aTwips(frame->width()));
    // Positions are the container's; a frame placed on another parent is offset to match.
    QPoint origen;
    QWidget *padre = frame->parentWidget();
    if (padre && padre != contenedor)
        origen = padre->mapFromGlobal(contenedor->mapToGlobal(QPoint(0, 0)));
    // A frame almost as tall as its container would start above it (the rule lifts it by a
    // sixth of its height) and lose its caption: it starts at the container's edge instead.
    frame->move(origen + QPoint(aPixeles(std::max(0, p.left)), aPixeles(std::max(0, p.top))));
}

void Centrar_Form(QWidget *ventana)
{
    // A window nobody sized yet is centred at the size it will show at.
    if (ventana->isWindow() && ventana->isHidden() && !ventana->testAttribute(Qt::WA_Resized))
        ventana->adjustSize();
    const QRect s = pantalla(ventana);
    const QSize tam = ventana->frameGeometry().size();
    const PosicionTwips p = centrarEnContenedor(aTwips(s.height()), aTwips(s.width()),
                                                aTwips(tam.height()), aTwips(tam.width()));
    ventana->move(s.x() + aPixeles(p.left), s.y() + aPixeles(p.top));
}
