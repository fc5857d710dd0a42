#pragma once

#include "plataforma/decimal.h"
#include "subasta/subasta_casa.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace odbc {
class Conexion;
}

// The general report: per centre and day, the money result of each bet kind side by side
// (Ganadores, Tabla Fija, the auction's house result, the lay-offs), staged into `rpt_general`
// one row per centre and day. Earlier days come from the day totals, the operating day from
// the live tickets and auction rows. One grouped statement per source for every centre and
// day of the request: the statements do not grow with days, races or centres.
namespace reportes {

using subasta::AjustesSubasta;

// A centre as the general report stages it.
struct CentroGeneral
{
    QString grupo;
    QString ch;
    AjustesSubasta subasta;
};

// What one general report reads.
struct PedidoGeneral
{
    QList<CentroGeneral> centros; // the staged centres, in staging order
    QDate desde;
    QDate hasta;
    QDate operacion;              // the operating date
    Decimal valorUnidad = 1;      // money of one Ganadores unit
    Decimal porReduccion;         // per cent taken off ganadores, tablafija and remate (0: none)
    bool tablaFija = true;        // the Tabla Fija column is read
    bool descargas = true;        // the lay-offs are read
    // The report with the sibling bet kinds: a day total gives venta - premios -
    // monto_porpagar (else saldo - monto_porpagar), and a lay-off what was collected less
    // what was sold (else sold less collected).
    bool varios = false;
    // The race-range report: one day (DESDE = HASTA), the tickets of these races, both
    // included (none when the second is lower), from the day's live tickets or, for an
    // earlier day, the archived ones; the day totals and the lay-offs are not read, and the
    // auction's house result covers the same races.
    std::optional<QPair<int, int>> carreras;
    // Processing the operating date counts as finding something, whatever it read.
    bool vivoEncontrado = false;
};

// One row of `rpt_general`.
struct FilaGeneral
{
    QString grupo; // not staged: the centre whose figures the row holds
    QDate fecha;
    Decimal ganadores;
    Decimal tablafija;
    Decimal remate;
    Decimal macuare;
    Decimal puestos;
    Decimal polla;
    QString fecha_inicio;
    QString fecha_final;
    QString ch;
    Decimal dinamicas;
    Decimal descargas;

    friend bool operator==(const FilaGeneral &, const FilaGeneral &) = default;
};

struct ResultadoGeneral
{
    std::vector<FilaGeneral> filas; // every centre, each one's days in date order
    bool encontrado = false;        // some source had a row for the request
};

// A centre's settings as the general report reads them: what chooses it and what its
// figures depend on.
struct AjustesCentroGeneral
{
    CentroGeneral centro;
    QString subgrupo;
    bool ganadores = false; // the centre sells Ganadores
    qint16 hdp = 0;         // 1: its reduction applies
    Decimal por_hdp;
};

class ReporteGeneral
{
public:
    // Every centre's settings as the server holds them now (a change made on another station
    // counts at once), in the order of their names. One statement. Throws odbc::ErrorBD.
    static std::vector<AjustesCentroGeneral> centros(odbc::Conexion &central);

    // Whether each source is read: day totals when DESDE is before the operating date, live
    // tickets and auctions when HASTA is the operating date.
    static bool leeHistoria(const PedidoGeneral &p) { return p.desde < p.operacion; }
    static bool leeVivo(const PedidoGeneral &p) { return p.hasta == p.operacion; }

    // The rows of the request: one per centre and day, 0 where a source has nothing. A period
    // whose DESDE is after HASTA gives nothing and reads nothing. Throws odbc::ErrorBD.
    static ResultadoGeneral leer(odbc::Conexion &central, const PedidoGeneral &p);

    // Replaces the rows of `rpt_general` by these. Throws odbc::ErrorBD.
    static void preparar(odbc::Conexion &local, const std::vector<FilaGeneral> &filas);
};

} // namespace reportes
