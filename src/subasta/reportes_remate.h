#pragma once

#include "plataforma/decimal.h"
#include "subasta/dia_remate.h"
#include "subasta/diseno_tablero.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"
#include "subasta/regla_dos_tablas.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

// The settlement of the race reports of an auction board and the day's sum of its auctions:
// widget-free, so the on-screen reports and the printouts read the same figures. The race
// settlement is a rule of the one settlement runner (liquidarConRegla): in one transaction it
// locks the race's rows, works out each table's house amount and writes back the house
// amounts and pots, or nothing at all.
namespace subasta {

// The closing figures of one table of a race, as the race reports show and print them.
struct CifrasTabla
{
    Decimal venta;      // TOTAL VENTA: every price of the table's tandas
    Decimal comision;   // PORCENTAJE: the commission, rounded when the board rounds
    Decimal compraCasa; // 999 O CASA: the house's own purchases
    Decimal porCobrar;  // TOTAL A COBRAR: sales less the house's purchases
    Decimal pote;       // POTE: the table's pot
    Decimal montoCasa;  // PARA LA CASA: the house amount
    Decimal premio;     // PREMIO: pot + sales - commission
    Decimal tablazo;    // TABLAZO: the table's tanda deductions
    Decimal ganancia;   // GANANCIA: commission - pot + house amount - tablazo - purchases
};

// A runner as the race reports list it: its position in race-card order (from 1), its name,
// and the price and buyer of every tanda column (tabla1..tabla5, mesa1..mesa5).
struct RenglonRemate
{
    int posicion = 0;
    QString caballo;
    std::array<Decimal, 5> tabla{};
    std::array<QString, 5> mesa{};
};

// Which tables a settlement settles and writes: both, or one of them (the other is still
// worked out for its figures, but neither settled nor written).
enum class TablasLiquidar { Ambas, Grande, Chica };

struct OpcionesCarreraRemate
{
    // The board's design: its tables and their tandas and deductions (none: the two-table
    // board's).
    const DisenoTablero *diseno = nullptr;
    bool redondear = false; // commissions and pools rounded (the board's rounding switch is 1)
    TablasLiquidar tablas = TablasLiquidar::Ambas;
};

// What a race's settlement found and wrote.
struct LiquidacionCarrera
{
    enum class Resultado {
        Liquidada, // settled and written (nothing written for a watching level)
        SinFilas,  // the race has no auction rows for that date and centre: nothing written
        SinPrecio, // a runner without a price on a table: nothing written, `mensaje` says so
        Imposible, // a division that cannot be made: nothing written, `mensaje` says so
        Fallo      // a statement failed: nothing written
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje;
    // The engine's result: the amounts, the pots, which of monto_casa, pote, monto_casa2 and
    // pote2 are written, the tanda pools after the deductions and the rows as read.
    LiquidacionCentro centro;
    std::vector<CifrasTabla> cifras;      // one per table of the design, [0] the big table
    std::vector<RenglonRemate> renglones; // the runners handed to the report, in order
    // Per tanda column: sales, commission (rounded when the board rounds), pool (rounded,
    // less the deduction) and the house's own purchases.
    std::array<TotalTanda, 5> tandas{};
    std::array<int, 5> casaGanadora{};   // how often the house bought a table's winner
    std::array<int, 5> jugadorGanador{}; // how often a player did
};

// The race settlement from the centre's settings (its tanda deductions as the board loaded
// them) and the race's rows in race-card order. No database. A table's winner is the row
// whose horse number is the race's winner (the horse placed second when the winner was
// invalidated on that table and there is no dead heat). Throws LiquidacionImposible for a
// division it cannot make (a pot shared among no pool, a dead heat with no winning purchase,
// a house share on a horse without price).
LiquidacionCarrera calcularCarreraRemate(const CentroRemate &centro,
                                         const std::vector<FilaRemate> &filas,
                                         const OpcionesCarreraRemate &opciones);

// The same as a rule of the settlement runner; each run leaves its whole result in `salida`.
ReglaLiquidacion reglaCarreraRemate(const OpcionesCarreraRemate &opciones,
                                    LiquidacionCarrera &salida);

// Liquidar_Carrera_Remate: settles a race of the centre on a date through the runner, both
// tables in one transaction on the race's locked rows. `guardar` false (a watching level):
// nothing is written. Never throws: the outcome says what happened.
LiquidacionCarrera Liquidar_Carrera_Remate(odbc::Conexion &cn, const CentroRemate &centro,
                                           const QDate &fecha, int carrera,
                                           const OpcionesCarreraRemate &opciones,
                                           bool guardar = true);

// Table `tabla` (0 big, 1 small) of that settlement as the printed sheets print it: the
// runners up to a refused one, the winner, each tanda's sales, commission, pool and house
// purchases, the winning purchases, the house amount, pot, prize and gain of the race report
// and the buyers' debts. Throws LiquidacionImposible as the settlement does.
CifrasHoja hojaDeLaCarrera(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           int tabla, const OpcionesCarreraRemate &opciones, bool marcas);

// ---- The day's auctions ------------------------------------------------------------------

// The centre's parameters the day report works with, as the board last read them: the
// day sheets' own (tablazo, tablaz1..4, rounding).
using ParametrosDiaRemate = ParametrosDia;

// One race of the day, summed from its rows: the big table is tandas 1 and 2, the small one
// ("TABLITA") tandas 3 and 4.
struct CarreraDiaRemate
{
    int carrera = 0;
    std::vector<FilaRemate> filas;
    std::array<Decimal, 4> comision{};   // C1..C4 (rounded when the board rounds)
    std::array<Decimal, 4> compraCasa{}; // H1..H4
    std::array<Decimal, 4> por{};        // Por1..Por4: commission less house purchases
    Decimal ventaGrande, ventaChica;     // SB, SS
    Decimal casaGrande, casaChica;       // HB, HS: purchases plus the house's shares
    Decimal comisionGrande, comisionChica; // CB, CS
    Decimal premioGrande, premioChica;     // PB, PS
    Decimal gananciaGrande, gananciaChica; // GB, GS
    Decimal tablazo;                     // T: the small table's deductions when it sold
    Decimal pote, pote2, montoCasa, montoCasa2; // as the race's last row holds them
    bool listada = false; // tanda 1 or 3 earned commission
};

// A line of the on-screen day report: the race ("5", or "5P" for its small table) and the
// values of "Venta" .. "Ganancia" (12 columns).
struct LineaDiaRemate
{
    QString carrera;
    std::array<Decimal, 12> valores{};
};

struct ReporteDiaRemate
{
    std::vector<CarreraDiaRemate> carreras; // every race from 1 up that has rows, in order
    std::vector<LineaDiaRemate> lineas;     // the listed races' lines
    std::array<Decimal, 12> totales{};      // the day totals of the listed races
    bool hayCarreras = false;               // a race was listed
};

// The day report from the races' rows (no database); races below 1 are not examined.
ReporteDiaRemate calcularReporteDia(std::vector<CarreraDelDia> carreras,
                                    const ParametrosDiaRemate &parametros);
// Reads every race of the date and centre in one statement and sums them up. Settles and
// writes nothing. Throws odbc::ErrorBD.
ReporteDiaRemate leerReporteDia(odbc::Conexion &cn, const QString &grupo, const QDate &fecha,
                                const ParametrosDiaRemate &parametros);

} // namespace subasta
