/*
 * Runs a benchmark program against a MariaDB server of its own, which shell scripts start and stop
 * in a folder of the build. What the code knows of the running server, such as its port, password
 * and process id, it reads back from files in that folder, so the server must be started before
 * anything connects. A run goes through one function that fixes the order: arguments, settings,
 * the caller's preparation, a wait until the server is idle, the benchmarks, the stop. The
 * caller's preparation can use the remaining helpers to pin cores, create the database and load
 * tables.
 */
#include "servidor_bench.h"

#include "plataforma/ajustes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace bench {

Servidor::Servidor(const QString &carpeta, const QString &basedatos)
    : m_carpeta(QStringLiteral(HIPICO_BINARIOS_DIR "/") + carpeta), m_basedatos(basedatos)
{}

void Servidor::arrancar() const
{
    // As the tests' server: commits flushed about once a second (bench/README.md).
    QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-start.sh"),
                      {m_carpeta, QStringLiteral("--rapido")});
    // HIPICO_BENCH_NUCLEOS_SERVIDOR=0-3 HIPICO_BENCH_NUCLEOS_VENTANILLAS=4-7 (taskset lists)
    // keep the server and the program's windows on separate cores.
    const auto fijar = [](const char *variable, const QString &pid) {
        // Pinning is optional: with the variable unset or no process id known, nothing runs. The
        // -a option applies the list to every thread the process already has, not just its main
        // one.
        const QString nucleos = qEnvironmentVariable(variable);
        if (!nucleos.isEmpty() && !pid.isEmpty())
            QProcess::execute(QStringLiteral("taskset"),
                              {QStringLiteral("-a"), QStringLiteral("-p"), QStringLiteral("-c"),
                               nucleos, pid});
    };
    // The pid file is read only here, after the start script has returned.
    fijar("HIPICO_BENCH_NUCLEOS_SERVIDOR", leer(QStringLiteral("mysqld.pid")));
    fijar("HIPICO_BENCH_NUCLEOS_VENTANILLAS", QString::number(getpid()));
    // The server's thread pool counts the cores it saw when it started: one group of threads
    // per core it keeps.
    int nucleos = 0;
    // Counts the cores of a taskset list: "0-3,6" splits into "0-3", which adds 3 - 0 + 1 = 4, and
    // "6", which adds 1, giving 5.
    for (const QString &tramo : qEnvironmentVariable("HIPICO_BENCH_NUCLEOS_SERVIDOR")
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList extremos = tramo.split(QLatin1Char('-'));
        nucleos += extremos.size() == 2 ? extremos[1].toInt() - extremos[0].toInt() + 1 : 1;
    }
    // With no list the count stays 0 and the server keeps its own pool size. The connection names
    // no database because the default one may not exist yet.
    if (nucleos > 0)
        conectar(QString())->ejecutar(
            QStringLiteral("SET GLOBAL thread_pool_size = %1").arg(nucleos));
}

void Servidor::detener() const
{
    QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-stop.sh"), {m_carpeta});
}

// A missing file and an empty one both give an empty string, which callers take as "no value".
// Trimming drops the final newline, which would otherwise end up in the connection string or the
// /proc path.
QString Servidor::leer(const QString &archivo) const
{
    QFile f(m_carpeta + QLatin1Char('/') + archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

odbc::ConexionPtr Servidor::conectar(const QString &basedatos) const
{
    odbc::CadenaConexion c;
    c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), leer(QStringLiteral("port")))
        .agregar(QStringLiteral("UID"), QStringLiteral("hipico_admin"))
        .agregar(QStringLiteral("PWD"), leer(QStringLiteral("admin.pass")))
        .agregar(QStringLiteral("CHARSET"), QStringLiteral("utf8mb4"))
        .agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
    // Leaving DATABASE out lets a connection open before the default database exists, as
    // crearCentral needs.
    if (!basedatos.isEmpty())
        c.agregar(QStringLiteral("DATABASE"), basedatos);
    auto cn = std::make_shared<odbc::Conexion>();
    cn->abrir(c.texto());
    return cn;
}

// Destroys whatever the default database held. The buffer pool size is a global variable, so it
// holds for the whole server and not just for this database.
odbc::ConexionPtr Servidor::crearCentral(qint64 bufferPool) const
{
    {
        auto cn = conectar(QString());
        const QString base = odbc::Conexion::citar(m_basedatos);
        cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + base);
        cn->ejecutar(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(base));
        cn->ejecutar(QStringLiteral("SET GLOBAL innodb_buffer_pool_size = %1").arg(bufferPool));
    }
    // This connection opens inside the default database, so it has to come after the CREATE above;
    // the script's tables then land there.
    auto cn = conectar();
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/central.sql"));
    ddl.open(QIODevice::ReadOnly);
    cn->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    return cn;
}

// The returned vector holds the pointers of argv itself, not copies. Without the option `boletos`
// keeps the caller's value; "--boletos=500" gives 1000, and so does text that is not a number,
// since atoll reads it as 0.
std::vector<char *> argumentos(int argc, char **argv, qint64 &boletos)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--boletos=", 10) == 0)
            boletos = std::max(1000LL, std::atoll(argv[i] + 10));
        else
            args.push_back(argv[i]);
    }
    return args;
}

void ajustes(const QString &archivo)
{
    Ajustes::usarArchivo(archivo);
    Ajustes::instancia().fijar(QStringLiteral("seguridad/clave_encriptacion"),
                               QStringLiteral("Kx7#pQ2!mZ"));
    Ajustes::instancia().fijar(QStringLiteral("seguridad/sumando"), 23);
}

namespace {

// Builds each index as text ready for ALTER TABLE, for example "KEY `ix` (`a`,`b`)". The columns
// are joined by commas without spaces, and cargaMasiva relies on that to cut the index name out.
QStringList indicesSecundarios(odbc::Conexion &cn, const QString &tabla)
{
    QStringList definiciones;
    const auto r = cn.consultar(
        QStringLiteral("SELECT index_name, non_unique, GROUP_CONCAT(CONCAT('`', column_name, '`') "
                       "ORDER BY seq_in_index) FROM information_schema.statistics "
                       "WHERE table_schema = DATABASE() AND table_name = ? "
                       "AND index_name <> 'PRIMARY' GROUP BY index_name, non_unique"),
        {tabla});
    for (const auto &f : r.filas) {
        definiciones << QStringLiteral("%1 `%2` (%3)")
                            .arg(f[1].aEntero() ? QStringLiteral("KEY")
                                                : QStringLiteral("UNIQUE KEY"),
                                 f[0].aTexto(), f[2].aTexto());
    }
    return definiciones;
}

} // namespace

void cargaMasiva(odbc::Conexion &cn, const QString &tabla, const QString &insercion)
{
    // Read before the drop: afterwards the server no longer knows these definitions.
    const QStringList indices = indicesSecundarios(cn, tabla);
    // The name is the second field from the end, split at spaces, which works for both "KEY `ix`
    // (`a`)" and "UNIQUE KEY `ix` (`a`)".
    QStringList quitar;
    for (const QString &d : indices)
        quitar << QStringLiteral("DROP INDEX ") + d.section(QLatin1Char(' '), -2, -2);
    if (!quitar.isEmpty())
        cn.ejecutar(QStringLiteral("ALTER TABLE %1 %2")
                        .arg(tabla, quitar.join(QStringLiteral(", "))));
    cn.ejecutar(insercion);
    // Duplicates under a unique secondary index show up here, when it is added again, and not
    // during the insert.
    QStringList poner;
    for (const QString &d : indices)
        poner << QStringLiteral("ADD ") + d;
    if (!poner.isEmpty())
        cn.ejecutar(QStringLiteral("ALTER TABLE %1 %2")
                        .arg(tabla, poner.join(QStringLiteral(", "))));
    // The server cleans up after a large load in the background for a while; measuring starts
    // once it has finished, so that its work is not counted as the benchmark's.
    cn.ejecutar(QStringLiteral("SET GLOBAL innodb_max_purge_lag_wait = 0"));
}

// After the seeding the server keeps working on its own for a while (statistics of the new
// rows, purge, flushing): measuring starts once it has been idle for a second, so that this
// work is not counted as the benchmarks'. At most a minute.
void esperarServidorQuieto(const Servidor &servidor)
{
    const QString pid = servidor.leer(QStringLiteral("mysqld.pid"));
    if (pid.isEmpty())
        return;
    QElapsedTimer reloj;
    reloj.start();
    // Four quiet samples in a row, 250 ms apart, make up the second of idleness. A sample with
    // 0.01 CPU seconds or more sets the count back to 0, so three quiet ones and a busy one start
    // over.
    int quietos = 0;
    double antes = segundosCpu(pid);
    while (quietos < 4 && reloj.elapsed() < 60000) {
        QThread::msleep(250);
        const double ahora = segundosCpu(pid);
        quietos = ahora - antes < 0.01 ? quietos + 1 : 0;
        antes = ahora;
    }
    std::fprintf(stderr, "servidor quieto tras %.1f s\n", double(reloj.elapsed()) / 1000);
}

int principal(int argc, char **argv, qint64 &boletos, const Servidor &servidor,
              const std::function<void()> &preparar, const std::function<Contexto()> &contexto)
{
    QCoreApplication app(argc, argv);
    // Taken out before preparar runs, so that the seeding can use `boletos`, and before the
    // benchmark library parses the rest.
    std::vector<char *> args = argumentos(argc, argv, boletos);
    int n = int(args.size());
    // The directory and the settings file in it are deleted when this function returns.
    QTemporaryDir dir;
    ajustes(dir.filePath(QStringLiteral("hipico.ini")));
    preparar();
    esperarServidorQuieto(servidor);
    benchmark::AddCustomContext("nucleos", std::to_string(QThread::idealThreadCount()));
    // Called after preparar, so the lines can describe what was seeded, and before the run, whose
    // report prints them.
    for (const auto &[clave, valor] : contexto())
        benchmark::AddCustomContext(clave, valor);
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    servidor.detener();
    return 0;
}

// Returns 0 when the process is gone or its line is too short. Callers compare two readings, since
// the total counts from the start of the process.
double segundosCpu(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray linea = f.readAll();
    // The second field is the program's name in parentheses and may itself hold spaces or
    // parentheses, so splitting starts after the last ")". Index 0 is then the third field of the
    // line, and 11 and 12 are the user and system times.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    // Both are in clock ticks: 150 + 50 ticks at 100 per second make 2.0 seconds.
    return double(campos[11].toLongLong() + campos[12].toLongLong())
           / double(sysconf(_SC_CLK_TCK));
}

} // namespace bench
