#pragma once

#include "plataforma/odbc/error.h"
#include "plataforma/odbc/valor.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace odbc {

using Parametros = std::vector<Valor>;

// Description of one column of a result.
struct Columna
{
    QString nombre;
    QString tablaBase;   // empty for computed columns
    QString columnaBase;
    int tipoSql = 0;
    int decimales = 0;
    bool autoIncremento = false;
};

// A result fetched in full: the column descriptions and the rows.
struct Resultado
{
    std::vector<Columna> columnas;
    std::vector<std::vector<Valor>> filas;
    bool tieneFilas = false; // false for statements that return no result (insert, update...)
    qint64 afectadas = 0;    // rows matched by an insert, update or delete
};

// Builds an ODBC connection string; values that need it are enclosed in braces.
class CadenaConexion
{
public:
    CadenaConexion &agregar(const QString &clave, const QString &valor);
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// How a transaction sees the work of others. Repetible, the server's default: every read sees
// the data as at the transaction's first one, and a locking read of a range also locks the
// gaps between its rows and after the last. LecturaConfirmada (READ COMMITTED): each statement
// sees what others had committed when it began, and a locking read locks only the rows it
// finds, never a gap.
enum class Aislamiento { Repetible, LecturaConfirmada };

// One ODBC connection. Used by one thread at a time; several threads use several connections.
class Conexion
{
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    // Opens the connection; throws ErrorBD when it cannot. The connection keeps the string:
    // once the link is lost (or when this first attempt failed), the next statement outside
    // a transaction opens it again at once.
    void abrir(const QString &cadena, int segundosEspera = 8);
    // The same with several addresses of one database (the nodes of a cluster), tried in
    // order; a node that is not in its cluster's quorum is passed over. A link lost later is
    // opened again on the next address, and so on round. One address is the case above; a
    // node that refuses to say which session the link has (not yet in its quorum) is not
    // kept with one address either.
    void abrir(const QStringList &cadenas, int segundosEspera = 8);
    bool abierta() const { return m_abierta; }
    void cerrar();
    // The server's id of the session now open (0 when none).
    qint64 idSesion() const { return m_idSesion; }
    // The id of the last session whose link was lost while a statement waited for its
    // answer (0 when none): that statement may still be running or may have taken effect.
    qint64 sesionPerdida() const { return m_sesionPerdida; }
    // The server the session now open is on ("host:port" as the server names itself), and
    // the one the lost session was on: after a move to another node of a cluster the lost
    // session's id means nothing on the new one.
    QString servidor() const { return m_servidor; }
    QString servidorSesionPerdida() const { return m_servidorPerdida; }
    // Whether the lost session's server refused it for want of quorum (1047): such a node
    // commits nothing, and the session was closed from this side.
    bool perdidaSinQuorum() const { return m_perdidaSinQuorum; }

    // Runs a statement; returns the rows it matched (insert, update, delete).
    qint64 ejecutar(const QString &sql, const Parametros &parametros = {});
    // Runs a statement and fetches its whole result.
    Resultado consultar(const QString &sql, const Parametros &parametros = {});
    // The same, with the table and column each field comes from (for editable result sets;
    // the driver answers these per column, which costs time on every query).
    Resultado consultarConOrigen(const QString &sql, const Parametros &parametros = {});
    // First field of the first row, or null.
    Valor escalar(const QString &sql, const Parametros &parametros = {});
    // The id the last insert of this connection generated.
    qint64 ultimoId();
    // Runs a file of statements separated by ';' (quotes and comments respected).
    void ejecutarScript(const QString &script);
    static QStringList dividirScript(const QString &script);

    // Transactions; prefer the Transaccion guard.
    void iniciarTransaccion(Aislamiento aislamiento = Aislamiento::Repetible);
    // Opens the transaction with a statement that starts it on the server (a stored routine
    // whose first step is START TRANSACTION) and answers what that statement returns, in one
    // round trip. A failure rolls back whatever it had begun.
    Resultado iniciarTransaccionCon(const QString &sql, const Parametros &parametros = {});
    void confirmar();
    // Ends the transaction with a statement that commits it on the server (a stored routine
    // whose last step is COMMIT, so that no round trip runs while its locks are held). A
    // failure rolls back, as for confirmar; a lost answer leaves the outcome unknown.
    void confirmarCon(const QString &sql, const Parametros &parametros = {});
    void deshacer();
    bool enTransaccion() const { return m_enTransaccion; }

    // Whether the server is a node of a Galera cluster (wsrep on). There a transaction may be
    // ended by a conflicting write another node committed, also while it waits for its next
    // statement; the next statement then fails with a deadlock (1213) and the work is repeated.
    // A query the end came upon may answer as if nothing happened: a transaction there runs
    // without autocommit and checks at its commit that it is still the one it began, else
    // the commit fails with a deadlock too.
    bool esNodoCluster() const { return m_nodoCluster; }

    // Primary key columns of a table of the current database (cached).
    QStringList clavePrimaria(const QString &tabla);

    // Statements sent to the server by this connection so far (commits and rollbacks
    // included), for benchmarks and tests that count round trips.
    qint64 sentenciasEnviadas() const { return m_sentencias; }

    // Statements with parameters and queries are prepared on the server once and kept, the
    // most recently used first, up to this many per connection (0: none kept; each is then
    // prepared, run and closed every time). Kept statements count against the server's
    // max_prepared_stmt_count; when it is reached the connection stops keeping them.
    void fijarSentenciasGuardadas(int cuantas);
    int sentenciasGuardadas() const { return int(m_guardadas.size()); }
    static constexpr int SentenciasGuardadasPorDefecto = 16;

    // The value of "column LIKE ? ESCAPE '!'" that finds the typed text anywhere in the column
    // and nothing wider: "%", "_" and "!" in it match only themselves, and so does a backslash
    // (no escape character there).
    static QString patronContiene(const QString &texto);

    static QString citar(const QString &identificador);
    // A text written as a quoted literal, for the few statements that take no parameters
    // (account statements such as CREATE USER). Everything else binds its values.
    static QString literal(const QString &texto);

private:
    void exigirAbierta() const;
    Resultado ejecutarInterno(const QString &sql, const Parametros &parametros, bool conMetadatos);
    Resultado ejecutarUnaVez(const QString &sql, const Parametros &parametros, bool conMetadatos);
    Resultado ejecutarEn(void *sentencia, bool preparada, const QString &sql,
                         const Parametros &parametros, bool conMetadatos);
    static Resultado leerResultado(void *sentencia, bool conMetadatos);
    void *sentenciaGuardada(const QString &sql);
    void descartarGuardadas();
    void *sentenciaDirecta();
    void descartarDirecta();

    void asegurarAbierta();
    void marcarPerdida(const ErrorBD &e);
    void abrirDesde(int desde);
    void conectar(const QString &cadena, bool exigirQuorum);
    void soltar();
    void restaurarAutocommit();

    void *m_dbc = nullptr;
    QString m_cadena; // the address in use
    QStringList m_cadenas;
    int m_actual = 0;
    QString m_servidor;
    QString m_servidorPerdida;
    bool m_perdidaSinQuorum = false;
    int m_segundosEspera = 8;
    qint64 m_idSesion = 0;
    qint64 m_sesionPerdida = 0;
    bool m_perdida = false;
    bool m_abierta = false;
    bool m_enTransaccion = false;
    bool m_nodoCluster = false;
    // On a node of a cluster, inside a transaction of iniciarTransaccion: autocommit is off
    // and the transaction's mark is set.
    bool m_autocommitApagado = false;
    bool m_puntoTransaccion = false;
    qint64 m_sentencias = 0;
    QHash<QString, QStringList> m_claves;
    // Prepared statements kept, most recently used first.
    std::list<std::pair<QString, void *>> m_guardadas;
    QHash<QString, std::list<std::pair<QString, void *>>::iterator> m_indiceGuardadas;
    int m_maxGuardadas = SentenciasGuardadasPorDefecto;
    void *m_directa = nullptr; // the handle of the statements that are not kept
};

using ConexionPtr = std::shared_ptr<Conexion>;

// Rolls back unless committed. One per unit of work; not nested.
class Transaccion
{
public:
    explicit Transaccion(Conexion &cn, Aislamiento aislamiento = Aislamiento::Repetible);
    // Opened by a statement of its own (Conexion::iniciarTransaccionCon); apertura() holds
    // its answer.
    Transaccion(Conexion &cn, const QString &sql, const Parametros &parametros);
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;
    void confirmar();
    void confirmarCon(const QString &sql, const Parametros &parametros = {});
    const Resultado &apertura() const { return m_apertura; }

private:
    Conexion &m_cn;
    bool m_terminada = false;
    Resultado m_apertura;
};

// Whether a unit of work that failed with `e` at its attempt `intento` is to be run again:
// when the server chose it as the victim of a deadlock, up to `intentos` attempts on one
// server. A node of a cluster, where writes of other nodes end transactions at commit far
// more often, allows more attempts and waits a little (a few milliseconds, more at each
// attempt, at random) before the next one, so that the windows that met do not meet again;
// then it waits until the node has applied what the cluster had committed (the write that
// ended the work among it), so that the work repeated reads it and does not meet it again.
bool repetirTrasInterbloqueo(Conexion &cn, const ErrorBD &e, int intento, int intentos = 4);

// Runs `lectura`; on a node of a cluster once the node has applied every write the cluster
// had certified when it was asked (wsrep_sync_wait), so that it sees what another node
// committed. On one server it runs as it is.
bool leerAlDia(Conexion &cn, const std::function<bool(Conexion &)> &lectura);

// Runs a unit of work in a transaction, repeating it a few times when the server chose it
// as the victim of a deadlock. The work must be repeatable from scratch.
template<typename F>
auto enTransaccion(Conexion &cn, F &&trabajo, int intentos = 4,
                   Aislamiento aislamiento = Aislamiento::Repetible)
{
    for (int i = 1;; ++i) {
        try {
            Transaccion t(cn, aislamiento);
            if constexpr (std::is_void_v<decltype(trabajo())>) {
                trabajo();
                t.confirmar();
                return;
            } else {
                auto r = trabajo();
                t.confirmar();
                return r;
            }
        } catch (const ErrorBD &e) {
            if (!repetirTrasInterbloqueo(cn, e, i, intentos))
                throw;
        }
    }
}

} // namespace odbc
