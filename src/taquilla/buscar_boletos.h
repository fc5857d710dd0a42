#pragma once

#include "core/preparado.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

// Buscar_Boletos: the ticket search of the administration screens and consoles. It lists the
// tickets of one date, newest first, from today's table (the operating date and later) or from
// the history (earlier dates), narrowed by any of its filters, adds up the list's totals and
// stages it into the local report table `rpt_jugadas` for the ticket-list report. Callers
// differ in their filters and scope (one centre, a subgroup's centres, every centre) and in
// the tables they search (Ganadores or Tabla Fija); the rules are the same.
namespace taquilla {

// The tables one kind of ticket lives in.
struct TablasBoletos
{
    QString hoy;       // today's tickets
    QString historial; // earlier days' tickets
    QString apuesta;   // the stake's column: units or money
    bool conTablas = false; // the tickets carry `tablas`

    static TablasBoletos ganadores();
    static TablasBoletos tablaFija();
};

// What to search. A filter left empty sets no condition.
struct FiltroBoletos
{
    QDate fecha;
    QStringList grupos;              // centre codes; empty: every centre
    std::optional<QString> taquilla; // the seller's login (`ch`)
    std::optional<QString> codigo;   // the ticket code (`nu_boleto`)
    std::optional<int> carreraDesde; // one race: both limits the same
    std::optional<int> carreraHasta;
    std::optional<int> caballo;
    std::optional<int> estatus;
    QList<int> sinEstatus; // statuses the list leaves out
    bool nada = false;     // a filter no ticket can meet: the list and its totals are empty
};

// How a caller adds up its totals over the list's filters (the statuses it leaves out aside,
// unless `ventaSinExcluidos`): VENTA the stakes, PAGADO and POR PAGAR the `cobrado` of the
// statuses given; with a status chosen PAGADO and POR PAGAR are 0.
struct ReglasTotales
{
    QList<int> pagados{2, 3};
    QList<int> porPagar{1, 4};
    bool ventaSinExcluidos = false; // VENTA leaves out the statuses the list leaves out
};

struct FilaBoleto
{
    qint64 numero = 0;
    QString nu_boleto;
    QTime hora;
    int carrera = 0;
    int caballo = 0;
    int tablas = 0;
    Decimal apuesta; // units for Ganadores, money for Tabla Fija
    Decimal cobrado;
    int estatus = 0;
    QString ch;
    QString grupo;
};

// The four totals of a list. With no status chosen, PAGADO adds the paid tickets (2, 3) and
// POR PAGAR the prizes and refunds still to pay (1, 4); with a status chosen, PAGADO adds what
// the listed tickets carry and POR PAGAR is 0.
struct TotalesBoletos
{
    Decimal apuesta; // the sum of the stakes
    Decimal venta;
    Decimal pagado;
    Decimal porPagar;
    Decimal saldo() const { return venta - pagado - porPagar; }
};

struct ListaBoletos
{
    bool historial = false; // read from the history table
    std::vector<FilaBoleto> filas;
    TotalesBoletos totales;
};

// How a list goes into `rpt_jugadas`.
struct PreparadoJugadas
{
    QString fecha;          // the text of the `fecha` column
    Decimal valorUnidad = 1; // `monto` = stake x this (1 for stakes in money)
    bool conCodigos = true;  // false: `numero` and `boleto` are staged as 0
    bool conPorCobrar = true; // false: `porcobrar` stays 0
    Decimal escalaApuesta = 1; // `ganadores` = stake x this (0: Tabla Fija stakes stay out)
};

class BuscarBoletos
{
public:
    explicit BuscarBoletos(odbc::Conexion &central,
                           TablasBoletos tablas = TablasBoletos::ganadores());

    // The table a date is read from.
    QString tablaDe(const QDate &fecha, const QDate &fechaOperacion) const;

    // The list with its totals. VENTA is the stake x `valorUnidad` (the unit value of today,
    // also for earlier dates). Throws odbc::ErrorBD.
    ListaBoletos buscar(const FiltroBoletos &filtro, const QDate &fechaOperacion,
                        const Decimal &valorUnidad) const;

    // The list, and its totals by the caller's rules in one statement of conditional sums,
    // both read in one snapshot. Throws odbc::ErrorBD.
    ListaBoletos buscar(const FiltroBoletos &filtro, const QDate &fechaOperacion,
                        const Decimal &valorUnidad, const ReglasTotales &reglas) const;

    static TotalesBoletos totales(const std::vector<FilaBoleto> &filas, bool conEstatus,
                                  const Decimal &valorUnidad);

    // Empties `rpt_jugadas` on the local report connection and stages the list into it, in
    // list order, in one transaction (multi-row inserts). Throws odbc::ErrorBD; the table then
    // keeps what it held.
    static void preparar(odbc::Conexion &local, const ListaBoletos &lista,
                         const PreparadoJugadas &como);

    // Rows per insert of the staging.
    static constexpr int FilasPorSentencia = preparado::FilasPorSentencia;

private:
    QStringList condiciones(const FiltroBoletos &f, odbc::Parametros &p) const;
    std::vector<FilaBoleto> lista(const QString &tabla, const FiltroBoletos &f) const;

    odbc::Conexion &m_cn;
    TablasBoletos m_tablas;
};

// The kinds of ticket a type list offers, each with the status it selects.
using TiposBoleto = QList<std::pair<QString, int>>;

// The race administration's list: "PAGADOS" 2, "POR PAGAR" 1, "RET. PAGADOS" 3,
// "RET. POR PAGAR" 4, "NO GANADORES" 0.
const TiposBoleto &tiposAdministracion();
// The managers' Winners lists: "PAGADOS", "POR PAGAR", "RET PAGADO", "RET POR PAGAR",
// "NO GANADORES".
const TiposBoleto &tiposPagados();
// The centre console's Tabla Fija list: "COBRADOS", "POR COBRAR", "RET COBRADO",
// "RET POR COBRAR", "NO GANADORES".
const TiposBoleto &tiposCobrados();
// The centre's Tabla Fija console's ticket tab: "COBRADOS", "POR PAGAR", "RET PAGADO",
// "RET POR PAGAR".
const TiposBoleto &tiposConsolaTF();

// The status a kind of ticket selects in a list; nothing for "TODOS", an empty text or
// another text.
std::optional<int> estatusDeTipo(const QString &tipo, const TiposBoleto &tipos);

// The code of the centre with this exact name (letter case included), read from `grupos`
// itself, so a list that other work narrowed does not hide a centre.
std::optional<QString> codigoDeCentro(odbc::Conexion &cn, const QString &nombre);

// A ticket found by its code: today's ticket with that code, or else the one of `fecha` in the
// history; its number, whether it is in the history, and its day.
struct BoletoPorCodigo
{
    qint64 numero = 0;
    bool historial = false;
    QDate fecha;
};
std::optional<BoletoPorCodigo> boletoPorCodigo(odbc::Conexion &cn, const TablasBoletos &tablas,
                                               const QString &codigo, const QDate &fecha);

// The logins of a centre's users of the levels given (only those columns of `usuarios`).
QStringList taquillasDeCentro(odbc::Conexion &cn, const QString &grupo,
                              const QStringList &niveles);
// The window levels of the Ganadores lists ("Taquilla", "Total", "Taquilla2") and of the
// Tabla Fija lists ("Taquilla", "Total", "TablaFija").
QStringList nivelesTaquillaGanadores();
QStringList nivelesTaquillaTF();

std::optional<int> estatusDeTipo(const QString &tipo);

} // namespace taquilla
