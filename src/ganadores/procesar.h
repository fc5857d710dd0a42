#pragma once

#include "ganadores/dividendo.h"
#include "subasta/liquidacion.h"

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

// Race processing: the official result of a Ganadores race becomes, centre by centre, the
// pay-out of the winning tickets (or the refund of the race) through each centre's dividend
// rules. One processing is one transaction: the reset of the race's tickets and lay-offs
// (those of every centre, or of the centres a dead heat processes), the result on the race
// card, the lay-offs on the winners, every centre's pay-out and refunds, the clearing of the
// centres' conditioned flags, the closing of the race's sale and the record of the centres
// settled for the day cycle (resultados::registrar) commit together or not at all. A
// processed race sells no more, for one centre processed as for all, until "Abrir" opens it
// again. Paid tickets (status 2 and 3) are never changed, so a window paying while a race is
// processed never pays twice.
namespace ganadores {

// What processing reads of the configuration row.
struct ConfiguracionProceso
{
    QDate fecha;               // the operating date
    Decimal valor_ganador;     // money per unit, for refunds
    Decimal monto_condicionado;
    int ventas4 = 0;           // 1: a four-runner race counts as eight runners
    int id_hipodromo = 0;      // the racecourse when rules are not per racecourse
    int venta_ganadores = 0;   // the current race is still on sale
    int formatoamericano = 0;  // how a dead heat's dividends are typed
    int calcularremate = 0;    // 1: a dead heat also settles the race's auctions
    qint64 version = 0;        // schema level
};

// A racecourse offered on the racecourse buttons.
struct HipodromoListado
{
    int id_hipodromo = 0;
    QString hipodromo;
};

// One race result to process.
struct PeticionProceso
{
    int carrera = 0;
    int ganador = 0;          // winning horse
    Decimal dividendo;        // the official dividend per unit
    int ganadorRemate = 0;    // the auction's winner when it differs, else 0 (`carreras`.`win`)
    // A centre's name: only that centre is paid, its tickets are not reset first and the
    // race card keeps its values. Nothing: every centre.
    std::optional<QString> centro;
    bool condicionar = false; // "Condicionar Dividendo": pay the official dividend
    int idHipodromo = 0;      // the race's racecourse
    bool porHipodromo = false; // rules from `dividendos` of the racecourse (`modoventa` not 0)
};

// A centre whose tickets on a winning horse a processing left waiting for their result: its
// rules give that horse's official dividend no dividend (or it has no rule set). The race
// stays unsettled there until a processing pays them.
struct CentroPendiente
{
    QString grupo;
    QString ch;
    int caballo = 0;

    friend bool operator==(const CentroPendiente &, const CentroPendiente &) = default;
};

// What one centre got.
struct ResultadoCentro
{
    QString grupo;
    QString ch;
    DecisionDividendo decision; // never Ampliadas: the extended rules already decided
};

struct ResultadoProceso
{
    std::vector<ResultadoCentro> centros; // in name order
    // The `redondear` of the last centre whose own rules were used (the screen's rounding
    // switch); nothing when the rules came from the racecourse.
    std::optional<int> redondear;
    bool usoCondicionado = false; // the centres' `condicionado` flags were cleared
    bool ventaCerrada = false;    // the current race's Ganadores sale was open and is closed
    std::vector<CentroPendiente> pendientes; // in name order
};

// A centre's rule set could not be read: nothing was written.
class ReglasCentroIlegibles : public std::runtime_error
{
public:
    explicit ReglasCentroIlegibles(const QString &centro)
        : std::runtime_error(centro.toStdString()), m_centro(centro)
    {}
    QString centro() const { return m_centro; }
    // The message for the administrator.
    QString mensaje() const;

private:
    QString m_centro;
};

// A processing the administration asked for that cannot be done as asked: a centre's name
// that no centre has, or one centre given another result than the race's. Nothing was
// written.
class ProcesoRechazado : public std::runtime_error
{
public:
    explicit ProcesoRechazado(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje)
    {}
    // The message for the administrator.
    QString mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};

// One centre's part of a pay-out: the same for every race-result operation (one winner, a
// dead heat, an auction settlement).
struct PagoCentro
{
    enum class Accion { Pagar = 1, Devolver = 2 };
    QString grupo;
    Accion accion = Accion::Pagar;
    Decimal dividendo;  // per unit on the first winner (`llave3`)
    Decimal dividendo2; // per unit on the second winner of a dead heat (`llave4`)
    // Whether the centre pays the first / the second winner: a dead heat pays each horse by
    // its own dividend, and a horse the centre's rules give none is left unpaid (its key is
    // then that of a dividend of 0).
    bool paga1 = true;
    bool paga2 = true;
};

// The race the pay-out is for.
struct PagoCarrera
{
    QDate fecha;
    int carrera = 0;
    int caballo = 0;         // first winner
    int caballo2 = 0;        // second winner of a dead heat, 0 for none
    Decimal valor_ganador;   // money per unit of a refund
};

// Writes the pay-outs and refunds of many centres with a constant number of statements,
// within the caller's transaction. Winning tickets of a paying centre get status 1,
// `cobrado` = stake x their horse's dividend and the keys `llave3` (first dividend),
// `llave6` (race + the ticket's own centre code) and, in a dead heat, `llave4` (second
// dividend); a refunding centre's tickets of the race get status 4 and stake x unit value.
// Paid tickets and refunds (status 2, 3 and 4) are left alone, and so are the tickets on a
// horse whose dividend is 0 or less: a winner is never paid nothing.
void escribirPagos(odbc::Conexion &cn, const PagoCarrera &carrera,
                   const std::vector<PagoCentro> &centros);

// A dead heat: two winning horses, each with its official dividend.
struct PeticionEmpate
{
    int carrera = 0;
    int ganador = 0;          // H1
    int ganador2 = 0;         // H2
    Decimal dividendo;        // D1
    Decimal dividendo2;       // D2
    int ganadorRemate = 0;    // the auction's winner when it differs; 0: H1
    // The centre box's text: a centre's name (that centre alone) or its code; nothing: all.
    std::optional<QString> centro;
    bool condicionar = false; // pay the official dividends unmapped
    int idHipodromo = 0;
    bool porHipodromo = false;
};

// What one centre of a dead heat got; no dividend for a horse when its tie rules give that
// horse's official dividend none (or it has no rule set for the racecourse): its tickets on
// that horse are then left unpaid, those on the other horse are paid by their own dividend.
struct ResultadoCentroEmpate
{
    QString grupo;
    QString ch;
    std::optional<Decimal> dividendo;
    std::optional<Decimal> dividendo2;
};

struct ResultadoEmpate
{
    std::vector<ResultadoCentroEmpate> centros;   // the centres processed, in name order
    std::optional<QString> centroElegido;         // the name of the one centre chosen
    std::vector<subasta::LiquidacionCentro> remates; // the auctions settled, when asked
    bool ventaCerrada = false; // the current race's Ganadores sale was open and is closed
    std::vector<CentroPendiente> pendientes; // in name order, the first horse first
};

// "Procesar Remate": the auction's winning horse and the horse placed second.
struct PeticionRemate
{
    int carrera = 0;
    int ganador = 0;  // H
    int segundo = 0;  // S
    // The centre box's text: a centre's name or code takes the result alone; nothing: all.
    std::optional<QString> centro;
    // The one centre settled after a one-centre processing (its name); nothing: all.
    std::optional<QString> soloCentro;
};

class ProcesoCarrera
{
public:
    explicit ProcesoCarrera(odbc::Conexion &cn);

    // Throw odbc::ErrorBD.
    ConfiguracionProceso leerConfiguracion();
    // The id of the racecourse of that name; nothing when there is none.
    std::optional<int> hipodromoPorNombre(const QString &nombre);
    // The racecourses offered (`estatus` 1), in table order.
    std::vector<HipodromoListado> hipodromosListados();
    // The names of the centres that sell Ganadores, by name; only those named `ch` when
    // given.
    QStringList centrosGanadores(const std::optional<QString> &ch = std::nullopt);
    // Whether the race was processed: a card row with a dividend above 0.
    bool yaProcesada(const QDate &fecha, int carrera, int idHipodromo);
    // The refusal of one centre's processing with another result than the race's own
    // (ProcesoRechazado), as procesar and procesarEmpate make it: to be checked before asking
    // whether to process the race again.
    void exigirResultado(const QDate &fecha, int carrera, int idHipodromo, int ganador,
                         int ganador2 = 0);

    // Procesar_Carrera. A centre whose rules give the winner no dividend keeps its tickets
    // on it waiting: it is among the result's `pendientes` and the race is recorded settled
    // for the other centres only. One centre is processed only with the race's result, once it
    // has one (for another, every centre is processed). Throws odbc::ErrorBD,
    // ReglasCentroIlegibles or ProcesoRechazado; nothing is written then.
    ResultadoProceso procesar(const ConfiguracionProceso &cfg, const PeticionProceso &p);

    // Procesar_Empate: both winners on the race card, every processed centre's tickets of
    // the race reset and those on the two horses paid with their tie dividends, lay-offs on
    // both horses and, when the configuration asks for it, the auction settled for two
    // winners; all in one transaction. One centre is processed only with the race's two
    // horses, once the race has its result. Throws odbc::ErrorBD, ReglasCentroIlegibles,
    // ProcesoRechazado or subasta::LiquidacionImposible; nothing is written then.
    ResultadoEmpate procesarEmpate(const ConfiguracionProceso &cfg, const PeticionEmpate &p);

    // Liquidar_Remate from the race administration: the auction's winner and second place on
    // the race's auction rows, the race key of the tickets on the winner (each with its own
    // centre's code) and every centre's settlement, in one transaction. Throws
    // odbc::ErrorBD or subasta::LiquidacionImposible; nothing is written then.
    std::vector<subasta::LiquidacionCentro> procesarRemate(const ConfiguracionProceso &cfg,
                                                           const PeticionRemate &p);

    // "Limpiar Carrera": every ticket of the race of that date goes back to status 0 with
    // no amount and no result keys, except paid tickets and refunds, its lay-offs lose their
    // prize (those on a withdrawn horse keep their refund), and the race waits for its result
    // again (the day is not created until it is processed again); one transaction. Returns
    // the tickets changed.
    qint64 limpiar(const QDate &fecha, int carrera);

private:
    bool cerrarVenta(const QDate &fecha, int carrera, int idHipodromo);

    odbc::Conexion &m_cn;
};

} // namespace ganadores
