#pragma once

#include "core/impresion.h"
#include "subasta/boletos_remate.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion_3t.h"

#include <QString>

// The three-tanda board's race printouts on the ticket printer, widget-free: the settlement
// report of a table ("Por Tickera", "Por Tickera Resumido") and the payout list ("A
// Repartir"). Each one settles its table once through the settlement runner (the race's rows
// locked, what the rule writes written and committed) and then prints what it found.
namespace subasta {

// A table's settlement report: its title on the page, whether it lists the horses, and
// whether its page puts three "." lines before the debts (the small table's and the horse
// lists').
struct Reporte3T
{
    const Tabla3T *tabla = nullptr;
    bool porCaballo = false;
    QString tituloGrafico;
    bool puntosAntesDeDeudas = false;
};
// "Por Tickera" (Command10) and "Por Tickera Resumido" (Command11) of the small table,
// "Por Tickera " (Command6) and "Por Tickera Resumido" (Command_rpt_resumido) of the big one.
Reporte3T reporteChica3T(bool porCaballo);
Reporte3T reporteGrande3T(bool porCaballo);

ImpresoCrudo reporteCrudo3T(const Reporte3T &r, const EncabezadoImpreso &e,
                            const std::vector<FilaRemate> &filas, const Liquidacion3T &l);
ImpresoGrafico reporteGrafico3T(const Reporte3T &r, const EncabezadoImpreso &e,
                                const std::vector<FilaRemate> &filas, const Liquidacion3T &l);

// The payout list under its title ("GANADORES REMATE PEQUEÑO"): the header, the winner and
// one block per buyer of the winner; six blank lines and a feed, no cut. On the page the same
// lines as one document.
ImpresoCrudo repartoCrudo3T(const QString &titulo, const EncabezadoImpreso &e,
                            const Liquidacion3T &l, const Reparto3T &r);
ImpresoGrafico repartoGrafico3T(const QString &titulo, const EncabezadoImpreso &e,
                                const Liquidacion3T &l, const Reparto3T &r);

// The players' tickets of a table ("Tickets", " Tickets"): under the horses each tanda's pool
// and, as "TOTAL: ", the prize, from the table's settlement with the centre's deductions.
BoletosRemate boletos3T(const Tabla3T &tabla, const std::array<Decimal, 4> &tablaz);

// What a race printout of the board works on: the centre (its code and its deductions as the
// board last read them) and the header, whose date and race are the ones settled.
struct PeticionRemate3T
{
    CentroRemate centro;
    EncabezadoImpreso encabezado;
    bool redondear = false; // the board rounds its commission sums: the sheets print them so
};

struct SalidaRemate3T
{
    enum class Resultado {
        Apagado,  // printing is off: a report settles nothing (a payout list still settles)
        SinFilas, // the race has no rows: nothing written nor printed
        Impreso,  // settled, written, committed and printed
        NoImpreso, // settled and written, but the printer did not take it
        Fallo     // a statement failed: nothing written nor printed
    };
    Resultado resultado = Resultado::Fallo;
    std::vector<FilaRemate> filas; // as read, locked
    Liquidacion3T liquidacion;
    Reparto3T reparto; // the payout list's
};

// The settlement report of a table: with printing on, settles the table (its house amount
// written, its pot left as it is), then prints.
SalidaRemate3T imprimirReporte3T(odbc::Conexion &cn, const Reporte3T &r,
                                 const PeticionRemate3T &p);
// The payout list of a table: settles it as the race report does (its house amount written,
// its pot left as it is), then prints the list under `titulo` when printing is on.
SalidaRemate3T imprimirReparto3T(odbc::Conexion &cn, const Tabla3T &tabla,
                                 const QString &titulo, const PeticionRemate3T &p);

} // namespace subasta
