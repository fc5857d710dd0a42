// Race processing of one race of N tickets (1,000,000 by default) over 200 centres, each with
// its own rules, against one plain UPDATE over the same tickets, in the same run.
//   build/bench/bench_procesar [--boletos=N]
#include "ganadores/procesar.h"
#include "servidor_bench.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const QDate Hoy(2026, 12, 10);
const int Centros = 200;
const int Caballos = 14;
const int Carrera = 1;
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-procesar"), QStringLiteral("procesar"));
    return s;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, id_hipodromo, "
                                "valor_ganador, monto_condicionado) VALUES (?, 2, 1, 5, 3)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO hipodromos VALUES (1, 'Las Palmeras', 1)"));
    // Centres with rules of their own: a fixed band, a band that adds, and the top band
    // under a ceiling that grows with the centre.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO grupos (grupo, ch, ganadores, rango1, rango2, valor_r1, "
                     "rango3, rango4, valor_r2, opciondiv2, rango9, rango10, valor_r5, "
                     "topefavorito) SELECT CONCAT('C', LPAD(seq, 3, '0')), "
                     "CONCAT('Centro ', LPAD(seq, 3, '0')), 1, 1, 2.99, 3, 3, 9.99, 1, 1, "
                     "10, 40 + seq, 0.5, 30 FROM seq_0_to_%1")
                     .arg(Centros - 1));
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                                "id_hipodromo, favorito) SELECT ?, ?, seq, "
                                "CONCAT('Caballo ', seq), 1, seq = 1 FROM seq_1_to_%1")
                     .arg(Caballos),
                 {Hoy, Carrera});
    // The race's tickets, every centre and horse, and a tenth as many on the next race.
    bench::cargaMasiva(
        *cn, QStringLiteral("ma_principal"),
        QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, ganadores, ch, grupo, "
                       "hora, fecha, estatus, nu_boleto, llave, llave2, llave5) "
                       "SELECT seq, IF(seq %% 11 = 0, %1, %2), 1 + seq %% %3, 1 + seq %% 5, "
                       "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %4, 3, '0')), "
                       "SEC_TO_TIME(36000 + seq %% 30000), '%5', 0, CONCAT('1%6', seq), "
                       "REPEAT('k', 24), REPEAT('k', 24), REPEAT('k', 24) FROM seq_1_to_%7")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Carrera + 1)
            .arg(Carrera)
            .arg(Caballos)
            .arg(Centros)
            .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")), Hoy.toString(QStringLiteral("MMdd")))
            .arg(g_boletos + g_boletos / 10));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE ma_principal"));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

// One plain UPDATE over the race's tickets, each changed (turn i gives another amount).
void actualizar(odbc::Conexion &cn, int i)
{
    cn.ejecutar(QStringLiteral("UPDATE ma_principal SET cobrado = ganadores * ? "
                               "WHERE fecha = ? AND carrera = ?"),
                {i % 2 ? Decimal(3) : Decimal(4), Hoy, Carrera});
}

// The race processed for every centre with another winner at each turn: the previous
// winners are reset, the new ones paid.
void procesar(ganadores::ProcesoCarrera &pc, const ganadores::ConfiguracionProceso &cfg, int i)
{
    ganadores::PeticionProceso p;
    p.carrera = Carrera;
    p.ganador = 1 + i % Caballos;
    p.dividendo = Decimal(i % 3 ? 12 : 5);
    p.idHipodromo = 1;
    pc.procesar(cfg, p);
}

void BM_ActualizacionPlana(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    int i = 0;
    for (auto _ : estado)
        actualizar(*cn, ++i);
}
BENCHMARK(BM_ActualizacionPlana)->Iterations(6)->Unit(benchmark::kMillisecond);

// Every step of a processing in its one transaction.
void BM_ProcesarCarrera(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    ganadores::ProcesoCarrera pc(*cn);
    const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
    int i = 0;
    const qint64 antes = cn->sentenciasEnviadas();
    for (auto _ : estado)
        procesar(pc, cfg, ++i);
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(std::max<qint64>(1, estado.iterations()));
    estado.counters["pagados"] = double(
        cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 1"))
            .aEntero());
}
BENCHMARK(BM_ProcesarCarrera)->Iterations(6)->Unit(benchmark::kMillisecond);

// Both in turns, so that their times come from the same minutes of the machine.
void BM_EnTurnos(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    ganadores::ProcesoCarrera pc(*cn);
    const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
    qint64 plano = 0;
    qint64 proceso = 0;
    int i = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        actualizar(*cn, ++i);
        plano += t.nsecsElapsed();
        t.restart();
        procesar(pc, cfg, i);
        proceso += t.nsecsElapsed();
    }
    estado.counters["plano_ms"] = double(plano) / 1e6 / double(estado.iterations());
    estado.counters["proceso_ms"] = double(proceso) / 1e6 / double(estado.iterations());
    estado.counters["proceso_x_plano"] = double(proceso) / double(std::max<qint64>(1, plano));
}
BENCHMARK(BM_EnTurnos)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_carrera", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)}};
    });
}
