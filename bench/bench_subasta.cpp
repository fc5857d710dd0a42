// The auction board against a seeded day: 200 centres, 12 races of 20 horses, every centre's
// auction rows of every race today and of the five days before. It measures the board's
// 10-second refresh (the auctioneer's, and the watching level's, which reloads the grid), a
// load of the race and one cell write: latency and statements sent. A day of reports beside
// them: 200 centres with 30 races of 14 horses on one date, for the race report's settlement
// and the day report.
//
//     build/bench/bench_subasta
#include "core/sesion.h"
#include "servidor_bench.h"
#include "plataforma/odbc/conexion.h"
#include "core/impresion.h"
#include "core/preparado.h"
#include "plataforma/impresion/registro.h"
#include "subasta/diseno_tablero.h"
#include "subasta/doblaje.h"
#include "subasta/hojas_3t.h"
#include "subasta/impresos_3t.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion.h"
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
    cn->ejecutar(QStringLiteral("ANALYZE TABLE carreras, carreras_remate, grupos"));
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
                       const QString &columnas,
                       const std::function<void(Pizarra &)> &ademas = {})
{
    Pizarra p(QStringLiteral("Remate"));
    const odbc::Parametros clave{fecha, carrera, QStringLiteral("C100")};
    medir(estado, p, [&] {
        odbc::enTransaccion(p.cn(), [&] {
            benchmark::DoNotOptimize(p.cn().consultar(
                QStringLiteral("SELECT * FROM carreras_remate WHERE fecha = ? AND carrera = ? "
                               "AND ch = ? ORDER BY id_carrera FOR UPDATE"),
                clave));
            if (ademas)
                ademas(p);
            p.cn().ejecutar(QStringLiteral("UPDATE carreras_remate SET %1 WHERE fecha = ? AND "
                                           "carrera = ? AND ch = ?")
                                .arg(columnas),
                            clave);
        });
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
    bloqueoYEscritura(estado, DiaReportes, 7, QStringLiteral("monto_casa = 0"), [&](Pizarra &p) {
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
                                               + Centros * CarrerasReportes * CaballosReportes));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    servidor().detener();
    return 0;
}
