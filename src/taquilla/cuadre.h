#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ImpresoCrudo;
class ImpresoGrafico;

// The seller's day summary of the Ganadores sale window: his sales, the prizes he paid and
// still has to pay, the balance, the cash in his drawer and the ticket counts, for the
// operating day or any earlier day, whole or one race; and its printout. No widgets: the
// frame `Frame_CuadreFinal` shows what this answers. Nothing here writes to the database.
namespace taquilla {

// The configuration values the summary reads.
struct ConfigCuadre
{
    QDate fecha;                  // the operating date
    Decimal valorGanador;         // value of one unit
    int rptTaquillaConfirmar = 0; // 1: a single race prints only once it is confirmed

    // Reads the configuration row; throws odbc::ErrorBD.
    static ConfigCuadre leer(odbc::Conexion &cn);
};

// The tables and columns of one bet kind that the summary reads.
struct TablasCuadre
{
    QString dia;       // today's tickets
    QString historial; // tickets of earlier days
    QString vendedor;  // the selling login's column
    QString venta;     // summed as the sales (then multiplied by the unit value given)
    QString premio;    // summed as a ticket's prize
    QString pagados;   // the statuses of a paid ticket, as an SQL list
    QString porPagar;  // the statuses of a ticket to pay
    QString bitacora;  // the cancellation log (`taquilla`, `estatus` 5); empty: none
    // The login that paid a paid ticket, the ticket's row aliased `t`: a prize counts as paid
    // in the till of that login, whoever sold the ticket. Empty: its seller paid it.
    QString pagador = {};
    QString codigo = {}; // with `pagador`: the ticket code's column, as the payment log names it

    static TablasCuadre deGanadores();
};

// The figures of one seller over a day, or over one race of it.
struct TotalesTaquilla
{
    Decimal venta;          // units sold x valor_ganador
    Decimal pagado;         // prizes and refunds paid (status 2, 3)
    Decimal porPagar;       // prizes and refunds to pay (status 1, 4)
    qint64 vendidos = 0;    // tickets, every status
    qint64 pagados = 0;
    qint64 porPagarCant = 0;
    qint64 anulados = 0;    // cancellations logged for the seller

    Decimal saldo() const { return venta - pagado - porPagar; }
    Decimal caja() const { return venta - pagado; }
};

// What the summary shows of one race of the operating day (or a later one).
struct ResultadoCarrera
{
    int ganador = 0;                 // win_ganadores
    int ganador2 = 0;                // win_ganadores2
    std::optional<Decimal> dividendo;  // what the centre paid per unit on the winner
    std::optional<Decimal> dividendo2; // the same on the second winner of a dead heat
};

// The race box's text: "TODAS" or empty is the whole day, digits are one race.
struct AlcanceCarrera
{
    bool valido = false;
    std::optional<int> carrera; // nothing: the whole day
};
AlcanceCarrera alcanceDe(const QString &texto);

// The answer of a search.
struct ResumenTaquilla
{
    TotalesTaquilla totales;
    int ultimaCarrera = 0;    // highest race of the searched date, 0 when none
    bool confirmada = false;  // the one race searched has its result confirmed (`win` > 0)
    // One race of the operating day or later that has a dividend: the winners and the
    // dividends the centre paid. Nothing otherwise.
    std::optional<ResultadoCarrera> resultado;
};

// The condition on a paid ticket (its `fecha` and `fecha_cobro`) that it was paid on the day it
// was sold (or on no known day): a prize paid on a later day is in that day's till, among its
// earlier days' payments, and no longer in its own day's, neither paid nor to pay.
QString pagadoElMismoDia();

// The race range of a till balance by window: from the initial to the final race, both
// included. The whole day when the initial text is "TODAS" or empty (the final one is then
// not looked at); a text that is no race number, or a final race below the initial one,
// matches no race.
struct RangoCarreras
{
    bool todas = true;
    int desde = 0;
    int hasta = 0;
    bool vacio() const { return !todas && hasta < desde; }

    static RangoCarreras de(const QString &inicial, const QString &final);
};

// The till of one selling window.
struct CajaTaquilla
{
    QString taquilla; // the selling login
    TotalesTaquilla totales;
};

class CuadreTaquilla
{
public:
    // The tills of a centre's windows over a date of the live table, grouped by selling login
    // in ascending order, with the sales multiplied by `valorGanador`: one statement. A window
    // without a ticket in the range has no row. Throws odbc::ErrorBD.
    static QList<CajaTaquilla> porTaquilla(odbc::Conexion &cn, const QString &grupo,
                                           const QDate &fecha, const Decimal &valorGanador,
                                           const RangoCarreras &rango,
                                           const TablasCuadre &tablas
                                           = TablasCuadre::deGanadores());
    // The sum of every window's figures.
    static TotalesTaquilla suma(const QList<CajaTaquilla> &cajas);

    // The seller (`ch` of the tickets, `taquilla` of the log) and his centre.
    CuadreTaquilla(odbc::Conexion &cn, QString usuario, QString grupo,
                   TablasCuadre tablas = TablasCuadre::deGanadores());

    // The seller's figures of a date from the live table, or from the history when
    // `historial`; for one race when given. The sales are multiplied by `valorGanador`.
    // Throws odbc::ErrorBD.
    TotalesTaquilla totales(const QDate &fecha, const Decimal &valorGanador, bool historial,
                            std::optional<int> carrera = {});
    // The highest race number of a date's card; 0 when there is none.
    int ultimaCarrera(const QDate &fecha);

    // The search of the frame: a date and the race box's scope, against the configuration
    // just read. Dates before the operating date come from the history. Nothing when one race
    // of an earlier day is asked for and that day's card has no such race. Throws
    // odbc::ErrorBD.
    std::optional<ResumenTaquilla> buscar(const ConfigCuadre &cfg, const QDate &fecha,
                           std::optional<int> carrera);

private:
    // `segundo`: the horse is the second winner of a dead heat (its dividend's key is
    // `llave4`).
    std::optional<Decimal> dividendoPagado(const QDate &fecha, int carrera, int caballo,
                                           bool segundo);

    odbc::Conexion &m_cn;
    QString m_usuario;
    QString m_grupo;
    TablasCuadre m_tablas;
};

// The printed day summary.
struct PapelResumen
{
    QString centro;   // Sesion_ch
    QString taquilla; // Sesion_nombre
    QString fecha;    // the operating date, DD-MM-YYYY
    QString hora;     // the PC's time
    QString carrera;  // the race line's text
    QStringList cajas; // the thirteen figure texts as shown
};

// The race line: the race box's text, or for the whole day "DE LA 1 HASTA LA " and the
// last race of the searched date.
QString carreraDelResumen(const QString &combo, int ultimaCarrera);
// The lines of the sales, prizes and balance, and of the ticket counts, from the boxes.
QStringList lineasSaldo(const PapelResumen &p);
QStringList lineasCantidades(const PapelResumen &p);
// The lines every printed summary shares after its title: the centre, the seller, the date,
// the time and the race, the figures and the cash (with the race line only when `conCarrera`).
QStringList lineasResumen(const PapelResumen &p, bool conCarrera = true);
// The printer-page summary: its two title lines, then the shared lines with their rulers.
QStringList lineasResumenGrafico(const PapelResumen &p, const QString &titulo,
                                 const QString &subtitulo);
// The text of box i, empty when there is none.
QString cajaResumen(const PapelResumen &p, int i);

// A dead heat: the second winner's box holds a number above 0.
bool hayEmpate(const QString &segundoGanador);

ImpresoCrudo resumenCrudo(const PapelResumen &p);
ImpresoGrafico resumenGrafico(const PapelResumen &p);

} // namespace taquilla
