// The administration's ticket tools on a day of N tickets (1,000,000 by default) over 200
// centres and 2,000 windows, with five earlier days of N / 5 tickets each in the history: the
// live sales monitor's refresh, the manager screens' till balance of one centre, the ticket
// search by code and by window, the staging of 100,000 listed tickets into the local report
// table, the audit of a race, the manager desk's cancellation of a ticket by its code over the
// subgroup's 200 centres, and the manager screens' day totals of one centre and of the subgroup
// against the day summary of every centre; the same N Tabla Fija tickets today for the Tabla
// Fija administration's monitor and the centre's Tabla Fija console.
//   build/bench/bench_admin_boletos [--boletos=N]
#include "ganadores/auditoria.h"
#include "taquilla/buscar_boletos.h"
#include "ganadores/monitor_ventas.h"
#include "gerencia/cupos_gerencia.h"
#include "gerencia/busqueda_gerencia.h"
#include "gerencia/monitor_gerencia.h"
#include "servidor_bench.h"
#include "taquilla/anulacion.h"
#include "taquilla/cuadre.h"
#include "taquilla/monitor_ventas.h"
#include "taquilla/panel_caballos.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTime>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate Hoy(2026, 12, 17);
const int Centros = 200;
const int Ventanillas = 2000;
const int Carreras = 12;
const int Caballos = 14;
const int Iteraciones = 200;
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-admin-boletos"), QStringLiteral("admin_boletos"));
    return s;
}

QString dia(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, valor_ganador) "
                                "VALUES (?, 3, 5)"),
                 {Hoy});
    // Every centre in one subgroup, the manager desk's widest scope.
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, ganadores, subgrupo) SELECT "
                                "CONCAT('C', LPAD(seq, 3, '0')), CONCAT('Centro ', seq), 1, 'S1' "
                                "FROM seq_0_to_%1")
                     .arg(Centros - 1));
    // Today: every race, horse, centre and window; one ticket in ten a winner to pay, one
    // in ten paid.
    bench::cargaMasiva(
        *cn, QStringLiteral("ma_principal"),
        QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, ganadores, ch, grupo, "
                       "hora, fecha, estatus, nu_boleto, cobrado) "
                       "SELECT seq, 1 + seq %% %1, 1 + seq %% %2, 1 + seq %% 5, "
                       "CONCAT('T', seq %% %3), CONCAT('C', LPAD(seq %% %3 %% %4, 3, '0')), "
                       "SEC_TO_TIME(36000 + seq %% 30000), '%5', "
                       "IF(seq %% 10 = 1, 1, IF(seq %% 10 = 2, 2, 0)), CONCAT('1%6', seq), "
                       "IF(seq %% 10 IN (1, 2), 20, 0) FROM seq_1_to_%7")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Carreras)
            .arg(Caballos)
            .arg(Ventanillas)
            .arg(Centros)
            .arg(dia(Hoy), Hoy.toString(QStringLiteral("MMdd")))
            .arg(g_boletos));
    bench::cargaMasiva(
        *cn, QStringLiteral("ventas_ganadores"),
        QStringLiteral("INSERT INTO ventas_ganadores (numero, carrera, caballo, ganadores, ch, "
                       "grupo, hora, fecha, estatus, nu_boleto, cobrado) "
                       "SELECT seq, 1 + seq %% %1, 1 + seq %% %2, 1 + seq %% 5, "
                       "CONCAT('T', seq %% %3), CONCAT('C', LPAD(seq %% %3 %% %4, 3, '0')), "
                       "'12:00:00', DATE_SUB('%5', INTERVAL 1 + seq %% 5 DAY), "
                       "IF(seq %% 10 = 2, 2, 0), CONCAT('9', seq), "
                       "IF(seq %% 10 = 2, 20, 0) FROM seq_1_to_%6")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Carreras)
            .arg(Caballos)
            .arg(Ventanillas)
            .arg(Centros)
            .arg(dia(Hoy))
            .arg(g_boletos));
    // Tabla Fija today: one ticket in ten a winner to pay, one in ten paid, one in fifty
    // cancelled; race 3's card of 14 horses.
    bench::cargaMasiva(
        *cn, QStringLiteral("tablafija"),
        QStringLiteral("INSERT INTO tablafija (numero, carrera, caballo, tablas, monto, ch, grupo, "
                       "hora, fecha, estatus, nu_boleto, cobrado) "
                       "SELECT seq, 1 + seq %% %1, 1 + seq %% %2, 1 + seq %% 5, "
                       "10 * (1 + seq %% 5), CONCAT('T', seq %% %3), "
                       "CONCAT('C', LPAD(seq %% %3 %% %4, 3, '0')), "
                       "SEC_TO_TIME(36000 + seq %% 30000), '%5', "
                       "IF(seq %% 50 = 3, 5, IF(seq %% 10 = 1, 1, IF(seq %% 10 = 2, 2, 0))), "
                       "CONCAT('8', seq), IF(seq %% 10 IN (1, 2), 500, 0) FROM seq_1_to_%6")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Carreras)
            .arg(Caballos)
            .arg(Ventanillas)
            .arg(Centros)
            .arg(dia(Hoy))
            .arg(g_boletos));
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (carrera, fecha, caballo, nu_caballo) "
                                "SELECT 3, ?, CONCAT('Caballo ', seq), seq FROM seq_1_to_%1")
                     .arg(Caballos),
                 {Hoy});
    cn->ejecutar(QStringLiteral("ANALYZE TABLE ma_principal, ventas_ganadores, tablafija"));
    // The local report database beside it.
    cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS admin_boletos_local"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE admin_boletos_local CHARACTER SET latin1"));
    auto local = servidor().conectar(QStringLiteral("admin_boletos_local"));
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
    ddl.open(QIODevice::ReadOnly);
    local->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

// Latency, statements sent and the server's CPU time per operation.
void medir(benchmark::State &estado, odbc::Conexion &cn, const std::function<void()> &operacion)
{
    const QString pid = servidor().leer(QStringLiteral("mysqld.pid"));
    const qint64 antes = cn.sentenciasEnviadas();
    const double cpu = bench::segundosCpu(pid);
    for (auto _ : estado)
        operacion();
    const double n = double(estado.iterations());
    estado.counters["sentencias"] = double(cn.sentenciasEnviadas() - antes) / n;
    estado.counters["cpu_servidor_ms"] = 1000 * (bench::segundosCpu(pid) - cpu) / n;
}

// One refresh of a race administration's monitor: the configuration row, then the current
// race's units (Ganadores) or tables and its two sums (Tabla Fija) per horse over every centre
// (or one centre's).
void BM_RefrescoMonitor(benchmark::State &estado, bool unCentro, taquilla::Juego juego)
{
    auto cn = servidor().conectar();
    const QStringList grupos = unCentro ? QStringList{QStringLiteral("C100")} : QStringList();
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(cn->consultar(QStringLiteral("SELECT * FROM configuracion")));
        benchmark::DoNotOptimize(taquilla::monitor::ventaCarrera(*cn, juego, Hoy, 3, grupos));
    });
}
BENCHMARK_CAPTURE(BM_RefrescoMonitor, todos, false, taquilla::Juego::Ganadores)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoMonitor, un_centro, true, taquilla::Juego::Ganadores)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoMonitor, tf_todos, false, taquilla::Juego::TablaFija)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoMonitor, tf_un_centro, true, taquilla::Juego::TablaFija)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// One tick of the centre's Tabla Fija console: the configuration row, the race card in card
// order and the centre's tables and money per horse of one window.
void BM_RefrescoConsolaTF(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    namespace panel = taquilla::panel_caballos;
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(cn->consultar(QStringLiteral("SELECT * FROM configuracion")));
        const auto carta = panel::cartaTF(*cn, Hoy, QStringLiteral("3"));
        const auto ventas = taquilla::listados::ventasPorCaballo(
            *cn, Hoy, 3,
            {.usuario = QStringLiteral("T100"), .grupos = {QStringLiteral("C100")},
             .subgrupo = {}, .sinAnulados = false, .sinDevoluciones = false,
             .tablaFija = true});
        benchmark::DoNotOptimize(panel::armarTF(carta, ventas, true));
    });
}
BENCHMARK(BM_RefrescoConsolaTF)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// One tick of the manager screens' live panel, as the screens run it: the configuration row,
// the race card, the sums per horse of the scope and the quota row. The centre console filters
// one centre by window and leaves the refunds out; the desk sums its subgroup of 200 centres.
void BM_RefrescoGerencia(benchmark::State &estado, bool mesa)
{
    auto cn = servidor().conectar();
    const gerencia::Variante v = mesa ? gerencia::Variante::Mesa : gerencia::Variante::Consola;
    const gerencia::MonitorGerencia m(
        v, mesa ? gerencia::Alcance::subgrupo(QStringLiteral("S1"))
                : gerencia::Alcance::centro(QStringLiteral("C100")),
        QStringLiteral("C100"));
    gerencia::ConfigPanel cfg;
    cfg.fecha = Hoy;
    cfg.carrera = 3;
    cfg.nosumarret = 1;
    const QString elegido = mesa ? QString() : QStringLiteral("T100");
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(cn->consultar(QStringLiteral("SELECT * FROM configuracion")));
        const auto carta = taquilla::panel_caballos::carta(*cn, Hoy, QStringLiteral("3"));
        const auto o = m.objetivo(*cn, cfg, elegido);
        const auto ventas = taquilla::listados::ventasPorCaballo(*cn, Hoy, 3, o.filtro);
        benchmark::DoNotOptimize(taquilla::panel_caballos::armar(carta, ventas, 5, true));
        benchmark::DoNotOptimize(gerencia::MonitorGerencia::cupos(*cn, o.centroCupos));
    });
}
BENCHMARK_CAPTURE(BM_RefrescoGerencia, consola, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoGerencia, mesa_200_centros, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The day's summary ("REAL"), on request: one pass over the day.
void BM_ResumenDia(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(ganadores::monitor::sumasDia(*cn, Hoy, {}));
    });
}
BENCHMARK(BM_ResumenDia)->Iterations(5)->Unit(benchmark::kMillisecond);

// The manager screens' till balance by window ("Cuadre Caja") of one centre of 200: its ten
// windows' sums over the whole day or a range of races, one statement.
void BM_CuadreGerencia(benchmark::State &estado, bool rango)
{
    auto cn = servidor().conectar();
    const taquilla::RangoCarreras r = rango
                                          ? taquilla::RangoCarreras::de(QStringLiteral("03"),
                                                                        QStringLiteral("05"))
                                          : taquilla::RangoCarreras{};
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(taquilla::CuadreTaquilla::porTaquilla(
            *cn, QStringLiteral("C100"), Hoy, Decimal(5), r));
    });
}
BENCHMARK_CAPTURE(BM_CuadreGerencia, dia, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CuadreGerencia, carreras_3_a_5, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The manager screens' quota writes over a subgroup of all 200 centres, each restored to its
// own rule set's quota: one set-based statement each.
void BM_CuposSubgrupo(benchmark::State &estado, bool restaurar)
{
    auto cn = servidor().conectar();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET id_hipodromo = 1"));
    cn->ejecutar(QStringLiteral("INSERT IGNORE INTO venta_cupo_ganadores (ch) SELECT grupo "
                                "FROM grupos"));
    cn->ejecutar(QStringLiteral("INSERT IGNORE INTO dividendos (ch, id_hipodromo, cupo) "
                                "SELECT ch, 1, 500 FROM grupos"));
    taquilla::Cupos cupos = gerencia::CuposGerencia::cupos(*cn, gerencia::Variante::Mesa,
                                                           QStringLiteral("Socio"));
    const auto centros = taquilla::CentrosCupo::subgrupo(QStringLiteral("S1"));
    int caballo = 0;
    medir(estado, *cn, [&] {
        caballo = caballo % 14 + 1;
        benchmark::DoNotOptimize(restaurar ? cupos.restaurar(centros, caballo)
                                           : cupos.bloquear(centros, caballo));
    });
}
BENCHMARK_CAPTURE(BM_CuposSubgrupo, bloquear, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CuposSubgrupo, restaurar, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// "Total Día" of the manager screens: one centre, and a subgroup of all 200 centres.
void BM_TotalDiaGerencia(benchmark::State &estado, bool mesa)
{
    auto cn = servidor().conectar();
    const gerencia::Alcance alcance = mesa ? gerencia::Alcance::subgrupo(QStringLiteral("S1"))
                                           : gerencia::Alcance::centro(QStringLiteral("C100"));
    medir(estado, *cn, [&] {
        benchmark::DoNotOptimize(gerencia::sumasDia(*cn, Hoy, alcance));
    });
}
BENCHMARK_CAPTURE(BM_TotalDiaGerencia, centro, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalDiaGerencia, subgrupo_200_centros, true)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The subgroup's "Total Día", the administration's day summary of every centre and the same
// subgroup's sums over a list of its centres' codes (how the desk summed before), taken in turns
// in each iteration (the order turning too) so that the three come from the same seconds of the
// machine: server CPU per call of each and the ratios to the all-centre summary.
void BM_TotalDiaContraResumen(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    const QString pid = servidor().leer(QStringLiteral("mysqld.pid"));
    const gerencia::Alcance alcance = gerencia::Alcance::subgrupo(QStringLiteral("S1"));
    const QStringList codigos = alcance.ventas(*cn).grupos;
    const std::function<void()> llamadas[] = {
        [&] { benchmark::DoNotOptimize(gerencia::sumasDia(*cn, Hoy, alcance)); },
        [&] { benchmark::DoNotOptimize(ganadores::monitor::sumasDia(*cn, Hoy, {})); },
        [&] { benchmark::DoNotOptimize(ganadores::monitor::sumasDia(*cn, Hoy, codigos)); },
    };
    double cpu[3] = {0, 0, 0};
    int vuelta = 0;
    for (auto _ : estado) {
        for (int i = 0; i < 3; ++i) {
            const int cual = (vuelta + i) % 3;
            const double antes = bench::segundosCpu(pid);
            llamadas[cual]();
            cpu[cual] += bench::segundosCpu(pid) - antes;
        }
        ++vuelta;
    }
    const double n = double(estado.iterations());
    estado.counters["subgrupo_cpu_ms"] = 1000 * cpu[0] / n;
    estado.counters["resumen_cpu_ms"] = 1000 * cpu[1] / n;
    estado.counters["lista_cpu_ms"] = 1000 * cpu[2] / n;
    estado.counters["subgrupo_x_resumen"] = cpu[0] / cpu[1];
    estado.counters["lista_x_resumen"] = cpu[2] / cpu[1];
}
BENCHMARK(BM_TotalDiaContraResumen)->Iterations(12)->Unit(benchmark::kMillisecond);

// The ticket search: a window's tickets of today or of an earlier day, a ticket by its code.
void BM_Busqueda(benchmark::State &estado, const char *tipo, int dias)
{
    auto cn = servidor().conectar();
    taquilla::BuscarBoletos buscar(*cn);
    taquilla::FiltroBoletos f;
    f.fecha = Hoy.addDays(dias);
    int i = 0;
    medir(estado, *cn, [&] {
        ++i;
        if (QLatin1String(tipo) == QLatin1String("codigo"))
            f.codigo = QStringLiteral("1%1%2").arg(Hoy.toString(QStringLiteral("MMdd"))).arg(
                1 + (i * 7919) % g_boletos);
        else
            f.taquilla = QStringLiteral("T%1").arg((i * 37) % Ventanillas);
        benchmark::DoNotOptimize(buscar.buscar(f, Hoy, Decimal(5)));
    });
}
BENCHMARK_CAPTURE(BM_Busqueda, taquilla_hoy, "taquilla", 0)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, taquilla_historial, "taquilla", -2)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, codigo_hoy, "codigo", 0)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The managers' Winners ticket search of one centre (the configuration row, the list and its
// totals in one snapshot): by window today and in the history, and a centre's whole day.
void BM_BusquedaGerencia(benchmark::State &estado, bool mesa, bool porTaquilla, int dias)
{
    auto cn = servidor().conectar();
    const gerencia::BusquedaGerencia busqueda(
        mesa ? gerencia::Variante::Mesa : gerencia::Variante::Consola,
        gerencia::Apuesta::Ganadores);
    int i = 0;
    medir(estado, *cn, [&] {
        const int t = (++i * 37) % Ventanillas;
        gerencia::TextosBusqueda textos;
        if (porTaquilla)
            textos.taquilla = QStringLiteral("T%1").arg(t);
        const QString grupo = QStringLiteral("C%1").arg(t % Centros, 3, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(busqueda.buscar(*cn, grupo, Hoy.addDays(dias), textos, 1, 0));
    });
}
BENCHMARK_CAPTURE(BM_BusquedaGerencia, consola_taquilla_hoy, false, true, 0)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaGerencia, consola_taquilla_historial, false, true, -2)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaGerencia, mesa_centro_hoy, true, false, 0)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// 100,000 listed tickets staged into the local report table (emptied first), in one
// transaction of multi-row inserts.
void BM_Preparar100000(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(QStringLiteral("admin_boletos_local"));
    taquilla::FiltroBoletos f;
    f.fecha = Hoy;
    f.carreraDesde = 1;
    f.carreraHasta = 2;
    taquilla::ListaBoletos lista = taquilla::BuscarBoletos(*cn).buscar(f, Hoy, Decimal(5));
    lista.filas.resize(std::min<size_t>(lista.filas.size(), 100000));
    estado.counters["filas"] = double(lista.filas.size());
    medir(estado, *local, [&] {
        taquilla::BuscarBoletos::preparar(*local, lista, {QStringLiteral("17-12-2026"), 5});
    });
}
BENCHMARK(BM_Preparar100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The audit of race 3: the first press copies its tickets, the later ones compare them.
void BM_Auditoria(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    cn->ejecutar(QStringLiteral("TRUNCATE ventas_auditoria"));
    ganadores::Auditoria a(*cn, QStringLiteral("admin"));
    QElapsedTimer t;
    t.start();
    const ganadores::ResultadoAuditoria primera = a.auditar(3, QTime(12, 0));
    estado.counters["copia_ms"] = double(t.elapsed());
    estado.counters["copiados"] = double(primera.copiados);
    medir(estado, *cn, [&] { benchmark::DoNotOptimize(a.auditar(3, QTime(12, 0))); });
}
BENCHMARK(BM_Auditoria)->Iterations(5)->Unit(benchmark::kMillisecond);

// The manager desk cancels one unsold-race ticket of the current race per iteration, by its
// code, scoped to the 200 centres of its subgroup: the switches, the configuration, the
// ticket by the code's index, its race card share-locked, the log row, the mark and the
// delete, in one transaction.
void BM_AnulacionGerencia(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 1 WHERE grupo = 'C000'"));
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera) SELECT ?, 3 FROM DUAL "
                                "WHERE NOT EXISTS (SELECT 1 FROM carreras WHERE fecha = ? "
                                "AND carrera = 3)"),
                 {Hoy, Hoy});
    QStringList centros;
    for (const auto &f :
         cn->consultar(QStringLiteral("SELECT grupo FROM grupos WHERE subgrupo = 'S1'")).filas)
        centros << f[0].aTexto();
    taquilla::AnulacionBoletos servicio(
        *cn, taquilla::ReglasAnulacion::gerenciaGanadores(
                 taquilla::ReglasAnulacion::Alcance::Centros, {QStringLiteral("Socio")}));
    // Race 3, neither a winner nor paid: seq % 12 = 2 and seq % 10 = 0, one in every 60.
    qint64 seq = 50;
    taquilla::PedidoAnulacion p;
    p.motivo = QStringLiteral("bench");
    p.usuario = QStringLiteral("socio");
    p.nivel = QStringLiteral("Socio");
    p.grupo = QStringLiteral("C000");
    p.grupos = centros;
    qint64 anulados = 0;
    medir(estado, *cn, [&] {
        p.codigo = QStringLiteral("1") + Hoy.toString(QStringLiteral("MMdd"))
                   + QString::number(seq);
        seq += 60;
        anulados += servicio.anular(p).resultado == taquilla::Anulacion::Resultado::Anulado;
    });
    estado.counters["anulados"] = double(anulados);
}
BENCHMARK(BM_AnulacionGerencia)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)}};
    });
}
