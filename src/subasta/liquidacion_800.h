#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace odbc {
class Conexion;
}

// The race settlement of the two-table board laid out for 800x600 screens: its two
// ticket-printer reports and its board icon are sheets of the two-table family
// (impresos_remate), and its race sheet settles both tables in one pass and stages one row
// per horse for the report viewer. Widget-free.
namespace subasta {

// "Rpt Por Tickera TG" (tabla 0) and "Rpt Por Tickera TP" (tabla 1): the family's rule with
// every deduction taken, also from a tanda that sold nothing; the small table's report lists
// no horse. On the graphical page the horses (or the debts) follow "CARRERA: " at once.
HojaLiquidacion hoja800(int tabla);
// The board icon: the big table settled by the rule of "Rpt Por Tickera TG" (pools rounded,
// never the commissions), the pot never written, and on the graphical page no "." under the
// header and no dashes around "PREMIO".
HojaLiquidacion hoja800Icono();

// ---- The race sheet ("Imprimir Rpt Hoja") ---------------------------------------------------

// One staged row of the local rpt_diarioremate.
struct FilaHoja800
{
    int numero = 0; // the horse's place in race-card order, from 1
    int carrera = 0;
    QString fecha;  // 'DD-MM-YYYY'
    QString caballo;
    std::array<Decimal, 4> tabla{};
    std::array<QString, 4> mesa{};
    Decimal pote, pote2, porcentaje;
    std::array<Decimal, 4> casa{};    // the house's purchases (and shares) per tanda
    Decimal tablacasa, tablacasa2, tablazo;
    std::array<Decimal, 4> tablaz{};  // each tanda's deduction shown (0 when it sold nothing)
    int caballocasa = 0;              // the small table's winner
    QString centrohipico;
    Decimal montocasa, montocasa2;
    std::array<Decimal, 4> porfinal{}; // each tanda's commission (rounded when the board rounds)
    std::array<Decimal, 4> t{};        // each tanda's sales less that commission
};

struct OpcionesHoja800
{
    QDate fecha;
    int carrera = 0;
    QString centro;         // Sesion_ch
    Decimal tablazo;        // Remate_tablazo
    bool marcas = true;     // schema level above 26000
    bool redondear = false; // the board's rounding switch is 1
};

struct HojaCarrera800
{
    std::vector<FilaHoja800> filas; // the rows to stage (up to a refused horse)
    CifrasHoja grande, chica;       // each table's settlement
    QString mensaje;                // a horse without price stopped the sheet
    // What the settlement writes back: monto_casa (with pote when the house takes its amount
    // or in a dead heat) and monto_casa2 (with pote2 when the house takes its amount).
    LiquidacionCentro escritura;
    int reporte = 0; // 9, 25 or 26; 0: no sheet to show
};

// The race sheet from the centre's deductions and the race's rows in race-card order (no
// database). A horse without a first-tanda price (the small table's only when that table
// sold something) stops it: `mensaje` says so and `filas` holds the horses before it. Throws
// LiquidacionImposible for a division it cannot make.
HojaCarrera800 calcularHojaCarrera800(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas,
                                      const OpcionesHoja800 &opciones);

// Replaces the staged rows of the local report database with these, in one transaction, each
// text fitted to its column (preparado). Throws odbc::ErrorBD.
void prepararHoja800(odbc::Conexion &local, const std::vector<FilaHoja800> &filas);

struct SalidaHoja800
{
    enum class Resultado {
        SinFilas,  // the race has no rows: nothing written, report 26 when the board rounds
        Preparada, // settled, written and staged: `reporte` to show
        SinPrecio, // a horse without price: the horses before it staged, nothing written
        Imposible, // a division the rule cannot make: nothing written nor staged
        Fallo,     // a central statement failed: nothing written nor staged
        FalloLocal // settled and written, but the staging failed
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje;
    HojaCarrera800 hoja;
};

// Imprimir Rpt Hoja: settles both tables in one transaction on the race's locked rows
// (`guardar` false: a watching level, nothing written), then stages the sheet.
SalidaHoja800 Imprimir_Hoja800(odbc::Conexion &central, odbc::Conexion &local,
                               const CentroRemate &centro, const OpcionesHoja800 &opciones,
                               bool guardar = true);

} // namespace subasta
