#pragma once

#include "plataforma/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace odbc {
class Conexion;
}

// Settlement of a race's auction: who won each table, the pools of the tandas, what the house
// gets back as a buyer of the winner or as a partner in it (`monto_casa`, `monto_casa2`) and
// the pots that go with them. One widget-free engine: the race administration ("Procesar
// Remate" and the dead heat) and the auction printouts settle through it. Every function
// works on the caller's connection inside the caller's transaction: the rows are read with a
// lock and written back before the caller commits, so a pot written by a board meanwhile is
// never overwritten with an older value.
namespace subasta {

// A buyer that is the house: exactly "999", "casa" or "CASA" ("Casa" is a player).
bool esCompradorCasa(const QString &comprador);

// One auction row (`carreras_remate`) as the settlement reads it.
struct FilaLiquidacion
{
    qint64 id = 0;
    int nu_caballo = 0;
    QString caballo;
    std::array<Decimal, 5> tabla{};  // price per tanda
    std::array<QString, 5> mesa{};   // buyer per tanda
    Decimal pote, pote2;
    Decimal porcentaje;              // the row's commission, percent of every price
    Decimal tablacasa, tablacasa2;   // the house's part of the horse on each table
    int win = 0;
    int win2 = 0;
    int segundolugar = 0;
    int retirado = 0;
    int invalidado = 0;
    int invalidado2 = 0;
    Decimal monto_casa, monto_casa2;
};

// A race's rows of one centre in `id_carrera` order (race-card order); locked for update
// when asked (inside a transaction).
std::vector<FilaLiquidacion> leerFilasRemate(odbc::Conexion &cn, const QDate &fecha,
                                             int carrera, const QString &grupo,
                                             bool bloquear = true);

// What the tandas sold, from the rows: per tanda the sales, the commission at each row's
// percentage, the pool (sales less commission, before any deduction) and the house's own
// purchases.
struct TotalTanda
{
    Decimal venta;
    Decimal comision;
    Decimal pozo;
    Decimal compraCasa;
};
std::array<TotalTanda, 5> totalesTandas(const std::vector<FilaLiquidacion> &filas);

// What each buyer owes on a set of tandas (1 to 5), in the order the buyers first appear
// (rows in order, tandas in order within a row). Empty buyers and unpriced purchases are
// left out; the house's purchases are kept apart in `casa`.
struct Deuda
{
    QString comprador;
    Decimal monto;
    friend bool operator==(const Deuda &, const Deuda &) = default;
};
struct ListaDeudas
{
    std::vector<Deuda> compradores;
    Decimal casa;
};
ListaDeudas deudasCompradores(const std::vector<FilaLiquidacion> &filas,
                              const std::vector<int> &tandas);

// A centre's auction parameters (`grupos`).
struct CentroRemate
{
    QString grupo;
    int subastas = 0;                 // kind of auction: 2, 3, 4 or another
    std::array<Decimal, 4> tablaz{};  // deduction of tandas 1 to 4
    Decimal poted;                    // pot rule of the four-tanda auction (1: on)
};

// The centres to settle in name order: all, or the one of that code.
std::vector<CentroRemate> centrosRemate(odbc::Conexion &cn,
                                        const std::optional<QString> &grupo = std::nullopt);

// What the settlement of one centre found and wrote.
struct LiquidacionCentro
{
    QString grupo;
    bool conFilas = false;     // false: the race has no rows at the centre, nothing written
    int ganador = 0;           // W: the winner written back (big table's, or small's in kind 2)
    std::array<Decimal, 5> pozos{}; // N1..N5 after the deductions
    int cantTablas = 0;        // tanda pools that share a pot
    bool escribioGrande = false;  // `monto_casa` (and maybe `pote`) written
    bool escribioChica = false;   // `monto_casa2` (and maybe `pote2`) written
    Decimal montoCasa, montoCasa2;
    Decimal pote, pote2;       // the pots as written back (the four-tanda pot rule may empty it)
    bool poteAnulado = false;  // the four-tanda pot rule emptied the pot
    std::vector<FilaLiquidacion> filas; // as read, before the write-back
};

// The settlement of a race's auction on one winner, centre by centre (Liquidar_Remate).
struct PeticionLiquidacion
{
    QDate fecha{};
    int carrera = 0;
    int ganador = 0;         // H: the auction's winning horse
    int segundo = 0;         // S: the horse placed second
    // The centre whose rows take the new winner and second place (its code); nothing: all.
    std::optional<QString> eleccion{};
    // The centre to settle (its code); nothing: every centre.
    std::optional<QString> soloCentro{};
    qint64 version = 0;      // schema level: above 26000 the invalidation marks count
};

// The settlement of a dead heat's auction, centre by centre.
struct PeticionEmpateRemate
{
    QDate fecha{};
    int carrera = 0;
    int ganador = 0;          // H1
    int ganador2 = 0;         // H2
    std::optional<QString> soloCentro{}; // the centre to settle; nothing: every centre
};

// A division the settlement cannot make (a house share on a horse with no price, a pot
// shared among no pool): nothing of the settlement is to be kept.
class LiquidacionImposible : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Liquidar_Remate: writes the winner and second place on the chosen rows, then settles every
// centre asked for. Throws odbc::ErrorBD or LiquidacionImposible; the caller rolls back.
std::vector<LiquidacionCentro> Liquidar_Remate(odbc::Conexion &cn, const PeticionLiquidacion &p);

// The dead heat's auction settlement: the house amounts of every centre asked for with two
// winning horses (no same-buyer marks, no invalidation, no pot rule; pots are not written).
std::vector<LiquidacionCentro> liquidarEmpate(odbc::Conexion &cn, const PeticionEmpateRemate &p);

// One centre's settlement on one winner, from its rows (no database): what Liquidar_Remate
// writes for it. With the marks, a table whose winning horse was invalidated there is won by
// the rows' `segundolugar`.
LiquidacionCentro calcularLiquidacion(const CentroRemate &centro,
                                      const std::vector<FilaLiquidacion> &filas,
                                      bool conMarcas);
// One centre's dead-heat settlement, from its rows (no database).
struct LiquidacionEmpate
{
    LiquidacionCentro centro;
    bool casaSegundo = false; // the house bought the second horse: its rows take it as `win`
};
LiquidacionEmpate calcularEmpate(const CentroRemate &centro,
                                 const std::vector<FilaLiquidacion> &filas, int ganador,
                                 int ganador2);

} // namespace subasta
