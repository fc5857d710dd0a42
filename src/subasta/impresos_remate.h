#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"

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
    // The rule: the commissions are rounded and the pools are sales less commission
    // (otherwise the pools are rounded before and after the deductions).
    bool redondearComision = false;
    bool deducirSinVenta = false;  // a tanda that sold nothing still takes its deduction
    bool poteEnEmpate = true;      // a dead heat writes the pot back with the house amount
    // International board: the graphical page has no "." under its header, no dashes around
    // the prize, and "CAB CASA" without the horses' house shares.
    bool puntoTrasEncabezado = true;
    bool guionesPremio = true;
    bool cabCasaConPartes = true;
    // 800x600 board: its race sheet's small table and its board icon's page.
    bool empateEnTabla = true;       // a second winner makes a dead heat (false: its rows
                                     // only count the house's winning purchases)
    bool deducirSoloConCasa = false; // the deductions only when the house takes its amount
    bool segundoRedondeo = true;     // the pools are rounded again after the house amount
    bool revisarSinVenta = true;     // the missing-price check also on a table nobody bought
};

// The report frame's "Completo" of the big table (Command6), "Resumido" of the big table
// (Command_rpt_resumido), "Completo" of the small table (Command10), "Resumido" of the small
// table (Command8), and the board's print icon (Image3) for the table on screen.
HojaLiquidacion hojaCompletaGrande();
HojaLiquidacion hojaResumidaGrande();
HojaLiquidacion hojaCompletaChica();
HojaLiquidacion hojaResumidaChica();
HojaLiquidacion hojaIcono(int tabla);

// What a sheet's settlement found, figure by figure, for one table.
struct CifrasHoja
{
    std::vector<FilaRemate> filas; // the rows as read (locked)
    int rechazada = -1;            // a runner without a first-tanda price (its index)
    int ganador = 0;               // the table's winner ("CABALLO GANADOR")
    bool empate = false;
    std::array<Decimal, 2> venta{};      // MONTO JUGADO of tandas A, B
    std::array<Decimal, 2> comision{};   // commission (rounded by the icon's rule)
    std::array<Decimal, 2> pozo{};       // MONTO A REPARTIR, after the deductions
    std::array<Decimal, 2> compraCasa{}; // the house's own purchases
    std::array<int, 2> casaGana{};       // winning purchases of the house
    std::array<int, 2> jugadorGana{};    // winning purchases of players
    Decimal sumaTablaCasa;               // the house shares of every horse
    Decimal pote;
    Decimal montoCasa;                   // MONTO CASA, the amount written back
    Decimal premio;                      // pools + pot
    Decimal ganancia;
    ListaDeudas deudas;                  // what each buyer owes ("Casa" with the house)
    // 800x600 board: a single winner whose house amount comes from the house's purchase or
    // share (the race sheet then writes the pot with it).
    bool casaInvolucrada = false;
};

// The settlement of one table for a sheet, from the centre's deductions and the race's rows
// in race-card order (no database). `marcas`: the schema level has the invalidation marks,
// the dead heat and the missing-price check. A table's winner is the row whose horse number
// is the race's winner (the horse placed second when the winner was invalidated on that
// table and there is no dead heat). Throws LiquidacionImposible for a division it cannot
// make; a runner without price sets `rechazada` and stops there.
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
    // International board: the rule that settles the table (none: calcularHoja).
    std::function<CifrasHoja(const CentroRemate &, const std::vector<FilaRemate> &)> calcular{};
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
