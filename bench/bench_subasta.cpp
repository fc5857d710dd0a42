// The auction board against a seeded day: 200 centres, 12 races of 20 horses, every centre's
// auction rows of every race today and of the five days before. It measures the board's
// 10-second refresh (the auctioneer's, and the watching level's, which reloads the grid), a
// load of the race, the manager console's load of its grid and one cell write: latency and
// statements sent. A day of reports beside them: 200 centres with 30 races of 14 horses on one
// date, for the race report's settlement and the day report.
//
//     build/bench/bench_subasta
#include "core/sesion.h"
#include "gerencia/subasta_gerencia.h"
#include "servidor_bench.h"
#include "plataforma/odbc/conexion.h"
#include "core/impresion.h"
#include "core/preparado.h"
#include "plataforma/impresion/registro.h"
#include "subasta/dia_remate.h"
#include "subasta/boletos_remate.h"
#include "subasta/dia_impreso.h"
#include "subasta/diseno_tablero.h"
#include "subasta/doblaje.h"
#include "subasta/grilla_remate.h"
#include "subasta/impresos_5t.h"
#include "subasta/impresos_4t.h"
#include "subasta/hojas_3t.h"
#include "subasta/impresos_3t.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion.h"
#include "subasta/liquidacion_dos_tablas.h"
#include "subasta/liquidacion_800.h"
#include "subasta/reportes_remate.h"
#include "subasta/tablero.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate Hoy(2026, 12, 16);
const int Centros = 200;
const int Carreras = 12;
const int Caballos = 20;
const int DiasAnteriores = 5;
const int Iteraciones = 2000;
// The reports' day.
const QDate DiaReportes(2026, 11, 30);
const int CarrerasReportes = 30;
const int CaballosReportes = 14;
// Five-tanda board: the days before today of the older auctions (20 to 33 days ago).
const std::pair<int, int> DiasHistoria5T{20, 33};
// The international board's day: every centre's 20 races of 16 runners, on that date and the
// nine days before (640,000 rows more: the table holds over 1,000,000).
const QDate DiaINT(2026, 9, 30);
const int DiasINT = 10;
const int CarrerasINT = 20;
const int CaballosINT = 16;
// The 800x600 board's day: every centre's races of 16 horses, enough of them for the table to
// hold about a million auction rows.
const QDate Dia800(2026, 9, 10);
const int Carreras800 = 197;
const int Caballos800 = 16;
// The day sheets' day: centre C100's 16 races of 16 horses numbered 1 to 8 and 209 to 216,
// and 20 other centres' races 201 to 216 the same day.
const QDate DiaHojas(2026, 8, 20);
const int CentrosHojas = 20;

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("bench-subasta-bd"), QStringLiteral("subasta"));
    return s;
}

void sembrar()
{
    servidor().arrancar();
    {
        auto cn = servidor().conectar(QString());
        cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS subasta"));
        cn->ejecutar(QStringLiteral("CREATE DATABASE subasta CHARACTER SET utf8mb4"));
    }
    auto cn = servidor().conectar();
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/central.sql"));
    ddl.open(QIODevice::ReadOnly);
    cn->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera, venta_remate) "
                                "VALUES (?, 5, 1)"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus) "
                                "VALUES (1, 'La Rinconada', 1)"));
    cn->ejecutar(QStringLiteral(
        "INSERT INTO grupos (grupo, ch, subastas, por_remate, tablaz1, redondear) "
        "SELECT CONCAT('C', LPAD(seq, 3, '0')), CONCAT('Centro ', seq), 2, 10, 100, 1 "
        "FROM seq_0_to_%1").arg(Centros - 1));
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, id_hipodromo, "
                     "venta_rm) SELECT DATE_SUB(?, INTERVAL d.seq DAY), r.seq, k.seq, "
                     "CONCAT('Caballo ', k.seq), 1, 1 FROM seq_0_to_%1 d JOIN seq_1_to_%2 r "
                     "JOIN seq_1_to_%3 k ORDER BY d.seq DESC, r.seq, k.seq")
                     .arg(DiasAnteriores).arg(Carreras).arg(Caballos),
                 {Hoy});
    // Every centre's rows, with prices and buyers as a finished auction leaves them.
    cn->ejecutar(QStringLiteral(
        "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, mesa1, "
        "tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, pote, pote2, retirado, ch, porcentaje) "
        "SELECT c.fecha, c.carrera, c.nu_caballo, c.caballo, 100 * c.nu_caballo, 'Juan', "
        "50 * c.nu_caballo, 'casa', 30, 'Ana', 20, 'Luis', 500, 100, c.retirado, g.grupo, 10 "
        "FROM carreras c JOIN grupos g ORDER BY c.fecha, g.grupo, c.carrera, c.id_carrera"));
    // The reports' day: every centre's 30 auctions of 14 horses, settled-looking: the house
    // bought horse 3 in tanda 1 and tanda 4, horse 3 won.
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, "
                     "mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, pote, pote2, win, ch, "
                     "porcentaje) SELECT ?, r.seq, k.seq, CONCAT('Caballo ', k.seq), "
                     "100 * k.seq, IF(k.seq = 3, 'casa', 'Juan'), 50 * k.seq, 'Ana', 30, 'Luis', "
                     "20, 'casa', 500, 100, 3, g.grupo, 10 FROM grupos g JOIN seq_1_to_%1 r "
                     "JOIN seq_1_to_%2 k ORDER BY g.grupo, r.seq, k.seq")
                     .arg(CarrerasReportes).arg(CaballosReportes),
                 {DiaReportes});
    // Five-tanda board: older days of every centre's auctions, so that the table holds more
    // than a million rows.
    bench::cargaMasiva(
        *cn, QStringLiteral("carreras_remate"),
        QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, "
                       "mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, tabla5, mesa5, pote, "
                       "win, ch, porcentaje) SELECT DATE_SUB(c.fecha, INTERVAL d.seq DAY), "
                       "r.seq, k.seq, CONCAT('Caballo ', k.seq), 100, 'Juan', 50, 'casa', 30, 'Ana', 20, "
                       "'Luis', 10, 'Pia', 500, 1, g.grupo, 10 FROM configuracion c JOIN grupos g "
                       "JOIN seq_%1_to_%2 d JOIN seq_1_to_%3 r JOIN seq_1_to_%4 k")
            .arg(DiasHistoria5T.first)
            .arg(DiasHistoria5T.second)
            .arg(Carreras)
            .arg(Caballos));
    // The international days: the house bought horse 3 in tanda 1 and every horse in tanda 4,
    // horse 3 won.
    // One day at a time, the centres, races and runners in the join's own order (no sort).
    for (int d = DiasINT - 1; d >= 0; --d)
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, "
                         "tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, pote, "
                         "pote2, win, ch, porcentaje) SELECT ?, r.seq, k.seq, "
                         "CONCAT('Caballo ', k.seq), 100 * k.seq, IF(k.seq = 3, 'casa', 'Juan'), "
                         "50 * k.seq, 'Ana', 30, 'Luis', 20, 'casa', 500, 100, 3, g.grupo, 10 "
                         "FROM grupos g STRAIGHT_JOIN seq_1_to_%1 r "
                         "STRAIGHT_JOIN seq_1_to_%2 k")
                         .arg(CarrerasINT)
                         .arg(CaballosINT),
                     {DiaINT.addDays(-d)});
    // The local report database of the race sheet.
    {
        auto raiz = servidor().conectar(QString());
        raiz->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS subasta_local"));
        raiz->ejecutar(QStringLiteral("CREATE DATABASE subasta_local CHARACTER SET latin1"));
        auto local = servidor().conectar(QStringLiteral("subasta_local"));
        QFile reportes(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
        reportes.open(QIODevice::ReadOnly);
        local->ejecutarScript(QString::fromUtf8(reportes.readAll()));
    }
    // The 800x600 board's day: both tables sold, the house bought horse 3 in tanda 2 and on
    // the small table, horse 3 won (no ORDER BY: a sort of 630,000 rows needs a temporary
    // table on disk; the settlement finds the winner by its number).
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, "
                     "mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, pote, pote2, win, ch, "
                     "porcentaje) SELECT ?, r.seq, k.seq, CONCAT('Caballo ', k.seq), "
                     "100 * k.seq, 'Juan', 50 * k.seq, IF(k.seq = 3, 'casa', 'Ana'), 30, "
                     "IF(k.seq = 3, 'CASA', 'Luis'), 20, 'Pedro', 500, 100, 3, g.grupo, 10 "
                     "FROM grupos g JOIN seq_1_to_%1 r JOIN seq_1_to_%2 k")
                     .arg(Carreras800).arg(Caballos800),
                 {Dia800});
    for (const auto &[centros, carreras] :
         {std::pair{QStringLiteral("g.grupo = 'C100'"),
                    QStringLiteral("(r.seq <= 8 OR r.seq >= 209)")},
          std::pair{QStringLiteral("g.grupo < 'C%1'").arg(CentrosHojas, 3, 10, QLatin1Char('0')),
                    QStringLiteral("r.seq >= 201")}})
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, "
                         "tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, tablacasa, "
                         "pote, pote2, monto_casa, win, ch, porcentaje) SELECT ?, r.seq, k.seq, "
                         "CONCAT('Caballo ', k.seq), 100 * k.seq, IF(k.seq = 3, 'casa', 'Juan'), "
                         "50 * k.seq, 'Ana', 30, 'Luis', 20, '999', IF(k.seq = 5, 40, 0), 500, "
                         "100, 300, 3, g.grupo, 10 FROM grupos g JOIN seq_1_to_216 r "
                         "JOIN seq_1_to_16 k WHERE %1 AND %2")
                         .arg(centros, carreras),
                     {DiaHojas});
    cn->ejecutar(QStringLiteral("ANALYZE TABLE carreras, carreras_remate, grupos"));
    // The local report tables of the 800x600 board's race sheet.
    cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS reportes800"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE reportes800 CHARACTER SET utf8mb4"));
    auto local = servidor().conectar(QStringLiteral("reportes800"));
    QFile reportes(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
    reportes.open(QIODevice::ReadOnly);
    local->ejecutarScript(QString::fromUtf8(reportes.readAll()));
}

// A board of centre C100 on the current race, on its own connection.
struct Pizarra
{
    explicit Pizarra(const QString &nivel,
                     const subasta::DisenoTablero &diseno = subasta::diseno2T())
        : tablero(diseno)
    {
        Sesion::reiniciar();
        subasta::olvidarEstadosTablero();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("rem1");
        s.Sesion_grupo = QStringLiteral("C100");
        s.Sesion_nivel = nivel;
        s.Conexion_Servidor = servidor().conectar();
        tablero.contexto() = subasta::ContextoRemate::deSesion();
        tablero.cargar(0);
    }
    odbc::Conexion &cn() { return *Sesion::actual().Conexion_Servidor; }
    subasta::TableroRemate tablero;
};

// Latency, statements sent and the server's CPU time per operation.
void medir(benchmark::State &estado, Pizarra &p, const std::function<void()> &operacion)
{
    const QString pid = servidor().leer(QStringLiteral("mysqld.pid"));
    const qint64 antes = p.cn().sentenciasEnviadas();
    const double cpu = bench::segundosCpu(pid);
    for (auto _ : estado)
        operacion();
    const double n = double(estado.iterations());
    estado.counters["sentencias"] = double(p.cn().sentenciasEnviadas() - antes) / n;
    estado.counters["cpu_servidor_ms"] = 1000 * (bench::segundosCpu(pid) - cpu) / n;
}

// The auctioneer's 10-second refresh: the race, its state and its withdrawals, on the board
// of every design.
void BM_RefrescoRemate(benchmark::State &estado)
{
    const auto &disenos = subasta::disenosTablero();
    Pizarra p(QStringLiteral("Remate"), *disenos.at(size_t(estado.range(0))));
    estado.SetLabel(p.tablero.diseno().pantalla.toStdString());
    medir(estado, p, [&] { benchmark::DoNotOptimize(p.tablero.cuadrar()); });
}
BENCHMARK(BM_RefrescoRemate)
    ->DenseRange(0, 5)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The watching level's 10-second refresh (the state, then the grid read again), and the same
// pair on the auctioneer's board (F5), which also stamps the centre's commission.
void BM_RefrescoConCarga(benchmark::State &estado, const char *nivel)
{
    Pizarra p(QString::fromLatin1(nivel));
    medir(estado, p, [&] {
        benchmark::DoNotOptimize(p.tablero.cuadrar());
        benchmark::DoNotOptimize(p.tablero.cargar(0));
    });
}
BENCHMARK_CAPTURE(BM_RefrescoConCarga, Socio, "Socio")
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefrescoConCarga, Remate, "Remate")
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// Opening a race on the international board: the load of a race whose rows exist (its 16
// runners read in one statement, the commission stamp writing nothing when unchanged).
void BM_AbrirCarreraINT(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::disenoINT());
    medir(estado, p, [&] {
        if (p.tablero.cargar(0).filas.size() != 16)
            estado.SkipWithError("not 16 runners");
    });
}
BENCHMARK(BM_AbrirCarreraINT)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The first load of a race without rows at the centre: the rows created in one statement and
// read. The rows are removed between iterations, outside the measure and the count.
void BM_CrearCarreraINT(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::disenoINT());
    const auto borrar = [&] {
        p.cn().ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE ch = 'C100' "
                                       "AND fecha = ? AND carrera = 5"),
                        {Hoy});
    };
    qint64 sentencias = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        borrar();
        estado.ResumeTiming();
        const qint64 antes = p.cn().sentenciasEnviadas();
        if (!p.tablero.cargar(0).creadas)
            estado.SkipWithError("nothing created");
        sentencias += p.cn().sentenciasEnviadas() - antes;
    }
    estado.counters["sentencias"] = double(sentencias) / double(estado.iterations());
}
BENCHMARK(BM_CrearCarreraINT)->Iterations(500)->Unit(benchmark::kMillisecond);

// The manager console's grid loading the big table of the current race of its centre (a race
// of 20 horses whose rows exist): the centre's auction values, the race's first 14 rows in one
// read, then the race card's names.
void BM_CargaGrillaGerencia(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Gerente"));
    subasta::GrillaRemate grilla(gerencia::disenoSubastaGerencia().grilla);
    const QString fecha = Hoy.toString(Qt::ISODate);
    medir(estado, p, [&] {
        if (grilla.cargarCentro(QStringLiteral("C100"), subasta::GrillaRemate::Grande, 5, fecha)
                .filas.size()
            != 14)
            estado.SkipWithError("not 14 rows");
        benchmark::DoNotOptimize(grilla.caballos(5, fecha));
    });
}
BENCHMARK(BM_CargaGrillaGerencia)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// One cell left: its write.
void BM_EscrituraCelda(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    const qint64 id = p.tablero.cargar(0).filas.at(3).id;
    qint64 precio = 100;
    medir(estado, p, [&] { p.tablero.escribirPrecio(id, 0, Decimal(++precio % 5000)); });
}
BENCHMARK(BM_EscrituraCelda)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The four-tanda board's doubling of the current race's pot: the race's rows read locked and
// their pots raised, in one transaction (the player who bought the winner in tanda 1 paid
// more than half the tanda's net pool, so every run adds to the pot).
void BM_Doblaje(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno4T());
    p.cn().ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 20, "
                                   "tabla1 = IF(nu_caballo = 20, 20000, tabla1) "
                                   "WHERE ch = 'C100' AND fecha = ? AND carrera = 5"),
                    {Hoy});
    medir(estado, p, [&] {
        const auto a = subasta::doblaje::aplicar(p.cn(), QStringLiteral("C100"), 5);
        if (a.resultado != subasta::doblaje::Resultado::Aplicado)
            estado.SkipWithError("nothing doubled");
    });
}
BENCHMARK(BM_Doblaje)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The settlement runner over a race of the centre (lock, rule, write-back, commit), against
// a plain transaction that locks the same rows and updates them: the runner's own cost.
void BM_LiquidacionConRegla(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    const subasta::CentroRemate c = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    const subasta::ReglaLiquidacion regla = [](const subasta::CentroRemate &centro,
                                               const std::vector<subasta::FilaRemate> &f) {
        return subasta::calcularLiquidacion(centro, f, true);
    };
    medir(estado, p, [&] {
        benchmark::DoNotOptimize(subasta::liquidarConRegla(p.cn(), c, Hoy, 4, regla));
    });
}
BENCHMARK(BM_LiquidacionConRegla)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// A race's rows locked with a plain SELECT ... FOR UPDATE and updated once, in one
// transaction: what a settlement costs at the least.
void bloqueoYEscritura(benchmark::State &estado, const QDate &fecha, int carrera,
                       const QString &columnas, const std::function<void()> &ademas = {},
                       const std::function<void(Pizarra &)> &bajoBloqueo = {})
{
    Pizarra p(QStringLiteral("Remate"));
    const odbc::Parametros clave{fecha, carrera, QStringLiteral("C100")};
    medir(estado, p, [&] {
        odbc::enTransaccion(p.cn(), [&] {
            benchmark::DoNotOptimize(p.cn().consultar(
                QStringLiteral("SELECT * FROM carreras_remate WHERE fecha = ? AND carrera = ? "
                               "AND ch = ? ORDER BY id_carrera FOR UPDATE"),
                clave));
            if (bajoBloqueo)
                bajoBloqueo(p);
            p.cn().ejecutar(QStringLiteral("UPDATE carreras_remate SET %1 WHERE fecha = ? AND "
                                           "carrera = ? AND ch = ?")
                                .arg(columnas),
                            clave);
        });
        if (ademas)
            ademas();
    });
}

void BM_BloqueoYEscrituraPlanos(benchmark::State &estado)
{
    bloqueoYEscritura(estado, Hoy, 4, QStringLiteral("monto_casa = 0, pote = 500, win = 0"));
}
BENCHMARK(BM_BloqueoYEscrituraPlanos)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The race report's "Visualizar": the race's rows locked, both tables settled, the house
// amounts and pots written back, commit; against the same locking SELECT and one plain UPDATE
// of the same rows, in the same run.
void BM_VisualizarCarreraRemate(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    const subasta::CentroRemate c = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    subasta::OpcionesCarreraRemate o;
    o.redondear = true;
    medir(estado, p, [&] {
        const auto l = subasta::Liquidar_Carrera_Remate(p.cn(), c, DiaReportes, 7, o);
        if (l.resultado != subasta::LiquidacionCarrera::Resultado::Liquidada)
            estado.SkipWithError("not settled");
    });
}
BENCHMARK(BM_VisualizarCarreraRemate)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_VisualizarPlano(benchmark::State &estado)
{
    bloqueoYEscritura(estado, DiaReportes, 7,
                      QStringLiteral("monto_casa = 0, pote = 500, monto_casa2 = 0, pote2 = 100"));
}
BENCHMARK(BM_VisualizarPlano)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The big table's complete settlement sheet ("Completo"): the race's rows locked, the table
// settled by its sheet's rule, its house amount written, commit, and the sheet sent to a
// recording printer; against BM_VisualizarPlano, the same locking read and plain update.
void BM_HojaCompletaRemate(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::PeticionHoja h;
    h.centro = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    h.encabezado.fecha = DiaReportes;
    h.encabezado.carrera = 7;
    h.redondear = true;
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::imprimirHoja(p.cn(), subasta::hojaCompletaGrande(), h);
        if (s.resultado != subasta::SalidaHoja::Resultado::Impresa)
            estado.SkipWithError("not printed");
    });
}
BENCHMARK(BM_HojaCompletaRemate)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The international board's "Rpt Por Tickera TG" on a race of 16 runners: the race's rows
// locked, the big table settled by its rule, its house amount written, commit, the report sent
// to a recording printer; against the same locking read and one plain UPDATE (BM_PlanoINT).
subasta::CentroRemate centroINT(odbc::Conexion &cn)
{
    subasta::CentroRemate c = subasta::centrosRemate(cn, QStringLiteral("C100")).front();
    c.subastas = 10;
    return c;
}

void BM_ReporteTGINT(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::disenoINT());
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::PeticionHoja h;
    h.centro = centroINT(p.cn());
    h.encabezado.fecha = DiaINT;
    h.encabezado.carrera = 7;
    h.redondear = true;
    subasta::HojaLiquidacion tg = subasta::hojaCompletaGrande();
    tg.regla = subasta::reglaInternacional();
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::imprimirHoja(p.cn(), tg, h);
        if (s.resultado != subasta::SalidaHoja::Resultado::Impresa)
            estado.SkipWithError("not printed");
    });
}
BENCHMARK(BM_ReporteTGINT)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_PlanoINT(benchmark::State &estado)
{
    bloqueoYEscritura(estado, DiaINT, 7, QStringLiteral("monto_casa = 0"));
}
BENCHMARK(BM_PlanoINT)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The international race sheet ("Imprimir Rpt Hoja"): both tables settled and written in one
// central transaction, then the sheet replaced in the local report database with one
// multi-row INSERT in one local transaction.
void BM_HojaCarreraINT(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::disenoINT());
    auto local = servidor().conectar(QStringLiteral("subasta_local"));
    subasta::PeticionHojaCarrera h;
    h.centro = centroINT(p.cn());
    h.ch = QStringLiteral("Centro 100");
    h.fecha = DiaINT;
    h.carrera = 7;
    h.redondear = true;
    medir(estado, p, [&] {
        const auto s = subasta::liquidarHojaCarrera(p.cn(), local.get(), h);
        if (s.resultado != subasta::SalidaHojaCarrera::Resultado::Preparada)
            estado.SkipWithError("not staged");
    });
}
BENCHMARK(BM_HojaCarreraINT)->Iterations(500)->Unit(benchmark::kMillisecond);
// The 800x600 board's race sheet ("Imprimir Rpt Hoja") on a race of 16 horses with about a
// million auction rows in the table: both tables settled on the race's locked rows, the house
// amounts and pots written back, commit (BM_Hoja800Central); then the sheet staged in the
// local report database, one transaction with one multi-row INSERT (BM_Hoja800). Against
// BM_Plano800, the same locking read and one plain update of the same rows, same run.
subasta::OpcionesHoja800 opciones800()
{
    subasta::OpcionesHoja800 o;
    o.fecha = Dia800;
    o.carrera = 7;
    o.centro = QStringLiteral("Centro 100");
    o.redondear = true;
    return o;
}

void BM_Hoja800Central(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno2T800());
    const subasta::CentroRemate c = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    const subasta::OpcionesHoja800 o = opciones800();
    const subasta::ReglaLiquidacion regla = [&](const subasta::CentroRemate &centro,
                                                const std::vector<subasta::FilaRemate> &f) {
        return subasta::calcularHojaCarrera800(centro, f, o).escritura;
    };
    medir(estado, p, [&] {
        const auto l = subasta::liquidarConRegla(p.cn(), c, o.fecha, o.carrera, regla);
        if (!l.escribePote2)
            estado.SkipWithError("the house took nothing on the small table");
    });
}
BENCHMARK(BM_Hoja800Central)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_Hoja800(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno2T800());
    const subasta::CentroRemate c = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    auto local = servidor().conectar(QStringLiteral("reportes800"));
    medir(estado, p, [&] {
        const auto s = subasta::Imprimir_Hoja800(p.cn(), *local, c, opciones800());
        if (s.resultado != subasta::SalidaHoja800::Resultado::Preparada
            || s.hoja.filas.size() != size_t(Caballos800))
            estado.SkipWithError("not staged");
    });
}
BENCHMARK(BM_Hoja800)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_Plano800(benchmark::State &estado)
{
    bloqueoYEscritura(estado, Dia800, 7,
                      QStringLiteral("monto_casa = 0, pote = 500, monto_casa2 = 0, pote2 = 100"));
}
BENCHMARK(BM_Plano800)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The 800x600 board's "Tickets TG" on the same race: its rows in one read, one ticket per
// buyer (three) built and sent to a recording printer, nothing written; against a plain
// SELECT of the same rows (BM_PlanoBoletos800), in the same run.
void BM_Boletos800(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno2T800());
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::EncabezadoImpreso e;
    e.centro = QStringLiteral("Centro 100");
    e.fecha = Dia800;
    e.carrera = 7;
    const subasta::BoletosRemate boletos = subasta::boletos800(0);
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::imprimirBoletos(p.cn(), QStringLiteral("C100"), e, boletos);
        if (s.resultado != subasta::SalidaBoletos::Resultado::Impresos
            || s.carrera.boletos.size() != 3)
            estado.SkipWithError("not printed");
    });
}
BENCHMARK(BM_Boletos800)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_PlanoBoletos800(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno2T800());
    const odbc::Parametros clave{QStringLiteral("C100"), Dia800, 7};
    medir(estado, p, [&] {
        benchmark::DoNotOptimize(p.cn().consultar(
            QStringLiteral("SELECT * FROM carreras_remate WHERE ch = ? AND fecha = ? AND "
                           "carrera = ? ORDER BY id_carrera"),
            clave));
    });
}
BENCHMARK(BM_PlanoBoletos800)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The day report of a centre: its 30 races (420 rows) in one read, summed race by race.
void BM_ReporteDiaRemate(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    subasta::ParametrosDiaRemate parametros;
    parametros.redondear = true;
    parametros.tablaz = {100, 0, 0, 0};
    medir(estado, p, [&] {
        const auto r = subasta::leerReporteDia(p.cn(), QStringLiteral("C100"), DiaReportes,
                                               parametros);
        if (r.carreras.size() != size_t(CarrerasReportes))
            estado.SkipWithError("races missing");
    });
}
BENCHMARK(BM_ReporteDiaRemate)->Iterations(500)->Unit(benchmark::kMillisecond);

// A board's day sheet: centre C100's 16 races of 16 horses (256 rows, race numbers up to 216)
// read in one statement and summed by the board's rules; against a plain SELECT of the same
// rows; and the whole sheet, the read and its staging in the local report table.
void BM_HojaDiaLectura(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    const subasta::OpcionesDia o =
        subasta::opcionesHojaDia(subasta::VarianteDia::DosTablas, {20, {0, 0, 3, 2}, true});
    medir(estado, p, [&] {
        const auto d = subasta::leerDia(p.cn(), QStringLiteral("C100"), DiaHojas, o);
        if (d.tomadas != 16 || d.ultima != 216)
            estado.SkipWithError("races missing");
    });
}
BENCHMARK(BM_HojaDiaLectura)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_HojaDiaPlano(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    medir(estado, p, [&] {
        const auto r = p.cn().consultar(QStringLiteral("SELECT * FROM carreras_remate "
                                                       "WHERE ch = ? AND fecha = ?"),
                                        {QStringLiteral("C100"), DiaHojas});
        if (r.filas.size() != 256)
            estado.SkipWithError("rows missing");
    });
}
BENCHMARK(BM_HojaDiaPlano)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_HojaDiaPreparada(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    auto local = servidor().conectar(QStringLiteral("subasta_local"));
    subasta::PeticionHojaDia h;
    h.grupo = QStringLiteral("C100");
    h.centro = QStringLiteral("Centro 100");
    h.fecha = DiaHojas;
    h.variante = subasta::VarianteDia::TresTandas;
    h.parametros = {20, {0, 0, 3, 2}, true};
    const qint64 antes = local->sentenciasEnviadas();
    medir(estado, p, [&] {
        if (subasta::prepararHojaDia(p.cn(), *local, h).resultado
            != subasta::SalidaHojaDia::Resultado::Preparada)
            estado.SkipWithError("not staged");
    });
    estado.counters["sentencias_locales"] =
        double(local->sentenciasEnviadas() - antes) / double(estado.iterations());
}
BENCHMARK(BM_HojaDiaPreparada)->Iterations(500)->Unit(benchmark::kMillisecond);

// The five-tanda board's settling buttons on the same race of 14 horses (the house bought
// the winner in tandas 1 and 4): the race's rows locked, the rule of the button's variant,
// its write-back, commit, and the printout sent to a recording printer; against the same
// locking read and one plain update of `monto_casa` and `pote`.
void BM_Liquidar5T(benchmark::State &estado, subasta::Variante5T variante)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno5T());
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::PeticionCarrera5T peticion;
    peticion.centro = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    peticion.encabezado.fecha = DiaReportes;
    peticion.encabezado.carrera = 7;
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::liquidarEImprimir5T(p.cn(), variante, peticion);
        if (s.impresion != CanalImpresion::Resultado::Impreso)
            estado.SkipWithError("not printed");
    });
}
BENCHMARK_CAPTURE(BM_Liquidar5T, PorTickera, subasta::Variante5T::PorTickera)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Liquidar5T, ARepartir, subasta::Variante5T::ARepartir)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// "Imprimir Rpt Hoja": the same settlement (no pot written), then the race's 14 rows staged
// in the local report database, replacing the last sheet, in one local transaction.
void BM_Hoja5T(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"), subasta::diseno5T());
    odbc::ConexionPtr local = servidor().conectar(QStringLiteral("subasta_local"));
    subasta::PeticionCarrera5T peticion;
    peticion.centro = subasta::centrosRemate(p.cn(), QStringLiteral("C100")).front();
    peticion.encabezado.fecha = DiaReportes;
    peticion.encabezado.carrera = 7;
    const qint64 antes = local->sentenciasEnviadas();
    medir(estado, p, [&] {
        const auto s = subasta::hojaCarrera5T(p.cn(), *local, peticion);
        if (s.resultado != subasta::Salida5T::Resultado::Hecha)
            estado.SkipWithError("not staged");
    });
    estado.counters["sentencias_locales"] =
        double(local->sentenciasEnviadas() - antes) / double(estado.iterations());
}
BENCHMARK(BM_Hoja5T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_Plano5T(benchmark::State &estado)
{
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa = 0, pote = 500"));
}
BENCHMARK(BM_Plano5T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The sheet's floor: the same, then the local table emptied and 14 plain rows inserted in one
// local transaction.
void BM_PlanoHoja5T(benchmark::State &estado)
{
    odbc::ConexionPtr local = servidor().conectar(QStringLiteral("subasta_local"));
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa = 0"), [&] {
        odbc::enTransaccion(*local, [&] {
            local->ejecutar(QStringLiteral("DELETE FROM rpt_diarioremate"));
            local->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero, carrera) "
                                           "SELECT seq, 7 FROM seq_1_to_14"));
        });
    });
}
BENCHMARK(BM_PlanoHoja5T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The four-tanda reports with a million auction rows in the table: older days of every
// centre added once (16 races of 14 horses on the 41st to 55th days before the reports' day,
// apart from every other board's days), outside the measures.
double alMillon()
{
    static const double filas = [] {
        auto cn = servidor().conectar();
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, "
                         "tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, pote, win, "
                         "ch, porcentaje) SELECT DATE_SUB(?, INTERVAL 40 + d.seq DAY), r.seq, "
                         "k.seq, CONCAT('Caballo ', k.seq), 100, 'Juan', 50, 'casa', 30, 'Ana', "
                         "20, 'Luis', 500, 3, g.grupo, 10 FROM seq_1_to_15 d JOIN grupos g "
                         "JOIN seq_1_to_16 r JOIN seq_1_to_%1 k")
                         .arg(CaballosReportes),
                     {DiaReportes});
        cn->ejecutar(QStringLiteral("ANALYZE TABLE carreras_remate"));
        return double(
            cn->consultar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate")).filas[0][0]
                .aEntero());
    }();
    return filas;
}

// "Rpt Por Tickera" of the four-tanda board on a race of 14 horses of the reports' day: the
// race's rows locked, settled by the four-tanda rule, `monto_casa` and `pote` written, commit,
// the report sent to a recording printer; against the same locking read and one plain update
// of the same rows (BM_Reporte4TPlano), in the same run.
void BM_Reporte4T(benchmark::State &estado)
{
    const double filas = alMillon();
    Pizarra p(QStringLiteral("Remate"), subasta::diseno4T());
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::PeticionReporte4T r;
    r.grupo = QStringLiteral("C100");
    r.opciones.tablaz = {100, 0, 0, 0};
    r.encabezado.fecha = DiaReportes;
    r.encabezado.carrera = 7;
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::imprimirReporte4T(p.cn(), r);
        if (s.resultado != subasta::SalidaReporte4T::Resultado::Impreso)
            estado.SkipWithError("not printed");
    });
    estado.counters["filas_tabla"] = filas;
}
BENCHMARK(BM_Reporte4T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The same settlement and write-back without the printout: what the target compares.
void BM_Liquidacion4T(benchmark::State &estado)
{
    alMillon();
    Pizarra p(QStringLiteral("Remate"), subasta::diseno4T());
    subasta::CentroRemate c;
    c.grupo = QStringLiteral("C100");
    c.subastas = 4;
    subasta::OpcionesCuatroTandas o;
    o.tablaz = {100, 0, 0, 0};
    subasta::LiquidacionCuatroTandas l;
    medir(estado, p, [&] {
        benchmark::DoNotOptimize(subasta::liquidarConRegla(p.cn(), c, DiaReportes, 7,
                                                           subasta::reglaCuatroTandas(o, l)));
    });
}
BENCHMARK(BM_Liquidacion4T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

void BM_Reporte4TPlano(benchmark::State &estado)
{
    alMillon();
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa = 0, pote = 500"));
}
BENCHMARK(BM_Reporte4TPlano)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);
// ---- The three-tanda board's race printouts ---------------------------------------------------

// Filler auction rows on earlier dates, until the table holds a million rows: the settling
// buttons are measured against a table of that size. Added once, before their first run;
// returns how many rows the table holds.
qint64 unMillonDeFilas()
{
    static qint64 filas = 0;
    if (filas > 0)
        return filas;
    auto cn = servidor().conectar();
    const auto contar = [&] {
        return cn->consultar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate"))
            .filas.front()[0]
            .aEntero();
    };
    const qint64 hay = contar();
    const int dias = int((1000000 - hay + 83999) / 84000);
    // A day at a time: one day is 84,000 rows.
    for (int dia = 1; dia <= dias; ++dia) {
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, "
                         "tabla1, mesa1, tabla4, mesa4, tabla5, mesa5, pote, pote2, win, ch, "
                         "porcentaje) SELECT DATE_SUB(?, INTERVAL ? DAY), r.seq, k.seq, "
                         "CONCAT('Caballo ', k.seq), 100, 'Juan', 20, 'Ana', 10, 'casa', 500, "
                         "100, 3, g.grupo, 10 FROM grupos g JOIN seq_1_to_%1 r "
                         "JOIN seq_1_to_%2 k")
                         .arg(CarrerasReportes)
                         .arg(CaballosReportes),
                     {DiaReportes, dia});
    }
    if (dias > 0)
        cn->ejecutar(QStringLiteral("ANALYZE TABLE carreras_remate"));
    filas = contar();
    return filas;
}

// A three-tanda printout of a table of a race of 14 horses of the reports' day: the rows
// locked, the table settled by the board's rule, what the rule writes written in one
// statement, commit, the printout sent to a recording printer.
void imprimir3T(benchmark::State &estado, bool reparto, bool grande)
{
    const qint64 filas = unMillonDeFilas();
    Pizarra p(QStringLiteral("Remate"));
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::PeticionRemate3T r;
    r.centro.grupo = QStringLiteral("C100");
    r.centro.tablaz = {100, 0, 0, 0};
    r.encabezado.fecha = DiaReportes;
    r.encabezado.carrera = 7;
    const subasta::Tabla3T &tabla = grande ? subasta::tablaGrande3T() : subasta::tablaChica3T();
    const subasta::Reporte3T reporte =
        grande ? subasta::reporteGrande3T(true) : subasta::reporteChica3T(true);
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = reparto
                           ? subasta::imprimirReparto3T(p.cn(), tabla, QStringLiteral("GANADORES"),
                                                        r)
                           : subasta::imprimirReporte3T(p.cn(), reporte, r);
        if (s.resultado != subasta::SalidaRemate3T::Resultado::Impreso)
            estado.SkipWithError("not printed");
    });
    estado.counters["filas_remate"] = double(filas);
}
// "Por Tickera" of each table, "A Repartir" of each table.
BENCHMARK_CAPTURE(imprimir3T, PorTickeraChica3T, false, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(imprimir3T, ARepartirChica3T, true, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(imprimir3T, PorTickeraGrande3T, false, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(imprimir3T, ARepartirGrande3T, true, true)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);

// The local report tables, in the bench's database, loaded once; a connection to them.
odbc::Conexion &baseLocal()
{
    static odbc::ConexionPtr local;
    if (!local) {
        local = servidor().conectar();
        QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/bd_reportes.sql"));
        ddl.open(QIODevice::ReadOnly);
        local->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    }
    return *local;
}

// The two race sheets of the same race: the rows locked, the settlement written in one
// statement, the sheet staged in the local report table (emptied, then one multi-row INSERT,
// in one local transaction), commit. The local tables live in the bench's database.
void hoja3T(benchmark::State &estado, bool ambas)
{
    unMillonDeFilas();
    Pizarra p(QStringLiteral("Remate"));
    odbc::Conexion &local = baseLocal();
    subasta::PeticionRemate3T r;
    r.centro.grupo = QStringLiteral("C100");
    r.centro.tablaz = {100, 0, 0, 0};
    r.encabezado.fecha = DiaReportes;
    r.encabezado.carrera = 7;
    medir(estado, p, [&] {
        const bool hecha =
            ambas ? subasta::prepararHojaAmbas3T(p.cn(), local, r, true, true).resultado
                        == subasta::SalidaHojaAmbas3T::Resultado::Preparada
                  : subasta::prepararHojaGrande3T(p.cn(), local, r).resultado
                        == subasta::SalidaHoja3T::Resultado::Preparada;
        if (!hecha)
            estado.SkipWithError("not staged");
    });
}
BENCHMARK_CAPTURE(hoja3T, HojaGrande3T, false)
    ->Iterations(Iteraciones)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hoja3T, HojaAmbas3T, true)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// The sheets' floor with their staging: the plain locking read and UPDATE of the race's rows,
// and the same 14 rows of the big sheet staged by the same local replace.
void BM_PlanoHoja3T(benchmark::State &estado)
{
    unMillonDeFilas();
    odbc::Conexion &local = baseLocal();
    subasta::PeticionRemate3T r;
    r.encabezado.fecha = DiaReportes;
    r.encabezado.carrera = 7;
    std::vector<odbc::Parametros> staged;
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa = 0"), {}, [&](Pizarra &p) {
        if (staged.empty()) {
            const std::vector<subasta::FilaRemate> filas = subasta::leerFilasRemate(
                p.cn(), {QStringLiteral("C100"), DiaReportes.toString(Qt::ISODate), 7});
            staged = subasta::filasHojaGrande3T(
                filas, subasta::liquidar3T(filas, subasta::tablaGrande3T(), {}), r);
        }
        preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"),
                              subasta::columnasHojaGrande3T(), staged);
    });
}
BENCHMARK(BM_PlanoHoja3T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// Their floor, in the same run: the same locking read and one plain UPDATE of the rows.
void BM_Plano3T(benchmark::State &estado)
{
    unMillonDeFilas();
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa2 = 0, pote2 = 100"));
}
BENCHMARK(BM_Plano3T)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// ---- The day reports on the ticket printer ----------------------------------------------------

// The three-tanda board's "Por Tickera Tabla Grande" on the day sheets' day (DiaHojas): the day read in one
// statement, summed for the 216 race numbers, the 16 blocks sent to a recording printer.
void BM_DiaTickera(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    subasta::EncabezadoImpreso e;
    e.centro = QStringLiteral("Centro 100");
    e.fecha = DiaHojas;
    e.tablazo = Decimal(20);
    const subasta::ImpresoDia o = subasta::impresoDia(subasta::ReporteDia::TresTandasTG);
    medir(estado, p, [&] {
        impresoras.limpiar();
        const auto s = subasta::imprimirDia(p.cn(), QStringLiteral("C100"), e, o, Decimal(10));
        if (s.resultado != subasta::SalidaDia::Resultado::Impreso || s.dia.ultima != 216)
            estado.SkipWithError("not printed");
    });
    estado.counters["filas_tabla"] = double(
        p.cn().consultar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate")).filas[0][0]
            .aEntero());
}
BENCHMARK(BM_DiaTickera)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

// A plain read of the same 256 rows, in the same run.
void BM_DiaTickeraPlano(benchmark::State &estado)
{
    Pizarra p(QStringLiteral("Remate"));
    medir(estado, p, [&] {
        benchmark::DoNotOptimize(p.cn().consultar(
            QStringLiteral("SELECT * FROM carreras_remate WHERE ch = ? AND fecha = ?"),
            {QStringLiteral("C100"), DiaHojas}));
    });
}
BENCHMARK(BM_DiaTickeraPlano)->Iterations(Iteraciones)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::ajustes(dir.filePath(QStringLiteral("hipico.ini")));
    sembrar();
    benchmark::AddCustomContext("filas_remate",
                                std::to_string(Centros * Carreras * Caballos
                                                   * (DiasAnteriores + 1)
                                               + Centros * CarrerasReportes * CaballosReportes
                                               + Centros * Carreras * Caballos
                                                     * (DiasHistoria5T.second
                                                        - DiasHistoria5T.first + 1)
                                               + Centros * DiasINT * CarrerasINT * CaballosINT
                                               + Centros * Carreras800 * Caballos800
                                               + (CentrosHojas + 1) * 16 * 16));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    servidor().detener();
    return 0;
}
