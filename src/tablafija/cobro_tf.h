#pragma once

#include "ganadores/cobro.h"
#include "ganadores/frame_cobro.h"

// The payment of Tabla Fija tickets at the Tabla Fija window: the shared payment over the
// Tabla Fija tables, with its receipt. Amounts always in the system's currency format; after
// a payable look-up the focus stays in the code box.
namespace tablafija {

ganadores::TablasCobro tablasCobroTF();
ganadores::OpcionesCobro opcionesCobroTF();

ImpresoCrudo reciboCrudoTF(const ganadores::ReciboCobro &r);
ImpresoGrafico reciboGraficoTF(const ganadores::ReciboCobro &r);

} // namespace tablafija
