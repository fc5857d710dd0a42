// The Macuare final settlement on a day of N tickets (1,000,000 by default) over 200 centres,
// for every centre and for one centre, each against one plain UPDATE of the same rows on the
// same table (its triggers firing on both sides), taken in turns in the same run.
//   build/bench/bench_liquidacion_mc [--boletos=N]
#include "macuare/liquidacion_mc.h"
#include "servidor_bench.h"

#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QDate Hoy(2026, 12, 17);
const int Centros = 200;
qint64 g_boletos = 1000000;

bench::Servidor &servidor()
{
    static bench::Servidor s(QStringLiteral("bench-liquidacion-mc"), QStringLiteral("liquidacion"));
    return s;
}

void sembrar()
{
    QElapsedTimer reloj;
    reloj.start();
    servidor().arrancar();
    auto cn = servidor().crearCentral(2147483648LL);
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, venta_macuare, "
                                "permitir_tf, permitir_mc, veces) VALUES (?, 5, 1, 1, 1, 50)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));
    cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch) "
                                "SELECT CONCAT('C', LPAD(seq, 3, '0')), "
                                "CONCAT('Centro ', LPAD(seq, 3, '0')) FROM seq_0_to_%1")
                     .arg(Centros - 1));
    // Seven-leg tickets over every centre, one in fifty already paid; the triggers keep the
    // day totals from the first row.
    bench::cargaMasiva(
        *cn, QStringLiteral("macuares"),
        QStringLiteral("INSERT INTO macuares (numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                       "taquilla, grupo, boleto, veces, estatus, confirmacion, cobrado, nombre, "
                       "combinacion, hora) "
                       "SELECT seq, 1 + seq %% 14, 1 + seq %% 13, 1 + seq %% 12, 1 + seq %% 11, "
                       "1 + seq %% 10, 1 + seq %% 9, 1 + seq %% 8, 10 + seq %% 90, '%1', "
                       "CONCAT('T', seq %% 2000), CONCAT('C', LPAD(seq %% %2, 3, '0')), "
                       "CONCAT('51217', seq), 50, IF(seq %% 50 = 0, 2, 0), seq %% 50 = 0, "
                       "IF(seq %% 50 = 0, 500, 0), CONCAT('51217', seq), seq, "
                       "SEC_TO_TIME(36000 + seq %% 30000) FROM seq_1_to_%3")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(Hoy.toString(QStringLiteral("yyyy-MM-dd")))
            .arg(Centros)
            .arg(g_boletos));
    cn->ejecutar(QStringLiteral("ANALYZE TABLE macuares, grupos"));
    std::fprintf(stderr, "sembrado en %.1f s\n", double(reloj.elapsed()) / 1000);
}

QList<macuare::CentroLista> centros()
{
    QList<macuare::CentroLista> l;
    for (int i = 0; i < Centros; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        l.append({QStringLiteral("Centro ") + n, QStringLiteral("C") + n});
    }
    return l;
}

// Four arrivals a leg; turn i shifts them, so every run changes the marks.
QStringList grilla(int i)
{
    QStringList cajas;
    for (int k = 0; k < macuare::PatasLlegada; ++k) {
        for (int j = 0; j < macuare::CajasPorPata; ++j)
            cajas << QString::number(1 + (i + k + 2 * j) % 8);
    }
    return cajas;
}

// The same rows as the settlement in scope, each one changed (turn i gives another amount).
void actualizar(odbc::Conexion &cn, int i, const QString &grupo)
{
    QString sql = QStringLiteral("UPDATE macuares SET cobrado = monto * ? "
                                 "WHERE fecha = ? AND estatus <> 2");
    odbc::Parametros p{i % 2 ? Decimal(3) : Decimal(4), Hoy};
    if (!grupo.isEmpty()) {
        sql += QStringLiteral(" AND grupo = ?");
        p.emplace_back(grupo);
    }
    cn.ejecutar(sql, p);
}

// Whether the day totals equal the tickets' sums, centre by centre.
bool totalesCuadran(odbc::Conexion &cn)
{
    return cn.escalar(QStringLiteral(
                          "SELECT COUNT(*) FROM (SELECT grupo, SUM(monto) j, "
                          "SUM(IF(estatus IN (1, 2), monto, 0)) p, SUM(estatus IN (1, 2)) c "
                          "FROM macuares WHERE fecha = ? GROUP BY grupo) s "
                          "LEFT JOIN macuares_totales t ON t.fecha = ? AND t.grupo = s.grupo "
                          "AND t.jugado = s.j AND t.premiado = s.p AND t.cuadros = s.c "
                          "WHERE t.grupo IS NULL"),
                      {Hoy, Hoy})
               .aEntero()
           == 0;
}

// Turns of the plain UPDATE and the final settlement, every centre (0) or one centre (1).
void BM_EnTurnos(benchmark::State &estado)
{
    auto cn = servidor().conectar();
    const bool uno = estado.range(0) == 1;
    const QString centro = uno ? QStringLiteral("Centro 007") : QStringLiteral("TODOS");
    const QString grupo = uno ? QStringLiteral("C007") : QString();
    const QList<macuare::CentroLista> lista = centros();
    macuare::LiquidacionMacuare liquidacion(*cn, QStringLiteral("Administrador"));
    qint64 plano = 0;
    qint64 final = 0;
    qint64 sentencias = 0;
    bool cuadran = true;
    int i = 0;
    for (auto _ : estado) {
        QElapsedTimer t;
        t.start();
        actualizar(*cn, ++i, grupo);
        plano += t.nsecsElapsed();
        const qint64 antes = cn->sentenciasEnviadas();
        t.restart();
        const taquilla::Aviso a =
            liquidacion.ejecutar(macuare::PasoMacuare::finalDe(7), grilla(i), centro, lista);
        final += t.nsecsElapsed();
        sentencias += cn->sentenciasEnviadas() - antes;
        if (!a.hecho)
            estado.SkipWithError("la liquidación no se hizo");
        estado.PauseTiming();
        cuadran = cuadran && totalesCuadran(*cn);
        estado.ResumeTiming();
    }
    const double n = double(std::max<qint64>(1, estado.iterations()));
    estado.counters["plano_ms"] = double(plano) / 1e6 / n;
    estado.counters["final_ms"] = double(final) / 1e6 / n;
    estado.counters["final_x_plano"] = double(final) / double(std::max<qint64>(1, plano));
    estado.counters["sentencias"] = double(sentencias) / n;
    estado.counters["totales_ok"] = cuadran ? 1 : 0;
    estado.counters["ganadores"] = double(
        cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE confirmacion = 1 "
                                   "AND estatus = 1"))
            .aEntero());
}
BENCHMARK(BM_EnTurnos)->Arg(0)->Arg(1)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::principal(argc, argv, g_boletos, servidor(), sembrar, [] {
        return bench::Contexto{{"boletos_dia", std::to_string(g_boletos)},
                               {"centros", std::to_string(Centros)}};
    });
}
