#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"

#include <array>
#include <vector>

// The four-tanda board's race settlement (Form_Subasta_4T): one table of four tandas, one pot,
// the house's purchases of the winner and the pot switch `poted`. Widget-free and without a
// database: the race reports run it through the settlement runner (liquidarConRegla), which
// locks the race's rows, writes `monto_casa` and `pote` back and commits.
namespace subasta {

// The centre's settings a settlement takes, as the board holds them.
struct OpcionesCuatroTandas
{
    std::array<Decimal, 4> tablaz{}; // Remate_tablaz1..4: the house case takes them off
    Decimal poted;                   // Remate_poted: 1 lets the pot rule empty the pot
    // The schema level is above 26000: an invalidated winner gives way to the horse placed
    // second, and a running horse without a first-tanda price stops the settlement.
    bool marcas = true;
};

struct LiquidacionCuatroTandas
{
    std::vector<FilaRemate> filas;   // as read, race-card order
    bool respaldo = false;           // the winner was invalidated: `segundolugar` wins
    int rechazada = -1;              // the running horse without a first price (its index)
    std::vector<int> ganadores;      // each row's winner W (`win` or `segundolugar`)
    int ganador = 0;                 // W of the last row
    std::array<Decimal, 4> venta{};      // MONTO JUGADO per tanda
    std::array<Decimal, 4> pozo{};       // MONTO A REPARTIR (less the deductions: house case)
    std::array<Decimal, 4> compraCasa{}; // the house's own purchases per tanda
    std::array<bool, 4> casaTiene{};     // the house bought the winner in the tanda
    int mismoComprador = 0;          // C: tanda 1's buyer kept the winner (2 to 4; 0 none)
    int tandasCasa = 0;              // how many tandas of the winner the house holds
    bool casoCasa = false;           // the house holds the winner (else the players' case)
    Decimal porcentaje;              // P: the last row's commission
    Decimal montoCasa;               // MONTO CASA
    Decimal pote;                    // POTE, as written back
    bool poteAnulado = false;        // the pot rule emptied it
    bool escribePote = false;        // `pote` is written with `monto_casa`
    Decimal ganancia;                // GANANCIA
    ListaDeudas deudas;              // what each buyer owes ("Casa" kept with the house)

    Decimal premio() const; // the four pools and the pot
};

// Settles a race from its rows in race-card order. The winner's row is the one whose horse
// number is W. A stop at a horse without a first price sets `rechazada` and leaves the sums
// as far as the rows before it.
LiquidacionCuatroTandas liquidarCuatroTandas(const std::vector<FilaRemate> &filas,
                                             const OpcionesCuatroTandas &opciones);

// The same as a rule of the settlement runner: `monto_casa` always, `pote` in the house case
// and, with the pot switch on, in the players' case; `win` is left alone. Each run leaves its
// whole result in `salida`.
ReglaLiquidacion reglaCuatroTandas(const OpcionesCuatroTandas &opciones,
                                   LiquidacionCuatroTandas &salida);

} // namespace subasta
