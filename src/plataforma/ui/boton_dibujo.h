#pragma once

#include "plataforma/ui/controles.h"

// A command button drawn as a picture (ponerDibujo), named, with the tooltip that says what it
// does.
inline CommandButton *botonDibujo(const QString &nombre, const QString &tip,
                                  const QString &nombreTema, QStyle::StandardPixmap propio,
                                  QWidget *padre)
{
    auto *b = new CommandButton(nombre, QString(), padre);
    b->setToolTip(tip);
    ponerDibujo(b, nombreTema, propio);
    return b;
}

// A picture the user clicks for a command (a label drawn with ponerDibujo, `lado` pixels
// square), named, with the tooltip that says what it does and a hand cursor.
inline QLabel *imagenDibujo(const QString &nombre, const QString &tip, const QString &nombreTema,
                            QStyle::StandardPixmap propio, QWidget *padre, int lado = 24)
{
    QLabel *l = etiquetaNombrada(nombre, QString(), padre);
    l->setToolTip(tip);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    ponerDibujo(l, nombreTema, propio, lado);
    return l;
}
