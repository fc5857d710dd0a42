#pragma once

#include "plataforma/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Rules of an auction board that need no database and no widget: how a box's text is read
// as an amount, the pool of a tanda, TOTAL A PAGAR, the automatic price of the next tanda.
// Every board design uses them.
namespace subasta {

// An amount typed in a price, pot or pool box: the leading number of the text read with a
// point as decimal separator (0 when there is none); when that is above 0 the whole text is
// read again in the regional format ("1500,5" is 1500.5), otherwise the leading number
// counts ("0,5" is 0, "-300" is -300). Nothing when the whole text cannot be read ("5,5,5").
std::optional<Decimal> montoCelda(const QString &texto);

// Whether an amount box's text can be stored in an auction row's amount column (14 whole
// digits and 4 decimals): empty, or readable by montoCelda and within that range.
bool montoGuardable(const QString &texto);

// The commission rounding of the boards: the whole part, plus 1 when the digits after the
// decimal separator, read together as one number, are 5 or more (12.5 -> 13, 12.25 -> 13,
// 12.05 -> 13, 12.04 -> 12). Exact for any amount, however large.
Decimal redondearComision(Decimal monto);

// How a board shows TOTAL A PAGAR: by the centre's mascara, always "$#,##0.00", or the plain
// regional number.
enum class FormatoTotal { Mascara, Dolares, Plano };

// A board's money figure in its format.
QString textoFigura(Decimal valor, FormatoTotal formato, int mascara = 0);

// The amount of a box that may hold a figure in "$#,##0.00" ("$1.217,50", read back in the
// regional marks), or else the cell amount (montoCelda).
std::optional<Decimal> montoPozo(const QString &texto);

struct ReglaPozo
{
    Decimal porcentaje;    // the centre's commission, percent of every price
    Decimal deduccion;     // the tanda's fixed deduction
    bool redondear = false; // round the commission sum
    // ... or, rounding, the net (the sales less the commission) instead, as the two-table
    // boards' race reports round it.
    bool redondearNeto = false;
};

// The pool box's text of one tanda from its price boxes: prices less the commission less the
// deduction, 0 when below 0, as a plain number with all its decimals ("575", "109,5",
// "1103,125", "0"). Nothing when a box cannot be read.
std::optional<QString> pozoTanda(const std::vector<QString> &precios, const ReglaPozo &regla);
// The same pool from the tanda's summed prices: never below 0.
Decimal pozoDeVenta(const Decimal &venta, const ReglaPozo &regla);

// The sum of the amounts of boxes (pot, pools); nothing when one cannot be read.
std::optional<Decimal> sumaMontos(const std::vector<QString> &textos);

// The largest buyer text an auction row holds (`mesa1` .. `mesa5`).
constexpr int LargoComprador = 45;

// The pot box's amount plus every pool box's (montoPozo); nothing when one cannot be read.
std::optional<Decimal> totalDeCajas(const QString &pote, const QStringList &pozos);

// TOTAL A PAGAR: the pot plus every pool, in the centre's money format (grupos.mascara) or
// the one the board fixes.
std::optional<QString> totalAPagar(const QString &pote, const QStringList &pozos, int mascara,
                                   FormatoTotal formato = FormatoTotal::Mascara);

// The automatic next-tanda price of a price p: half of it, plus 0.5 when p rounded to a whole
// number (halves to the even number) is odd: 15 -> 8, 15.5 -> 7.75, 14.6 -> 7.8.
Decimal mitadAutomatica(Decimal precio);

// A buyer text that names the house on the board: exact text, case and blanks included.
bool esMarcaCasa(const QString &comprador, const QStringList &marcas);

} // namespace subasta
