#include "conexion.h"
#include "cierre.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

namespace odbc {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC with 2-byte SQLWCHAR expected");

// The driver manager's environment and every connection object alive, so that the program's
// end can close them all. Never destroyed, so that a connection that a static object holds
// can still leave it when that object ends.
struct Registro
{
    std::mutex mutex;
    SQLHENV env = SQL_NULL_HENV;
    std::set<Conexion *> conexiones;
};

Registro &registro()
{
    static auto *r = new Registro;
    return *r;
}

SQLHENV entorno()
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> cerrojo(r.mutex);
    if (r.env == SQL_NULL_HENV) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &r.env);
        SQLSetEnvAttr(r.env, SQL_ATTR_ODBC_VERSION,
                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    return r.env;
}

const SQLWCHAR *wtexto(const QString &s)
{
    return reinterpret_cast<const SQLWCHAR *>(s.utf16());
}

// Collects the diagnostic records of a handle into an exception.
ErrorBD errorDe(SQLSMALLINT tipo, SQLHANDLE h, const QString &contexto)
{
    QString mensaje;
    QString estado;
    int nativo = 0;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR st[6] = {};
        SQLINTEGER nat = 0;
        SQLWCHAR texto[1024];
        SQLSMALLINT largo = 0;
        const SQLRETURN r = SQLGetDiagRecW(tipo, h, i, st, &nat, texto, 1024, &largo);
        if (!SQL_SUCCEEDED(r))
            break;
        if (i == 1) {
            estado = QString::fromUtf16(reinterpret_cast<const char16_t *>(st), 5);
            nativo = int(nat);
        }
        if (!mensaje.isEmpty())
            mensaje += QLatin1Char('\n');
        mensaje += QString::fromUtf16(reinterpret_cast<const char16_t *>(texto),
                                      qMin<int>(largo, 1023));
    }
    if (mensaje.isEmpty())
        mensaje = contexto;
    return ErrorBD(mensaje, estado, nativo);
}

void comprobar(SQLRETURN r, SQLSMALLINT tipo, SQLHANDLE h, const char *contexto)
{
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        throw errorDe(tipo, h, QString::fromLatin1(contexto));
}

// Buffers of the bound parameters; they live until the statement has run.
struct Enlace
{
    QByteArray bytes;
    qint64 entero = 0;
    double doble = 0;
    SQLLEN indicador = 0;
};

void enlazar(SQLHSTMT st, const Parametros &ps, std::vector<Enlace> &enlaces)
{
    enlaces.resize(ps.size());
    for (size_t i = 0; i < ps.size(); ++i) {
        const Valor &v = ps[i];
        Enlace &e = enlaces[i];
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN r = SQL_SUCCESS;
        switch (v.tipo()) {
        case Valor::Tipo::Nulo:
            e.indicador = SQL_NULL_DATA;
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                 &e.indicador);
            break;
        case Valor::Tipo::Entero:
            e.entero = v.aEntero();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                 &e.entero, 0, nullptr);
            break;
        case Valor::Tipo::Doble:
            e.doble = v.aDoble();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &e.doble,
                                 0, nullptr);
            break;
        case Valor::Tipo::Decimal: {
            const ::Decimal d = v.aDecimal();
            e.bytes = d.aTextoFijo(::Decimal::Escala).toLatin1();
            e.indicador = e.bytes.size();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 24,
                                 ::Decimal::Escala, e.bytes.data(), e.bytes.size(), &e.indicador);
            break;
        }
        case Valor::Tipo::Binario:
            e.bytes = v.aBinario();
            e.indicador = e.bytes.size();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY,
                                 qMax<SQLULEN>(1, e.bytes.size()), 0, e.bytes.data(),
                                 e.bytes.size(), &e.indicador);
            break;
        default: {
            // Texts, dates and times go as UTF-8 text of the connection's character set,
            // with an explicit length (an embedded NUL survives); the server converts.
            e.bytes = v.aTexto().toUtf8();
            e.indicador = e.bytes.size();
            r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                 qMax<SQLULEN>(1, SQLULEN(e.bytes.size())), 0, e.bytes.data(),
                                 e.bytes.size() + 1, &e.indicador);
            break;
        }
        }
        comprobar(r, SQL_HANDLE_STMT, st, "No se pudo enlazar un parámetro");
    }
}

QByteArray leerBytes(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT tipoC, bool &nulo)
{
    nulo = false;
    QByteArray b;
    char buf[4096];
    const qsizetype terminador = tipoC == SQL_C_CHAR ? 1 : 0;
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(st, col, tipoC, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA)
            break;
        comprobar(r, SQL_HANDLE_STMT, st, "No se pudo leer un campo");
        if (ind == SQL_NULL_DATA) {
            nulo = true;
            return {};
        }
        const qsizetype cabe = qsizetype(sizeof buf) - terminador;
        if (r == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind > cabe)) {
            b.append(buf, cabe);
            continue;
        }
        b.append(buf, qsizetype(ind));
        break;
    }
    return b;
}

Valor leerCampo(SQLHSTMT st, SQLUSMALLINT col, const Columna &c)
{
    bool nulo = false;
    switch (c.tipoSql) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
        qint64 v = 0;
        SQLLEN ind = 0;
        comprobar(SQLGetData(st, col, SQL_C_SBIGINT, &v, sizeof v, &ind), SQL_HANDLE_STMT, st,
                  "No se pudo leer un campo");
        return ind == SQL_NULL_DATA ? Valor() : Valor(v);
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        double v = 0;
        SQLLEN ind = 0;
        comprobar(SQLGetData(st, col, SQL_C_DOUBLE, &v, sizeof v, &ind), SQL_HANDLE_STMT, st,
                  "No se pudo leer un campo");
        return ind == SQL_NULL_DATA ? Valor() : Valor(v);
    }
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        const QByteArray b = leerBytes(st, col, SQL_C_CHAR, nulo);
        if (nulo)
            return {};
        const QString t = QString::fromLatin1(b);
        if (c.decimales <= ::Decimal::Escala) {
            if (auto d = ::Decimal::desdeTexto(t))
                return Valor(*d);
        }
        return Valor(t);
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        const QString t = QString::fromLatin1(leerBytes(st, col, SQL_C_CHAR, nulo));
        if (nulo)
            return {};
        return Valor(QDate::fromString(t.left(10), Qt::ISODate)); // zero date: not valid
    }
    case SQL_TYPE_TIME:
    case SQL_TIME: {
        const QString t = QString::fromLatin1(leerBytes(st, col, SQL_C_CHAR, nulo));
        if (nulo)
            return {};
        const QTime h = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
        return h.isValid() ? Valor(h) : Valor(t);
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        const QString t = QString::fromLatin1(leerBytes(st, col, SQL_C_CHAR, nulo));
        if (nulo)
            return {};
        return Valor(QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        const QByteArray b = leerBytes(st, col, SQL_C_BINARY, nulo);
        return nulo ? Valor() : Valor(b);
    }
    default: {
        const QByteArray b = leerBytes(st, col, SQL_C_CHAR, nulo);
        return nulo ? Valor() : Valor(QString::fromUtf8(b));
    }
    }
}

QString atributoTexto(SQLHSTMT st, SQLUSMALLINT col, SQLUSMALLINT campo)
{
    char16_t buf[256] = {};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(st, col, campo, buf, sizeof buf, &largo, nullptr)))
        return {};
    return QString::fromUtf16(buf, qMin<qsizetype>(largo / 2, 255));
}

} // namespace

CadenaConexion &CadenaConexion::agregar(const QString &clave, const QString &valor)
{
    QString v = valor;
    if (v.contains(QRegularExpression(QStringLiteral("[;{}=\\[\\]()]")))
        || v != v.trimmed()) {
        v.replace(QStringLiteral("}"), QStringLiteral("}}"));
        v = QLatin1Char('{') + v + QLatin1Char('}');
    }
    m_texto += clave + QLatin1Char('=') + v + QLatin1Char(';');
    return *this;
}

Conexion::Conexion()
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> cerrojo(r.mutex);
    r.conexiones.insert(this);
}

Conexion::~Conexion()
{
    cerrar();
    Registro &r = registro();
    const std::lock_guard<std::mutex> cerrojo(r.mutex);
    r.conexiones.erase(this);
}

void cerrarTodas()
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> cerrojo(r.mutex);
    for (Conexion *cn : r.conexiones)
        cn->cerrar();
    if (r.env != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, r.env);
        r.env = SQL_NULL_HENV;
    }
}

int conexionesAbiertas()
{
    Registro &r = registro();
    const std::lock_guard<std::mutex> cerrojo(r.mutex);
    return int(std::count_if(r.conexiones.cbegin(), r.conexiones.cend(),
                             [](const Conexion *cn) { return cn->abierta(); }));
}

void Conexion::abrir(const QString &cadena, int segundosEspera)
{
    abrir(QStringList{cadena}, segundosEspera);
}

void Conexion::abrir(const QStringList &cadenas, int segundosEspera)
{
    cerrar();
    m_cadenas = cadenas.isEmpty() ? QStringList{QString()} : cadenas;
    m_segundosEspera = segundosEspera;
    abrirDesde(0);
}

// Tries the addresses in order from `desde`, round, and keeps the first that answers; the
// error of the last one when none does.
void Conexion::abrirDesde(int desde)
{
    const int n = int(m_cadenas.size());
    std::optional<ErrorBD> error;
    for (int i = 0; i < n; ++i) {
        const int k = (desde + i) % n;
        m_actual = k;
        m_cadena = m_cadenas.at(k);
        try {
            conectar(m_cadena, n > 1);
            return;
        } catch (const ErrorBD &e) {
            error = e;
        }
    }
    throw *error;
}

void Conexion::conectar(const QString &cadena, bool exigirQuorum)
{
    soltar();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, entorno(), &dbc)))
        throw ErrorBD(QStringLiteral("No se pudo crear la conexión"), {}, ErrorBD::NoConectado);
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(SQLLEN(m_segundosEspera)), 0);
    // The driver bounds the wait for the server's greeting only by CONN_TIMEOUT: neither the
    // login timeout nor READ_TIMEOUT covers it, and a server that takes the link and never
    // speaks would hold the window for ever.
    QString conLimite = cadena;
    if (!cadena.contains(QLatin1String("CONN_TIMEOUT="), Qt::CaseInsensitive)) {
        if (!conLimite.isEmpty() && !conLimite.endsWith(QLatin1Char(';')))
            conLimite += QLatin1Char(';');
        conLimite += QStringLiteral("CONN_TIMEOUT=%1;").arg(qMax(1, m_segundosEspera));
    }
    QElapsedTimer reloj;
    reloj.start();
    const SQLRETURN r = SQLDriverConnectW(dbc, nullptr,
                                          const_cast<SQLWCHAR *>(wtexto(conLimite)), SQL_NTS,
                                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        const ErrorBD e = errorDe(SQL_HANDLE_DBC, dbc, QStringLiteral("No se pudo conectar"));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        // Nothing was sent yet: a link that broke while it was being made is no lost answer,
        // and one that stayed silent the whole time allowed is a server that does not answer,
        // as for a statement that waited too long.
        if (reloj.elapsed() >= 1000LL * qMax(1, m_segundosEspera) - 100)
            throw ErrorBD(e.mensaje(), QStringLiteral("HYT00"), ErrorBD::NoConectado);
        if (e.esConexionPerdida())
            throw ErrorBD(e.mensaje(), e.estado(), ErrorBD::NoConectado);
        throw e;
    }
    m_dbc = dbc;
    m_abierta = true;
    m_perdida = false;
    m_enTransaccion = false;
    m_claves.clear();
    // The session's id, to tell later whether a statement whose answer was lost still runs;
    // the server's own name for itself, to tell later whether that session was on it; and
    // whether the server is a node of a cluster (a server built without it has no such
    // variable: it is not).
    m_idSesion = 0;
    m_servidor.clear();
    m_nodoCluster = false;
    bool sinQuorum = false;
    bool sinIdentidad = false;
    for (const QString &sql :
         {QStringLiteral("SELECT CONNECTION_ID(), CONCAT(@@hostname, ':', @@port), @@wsrep_on"),
          QStringLiteral("SELECT CONNECTION_ID(), CONCAT(@@hostname, ':', @@port)")}) {
        try {
            const Resultado res = ejecutarEn(sentenciaDirecta(), false, sql, {}, false);
            if (!res.filas.empty()) {
                const std::vector<Valor> &f = res.filas.front();
                m_idSesion = f[0].aEntero();
                m_servidor = f[1].aTexto();
                m_nodoCluster = f.size() > 2 && f[2].aEntero() != 0;
            }
            break;
        } catch (const ErrorBD &e) {
            descartarDirecta();
            if (e.esConexionPerdida()) {
                sinIdentidad = true;
                break;
            }
        }
    }
    // With other addresses to go to, a node outside its cluster's quorum is not kept: it
    // would refuse the first statement.
    if (exigirQuorum && m_nodoCluster) {
        try {
            const Resultado res = ejecutarEn(
                sentenciaDirecta(), false,
                QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                               "WHERE VARIABLE_NAME = 'WSREP_READY'"),
                {}, false);
            sinQuorum = res.filas.empty()
                        || res.filas.front().front().aTexto() != QLatin1String("ON");
        } catch (const ErrorBD &) {
            descartarDirecta();
            sinQuorum = true;
        }
    }
    // A link that could not tell its session or its kind of server (a node that has not
    // joined its cluster's quorum runs the driver's own SET statements and refuses the rest)
    // is not kept, one address or several: once the node answered, its statements would take
    // it for a lone server, whose transactions end otherwise, and a lost answer there could
    // not wait for its session.
    if (sinIdentidad || (exigirQuorum && sinQuorum)) {
        soltar();
        throw ErrorBD(QStringLiteral("El servidor no está listo para atender (nodo sin quórum)"),
                      QStringLiteral("08S01"), ErrorBD::NoConectado);
    }
}

void Conexion::cerrar()
{
    m_cadena.clear();
    m_cadenas.clear();
    soltar();
}

void Conexion::soltar()
{
    if (!m_dbc)
        return;
    descartarGuardadas();
    descartarDirecta();
    if (m_abierta) {
        // A transaction still open is rolled back by the server when the link closes.
        SQLDisconnect(m_dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    m_dbc = nullptr;
    m_abierta = false;
    m_enTransaccion = false;
    m_autocommitApagado = false;
    m_puntoTransaccion = false;
    m_idSesion = 0;
}

void Conexion::exigirAbierta() const
{
    if (!m_abierta)
        throw ErrorBD(QStringLiteral("La conexión con la base de datos no está abierta"),
                      QStringLiteral("08003"), ErrorBD::NoConectado);
}

void Conexion::marcarPerdida(const ErrorBD &e)
{
    if (!m_perdida) {
        m_sesionPerdida = m_idSesion;
        m_servidorPerdida = m_servidor;
        m_perdidaSinQuorum = e.esNodoSinQuorum();
    }
    // The lost session is no longer this connection's: it may still be running on the
    // server, and the link opened next has an id of its own.
    m_idSesion = 0;
    m_perdida = true;
    descartarGuardadas();
    descartarDirecta();
}

// A lost link (or a first attempt that failed) is opened again before the next statement,
// never in the middle of a transaction: the statements before the loss are gone with it.
void Conexion::asegurarAbierta()
{
    if ((m_abierta && !m_perdida) || m_cadena.isEmpty()) {
        exigirAbierta();
        return;
    }
    if (m_enTransaccion)
        throw ErrorBD(QStringLiteral("Se perdió la conexión durante la transacción"),
                      QStringLiteral("08S01"), 2013);
    // On the next address: the one in use broke or left its cluster's quorum.
    abrirDesde(m_actual + 1);
}

namespace {

// Whether a statement is worth keeping prepared. The driver prepares on the server every
// statement with parameters and every query anyway (prepare, run, close: three commands);
// kept, the next run is one command. Plain commands without parameters (START TRANSACTION,
// COMMIT, DDL) travel as text and stay so. A batch of several statements is never kept.
bool esConsulta(const QString &sql);

bool convieneGuardar(const QString &sql, bool conParametros)
{
    if (sql.contains(u';'))
        return false;
    return conParametros || esConsulta(sql);
}

} // namespace

void Conexion::fijarSentenciasGuardadas(int cuantas)
{
    m_maxGuardadas = qMax(0, cuantas);
    while (int(m_guardadas.size()) > m_maxGuardadas) {
        m_indiceGuardadas.remove(m_guardadas.back().first);
        SQLFreeHandle(SQL_HANDLE_STMT, m_guardadas.back().second);
        m_guardadas.pop_back();
    }
}

void Conexion::descartarGuardadas()
{
    for (auto &g : m_guardadas)
        SQLFreeHandle(SQL_HANDLE_STMT, g.second);
    m_guardadas.clear();
    m_indiceGuardadas.clear();
}

// The connection's handle for the statements that are not kept, made once and used again:
// making and freeing a handle takes a lock the driver manager shares among all connections
// of the process, which many windows selling at once would queue on.
void *Conexion::sentenciaDirecta()
{
    if (!m_directa) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &h)))
            throw errorDe(SQL_HANDLE_DBC, m_dbc, QStringLiteral("No se pudo crear la sentencia"));
        m_directa = h;
    }
    return m_directa;
}

void Conexion::descartarDirecta()
{
    if (m_directa)
        SQLFreeHandle(SQL_HANDLE_STMT, m_directa);
    m_directa = nullptr;
}

// The kept statement for this text, prepared now if it is new; null when the server refuses
// to prepare it (the caller then runs it directly, which reports any real error).
void *Conexion::sentenciaGuardada(const QString &sql)
{
    auto it = m_indiceGuardadas.find(sql);
    if (it != m_indiceGuardadas.end()) {
        m_guardadas.splice(m_guardadas.begin(), m_guardadas, *it);
        return m_guardadas.front().second;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &h)))
        return nullptr;
    const SQLRETURN r = SQLPrepareW(h, const_cast<SQLWCHAR *>(wtexto(sql)), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
        if (errorDe(SQL_HANDLE_STMT, h, {}).nativo() == 1461) // max_prepared_stmt_count
            fijarSentenciasGuardadas(0);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return nullptr;
    }
    m_guardadas.emplace_front(sql, h);
    m_indiceGuardadas.insert(sql, m_guardadas.begin());
    fijarSentenciasGuardadas(m_maxGuardadas);
    return h;
}

namespace {

bool esConsulta(const QString &sql)
{
    const QStringView v = QStringView(sql).trimmed();
    return v.startsWith(u"SELECT", Qt::CaseInsensitive)
           || v.startsWith(u"WITH", Qt::CaseInsensitive);
}

bool cambiaTablas(const QString &sql)
{
    const QStringView v = QStringView(sql).trimmed();
    for (const char16_t *p : {u"CREATE", u"ALTER", u"DROP", u"RENAME", u"TRUNCATE"})
        if (v.startsWith(QStringView(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// Errors after which a query is not run again: the transaction or the link is gone, or the
// server gave up waiting.
bool sinRepetir(const ErrorBD &e)
{
    const int n = e.nativo();
    return e.esConexionPerdida() || n == 1213 || n == 1205 || n == 1317 || n == 1969;
}

} // namespace

Resultado Conexion::ejecutarInterno(const QString &sql, const Parametros &parametros,
                                    bool conMetadatos)
{
    try {
        return ejecutarUnaVez(sql, parametros, conMetadatos);
    } catch (const ErrorBD &e) {
        // A link lost while the connection was idle shows at its next statement: a query
        // outside a transaction is run again on the link opened anew (it changed nothing).
        if (!e.esRespuestaPerdida() || m_enTransaccion || m_cadena.isEmpty()
            || !esConsulta(sql))
            throw;
    }
    return ejecutarUnaVez(sql, parametros, conMetadatos);
}

Resultado Conexion::ejecutarUnaVez(const QString &sql, const Parametros &parametros,
                                   bool conMetadatos)
{
    asegurarAbierta();
    // On a node of a cluster a transaction that another node's write ended while it was idle
    // is told at its next statement; but a statement handle run again (prepared before or
    // not) loses that notice in the driver, and the statement then runs on its own, outside
    // the transaction, committed at once. Inside a transaction there every statement goes on
    // a handle of its own, used once.
    const bool aparte = m_nodoCluster && m_enTransaccion;
    const bool guardar = !aparte && m_maxGuardadas > 0
                         && convieneGuardar(sql, !parametros.empty());
    if (!guardar && cambiaTablas(sql))
        descartarGuardadas(); // kept statements may describe the old tables
    SQLHSTMT h = guardar ? sentenciaGuardada(sql) : nullptr;
    if (h) {
        try {
            return ejecutarEn(h, true, sql, parametros, conMetadatos);
        } catch (const ErrorBD &e) {
            // A kept statement that failed is not trusted again; a broken link loses them
            // all. A query is run once more, freshly prepared, unless the failure ended the
            // transaction or the link: a table changed since it was prepared fails once.
            auto it = m_indiceGuardadas.find(sql);
            if (it != m_indiceGuardadas.end()) {
                m_guardadas.erase(*it);
                m_indiceGuardadas.erase(it);
                SQLFreeHandle(SQL_HANDLE_STMT, h);
            }
            if (e.esConexionPerdida())
                marcarPerdida(e);
            if (!esConsulta(sql) || sinRepetir(e))
                throw;
        }
    }
    if (aparte)
        descartarDirecta();
    try {
        return ejecutarEn(sentenciaDirecta(), false, sql, parametros, conMetadatos);
    } catch (const ErrorBD &e) {
        // A handle whose statement failed is not used again: after some failures (a wrong
        // number of values, found while preparing) the driver leaves it unfit for the next.
        descartarDirecta();
        if (e.esConexionPerdida())
            marcarPerdida(e);
        throw;
    }
}

Resultado Conexion::ejecutarEn(void *sentencia, bool preparada, const QString &sql,
                               const Parametros &parametros, bool conMetadatos)
{
    SQLHSTMT h = sentencia;
    std::vector<Enlace> enlaces;
    // A handle used before keeps the parameters of its last run (their buffers are gone).
    SQLFreeStmt(h, SQL_RESET_PARAMS);
    enlazar(h, parametros, enlaces);
    ++m_sentencias;
    const SQLRETURN r = preparada
                            ? SQLExecute(h)
                            : SQLExecDirectW(h, const_cast<SQLWCHAR *>(wtexto(sql)), SQL_NTS);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        throw errorDe(SQL_HANDLE_STMT, h, QStringLiteral("La sentencia falló"));
    try {
        Resultado res = leerResultado(h, conMetadatos);
        SQLFreeStmt(h, SQL_CLOSE);
        return res;
    } catch (const ErrorBD &) {
        SQLFreeStmt(h, SQL_CLOSE); // the handle is used again
        throw;
    }
}

Resultado Conexion::leerResultado(void *sentencia, bool conMetadatos)
{
    SQLHSTMT h = sentencia;
    Resultado res;
    SQLSMALLINT ncol = 0;
    SQLNumResultCols(h, &ncol);
    if (ncol <= 0) {
        SQLLEN n = 0;
        SQLRowCount(h, &n);
        res.afectadas = n;
        return res;
    }
    res.tieneFilas = true;
    res.columnas.resize(size_t(ncol));
    for (SQLSMALLINT i = 1; i <= ncol; ++i) {
        Columna &c = res.columnas[size_t(i - 1)];
        char16_t nombre[256] = {};
        SQLSMALLINT largo = 0, tipo = 0, dec = 0, nul = 0;
        SQLULEN tam = 0;
        comprobar(SQLDescribeColW(h, SQLUSMALLINT(i), reinterpret_cast<SQLWCHAR *>(nombre), 256,
                                  &largo, &tipo, &tam, &dec, &nul),
                  SQL_HANDLE_STMT, h, "No se pudo describir el resultado");
        c.nombre = QString::fromUtf16(nombre, qMin<qsizetype>(largo, 255));
        c.tipoSql = tipo;
        c.decimales = dec;
        if (conMetadatos) {
            c.tablaBase = atributoTexto(h, SQLUSMALLINT(i), SQL_DESC_BASE_TABLE_NAME);
            c.columnaBase = atributoTexto(h, SQLUSMALLINT(i), SQL_DESC_BASE_COLUMN_NAME);
            SQLLEN autoInc = 0;
            SQLColAttributeW(h, SQLUSMALLINT(i), SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0,
                             nullptr, &autoInc);
            c.autoIncremento = autoInc == SQL_TRUE;
        }
    }
    SQLRETURN r;
    while ((r = SQLFetch(h)) != SQL_NO_DATA) {
        comprobar(r, SQL_HANDLE_STMT, h, "No se pudo leer el resultado");
        std::vector<Valor> fila;
        fila.reserve(size_t(ncol));
        for (SQLSMALLINT i = 1; i <= ncol; ++i)
            fila.push_back(leerCampo(h, SQLUSMALLINT(i), res.columnas[size_t(i - 1)]));
        res.filas.push_back(std::move(fila));
    }
    while (SQL_SUCCEEDED(SQLMoreResults(h))) {
    }
    return res;
}

qint64 Conexion::ejecutar(const QString &sql, const Parametros &parametros)
{
    return ejecutarInterno(sql, parametros, false).afectadas;
}

Resultado Conexion::consultar(const QString &sql, const Parametros &parametros)
{
    return ejecutarInterno(sql, parametros, false);
}

Resultado Conexion::consultarConOrigen(const QString &sql, const Parametros &parametros)
{
    return ejecutarInterno(sql, parametros, true);
}

Valor Conexion::escalar(const QString &sql, const Parametros &parametros)
{
    Resultado r = ejecutarInterno(sql, parametros, false);
    if (r.filas.empty() || r.filas.front().empty())
        return {};
    return r.filas.front().front();
}

qint64 Conexion::ultimoId()
{
    return escalar(QStringLiteral("SELECT LAST_INSERT_ID()")).aEntero();
}

QStringList Conexion::dividirScript(const QString &script)
{
    QStringList sentencias;
    QString actual;
    QChar comilla;
    // As the command-line client: a line "DELIMITER //" makes "//" end the statements that
    // follow (a stored routine's body holds ';'), until the next such line.
    QString delimitador = QStringLiteral(";");
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (comilla.isNull() && actual.trimmed().isEmpty() && (i == 0 || script[i - 1] == u'\n')
            && QStringView(script).mid(i, 10).compare(u"DELIMITER ", Qt::CaseInsensitive) == 0) {
            qsizetype fin = script.indexOf(u'\n', i);
            if (fin < 0)
                fin = n;
            delimitador = script.mid(i + 10, fin - i - 10).trimmed();
            if (delimitador.isEmpty())
                delimitador = QStringLiteral(";");
            actual.clear();
            i = fin;
            continue;
        }
        if (!comilla.isNull()) {
            actual += c;
            if (c == u'\\' && comilla != u'`' && i + 1 < n) {
                actual += script[++i];
            } else if (c == comilla) {
                if (i + 1 < n && script[i + 1] == comilla)
                    actual += script[++i];
                else
                    comilla = QChar();
            }
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            comilla = c;
            actual += c;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-'
                   && (i + 2 >= n || script[i + 2].isSpace())) {
            while (i < n && script[i] != u'\n')
                ++i;
            actual += u'\n';
        } else if (c == u'#') {
            while (i < n && script[i] != u'\n')
                ++i;
            actual += u'\n';
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/'))
                ++i;
            ++i;
            actual += u' ';
        } else if (QStringView(script).mid(i, delimitador.size()) == delimitador) {
            if (!actual.trimmed().isEmpty())
                sentencias << actual.trimmed();
            actual.clear();
            i += delimitador.size() - 1;
        } else {
            actual += c;
        }
    }
    if (!actual.trimmed().isEmpty())
        sentencias << actual.trimmed();
    return sentencias;
}

void Conexion::ejecutarScript(const QString &script)
{
    for (const QString &s : dividirScript(script))
        ejecutar(s);
}

namespace {

// The mark a transaction on a node of a cluster opens with and checks before it commits.
const QString PuntoTransaccion = QStringLiteral("hipico_transaccion");

} // namespace

// A transaction is opened and ended by statements on a connection that stays in autocommit
// mode (on a node of a cluster, autocommit is off while the transaction lasts: see below).
// Switching the driver's autocommit attribute instead costs a round trip of its own at each
// end of every transaction.
void Conexion::iniciarTransaccion(Aislamiento aislamiento)
{
    asegurarAbierta();
    const auto iniciar = [&] {
        // The level holds for the next transaction only.
        if (aislamiento == Aislamiento::LecturaConfirmada)
            ejecutar(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        if (!m_nodoCluster) {
            ejecutar(QStringLiteral("START TRANSACTION"));
            return;
        }
        // On a node, a transaction that another node's write ended may not be told at the
        // statement it was running (a query then answers as if nothing happened), and the
        // statements after it would run on their own, each committed at once. Without
        // autocommit they open a new transaction instead, and the mark set here, gone with
        // the ended transaction, tells at the commit that the work was not done (see
        // confirmarCon).
        ejecutar(QStringLiteral("SET autocommit = 0"));
        m_autocommitApagado = true;
        ejecutar(QStringLiteral("SAVEPOINT ") + PuntoTransaccion);
        m_puntoTransaccion = true;
    };
    try {
        iniciar();
    } catch (const ErrorBD &e) {
        // A link lost while the connection was idle shows at its next statement. Nothing
        // was done yet: open it again and start.
        if (!e.esConexionPerdida() || m_cadena.isEmpty())
            throw;
        iniciar();
    }
    m_enTransaccion = true;
}

Resultado Conexion::iniciarTransaccionCon(const QString &sql, const Parametros &parametros)
{
    asegurarAbierta();
    const auto abrir = [&] {
        // On a node, as iniciarTransaccion: without autocommit while the transaction lasts,
        // and marked right after the statement began it.
        if (m_nodoCluster) {
            ejecutar(QStringLiteral("SET autocommit = 0"));
            m_autocommitApagado = true;
        }
        try {
            Resultado res = consultar(sql, parametros);
            if (m_nodoCluster) {
                m_enTransaccion = true;
                ejecutar(QStringLiteral("SAVEPOINT ") + PuntoTransaccion);
                m_puntoTransaccion = true;
            }
            return res;
        } catch (const ErrorBD &e) {
            // The statement may have started the transaction before it failed.
            if (!e.esConexionPerdida()) {
                m_enTransaccion = true;
                deshacer();
            }
            throw;
        }
    };
    Resultado r;
    try {
        r = abrir();
    } catch (const ErrorBD &e) {
        // As iniciarTransaccion: a link found lost at the first statement took with it
        // whatever that statement began (the server rolls back an open transaction of a
        // session that ends): open it again and start.
        if (!e.esConexionPerdida() || m_cadena.isEmpty())
            throw;
        r = abrir();
    }
    m_enTransaccion = true;
    return r;
}

void Conexion::confirmar()
{
    confirmarCon(QStringLiteral("COMMIT"));
}

void Conexion::confirmarCon(const QString &sql, const Parametros &parametros)
{
    exigirAbierta();
    if (m_perdida) {
        m_enTransaccion = false;
        throw ErrorBD(QStringLiteral("Se perdió la conexión durante la transacción"),
                      QStringLiteral("08S01"), 2013);
    }
    try {
        if (m_puntoTransaccion) {
            try {
                ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + PuntoTransaccion);
            } catch (const ErrorBD &e) {
                if (e.nativo() != 1305) // the mark does not exist
                    throw;
                throw ErrorBD(QStringLiteral("Otro nodo del clúster deshizo la transacción"),
                              QStringLiteral("40001"), 1213);
            }
        }
        ejecutar(sql, parametros);
    } catch (const ErrorBD &) {
        deshacer();
        throw;
    }
    m_enTransaccion = false;
    m_puntoTransaccion = false;
    restaurarAutocommit();
}

void Conexion::restaurarAutocommit()
{
    if (!m_autocommitApagado)
        return;
    m_autocommitApagado = false;
    if (!m_abierta || m_perdida)
        return; // a new link starts with it
    try {
        ejecutar(QStringLiteral("SET autocommit = 1"));
    } catch (const ErrorBD &) {
        // Statements outside a transaction must not run inside one: a link that cannot say
        // so is not used again (a lost one is opened anew already).
        if (m_abierta && !m_perdida)
            soltar();
    }
}

void Conexion::deshacer()
{
    // Whatever happens below, no transaction of ours is open any more: a closed or broken
    // link took it with it.
    m_enTransaccion = false;
    m_puntoTransaccion = false;
    if (!m_abierta || m_perdida) {
        m_autocommitApagado = false;
        return; // the server rolled it back when the link broke
    }
    try {
        ejecutar(QStringLiteral("ROLLBACK"));
    } catch (const ErrorBD &) {
        // A broken link rolls the transaction back on the server all the same.
    }
    restaurarAutocommit();
}

QStringList Conexion::clavePrimaria(const QString &tabla)
{
    const QString k = tabla.toLower();
    auto it = m_claves.constFind(k);
    if (it != m_claves.constEnd())
        return *it;
    const Resultado r = ejecutarInterno(
        QStringLiteral("SELECT column_name FROM information_schema.key_column_usage "
                       "WHERE table_schema = DATABASE() AND table_name = ? "
                       "AND constraint_name = 'PRIMARY' ORDER BY ordinal_position"),
        {tabla}, false);
    QStringList cols;
    for (const auto &f : r.filas)
        cols << f.front().aTexto();
    m_claves.insert(k, cols);
    return cols;
}

QString Conexion::literal(const QString &texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += QLatin1Char('\'');
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'\'': s += QStringLiteral("''"); break;
        case u'\\': s += QStringLiteral("\\\\"); break;
        case u'\0': s += QStringLiteral("\\0"); break;
        case u'\n': s += QStringLiteral("\\n"); break;
        case u'\r': s += QStringLiteral("\\r"); break;
        case 26: s += QStringLiteral("\\Z"); break;
        default: s += c;
        }
    }
    s += QLatin1Char('\'');
    return s;
}

QString Conexion::patronContiene(const QString &texto)
{
    QString patron = texto;
    patron.replace(u'!', QLatin1String("!!"))
        .replace(u'%', QLatin1String("!%"))
        .replace(u'_', QLatin1String("!_"));
    return QLatin1Char('%') + patron + QLatin1Char('%');
}

QString Conexion::citar(const QString &identificador)
{
    QString s = identificador;
    s.replace(QStringLiteral("`"), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

Transaccion::Transaccion(Conexion &cn, Aislamiento aislamiento) : m_cn(cn)
{
    m_cn.iniciarTransaccion(aislamiento);
}

Transaccion::Transaccion(Conexion &cn, const QString &sql, const Parametros &parametros)
    : m_cn(cn), m_apertura(cn.iniciarTransaccionCon(sql, parametros))
{
}

Transaccion::~Transaccion()
{
    if (!m_terminada)
        m_cn.deshacer();
}

bool repetirTrasInterbloqueo(Conexion &cn, const ErrorBD &e, int intento, int intentos)
{
    if (!e.esInterbloqueo())
        return false;
    if (!cn.esNodoCluster())
        return intento < intentos;
    if (intento >= qMax(intentos, 12))
        return false;
    const int tope = 5 * qMin(intento, 8);
    QThread::msleep(ulong(1 + QRandomGenerator::global()->bounded(tope)));
    // Outside any transaction (the one that failed is undone): a causal read waits for the
    // node to catch up. Should it fail, the work is repeated all the same and meets again.
    if (!cn.enTransaccion()) {
        try {
            leerAlDia(cn, [](Conexion &c) {
                c.consultar(QStringLiteral("SELECT 1"));
                return true;
            });
        } catch (const ErrorBD &) {
        }
    }
    return true;
}

bool leerAlDia(Conexion &cn, const std::function<bool(Conexion &)> &lectura)
{
    if (!cn.esNodoCluster())
        return lectura(cn);
    cn.ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    const auto restaurar = [&cn] {
        try {
            cn.ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = @@global.wsrep_sync_wait"));
        } catch (const ErrorBD &) {
            // A link lost meanwhile takes the session's value with it.
        }
    };
    bool hecho = false;
    try {
        hecho = lectura(cn);
    } catch (const ErrorBD &) {
        restaurar();
        throw;
    }
    restaurar();
    return hecho;
}

void Transaccion::confirmar()
{
    m_terminada = true;
    m_cn.confirmar();
}

void Transaccion::confirmarCon(const QString &sql, const Parametros &parametros)
{
    m_terminada = true;
    m_cn.confirmarCon(sql, parametros);
}

} // namespace odbc
