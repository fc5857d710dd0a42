// The database layer's own costs on a private server: one round trip, the bare transaction
// that every write path pays (the floor the ticket path is measured against), and reading
// a result into a client-side result set.
#include "plataforma/odbc/recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

QString carpetaBd()
{
    return QStringLiteral(HIPICO_BINARIOS_DIR "/bench-bd");
}

QString leer(const QString &archivo)
{
    QFile f(carpetaBd() + QLatin1Char('/') + archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

odbc::ConexionPtr conectar(const QString &bd = QStringLiteral("bench"))
{
    static bool arrancado = false;
    if (!arrancado) {
        QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-start.sh"), {carpetaBd()});
        arrancado = true;
    }
    odbc::CadenaConexion c;
    c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), leer(QStringLiteral("port")))
        .agregar(QStringLiteral("UID"), QStringLiteral("hipico_admin"))
        .agregar(QStringLiteral("PWD"), leer(QStringLiteral("admin.pass")))
        .agregar(QStringLiteral("CHARSET"), QStringLiteral("utf8mb4"))
        .agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
    if (!bd.isEmpty())
        c.agregar(QStringLiteral("DATABASE"), bd);
    auto cn = std::make_shared<odbc::Conexion>();
    cn->abrir(c.texto());
    return cn;
}

void preparar()
{
    auto cn = conectar(QString());
    cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS bench"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE bench"));
    cn = conectar();
    cn->ejecutar(QStringLiteral("CREATE TABLE t (id BIGINT AUTO_INCREMENT PRIMARY KEY, "
                                "carrera INT, monto DECIMAL(18,4), estatus INT, "
                                "nombre VARCHAR(40), KEY (carrera)) ENGINE=InnoDB"));
    cn->ejecutar(QStringLiteral("INSERT INTO t (carrera, monto, estatus, nombre) "
                                "SELECT seq % 12, seq / 7, 0, CONCAT('n', seq) "
                                "FROM seq_1_to_12000"));
}

void BM_IdaYVuelta(benchmark::State &estado)
{
    auto cn = conectar();
    for (auto _ : estado)
        benchmark::DoNotOptimize(cn->escalar(QStringLiteral("SELECT 1")));
}
BENCHMARK(BM_IdaYVuelta);

// One transaction with one insert and one update: the floor of every write path.
void BM_TransaccionMinima(benchmark::State &estado)
{
    auto cn = conectar();
    for (auto _ : estado) {
        odbc::enTransaccion(*cn, [&] {
            cn->ejecutar(QStringLiteral("INSERT INTO t (carrera, monto, estatus, nombre) "
                                        "VALUES (?, ?, 0, ?)"),
                         {1, Decimal(5), QStringLiteral("x")});
            cn->ejecutar(QStringLiteral("UPDATE t SET estatus = 1 WHERE id = LAST_INSERT_ID()"));
        });
    }
}
BENCHMARK(BM_TransaccionMinima);

void BM_RecordsetDeUnaCarrera(benchmark::State &estado)
{
    auto cn = conectar();
    for (auto _ : estado) {
        odbc::Recordset rs;
        rs.abrir(cn, QStringLiteral("SELECT * FROM t WHERE carrera = ? LIMIT 1000"), {3});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RecordsetDeUnaCarrera);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    preparar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-stop.sh"), {carpetaBd()});
    return 0;
}
