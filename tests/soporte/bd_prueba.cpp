#include "bd_prueba.h"

#include "dialogos_guion.h"

#include "core/sesion.h"
#include "plataforma/ajustes.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#ifndef HIPICO_FUENTES_DIR
#error "HIPICO_FUENTES_DIR must name the project's source folder"
#endif
#ifndef HIPICO_BINARIOS_DIR
#error "HIPICO_BINARIOS_DIR must name the build folder"
#endif

namespace servidor_prueba {
namespace {

QString leer(const QString &archivo)
{
    QFile f(carpeta() + QLatin1Char('/') + archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Makes sure the server is up (the CTest fixture normally did it already).
void asegurarServidor()
{
    static bool listo = false;
    if (listo)
        return;
    const QString pid = leer(QStringLiteral("mysqld.pid"));
    if (pid.isEmpty() || !QFile::exists(QStringLiteral("/proc/") + pid)) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        // Test data is thrown away: commits need not be flushed one by one.
        p.start(fuentes() + QStringLiteral("/scripts/db-start.sh"),
                {carpeta(), QStringLiteral("--rapido")});
        p.waitForFinished(120000);
    }
    listo = true;
}

} // namespace

QString fuentes()
{
    return QStringLiteral(HIPICO_FUENTES_DIR);
}

QString binarios()
{
    return QStringLiteral(HIPICO_BINARIOS_DIR);
}

int correrHerramienta(const QString &nombre, const QString &casa, const QStringList &argumentos,
                      const QByteArray &entrada, QString *salida)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), casa);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    p.setProcessEnvironment(env);
    p.start(binarios() + QStringLiteral("/src/") + nombre, argumentos);
    if (!p.waitForStarted())
        return -1;
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        return -1;
    if (salida)
        *salida = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString carpeta()
{
    const QByteArray e = qgetenv("HIPICO_PRUEBA_BD");
    return e.isEmpty() ? QStringLiteral(HIPICO_BINARIOS_DIR "/prueba-bd") : QString::fromLocal8Bit(e);
}

int puerto()
{
    asegurarServidor();
    return leer(QStringLiteral("port")).toInt();
}

QString usuario()
{
    return QStringLiteral("hipico_admin");
}

QString clave()
{
    asegurarServidor();
    return leer(QStringLiteral("admin.pass"));
}

QString cadena(const QString &basedatos, const QString &charset)
{
    return cadenaDe(usuario(), clave(), basedatos, charset);
}

int puertoSegundoNodo()
{
    const QByteArray e = qgetenv("HIPICO_PRUEBA_BD2");
    if (e.isEmpty())
        return 0;
    QFile f(QString::fromLocal8Bit(e) + QStringLiteral("/port"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().toInt() : 0;
}

QString cadenaDe(const QString &cuenta, const QString &contrasena, const QString &basedatos,
                 const QString &charset, int servidor)
{
    odbc::CadenaConexion c;
    c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("UID"), cuenta)
        .agregar(QStringLiteral("PWD"), contrasena)
        .agregar(QStringLiteral("PORT"), QString::number(servidor > 0 ? servidor : puerto()));
    if (!basedatos.isEmpty())
        c.agregar(QStringLiteral("DATABASE"), basedatos);
    if (!charset.isEmpty())
        c.agregar(QStringLiteral("CHARSET"), charset);
    c.agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
    return c.texto();
}

odbc::ConexionPtr conectar(const QString &basedatos)
{
    auto cn = std::make_shared<odbc::Conexion>();
    cn->abrir(cadena(basedatos));
    return cn;
}

} // namespace servidor_prueba

void PruebaBD::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    static QAtomicInt contador;
    basedatos = QStringLiteral("p%1_%2_%3")
                    .arg(QCoreApplication::applicationPid())
                    .arg(contador.fetchAndAddRelaxed(1))
                    .arg(QRandomGenerator::global()->bounded(1000000));
    auto admin = servidor_prueba::conectar();
    admin->ejecutar(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4")
                        .arg(odbc::Conexion::citar(basedatos)));
    // The program's account of this test, without rights until a schema is loaded.
    m_cuenta = basedatos;
    m_clave = QString::number(QRandomGenerator::global()->generate64(), 36)
              + QString::number(QRandomGenerator::global()->generate64(), 36);
    admin->ejecutar(QStringLiteral("CREATE USER %1@'127.0.0.1' IDENTIFIED BY %2")
                        .arg(odbc::Conexion::literal(m_cuenta), odbc::Conexion::literal(m_clave)));
    cn = servidor_prueba::conectar(basedatos);

    // The program's settings point at the test server and database.
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    Ajustes &a = Ajustes::instancia();
    for (const char *k : {"servidor", "local", "gestion"}) {
        const QString s = QString::fromLatin1(k);
        a.fijar(s + QStringLiteral("/host"), QStringLiteral("127.0.0.1"));
        a.fijar(s + QStringLiteral("/puerto"), servidor_prueba::puerto());
        a.fijar(s + QStringLiteral("/usuario"), servidor_prueba::usuario());
        a.fijar(s + QStringLiteral("/clave"), servidor_prueba::clave());
    }
    a.fijar(QStringLiteral("servidor/basedatos"), basedatos);
    a.fijar(QStringLiteral("seguridad/clave_encriptacion"), QStringLiteral("Kx7#pQ2!mZ"));
    a.fijar(QStringLiteral("seguridad/sumando"), 23);
    a.fijar(QStringLiteral("estacion/carpeta"), dir.filePath(QStringLiteral("estacion")));

    Sesion::reiniciar();
    DialogosGuion::instalar();
}

void PruebaBD::TearDown()
{
    Sesion::reiniciar();
    if (cn)
        cn->cerrar();
    cn.reset();
    if (cnGestion)
        cnGestion->cerrar();
    cnGestion.reset();
    for (const QString &b : {basedatos, basedatosGestion}) {
        if (b.isEmpty())
            continue;
        try {
            auto admin = servidor_prueba::conectar();
            admin->ejecutar(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(odbc::Conexion::citar(b)));
        } catch (const odbc::ErrorBD &) {
        }
    }
    if (!m_cuenta.isEmpty()) {
        try {
            servidor_prueba::conectar()->ejecutar(
                QStringLiteral("DROP USER IF EXISTS %1@'127.0.0.1'")
                    .arg(odbc::Conexion::literal(m_cuenta)));
        } catch (const odbc::ErrorBD &) {
        }
    }
}

namespace {

// Runs an sql/ file of the project on a connection.
void cargarEn(odbc::Conexion &destino, const QString &archivoSql)
{
    QFile f(servidor_prueba::fuentes() + QStringLiteral("/sql/") + archivoSql);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivoSql.toStdString();
    destino.ejecutarScript(QString::fromUtf8(f.readAll()));
}

} // namespace

void PruebaBD::cargar(const QString &archivoSql)
{
    cargarEn(*administrador(), archivoSql);
    if (archivoSql == QLatin1String("central.sql"))
        concederPermisos(true);
}

odbc::ConexionPtr PruebaBD::otraConexion(int servidor) const
{
    auto otra = std::make_shared<odbc::Conexion>();
    if (!m_conPermisosCentral) {
        otra->abrir(servidor_prueba::cadenaDe(servidor_prueba::usuario(),
                                              servidor_prueba::clave(), basedatos,
                                              QStringLiteral("utf8mb4"), servidor));
        return otra;
    }
    otra->abrir(servidor_prueba::cadenaDe(m_cuenta, m_clave, basedatos, QStringLiteral("utf8mb4"),
                                          servidor));
    return otra;
}

odbc::ConexionPtr PruebaBD::administrador() const
{
    return servidor_prueba::conectar(basedatos);
}

void PruebaBD::concederPermisos(bool central)
{
    QFile f(servidor_prueba::fuentes() + QStringLiteral("/scripts/permisos-programa.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    // The same replacements as scripts/run-local.sh makes.
    const QString gestion = basedatosGestion.isEmpty() ? basedatos + QStringLiteral("_gestion")
                                                       : basedatosGestion;
    texto.replace(QStringLiteral("@CUENTA@"),
                  odbc::Conexion::literal(m_cuenta) + QStringLiteral("@'127.0.0.1'"));
    auto admin = servidor_prueba::conectar();
    for (const QString &sentencia : odbc::Conexion::dividirScript(texto)) {
        // Before the central schema exists, only the management database's rights.
        if (!central && !sentencia.contains(QLatin1String("@GESTION@")))
            continue;
        QString s = sentencia;
        s.replace(QStringLiteral("@CENTRAL@"), basedatos);
        s.replace(QStringLiteral("@GESTION@"), gestion);
        admin->ejecutar(s);
    }
    if (!central)
        return;
    m_conPermisosCentral = true;
    // From here on the test's connection and the program speak as the program's account.
    cn->abrir(servidor_prueba::cadenaDe(m_cuenta, m_clave, basedatos));
    Ajustes &a = Ajustes::instancia();
    for (const char *k : {"servidor", "gestion"}) {
        const QString s = QString::fromLatin1(k);
        a.fijar(s + QStringLiteral("/usuario"), m_cuenta);
        a.fijar(s + QStringLiteral("/clave"), m_clave);
    }
}

odbc::ConexionPtr PruebaBD::cargarGestion()
{
    if (cnGestion)
        return cnGestion;
    basedatosGestion = basedatos + QStringLiteral("_gestion");
    servidor_prueba::conectar()->ejecutar(
        QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4")
            .arg(odbc::Conexion::citar(basedatosGestion)));
    cargarEn(*servidor_prueba::conectar(basedatosGestion), QStringLiteral("gestion.sql"));
    concederPermisos(false);
    cnGestion = std::make_shared<odbc::Conexion>();
    cnGestion->abrir(servidor_prueba::cadenaDe(m_cuenta, m_clave, basedatosGestion));
    Ajustes &a = Ajustes::instancia();
    a.fijar(QStringLiteral("gestion/basedatos"), basedatosGestion);
    a.fijar(QStringLiteral("gestion/usuario"), m_cuenta);
    a.fijar(QStringLiteral("gestion/clave"), m_clave);
    return cnGestion;
}
