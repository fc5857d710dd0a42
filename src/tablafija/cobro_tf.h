#pragma once

#include "taquilla/cobro.h"
#include "taquilla/frame_cobro.h"

// The payment of Tabla Fija tickets at the Tabla Fija window: the shared payment over the
// Tabla Fija tables, with its receipt. Amounts always in the system's currency format; after
// a payable look-up the focus stays in the code box.
namespace tablafija {

taquilla::TablasCobro tablasCobroTF();
taquilla::OpcionesCobro opcionesCobroTF();

ImpresoCrudo reciboCrudoTF(const taquilla::ReciboCobro &r);
ImpresoGrafico reciboGraficoTF(const taquilla::ReciboCobro &r);

} // namespace tablafija
