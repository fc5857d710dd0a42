// The sales summaries of the report screens on a seeded day: 200 centres (all of one subgroup),
// N Ganadores, N Tabla Fija and N Macuare tickets of the operating day (1,000,000 each by
// default) and a year of day totals of those three kinds and of Puestos. It measures the 31-day summary of every centre (30 earlier days from the day
// totals and the operating day from the live tickets), read and staged into the local report
// table, against the plain grouped SELECTs of the same rows followed by the same inserts; and
// the statements each sends, for one day of one centre and for 31 days of every centre.
// With 20 N Ganadores tickets of the 100 earlier days in the history, it also measures the
// 31-day window balance of one centre and the results of races 1 to 16 of every centre, each
// against the plain grouped SELECTs of the same rows and the same inserts.
// With a year of lay-offs and a day of auction rows (200 centres x 30 races x 14 horses), it
// measures the general report of one centre over 31 days and of every centre for the operating
// day against the plain grouped SELECTs of the same rows and the same inserts.
//   build/bench/bench_reportes [--boletos=N]
#include "core/preparado.h"
#include "reportes/cuadre_taquillas.h"
#include "reportes/resultados_carreras.h"
#include "reportes/bitacora.h"
#include "reportes/dividendos.h"
#include "reportes/exportar_general.h"
#include "reportes/reporte_general.h"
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
const int DiasBoletos = 100; // earlier days with tickets in the history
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
    cn->ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) VALUES ('S1', 'Red')"));
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, ganadores, tablafija, por_ch, "
                                "por_casa, por_admin, subgrupo) "
                                "SELECT CONCAT('C', LPAD(seq, 3, '0')), "
                                "CONCAT('Centro ', seq), 1, 1, 50, 30, 20, 'S1' "
                                "FROM seq_0_to_%1")
                     .arg(Centros - 1));
    // One ticket in ten a winner to pay, one in ten paid; every centre sells on 16 races.
    for (const auto &[tabla, apuesta] : {std::pair{"ma_principal", "ganadores"},
                                         std::pair{"tablafija", "monto"}}) {
        bench::cargaMasiva(
            *cn, QString::fromLatin1(tabla),
            QStringLiteral("INSERT INTO %1 (numero, carrera, caballo, %2, ch, grupo, hora, fecha, "
                           "estatus, nu_boleto, cobrado) "
                           "SELECT seq, 1 + seq DIV %3 %% 16, 1 + seq %% 14, 1 + seq %% 5, "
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
    bench::cargaMasiva(
        *cn, QStringLiteral("macuares"),
        QStringLiteral("INSERT INTO macuares (numero, monto, fecha, taquilla, grupo, boleto, "
                       "estatus, cobrado) SELECT seq, 1 + seq %% 5, '%1', CONCAT('T', seq %% 2000), "
                       "CONCAT('C', LPAD(seq %% %2, 3, '0')), CONCAT('1', seq), "
                       "IF(seq %% 10 = 1, 1, IF(seq %% 10 = 2, 2, 0)), "
                       "IF(seq %% 10 IN (1, 2), 20, 0) FROM seq_1_to_%3")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Hoy.toString(Qt::ISODate))
            .arg(Centros)
            .arg(g_boletos));
    for (const char *tabla : {"ventas_ganadores_general", "ventas_tf_general",
                              "ventas_mc_general", "ventas_generales"}) {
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
    // The history: 20 N tickets over the earlier days, the same mix of logins and statuses.
    bench::cargaMasiva(
        *cn, QStringLiteral("ventas_ganadores"),
        QStringLiteral("INSERT INTO ventas_ganadores (numero, carrera, caballo, ganadores, ch, "
                       "grupo, fecha, estatus, nu_boleto, cobrado) "
                       "SELECT seq, 1 + seq DIV %1 %% 16, 1 + seq %% 14, 1 + seq %% 5, "
                       "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %1, 3, '0')), "
                       "DATE_SUB('%2', INTERVAL 1 + seq DIV 2000 %% %3 DAY), "
                       "IF(seq %% 10 = 1, 1, IF(seq %% 10 = 2, 2, 0)), CONCAT('1', seq), "
                       "IF(seq %% 10 IN (1, 2), 20, 0) FROM seq_1_to_%4")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Centros)
            .arg(Hoy.toString(Qt::ISODate))
            .arg(DiasBoletos)
            .arg(20 * g_boletos));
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
    // Two lay-offs a day of every centre over the year; the day's auctions of every centre:
    // 30 races of 14 horses, two tables, the house buying one horse a race.
    bench::cargaMasiva(
        *cn, QStringLiteral("descargas"),
        QStringLiteral("INSERT INTO descargas (fecha, carrera, caballo, ganadores, cobrado, grupo) "
                       "SELECT DATE_SUB('%1', INTERVAL d.seq DAY), 1 + d.seq %% 12, 1, 10, 25, "
                       "CONCAT('C', LPAD(c.seq, 3, '0')) "
                       "FROM seq_0_to_%2 d JOIN seq_0_to_%3 c JOIN seq_1_to_2 n")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Hoy.toString(Qt::ISODate))
            .arg(DiasHistoria)
            .arg(Centros - 1));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 2, redondear = 1"));
    bench::cargaMasiva(
        *cn, QStringLiteral("carreras_remate"),
        QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, "
                       "mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, ch, porcentaje, pote, "
                       "pote2, tablacasa, monto_casa) "
                       "SELECT '%1', r.seq, h.seq, CONCAT('Caballo ', h.seq), 100 + h.seq * 5, "
                       "IF(h.seq = 1, 'casa', 'J1'), 60 + h.seq, 'J2', 40, 'J3', 25, "
                       "IF(h.seq = 2, '999', 'J4'), CONCAT('C', LPAD(c.seq, 3, '0')), 12.5, 200, "
                       "20, IF(h.seq = 1, 10, 0), 150 FROM seq_0_to_%2 c JOIN seq_1_to_30 r "
                       "JOIN seq_1_to_14 h ORDER BY c.seq, r.seq, h.seq")
            .arg(Hoy.toString(Qt::ISODate))
            .arg(Centros - 1));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE ma_principal, tablafija, macuares, "
                                "ventas_ganadores, ventas_ganadores_general, ventas_tf_general, "
                                "ventas_mc_general, ventas_generales, bitacora, carreras, "
                                "descargas, carreras_remate"));
    cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS reportes_local"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE reportes_local CHARACTER SET latin1"));
    auto local = servidor().conectar(Local);
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
    ddl.open(QIODevice::ReadOnly);
    local->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

enum Juego { Ganadores, TablaFija, Macuare, Puestos, TablaFijaSubgrupo };

reportes::FuentesVenta fuentes(Juego juego)
{
    switch (juego) {
    case Ganadores:
        return reportes::FuentesVenta::ganadores();
    case Macuare:
        return reportes::FuentesVenta::macuare();
    case Puestos:
        return reportes::FuentesVenta::puestos();
    case TablaFija:
    case TablaFijaSubgrupo:
        break;
    }
    return reportes::FuentesVenta::tablaFija();
}

reportes::PedidoResumen pedido(Juego juego, int dias, bool todos)
{
    using reportes::Alcance;
    reportes::PedidoResumen p;
    p.fuentes = fuentes(juego);
    p.alcance = !todos ? Alcance{Alcance::Tipo::Centro, QStringLiteral("C100")}
                : juego == TablaFijaSubgrupo
                    ? Alcance{Alcance::Tipo::SubgrupoNombre, QStringLiteral("Red")}
                    : Alcance{Alcance::Tipo::Todos, {}};
    p.agrupado = juego != TablaFijaSubgrupo;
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

// Runs `correr` (which returns the rows it staged) once untimed, so it finds the same pages in
// memory as its reference, then timed, and counts its rows and statements per run.
template <typename F>
void medir(benchmark::State &estado, odbc::Conexion &cn, odbc::Conexion &local, F correr)
{
    correr();
    const qint64 central = cn.sentenciasEnviadas();
    const qint64 enLocal = local.sentenciasEnviadas();
    size_t filas = 0;
    for (auto _ : estado)
        filas = correr();
    const double n = double(estado.iterations());
    estado.counters["filas"] = double(filas);
    estado.counters["sentencias_central"] = double(cn.sentenciasEnviadas() - central) / n;
    estado.counters["sentencias_local"] = double(local.sentenciasEnviadas() - enLocal) / n;
}

// Runs a reference once untimed (the pages in memory, as for what it is measured against),
// then timed, and counts its rows.
template <typename F>
void medirReferencia(benchmark::State &estado, F referencia)
{
    referencia();
    size_t filas = 0;
    for (auto _ : estado)
        filas = referencia();
    estado.counters["filas"] = double(filas);
}

// A whole summary: read on the central server, staged into the local table.
void BM_Resumen(benchmark::State &estado, Juego juego, int dias, bool todos)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::Centros c = centros(*cn);
    const reportes::PedidoResumen p = pedido(juego, dias, todos);
    const auto resumen = [&] {
        const auto f = reportes::ResumenVentas::leer(*cn, p, c);
        reportes::ResumenVentas::preparar(*local, f);
        return f.size();
    };
    medir(estado, *cn, *local, resumen);
}
BENCHMARK_CAPTURE(BM_Resumen, ganadores_31_dias_todos, Ganadores, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, ganadores_1_dia_un_centro, Ganadores, 1, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, tablafija_31_dias_todos, TablaFija, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, macuare_31_dias_todos, Macuare, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, puestos_31_dias_todos, Puestos, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resumen, tablafija_31_dias_subgrupo, TablaFijaSubgrupo, 31, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// "2, 3": the codes as the reference writes them.
QString lista(const QList<int> &codigos)
{
    QStringList t;
    for (const int c : codigos)
        t << QString::number(c);
    return t.join(u", ");
}

// The reference: the same two grouped SELECTs as plain statements, the rows they return
// inserted as they come (no names, shares or conversions), in the same transaction of
// multi-row inserts.
void BM_Referencia(benchmark::State &estado, Juego juego, int dias)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::FuentesVenta f = fuentes(juego);
    const QDate desde = Hoy.addDays(1 - dias);
    const auto referencia = [&] {
        const auto h = cn->consultar(
            QStringLiteral("SELECT grupo, fecha, SUM(venta), SUM(premios), SUM(saldo), "
                           "SUM(monto_porpagar) FROM %1 WHERE fecha BETWEEN ? AND ? "
                           "GROUP BY grupo, fecha")
                .arg(f.historia),
            {desde, Hoy});
        // Puestos has no live tickets here.
        const auto v = f.vivo.isEmpty()
                           ? odbc::Resultado{}
                           : cn->consultar(
                                 QStringLiteral(
                                     "SELECT grupo, fecha, SUM(%3), "
                                     "SUM(CASE WHEN estatus IN (%1) THEN cobrado ELSE 0 END), "
                                     "SUM(CASE WHEN estatus IN (%2) THEN cobrado ELSE 0 END) "
                                     "FROM %4 WHERE fecha = ? GROUP BY grupo, fecha")
                                     .arg(lista(f.pagados), lista(f.porPagar), f.apuesta, f.vivo),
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
    medirReferencia(estado, referencia);
}
BENCHMARK_CAPTURE(BM_Referencia, ganadores_31_dias_todos, Ganadores, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Referencia, tablafija_31_dias_todos, TablaFija, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Referencia, macuare_31_dias_todos, Macuare, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Referencia, puestos_31_dias_todos, Puestos, 31)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The window balance and the results by race, read and staged as the screens do.
void BM_Resultados(benchmark::State &estado, bool cuadre)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::Centros c = centros(*cn);
    const auto correr = [&]() -> size_t {
        if (cuadre) {
            reportes::PedidoCuadre p;
            p.fuentes = reportes::BoletosApuesta::ganadores();
            p.alcance = {reportes::Alcance::Tipo::Centro, QStringLiteral("C100")};
            p.desde = Hoy.addDays(-30);
            p.hasta = Hoy;
            p.operacion = Hoy;
            p.valorUnidad = 5;
            const auto f = reportes::CuadreTaquillas::leer(*cn, p, c);
            reportes::CuadreTaquillas::preparar(*local, f);
            return f.size();
        }
        reportes::PedidoCarreras p;
        p.fuentes = reportes::BoletosApuesta::ganadores();
        p.alcance = {reportes::Alcance::Tipo::Todos, {}};
        p.dia = Hoy;
        p.operacion = Hoy;
        p.rango = QPair{QStringLiteral("01"), QStringLiteral("16")};
        p.valorUnidad = 5;
        p.fecha = Hoy.toString(Qt::ISODate);
        const auto f = reportes::ResultadosCarreras::leer(*cn, p, c);
        reportes::ResultadosCarreras::preparar(*local, f);
        return f.size();
    };
    medir(estado, *cn, *local, correr);
}
BENCHMARK_CAPTURE(BM_Resultados, cuadre_31_dias_un_centro, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Resultados, carreras_16_todos, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// Their reference: the plain grouped SELECTs of the same rows, inserted as they come.
void BM_ReferenciaResultados(benchmark::State &estado, bool cuadre)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const QString sumas = QStringLiteral(
        "SUM(ganadores), SUM(CASE WHEN estatus IN (2, 3) THEN cobrado ELSE 0 END), "
        "SUM(CASE WHEN estatus IN (1, 4) THEN cobrado ELSE 0 END)");
    const auto referencia = [&] {
        std::vector<odbc::Resultado> r;
        if (cuadre) {
            for (const auto &[tabla, desde, hasta] :
                 {std::tuple{"ventas_ganadores", Hoy.addDays(-30), Hoy.addDays(-1)},
                  std::tuple{"ma_principal", Hoy, Hoy}}) {
                r.push_back(cn->consultar(
                    QStringLiteral("SELECT grupo, fecha, ch, %1 FROM %2 WHERE fecha BETWEEN ? "
                                   "AND ? AND grupo = 'C100' GROUP BY grupo, fecha, ch")
                        .arg(sumas, QString::fromLatin1(tabla)),
                    {desde, hasta}));
            }
        } else {
            r.push_back(cn->consultar(
                QStringLiteral("SELECT grupo, carrera, %1, SUM(cobrado) FROM ma_principal "
                               "WHERE fecha = ? AND carrera BETWEEN 1 AND 16 "
                               "GROUP BY grupo, carrera")
                    .arg(sumas),
                {Hoy}));
        }
        std::vector<preparado::Fila> filas;
        for (const auto &x : r) {
            for (const auto &f : x.filas) {
                if (cuadre)
                    filas.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[3]});
                else
                    filas.push_back({f[0], Hoy, f[1], f[2], f[3], f[4], f[5]});
            }
        }
        preparado::reemplazar(
            *local,
            cuadre ? QStringLiteral("rpt_resultadostaqs") : QStringLiteral("rpt_resultadoscarreras"),
            {QStringLiteral("ch"), QStringLiteral("fecha"),
             cuadre ? QStringLiteral("taquilla") : QStringLiteral("carrera"),
             QStringLiteral("jugado"), QStringLiteral("cobrado"), QStringLiteral("monto_porpagar"),
             QStringLiteral("total")},
            filas);
        return filas.size();
    };
    medirReferencia(estado, referencia);
}
BENCHMARK_CAPTURE(BM_ReferenciaResultados, cuadre_31_dias_un_centro, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenciaResultados, carreras_16_todos, false)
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
    medirReferencia(estado, referencia);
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

// The general report: every centre with its auction settings, as the screen takes them from
// the centres' list.
reportes::PedidoGeneral pedidoGeneral(odbc::Conexion &cn, int dias, bool todos)
{
    reportes::PedidoGeneral p;
    const auto r = cn.consultar(QStringLiteral("SELECT grupo, ch, subastas, redondear FROM grupos "
                                               "WHERE ganadores = 1 ORDER BY ch"));
    for (const auto &f : r.filas) {
        if (todos || f[0].aTexto() == QLatin1String("C100"))
            p.centros << reportes::CentroGeneral{f[0].aTexto(), f[1].aTexto(),
                                                 {int(f[2].aEntero()), f[3].aEntero() == 1}};
    }
    p.desde = Hoy.addDays(1 - dias);
    p.hasta = Hoy;
    p.operacion = Hoy;
    p.valorUnidad = 5;
    return p;
}

void BM_General(benchmark::State &estado, int dias, bool todos)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::PedidoGeneral p = pedidoGeneral(*cn, dias, todos);
    medir(estado, *cn, *local, [&] {
        const auto r = reportes::ReporteGeneral::leer(*cn, p);
        reportes::ReporteGeneral::preparar(*local, r.filas);
        return r.filas.size();
    });
}
BENCHMARK_CAPTURE(BM_General, un_centro_31_dias, 31, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_General, todos_1_dia, 1, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// Its reference: the plain grouped SELECTs of the same rows (the auction rows grouped by
// centre, date and race), the rows they return inserted as they come. `centros` is the
// condition on the centre codes ("" for every centre); `varios` reads the day totals and the
// lay-offs as the report with the sibling bet kinds does.
size_t referenciaGeneral(odbc::Conexion &cn, odbc::Conexion &local, const QDate &desde,
                         const QString &centros, bool varios)
{
    const QString centro = centros.isEmpty() ? QString() : QStringLiteral(" AND grupo ") + centros;
    const QString total = varios ? QStringLiteral("SUM(venta) - SUM(premios) - SUM(monto_porpagar)")
                                 : QStringLiteral("SUM(saldo) - SUM(monto_porpagar)");
    std::vector<odbc::Resultado> r;
    for (const char *tabla : {"ventas_ganadores_general", "ventas_tf_general"}) {
        r.push_back(cn.consultar(QStringLiteral("SELECT grupo, fecha, %1 FROM %2 WHERE fecha "
                                                "BETWEEN ? AND ?%3 GROUP BY grupo, fecha")
                                     .arg(total, QString::fromLatin1(tabla), centro),
                                 {desde, Hoy}));
    }
    for (const auto &[tabla, apuesta] : {std::pair{"ma_principal", "ganadores"},
                                         std::pair{"tablafija", "monto"}}) {
        r.push_back(cn.consultar(
            QStringLiteral("SELECT grupo, fecha, SUM(%1) - SUM(cobrado) FROM %2 "
                           "WHERE fecha = ?%3 GROUP BY grupo, fecha")
                .arg(QString::fromLatin1(apuesta), QString::fromLatin1(tabla), centro),
            {Hoy}));
    }
    r.push_back(cn.consultar(
        QStringLiteral("SELECT grupo, fecha, SUM(ganadores) - SUM(cobrado) FROM descargas "
                       "WHERE fecha BETWEEN ? AND ?%1 GROUP BY grupo, fecha")
            .arg(centro),
        {desde, Hoy}));
    r.push_back(cn.consultar(
        QStringLiteral("SELECT ch, fecha, SUM(tabla1 + tabla2 + tabla3 + tabla4) * 0.125 "
                       "- SUM(tablacasa) FROM carreras_remate WHERE fecha = ?%1 "
                       "GROUP BY ch, fecha, carrera")
            .arg(centros.isEmpty() ? QString() : QStringLiteral(" AND ch ") + centros),
        {Hoy}));
    std::vector<preparado::Fila> filas;
    for (const auto &x : r) {
        for (const auto &f : x.filas)
            filas.push_back({f[1], f[2], f[2], f[2], f[0]});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_general"),
                          {QStringLiteral("fecha"), QStringLiteral("ganadores"),
                           QStringLiteral("tablafija"), QStringLiteral("remate"),
                           QStringLiteral("ch")},
                          filas);
    return filas.size();
}

void BM_ReferenciaGeneral(benchmark::State &estado, int dias, bool todos)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const QString centros = todos ? QString() : QStringLiteral("= 'C100'");
    medirReferencia(estado, [&] {
        return referenciaGeneral(*cn, *local, Hoy.addDays(1 - dias), centros, false);
    });
}
BENCHMARK_CAPTURE(BM_ReferenciaGeneral, un_centro_31_dias, 31, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenciaGeneral, todos_1_dia, 1, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The general report with the sibling bet kinds over a subgroup of 20 centres and 31 days
// (the 30 earlier days from the day totals, the operating day from the live tickets and the
// auctions), staged into `rpt_general`, then exported with its counts of cancelled tickets.
reportes::PedidoGeneral pedidoVarios(odbc::Conexion &cn)
{
    reportes::PedidoGeneral p = pedidoGeneral(cn, 31, true);
    p.centros = p.centros.mid(0, 20);
    p.varios = true;
    return p;
}

void BM_GeneralVarios(benchmark::State &estado, bool exportar)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::PedidoGeneral p = pedidoVarios(*cn);
    medir(estado, *cn, *local, [&] {
        const auto r = reportes::ReporteGeneral::leer(*cn, p);
        reportes::ReporteGeneral::preparar(*local, r.filas);
        if (exportar)
            benchmark::DoNotOptimize(reportes::ExportacionGeneral::texto(
                reportes::ExportacionGeneral::leer(*local, *cn)));
        return r.filas.size();
    });
}
BENCHMARK_CAPTURE(BM_GeneralVarios, subgrupo_20_centros_31_dias, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeneralVarios, subgrupo_20_centros_31_dias_y_exportar, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// Its reference: the plain grouped SELECTs of the same rows of the same 20 centres.
void BM_ReferenciaVarios(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    auto local = servidor().conectar(Local);
    const reportes::PedidoGeneral p = pedidoVarios(*cn);
    QStringList codigos;
    for (const auto &c : p.centros)
        codigos << QStringLiteral("'%1'").arg(c.grupo);
    const QString centros = QStringLiteral("IN (%1)").arg(codigos.join(u", "));
    medirReferencia(estado, [&] { return referenciaGeneral(*cn, *local, p.desde, centros, true); });
}
BENCHMARK(BM_ReferenciaVarios)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)},
                               {"dias_historia", std::to_string(DiasHistoria)},
                               {"boletos_historia", std::to_string(20 * g_boletos)}};
    });
}
