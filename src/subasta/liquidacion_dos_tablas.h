#pragma once

#include "subasta/impresos_remate.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The international board's race sheet: both tables settled in one pass by the two-table rule
// (regla_dos_tablas) and staged for the report viewer. Widget-free.
namespace subasta {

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
