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
        proxy = std::make_unique<ProxyPrueba>(servidor_prueba::puerto());
        odbc::CadenaConexion c;
        c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
            .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
            .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
            .agregar(QStringLiteral("PORT"), QString::number(proxy->puerto()))
            .agregar(QStringLiteral("UID"), cuenta)
            .agregar(QStringLiteral("PWD"), clave)
            .agregar(QStringLiteral("DATABASE"), basedatos);
        programa.abrir(c.texto());
        otra = otraConexion();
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
