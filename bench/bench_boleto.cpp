// The Ganadores ticket path on a private server seeded with a realistic day: 200 centres,
// 2,000 windows, 5 racecourses x 12 races x 14 horses, today's tickets and a history of
// twenty days of them. It measures one sale and one payment (latency and statements sent),
// the bare transaction they are compared with, the same sale done by re-opening whole
// tables into the client, and how many sales and payments 1 to 128 windows make at once.
//
//     build/bench/bench_boleto                    N = 100,000 tickets today, 2,000,000 before
//     build/bench/bench_boleto --boletos=1000000  a tenfold day
#include "taquilla/cobro.h"
#include "taquilla/llaves.h"
#include "ganadores/venta.h"
#include "plataforma/ajustes.h"
#include "plataforma/odbc/recordset.h"
#include "servidor_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

using odbc::Valor;

const QDate Hoy(2026, 12, 16);
const int Centros = 200;
const int Taquillas = 2000;
const int Hipodromos = 5;
const int CarrerasPorHipodromo = 12;
const int Caballos = 14;
// Today's winning tickets wait in the last race of the last racecourse, horse 1.
const int CarreraPagada = (Hipodromos - 1) * 100 + CarrerasPorHipodromo;
const Decimal Dividendo = *Decimal::desdeTexto(QStringLiteral("3.5"));

// How many windows sell and pay at once, and how many operations each does there.
const int Ventanillas[] = {1, 8, 32, 128};
int iteracionesPorVentanilla(int ventanillas)
{
    switch (ventanillas) {
    case 1: return 1000;
    case 8: return 300;
    case 32: return 150;
    default: return 60;
    }
}
const int IteracionesLatencia = 2000;

qint64 g_boletos = 100000; // N
// Each literal sale reads the whole day: a few are enough.
int iteracionesLiteral()
{
    return g_boletos >= 500000 ? 3 : 8;
}

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("bench-boleto-bd"), QStringLiteral("boleto"));
    return s;
}

odbc::ConexionPtr conectar()
{
    return servidor().conectar();
}

QString leer(const QString &archivo)
{
    return servidor().leer(archivo);
}

QString taquilla(int i)
{
    return QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString centro(int c)
{
    return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0'));
}

// Window i belongs to centre i % 200.
QString centroDe(int ventanilla)
{
    return centro(ventanilla % Centros);
}

ganadores::ContextoVenta contexto(int ventanilla)
{
    ganadores::ContextoVenta c;
    c.usuario = taquilla(ventanilla);
    c.grupo = centroDe(ventanilla);
    c.idUsuario = ventanilla + 1;
    c.modoventa = 3; // racecourse mode: the window picks racecourse and race
    return c;
}

// A play on the first race of a random racecourse, the race that is being sold.
ganadores::Jugada jugadaAlAzar(QRandomGenerator &azar)
{
    const int h = int(azar.bounded(Hipodromos));
    ganadores::Jugada j;
    j.carrera = QString::number(h * 100 + 1);
    j.caballo = QString::number(1 + azar.bounded(Caballos));
    j.monto = QString::number(1 + azar.bounded(5));
    j.hipodromo = h + 1;
    return j;
}

// The winning tickets each window pays, prepared before the measurements.
struct Premio
{
    QString codigo;
};
std::vector<std::vector<Premio>> g_premios; // by window
std::vector<size_t> g_siguiente;             // next ticket to pay, by window

int premiosNecesarios(int ventanilla)
{
    // Window 0 pays in BM_Cobro and again in BM_ContraPiso.
    int n = ventanilla == 0 ? 2 * IteracionesLatencia : 0;
    for (int v : Ventanillas) {
        if (ventanilla < v)
            n += iteracionesPorVentanilla(v);
    }
    return n;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    // Room for the day's indexes: 1 GB, 2 GB for a tenfold day.
    auto cn = servidor().crearCentral(g_boletos >= 500000 ? 2147483648LL : 1073741824LL);
    cn->ejecutar(QStringLiteral("SET SESSION unique_checks = 0, foreign_key_checks = 0"));

    cn->ejecutar(QStringLiteral(
                     "INSERT INTO configuracion (fecha, carrera, id_hipodromo, venta_ganadores, "
                     "valor_ganador, cab_max, cupo_winxjugador, cupovip, opcioncupowin, "
                     "admin_cupo, tipo_de_cupo, pedirclave, inicialboleto, funtdolar, modoventa) "
                     "VALUES (?, 1, 1, 1, 5, 16, 1000, 2000, 0, 1, 0, 0, 0, 1, 3)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral(
        "INSERT INTO grupos (grupo, ch, ganadores, duracionboletos) "
        "SELECT CONCAT('C', LPAD(seq, 3, '0')), CONCAT('Centro ', seq), 1, 3 "
        "FROM seq_0_to_%1").arg(Centros - 1));
    cn->ejecutar(QStringLiteral(
        "INSERT INTO venta_cupo_ganadores (ch, cab1, cab2, cab3, cab4, cab5, cab6, cab7, cab8, "
        "cab9, cab10, cab11, cab12, cab13, cab14, cab15, cab16) "
        "SELECT CONCAT('C', LPAD(seq, 3, '0')), 10000, 10000, 10000, 10000, 10000, 10000, "
        "10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000 "
        "FROM seq_0_to_%1").arg(Centros - 1));
    cn->ejecutar(QStringLiteral(
        "INSERT INTO usuarios (usuario, clave, grupo, nombre, nivel, fecha_ingreso) "
        "SELECT CONCAT('T', LPAD(seq, 4, '0')), '1234', CONCAT('C', LPAD(seq % %1, 3, '0')), "
        "CONCAT('Taquilla ', seq), 'Taquilla', ? FROM seq_0_to_%2")
                     .arg(Centros).arg(Taquillas - 1),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus) "
                                "SELECT seq, CONCAT('Hipodromo ', seq), 1 FROM seq_1_to_%1")
                     .arg(Hipodromos));
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, id_hipodromo, "
                     "apuesta_max_win, venta) "
                     "SELECT ?, h.seq * 100 + r.seq, k.seq, CONCAT('Caballo ', k.seq), h.seq + 1, "
                     "100000, 1 FROM seq_0_to_%1 h JOIN seq_1_to_%2 r JOIN seq_1_to_%3 k "
                     "ORDER BY h.seq, r.seq, k.seq")
                     .arg(Hipodromos - 1).arg(CarrerasPorHipodromo).arg(Caballos),
                 {Hoy});

    // The winning tickets the windows will pay: sold earlier today on the race already run,
    // with their codes and every key as the sale and race processing write them.
    g_premios.assign(Taquillas, {});
    g_siguiente.assign(Taquillas, 0);
    qint64 premios = 0;
    for (int v = 0; v < Taquillas; ++v)
        premios += premiosNecesarios(v);
    const qint64 ordinarios = std::max<qint64>(0, g_boletos - premios);

    // Today's ordinary tickets: every race, horse, window and hour of the day.
    bench::cargaMasiva(*cn, QStringLiteral("ma_principal"),
                QStringLiteral(
                    "INSERT INTO ma_principal (numero, carrera, caballo, ganadores, ch, grupo, "
                    "hora, fecha, estatus, nu_boleto, llave, llave2, llave5) "
                    "SELECT seq, (seq % %1) * 100 + 1 + (seq DIV %1) % %2, 1 + seq % %3, "
                    "1 + seq % 5, CONCAT('T', LPAD(seq % %4, 4, '0')), "
                    "CONCAT('C', LPAD(seq % %4 % %5, 3, '0')), SEC_TO_TIME(36000 + seq % 30000), "
                    "'%6', 0, CONCAT('1%7', seq), REPEAT('k', 24), REPEAT('k', 24), "
                    "REPEAT('k', 24) FROM seq_1_to_%8")
                    .arg(Hipodromos).arg(CarrerasPorHipodromo).arg(Caballos).arg(Taquillas)
                    .arg(Centros)
                    .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")),
                         Hoy.toString(QStringLiteral("MMdd")))
                    .arg(std::max<qint64>(1, ordinarios)));

    qint64 numero = std::max<qint64>(1, ordinarios) + 1;
    const Decimal unidades(2);
    const QString llave3 = taquilla::llaveDividendo(Dividendo);
    QStringList filas;
    odbc::Parametros params;
    auto volcar = [&] {
        if (filas.isEmpty())
            return;
        cn->ejecutar(QStringLiteral("INSERT INTO ma_principal VALUES ")
                         + filas.join(QStringLiteral(", ")),
                     params);
        filas.clear();
        params.clear();
    };
    for (int v = 0; v < Taquillas; ++v) {
        const QString grupo = centroDe(v);
        const QString llave6 = taquilla::llaveCarrera(CarreraPagada, grupo);
        for (int i = 0; i < premiosNecesarios(v); ++i, ++numero) {
            const QString codigo = taquilla::CodigoBoleto(taquilla::prefijoBoleto(0, grupo),
                                                           Hoy, numero);
            const auto k = taquilla::Llaves_Control(codigo, grupo, 1, unidades, CarreraPagada);
            filas << QStringLiteral("(?, ?, 1, ?, ?, ?, '11:00:00', ?, 1, ?, ?, NULL, 0, "
                                    "?, ?, ?, '0', ?, ?)");
            params.insert(params.end(),
                          {numero, CarreraPagada, unidades, taquilla(v), grupo, Hoy, codigo,
                           unidades * Dividendo, k.llave, k.llave2, llave3, k.llave5, llave6});
            g_premios[size_t(v)].push_back({codigo});
            if (filas.size() == 200)
                volcar();
        }
    }
    volcar();

    // Twenty earlier days of N tickets each; one in ten a winner still to pay, one in ten
    // paid. Yesterday's winners are paid as "a ticket of an earlier day".
    const qint64 historia = 20 * g_boletos;
    bench::cargaMasiva(*cn, QStringLiteral("ventas_ganadores"),
                QStringLiteral(
                    "INSERT INTO ventas_ganadores (numero, carrera, caballo, ganadores, ch, "
                    "grupo, "
                    "hora, fecha, estatus, nu_boleto, cobrado, fecha_cobro) "
                    "SELECT n, (n % %1) * 100 + 1 + (n DIV %1) % %2, 1 + n % %3, 2, "
                    "CONCAT('T', LPAD(n % %4, 4, '0')), CONCAT('C', LPAD(n % %4 % %5, 3, '0')), "
                    "SEC_TO_TIME(36000 + n % 30000), f, e, "
                    "CONCAT('1', DATE_FORMAT(f, '%m%d'), n), IF(e > 0, 7, 0), "
                    "IF(e = 2, f, NULL) FROM (SELECT 1 + seq % %6 AS n, "
                    "'%7' - INTERVAL (1 + seq DIV %6) DAY AS f, "
                    "CASE (seq DIV %4) % 10 WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 0 END AS e "
                    "FROM seq_0_to_%8) s ORDER BY f, n")
                    .arg(Hipodromos).arg(CarrerasPorHipodromo).arg(Caballos).arg(Taquillas)
                    .arg(Centros).arg(g_boletos)
                    .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
                    .arg(historia - 1));
    cn->ejecutar(QStringLiteral(
        "INSERT INTO ventas_ganadores_general (grupo, fecha, venta, premios, saldo, "
        "monto_porpagar) SELECT CONCAT('C', LPAD(c.seq, 3, '0')), '%1' - INTERVAL d.seq DAY, "
        "1000, 500, 500, 100 FROM seq_0_to_%2 c JOIN seq_1_to_20 d")
                     .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
                     .arg(Centros - 1));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE ma_principal, ventas_ganadores, carreras"));

    // The floor's own table.
    cn->ejecutar(QStringLiteral("CREATE TABLE piso (id BIGINT AUTO_INCREMENT PRIMARY KEY, "
                                "carrera INT, monto DECIMAL(18,4), estatus INT, "
                                "nombre VARCHAR(40), KEY (carrera)) ENGINE=InnoDB"));
    std::fprintf(stderr, "Seeded %lld tickets today and %lld before in %.1f s\n",
                 static_cast<long long>(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM "
                                                                   "ma_principal")).aEntero()),
                 static_cast<long long>(historia), double(reloj.elapsed()) / 1000.0);
}

// What the server saw, from its global counters: used to tell the statements the program
// counts from the commands the driver sends on its own (autocommit switches, prepares).
std::map<QString, qint64> ordenesServidor(odbc::Conexion &cn)
{
    std::map<QString, qint64> m;
    const auto r = cn.consultar(QStringLiteral(
        "SELECT variable_name, variable_value FROM information_schema.global_status "
        "WHERE variable_name IN ('QUESTIONS', 'COM_STMT_PREPARE', 'COM_STMT_EXECUTE', "
        "'COM_STMT_CLOSE', 'COM_SET_OPTION', 'COM_COMMIT', 'COM_BEGIN', 'COM_ROLLBACK', "
        "'COM_SELECT', 'COM_INSERT', 'COM_UPDATE', 'COM_STMT_SEND_LONG_DATA', 'COM_STMT_RESET')"));
    for (const auto &f : r.filas)
        m[f[0].aTexto()] = f[1].aEntero();
    return m;
}

void informarOrdenes(const char *nombre, const std::map<QString, qint64> &antes,
                     const std::map<QString, qint64> &despues, qint64 operaciones)
{
    std::fprintf(stderr, "%s, per operation:", nombre);
    for (const auto &[k, v] : despues)
        std::fprintf(stderr, " %s=%.2f", qPrintable(k.toLower()),
                     double(v - antes.at(k)) / double(operaciones));
    std::fprintf(stderr, "\n");
}

// Row-lock waits, the milliseconds spent in them and deadlocks of the server so far.
struct Bloqueos
{
    qint64 esperas = 0;
    qint64 ms = 0;
    qint64 interbloqueos = 0;
};
Bloqueos bloqueos(odbc::Conexion &cn)
{
    const auto r = cn.consultar(QStringLiteral(
        "SELECT variable_name, variable_value FROM information_schema.global_status "
        "WHERE variable_name IN ('INNODB_ROW_LOCK_WAITS', 'INNODB_ROW_LOCK_TIME', "
        "'INNODB_DEADLOCKS')"));
    Bloqueos b;
    for (const auto &f : r.filas) {
        if (f[0].aTexto() == QLatin1String("INNODB_ROW_LOCK_WAITS"))
            b.esperas = f[1].aEntero();
        else if (f[0].aTexto() == QLatin1String("INNODB_ROW_LOCK_TIME"))
            b.ms = f[1].aEntero();
        else
            b.interbloqueos = f[1].aEntero();
    }
    return b;
}

// With HIPICO_BENCH_PERFIL=1 (and the server started with its performance schema on:
// HIPICO_BD_OPCIONES="--performance-schema=ON
// --performance-schema-consumer-events-statements-history-long=ON"), what each statement of
// the last operations cost the server: its count per operation, mean server time (its CPU,
// on a server with one client), rows examined, rows sent; statements inside the stored
// procedures are listed on their own, below the call that ran them.
bool perfilPedido()
{
    return qEnvironmentVariableIntValue("HIPICO_BENCH_PERFIL") == 1;
}

void empezarPerfil(odbc::Conexion &cn)
{
    if (perfilPedido())
        cn.ejecutar(QStringLiteral("TRUNCATE performance_schema.events_statements_history_long"));
}

void informarPerfil(odbc::Conexion &cn, const char *nombre)
{
    if (!perfilPedido())
        return;
    const auto r = cn.consultar(QStringLiteral(
        "SELECT COUNT(*), ROUND(AVG(timer_wait) / 1000000, 1), ROUND(AVG(rows_examined), 1), "
        "ROUND(AVG(rows_sent), 1), nesting_event_type IS NOT NULL, event_name, "
        "LEFT(REGEXP_REPLACE(COALESCE(sql_text, ''), '[[:space:]]+', ' '), 110) "
        "FROM performance_schema.events_statements_history_long "
        "WHERE sql_text IS NULL OR sql_text NOT LIKE 'TRUNCATE%' GROUP BY 5, 6, 7 "
        "ORDER BY SUM(timer_wait) DESC LIMIT 40"));
    std::fprintf(stderr, "%s: statements (count, server us, rows examined, rows sent, nested, "
                         "event, text)\n", nombre);
    for (const auto &f : r.filas)
        std::fprintf(stderr, "  %6lld %8s %8s %6s %s %-28s %s\n",
                     static_cast<long long>(f[0].aEntero()), qPrintable(f[1].aTexto()),
                     qPrintable(f[2].aTexto()), qPrintable(f[3].aTexto()),
                     f[4].aEntero() ? "in " : "top", qPrintable(f[5].aTexto()),
                     qPrintable(f[6].aTexto()));
}

// Median and 99th percentile of per-operation times, in milliseconds, as counters.
void percentiles(benchmark::State &estado, std::vector<double> &ms, const char *prefijo = "")
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto en = [&](double p) { return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))]; };
    estado.counters[std::string(prefijo) + "p50_ms"] = en(0.50);
    estado.counters[std::string(prefijo) + "p99_ms"] = en(0.99);
}

double desde(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
        .count();
}

// The floor: one bare transaction with one insert and one update.
void transaccionPiso(odbc::Conexion &cn)
{
    odbc::enTransaccion(cn, [&] {
        cn.ejecutar(QStringLiteral("INSERT INTO piso (carrera, monto, estatus, nombre) "
                                   "VALUES (?, ?, 0, ?)"),
                    {1, Decimal(5), QStringLiteral("x")});
        cn.ejecutar(QStringLiteral("UPDATE piso SET estatus = 1 WHERE id = LAST_INSERT_ID()"));
    });
}

void BM_Piso(benchmark::State &estado)
{
    auto cn = conectar();
    std::vector<double> ms;
    const qint64 antes = cn->sentenciasEnviadas();
    const auto ordenes = ordenesServidor(*cn);
    empezarPerfil(*cn);
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        transaccionPiso(*cn);
        ms.push_back(desde(t0));
    }
    informarPerfil(*cn, "floor");
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(estado.iterations());
    informarOrdenes("floor", ordenes, ordenesServidor(*cn), estado.iterations());
    percentiles(estado, ms);
}
BENCHMARK(BM_Piso)->Iterations(IteracionesLatencia)->Unit(benchmark::kMillisecond);

// One sale by window 0: every check, the recording, the code and the keys.
void BM_Venta(benchmark::State &estado)
{
    auto cn = conectar();
    ganadores::VentaGanadores venta(cn, contexto(0));
    QRandomGenerator azar(7);
    std::vector<double> ms;
    const qint64 antes = cn->sentenciasEnviadas();
    const auto ordenes = ordenesServidor(*cn);
    empezarPerfil(*cn);
    for (auto _ : estado) {
        const ganadores::Jugada j = jugadaAlAzar(azar);
        const auto t0 = std::chrono::steady_clock::now();
        const ganadores::ResultadoVenta r = venta.vender(j);
        ms.push_back(desde(t0));
        if (r.tipo != ganadores::ResultadoVenta::Tipo::Vendido) {
            estado.SkipWithError(qPrintable(r.rechazo.texto + r.detalle));
            break;
        }
    }
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(estado.iterations());
    informarOrdenes("sale", ordenes, ordenesServidor(*cn), estado.iterations());
    informarPerfil(*cn, "sale");
    percentiles(estado, ms);
}
BENCHMARK(BM_Venta)->Iterations(IteracionesLatencia)->Unit(benchmark::kMillisecond);

bool pagarSiguiente(int ventanilla, taquilla::CobroGanadores &cobro, QString &error)
{
    auto &lista = g_premios[size_t(ventanilla)];
    size_t &i = g_siguiente[size_t(ventanilla)];
    if (i >= lista.size()) {
        error = QStringLiteral("no quedan boletos por pagar");
        return false;
    }
    const taquilla::ConsultaCobro c = cobro.consultar(lista[i++].codigo);
    if (c.resultado != taquilla::ConsultaCobro::Resultado::Ganador) {
        error = QStringLiteral("consulta: ") + c.mensaje;
        return false;
    }
    if (cobro.pagar(*c.boleto, c.fechaOperacion) != taquilla::ResultadoPago::Pagado) {
        error = QStringLiteral("el pago no se hizo");
        return false;
    }
    return true;
}

// The floor, a sale and a payment taken in turns, so that the three medians come from the
// same moments of the machine (on a shared machine a separate run of each can land in a
// busier or quieter second); the ratios to the floor are the targets.
void BM_ContraPiso(benchmark::State &estado)
{
    auto piso = conectar();
    auto cnVenta = conectar();
    auto cnCobro = conectar();
    ganadores::VentaGanadores venta(cnVenta, contexto(0));
    taquilla::CobroGanadores cobro(*cnCobro, {taquilla(0), centroDe(0), 3});
    QRandomGenerator azar(11);
    std::vector<double> msPiso, msVenta, msCobro;
    for (auto _ : estado) {
        auto t0 = std::chrono::steady_clock::now();
        transaccionPiso(*piso);
        msPiso.push_back(desde(t0));
        const ganadores::Jugada j = jugadaAlAzar(azar);
        t0 = std::chrono::steady_clock::now();
        const ganadores::ResultadoVenta r = venta.vender(j);
        msVenta.push_back(desde(t0));
        QString error;
        t0 = std::chrono::steady_clock::now();
        const bool pagado = pagarSiguiente(0, cobro, error);
        msCobro.push_back(desde(t0));
        if (r.tipo != ganadores::ResultadoVenta::Tipo::Vendido || !pagado) {
            estado.SkipWithError(qPrintable(r.rechazo.texto + r.detalle + error));
            break;
        }
    }
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double p = mediana(msPiso);
    estado.counters["piso_p50_ms"] = p;
    estado.counters["venta_p50_ms"] = mediana(msVenta);
    estado.counters["cobro_p50_ms"] = mediana(msCobro);
    estado.counters["venta_x_piso"] = p > 0 ? mediana(msVenta) / p : 0;
    estado.counters["cobro_x_piso"] = p > 0 ? mediana(msCobro) / p : 0;
}
BENCHMARK(BM_ContraPiso)->Iterations(IteracionesLatencia)->Unit(benchmark::kMillisecond);

// One payment by window 0 of a winning ticket of today: the look-up with its key checks,
// then the guarded payment.
void BM_Cobro(benchmark::State &estado)
{
    auto cn = conectar();
    taquilla::CobroGanadores cobro(*cn, {taquilla(0), centroDe(0), 3});
    std::vector<double> ms;
    const qint64 antes = cn->sentenciasEnviadas();
    const auto ordenes = ordenesServidor(*cn);
    for (auto _ : estado) {
        QString error;
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = pagarSiguiente(0, cobro, error);
        ms.push_back(desde(t0));
        if (!ok) {
            estado.SkipWithError(qPrintable(error));
            break;
        }
    }
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(estado.iterations());
    informarOrdenes("payment", ordenes, ordenesServidor(*cn), estado.iterations());
    percentiles(estado, ms);
}
BENCHMARK(BM_Cobro)->Iterations(IteracionesLatencia)->Unit(benchmark::kMillisecond);

// One payment of yesterday's winning ticket: found in the history, paid together with the
// day totals of its centre.
void BM_CobroDiaAnterior(benchmark::State &estado)
{
    auto cn = conectar();
    const auto r = cn->consultar(QStringLiteral("SELECT nu_boleto, ch, grupo FROM "
                                                "ventas_ganadores WHERE fecha = ? AND estatus = 1 "
                                                "ORDER BY id LIMIT 500"),
                                 {Hoy.addDays(-1)});
    std::vector<double> ms;
    size_t i = 0;
    const qint64 antes = cn->sentenciasEnviadas();
    const auto ordenes = ordenesServidor(*cn);
    for (auto _ : estado) {
        if (i >= r.filas.size()) {
            estado.SkipWithError("no quedan boletos de ayer");
            break;
        }
        const auto &f = r.filas[i++];
        taquilla::CobroGanadores cobro(*cn, {f[1].aTexto(), f[2].aTexto(), 3});
        const auto t0 = std::chrono::steady_clock::now();
        const taquilla::ConsultaCobro c = cobro.consultar(f[0].aTexto());
        const bool ok = c.resultado == taquilla::ConsultaCobro::Resultado::GanadorAnterior
                        && cobro.pagar(*c.boleto, c.fechaOperacion)
                               == taquilla::ResultadoPago::Pagado;
        ms.push_back(desde(t0));
        if (!ok) {
            estado.SkipWithError(qPrintable(QStringLiteral("cobro de ayer: ") + c.mensaje));
            break;
        }
    }
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(estado.iterations());
    informarOrdenes("payment of an earlier day", ordenes, ordenesServidor(*cn),
                    estado.iterations());
    percentiles(estado, ms);
}
BENCHMARK(BM_CobroDiaAnterior)->Iterations(400)->Unit(benchmark::kMillisecond);

// The same sale done by re-opening whole tables into the client, one statement at a time
// without a transaction: the configuration, the race cards and today's tickets are read in
// full, the horse and the sold sum are found on the client, then the ticket is inserted,
// its number read back as the login's highest and the code and keys written.
void BM_VentaLiteral(benchmark::State &estado)
{
    auto cn = conectar();
    const ganadores::ContextoVenta ctx = contexto(1);
    QRandomGenerator azar(11);
    std::vector<double> ms;
    const qint64 antes = cn->sentenciasEnviadas();
    const auto ordenes = ordenesServidor(*cn);
    for (auto _ : estado) {
        const ganadores::Jugada j = jugadaAlAzar(azar);
        const auto t0 = std::chrono::steady_clock::now();
        odbc::Recordset conf;
        conf.abrir(cn, QStringLiteral("select * from configuracion"), {},
                   odbc::Recordset::Modo::Edicion);
        const QDate fecha = conf[QStringLiteral("fecha")].aFecha();
        const Decimal valor = conf[QStringLiteral("valor_ganador")].aDecimal();
        const int carrera = j.carrera.toInt();
        const int caballo = j.caballo.toInt();
        const Decimal unidades = *Decimal::desdeTexto(j.monto);

        odbc::Recordset carreras;
        carreras.abrir(cn, QStringLiteral("select * from carreras"), {},
                       odbc::Recordset::Modo::Edicion);
        Decimal tope;
        bool hallado = false;
        for (carreras.moveFirst(); !carreras.eof(); carreras.moveNext()) {
            if (carreras[QStringLiteral("fecha")].aFecha() == fecha
                && carreras[QStringLiteral("carrera")].aEntero() == carrera
                && carreras[QStringLiteral("id_hipodromo")].aEntero() == j.hipodromo
                && carreras[QStringLiteral("nu_caballo")].aEntero() == caballo) {
                tope = carreras[QStringLiteral("apuesta_max_win")].aDecimal();
                hallado = true;
                break;
            }
        }
        odbc::Recordset boletos;
        boletos.abrir(cn, QStringLiteral("select * from ma_principal"));
        Decimal vendido;
        for (boletos.moveFirst(); !boletos.eof(); boletos.moveNext()) {
            if (boletos[QStringLiteral("caballo")].aEntero() == caballo
                && boletos[QStringLiteral("carrera")].aEntero() == carrera
                && boletos[QStringLiteral("fecha")].aFecha() == fecha
                && boletos[QStringLiteral("grupo")].aTexto() == ctx.grupo)
                vendido += boletos[QStringLiteral("ganadores")].aDecimal();
        }
        if (!hallado || vendido + unidades > tope) {
            estado.SkipWithError("la jugada no pasa las comprobaciones");
            break;
        }
        const QString cero = QStringLiteral("0");
        cn->ejecutar(QStringLiteral("INSERT INTO ma_principal VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {carrera, caballo, unidades, ctx.usuario, ctx.grupo, QTime(12, 0), fecha, 0,
                      cero, Decimal(), Valor::nulo(), 0, cero, cero, cero, cero, cero, cero});
        const qint64 numero = cn->escalar(QStringLiteral("SELECT MAX(numero) FROM ma_principal "
                                                         "WHERE ch = ?"),
                                          {ctx.usuario})
                                  .aEntero();
        const QString codigo = taquilla::CodigoBoleto(taquilla::prefijoBoleto(0, ctx.grupo),
                                                       fecha, numero);
        const auto k = taquilla::Llaves_Control(codigo, ctx.grupo, caballo, unidades, carrera);
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET nu_boleto = ?, llave = ?, "
                                    "llave2 = ?, llave5 = ? WHERE ch = ? AND numero = ?"),
                     {codigo, k.llave, k.llave2, k.llave5, ctx.usuario, numero});
        benchmark::DoNotOptimize(valor);
        ms.push_back(desde(t0));
    }
    estado.counters["sentencias"] = double(cn->sentenciasEnviadas() - antes)
                                    / double(estado.iterations());
    informarOrdenes("sale re-opening tables", ordenes, ordenesServidor(*cn), estado.iterations());
    percentiles(estado, ms);
}

// Windows selling and paying at once, each on its own connection: one operation is one sale
// or one payment; the rate is operations per second of all windows together.
void BM_Ventanillas(benchmark::State &estado)
{
    const int v = estado.thread_index();
    odbc::ConexionPtr cn;
    try {
        cn = conectar();
    } catch (const odbc::ErrorBD &e) {
        estado.SkipWithError(qPrintable(e.mensaje()));
        return;
    }
    ganadores::VentaGanadores venta(cn, contexto(v));
    taquilla::CobroGanadores cobro(*cn, {taquilla(v), centroDe(v), 3});
    QRandomGenerator azar(quint32(100 + v));
    const qint64 antes = cn->sentenciasEnviadas();
    const QString servidor = leer(QStringLiteral("mysqld.pid"));
    const QString cliente = QString::number(QCoreApplication::applicationPid());
    double cpuServidor = 0, cpuCliente = 0;
    Bloqueos esperas;
    if (v == 0) {
        esperas = bloqueos(*cn);
        cpuServidor = bench::segundosCpu(servidor);
        cpuCliente = bench::segundosCpu(cliente);
    }
    for (auto _ : estado) {
        const ganadores::ResultadoVenta r = venta.vender(jugadaAlAzar(azar));
        if (r.tipo != ganadores::ResultadoVenta::Tipo::Vendido) {
            estado.SkipWithError(qPrintable(r.rechazo.texto + r.detalle));
            break;
        }
        QString error;
        if (!pagarSiguiente(v, cobro, error)) {
            estado.SkipWithError(qPrintable(error));
            break;
        }
    }
    estado.SetItemsProcessed(2 * estado.iterations());
    if (v == 0) {
        // Every window has finished here. Per operation of all windows together: the
        // server's and the windows' CPU time, row-lock waits and deadlocks.
        const double ops = double(2 * estado.iterations() * estado.threads());
        const auto ahora = bloqueos(*cn);
        estado.counters["cpu_servidor_ms"] =
            1000 * (bench::segundosCpu(servidor) - cpuServidor) / ops;
        estado.counters["cpu_ventanillas_ms"] =
            1000 * (bench::segundosCpu(cliente) - cpuCliente) / ops;
        estado.counters["esperas_bloqueo"] = double(ahora.esperas - esperas.esperas) / ops;
        estado.counters["interbloqueos"] = double(ahora.interbloqueos - esperas.interbloqueos);
    }
    estado.counters["sentencias_por_op"] = benchmark::Counter(
        double(cn->sentenciasEnviadas() - antes)
            / double(2 * std::max<qint64>(1, estado.iterations())),
        benchmark::Counter::kAvgThreads);
}

// Sales only, from many windows at once, each on its own connection, and the floor run by as
// many connections just before in the same run. Flat out, or paced: each window offers a
// sale every 1/ritmo seconds (the windows' offers spread over that period) and a sale's
// latency counts from when it was due, so time spent queueing behind others counts.
const int VentanillasVenta[] = {1, 8, 32, 128, 200};
const int VentanillasRitmo = 200;
const double RitmoPorVentanilla = 10; // sales a second each window offers
const double SegundosRitmo = 6;

int ventasPorVentanilla(int ventanillas)
{
    switch (ventanillas) {
    case 1: return 2000;
    case 8: return 500;
    case 32: return 250;
    case 128: return 80;
    default: return 60;
    }
}

struct Medida
{
    double porSegundo = 0;
    double p50 = 0, p95 = 0, p99 = 0;
};
std::map<std::pair<int, bool>, Medida> g_piso; // the floor by windows and pacing, this run
std::vector<std::vector<double>> g_latencias(std::max(VentanillasRitmo, 200));
std::chrono::steady_clock::time_point g_inicio;
Bloqueos g_bloqueosInicio;
double g_cpuServidor = 0, g_cpuVentanillas = 0;

// One operation of window v; false (with the error) stops the run.
using Operacion = std::function<bool(QString &error)>;

void correrVentanillas(benchmark::State &estado, const Operacion &operacion, bool ritmo,
                       bool esPiso, odbc::Conexion &cn)
{
    const int v = estado.thread_index();
    const int n = estado.threads();
    std::vector<double> &ms = g_latencias[size_t(v)];
    ms.clear();
    ms.reserve(size_t(estado.max_iterations));
    const QString servidor = leer(QStringLiteral("mysqld.pid"));
    const QString cliente = QString::number(QCoreApplication::applicationPid());
    const auto periodo = std::chrono::duration<double>(1.0 / RitmoPorVentanilla);
    std::chrono::steady_clock::time_point debida;
    bool primera = true;
    for (auto _ : estado) {
        if (primera) {
            primera = false;
            // Every window passed the start barrier together.
            if (v == 0) {
                g_bloqueosInicio = bloqueos(cn);
                g_cpuServidor = bench::segundosCpu(servidor);
                g_cpuVentanillas = bench::segundosCpu(cliente);
                g_inicio = std::chrono::steady_clock::now();
            }
            debida = std::chrono::steady_clock::now()
                     + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         periodo * (double(v) / double(n)));
        }
        auto t0 = std::chrono::steady_clock::now();
        if (ritmo) {
            std::this_thread::sleep_until(debida);
            t0 = debida;
            debida += std::chrono::duration_cast<std::chrono::steady_clock::duration>(periodo);
        }
        QString error;
        if (!operacion(error)) {
            estado.SkipWithError(qPrintable(error));
            break;
        }
        ms.push_back(desde(t0));
    }
    estado.SetItemsProcessed(estado.iterations());
    if (v != 0)
        return;
    // Every window has finished here.
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g_inicio).count();
    std::vector<double> todas;
    for (int i = 0; i < n; ++i)
        todas.insert(todas.end(), g_latencias[size_t(i)].begin(), g_latencias[size_t(i)].end());
    if (todas.empty())
        return;
    std::sort(todas.begin(), todas.end());
    auto en = [&](double p) {
        return todas[std::min(todas.size() - 1, size_t(p * double(todas.size())))];
    };
    Medida m{double(todas.size()) / segundos, en(0.50), en(0.95), en(0.99)};
    const double ops = double(todas.size());
    const Bloqueos ahora = bloqueos(cn);
    estado.counters["por_s"] = m.porSegundo;
    estado.counters["p50_ms"] = m.p50;
    estado.counters["p95_ms"] = m.p95;
    estado.counters["p99_ms"] = m.p99;
    estado.counters["espera_bloqueo_ms"] = double(ahora.ms - g_bloqueosInicio.ms) / ops;
    estado.counters["esperas_bloqueo"] = double(ahora.esperas - g_bloqueosInicio.esperas) / ops;
    estado.counters["interbloqueos"] =
        double(ahora.interbloqueos - g_bloqueosInicio.interbloqueos);
    estado.counters["cpu_servidor_ms"] =
        1000 * (bench::segundosCpu(servidor) - g_cpuServidor) / ops;
    estado.counters["cpu_ventanillas_ms"] =
        1000 * (bench::segundosCpu(cliente) - g_cpuVentanillas) / ops;
    double carga[1] = {0};
    if (getloadavg(carga, 1) == 1)
        estado.counters["carga_1min"] = carga[0];
    if (esPiso) {
        g_piso[{n, ritmo}] = m;
        return;
    }
    const auto piso = g_piso.find({n, ritmo});
    if (piso != g_piso.end() && piso->second.porSegundo > 0 && piso->second.p95 > 0) {
        estado.counters["x_piso_por_s"] = m.porSegundo / piso->second.porSegundo;
        estado.counters["x_piso_p95"] = m.p95 / piso->second.p95;
    }
}

odbc::ConexionPtr conectarVentanilla(benchmark::State &estado)
{
    try {
        return conectar();
    } catch (const odbc::ErrorBD &e) {
        estado.SkipWithError(qPrintable(e.mensaje()));
        return {};
    }
}

void BM_VentasPiso(benchmark::State &estado, bool ritmo)
{
    const odbc::ConexionPtr cn = conectarVentanilla(estado);
    if (!cn)
        return;
    transaccionPiso(*cn); // a window already at work, as the sales' windows are
    correrVentanillas(
        estado,
        [&](QString &) {
            transaccionPiso(*cn);
            return true;
        },
        ritmo, true, *cn);
}

// `favorito`: every window sells the same horse (the evening's favourite, race 1 of the first
// racecourse), as when the centres all take it in the last minutes before the off.
void BM_Ventas(benchmark::State &estado, bool ritmo, bool favorito)
{
    const odbc::ConexionPtr cn = conectarVentanilla(estado);
    if (!cn)
        return;
    const int v = estado.thread_index();
    ganadores::VentaGanadores venta(cn, contexto(v));
    QRandomGenerator azar(quint32(500 + v));
    // A window of the evening has sold before: its statements are prepared and the server
    // holds its procedures. Its first sale, with all that, is not the peak's.
    auto jugada = [&] {
        ganadores::Jugada j = jugadaAlAzar(azar);
        if (favorito) {
            j.carrera = QStringLiteral("1");
            j.caballo = QStringLiteral("1");
            j.hipodromo = 1;
        }
        return j;
    };
    if (venta.vender(jugada()).tipo != ganadores::ResultadoVenta::Tipo::Vendido) {
        estado.SkipWithError("la venta de prueba no se vendió");
        return;
    }
    correrVentanillas(
        estado,
        [&](QString &error) {
            const ganadores::ResultadoVenta r = venta.vender(jugada());
            if (r.tipo == ganadores::ResultadoVenta::Tipo::Vendido)
                return true;
            error = r.rechazo.texto + r.detalle;
            return false;
        },
        ritmo, false, *cn);
}

void registrarVentas()
{
    for (int n : VentanillasVenta) {
        for (const bool piso : {true, false}) {
            auto *b = piso ? benchmark::RegisterBenchmark("BM_VentasPiso", BM_VentasPiso, false)
                           : benchmark::RegisterBenchmark("BM_Ventas", BM_Ventas, false, false);
            b->Threads(n)
                ->Iterations(ventasPorVentanilla(n))
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_VentasFavorito", BM_Ventas, false, true)
        ->Threads(VentanillasRitmo)
        ->Iterations(ventasPorVentanilla(VentanillasRitmo))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const bool piso : {true, false}) {
        auto *b = piso ? benchmark::RegisterBenchmark("BM_VentasPisoRitmo", BM_VentasPiso, true)
                       : benchmark::RegisterBenchmark("BM_VentasRitmo", BM_Ventas, true, false);
        b->Threads(VentanillasRitmo)
            ->Iterations(qint64(RitmoPorVentanilla * SegundosRitmo))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void registrarSegunElDia()
{
    registrarVentas();
    benchmark::RegisterBenchmark("BM_VentaLiteral", BM_VentaLiteral)
        ->Iterations(iteracionesLiteral())
        ->Unit(benchmark::kMillisecond);
    for (int n : Ventanillas) {
        benchmark::RegisterBenchmark("BM_Ventanillas", BM_Ventanillas)
            ->Threads(n)
            ->Iterations(iteracionesPorVentanilla(n))
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto preparar = [] {
        sembrar();
        registrarSegunElDia();
    };
    return bench::principal(argc, argv, g_boletos, servidor(), preparar, [] {
        return bench::Contexto{{"boletos_hoy", std::to_string(g_boletos)},
                               {"boletos_historial", std::to_string(20 * g_boletos)}};
    });
}
