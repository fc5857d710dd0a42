#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/valor.h"

#include <QString>

#include <array>
#include <vector>

namespace odbc {
class Conexion;
}

// The auction rows (`carreras_remate`) as every part of the auction reads them: the boards,
// the administration's grid and the settlement engine take one row type from one reader.
namespace subasta {

// A buyer that is the house: exactly "999", "casa" or "CASA" ("Casa" is a player).
bool esCompradorCasa(const QString &comprador);

// An invalidation's mark written in a horse's buyer cells ("INV", "INVALIDADO", in any
// letter case): no player. A buyer text counts on the tickets, the debt lists and the payout
// lists of every board only when it is not empty and not such a mark.
bool esMarcaInvalidacion(const QString &comprador);
bool cuentaComoJugador(const QString &comprador);

// Two buyer texts that are one player: the letter case does not count (some boards lower-case
// a buyer on Enter in one tanda and keep it in the next), but the house is never one player
// with a buyer that is not the house ("casa" and "CASA" are one, "Casa" is another). A
// player's account, ticket and prize gather the rows by this key.
QString claveJugador(const QString &comprador);
bool mismoJugador(const QString &a, const QString &b);

// One horse's auction row of a race at a centre.
struct FilaRemate
{
    qint64 id = 0;
    int nu_caballo = 0;
    QString caballo;
    std::array<Decimal, 5> tabla{};  // price per tanda column (tabla1..tabla5)
    std::array<QString, 5> mesa{};   // buyer per tanda column (mesa1..mesa5)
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

// The auction rows of one race of a centre on a date: what every read and write of a board,
// of the administration's grid or of a settlement is filtered by.
struct CarreraRemate
{
    QString grupo; // carreras_remate.ch, the centre's code
    QString fecha; // 'YYYY-MM-DD'
    int carrera = 0;
};

struct LecturaRemate
{
    int limite = 0;        // at most this many rows (0: all)
    bool bloquear = false; // locked for update (inside the caller's transaction)
    // The marks of schema levels above 26000 (invalidado, invalidado2, win2, segundolugar);
    // without them they read 0.
    bool marcas = true;
};

// A race's rows of one centre in `id_carrera` order (race-card order). Throws odbc::ErrorBD.
std::vector<FilaRemate> leerFilasRemate(odbc::Conexion &cn, const CarreraRemate &carrera,
                                        const LecturaRemate &lectura = {});

// The auction rows of every race of a centre on a date, race by race in race order, each
// race's rows in race-card order: one statement. Throws odbc::ErrorBD.
struct CarreraDelDia
{
    int carrera = 0;
    std::vector<FilaRemate> filas;
};
std::vector<CarreraDelDia> leerFilasDia(odbc::Conexion &cn, const QString &grupo,
                                        const QString &fecha);

// Sets one column of a race's rows: of the row `id`, or of every row of the race when `id`
// is 0 (the pot). An empty column writes nothing. Throws odbc::ErrorBD.
void escribirColumnaRemate(odbc::Conexion &cn, const CarreraRemate &carrera,
                           const QString &columna, const odbc::Valor &valor, qint64 id);

// A centre's auction parameters (`grupos`).
struct CentroRemate
{
    QString grupo;
    int subastas = 0;                 // kind of auction: 2, 3, 4, 5 or 10
    Decimal por_rematador;            // the auctioneer's commission
    std::array<Decimal, 4> tablaz{};  // deduction of tandas 1 to 4
    Decimal poted;                    // pot rule of the four-tanda auction (1: on)
    int rematetam = 0;                // two-table auctions: 0 the board, else the 800x600 one
    bool redondear = false;           // the boards round commissions (`redondear` is 1)
};

} // namespace subasta
