#include "soporte/bd_prueba.h"
#include "soporte/proxy_prueba.h"

#include "plataforma/odbc/recordset.h"
#include "plataforma/texto1252.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

using odbc::ErrorBD;
using odbc::Recordset;
using odbc::Valor;

namespace {

QString todosLosCodigos()
{
    QString s;
    for (int c = 0; c < 256; ++c)
        s += texto1252::caracter(c);
    return s;
}

} // namespace

class Odbc : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cn->ejecutar(QStringLiteral(
            "CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, nombre VARCHAR(40) NOT NULL "
            "DEFAULT '', monto DECIMAL(18,4) NOT NULL DEFAULT 0, estatus INT NOT NULL DEFAULT 0,"
            " fecha DATE NULL) ENGINE=InnoDB"));
    }
};

TEST_F(Odbc, EveryByteSurvivesALatin1ColumnThroughTheUtf8Connection)
{
    cn->ejecutar(QStringLiteral("CREATE TABLE llaves (id INT PRIMARY KEY, "
                                "llave VARCHAR(300) CHARACTER SET latin1 COLLATE latin1_bin)"));
    const QString todos = todosLosCodigos();
    ASSERT_EQ(todos.size(), 256);
    cn->ejecutar(QStringLiteral("INSERT INTO llaves VALUES (1, ?)"), {todos});

    // The server holds exactly the bytes 00..FF.
    QByteArray esperado;
    for (int c = 0; c < 256; ++c)
        esperado.append(char(c));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT HEX(llave) FROM llaves")).aTexto(),
              QString::fromLatin1(esperado.toHex().toUpper()));

    // And they come back as the same characters, also through a result set.
    Recordset rs;
    rs.abrir(cn, QStringLiteral("SELECT llave FROM llaves WHERE llave = ?"), {todos});
    ASSERT_FALSE(rs.eof());
    const QString leido = rs[QStringLiteral("LLAVE")].aTexto();
    EXPECT_EQ(leido.size(), 256);
    EXPECT_EQ(texto1252::codificar(leido), esperado);
}

TEST_F(Odbc, LongTextsTravelWholeBothWays)
{
    cn->ejecutar(QStringLiteral("CREATE TABLE largos (id INT PRIMARY KEY, u TEXT, "
                                "l TEXT CHARACTER SET latin1 COLLATE latin1_bin)"));
    for (int largo : {0, 1, 2047, 2048, 2049, 5000, 20000}) {
        QString u, l;
        for (int i = 0; i < largo; ++i) {
            u += QChar(char16_t(u"añ€z→"[i % 5]));
            l += texto1252::caracter(QRandomGenerator::global()->bounded(256));
        }
        cn->ejecutar(QStringLiteral("REPLACE INTO largos VALUES (1, ?, ?)"), {u, l});
        const odbc::Resultado r = cn->consultar(QStringLiteral("SELECT u, l FROM largos"));
        ASSERT_EQ(r.filas.size(), 1u);
        EXPECT_EQ(r.filas[0][0].aTexto(), u) << largo;
        EXPECT_EQ(r.filas[0][1].aTexto(), l) << largo;
    }
}

TEST_F(Odbc, TypedParametersAndFields)
{
    cn->ejecutar(QStringLiteral(
        "CREATE TABLE tipos (id INT PRIMARY KEY, e BIGINT, d DECIMAL(18,4), f DOUBLE, "
        "x VARCHAR(20), fe DATE, h TIME, fh DATETIME, n INT NULL)"));
    const QDate dia(2026, 12, 16);
    const QTime hora(13, 45, 7);
    const Decimal monto = *Decimal::desdeTexto(QStringLiteral("1234567.8901"));
    cn->ejecutar(QStringLiteral("INSERT INTO tipos VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {qint64(9000000000LL), monto, 0.25, QStringLiteral("Ñandú"), dia, hora,
                  QDateTime(dia, hora), Valor::nulo()});
    cn->ejecutar(QStringLiteral("INSERT INTO tipos (id, fe) VALUES (2, ?)"), {Valor::fechaCero()});

    Recordset rs;
    rs.abrir(cn, QStringLiteral("SELECT * FROM tipos ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("e")].aEntero(), 9000000000LL);
    EXPECT_EQ(rs[QStringLiteral("d")].tipo(), Valor::Tipo::Decimal);
    EXPECT_EQ(rs[QStringLiteral("d")].aDecimal(), monto);
    EXPECT_EQ(rs[QStringLiteral("f")].aDoble(), 0.25);
    EXPECT_EQ(rs[QStringLiteral("x")].aTexto(), QStringLiteral("Ñandú"));
    EXPECT_EQ(rs[QStringLiteral("fe")].aFecha(), dia);
    EXPECT_EQ(rs[QStringLiteral("h")].aHora(), hora);
    EXPECT_EQ(rs[QStringLiteral("fh")].aFechaHora(), QDateTime(dia, hora));
    EXPECT_TRUE(rs[QStringLiteral("n")].esNulo());
    rs.moveNext();
    EXPECT_FALSE(rs[QStringLiteral("fe")].esNulo());
    EXPECT_EQ(rs[QStringLiteral("fe")].aTexto(), QStringLiteral("0000-00-00"));
}

TEST_F(Odbc, ValuesNeverChangeTheStatement)
{
    const QString malicioso = QStringLiteral("x'); DROP TABLE t; --");
    cn->ejecutar(QStringLiteral("INSERT INTO t (nombre) VALUES (?)"), {malicioso});
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM t")).aTexto(), malicioso);
}

TEST_F(Odbc, CursorMovesBothWaysAndReadsFieldsByAnyCase)
{
    for (int i = 1; i <= 3; ++i)
        cn->ejecutar(QStringLiteral("INSERT INTO t (nombre) VALUES (?)"),
                     {QStringLiteral("n%1").arg(i)});
    Recordset rs;
    rs.abrir(cn, QStringLiteral("SELECT * FROM t ORDER BY id"));
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs[QStringLiteral("NOMBRE")].aTexto(), QStringLiteral("n1"));
    rs.moveLast();
    EXPECT_EQ(rs[QStringLiteral("Nombre")].aTexto(), QStringLiteral("n3"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs[QStringLiteral("nombre")], ErrorBD);
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs[QStringLiteral("nombre")].aTexto(), QStringLiteral("n2"));
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs[QStringLiteral("no_existe")], ErrorBD);

    Recordset vacio;
    vacio.abrir(cn, QStringLiteral("SELECT * FROM t WHERE id < 0"));
    EXPECT_TRUE(vacio.abierto());
    EXPECT_TRUE(vacio.eof());
    EXPECT_TRUE(vacio.bof());
}

TEST_F(Odbc, StatementWithoutRowsLeavesAClosedResultSet)
{
    Recordset rs;
    rs.abrir(cn, QStringLiteral("INSERT INTO t (nombre) VALUES (?)"), {QStringLiteral("a")});
    EXPECT_FALSE(rs.abierto());
    EXPECT_EQ(rs.afectadas(), 1);
    EXPECT_THROW(rs.moveNext(), ErrorBD);
    // The id of the row written (a cluster's nodes number in steps of their count).
    EXPECT_GT(cn->ultimoId(), 0);
    EXPECT_EQ(cn->ultimoId(), cn->escalar(QStringLiteral("SELECT id FROM t")).aEntero());
}

TEST_F(Odbc, EditModeUpdatesAddsAndCancels)
{
    cn->ejecutar(QStringLiteral("INSERT INTO t (nombre, monto) VALUES ('a', 1.5)"));
    Recordset rs;
    rs.abrir(cn, QStringLiteral("select * from t"), {}, Recordset::Modo::Edicion);
    rs.fijar(QStringLiteral("monto"), *Decimal::desdeTexto(QStringLiteral("2.75")));
    EXPECT_EQ(rs[QStringLiteral("monto")].aDecimal().aTexto(), QStringLiteral("2.75"));
    rs.update();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT monto FROM t")).aDecimal().aTexto(),
              QStringLiteral("2.75"));

    // Writing the value a row already holds is still a success.
    rs.fijar(QStringLiteral("monto"), rs[QStringLiteral("monto")]);
    EXPECT_NO_THROW(rs.update());

    rs.fijar(QStringLiteral("nombre"), QStringLiteral("descartado"));
    rs.cancelUpdate();
    EXPECT_EQ(rs[QStringLiteral("nombre")].aTexto(), QStringLiteral("a"));

    rs.addNew();
    rs.fijar(QStringLiteral("nombre"), QStringLiteral("nuevo"));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 2);
    // The id the server gave the new row, after the first one's.
    EXPECT_EQ(rs[QStringLiteral("id")].aEntero(),
              cn->escalar(QStringLiteral("SELECT id FROM t WHERE nombre = 'nuevo'")).aEntero());
    EXPECT_GT(rs[QStringLiteral("id")].aEntero(),
              cn->escalar(QStringLiteral("SELECT id FROM t WHERE nombre = 'a'")).aEntero());
    EXPECT_EQ(rs[QStringLiteral("estatus")].aEntero(), 0); // the server's default, read back
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 2);

    rs.borrar();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 1);

    Recordset lectura;
    lectura.abrir(cn, QStringLiteral("select * from t"));
    EXPECT_THROW(lectura.fijar(QStringLiteral("nombre"), QStringLiteral("x")), ErrorBD);
}

TEST_F(Odbc, OptimisticUpdateFailsWhenAnotherConnectionChangedTheRow)
{
    cn->ejecutar(QStringLiteral("INSERT INTO t (nombre, estatus) VALUES ('a', 0)"));
    Recordset rs;
    rs.abrir(cn, QStringLiteral("select * from t"), {}, Recordset::Modo::Edicion);

    otraConexion()->ejecutar(QStringLiteral("UPDATE t SET estatus = 1"));

    rs.fijar(QStringLiteral("nombre"), QStringLiteral("b"));
    try {
        rs.update();
        FAIL() << "the update should have met the changed row";
    } catch (const ErrorBD &e) {
        EXPECT_TRUE(e.esConflicto());
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM t")).aTexto(), QStringLiteral("a"));

    // A deleted row fails the same way.
    Recordset rs2;
    rs2.abrir(cn, QStringLiteral("select * from t"), {}, Recordset::Modo::Edicion);
    otraConexion()->ejecutar(QStringLiteral("DELETE FROM t"));
    rs2.fijar(QStringLiteral("nombre"), QStringLiteral("c"));
    EXPECT_THROW(rs2.update(), ErrorBD);
}

TEST_F(Odbc, FailedTransactionLeavesNothingBehind)
{
    EXPECT_THROW(odbc::enTransaccion(*cn,
                                     [&] {
                                         cn->ejecutar(QStringLiteral(
                                             "INSERT INTO t (nombre) VALUES ('uno')"));
                                         cn->ejecutar(QStringLiteral(
                                             "INSERT INTO no_existe VALUES (1)"));
                                     }),
                 ErrorBD);
    EXPECT_FALSE(cn->enTransaccion());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 0);

    odbc::enTransaccion(*cn, [&] {
        cn->ejecutar(QStringLiteral("INSERT INTO t (nombre) VALUES ('dos')"));
    });
    EXPECT_EQ(otraConexion()->escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 1);
}

// A transaction opened by a statement of its own, on a link that broke while idle and a
// server that cannot be reached again at once: the opening fails, and the connection is left
// outside any transaction, so that it reconnects for its next statement once the server is
// back (and is not kept believing it lost an open transaction).
TEST_F(Odbc, AnOpeningThatFindsTheServerGoneLeavesNoTransactionBehind)
{
    cn->ejecutar(QStringLiteral("CREATE PROCEDURE abrir_prueba() BEGIN START TRANSACTION; "
                                "INSERT INTO t (nombre) VALUES ('abierta'); SELECT 7; END"));
    auto proxy = std::make_unique<ProxyPrueba>(servidor_prueba::puerto());
    odbc::CadenaConexion cadena;
    cadena.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("UID"), servidor_prueba::usuario())
        .agregar(QStringLiteral("PWD"), servidor_prueba::clave())
        .agregar(QStringLiteral("PORT"), QString::number(proxy->puerto()))
        .agregar(QStringLiteral("DATABASE"), basedatos);
    odbc::Conexion c;
    c.abrir(cadena.texto());
    {
        odbc::Transaccion t(c, QStringLiteral("CALL abrir_prueba()"), {});
        EXPECT_EQ(t.apertura().filas.front().front().aEntero(), 7);
        EXPECT_TRUE(c.enTransaccion());
    }
    EXPECT_FALSE(c.enTransaccion());

    // The relay gone: the idle link breaks and nothing listens on its port any more.
    proxy.reset();
    EXPECT_THROW(odbc::Transaccion(c, QStringLiteral("CALL abrir_prueba()"), {}), ErrorBD);
    EXPECT_FALSE(c.enTransaccion());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 0);
}

// A server that takes the link and never speaks (the system completes the link; nobody reads
// it): opening a connection gives up within its wait and says the server does not answer,
// never that an answer was lost (nothing was sent).
TEST_F(Odbc, AConnectToAServerThatNeverGreetsEndsWithinItsWait)
{
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(mudo, 8), 0);
    ::getsockname(mudo, reinterpret_cast<sockaddr *>(&a), &largo);
    odbc::CadenaConexion cadena;
    cadena.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), QString::number(ntohs(a.sin_port)))
        .agregar(QStringLiteral("UID"), servidor_prueba::usuario())
        .agregar(QStringLiteral("PWD"), servidor_prueba::clave())
        .agregar(QStringLiteral("READ_TIMEOUT"), QStringLiteral("30"));
    odbc::Conexion c;
    QElapsedTimer reloj;
    reloj.start();
    bool agotado = false;
    bool perdida = true;
    try {
        c.abrir(cadena.texto(), 2);
    } catch (const ErrorBD &e) {
        agotado = e.esTiempoAgotado();
        perdida = e.esRespuestaPerdida();
    }
    EXPECT_TRUE(agotado);
    EXPECT_FALSE(perdida);
    EXPECT_GE(reloj.elapsed(), 1500);
    EXPECT_LT(reloj.elapsed(), 6000);
    EXPECT_FALSE(c.abierta());
    ::close(mudo);
}

TEST_F(Odbc, DeadlockVictimIsRetried)
{
    cn->ejecutar(QStringLiteral("INSERT INTO t (id, nombre) VALUES (1, 'a'), (2, 'b')"));
    auto otra = otraConexion();
    int intentos = 0;
    odbc::enTransaccion(*cn, [&] {
        ++intentos;
        cn->ejecutar(QStringLiteral("UPDATE t SET estatus = estatus + 1 WHERE id = 1"));
        if (intentos == 1) {
            // The other connection holds row 2 and waits for row 1 in the background, then
            // we ask for row 2: one of the two is chosen as the deadlock victim.
            otra->iniciarTransaccion();
            otra->ejecutar(QStringLiteral("UPDATE t SET estatus = estatus + 10 WHERE id = 2"));
            std::thread hilo([&] {
                try {
                    otra->ejecutar(
                        QStringLiteral("UPDATE t SET estatus = estatus + 10 WHERE id = 1"));
                    otra->confirmar();
                } catch (const ErrorBD &) {
                    otra->deshacer();
                }
            });
            QThread::msleep(300);
            try {
                cn->ejecutar(QStringLiteral("UPDATE t SET estatus = estatus + 1 WHERE id = 2"));
            } catch (...) {
                hilo.join();
                throw;
            }
            hilo.join();
        } else {
            cn->ejecutar(QStringLiteral("UPDATE t SET estatus = estatus + 1 WHERE id = 2"));
        }
    });
    // Whichever side lost, our unit of work ran to the end exactly once in effect.
    const auto filas = cn->consultar(QStringLiteral("SELECT estatus FROM t ORDER BY id")).filas;
    EXPECT_EQ(filas[0][0].aEntero() % 10, 1);
    EXPECT_EQ(filas[1][0].aEntero() % 10, 1);
}

TEST(OdbcSinServidor, UnreachableServerAndScripts)
{
    odbc::Conexion c;
    odbc::CadenaConexion cad;
    cad.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), QStringLiteral("1"))
        .agregar(QStringLiteral("UID"), QStringLiteral("x"));
    EXPECT_THROW(c.abrir(cad.texto(), 2), ErrorBD);
    EXPECT_FALSE(c.abierta());
    EXPECT_THROW(c.ejecutar(QStringLiteral("SELECT 1")), ErrorBD);

    const QStringList s = odbc::Conexion::dividirScript(QStringLiteral(
        "-- comentario; con punto y coma\nCREATE TABLE a (x VARCHAR(3) DEFAULT ';');\n"
        "/* otro; */ INSERT INTO a VALUES ('it''s;');\n\nSELECT `a;b` FROM a;  "));
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[0].startsWith(QStringLiteral("CREATE TABLE a")));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("('it''s;')")));
    EXPECT_EQ(s[2], QStringLiteral("SELECT `a;b` FROM a"));

    // A stored routine's body between DELIMITER lines stays one statement.
    const QStringList r = odbc::Conexion::dividirScript(QStringLiteral(
        "SELECT 1;\nDELIMITER $$\nCREATE PROCEDURE p() BEGIN SELECT 1; SELECT ';$'; END$$\n"
        "delimiter ;\nSELECT 2;"));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1], QStringLiteral("CREATE PROCEDURE p() BEGIN SELECT 1; SELECT ';$'; END"));
    EXPECT_EQ(r[2], QStringLiteral("SELECT 2"));
}

TEST_F(Odbc, PasswordsWithSpecialCharactersConnect)
{
    const QString usuario = basedatos + QStringLiteral("_u");
    // Account statements take no parameters: the values go as escaped literals.
    // (The driver trims blanks around connection-string values, so none end in one.)
    const QString clave = QStringLiteral("a;b}c{d=e'\\' OR 1 --");
    cn->ejecutar(QStringLiteral("CREATE USER %1@'127.0.0.1' IDENTIFIED BY %2")
                     .arg(odbc::Conexion::literal(usuario), odbc::Conexion::literal(clave)));
    odbc::Conexion c;
    odbc::CadenaConexion cad;
    cad.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), QString::number(servidor_prueba::puerto()))
        .agregar(QStringLiteral("UID"), usuario)
        .agregar(QStringLiteral("PWD"), clave);
    EXPECT_NO_THROW(c.abrir(cad.texto()));
    EXPECT_EQ(c.escalar(QStringLiteral("SELECT 1")).aEntero(), 1);
    c.cerrar();
    cn->ejecutar(QStringLiteral("DROP USER %1@'127.0.0.1'").arg(odbc::Conexion::literal(usuario)));
}

namespace {

qint64 estadoSesion(odbc::Conexion &c, const QString &variable)
{
    return c.escalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.session_status "
                                    "WHERE VARIABLE_NAME = ?"),
                     {variable})
        .aTexto()
        .toLongLong();
}

} // namespace

// Statements with parameters and queries are prepared once per connection and kept, a few at
// most; a kept statement that fails, a changed table or a broken link never leave a wrong
// statement behind.
TEST_F(Odbc, KeptStatementsArePreparedOnceAndSurviveFailuresAndChanges)
{
    const QString insertar = QStringLiteral("INSERT INTO t (id, nombre) VALUES (?, ?)");
    const QString leer = QStringLiteral("SELECT * FROM t WHERE id = ?");
    cn->ejecutar(insertar, {1, QStringLiteral("uno")});
    const qint64 preparadas = estadoSesion(*cn, QStringLiteral("Com_stmt_prepare"));
    for (int i = 2; i <= 5; ++i) {
        cn->ejecutar(insertar, {i, QStringLiteral("n%1").arg(i)});
        EXPECT_EQ(cn->consultar(leer, {i}).filas.front()[1].aTexto(), QStringLiteral("n%1").arg(i));
    }
    // One more prepare (the status query itself was kept before the count was read).
    EXPECT_EQ(estadoSesion(*cn, QStringLiteral("Com_stmt_prepare")), preparadas + 1);

    // A duplicate fails and the same statement works afterwards.
    EXPECT_THROW(cn->ejecutar(insertar, {1, QStringLiteral("otra vez")}), ErrorBD);
    EXPECT_EQ(cn->ejecutar(insertar, {6, QStringLiteral("seis")}), 1);

    // Types of the values may change between runs, NULL included.
    EXPECT_TRUE(cn->consultar(leer, {QStringLiteral("6")}).filas.size() == 1);
    EXPECT_TRUE(cn->consultar(leer, {Valor::nulo()}).filas.empty());

    // The table changes under a kept query: the next run sees its new columns.
    EXPECT_EQ(cn->consultar(leer, {1}).columnas.size(), 5u);
    otraConexion()->ejecutar(QStringLiteral("ALTER TABLE t ADD COLUMN extra INT NOT NULL DEFAULT 7"));
    const odbc::Resultado r = cn->consultar(leer, {1});
    ASSERT_EQ(r.columnas.size(), 6u);
    EXPECT_EQ(r.filas.front()[5].aEntero(), 7);
    EXPECT_EQ(r.filas.front()[1].aTexto(), QStringLiteral("uno"));

    // At most as many as allowed are kept; the least recently used goes first.
    cn->fijarSentenciasGuardadas(2);
    EXPECT_LE(cn->sentenciasGuardadas(), 2);
    for (int i = 0; i < 5; ++i)
        cn->escalar(QStringLiteral("SELECT ? + %1").arg(i), {1});
    EXPECT_EQ(cn->sentenciasGuardadas(), 2);
    cn->fijarSentenciasGuardadas(0);
    EXPECT_EQ(cn->sentenciasGuardadas(), 0);
    EXPECT_EQ(cn->escalar(leer, {2}).aEntero(), 2);
    EXPECT_EQ(cn->sentenciasGuardadas(), 0);
    cn->fijarSentenciasGuardadas(odbc::Conexion::SentenciasGuardadasPorDefecto);

    // The server drops the link: a query outside a transaction runs again on the link opened
    // anew, its statements prepared anew; the lost session is remembered.
    EXPECT_EQ(cn->escalar(leer, {3}).aEntero(), 3);
    const qint64 id = cn->escalar(QStringLiteral("SELECT CONNECTION_ID()")).aEntero();
    EXPECT_EQ(cn->idSesion(), id);
    otraConexion()->ejecutar(QStringLiteral("KILL %1").arg(id));
    EXPECT_EQ(cn->escalar(leer, {3}).aEntero(), 3);
    EXPECT_EQ(cn->sentenciasGuardadas(), 1);
    EXPECT_EQ(cn->sesionPerdida(), id);
    EXPECT_NE(cn->idSesion(), id);
}

// The statements a connection does not keep run one after another on one handle of its own:
// each gets its own parameters and result, after failures and in transactions too.
TEST_F(Odbc, StatementsNotKeptShareOneHandleSafely)
{
    cn->fijarSentenciasGuardadas(0);
    const QString insertar = QStringLiteral("INSERT INTO t (id, nombre) VALUES (?, ?)");
    EXPECT_EQ(cn->ejecutar(insertar, {1, QStringLiteral("uno")}), 1);
    EXPECT_THROW(cn->ejecutar(insertar, {1, QStringLiteral("otra vez")}), ErrorBD);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM t WHERE id = ?"), {1}).aTexto(),
              QStringLiteral("uno"));
    // No parameters after a run with two; a failed query, then a result read whole.
    EXPECT_EQ(cn->consultar(QStringLiteral("SELECT 1, 2 UNION SELECT 3, 4")).filas.size(), 2u);
    EXPECT_THROW(cn->consultar(QStringLiteral("SELECT * FROM no_existe WHERE id = ?"), {1}),
                 ErrorBD);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT ? + ? + ?"), {1, 2, 3}).aEntero(), 6);
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(insertar, {2, QStringLiteral("dos")});
        t.confirmar();
    }
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(insertar, {3, QStringLiteral("tres")});
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM t")).aTexto(),
              QStringLiteral("1,2"));
    EXPECT_EQ(cn->sentenciasGuardadas(), 0);
}

// Two windows change the same rows at once, each row guarded by its state, each change a
// transaction that also reads and writes a second table; on a cluster the two windows are on
// two nodes, where another node's write ends a transaction. Each row is changed by one window,
// which alone is told so, and nothing of the other window's attempt is left.
TEST_F(Odbc, TwoWindowsOnTwoNodesChangeEachGuardedRowOnceAndWhole)
{
    const int filas = 400;
    cn->ejecutar(QStringLiteral("CREATE TABLE registro (id INT AUTO_INCREMENT PRIMARY KEY, "
                                "fila INT NOT NULL, ventana INT NOT NULL) ENGINE=InnoDB"));
    cn->ejecutar(QStringLiteral("INSERT INTO t (id) SELECT seq FROM seq_1_to_%1").arg(filas));
    const int segundo = servidor_prueba::puertoSegundoNodo();
    odbc::ConexionPtr ventanas[2] = {otraConexion(), otraConexion(segundo)};
    std::vector<int> hechas[2];
    QStringList fallos[2];
    std::vector<std::thread> hilos;
    for (int v = 0; v < 2; ++v) {
        hilos.emplace_back([&, v] {
            odbc::Conexion &c = *ventanas[v];
            for (int fila = 1; fila <= filas; ++fila) {
                try {
                    const bool hecha = odbc::enTransaccion(c, [&] {
                        if (c.ejecutar(QStringLiteral("UPDATE t SET estatus = 1, nombre = ? "
                                                      "WHERE id = ? AND estatus = 0"),
                                       {QString::number(v), fila})
                            != 1)
                            return false;
                        c.escalar(QStringLiteral("SELECT COUNT(*) FROM registro WHERE fila = ?"),
                                  {fila});
                        c.ejecutar(QStringLiteral("INSERT INTO registro (fila, ventana) "
                                                  "VALUES (?, ?)"),
                                   {fila, v});
                        return true;
                    });
                    if (hecha)
                        hechas[v].push_back(fila);
                } catch (const ErrorBD &e) {
                    fallos[v] << e.mensaje();
                }
            }
        });
    }
    for (std::thread &h : hilos)
        h.join();
    EXPECT_TRUE(fallos[0].isEmpty()) << fallos[0].join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(fallos[1].isEmpty()) << fallos[1].join(QStringLiteral("; ")).toStdString();
    if (segundo > 0)
        cn->ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));

    // Each row was changed by the one window told so, and its record is that window's alone.
    std::vector<int> quien(size_t(filas) + 1, -1);
    int dobles = 0;
    for (int v = 0; v < 2; ++v) {
        for (int fila : hechas[v]) {
            if (quien[size_t(fila)] >= 0)
                ++dobles;
            quien[size_t(fila)] = v;
        }
    }
    EXPECT_EQ(dobles, 0);
    for (const auto &f : cn->consultar(QStringLiteral("SELECT id, estatus, nombre FROM t")).filas) {
        const int fila = int(f[0].aEntero());
        ASSERT_EQ(f[1].aEntero(), 1) << fila;
        EXPECT_EQ(f[2].aTexto(), QString::number(quien[size_t(fila)])) << fila;
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM registro")).aEntero(), filas);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM registro r JOIN t ON t.id = r.fila "
                                         "WHERE t.nombre <> CAST(r.ventana AS CHAR)"))
                  .aEntero(),
              0);
}
