#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

namespace odbc {
class Conexion;
}

// What the auctions left to the house of a centre on a day (CalcularSubasta): the commission
// taken from every price, less what the house paid for the horses it bought and its house
// share, plus the house amounts the race's settlement stored, less the pots; race by race,
// summed over the day. The general reports stage it in their `remate` column, and saving the
// day's sales records it with each centre's day totals. It reads only the auction rows and
// never touches the session's auction settings.
namespace subasta {

// The auction settings of a centre that the house result reads (`grupos`).
struct AjustesSubasta
{
    int subastas = 0;       // format: 2 (two tables), 3, 5, 8, 10 (five tandas), 4; else none
    bool redondear = false; // format 2: each tanda's race commission rounded to a whole number
};

// The house result of one race from its rows (in `id_carrera` order); 0 when no price of a
// counted tanda is above 0 or the format counts nothing. No database.
Decimal resultadoCarreraSubasta(const std::vector<subasta::FilaRemate> &filas,
                                const AjustesSubasta &ajustes);

// What one reading covers: the centres (by code, with their settings), the days and the
// races. Every race from 1 up by default; the race-range variant takes the races from
// `carreras->first` to `carreras->second`, both included (none when the second is lower).
struct PedidoSubasta
{
    QHash<QString, AjustesSubasta> centros;
    QDate desde;
    QDate hasta;
    std::optional<QPair<int, int>> carreras;
};

// The house result of each centre and day that has auction rows, by (centre code, day).
using ResultadosSubasta = QHash<QPair<QString, QDate>, Decimal>;

// Reads the auction rows of every centre and day asked for in one statement, ordered by
// centre, date, race and `id_carrera`, and sums each centre's day. A centre whose format
// counts nothing is not read. Throws odbc::ErrorBD.
ResultadosSubasta CalcularSubasta(odbc::Conexion &cn, const PedidoSubasta &p);

// One centre on one day (every race, or the race range).
Decimal CalcularSubasta(odbc::Conexion &cn, const QString &grupo, const AjustesSubasta &ajustes,
                        const QDate &dia,
                        const std::optional<QPair<int, int>> &carreras = std::nullopt);

} // namespace subasta
