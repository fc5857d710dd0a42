#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/filas_remate.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// Settlement of a race's auction: who won each table, the pools of the tandas, what the house
// gets back as a buyer of the winner or as a partner in it (`monto_casa`, `monto_casa2`) and
// the pots that go with them. One widget-free engine: the race administration ("Procesar
// Remate" and the dead heat) and the auction printouts settle through it. Every function
// works on the caller's connection inside the caller's transaction: the rows are read with a
// lock and written back before the caller commits, so a pot written by a board meanwhile is
// never overwritten with an older value.
namespace subasta {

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
std::array<TotalTanda, 5> totalesTandas(const std::vector<FilaRemate> &filas);

// What a race sheet prints under each tanda, as the board figures it: the commission at each
// row's percentage, rounded as the board rounds it when `redondear`, and the net, the sales
// less that commission. The board's pool of the tanda is that net less the tanda's deduction.
struct ComisionHoja
{
    Decimal comision;
    Decimal neto;
};
std::array<ComisionHoja, 5> comisionesHoja(const std::vector<FilaRemate> &filas, bool redondear);

// Those figures of tandas 1 to `tandas` as a sheet stages them on each of its rows: the
// columns `porfinal1`.. then `t1`.., and their values in that order.
QStringList columnasComisionHoja(int tandas);
void agregarComisionHoja(odbc::Parametros &fila, const std::array<ComisionHoja, 5> &cifras,
                         int tandas);

// A division the settlement cannot make (a house share on a horse with no price, a pot
// shared among no pool): nothing of the settlement is to be kept.
class LiquidacionImposible : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The house's share of a table's prize: `casa` of the horse's price `precio`, kept as a
// fraction until the amount it applies to is known.
struct ParteCasa
{
    Decimal casa;
    Decimal precio;

    bool hay() const { return casa > Decimal(); }
    // Throws LiquidacionImposible for a horse without price.
    void fijar(const Decimal &c, const Decimal &p);
    Decimal de(const Decimal &monto) const;
};

// What each buyer owes on a set of tandas (1 to 5), in the order the buyers first appear
// (rows in order, tandas in order within a row), a buyer written in another letter case
// being the same player under the text it first appeared with. Empty buyers, invalidation
// marks and unpriced purchases are left out; the house's purchases are kept apart in `casa`.
struct Deuda
{
    QString comprador;
    Decimal monto;
    // With ReglaDeudas::conCaballos: the horses bought, "(1)" or "(2)" (the tanda's place in
    // the list asked for) and the horse's name, joined by " :  ".
    QString caballos{};
    friend bool operator==(const Deuda &, const Deuda &) = default;
};
struct ListaDeudas
{
    std::vector<Deuda> compradores;
    Decimal casa;
};
// Who counts as the house in a list and what enters it. By default the settlement's house
// ("999", "casa", "CASA") is kept apart and purchases without price are left out; the
// printed sheets also keep "Casa" apart and list a "RET" at 0; the players' tickets
// keep nobody apart.
struct ReglaDeudas
{
    QStringList casa{QStringLiteral("999"), QStringLiteral("casa"), QStringLiteral("CASA")};
    bool conPrecioCero = false;
    bool conCaballos = false;
    // With conCaballos: the text of one purchase (its place in the list, its row) instead of
    // the mark and the horse's name, and what joins two of them.
    std::function<QString(size_t lugar, const FilaRemate &fila)> compra{};
    QString separador = QStringLiteral(" :  ");
};
ListaDeudas deudasCompradores(const std::vector<FilaRemate> &filas,
                              const std::vector<int> &tandas,
                              const ReglaDeudas &regla = {});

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
    bool escribePote = false;     // `pote` written with the amount
    bool escribePote2 = false;    // `pote2` written with the amount
    bool escribeGanador = true;   // `win` written with the amounts (false: left as it is)
    // A rule's row check stopped at this row (0-based; -1: none): nothing is written.
    int filaRechazada = -1;
    Decimal montoCasa, montoCasa2;
    Decimal pote, pote2;       // the pots as written back (the four-tanda pot rule may empty it)
    bool poteAnulado = false;  // the four-tanda pot rule emptied the pot
    std::vector<FilaRemate> filas; // as read, before the write-back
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
    qint64 version = 0;       // schema level, as for Liquidar_Remate
};

// Liquidar_Remate: writes the winner and second place on the chosen rows, then settles every
// centre asked for. Throws odbc::ErrorBD or LiquidacionImposible; the caller rolls back.
std::vector<LiquidacionCentro> Liquidar_Remate(odbc::Conexion &cn, const PeticionLiquidacion &p);

// The dead heat's auction settlement of every centre asked for: the rows record both winning
// horses (`win` and `win2`) and take the house amounts of the centre's board's settlement, so
// that its reports settle the race alike; a centre without a board keeps the dead heat's own
// rule (no same-buyer marks, no invalidation, no pot rule; pots are not written).
std::vector<LiquidacionCentro> liquidarEmpate(odbc::Conexion &cn, const PeticionEmpateRemate &p);

// One centre's settlement on one winner, from its rows (no database): what Liquidar_Remate
// writes for it. With the marks, a table whose winning horse was invalidated there is won by
// the rows' `segundolugar`.
LiquidacionCentro calcularLiquidacion(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas,
                                      bool conMarcas);
// One centre's dead-heat settlement, from its rows (no database).
struct LiquidacionEmpate
{
    LiquidacionCentro centro;
    bool casaSegundo = false; // the house bought the second horse: its rows take it as `win`
};
LiquidacionEmpate calcularEmpate(const CentroRemate &centro,
                                 const std::vector<FilaRemate> &filas, int ganador,
                                 int ganador2);

// What a race report of both tables writes on a race of the centre: both house amounts (0 so
// far), neither pot nor winner.
LiquidacionCentro montosDeAmbasTablas(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas);

// A settlement rule: from a centre's settings and its race's rows (race-card order) to what the
// settlement finds and which of `monto_casa`, `pote`, `monto_casa2`, `pote2` it writes.
// Pure: no database. Throws LiquidacionImposible for a division it cannot make.
using ReglaLiquidacion =
    std::function<LiquidacionCentro(const CentroRemate &, const std::vector<FilaRemate> &)>;

// The one runner of the settling printouts: in one transaction it locks the race's rows of
// the centre, applies the rule, writes what the rule says and commits; the printout then gets
// the result. `guardar` false (a watching level): the rule runs and nothing is written. A rule
// that cannot divide or whose row check fails writes nothing (LiquidacionImposible). Throws
// odbc::ErrorBD or LiquidacionImposible; nothing of the settlement is kept then.
LiquidacionCentro liquidarConRegla(odbc::Conexion &cn, const CentroRemate &centro,
                                   const QDate &fecha, int carrera, const ReglaLiquidacion &regla,
                                   bool guardar = true);

} // namespace subasta
