#pragma once

#include "ganadores/cobro.h"
#include "ganadores/frame_cobro.h"

// The payment of a Macuare ticket: the sale windows' shared payment over the Macuare tables.
// A winner is payable only once the day's final result confirmed it (`confirmacion` 1); a
// ticket still alive after some legs is answered as not winning.
namespace macuare {

ganadores::TablasCobro tablasCobro();
// The payment frame's options of the Macuare window: its receipts, amounts always in the
// system's currency format, the focus on the pay button after a payable look-up.
ganadores::OpcionesCobro opcionesCobro();

ImpresoCrudo reciboCrudo(const ganadores::ReciboCobro &r);
ImpresoGrafico reciboGrafico(const ganadores::ReciboCobro &r);

} // namespace macuare
