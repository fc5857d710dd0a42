#pragma once

#include "core/preparado.h"
#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The day's auctions of a centre race by race: the sales, commission, house purchases and
// shares, prizes, deduction, pot, house amount and gain of each table, and each tanda's
// profit. One engine for every board, widget-free: the day sheets staged for the viewer, the
// on-screen day report and the day printouts differ only in its options. It reads the day's
// rows of the centre with one statement, settles nothing and writes nothing central: the
// house amounts, pots and winners are what the race settlements and the board left in the
// rows.
namespace subasta {

// A race's settlement of one table as the day takes it: its prize, and the pot that prize
// pays where the settlement writes one (nothing: the stored pot is its own), so that a race
// whose result was typed but never settled shows the pot its prize counts. The house amount
// stays the stored one: the winner entry and the race administration record it.
struct LiquidacionTablaDia
{
    Decimal premio;
    std::optional<Decimal> pote{};
};
// A race's settlement on one table as its board's race reports settle it, from the race's
// rows in race-card order; nothing when the settlement cannot settle the race.
using PremioTablaDia =
    std::function<std::optional<LiquidacionTablaDia>(const std::vector<FilaRemate> &)>;
// The same for table `tabla` (0 the big one, 1 the small one) of a board.
using PremioCarreraDia = std::function<std::optional<LiquidacionTablaDia>(
    const std::vector<FilaRemate> &, int tabla)>;
// A race's gain on one table as its board's race report settles it; nothing when it cannot.
using GananciaTablaDia = std::function<std::optional<Decimal>(const std::vector<FilaRemate> &)>;
// The same for table `tabla` of a board.
using GananciaCarreraDia =
    std::function<std::optional<Decimal>(const std::vector<FilaRemate> &, int tabla)>;
// That figure of table `tabla` alone (none: none).
template<typename Cifra>
std::function<Cifra(const std::vector<FilaRemate> &)>
cifraDeLaTabla(const std::function<Cifra(const std::vector<FilaRemate> &, int)> &cifra, int tabla)
{
    if (!cifra)
        return {};
    return [cifra, tabla](const std::vector<FilaRemate> &filas) { return cifra(filas, tabla); };
}

// One table of the day's figures: its tanda columns and where its share, pot and house
// amount are kept.
struct TablaDia
{
    std::vector<int> tandas;  // tanda columns, 0 = tabla1/mesa1 .. 4 = tabla5/mesa5
    bool chica = false;       // its pot and house amount are pote2, monto_casa2 (else pote,
                              // monto_casa) and its house share tablacasa2 (else tablacasa)
    bool conParteCasa = true; // the horses' house shares add to the house's stake
    Decimal deduccion;        // the table's tablazo
    bool deduccionSoloConVenta = false; // ... only when the table sold something
    // The race's prize as the board settles it, with the pot of that settlement (a race it
    // cannot settle: the sales less the commission plus the stored pot); without one, the
    // same less the tablazo.
    PremioTablaDia premio{};
    // The race's gain as the board settles it (a race it cannot settle, or none given: the
    // commission less the house's stake, plus the house amount, less the pot).
    GananciaTablaDia ganancia{};
};

// Which races a sheet or report takes.
enum class CriterioDia {
    ConVenta,            // a race with a price above 0 in any tanda of its tables
    ComisionPrimeraTanda // the first tanda of a table earned commission (before rounding)
};

struct OpcionesDia
{
    std::vector<TablaDia> tablas; // [0] the big table, [1] the small one when there is one
    bool redondear = false;       // each tanda's commission rounded (the board rounds)
    CriterioDia criterio = CriterioDia::ConVenta;
};

// The figures of one table of a race.
struct CifrasTablaDia
{
    Decimal venta;      // every price of its tandas
    Decimal comision;   // its tandas' commissions (rounded when the options round)
    Decimal compraCasa; // the prices the house bought ("999", "casa", "CASA")
    Decimal casa;       // the house's stake: its purchases plus the horses' house shares
    Decimal pote;       // the race's pot of the table (last row)
    Decimal montoCasa;  // the race's house amount of the table (last row)
    Decimal tablazo;    // the table's tablazo
    Decimal premios;    // the race's prize as its settlement works it out (TablaDia::premio)
    Decimal ganancia;   // comision - casa + montoCasa - pote
};

// One race of the day.
struct CarreraDia
{
    int carrera = 0;
    std::vector<FilaRemate> filas; // its rows in race-card order
    std::array<Decimal, 5> venta{};      // per tanda column: sales
    std::array<Decimal, 5> comision{};   // commission (rounded when the options round)
    std::array<Decimal, 5> compraCasa{}; // the house's purchases
    std::array<Decimal, 5> ganancia{};   // commission less the house's purchases (tabNgan)
    std::vector<CifrasTablaDia> tablas;  // one per table of the options
    int ganador = 0;    // `win` of the race's last row (caballocasa)
    Decimal porcentaje; // `porcentaje` of the race's last row
    bool tomada = false; // the options' criterion takes it
};

struct DiaRemate
{
    int ultima = 0;                  // the highest race number with rows (0: none)
    std::vector<CarreraDia> carreras; // the races from 1 up that have rows, in order
    int tomadas = 0;                 // how many of them the criterion takes
    Decimal ventaChica;              // the small table's sales of the races taken
};

// The day from its races' rows, race by race (no database). Races below 1 are never
// examined.
DiaRemate calcularDia(std::vector<CarreraDelDia> carreras, const OpcionesDia &opciones);
// Reads every race of the centre on the date in one statement and sums it up. Throws
// odbc::ErrorBD.
DiaRemate leerDia(odbc::Conexion &cn, const QString &grupo, const QDate &fecha,
                  const OpcionesDia &opciones);

// ---- The day sheet of each board ------------------------------------------------------------

// The boards' day sheets: two tables of two tandas (the 800x600 and international boards),
// three tandas and a small table of two (three-tanda board), one table of four or of five.
enum class VarianteDia { DosTablas, TresTandas, CuatroTandas, CincoTandas };

// The centre's settings as the board last read them.
struct ParametrosDia
{
    Decimal tablazo;                 // Remate_tablazo: off every big-table prize
    std::array<Decimal, 4> tablaz{}; // Remate_tablaz1..4
    bool redondear = false;          // the board's rounding switch is 1
    PremioCarreraDia premio{};       // each table's race prize as the board settles it
    // Each table's race gain as the board's race report settles it; without one, or for a
    // race it cannot settle, the sheet's own sum.
    GananciaCarreraDia ganancia{};
};

// The sheet's rules of a board: its tables, deductions, rounding, and that a race with a
// price in any tanda is staged.
OpcionesDia opcionesHojaDia(VarianteDia variante, const ParametrosDia &parametros);

// One table of the two-table board's day printouts: its two tandas (0 the big table, 1 the
// small one), its house shares, pot and house amount, and the tablazo off every prize.
OpcionesDia opcionesTablaDia(int tabla, const Decimal &tablazo);

// The columns of `rpt_diariorematefinal` a board's sheet writes, and its rows: one per race
// taken, in race order.
QStringList columnasHojaDia(VarianteDia variante);
std::vector<preparado::Fila> filasHojaDia(VarianteDia variante, const DiaRemate &dia,
                                          const QDate &fecha, const QString &centro);

// The viewer's report of a sheet: 10 (both tables) when the board has a small table, "Formato
// 1" is not ticked and the small table sold something in the races staged; 4 otherwise.
int reporteHojaDia(VarianteDia variante, const DiaRemate &dia, bool formato1);

struct PeticionHojaDia
{
    QString grupo;  // Sesion_grupo
    QString centro; // Sesion_ch, staged as `centrohipico`
    QDate fecha;
    VarianteDia variante = VarianteDia::DosTablas;
    ParametrosDia parametros;
    bool formato1 = false; // Check1 "Formato 1" ticked
};

struct SalidaHojaDia
{
    enum class Resultado {
        Preparada,    // staged: show report `reporte`
        SinRegistros, // nothing to stage: the local table was emptied
        FalloServidor, // the day could not be read: nothing staged, the table as it was
        FalloLocal     // the local table refused the rows: the table as it was
    };
    Resultado resultado = Resultado::FalloServidor;
    int reporte = 0;
    DiaRemate dia;
    QString error; // the database's text of a failure
    int nativo = 0; // ... and its native code
};

// Reads the day from the central server, then replaces the local `rpt_diariorematefinal` by
// the sheet's rows in one local transaction (one multi-row insert). Never throws.
SalidaHojaDia prepararHojaDia(odbc::Conexion &servidor, odbc::Conexion &local,
                              const PeticionHojaDia &peticion);

} // namespace subasta
