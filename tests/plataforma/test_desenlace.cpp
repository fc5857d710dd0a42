// The outcome of a commit whose answer was lost, asked while the lost session still runs on
// the server: what is read counts only once that session is gone.
#include "soporte/bd_prueba.h"
#include "soporte/proxy_prueba.h"

#include "plataforma/odbc/desenlace.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <memory>
#include <thread>

using odbc::Conexion;
using odbc::Desenlace;
using odbc::ErrorBD;

class DesenlacePerdido : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cn->ejecutar(QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, "
                                    "nombre VARCHAR(20) NOT NULL) ENGINE=InnoDB"));
        cn->ejecutar(QStringLiteral("INSERT INTO t VALUES (1, 'libre'), (2, 'libre')"));
        // The last step of the work, as the sale's closing routine: it writes a row that
        // another window may hold, then commits. It runs as its caller, as the program's do.
        cn->ejecutar(QStringLiteral("CREATE PROCEDURE cerrar_prueba(p_id INT) "
                                    "SQL SECURITY INVOKER BEGIN "
                                    "UPDATE t SET nombre = 'hecho' WHERE id = p_id; COMMIT; END"));
        // An account with the program's rights: rows, and the routine it calls.
        cuenta = QStringLiteral("prog%1").arg(QRandomGenerator::global()->bounded(100000000));
        const QString clave =
            QStringLiteral("Clave-%1").arg(QRandomGenerator::global()->bounded(100000000));
        const QString sujeto = Conexion::literal(cuenta) + QStringLiteral("@'127.0.0.1'");
        const QString bd = Conexion::citar(basedatos);
        cn->ejecutar(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2")
                         .arg(sujeto, Conexion::literal(clave)));
        cn->ejecutar(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO %2")
                         .arg(bd, sujeto));
        cn->ejecutar(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1.cerrar_prueba TO %2")
                         .arg(bd, sujeto));
        this->clave = clave;
        proxy = std::make_unique<ProxyPrueba>(servidor_prueba::puerto());
        programa.abrir(cadena(proxy->puerto()));
        otra = otraConexion();
    }

    // The program's connection string to the server through `puerto`; a row is waited for
    // `esperaBloqueo` seconds at most (0: the server's default).
    QString cadena(int puerto, int esperaBloqueo = 0) const
    {
        odbc::CadenaConexion c;
        if (esperaBloqueo > 0)
            c.agregar(QStringLiteral("INITSTMT"),
                      QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                          .arg(esperaBloqueo));
        c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
            .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
            .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
            .agregar(QStringLiteral("PORT"), QString::number(puerto))
            .agregar(QStringLiteral("UID"), cuenta)
            .agregar(QStringLiteral("PWD"), clave)
            .agregar(QStringLiteral("DATABASE"), basedatos);
        return c.texto();
    }

    void TearDown() override
    {
        if (soltar.joinable())
            soltar.join();
        otra->deshacer();
        programa.cerrar();
        proxy.reset();
        cn->ejecutar(QStringLiteral("DROP USER IF EXISTS %1@'127.0.0.1'")
                         .arg(Conexion::literal(cuenta)));
        PruebaBD::TearDown();
    }

    // The work writes row 2, then its closing call waits for row 1; the link is cut as soon
    // as the call reaches the server. Returns the lost session's id once it is seen waiting.
    qint64 perderRespuesta()
    {
        proxy->cortarAlEnviarCommit();
        programa.iniciarTransaccion();
        programa.ejecutar(QStringLiteral("UPDATE t SET nombre = 'hecho' WHERE id = ?"), {2});
        bool perdida = false;
        try {
            programa.confirmarCon(QStringLiteral("CALL cerrar_prueba(?)"), {1});
        } catch (const ErrorBD &e) {
            perdida = e.esRespuestaPerdida();
        }
        EXPECT_TRUE(perdida);
        const qint64 id = programa.sesionPerdida();
        const QDeadlineTimer plazo(10000);
        while (!esperando(id) && !plazo.hasExpired())
            QThread::msleep(20);
        EXPECT_TRUE(esperando(id));
        return id;
    }
    // The session runs the closing call's update of row 1 (InnoDB may report the wait for the
    // row a while after it began, so the statement itself is looked at too).
    bool esperando(qint64 id) const
    {
        return cn->escalar(QStringLiteral("SELECT (SELECT COUNT(*) "
                                          "FROM information_schema.INNODB_TRX "
                                          "WHERE trx_mysql_thread_id = ? "
                                          "AND trx_state = 'LOCK WAIT') + "
                                          "(SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                          "WHERE ID = ? AND INFO LIKE 'UPDATE t SET%')"),
                           {id, id})
                   .aEntero()
               >= 1;
    }
    bool viva(qint64 id) const
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                          "WHERE ID = ?"),
                           {id})
                   .aEntero()
               == 1;
    }
    // How many of the two rows the work wrote.
    qint64 escritas() const
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE nombre = 'hecho'"))
            .aEntero();
    }
    // The other window lets row 1 go after `ms`.
    void soltarEn(int ms)
    {
        soltar = std::thread([this, ms] {
            QThread::msleep(quint64(ms));
            otra->confirmar();
        });
    }

    std::unique_ptr<ProxyPrueba> proxy;
    Conexion programa;
    odbc::ConexionPtr otra;
    std::thread soltar;
    QString cuenta;
    QString clave;
};

// The three outcomes, each asked while the lost session still waits for the row. Done: the
// row is let go while the look-up watches, the session commits, and the look-up says so
// (reading at once would find nothing and say "not done"). Not done: the row stays held, the
// look-up ends the session after half its time, and the work is rolled back for good.
// Unknown: the server cannot be reached; the session is left alone and may still commit.
TEST_F(DesenlacePerdido, TheOutcomeIsReadOnlyOnceTheLostSessionIsGone)
{
    const struct
    {
        const char *caso;
        int soltarMs; // when the other window lets the row go (0: after the look-up)
        bool rechazar;
        Desenlace esperado;
        qint64 escritasAlFinal;
    } casos[] = {
        {"hecho", 400, false, Desenlace::Hecho, 2},
        {"no hecho", 0, false, Desenlace::NoHecho, 0},
        {"desconocido", 0, true, Desenlace::Desconocido, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cn->ejecutar(QStringLiteral("UPDATE t SET nombre = 'libre'"));
        // Another window holds row 1.
        otra->iniciarTransaccion();
        otra->consultar(QStringLiteral("SELECT * FROM t WHERE id = 1 FOR UPDATE"));
        const int cortes = proxy->cortesTrasCommit();
        const qint64 id = perderRespuesta();
        EXPECT_EQ(proxy->cortesTrasCommit(), cortes + 1);
        proxy->rechazar(c.rechazar);
        if (c.soltarMs > 0)
            soltarEn(c.soltarMs);
        QElapsedTimer reloj;
        reloj.start();
        const Desenlace d = odbc::averiguar(
            programa, [this](Conexion &) { return escritas() == 2; }, 3000);
        EXPECT_EQ(d, c.esperado);
        EXPECT_LT(reloj.elapsed(), 6000);
        if (c.esperado == Desenlace::Desconocido)
            EXPECT_TRUE(viva(id));
        else
            EXPECT_FALSE(viva(id));
        proxy->rechazar(false);
        if (soltar.joinable())
            soltar.join();
        if (otra->enTransaccion())
            otra->confirmar();
        // What the look-up said holds: the work is whole or absent, and stays so. The session
        // nobody could end goes on and commits once the row is free.
        const QDeadlineTimer plazo(5000);
        while (escritas() != c.escritasAlFinal && !plazo.hasExpired())
            QThread::msleep(20);
        EXPECT_EQ(escritas(), c.escritasAlFinal);
        if (viva(id))
            cn->ejecutar(QStringLiteral("KILL CONNECTION %1").arg(id));
    }
}

// A node that lost its cluster's quorum answers every statement 1047, the commit too, while
// its link stays open. The work is then as a lost answer: the look-up moves to the next
// address when the connection has several (here the server itself, past the node that the
// proxy plays), and says what the server holds; with one address it keeps trying that one,
// and answers once the node is back in its quorum.
TEST_F(DesenlacePerdido, ANodeWithoutQuorumIsALostLinkAndTheNextAddressIsAsked)
{
    const struct
    {
        const char *caso;
        bool dosDirecciones;
        bool commitLlega; // the server committed before the node was cut off
        Desenlace esperado;
    } casos[] = {
        {"committed, asked on the next address", true, true, Desenlace::Hecho},
        {"refused, asked on the next address", true, false, Desenlace::NoHecho},
        {"refused, one address", false, false, Desenlace::Desconocido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cn->ejecutar(QStringLiteral("UPDATE t SET nombre = 'libre'"));
        if (c.dosDirecciones)
            programa.abrir(QStringList{cadena(proxy->puerto()),
                                       cadena(servidor_prueba::puerto())});
        else
            programa.abrir(cadena(proxy->puerto()));
        const qint64 id = programa.idSesion();
        programa.iniciarTransaccion();
        programa.ejecutar(QStringLiteral("UPDATE t SET nombre = 'hecho' WHERE id = ?"), {2});
        if (c.commitLlega)
            proxy->sinQuorumTrasCommit();
        else
            proxy->sinQuorum(true);
        bool perdida = false;
        try {
            programa.confirmar();
        } catch (const ErrorBD &e) {
            EXPECT_TRUE(e.esNodoSinQuorum()) << e.mensaje().toStdString();
            perdida = e.esRespuestaPerdida();
        }
        EXPECT_TRUE(perdida);
        EXPECT_EQ(programa.sesionPerdida(), id);
        // The node stays out of its quorum.
        proxy->sinQuorum(true);
        const auto hecho = [this](Conexion &) { return escritas() == 1; };
        EXPECT_EQ(odbc::averiguar(programa, hecho, 1500), c.esperado);
        if (c.esperado == Desenlace::Desconocido) {
            // Back in its quorum: the same address answers, the lost session is gone.
            proxy->sinQuorum(false);
            EXPECT_EQ(odbc::averiguar(programa, hecho, 3000), Desenlace::NoHecho);
        }
        EXPECT_FALSE(viva(id));
        EXPECT_EQ(escritas(), c.commitLlega ? 1 : 0);
        // The window goes on where it is now.
        EXPECT_EQ(programa.escalar(QStringLiteral("SELECT COUNT(*) FROM t")).aEntero(), 2);
        proxy->sinQuorum(false);
    }
}

// A link made while its node refuses every statement (1047: a node of a cluster that has not
// joined its quorum yet, right after the cluster started, say) cannot tell its session's id,
// nor whether the server is a node: kept, the next statements would take it for one server
// once the node answered (and the sale's closing routine, which there leaves the commit to
// the program, would leave its ticket uncommitted while the window prints it). With one
// address too it is not kept: opening fails, and the next statement opens it anew.
TEST_F(DesenlacePerdido, ALinkThatCannotTellItsSessionIsNotKept)
{
    proxy->sinQuorumSalvoSet(true);
    bool abierta = true;
    try {
        programa.abrir(cadena(proxy->puerto()));
    } catch (const ErrorBD &e) {
        abierta = false;
        EXPECT_TRUE(e.esSinConexion()) << e.mensaje().toStdString();
        EXPECT_FALSE(e.esRespuestaPerdida());
    }
    EXPECT_FALSE(abierta);
    // The node joins: the connection now used knows its session.
    proxy->sinQuorumSalvoSet(false);
    const qint64 id = programa.escalar(QStringLiteral("SELECT CONNECTION_ID()")).aEntero();
    EXPECT_EQ(programa.idSesion(), id);
    EXPECT_NE(id, 0);
}

// On a cluster the look-up may reach another node than the one the answer was lost on, where
// the lost session's id means nothing (ids repeat across nodes). It reads what the whole
// cluster committed; the work counts as not done once the lost session can commit nothing any
// more: at once when its node refused it for want of quorum, else after half the time (a row
// is waited for a shorter time than that, as the program's settings have it).
TEST_F(DesenlacePerdido, OnAnotherNodeTheLostSessionIsNotTakenForAnotherOne)
{
    const int segundo = servidor_prueba::puertoSegundoNodo();
    if (segundo == 0)
        GTEST_SKIP() << "the run has no second node (HIPICO_PRUEBA_BD2)";
    const struct
    {
        const char *caso;
        bool sinQuorum; // the node answers 1047 (else the link is cut as the call is sent)
        int soltarMs;   // when the other window lets row 1 go (0: after the look-up)
        Desenlace esperado;
        qint64 escritas;
    } casos[] = {
        {"committed, then out of quorum", true, 0, Desenlace::Hecho, 2},
        {"cut, committed while asked", false, 400, Desenlace::Hecho, 2},
        {"cut, never committed", false, 0, Desenlace::NoHecho, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cn->ejecutar(QStringLiteral("UPDATE t SET nombre = 'libre'"));
        programa.abrir(QStringList{cadena(proxy->puerto(), 1), cadena(segundo, 1)});
        const QString nodo = programa.servidor();
        if (c.sinQuorum) {
            programa.iniciarTransaccion();
            programa.ejecutar(QStringLiteral("UPDATE t SET nombre = 'hecho'"));
            proxy->sinQuorumTrasCommit();
            EXPECT_THROW(programa.confirmar(), ErrorBD);
            proxy->sinQuorum(true);
        } else {
            otra->iniciarTransaccion();
            otra->consultar(QStringLiteral("SELECT * FROM t WHERE id = 1 FOR UPDATE"));
            perderRespuesta();
            proxy->rechazar(true);
            if (c.soltarMs > 0)
                soltarEn(c.soltarMs);
        }
        EXPECT_EQ(programa.servidorSesionPerdida(), nodo);
        const Desenlace d = odbc::averiguar(
            programa, [](Conexion &p) {
                return p.escalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE nombre = 'hecho'"))
                           .aEntero()
                       == 2;
            },
            3000);
        EXPECT_EQ(d, c.esperado);
        EXPECT_NE(programa.servidor(), nodo); // asked on the second node
        proxy->sinQuorum(false);
        proxy->rechazar(false);
        if (soltar.joinable())
            soltar.join();
        if (otra->enTransaccion())
            otra->confirmar();
        // What the look-up said holds on the first node too, also once the row is free.
        QThread::msleep(1500);
        EXPECT_EQ(escritas(), c.escritas);
    }
}
