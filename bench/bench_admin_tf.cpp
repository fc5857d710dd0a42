// The Tabla Fija race administration on a day of N tickets (1,000,000 by default) over 200
// centres and ten races: the result of one race (N / 10 tickets) against one plain UPDATE of
// the same rows, and the withdrawal of one horse (N / 50 tickets) against one plain UPDATE of
// that horse's tickets, each pair taken in turns in the same run.
//   build/bench/bench_admin_tf [--boletos=N]
#include "servidor_bench.h"
#include "tablafija/admin_tf.h"
#include "taquilla/retiros.h"

#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Measures a race result and a horse's withdrawal, each beside a bare UPDATE of the same race's
// tickets that shows the cost of plain writes. sembrar builds the card and the tickets from one
// set of constants. BM_Resultado works on race 1 and BM_Retiro on race 2, so their plain updates
// touch separate rows. Both sum nanoseconds and sent statements turn by turn and hand them to
// contadores for per-turn figures. The withdrawal is reverted at the end of each turn so that the
// next can repeat it.
const QDate Hoy(2026, 12, 17);
const int Centros = 200;
const int Carreras = 10;
const int Caballos = 5;
qint64 g_boletos = 1000000;
const QString Nivel = QStringLiteral("AdminTF");

bench::Servidor &servidor()
{
    // Built on the first call and returned again on every later one, so seeding and benchmarks
    // share one server.
    static bench::Servidor s(QStringLiteral("bench-admin-tf"), QStringLiteral("admintf"));
    return s;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, venta_tf, "
                                "permitir_tf, permitir_mc, valortablafija) "
                                "VALUES (?, 1, 1, 1, 1, 500)"),
                 {Hoy});
    // Counting from 0 gives C000 to C199, the same codes that seq % 200 produces for the tickets.
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch) "
                                "SELECT CONCAT('C', LPAD(seq, 3, '0')), "
                                "CONCAT('Centro ', LPAD(seq, 3, '0')) FROM seq_0_to_%1")
                     .arg(Centros - 1));
    // Rows go in race by race, horses in order: seq 6 is horse 2 of race 2. BM_Retiro relies on
    // this order to find its horse.
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                                "valor_tf) SELECT ?, 1 + seq DIV %1, 1 + seq MOD %1, "
                                "CONCAT('Caballo ', seq), 10 FROM seq_0_to_%2")
                     .arg(Caballos)
                     .arg(Carreras * Caballos - 1),
                 {Hoy});
    // Tickets of every race, horse and centre; one in fifty already paid.
    bench::cargaMasiva(
        *cn, QStringLiteral("tablafija"),
        QStringLiteral("INSERT INTO tablafija (numero, carrera, caballo, tablas, monto, ch, "
                       "grupo, hora, fecha, estatus, nu_boleto, cobrado) "
                       "SELECT seq, 1 + seq %% %1, 1 + (seq DIV %1) %% %2, 1 + seq %% 3, "
                       "10 * (1 + seq %% 3), CONCAT('T', seq %% 2000), "
                       "CONCAT('C', LPAD(seq %% %3, 3, '0')), SEC_TO_TIME(36000 + seq %% 30000), "
                       "'%4', IF(seq %% 50 = 0, 2, 0), CONCAT('21217', seq), "
                       "IF(seq %% 50 = 0, 500, 0) FROM seq_1_to_%5")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Carreras)
            .arg(Caballos)
            .arg(Centros)
            .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
            .arg(g_boletos));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE tablafija, carreras"));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

void contadores(benchmark::State &estado, qint64 plano, qint64 medido, qint64 sentencias,
                const char *nombre)
{
    // Turns nanosecond sums into milliseconds per turn: 600 ms and 900 ms over 6 turns report 100,
    // 150 and a ratio of 1.5. Both floors of 1 avoid a division by zero.
    const double n = double(std::max<qint64>(1, estado.iterations()));
    estado.counters["plano_ms"] = double(plano) / 1e6 / n;
    estado.counters[std::string(nombre) + "_ms"] = double(medido) / 1e6 / n;
    estado.counters["x_plano"] = double(medido) / double(std::max<qint64>(1, plano));
    estado.counters["sentencias"] = double(sentencias) / n;
}

// Turns of one plain UPDATE of race 1's unpaid tickets and the race's result.
void BM_Resultado(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    tablafija::ResultadoTF resultado(*cn, Nivel);
    qint64 plano = 0, medido = 0, sentencias = 0;
    int i = 0;
    for (auto _ : estado) {
        ++i;
        QElapsedTimer t;
        t.start();
        // The seeded paid tickets are the multiples of 50, which all fall on horse 1 of race 1, so
        // on the first turn this filter takes 80,000 of the race's 100,000 tickets at the default
        // N. The multiplier changes every turn because the server skips writing a row whose values
        // stay the same.
        cn->ejecutar(QStringLiteral("UPDATE tablafija SET cobrado = tablas * ? WHERE fecha = ? "
                                    "AND carrera = 1 AND estatus IN (0, 1)"),
                     {Decimal(i), Hoy});
        plano += t.nsecsElapsed();
        // Read after the plain UPDATE so that only the statements of procesar are counted.
        const qint64 antes = cn->sentenciasEnviadas();
        t.restart();
        // The winner moves each turn, 2, 3, 4, 5, 1, 2 over the six iterations, so no turn repeats
        // the result just before it.
        const auto hecho = resultado.procesar(Hoy, 1, 1 + i % Caballos, 0);
        medido += t.nsecsElapsed();
        sentencias += cn->sentenciasEnviadas() - antes;
        if (hecho.estado != tablafija::ResultadoTF::Estado::Hecho)
            estado.SkipWithError("la carrera no se procesó");
    }
    contadores(estado, plano, medido, sentencias, "resultado");
    // Needs no date filter, as sembrar loads a single day. Paid tickets are included, giving N /
    // 10.
    estado.counters["boletos"] = double(
        cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE carrera = 1"))
            .aEntero());
}
BENCHMARK(BM_Resultado)->Iterations(6)->Unit(benchmark::kMillisecond);

// Turns of one plain UPDATE of horse 2 of race 2's unpaid tickets and its withdrawal; the
// reversal runs outside the timing.
void BM_Retiro(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    // OFFSET 1 takes the second lowest id of race 2, which is horse 2 when ids follow the
    // insertion order. It must stay the same horse that the plain UPDATE filters by number.
    const qint64 id = cn->escalar(QStringLiteral("SELECT id_carrera FROM carreras WHERE "
                                                 "fecha = ? AND carrera = 2 ORDER BY "
                                                 "id_carrera LIMIT 1 OFFSET 1"),
                                  {Hoy})
                          .aEntero();
    const taquilla::CaballoRetiro caballo{Hoy, 2, id, 2};
    taquilla::Retiros retiros(*cn, Nivel, QStringLiteral("bench"), taquilla::Juego::TablaFija);
    qint64 plano = 0, medido = 0, sentencias = 0, boletos = 0;
    int i = 0;
    for (auto _ : estado) {
        ++i;
        QElapsedTimer t;
        t.start();
        // The factor alternates between 1 and 0, so consecutive turns write different amounts.
        // None of this horse's tickets is seeded as paid, so the first turn covers all N / 50.
        cn->ejecutar(QStringLiteral("UPDATE tablafija SET cobrado = monto * ? WHERE fecha = ? "
                                    "AND carrera = 2 AND caballo = 2 AND estatus IN (0, 1)"),
                     {Decimal(i % 2), Hoy});
        plano += t.nsecsElapsed();
        const qint64 antes = cn->sentenciasEnviadas();
        t.restart();
        const auto r = retiros.retirar(caballo);
        medido += t.nsecsElapsed();
        sentencias += cn->sentenciasEnviadas() - antes;
        boletos = r.boletos;
        if (r.resultado != taquilla::Retiros::Resultado::Hecho)
            estado.SkipWithError("el retiro no se hizo");
        estado.PauseTiming();
        // An equal count shows that the reversal reached as many tickets as the withdrawal did;
        // otherwise later turns would measure a different amount of work.
        if (retiros.revertir(caballo).boletos != r.boletos)
            estado.SkipWithError("el reverso no devolvió lo mismo");
        estado.ResumeTiming();
    }
    contadores(estado, plano, medido, sentencias, "retiro");
    estado.counters["boletos"] = double(boletos);
}
BENCHMARK(BM_Retiro)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        // The lambda reads g_boletos when it is called, not when main passes it on.
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)}};
    });
}
