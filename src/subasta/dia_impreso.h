#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "subasta/dia_remate.h"
#include "subasta/impresos_remate.h"

#include <QString>

#include <vector>

// The auction day on the ticket printer, for every board: a header, a block per race (its
// sales, commission, house stake and amount, prizes, tablazo, pot, winner, gain), the day's
// totals and the auctioneer's share, raw or on the graphical page. One printout, widget-free;
// the boards' buttons differ only in its options (their table, which races get a block, and
// each form's lines and end). The figures come from the day-figure engine: one read of the
// centre's day, each race's commission at its rows' own percentage; nothing is written.
namespace subasta {

// What a line of the printout shows after its label.
enum class CampoDia {
    Ninguno,
    // header
    Centro, Fecha, Hora,
    // a race's block
    Carrera, Venta, Porcentaje, CasaJugado, CasaGanado, Premios, Tablazo, Pote, Ganador,
    PorcentajeJugada, Ganancia,
    // the totals
    VentaFinal, CasaJugadoFinal, CasaGanadoFinal, GananciaFinal, TablazoFinal, PorRematador,
    PorcentajeFinal, // the percentage of the last row of the last race
    GanadorUltima    // the winner of the last race number
};

// One line: its label and the value after it (an empty label and no value: an empty line,
// which the graphical page skips).
struct RenglonDia
{
    QString etiqueta;
    CampoDia campo = CampoDia::Ninguno;
};
using RenglonesDia = std::vector<RenglonDia>;

// One form of the printout (raw or graphical).
struct FormaDia
{
    RenglonesDia encabezado;
    RenglonesDia separador; // before every race block but the first
    RenglonesDia bloque;    // a race's block
    RenglonesDia totales;   // after the races (a raw one's closing blank lines included)
};

// Which race numbers from 1 to the last get a block.
enum class BloquesDia {
    Ninguno,  // totals only
    ConVenta, // the races that sold something
    Todas     // every race number, those without rows too
};

struct ImpresoDia
{
    TablaDia tabla;                // its tandas, pot, house amount and house shares
    BloquesDia bloques = BloquesDia::ConVenta;
    FormaDia crudo;
    FormaDia grafico;
    bool corte = true;             // the raw one ends with the feed and the cut (else the feed)
    bool paginaPorBloque = false;  // the graphical page ends after every race block
    bool puertoConApagado = false; // "WINDOWS:" resolved also while printing is off
};

// The day-report buttons of the boards.
enum class ReporteDia {
    DosTablasTG,         // two-table board: "Tabla Grande"
    DosTablasTP,         // "Tabla Pequeña"
    Tablero800TG,        // 800x600 board: "Rpt Por Tickera TG"
    Tablero800TP,        // "Rpt Por Tickera TP"
    TresTandasTP,        // three-tanda board: "Por Tickera Tabla Pequeña"
    TresTandasResumidoTG,// "Por Tickera Resumido" of the big table
    TresTandasResumidoTP,// "Por Tickera Resumido" of the small table
    TresTandasTG,        // "Por Tickera Tabla Grande"
    CincoTandas,         // five-tanda board: "Rpt Por Tickera"
    CincoTandasResumido, // "Rpt Por Tickera Resumido"
    InternacionalTG,     // international board: "Rpt Por Tickera TG"
    InternacionalTP      // "Rpt Por Tickera TP"
};

ImpresoDia impresoDia(ReporteDia reporte);

// One race number of the day (0 for every figure when it has no rows).
struct CarreraDiaImpresa
{
    int carrera = 0;
    Decimal venta, porcentaje, casaJugado, casaGanado, premios, ganancia, pote;
    Decimal porcentajeJugada;
    int ganador = 0;
};

struct DiaImpreso
{
    int ultima = 0;                          // the highest race with rows (0: none)
    std::vector<CarreraDiaImpresa> carreras; // every race number from 1 to the last
    Decimal ventaFinal, casaJugadoFinal, casaGanadoFinal, gananciaFinal, tablazoFinal;
    Decimal porRematador;
    Decimal porcentajeFinal; // the percentage of the last race's last row
    int ganadorUltima = 0;   // the winner of the last race
};

// The day of one table from the day's figures: each race's prizes as the day's figures hold
// them, and the tablazo once for every race number up to the last in the day's total.
DiaImpreso calcularDiaImpreso(const DiaRemate &dia, const Decimal &tablazo,
                              const Decimal &porRematador);
// The printout in each form; the graphical one as its documents (one, or one per race block
// when the page ends after each).
ImpresoCrudo diaCrudo(const ImpresoDia &o, const EncabezadoImpreso &e, const DiaImpreso &d);
std::vector<ImpresoGrafico> diaGrafico(const ImpresoDia &o, const EncabezadoImpreso &e,
                                       const DiaImpreso &d);

struct SalidaDia
{
    enum class Resultado {
        SinFilas,  // the centre has no auction rows on the date: nothing printed
        Apagado,   // printing is off: nothing printed
        Impreso,
        NoImpreso, // the printer did not take it
        Fallo      // the day could not be read
    };
    Resultado resultado = Resultado::Fallo;
    DiaImpreso dia;
};

// Reads the centre's day in one statement and prints it by the channel. `e.tablazo` is the
// centre's tablazo as the board loaded it; `premio` and `ganancia` the board's race prize and
// gain of a table (see ParametrosDia). Never throws; writes nothing.
SalidaDia imprimirDia(odbc::Conexion &cn, const QString &grupo, const EncabezadoImpreso &e,
                      const ImpresoDia &o, const Decimal &porRematador,
                      const PremioCarreraDia &premio = {},
                      const GananciaCarreraDia &ganancia = {});

} // namespace subasta
