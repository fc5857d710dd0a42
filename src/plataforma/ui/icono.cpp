#include "icono.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace programa {

namespace {

QPixmap dibujar(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal u = lado / 64.0;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 110, 60));
    g.drawRoundedRect(QRectF(2 * u, 2 * u, 60 * u, 60 * u), 12 * u, 12 * u);
    // The horseshoe, open at the bottom, with its nail holes.
    QPen herradura(QColor(255, 214, 64), 10 * u, Qt::SolidLine, Qt::FlatCap);
    g.setPen(herradura);
    g.setBrush(Qt::NoBrush);
    const QRectF arco(14 * u, 10 * u, 36 * u, 40 * u);
    g.drawArc(arco, -40 * 16, 260 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 70, 40));
    const qreal r = 1.6 * u;
    for (const qreal angulo : {-10.0, 30.0, 70.0, 110.0, 150.0, 190.0}) {
        QPainterPath camino;
        camino.arcMoveTo(arco, angulo);
        g.drawEllipse(camino.currentPosition(), r, r);
    }
    return p;
}

} // namespace

QIcon icono()
{
    static const QIcon i = [] {
        QIcon nuevo;
        for (const int lado : {16, 24, 32, 48, 64, 128})
            nuevo.addPixmap(dibujar(lado));
        return nuevo;
    }();
    return i;
}

void usarIcono()
{
    if (qApp && QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(icono());
}

} // namespace programa
