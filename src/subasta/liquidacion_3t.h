#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"

#include <QString>

#include <array>
#include <vector>

// The three-tanda board's settlement of one table of a race, and the payout rule of its
// "A Repartir" lists. Pure: from the race's rows (race-card order) and the centre's tanda
// deductions as the board last read them, no database. The runner (liquidarConRegla) reads
// the rows locked, applies these and writes what they say in one transaction.
namespace subasta {

// A table of the three-tanda board as its settlements read it: the tanda columns (1 to 5)
// in order and, for each, which of the centre's deductions (1 to 4: Remate_tablaz1..4) its
// pool takes.
struct Tabla3T
{
    std::vector<int> columnas;
    std::vector<int> deducciones;
    bool chica = false; // the small table: `pote2` and `monto_casa2`
};
// The big table: tandas 1, 2, 3 less tablaz1, tablaz2, tablaz3.
const Tabla3T &tablaGrande3T();
// The small table ("TABLITA"): tandas 4, 5 less tablaz1, tablaz2 (the first two, not the
// ones the board shows its pools with).
const Tabla3T &tablaChica3T();

// A buyer of the winning horse: the pools of the tandas in which it bought it (each tanda's
// net less its deduction, as the race report prints them), in how many tandas it did and
// which (bit k: the table's k-th tanda).
struct GanadorRemate
{
    QString comprador;
    Decimal monto;
    int veces = 0;
    unsigned tandas = 0;
    friend bool operator==(const GanadorRemate &, const GanadorRemate &) = default;
};

// One table of a race settled. Per tanda (in the table's order): what was played, the net at
// each row's own commission, the pool (net less the tanda's deduction, not floored), the
// house's own purchases and whether the house ("999", "casa", "CASA") bought the winner.
struct Liquidacion3T
{
    bool conFilas = false;
    std::vector<Decimal> jugado, neto, pozo, compraCasa;
    std::vector<bool> casaGana;
    // The race values, from the last row: the winner (`win`), the table's pot, the commission.
    int ganador = 0;
    Decimal pote;
    Decimal porcentaje;
    int cantTablas = 0;      // tandas whose pool is above 0
    bool casaConGanador = false; // a result is in and the house bought the winner somewhere
    Decimal montoCasa;       // the pools of the house's winning tandas plus the whole pot
    Decimal premio;          // every pool plus the pot
    Decimal ganancia;        // commission less house purchases, less the pot, plus montoCasa
    // What each buyer owes, in the order they first appear ("Casa" counted with the house in
    // `casa`), and what the listed ones owe together.
    ListaDeudas deudas;
    Decimal totalDeudas;
    std::vector<GanadorRemate> ganadores; // the winner's buyers, in the order they appear
    // The pot paid out: to the house when it holds the winner in some tanda (it is in
    // `montoCasa`), otherwise to the one player who holds the winner in every paying tanda;
    // 0 when nobody collects it (it then stays the race's, as stored).
    Decimal potePagado;
    int cobraPote = -1; // who collects it: its place in `ganadores` (-1: nobody)
};

// The settlement of a table. The winner's rows are those whose horse number is the race's
// `win`, for the house test and the winner's buyers alike.
Liquidacion3T liquidar3T(const std::vector<FilaRemate> &filas, const Tabla3T &tabla,
                         const std::array<Decimal, 4> &tablaz);

// The payout of a table ("A Repartir"), from the table's one settlement: each buyer of the
// winner gets the pools of the tandas in which it bought it, and whoever the settlement pays
// the pot to gets the pot besides, so the house's line is the settlement's house amount. It
// writes what the race report writes (the house amount) and never the pot.
struct Reparto3T
{
    Decimal montoCasa;  // as written
    Decimal pote;       // the pot as stored (the payout never changes it)
    Decimal potePagado; // the part of it the list pays
    std::vector<GanadorRemate> lineas; // the winner's buyers as the list prints them
};
Reparto3T repartir3T(const Liquidacion3T &l);

} // namespace subasta
