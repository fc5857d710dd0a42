// The public boards' refresh on a seeded day: N Macuare tickets of the day (1,000,000 by
// default) over 200 centres in 20 subgroups, a tenth of them winners, and the race cards of
// the day and of 30 days before. It measures one refresh of the Tabla Fija board and of the
// Macuare board for each scope (one centre, a subgroup of ten centres, every centre): latency,
// statements sent and the server's CPU time per refresh.
//   build/bench/bench_pantallas [--boletos=N]
#include "macuare/tablero_mc.h"
#include "servidor_bench.h"
#include "tablafija/tablero_publico.h"

#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate Hoy(2026, 12, 16);
const int Centros = 200;
const int Subgrupos = 20;
const int Carreras = 12;
const int Caballos = 14;
const int DiasAnteriores = 30;
const int Iteraciones = 200;
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-pantallas"), QStringLiteral("pantallas"));
    return s;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, venta_tf, "
                                "venta_macuare, mostrartf, pantalla_tf, por_tablafija, veces) "
                                "VALUES (?, 5, 1, 1, 1, 1, 10, 50)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) "
                                "SELECT CONCAT('S', seq), CONCAT('Grupo ', seq) "
                                "FROM seq_0_to_%1")
                     .arg(Subgrupos - 1));
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, subgrupo, mensajech) "
                                "SELECT CONCAT('C', LPAD(seq, 3, '0')), CONCAT('Centro ', seq), "
                                "CONCAT('S', seq %% %1), 'Bienvenidos' FROM seq_0_to_%2")
                     .replace(QStringLiteral("%%"), QStringLiteral("%"))
                     .arg(Subgrupos)
                     .arg(Centros - 1));
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                                "id_hipodromo, valor_tf) SELECT DATE_SUB(?, INTERVAL d.seq DAY), "
                                "r.seq, k.seq, CONCAT('Caballo ', k.seq), 1, 100 * k.seq "
                                "FROM seq_0_to_%1 d JOIN seq_1_to_%2 r JOIN seq_1_to_%3 k "
                                "ORDER BY d.seq DESC, r.seq, k.seq")
                     .arg(DiasAnteriores)
                     .arg(Carreras)
                     .arg(Caballos),
                 {Hoy});
    // The day's Macuare tickets, every centre, a tenth of them winning or paid.
    bench::cargaMasiva(
        *cn, QStringLiteral("macuares"),
        QStringLiteral("INSERT INTO macuares (numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                       "taquilla, grupo, boleto, veces, estatus, nombre, combinacion, hora) "
                       "SELECT seq, 1 + seq %% 14, 1 + seq %% 13, 1 + seq %% 12, 1 + seq %% 11, "
                       "1 + seq %% 10, 1 + seq %% 9, 0, 10 + seq %% 90, '%1', "
                       "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %2, 3, '0')), "
                       "CONCAT('51216', seq), 50, IF(seq %% 10 = 0, 1 + seq %% 2, 0), "
                       "CONCAT('51216', seq), seq, SEC_TO_TIME(36000 + seq %% 30000) "
                       "FROM seq_1_to_%3")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
            .arg(Centros)
            .arg(g_boletos));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE macuares, carreras, grupos, subgrupos"));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

// Latency, statements sent and the server's CPU time per refresh.
void medir(benchmark::State &estado, odbc::Conexion &cn, const std::function<void()> &refresco)
{
    const QString pid = servidor().leer(QStringLiteral("mysqld.pid"));
    const qint64 antes = cn.sentenciasEnviadas();
    const double cpu = bench::segundosCpu(pid);
    for (auto _ : estado)
        refresco();
    const double n = double(estado.iterations());
    estado.counters["sentencias"] = double(cn.sentenciasEnviadas() - antes) / n;
    estado.counters["cpu_servidor_ms"] = 1000 * (bench::segundosCpu(pid) - cpu) / n;
}

void BM_RefrescoTablaFija(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(tablafija::TableroPublico::leer(*cn, QStringLiteral("C100")));
    });
}
BENCHMARK(BM_RefrescoTablaFija)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_RefrescoMacuare(benchmark::State &estado, const char *nivel)
{
    auto cn = servidor().conectar();
    const macuare::AlcanceMC alcance = macuare::AlcanceMC::deNivel(
        QString::fromLatin1(nivel), QStringLiteral("C100"), QStringLiteral("Grupo 0"));
    // As the board refreshes: each read after the first is bounded by the one before.
    macuare::TableroMC anterior = macuare::TableroMC::leer(*cn, alcance);
    medir(estado, *cn, [&] {
        anterior = macuare::TableroMC::leer(*cn, alcance, &anterior);
        benchmark::DoNotOptimize(anterior);
    });
}
BENCHMARK_CAPTURE(BM_RefrescoMacuare, Centro, "Taquilla")
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoMacuare, Subgrupo, "Socio")
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoMacuare, Todos, "Administrador")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_macuare_del_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)}};
    });
}
