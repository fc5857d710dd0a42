#pragma once

#include "plataforma/odbc/conexion.h"
#include "taquilla/admin_carreras.h"

#include <QDate>
#include <QString>

#include <functional>

// The two switches of a horse of a race card: its sale state (on sale or blocked) and its
// withdrawal. A withdrawal marks the race-card row withdrawn, so no sale window sells the
// horse afterwards; with "para remate" it also empties the horse's auction rows of every
// centre; it turns the horse's unpaid tickets of every centre (sold, or winner to pay) into
// refunds with each ticket's own centre race key, and refunds the lay-off plays on the horse.
// What it changed is kept (tables `retiros`, `retiros_boletos`, `retiros_remate`,
// `retiros_descargas`) so that its reversal gives back exactly that: the tickets it turned
// into refunds and that are still unpaid return to their earlier status, amount and key,
// the auction rows get back their prices, buyers, house shares and marks, the lay-offs their
// amounts. Refunds made by anything else stay. Each is one transaction.
//
// Tabla Fija has a rule set of its own: its own withdrawal mark and state (`retirado_tf`,
// `estado_tf`), the price of the horse (`valor_tf`) set to 0 on withdrawal, and its tickets
// of the day (`tablafija`) refunded at their amount (`monto`); it has no keys, auction rows or
// lay-offs. What each bet kind's withdrawal changed is kept apart, so withdrawing a horse
// number for one kind and reversing it never touches the other kind's.
namespace taquilla {

// A lay-off refunded whole with its race or horse (the whole-race refunds of the race
// administration) is kept in `retiros_descargas` under the withdrawal id 0, with the prize it
// had: no later result, clearing or withdrawal reversal changes that refund.
inline constexpr qint64 RetiroDevolucion = 0;
// The condition, for a WHERE clause, that the lay-off `alias` has no such refund.
QString descargaNoDevuelta(const QString &alias);

// A horse of the race card: race and date, its row id and its number (card position + 1).
struct CaballoRetiro
{
    QDate fecha;
    int carrera = 0;
    qint64 idCarrera = 0;
    int caballo = 0;
};

class Retiros
{
public:
    // `nivel` is the acting user's level, `usuario` the login kept with a withdrawal.
    Retiros(odbc::Conexion &cn, QString nivel, QString usuario,
            Juego juego = Juego::Ganadores);

    // Sets the horse's sale state of the bet kind (0 on sale, 1 blocked). False when the
    // race card has no such row. Throws SinPermiso, odbc::ErrorBD.
    bool fijarEstado(const CaballoRetiro &c, int estado);

    enum class Resultado {
        Hecho,
        SinCaballo,   // the race card has no such row: nothing written
        YaRetirado,   // a withdrawal of the horse is already in force: nothing written
    };
    struct Cuentas
    {
        Resultado resultado = Resultado::Hecho;
        qint64 boletos = 0;   // tickets turned into refunds, or given back
        qint64 remates = 0;   // auction rows emptied, or given back
        qint64 descargas = 0; // lay-off plays refunded, or given back
    };

    // Throws SinPermiso, odbc::ErrorBD; nothing is written then.
    // `paraRemate` empties the auction rows too (Ganadores only).
    Cuentas retirar(const CaballoRetiro &c, bool paraRemate = false);
    // With no withdrawal kept for the horse (made elsewhere), only the withdrawal marks of the
    // race card and the auction rows are cleared; tickets and lay-offs stay. Tickets or
    // lay-offs given back on a race whose result was processed make it wait for its result
    // again (resultados::deshacer): a new processing settles them.
    Cuentas revertir(const CaballoRetiro &c);

private:
    // Runs the work in one transaction with the horse's race-card row locked; the work gets
    // the row's withdrawal mark.
    Cuentas conCaballo(const CaballoRetiro &c, const std::function<void(Cuentas &, int)> &trabajo);

    void retirarGanadores(Cuentas &cuentas, const CaballoRetiro &c, qint64 id, bool paraRemate);
    void revertirGanadores(Cuentas &cuentas, const CaballoRetiro &c, qint64 id);

    odbc::Conexion &m_cn;
    QString m_nivel;
    QString m_usuario;
    Juego m_juego;
};

} // namespace taquilla
