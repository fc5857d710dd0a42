#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"

#include <QString>

#include <array>
#include <vector>

// The race settlement of the five-tanda board: five pools (the fifth without deduction, none
// raised to 0), the tandas that count (pool 0 or more), what the house gets when it holds the
// winner and what becomes of the race's pot. Each settling button of the board's race frame
// applies it in a variant of its own, which says what is written. Pure: no database.
namespace subasta {

// The settling buttons by what they do with the rule.
enum class Variante5T {
    Hoja,        // "Imprimir Rpt Hoja": the race sheet through the viewer
    ConTotales,  // "Resumido Con Totales"
    SinTotales,  // "Resumido sin Totales"
    PorTickera,  // "Rpt Por Tickera"
    ARepartir    // "A Repartir": the winners and their prizes
};

// A buyer of the winning horse: the pools (net sales less the deductions) of the tandas he
// holds it in, and how many they are.
struct GanadorRepartir
{
    QString comprador;
    Decimal monto;
    int tandas = 0;
    friend bool operator==(const GanadorRepartir &, const GanadorRepartir &) = default;
};

struct Liquidacion5T
{
    bool conFilas = false;
    int ganador = 0;                   // `win` of the race (0: no winner stored)
    Decimal poteLeido;                 // the race's pot as read
    Decimal porcentaje;                // the commission of the row the pot is read from
    std::array<Decimal, 5> venta{};    // gross of each tanda
    std::array<Decimal, 5> neto{};     // net sale: prices less each row's commission
    std::array<Decimal, 5> pozos{};    // net sale less the tanda's deduction (tanda 5: none)
    std::array<Decimal, 5> compraCasa{}; // what the house ("999", "casa", "CASA") bought
    int cantTablas = 0;                // Remate_cant_tablas: pools of 0 or more
    std::array<bool, 5> casaGanadora{}; // the house holds the winner in the tanda
    int tandasCasa = 0;                // n: how many
    bool ramaCasa = false;             // a winner, held by the house in some tanda
    bool poteAnulado = false;          // the house branch forfeited the pot
    Decimal montoCasa;                 // the house amount (the pot added when it is kept)
    Decimal pote;                      // the pot after the settlement (0 when forfeited)
    // Every buyer of the winner, in order of first appearance (rows in order, tandas 1 to 5
    // within a row), the house included; empty buyers are never listed. "A Repartir" prints
    // them; every variant keeps the pot only when each holds the winner in every counted tanda.
    std::vector<GanadorRepartir> ganadores;
    // What the variant writes on the race's rows, and whether the board's pot shows 0.
    bool escribeMonto = false;
    bool escribePote = false;
    bool poteEnCero = false;
};

// The settlement of a race from the centre's deductions of tandas 1 to 4 (Remate_tablaz1..4)
// and the race's rows in race-card order. "Imprimir Rpt Hoja" and "A Repartir" take the pot,
// the winner and the rate from the first row, the race reports from the last.
Liquidacion5T liquidar5T(const std::array<Decimal, 4> &tablaz,
                         const std::vector<FilaRemate> &filas, Variante5T variante);

// The same as a rule of the settlement runner; each run leaves its result in `salida`.
ReglaLiquidacion reglaLiquidacion5T(Variante5T variante, Liquidacion5T &salida);

// The race's prize ("PREMIO TOTAL"): the five pools, as they are, and the pot after the
// settlement.
Decimal premioTotal5T(const Liquidacion5T &l);

// What a winner is paid on paper: his tandas' pools, plus the pot after the settlement when
// he holds the winner in as many tandas as count.
Decimal premioRepartir(const Liquidacion5T &l, const GanadorRepartir &g);

} // namespace subasta
