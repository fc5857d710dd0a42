// The database layer's own costs on a private server: one round trip, the bare transaction
// that every write path pays (the floor the ticket path is measured against), and reading
// a result into a client-side result set.
#include "plataforma/odbc/recordset.h"
#include "servidor_bench.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("bench-bd"), QStringLiteral("bench"));
    return s;
}

odbc::ConexionPtr conectar(const QString &bd = QStringLiteral("bench"))
{
    static bool arrancado = false;
    if (!arrancado) {
        servidor().arrancar();
        arrancado = true;
    }
    return servidor().conectar(bd);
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
    servidor().detener();
    return 0;
}
