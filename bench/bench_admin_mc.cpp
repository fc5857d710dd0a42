// The Macuare administration's ticket tools on a day of N tickets (1,000,000 by default) over
// 200 centres: the code search against a plain SELECT with the same LIKE, the three look-ups,
// and the combinations grid against the plain grouped SELECT of the same tickets, each pair
// taken in turns in the same run.
//   build/bench/bench_admin_mc [--boletos=N]
#include "macuare/combinaciones_mc.h"
#include "macuare/listado_mc.h"
#include "macuare/modificacion_mc.h"
#include "servidor_bench.h"

#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Times reads over a generated day of macuares rows, two of them beside a hand-written query that
// serves as the yardstick. sembrar fills the tables, and each benchmark opens its own connection
// to the shared servidor(). enTurnos runs the paired ones, while BM_Busquedas1 keeps its own
// clock. g_boletos ties seeding and look-ups together: it sizes the load and bounds the ticket
// numbers asked for, so it must not change between them.
const QDate Hoy(2026, 12, 17);
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-admin-mc"), QStringLiteral("admin_mc"));
    return s;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, venta_macuare, cab_max) "
                                "VALUES (?, 1, 16)"),
                 {Hoy});
    // About 15,000 combinations (legs from the ticket number), their codes as the sale
    // writes them, two digits a leg.
    bench::cargaMasiva(
        *cn, QStringLiteral("macuares"),
        QStringLiteral("INSERT INTO macuares (numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                       "taquilla, grupo, boleto, veces, combinacion) "
                       "SELECT seq, a, b, c, d, e, 2, 3, 10 + seq MOD 90, '%1', "
                       "CONCAT('T', seq MOD 2000), CONCAT('C', LPAD(seq MOD 200, 3, '0')), "
                       "CONCAT('51217', seq), 50, "
                       "a * 1000000000000 + b * 10000000000 + c * 100000000 + d * 1000000 "
                       "+ e * 10000 + 2 * 100 + 3 FROM (SELECT seq, 1 + seq MOD 10 a, "
                       "1 + (seq DIV 10) MOD 10 b, 1 + (seq DIV 100) MOD 10 c, "
                       "1 + (seq DIV 1000) MOD 5 d, 1 + seq MOD 3 e FROM seq_1_to_%2) s")
            .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
            .arg(g_boletos));
    // Reads the rows just loaded, so it has to follow the bulk load. DISTINCT leaves one row per
    // code because all the tickets share one date. Ticket 1234 has legs 5, 4, 3, 2, 2, 2, 3 and
    // therefore code 5040302020203.
    cn->ejecutar(QStringLiteral("INSERT INTO combinaciones_general (combinacion, estatus, cupo, "
                                "fecha) SELECT DISTINCT combinacion, 0, 100, fecha "
                                "FROM macuares"));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE macuares, combinaciones_general"));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

// A pair of turns: `plano` then `medido`, each timed, the ratio of their sums reported.
template<typename Plano, typename Medido>
void enTurnos(benchmark::State &estado, Plano plano, Medido medido)
{
    qint64 p = 0;
    qint64 m = 0;
    // Alternating inside each iteration exposes both sides to the same drift of the machine. The
    // benchmark's own time covers the pair together, so only the counters tell them apart.
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        plano();
        p += t.nsecsElapsed();
        t.restart();
        medido();
        m += t.nsecsElapsed();
    }
    const double n = double(std::max<qint64>(1, estado.iterations()));
    estado.counters["plano_ms"] = double(p) / 1e6 / n;
    estado.counters["medido_ms"] = double(m) / 1e6 / n;
    // The floor of 1 ns keeps the division defined. Sums of 12 ms and 30 ms give 2.5 whatever the
    // number of turns.
    estado.counters["medido_x_plano"] = double(m) / double(std::max<qint64>(1, p));
}

void BM_Busqueda(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    qsizetype filas = 0;
    enTurnos(
        estado,
        [&] {
            // The leading % rules out an index seek on boleto. A match may also straddle the fixed
            // prefix: ticket 123 has boleto 51217123, which contains 7123.
            cn->consultar(QStringLiteral("SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, "
                                         "monto, veces, grupo FROM macuares WHERE fecha = ? "
                                         "AND boleto LIKE ? ORDER BY numero DESC"),
                          {Hoy, QStringLiteral("%7123%")});
        },
        [&] { filas = macuare::buscarBoletosMC(*cn, QStringLiteral("7123"), Hoy).filas.size(); });
    estado.counters["filas"] = double(filas);
}
BENCHMARK(BM_Busqueda)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_Busquedas1(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    qint64 i = 0;
    QElapsedTimer t;
    t.start();
    for (auto _ : estado) {
        ++i;
        // Steps of 7919, which shares no factor with the default N, scatter the look-ups without
        // repeats: turn 1 asks for ticket 7920 and turn 127 wraps round to 5714. The added 1 keeps
        // n within the seeded 1..N.
        const qint64 n = 1 + (i * 7919) % g_boletos;
        benchmark::DoNotOptimize(
            macuare::boletoPorCodigo(*cn, QStringLiteral("51217") + QString::number(n)));
        benchmark::DoNotOptimize(macuare::boletoPorNumero(*cn, QString::number(n)));
        benchmark::DoNotOptimize(macuare::ultimoDelCentro(
            *cn, QStringLiteral("C%1").arg(n % 200, 3, 10, QLatin1Char('0')), Hoy));
    }
    // Three look-ups a turn.
    estado.counters["por_busqueda_ms"] =
        double(t.nsecsElapsed()) / 1e6 / double(3 * std::max<qint64>(1, estado.iterations()));
}
BENCHMARK(BM_Busquedas1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_Combinaciones(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    qsizetype filas = 0;
    enTurnos(
        estado,
        [&] {
            // Grouping by the legs as well splits nothing, since the code is computed from them.
            // The legs vary over 10 x 10 x 10 x 5 x 3 values, so there are 15,000 groups once N
            // reaches that number.
            cn->consultar(QStringLiteral("SELECT combinacion, v1, v2, v3, v4, v5, v6, v7, "
                                         "SUM(monto) FROM macuares WHERE fecha = ? GROUP BY "
                                         "combinacion, v1, v2, v3, v4, v5, v6, v7 "
                                         "ORDER BY combinacion"),
                          {Hoy});
        },
        [&] { filas = macuare::combinacionesDelDia(*cn, Hoy).size(); });
    estado.counters["filas"] = double(filas);
}
BENCHMARK(BM_Combinaciones)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        // The literal 200 has to agree with the seq MOD 200 of the seeding and the n % 200 of the
        // look-ups.
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)}, {"centros", "200"}};
    });
}
