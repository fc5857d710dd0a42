// The race-card import from the management server: a day's card of 200 races of 16 horses
// (10 racecourses x 20 races) copied into a central database that already holds the cards of
// the 30 days before, the day itself loaded again (the reload replaces it).
#include "admin/importacion.h"
#include "servidor_bench.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QDate Dia(2026, 12, 17);
constexpr int Caballos = 200 * 16;

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("bench-carreras-bd"),
                                   QStringLiteral("carreras"));
    return s;
}

void cargar(odbc::Conexion &cn, const char *archivo)
{
    QFile f(QStringLiteral(HIPICO_FUENTES_DIR "/sql/") + QLatin1String(archivo));
    f.open(QIODevice::ReadOnly);
    cn.ejecutarScript(QString::fromUtf8(f.readAll()));
}

// Racecourse, race and horse number of the n-th horse of a day.
const char kTarjeta[] = "1 + seq DIV 320, 1 + (seq DIV 16) MOD 20, 1 + seq MOD 16";

void sembrar()
{
    servidor().arrancar();
    auto admin = servidor().conectar(QString());
    for (const char *bd : {"carreras", "carreras_gestion"}) {
        admin->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(QLatin1String(bd)));
        admin->ejecutar(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4")
                            .arg(QLatin1String(bd)));
    }
    auto cn = servidor().conectar();
    cargar(*cn, "central.sql");
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, apuesta_max_win, "
                                "cupo_tf) VALUES (?, 1, 1000, 50)"),
                 {Dia.addDays(-1)});
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, id_hipodromo, carrera, "
                                "nu_caballo, caballo, venta, venta_tf, venta_rm) "
                                "SELECT DATE_SUB(?, INTERVAL 1 + dia DAY), %1, "
                                "CONCAT('CABALLO ', seq), 1, 1, 1 FROM "
                                "(SELECT seq DIV %2 AS dia, seq MOD %2 AS seq "
                                "FROM seq_0_to_%3) t")
                     .arg(QLatin1String(kTarjeta))
                     .arg(Caballos)
                     .arg(30 * Caballos - 1),
                 {Dia});
    auto gestion = servidor().conectar(QStringLiteral("carreras_gestion"));
    cargar(*gestion, "gestion.sql");
    gestion->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, id_hipodromo, carrera, "
                                     "nu_caballo, caballo) "
                                     "SELECT ?, %1, CONCAT('CABALLO ', seq) "
                                     "FROM seq_0_to_%2 ORDER BY RAND()")
                          .arg(QLatin1String(kTarjeta))
                          .arg(Caballos - 1),
                      {Dia});
}

// The whole import as the screen runs it: the source read and checked, the plan shown in the
// question, and the day's card written in one transaction with the configuration.
void BM_ImportarDia(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    auto gestion = servidor().conectar(QStringLiteral("carreras_gestion"));
    qint64 sentencias = 0;
    for (auto _ : estado) {
        const qint64 antes = cn->sentenciasEnviadas() + gestion->sentenciasEnviadas();
        const auto origen = admin::importacion::leerOrigen(*gestion, Dia, Dia);
        if (origen.filas.size() != Caballos) {
            estado.SkipWithError("the source card is not whole");
            break;
        }
        admin::importacion::planificar(*cn, origen.filas);
        admin::importacion::escribir(*cn, origen.filas, Dia);
        sentencias = cn->sentenciasEnviadas() + gestion->sentenciasEnviadas() - antes;
    }
    estado.counters["sentencias"] = double(sentencias);
    estado.counters["caballos"] = Caballos;
}
BENCHMARK(BM_ImportarDia)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sembrar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    servidor().detener();
    return 0;
}
