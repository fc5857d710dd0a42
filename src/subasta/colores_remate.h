#pragma once

#include "plataforma/ui/colores.h"

// The colours of the auction grids (boards and the administration's grid) by their role,
// taken from the program's one list of colours.
namespace subasta::colores {

inline const QColor &Blanco = ::colores::Blanco;
inline const QColor &Amarillo = ::colores::Amarillo;           // pot, total and racecourse name
inline const QColor &AmarilloClaro = ::colores::AmarilloClaro; // horse names, house purchases
inline const QColor &Celeste = ::colores::CelesteMedio;        // buyer cells
inline const QColor &Resaltado = ::colores::AzulCielo;         // the tablazo's highlighted horse
inline const QColor &Gris = ::colores::Gris;           // the administration grid's search panel
inline const QColor &Cerrado = ::colores::Rojo;        // "CERRADO"
inline const QColor &Retirado = ::colores::AzulRey;    // "RETIRADO" over a row
inline const QColor &Invalidado = ::colores::RojoOscuro; // "INVALIDADO" over a row

} // namespace subasta::colores
