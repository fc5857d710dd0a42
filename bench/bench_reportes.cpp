// The sales summaries of the report screens on a seeded day: 200 centres, N Ganadores and N
// Tabla Fija tickets of the operating day (1,000,000 each by default) and a year of day
// totals of both. It measures the 31-day summary of every centre (30 earlier days from the day
// totals and the operating day from the live tickets), read and staged into the local report
// table, against the plain grouped SELECTs of the same rows followed by the same inserts; and
// the statements each sends, for one day of one centre and for 31 days of every centre.
//   build/bench/bench_reportes [--boletos=N]
#include "core/preparado.h"
#include "reportes/bitacora.h"
#include "reportes/dividendos.h"
#include "reportes/resumen_ventas.h"
#include "servidor_bench.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate Hoy(2026, 12, 16);
const int Centros = 200;
const int DiasHistoria = 365;
const int Iteraciones = 5;
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-reportes"), QStringLiteral("reportes"));
    return s;
}

const QString Local = QStringLiteral("reportes_local");

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, valor_ganador) "
                                "VALUES (?, 3, 5)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, ganadores, tablafija, por_ch, "
                                "por_casa, por_admin) SELECT CONCAT('C', LPAD(seq, 3, '0')), "
                                "CONCAT('Centro ', seq), 1, 1, 50, 30, 20 FROM seq_0_to_%1")
                     .arg(Centros - 1));
    // One ticket in ten a winner to pay, one in ten paid.
    for (const auto &[tabla, apuesta] : {std::pair{"ma_principal", "ganadores"},
                                         std::pair{"tablafija", "monto"}}) {
        bench::cargaMasiva(
            *cn, QString::fromLatin1(tabla),
            QStringLiteral("INSERT INTO %1 (numero, carrera, caballo, %2, ch, grupo, hora, fecha, "
                           "estatus, nu_boleto, cobrado) "
                           "SELECT seq, 1 + seq %% 12, 1 + seq %% 14, 1 + seq %% 5, "
                           "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %3, 3, '0')), "
                           "SEC_TO_TIME(36000 + seq %% 30000), '%4', "
                           "IF(seq %% 10 = 1, 1, IF(seq %% 10 = 2, 2, 0)), CONCAT('1', seq), "
                           "IF(seq %% 10 IN (1, 2), 20, 0) FROM seq_1_to_%5")
                .replace(QStringLiteral("%%"), QStringLiteral("%"))
                .arg(QString::fromLatin1(tabla), QString::fromLatin1(apuesta))
                .arg(Centros)
                .arg(Hoy.toString(Qt::ISODate))
                .arg(g_boletos));
    }
    for (const char *tabla : {"ventas_ganadores_general", "ventas_tf_general"}) {
        bench::cargaMasiva(
            *cn, QString::fromLatin1(tabla),
            QStringLiteral("INSERT INTO %1 (grupo, fecha, venta, premios, saldo, "
                           "monto_porpagar) SELECT CONCAT('C', LPAD(c.seq, 3, '0')), "
                           "DATE_SUB('%2', INTERVAL d.seq DAY), 1000 + c.seq, 300, 700 + c.seq, "
                           "50 FROM seq_1_to_%3 d JOIN seq_0_to_%4 c")
                .arg(QString::fromLatin1(tabla), Hoy.toString(Qt::ISODate))
                .arg(DiasHistoria)
                .arg(Centros - 1));
    }
    // A month of the Ganadores log: N rows over the 31 days up to the operating day, one in
    // two a cancellation.
    bench::cargaMasiva(
        *cn, QStringLiteral("bitacora"),
        QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, ganadores, taquilla, "
                       "grupo, hora, fecha, estatus, nu_boleto, cobrado, motivo, usuario, "
                       "tipo_motivo) "
                       "SELECT seq, 1 + seq %% 12, 1 + seq %% 14, 1 + seq %% 5, "
                       "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %1, 3, '0')), "
                       "SEC_TO_TIME(36000 + seq %% 30000), DATE_SUB('%2', INTERVAL seq %% 31 DAY), "
                       "IF(seq %% 2 = 0, 5, 2), CONCAT('1', seq), 0, 'error de venta', 'admin', "
                       "IF(seq %% 2 = 0, 'ANULADO', 'COBRADO') FROM seq_1_to_%3")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Centros)
            .arg(Hoy.toString(Qt::ISODate))
            .arg(g_boletos));
    // The day's cards: 12 races of 14 horses on 3 racecourses, every race processed.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, id_hipodromo, "
                     "win_ganadores, dividendo, win_ganadores2, dividendo2) "
                     "SELECT ?, r.seq, c.seq, CONCAT('Caballo ', c.seq), h.seq, "
                     "1 + (r.seq + h.seq) %% 14, 12.5, 0, 0 "
                     "FROM seq_1_to_3 h JOIN seq_1_to_12 r JOIN seq_1_to_14 c "
                     "ORDER BY h.seq, r.seq, c.seq")
                     .replace(QStringLiteral("%%"), QStringLiteral("%")),
                 {Hoy});
    cn->ejecutar(QStringLiteral("ANALYZE TABLE ma_principal, tablafija, "
                                "ventas_ganadores_general, ventas_tf_general, bitacora, "
                                "carreras"));
    cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS reportes_local"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE reportes_local CHARACTER SET latin1"));
    auto local = servidor().conectar(Local);
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
    ddl.open(QIODevice::ReadOnly);
    local->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

reportes::FuentesVenta fuentes(bool tablaFija)
{
    return tablaFija ? reportes::FuentesVenta::tablaFija() : reportes::FuentesVenta::ganadores();
}

reportes::PedidoResumen pedido(bool tablaFija, int dias, bool todos)
{
    reportes::PedidoResumen p;
    p.fuentes = fuentes(tablaFija);
    p.alcance = todos ? reportes::Alcance{reportes::Alcance::Tipo::Todos, {}}
                      : reportes::Alcance{reportes::Alcance::Tipo::Centro, QStringLiteral("C100")};
    p.desde = Hoy.addDays(1 - dias);
    p.hasta = Hoy;
    p.operacion = Hoy;
    p.valorUnidad = 5;
    p.conPartes = true;
    p.chipico = QStringLiteral("Norte");
    return p;
}

// The centres as a screen has them: every row of `grupos`.
reportes::Centros centros(odbc::Conexion &cn)
{
    reportes::Centros c;
    const auto r = cn.consultar(
        QStringLiteral("SELECT grupo, ch, por_ch, por_casa, por_admin FROM grupos ORDER BY ch"));
    for (const auto &f : r.filas)
        c.agregar(f[0].aTexto(), {f[1].aTexto(), f[2].aDecimal(), f[3].aDecimal(), f[4].aDecimal()});
    return c;
}

// A whole summary: read on the central server, staged into the local table.
void BM_Resumen(benchmark::State &estado, bool tablaFija, int dias, bool todos)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::Centros c = centros(*cn);
    const reportes::PedidoResumen p = pedido(tablaFija, dias, todos);
    const auto resumen = [&] {
        const auto f = reportes::ResumenVentas::leer(*cn, p, c);
        reportes::ResumenVentas::preparar(*local, f);
        return f.size();
    };
    resumen(); // the same pages in memory as for the reference
    const qint64 central = cn->sentenciasEnviadas();
    const qint64 enLocal = local->sentenciasEnviadas();
    size_t filas = 0;
    for (auto _ : estado)
        filas = resumen();
    const double n = double(estado.iterations());
    estado.counters["filas"] = double(filas);
    estado.counters["sentencias_central"] = double(cn->sentenciasEnviadas() - central) / n;
    estado.counters["sentencias_local"] = double(local->sentenciasEnviadas() - enLocal) / n;
}
BENCHMARK_CAPTURE(BM_Resumen, ganadores_31_dias_todos, false, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, ganadores_1_dia_un_centro, false, 1, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, tablafija_31_dias_todos, true, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The reference: the same two grouped SELECTs as plain statements, the rows they return
// inserted as they come (no names, shares or conversions), in the same transaction of
// multi-row inserts.
void BM_Referencia(benchmark::State &estado, bool tablaFija, int dias)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::FuentesVenta f = fuentes(tablaFija);
    const QDate desde = Hoy.addDays(1 - dias);
    const auto referencia = [&] {
        const auto h = cn->consultar(
            QStringLiteral("SELECT grupo, fecha, SUM(venta), SUM(premios), SUM(saldo), "
                           "SUM(monto_porpagar) FROM %1 WHERE fecha BETWEEN ? AND ? "
                           "GROUP BY grupo, fecha")
                .arg(f.historia),
            {desde, Hoy});
        const auto v = cn->consultar(
            QStringLiteral("SELECT grupo, fecha, SUM(%1), "
                           "SUM(CASE WHEN estatus IN (2, 3) THEN cobrado ELSE 0 END), "
                           "SUM(CASE WHEN estatus IN (1, 4) THEN cobrado ELSE 0 END) "
                           "FROM %2 WHERE fecha = ? GROUP BY grupo, fecha")
                .arg(f.apuesta, f.vivo),
            {Hoy});
        std::vector<preparado::Fila> filas;
        for (const auto *r : {&h, &v}) {
            for (const auto &x : r->filas)
                filas.push_back({x[0], x[2], x[1], x[0], x[0], x[0], x[3], x[4], x[3], x[2],
                                 x[3], x[4]});
        }
        preparado::reemplazar(*local, QStringLiteral("rpt_diario"),
                              {QStringLiteral("ch"), QStringLiteral("venta"),
                               QStringLiteral("fecha"), QStringLiteral("chipico"),
                               QStringLiteral("fecha_inicio"), QStringLiteral("fecha_final"),
                               QStringLiteral("saldo"), QStringLiteral("premios"),
                               QStringLiteral("monto_porpagar"), QStringLiteral("por_ch"),
                               QStringLiteral("por_casa"), QStringLiteral("por_admin")},
                              filas);
        return filas.size();
    };
    referencia(); // the pages in memory, as for the summary
    size_t filas = 0;
    for (auto _ : estado)
        filas = referencia();
    estado.counters["filas"] = double(filas);
}
BENCHMARK_CAPTURE(BM_Referencia, ganadores_31_dias_todos, false, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Referencia, tablafija_31_dias_todos, true, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The log of a month of every centre, as the administrators list it: read and staged into
// `rpt_bitacora`.
void BM_Bitacora(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    reportes::PedidoBitacora p;
    p.alcance = reportes::PedidoBitacora::Alcance::Todos;
    p.desde = Hoy.addDays(-30);
    p.hasta = Hoy;
    const auto fuente = reportes::FuenteBitacora::ganadores();
    reportes::Bitacora::preparar(*cn, *local, fuente, p);
    int filas = 0;
    for (auto _ : estado)
        filas = reportes::Bitacora::preparar(*cn, *local, fuente, p);
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_Bitacora)->Iterations(2)->Unit(benchmark::kMillisecond);

// The references: the plain SELECT of the same rows, alone and followed by the same inserts
// of what it returns.
void BM_BitacoraReferencia(benchmark::State &estado, bool insertar)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const QStringList columnas = {
        QStringLiteral("numero"),   QStringLiteral("carrera"),   QStringLiteral("caballo"),
        QStringLiteral("ganadores"), QStringLiteral("taquilla"), QStringLiteral("grupo"),
        QStringLiteral("hora"),     QStringLiteral("fecha"),     QStringLiteral("nu_boleto"),
        QStringLiteral("cobrado"),  QStringLiteral("motivo"),    QStringLiteral("usuario"),
        QStringLiteral("tipo_motivo"), QStringLiteral("estatus")};
    const auto referencia = [&] {
        auto r = cn->consultar(QStringLiteral("SELECT %1 FROM bitacora WHERE fecha BETWEEN ? "
                                              "AND ? ORDER BY id DESC")
                                   .arg(columnas.join(u", ")),
                               {Hoy.addDays(-30), Hoy});
        if (insertar) {
            std::vector<preparado::Fila> filas(std::make_move_iterator(r.filas.begin()),
                                               std::make_move_iterator(r.filas.end()));
            preparado::reemplazar(*local, QStringLiteral("rpt_bitacora"), columnas, filas);
            return filas.size();
        }
        return r.filas.size();
    };
    referencia();
    size_t filas = 0;
    for (auto _ : estado)
        filas = referencia();
    estado.counters["filas"] = double(filas);
}
BENCHMARK_CAPTURE(BM_BitacoraReferencia, select, false)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BitacoraReferencia, select_e_insercion, true)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The dividends of the day: the statements it sends, whatever the number of races.
void BM_Dividendos(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const QString ch = QStringLiteral("Centro 1");
    reportes::Dividendos::preparar(*cn, *local, Hoy, ch);
    const qint64 central = cn->sentenciasEnviadas();
    int filas = 0;
    for (auto _ : estado)
        filas = reportes::Dividendos::preparar(*cn, *local, Hoy, ch);
    estado.counters["filas"] = filas;
    estado.counters["sentencias_central"] =
        double(cn->sentenciasEnviadas() - central) / double(estado.iterations());
}
BENCHMARK(BM_Dividendos)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)},
                               {"dias_historia", std::to_string(DiasHistoria)}};
    });
}
