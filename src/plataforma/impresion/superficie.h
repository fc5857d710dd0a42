#pragma once

#include <QList>
#include <QPainter>
#include <QRectF>

// A surface that can fill black boxes, at positions and sizes in the page's own units (twips
// on the printer page). Barcodes are drawn on it.
class Superficie
{
public:
    virtual ~Superficie() = default;
    // Fills a black box whose top-left corner is (x, y).
    virtual void rellenar(double x, double y, double ancho, double alto) = 0;
};

// Draws on a QPainter; `escala` turns the page's units into the painter's (for example
// printer dots per twip), and the painter's own transformation applies after it.
class SuperficiePainter : public Superficie
{
public:
    explicit SuperficiePainter(QPainter &painter, double escala = 1.0)
        : m_painter(painter)
        , m_escala(escala)
    {}

    void rellenar(double x, double y, double ancho, double alto) override
    {
        m_painter.fillRect(QRectF(x * m_escala, y * m_escala, ancho * m_escala, alto * m_escala),
                           Qt::black);
    }

private:
    QPainter &m_painter;
    double m_escala;
};

// Keeps the boxes it is asked to fill, in order.
class SuperficieRegistro : public Superficie
{
public:
    void rellenar(double x, double y, double ancho, double alto) override
    {
        cajas.append(QRectF(x, y, ancho, alto));
    }

    QList<QRectF> cajas;
};
