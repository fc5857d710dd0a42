#pragma once

#include "reportes/boletos_reporte.h"

#include <vector>

namespace reportes {

// What one window balance reads: a period of a bet kind's tickets.
struct PedidoCuadre
{
    BoletosApuesta fuentes;
    Alcance alcance;
    QDate desde;
    QDate hasta;
    QDate operacion;
    Decimal valorUnidad = 1;
    Reduccion reduccion; // taken off the centre's money taken, paid and the rest
};

// One row of `rpt_resultadostaqs`: a seller login at a centre on a day.
struct FilaTaquilla
{
    QString grupo; // not staged: the centre whose figures the row holds
    QString ch;
    QString fecha;
    QString taquilla;
    Decimal jugado;
    Decimal cobrado;
    Decimal total;
    Decimal monto_porpagar;

    friend bool operator==(const FilaTaquilla &, const FilaTaquilla &) = default;
};

// The balance of every seller login per centre and day: money taken, paid and still owed on
// its tickets of that centre, and the rest. Earlier days come from the history, the operating
// day from the live tickets, each read with one grouped statement for every centre of the
// scope.
class CuadreTaquillas
{
public:
    // Whether each source is read: the history for the days of the period before the
    // operating date, the live tickets when the period holds the operating date.
    static bool leeHistoria(const PedidoCuadre &p) { return p.desde < p.operacion; }
    static bool leeVivo(const PedidoCuadre &p)
    {
        return p.desde <= p.operacion && p.operacion <= p.hasta;
    }

    // The rows by day, centre and login; a day's paid sum holds what the login paid that day
    // for earlier days' tickets too. Throws odbc::ErrorBD.
    static std::vector<FilaTaquilla> leer(odbc::Conexion &central, const PedidoCuadre &p,
                                          Centros centros);

    // Replaces the rows of `rpt_resultadostaqs` by these. Throws odbc::ErrorBD.
    static void preparar(odbc::Conexion &local, const std::vector<FilaTaquilla> &filas);
};

} // namespace reportes
