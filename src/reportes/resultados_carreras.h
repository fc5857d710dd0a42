#pragma once

#include "reportes/boletos_reporte.h"

#include <QPair>

#include <optional>
#include <vector>

namespace reportes {

// What one results-by-race run reads: one day of a bet kind's tickets.
struct PedidoCarreras
{
    BoletosApuesta fuentes;
    Alcance alcance;
    QDate dia;
    QDate operacion;
    bool porCentro = true;  // one row per centre and race; false: per race over the scope
    std::optional<QPair<QString, QString>> rango; // first and last race, as typed
    Decimal valorUnidad = 1;
    Reduccion reduccion;    // taken off every amount of the centre's rows
    bool cobrosTotales = false; // cobrado of every status and nothing owed (subgroup variant)
    QString etiqueta;       // `ch` of the rows summed over the scope
    QString fecha;          // the staged `fecha` text
};

// One row of `rpt_resultadoscarreras`.
struct FilaCarrera
{
    QString grupo; // not staged: the centre whose figures the row holds (empty: the scope's)
    QString ch;
    QString fecha;
    int carrera = 0;
    Decimal jugado;
    Decimal cobrado;
    Decimal total;
    Decimal monto_porpagar;

    friend bool operator==(const FilaCarrera &, const FilaCarrera &) = default;
};

// The result of every race of one day: staked, paid, still owed and the rest, read with one
// grouped statement from the day's source (history before the operating date, live tickets on
// it) for every centre of the scope.
class ResultadosCarreras
{
public:
    // Ordered by race, then centre name. A day after the operating date or an empty scope
    // reads nothing. Throws odbc::ErrorBD.
    static std::vector<FilaCarrera> leer(odbc::Conexion &central, const PedidoCarreras &p,
                                         Centros centros);

    // Replaces the rows of `rpt_resultadoscarreras` by these. Throws odbc::ErrorBD.
    static void preparar(odbc::Conexion &local, const std::vector<FilaCarrera> &filas);
};

} // namespace reportes
