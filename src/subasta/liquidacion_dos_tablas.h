#pragma once

#include "subasta/impresos_remate.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The settlement of one table of a two-table auction (the big table: tandas 1 and 2 with
// `pote` and `tablacasa`; the small one: tandas 3 and 4 with `pote2` and `tablacasa2`) as the
// race printouts and the race sheet of the two-table boards settle it. The boards differ in a
// few points only; each is an option of the one rule below. Widget-free and without database:
// the runners (imprimirHoja, liquidarHojaCarrera) lock the rows and write what it found.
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
    // Only the winner's lots (not the second winner's) give the house share of a player's lot.
    bool parteSoloGanador = false;
    // A tanda that sold nothing still takes its deduction.
    bool deducirSinVenta = true;
    // The deductions are taken only when the house holds the winner (single winner).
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
};

// The international board's race printouts ("Rpt Por Tickera", "Por Tickera Resumido").
ReglaDosTablas reglaInternacional();
// The international board's print icon: no checks, commissions rounded, the whole pot.
ReglaDosTablas reglaIconoInternacional();

// What the rule found for one table: the printed figures, and whether the house holds the
// winner (single winner) so that its amount and the pot are written.
struct TablaDosTablas
{
    CifrasHoja cifras;
    bool casoCasa = false;
};

// Settles table `tabla` (0 big, 1 small) from the race's rows in race-card order. `marcas`:
// the schema level has the invalidation marks, `win2` and `segundolugar`; `redondear`: the
// board's rounding switch is 1. Winner rows are those whose `nu_caballo` is the winner. A
// runner without price sets `cifras.rechazada` and stops there. Throws LiquidacionImposible
// for a division without a value (a dead heat without a winning lot, the house's case with no
// tanda that pays, a house share on a horse whose prices sum to 0).
TablaDosTablas liquidarTablaDosTablas(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas, int tabla,
                                      const ReglaDosTablas &regla, bool marcas, bool redondear);

// The same as the calculator of a printed sheet (PeticionHoja::calcular).
std::function<CifrasHoja(const CentroRemate &, const std::vector<FilaRemate> &)>
calculoDosTablas(int tabla, const ReglaDosTablas &regla, bool marcas, bool redondear);

// ---- The race sheet: both tables in one pass, staged for the report viewer -----------------

// One staged row of `rpt_diarioremate`.
struct FilaHojaCarrera
{
    int numero = 0;
    QString caballo;
    std::array<Decimal, 4> tabla{};
    std::array<QString, 4> mesa{};
    std::array<Decimal, 4> casa{};
    Decimal pote, pote2, porcentaje, tablacasa, tablacasa2;
    int caballocasa = 0;
    std::array<Decimal, 4> tablaz{}; // the deductions (shown per tanda once the race settled)
    Decimal montocasa, montocasa2;
};

struct HojaCarrera
{
    std::vector<FilaRemate> filas;
    // A runner without price: its index and table (0 big, 1 small); the rows before it are
    // staged without the tanda totals, nothing is written to the central rows.
    int rechazada = -1;
    int tablaRechazada = 0;
    TablaDosTablas grande, chica;
    bool conTablita = false; // a row has a small-table price above 0
    // Per tanda 1 to 4: commission (rounded with the switch), sales less it, and the
    // deduction shown (0 when the tanda sold nothing).
    std::array<Decimal, 4> comision{}, t{}, deduccion{};
    // What the central rows take: monto_casa always; `pote` in a dead heat or the house's
    // case; monto_casa2 always; `pote2` in the small table's house case.
    bool escribePote = false;
    bool escribePote2 = false;
    std::vector<FilaHojaCarrera> hoja;
    int reporte = 0; // 9, 25, 26, or 0: no viewer
};

// The sheet from the race's rows (no database). Throws LiquidacionImposible as the rule does.
HojaCarrera calcularHojaCarrera(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                bool marcas, bool redondear);

struct PeticionHojaCarrera
{
    CentroRemate centro;
    QString ch;          // the centre's name, staged
    QDate fecha;
    int carrera = 0;
    bool marcas = true;
    bool redondear = false;
    Decimal tablazo;     // Remate_tablazo, staged
    bool guardar = true; // false: a watching level, nothing is written
};

struct SalidaHojaCarrera
{
    enum class Resultado {
        Preparada,  // both tables written in one transaction, the sheet staged
        SinFilas,   // the race has no rows: the sheet emptied, nothing written
        SinPrecio,  // a runner without price: the rows before it staged, nothing written
        Imposible,  // a division without a value: nothing written nor staged
        SinLocal,   // the local report database is not open: nothing written
        Fallo       // a statement failed: nothing of that transaction kept
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje;
    HojaCarrera hoja;
};

// Settles both tables of the race in one central transaction (the race's rows locked, the
// house amounts and pots written in one statement), then replaces the local sheet in one
// local transaction with one multi-row insert.
SalidaHojaCarrera liquidarHojaCarrera(odbc::Conexion &central, odbc::Conexion *local,
                                      const PeticionHojaCarrera &p);

// After a printed dead heat: the house amount and pot of that table on the staged sheet rows
// of the race and date (nothing else). False when the local database refused it.
bool escribirEmpateEnHoja(odbc::Conexion &local, int tabla, const QDate &fecha, int carrera,
                          const Decimal &montoCasa, const Decimal &pote);

} // namespace subasta
