// "Guardar Ventas" of the day cycle on a private server whose live tables hold a day of N
// Ganadores and N Tabla Fija tickets and N/5 Macuare tickets (N = 1,000,000 by default): the
// archive run (the three copies of the tickets not archived yet and each centre's day totals,
// in one transaction), against the plain INSERT ... SELECT of the same rows into the same empty
// histories, taken in turns so that both meet the same moments of the machine. A third case
// runs the archive again over a day already archived (it adds nothing).
//
//     build/bench/bench_guardar_ventas                     N = 1,000,000
//     build/bench/bench_guardar_ventas --boletos=100000
#include "admin/ciclo_dia.h"
#include "servidor_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

qint64 g_boletos = 1000000;

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("bench-guardar-bd"), QStringLiteral("guardar"));
    return s;
}

// Macuare tickets: a fifth of the Winners and Tabla Fija ones.
qint64 boletosMacuare()
{
    return g_boletos / 5;
}

// The plain copies of the same rows into the three histories.
const char *const kPlano[] = {
    "INSERT INTO ventas_ganadores (numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, "
    "estatus, nu_boleto, cobrado, fecha_cobro, id_cliente) "
    "SELECT numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, "
    "cobrado, fecha_cobro, id_cliente FROM ma_principal",
    "INSERT INTO ventas_tf (numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, "
    "estatus, nu_boleto, cobrado, fecha_cobro, cliente) "
    "SELECT numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, estatus, nu_boleto, "
    "cobrado, fecha_cobro, cliente FROM tablafija",
    "INSERT INTO ventas_mc (numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, "
    "boleto, veces, estatus, nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora) "
    "SELECT numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, boleto, veces, "
    "estatus, nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora FROM macuares",
};

// The histories and day totals emptied, as before a first "Guardar Ventas".
void vaciarHistorias(odbc::Conexion &cn)
{
    for (const char *t : {"ventas_ganadores", "ventas_tf", "ventas_mc",
                          "ventas_ganadores_general", "ventas_tf_general", "ventas_mc_general"})
        cn.ejecutar(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha) VALUES ('2026-12-16')"));
    // A day of tickets from 2,000 windows of 200 centres, one in ten paid.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO ma_principal (numero, carrera, caballo, ganadores, ch, grupo, "
                     "hora, fecha, estatus, nu_boleto, cobrado, fecha_cobro, llave, llave2, "
                     "llave5) "
                     "SELECT seq, 1 + seq % 12, 1 + seq % 14, 1 + seq % 5, "
                     "CONCAT('T', LPAD(seq % 2000, 4, '0')), CONCAT('C', LPAD(seq % 200, 3, '0')),"
                     " SEC_TO_TIME(36000 + seq % 30000), '2026-12-16', IF(seq % 10 = 0, 2, 0), "
                     "CONCAT('11216', seq), IF(seq % 10 = 0, 17.5, 0), "
                     "IF(seq % 10 = 0, '2026-12-16', NULL), REPEAT('k', 24), REPEAT('k', 24), "
                     "REPEAT('k', 24) FROM seq_1_to_%1")
                     .arg(g_boletos));
    // As many Tabla Fija tickets, one in ten paid.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO tablafija (numero, carrera, caballo, tablas, monto, ch, grupo, "
                     "hora, fecha, estatus, nu_boleto, cobrado, fecha_cobro) "
                     "SELECT seq, 1 + seq % 12, 1 + seq % 14, 1 + seq % 3, 10 * (1 + seq % 3), "
                     "CONCAT('T', LPAD(seq % 2000, 4, '0')), CONCAT('C', LPAD(seq % 200, 3, '0')),"
                     " SEC_TO_TIME(36000 + seq % 30000), '2026-12-16', IF(seq % 10 = 0, 2, 0), "
                     "CONCAT('21216', seq), IF(seq % 10 = 0, 90, 0), "
                     "IF(seq % 10 = 0, '2026-12-16', NULL) FROM seq_1_to_%1")
                     .arg(g_boletos));
    // A fifth as many Macuare tickets, one in fifty paid.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO macuares (numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                     "taquilla, grupo, boleto, veces, estatus, cobrado, fecha_cobro) "
                     "SELECT seq, 1 + seq % 9, 1 + seq % 8, 1 + seq % 7, 1 + seq % 6, "
                     "1 + seq % 5, 1 + seq % 4, 1 + seq % 3, 10, '2026-12-16', "
                     "CONCAT('T', LPAD(seq % 2000, 4, '0')), CONCAT('C', LPAD(seq % 200, 3, '0')),"
                     " CONCAT('M', seq), 100, IF(seq % 50 = 0, 2, 0), IF(seq % 50 = 0, 1000, 0), "
                     "IF(seq % 50 = 0, '2026-12-16', NULL) FROM seq_1_to_%1")
                     .arg(boletosMacuare()));
    std::fprintf(stderr, "sembrado: %lld boletos en %.1f s\n", g_boletos,
                 reloj.elapsed() / 1000.0);
}

double segundos(const std::function<void()> &trabajo)
{
    QElapsedTimer r;
    r.start();
    trabajo();
    return r.nsecsElapsed() / 1e9;
}

// Both copies of the day, in turns, each into an emptied history.
void BM_GuardarContraPlano(benchmark::State &state)
{
    auto cn = servidor().conectar();
    std::vector<double> plano;
    std::vector<double> guardar;
    for (auto _ : state) {
        vaciarHistorias(*cn);
        plano.push_back(segundos([&] {
            for (const char *sql : kPlano)
                cn->ejecutar(QLatin1String(sql));
        }));
        vaciarHistorias(*cn);
        qint64 n = 0;
        guardar.push_back(segundos([&] { n = admin::ciclo_dia::guardarVentas(*cn); }));
        if (n != 2 * g_boletos + boletosMacuare())
            state.SkipWithError("el archivo no guardó cada boleto");
        state.SetIterationTime(guardar.back());
    }
    std::sort(plano.begin(), plano.end());
    std::sort(guardar.begin(), guardar.end());
    const double p = plano[plano.size() / 2];
    const double g = guardar[guardar.size() / 2];
    state.counters["plano_s"] = p;
    state.counters["guardar_s"] = g;
    state.counters["razon"] = g / p;
}
BENCHMARK(BM_GuardarContraPlano)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

// The archive run again over a day already archived: it adds nothing.
void BM_GuardarDeNuevo(benchmark::State &state)
{
    auto cn = servidor().conectar();
    vaciarHistorias(*cn);
    admin::ciclo_dia::guardarVentas(*cn);
    for (auto _ : state) {
        if (admin::ciclo_dia::guardarVentas(*cn) != 0)
            state.SkipWithError("el archivo repitió boletos");
    }
}
BENCHMARK(BM_GuardarDeNuevo)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos", std::to_string(g_boletos)}};
    });
}
