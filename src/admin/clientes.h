#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>
#include <vector>

// Client accounts: the clients a user covers, the search, registering a client, the movements
// (plays charged to the account, prizes and funds credited to it) with their receipt, and the
// account history on screen and staged for report 39. No widgets here.
namespace admin {

// Which clients a login covers, by its level.
struct AlcanceClientes
{
    QString nivel;
    QString grupo;         // the login's centre code
    qint64 idUsuario = 0;  // the logged-in user

    // The session's login.
    static AlcanceClientes deSesion();
    // "Administrador" and "Administrador Oculto" cover every centre.
    bool todosLosCentros() const;
    // Levels below "Gerente" find only the clients they registered themselves.
    bool soloPropios() const;
};

// A client as the screen keeps it.
struct FichaCliente
{
    qint64 idCliente = 0;
    QString cliente;
    int tipoCliente = 0;
    QString ch;
};

// The movement kinds, in the order of the kind buttons (index 0 to 10).
struct TipoMovimiento
{
    int codigo;
    const char *caption;
    bool credito;        // stored positive; otherwise a play, stored negative
    bool pideMotivo;     // a reason is asked before recording
};
const std::array<TipoMovimiento, 11> &tiposMovimiento();

// The client list of a login, taken when the screen opens, and the operations on clients.
class Clientes
{
public:
    Clientes(odbc::Conexion &cn, AlcanceClientes alcance);

    // Loads the clients of the scope (administrators: all; others: their centre's).
    void cargarLista();
    const std::vector<FichaCliente> &lista() const { return m_lista; }

    // Every column of the clients whose name or user name contains the text, within the
    // scope, ordered by name. Throws odbc::ErrorBD.
    odbc::Resultado buscar(const QString &texto) const;

    // The first client of the list with exactly this name (case included), or by code.
    std::optional<FichaCliente> porNombre(const QString &nombre) const;
    std::optional<FichaCliente> porCodigo(qint64 idCliente) const;

    enum class Registro { Guardado, NombreVacio, Duplicado, Fallo };
    // Registers a client of type 1 in the login's centre, dated `fecha`; the name is trimmed.
    // A name already in the list for the login's centre is refused. The new client joins
    // the list. It gets the code the Winners sale window finds it by (`usuario`, within its
    // centre): "C" and its number, with a letter added while another client of the centre
    // goes by it; `codigo` receives it.
    Registro registrar(const QString &nombre, const QDate &fecha, QString *codigo = nullptr);

private:
    odbc::Conexion &m_cn;
    AlcanceClientes m_alcance;
    std::vector<FichaCliente> m_lista;
};

// A movement on a client's account. `monto` is the amount typed, without sign.
struct Movimiento
{
    qint64 idCliente = 0;
    int tipo = 0;          // kind code (tipo_deposito)
    Decimal monto;
    QDate fecha;
    QTime hora;
    QString motivo;
    QString grupo;         // the login's centre code
    qint64 idUsuario = 0;
    QString ipPublica;
    QString mac;
};

struct ResultadoMovimiento
{
    enum class Estado { Guardado, SaldoInsuficiente, ClienteInexistente };
    Estado estado = Estado::ClienteInexistente;
    Decimal saldo;         // the balance read under the lock (before the movement)
    qint64 idJugadas = 0;
};

// Whether a kind code is a credit (prize or fund).
bool esCredito(int tipo);

// The public address as stored with a movement: a dotted address of at most 15 characters,
// or empty.
QString direccionPublica(const QString &ip);

// Records a movement in one transaction with the client's row locked: the balance test of a
// play (clients of type 1 are never held to their balance; a client without movements has
// 0) and the insert. Credits take no balance test. Throws odbc::ErrorBD.
ResultadoMovimiento registrarMovimiento(odbc::Conexion &cn, const Movimiento &m);

// The receipt "REGISTRO DE JUGADA".
struct Recibo
{
    QString centro;        // the login's centre name
    QDate fecha;
    QTime hora;
    QString juego;         // the kind's caption
    Decimal monto;         // the amount typed, without sign
};
ImpresoCrudo reciboCrudo(const Recibo &r);
ImpresoGrafico reciboGrafico(const Recibo &r);
// Prints the receipt on the channel as its port says.
CanalImpresion::Resultado imprimirRecibo(const Recibo &r);

// The on-screen history of a client between two dates, both included (kind 6 left out).
odbc::Resultado historial(odbc::Conexion &cn, qint64 idCliente, const QDate &desde,
                          const QDate &hasta);
// Stages report 39 in the local report database: empties rpt_jugadas_clientes and fills it
// with the client's movements between the two dates, ordered by date. Returns the rows
// staged. Throws odbc::ErrorBD.
int prepararReporte(odbc::Conexion &central, odbc::Conexion &local, qint64 idCliente,
                    const QDate &desde, const QDate &hasta);

} // namespace admin
