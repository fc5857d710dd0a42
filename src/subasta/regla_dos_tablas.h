#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"

#include <array>
#include <optional>
#include <vector>

// The settlement of one table of a two-table auction (the big table: tandas 1 and 2 with
// `pote` and `tablacasa`; the small one: tandas 3 and 4 with `pote2` and `tablacasa2`), as
// every printout and race sheet of the two-table boards settles it. The boards and their
// printouts differ in a few points only; each is an option of the one rule below.
// Widget-free and without database: the runners lock the rows and write what it found.
namespace subasta {

struct ReglaDosTablas
{
    // The race's winner, second winner, pot and commission rate come from its last row
    // (false: its first row).
    bool valoresUltimaFila = true;
    // With the marks' schema level: the winner invalidated on the table is replaced by the
    // horse placed second, and a runner without a first-tanda price stops the settlement.
    bool controles = true;
    // A second winner settles the table as a dead heat (false: always the single winner).
    bool conEmpate = true;
    // Only the winner's lots (not the second winner's) give the house share of a player's lot
    // (a dead heat counts both).
    bool parteSoloGanador = false;
    // A tanda that sold nothing still takes its deduction.
    bool deducirSinVenta = true;
    // The deductions are taken only when the house holds the winner or in a dead heat.
    bool deduccionSoloEnCasa = false;
    // The commissions are rounded once and the pools are sales less them (false: the pools
    // are rounded, before the deductions and again after the house's amount).
    bool redondearComision = false;
    // The pools are rounded a second time after the house's amount.
    bool segundoRedondeo = true;
    // A tanda counts as the house's when the house holds its winning lot at all, and the
    // house's amount takes the whole pot once (false: the house holds exactly one winning lot
    // there, and each such tanda takes the pot divided among the tandas that pay).
    bool marcaPorTanda = false;
    // The gain takes the commission rate of the reference row times the sales (false: the
    // per-lot commissions as summed, rounded when the commissions are).
    bool gananciaPorTasa = true;
    // The missing-price check also runs on a table nobody bought (false: only once a row
    // has a first-tanda price on it).
    bool revisarSinVenta = true;
    // A pot of 0 needs no tanda that pays (false: the house's case without a paying tanda
    // cannot be divided, pot or no pot).
    bool poteCeroSinReparto = false;
};

// The international board's race printouts ("Rpt Por Tickera", "Por Tickera Resumido") and
// its print icon.
ReglaDosTablas reglaInternacional();
// The two-table boards' ticket-printer sheets: the race's values from its first row, the gain
// from the lots' commissions, a pot of 0 shared among no tanda, and no deduction from a tanda
// that sold nothing.
ReglaDosTablas reglaHojaDosTablas();
// A race sheet's rule for table `tabla` on top of its printouts' rule `base`: no second
// rounding; the small table settles a dead heat as its printout does, but with one winner the
// second winner's lots count only as the house's, it takes its deductions only in the house's
// case, and it is checked for missing prices only once it sold.
ReglaDosTablas reglaDeLaHojaCarrera(ReglaDosTablas base, int tabla);

// What the settlement found for one table, figure by figure.
struct CifrasHoja
{
    std::vector<FilaRemate> filas; // the rows as read (locked)
    int rechazada = -1;            // a runner without a first-tanda price (its index)
    int tablaRechazada = -1;       // the table whose check refused it (-1: this one)
    int ganador = 0;               // the table's winner ("CABALLO GANADOR")
    bool empate = false;
    std::array<Decimal, 2> venta{};      // MONTO JUGADO of tandas A, B
    std::array<Decimal, 2> comision{};   // commission (rounded by the icon's rule)
    std::array<Decimal, 2> pozo{};       // MONTO A REPARTIR, after the deductions
    std::array<Decimal, 2> compraCasa{}; // the house's own purchases
    std::array<int, 2> casaGana{};       // winning purchases of the house
    std::array<int, 2> jugadorGana{};    // winning purchases of players
    Decimal sumaTablaCasa;               // the house shares of every horse
    Decimal pote;
    Decimal montoCasa;                   // MONTO CASA, the amount written back
    Decimal premio;                      // pools + pot
    Decimal ganancia;
    ListaDeudas deudas;                  // what each buyer owes ("Casa" with the house)
};

// The figures, and whether the house holds the winner (single winner) so that a race sheet
// writes its amount with the pot.
struct TablaDosTablas
{
    CifrasHoja cifras;
    bool casoCasa = false;
};

// Settles table `tabla` (0 big, 1 small) from the race's rows in race-card order. `marcas`:
// the schema level has the invalidation marks, `win2` and `segundolugar`; `redondear`: the
// board's rounding switch is 1. Winner rows are those whose `nu_caballo` is the winner. A
// runner without price sets `cifras.rechazada` and stops there (before any division).
// Throws LiquidacionImposible for a division without a value (a dead heat without a winning
// lot, the house's case with no tanda that pays, a house share on a horse whose prices sum
// to 0).
TablaDosTablas liquidarTablaDosTablas(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas, int tabla,
                                      const ReglaDosTablas &regla, bool marcas, bool redondear);

// The race's prize on table `tabla` by a printouts' rule ("PREMIO": the pools and the pot),
// or another of its figures (`cifra`, such as the gain): nothing when a runner without price
// stops the settlement. Throws LiquidacionImposible.
std::optional<Decimal> premioTablaDosTablas(const CentroRemate &centro,
                                            const std::vector<FilaRemate> &filas, int tabla,
                                            const ReglaDosTablas &regla, bool marcas,
                                            bool redondear,
                                            Decimal CifrasHoja::*cifra = &CifrasHoja::premio);

// What the race reports of both tables write, each by its rule (0 big, 1 small): each
// table's house amount; a runner without price on a table sets `filaRechazada` (the small
// table is checked only once it sold). Throws LiquidacionImposible.
LiquidacionCentro escrituraDosTablas(CentroRemate centro, const std::vector<FilaRemate> &filas,
                                     const std::array<ReglaDosTablas, 2> &reglas, bool marcas,
                                     bool redondear);

// Both tables of a race sheet settled in one pass, each by its rule (0 big, 1 small). A runner
// without price on either table stops the sheet at the first such row (the big table's when
// both refuse the same row), before any division is made: only a race that passes both
// checks throws LiquidacionImposible for a division without a value.
struct AmbasTablas
{
    std::array<TablaDosTablas, 2> tablas; // a table that could not divide stays empty
    int rechazada = -1;
    int tablaRechazada = 0;
};
AmbasTablas liquidarAmbasTablas(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                const std::array<ReglaDosTablas, 2> &reglas, bool marcas,
                                bool redondear);

// What each buyer owes on table `tabla` (0 big, 1 small) as its printed sheets list it
// ("Casa" with the house).
ListaDeudas deudasTablaDosTablas(const std::vector<FilaRemate> &filas, int tabla);

// Whether the race's winner `ganador` is invalidated on the table with no second winner (its
// row's mark), so that the horse placed second takes its place.
bool ganadorInvalidado(const std::vector<FilaRemate> &filas, int tabla, int ganador);

} // namespace subasta
