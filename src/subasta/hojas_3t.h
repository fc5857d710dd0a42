#pragma once

#include "subasta/impresos_3t.h"

#include "plataforma/odbc/conexion.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <vector>

// The three-tanda board's race sheets: the race's rows staged in the local report table
// `rpt_diarioremate` with the figures the report file prints, for the report viewer.
namespace subasta {

// The big table's sheet ("Por Hoja Grande", boton_Impresion): one staged row per auction row
// in race-card order, from the big table's settlement; the columns in `columnasHojaGrande3T`.
// The deductions staged are those of the tandas that sold (0 for one that sold nothing, and
// for tanda 4); each tanda's commission and net as the board shows them (comisionesHoja):
// rounded with the centre's rounding until the race has its result, then the settlement's.
QStringList columnasHojaGrande3T();
std::vector<odbc::Parametros> filasHojaGrande3T(const std::vector<FilaRemate> &filas,
                                                const Liquidacion3T &l,
                                                const PeticionRemate3T &p,
                                                const QSet<int> &retirados = {});

// A buyer cell as the sheets print it: a withdrawn horse (by its row, or by the race card's
// `retirado`: `retirado` true) shows "RETIRADO" where its buyer is empty or "RET".
QString compradorEnHoja(const FilaRemate &f, size_t tanda, bool retirado);

struct SalidaHoja3T
{
    enum class Resultado {
        SinFilas,  // the race has no rows: the staged table emptied, nothing written
        Preparada, // settled, written and staged: the viewer may show it
        Fallo,     // a statement of the central server failed: nothing written nor staged
        FalloLocal // the local report database refused the sheet: nothing written nor staged
    };
    Resultado resultado = Resultado::Fallo;
    Liquidacion3T liquidacion;
};

// Settles the big table (its house amount written, its pot left as it is) and stages its
// sheet, in one central transaction on the race's locked rows and one local one: the sheet is
// staged whole or not at all, and the settlement is written only with its sheet.
SalidaHoja3T prepararHojaGrande3T(odbc::Conexion &central, odbc::Conexion &local,
                                  const PeticionRemate3T &p);

// The sheet of both tables ("Por Hoja Grande", Command12): each table as the race's one
// settlement (liquidar3T) settles it, except by its own rule where that settlement has no
// answer: a winner invalidated on a table gives way there to the horse placed second
// (`segundolugar`), a dead heat (`win2`) shares the big table's pools and pot among every
// winning purchase, and a house share of the winner (`tablacasa`, `tablacasa2`) takes its part
// of the table; there each tanda in which the house alone bought a winner gives it that
// tanda's pool and a third of the big pot (half of the small one), tanda 4 taking the
// deduction tablaz4 and tanda 5 none. A winner's row is the row of that horse number.
struct HojaAmbas3T
{
    std::array<Decimal, 5> jugado{}, comision{}, pozo{}; // as settled, never rounded
    std::array<int, 5> casa{};    // house purchases of a winner, per tanda
    std::array<int, 3> jugador{}; // players' purchases of a winner, big table
    Decimal parte, parte2;        // the house share of the winner, percent of each table
    int ganador = 0;              // the big table's winning number (last row)
    int ganadorChica = 0;         // W: the small table's (last row)
    int empate = 0;               // win2
    Decimal pote, pote2;
    Decimal montoCasa, montoCasa2;
    bool casaGrande = false;      // the big table settled for the house (staged with its pot)
    bool casaChica = false;
    int reporte = 3;              // 35, 26 or 3
    // Tanda 4's deduction as settled: the race's settlement's (tablaz1) or the own rule's
    // (tablaz4).
    Decimal deduccion4;
    std::vector<int> ganadorChicaFila; // per row, its small-table winning number
};
// The centre's rounding (`redondear`) picks only the report file; no figure is rounded.
// Throws LiquidacionImposible for a house share on a horse without prices in that table.
HojaAmbas3T liquidarHojaAmbas3T(const std::vector<FilaRemate> &filas,
                                const std::array<Decimal, 4> &tablaz, bool marcas,
                                bool redondear);

// The staged rows of that sheet (every column named, the date as DD-MM-YYYY).
struct FilasPreparadas
{
    QStringList columnas;
    std::vector<odbc::Parametros> filas;
};
FilasPreparadas filasHojaAmbas3T(const std::vector<FilaRemate> &filas, const HojaAmbas3T &h,
                                 const PeticionRemate3T &p, const QSet<int> &retirados = {});

struct SalidaHojaAmbas3T
{
    enum class Resultado {
        SinFilas,  // nothing written nor staged
        Preparada, // both tables settled and written, the sheet staged
        Imposible, // a house share without prices: nothing written nor staged
        Fallo,     // a statement of the central server failed: nothing written nor staged
        FalloLocal // the local report database refused the sheet: nothing written nor staged
    };
    Resultado resultado = Resultado::Fallo;
    HojaAmbas3T hoja;
};

// Settles both tables (their house amounts written in one statement, the pots left as they
// are) and stages the sheet, in one central transaction on the race's locked rows and one
// local one.
SalidaHojaAmbas3T prepararHojaAmbas3T(odbc::Conexion &central, odbc::Conexion &local,
                                      const PeticionRemate3T &p, bool marcas, bool redondear);

} // namespace subasta
