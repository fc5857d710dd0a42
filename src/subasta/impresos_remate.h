#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"
#include "subasta/regla_dos_tablas.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <vector>

// The auction's printouts on the ticket printer, widget-free: the settlement sheets of one
// table of a race (each one a setting of one sheet: which table, which blocks, which layout
// and which of the family's rules). A settlement sheet settles once, through the settlement
// runner (the race's rows locked, the house amount written and committed), and prints what
// that settlement found. The players' tickets are in boletos_remate, the day reports in
// dia_impreso.
namespace subasta {

// One settlement sheet of the family: its table, its blocks and texts, and the rule it
// settles by.
struct HojaLiquidacion
{
    int tabla = 0;                 // 0 the big table (tandas 1, 2), 1 the small one (3, 4)
    bool porCaballo = true;        // one block per horse
    QString titulo;                // raw title, from column 13
    QString tituloGrafico;         // the graphical page's first line
    int etiquetaCaballo = 1;       // "T<n> :   " and "T<n+1> :   " of the horse blocks
    int etiquetaCierre = 1;        // "T<n> : " and "T<n+1> : " of the closing figures
    bool marcasCierre = true;      // "||| MONTO JUGADO |||" on the graphical page
    ReglaDosTablas regla = reglaHojaDosTablas(); // the rule the table is settled by
    bool poteEnEmpate = true;      // a dead heat writes the pot back with the house amount
    // International board: the graphical page has no "." under its header (nor has the
    // 800x600 board's), no dashes around the prize, and "CAB CASA" without the horses' house
    // shares.
    bool puntoTrasEncabezado = true;
    bool guionesPremio = true;
    bool cabCasaConPartes = true;
    // The board's own settlement of the table, when its race reports have one: the sheet
    // settles by it and prints its figures (instead of `regla`).
    std::function<CifrasHoja(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                             bool marcas, bool redondear)>
        liquidar{};
};

// The report frame's "Completo" of the big table (Command6), "Resumido" of the big table
// (Command_rpt_resumido), "Completo" of the small table (Command10), "Resumido" of the small
// table (Command8), and the board's print icon (Image3) for the table on screen.
HojaLiquidacion hojaCompletaGrande();
HojaLiquidacion hojaResumidaGrande();
HojaLiquidacion hojaCompletaChica();
HojaLiquidacion hojaResumidaChica();
HojaLiquidacion hojaIcono(int tabla);

// The settlement of one table for a sheet: the family's rule (liquidarTablaDosTablas) with
// the sheet's table and options.
CifrasHoja calcularHoja(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                        const HojaLiquidacion &hoja, bool marcas, bool redondear);

// The message of a runner left without a first-tanda price on a table (0 big, 1 small).
QString mensajeSinPrecio(int tabla);

// The header of every auction printout.
struct EncabezadoImpreso
{
    QString centro; // Sesion_ch
    QDate fecha;
    QTime hora;
    int carrera = 0;
    Decimal tablazo; // Remate_tablazo, printed only
};
// The header of a raw printout: the title from column 13, the centre, date, time and, when
// asked, the race.
void encabezadoCrudo(ImpresoCrudo &p, const QString &titulo, const EncabezadoImpreso &e,
                     bool conCarrera);
// The debt lines of a settlement printout (the house's purchases left out), a line of
// hyphens and their total, then one empty line (raw) or two lines "." (graphical page).
void deudasCrudas(ImpresoCrudo &p, const ListaDeudas &deudas);
void deudasGraficas(ImpresoGrafico &p, const ListaDeudas &deudas);

// The blocks every settlement printout shares: the raw header (the title from column 13, the
// centre, date, time and, when asked, the race) and the buyers' debts with their total, raw
// (three blank lines before them) and on the page.
void encabezadoCrudo(ImpresoCrudo &p, const QString &titulo, const EncabezadoImpreso &e,
                     bool conCarrera);
void deudasCrudas(ImpresoCrudo &p, const ListaDeudas &d);
void deudasGraficas(ImpresoGrafico &p, const ListaDeudas &d);

// A sheet in both forms. A refused race prints the header and the horses before the refused
// one, and nothing more.
ImpresoCrudo hojaCruda(const HojaLiquidacion &hoja, const EncabezadoImpreso &e,
                       const CifrasHoja &c);
ImpresoGrafico hojaGrafica(const HojaLiquidacion &hoja, const EncabezadoImpreso &e,
                           const CifrasHoja &c);

// ---- Settling and printing a sheet ----------------------------------------------------------

struct PeticionHoja
{
    CentroRemate centro;
    EncabezadoImpreso encabezado;   // its race and date are the ones settled
    bool marcas = true;             // schema level above 26000
    bool redondear = false;         // the board's rounding switch is 1
    bool guardar = true;            // false: a watching level, nothing is written
};

struct SalidaHoja
{
    enum class Resultado {
        Apagado,   // printing is off: nothing settled, printed or said
        SinFilas,  // the race has no rows: nothing at all
        Impresa,   // settled, written and sent to the printer
        NoImpresa, // settled and written, but the printer did not take it
        SinPrecio, // a runner without price: the sheet begun printed, nothing written
        Imposible, // a division that cannot be made: nothing written nor printed
        Fallo      // a statement failed: nothing written nor printed
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje; // what to tell the user (empty: nothing)
    CifrasHoja cifras;
};

// Settles the table once through the runner, then prints the sheet by the channel.
SalidaHoja imprimirHoja(odbc::Conexion &cn, const HojaLiquidacion &hoja, const PeticionHoja &p);


} // namespace subasta

namespace subasta {
// The operating date (configuracion.fecha), re-read. Throws odbc::ErrorBD.
QDate fechaDeOperacion(odbc::Conexion &cn);
} // namespace subasta
