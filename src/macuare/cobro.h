#pragma once

#include "taquilla/cobro.h"
#include "taquilla/frame_cobro.h"

// The payment of a Macuare ticket: the sale windows' shared payment over the Macuare tables.
// A winner is payable only once the day's final result confirmed it (`confirmacion` 1); a
// ticket still alive after some legs is answered as not winning.
namespace macuare {

taquilla::TablasCobro tablasCobro();
// The payment frame's options of the Macuare window: its receipts, amounts always in the
// system's currency format, the focus on the pay button after a payable look-up.
taquilla::OpcionesCobro opcionesCobro();

ImpresoCrudo reciboCrudo(const taquilla::ReciboCobro &r);
ImpresoGrafico reciboGrafico(const taquilla::ReciboCobro &r);

} // namespace macuare
