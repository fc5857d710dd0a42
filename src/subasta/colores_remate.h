#pragma once

#include <QColor>

// The colours of the auction grids (boards and the administration's grid), in one place.
namespace subasta::colores {

inline const QColor Blanco{255, 255, 255};
inline const QColor Amarillo{255, 255, 0};          // pot, total and racecourse name
inline const QColor AmarilloClaro{255, 255, 128};   // horse names, the house's purchases
inline const QColor Celeste{169, 216, 248};         // buyer cells
inline const QColor Resaltado{34, 160, 208};        // the tablazo's highlighted horse
inline const QColor Gris{192, 192, 192};            // the administration grid's search panel
inline const QColor Cerrado{255, 0, 0};             // "CERRADO"
inline const QColor Retirado{0, 0, 192};            // "RETIRADO" over a row
inline const QColor Invalidado{192, 0, 0};          // "INVALIDADO" over a row

} // namespace subasta::colores
