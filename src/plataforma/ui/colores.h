#pragma once

#include <QColor>

// The colours the screens paint with, one name per colour.
namespace colores {

inline const QColor Blanco(255, 255, 255);
inline const QColor GrisOscuro(64, 64, 64);
inline const QColor Rojo(255, 0, 0);
inline const QColor RojoOscuro(192, 0, 0);
inline const QColor Naranja(192, 64, 0);
inline const QColor Amarillo(255, 255, 0);
inline const QColor AmarilloClaro(255, 255, 128); // a focused box or list
inline const QColor Verde(0, 192, 0);
inline const QColor VerdeVivo(0, 255, 0);
inline const QColor VerdeDolar(0, 128, 0);
inline const QColor TealOscuro(0, 64, 64);
inline const QColor Celeste(201, 231, 250);
inline const QColor CelesteMedio(169, 216, 248);
inline const QColor AzulCielo(34, 160, 208);
inline const QColor Azul(16, 94, 146);
inline const QColor AzulOscuro(17, 61, 115);
inline const QColor AzulRey(0, 0, 192);
inline const QColor Gris(192, 192, 192);
inline const QColor GrisClaro(224, 224, 224); // the odd lines of a striped list

} // namespace colores
