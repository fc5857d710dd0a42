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
