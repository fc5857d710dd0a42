// The two-table settlement of one table (the international board's race printouts and print
// icon), its race sheet over both tables, and the administration's settlement of a centre of
// the international kind: tables of hand-computed cases.
#include "subasta/liquidacion.h"
#include "subasta/liquidacion_dos_tablas.h"

#include <gtest/gtest.h>

using subasta::CentroRemate;
using subasta::FilaRemate;
using subasta::ReglaDosTablas;
using subasta::TablaDosTablas;

namespace {

// A runner: the big table's two lots, the small table's two lots; commission 10 %, pots 100
// and 60, horse 2 won.
FilaRemate fila(int nu, const char *m1, int t1, const char *m2, int t2, const char *m3 = "",
                int t3 = 0, const char *m4 = "", int t4 = 0)
{
    FilaRemate f;
    f.nu_caballo = nu;
    f.caballo = QStringLiteral("Caballo %1").arg(nu);
    f.tabla = {Decimal(t1), Decimal(t2), Decimal(t3), Decimal(t4), Decimal()};
    f.mesa = {QString::fromUtf8(m1), QString::fromUtf8(m2), QString::fromUtf8(m3),
              QString::fromUtf8(m4), QString()};
    f.porcentaje = 10;
    f.pote = 100;
    f.pote2 = 60;
    f.win = 2;
    return f;
}

// Deductions 100 and 30 on the big table, 50 and 0 on the small one.
CentroRemate centro(int subastas = 10)
{
    CentroRemate c;
    c.grupo = QStringLiteral("CH1");
    c.subastas = subastas;
    c.tablaz = {Decimal(100), Decimal(30), Decimal(50), Decimal(0)};
    return c;
}

std::vector<FilaRemate> con(std::vector<FilaRemate> filas,
                            const std::function<void(FilaRemate &)> &cambio)
{
    for (FilaRemate &f : filas)
        cambio(f);
    return filas;
}

// Sales 1800 and 900, pools after commission 1620 and 810, after deductions 1520 and 780.
const std::vector<FilaRemate> CasaEnTanda1{fila(1, "7", 1000, "casa", 500),
                                            fila(2, "casa", 800, "12", 400)};

} // namespace

TEST(LiquidacionDosTablas, ReglaDeLosReportesCasoPorCaso)
{
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        bool marcas;
        int ganador;
        Decimal montoCasa;
        Decimal ganancia;
        bool casoCasa;
        bool empate;
    };
    const Caso casos[] = {
        // The house's tanda takes its pool and half the pot (two tandas pay); the gain is the
        // commission at the rate less the house's purchases, less the pot, plus its amount.
        {"casa en la tanda 1", CasaEnTanda1, true, 2, Decimal(1570), Decimal(440), true, false},
        {"casa en las dos", {fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "CASA", 400)},
         true, 2, Decimal(2400), Decimal(1370), true, false},
        // A player with the house's share (300 of 1200): a quarter of the prize 2400.
        {"parte de la casa",
         con({fila(1, "7", 1000, "8", 500), fila(2, "9", 800, "casa", 400)},
             [](FilaRemate &f) {
                 if (f.nu_caballo == 2)
                     f.tablacasa = 300;
             }),
         true, 2, Decimal(600), Decimal(370), true, false},
        // "Casa" is a player's buyer for the settlement.
        {"Casa es jugador", {fila(1, "7", 1000, "8", 500), fila(2, "Casa", 800, "12", 400)}, true,
         2, Decimal(), Decimal(170), false, false},
        {"sin ganador", con(CasaEnTanda1, [](FilaRemate &f) { f.win = 0; }), true, 0, Decimal(),
         Decimal(-1130), false, false},
        // Dead heat on horses 2 and 1: four winning lots, one of them the house's.
        {"empate", con({fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "9", 400)},
                       [](FilaRemate &f) { f.win2 = 1; }),
         true, 2, Decimal(600), Decimal(-30), false, true},
        // The house holds two of the four with a 10 % share (150 of 1500) of horse 1:
        // 2 x 2400 / 4 + 10 % of 2400 / 2.
        {"empate con parte",
         con({fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "casa", 400)},
             [](FilaRemate &f) {
                 f.win2 = 1;
                 if (f.nu_caballo == 1)
                     f.tablacasa = 150;
             }),
         true, 2, Decimal(1320), Decimal(290), false, true},
        // Below the marks' level the second winner is not read: one winner, the house's.
        {"esquema anterior sin empate",
         con({fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "9", 400)},
             [](FilaRemate &f) { f.win2 = 1; }),
         false, 2, Decimal(1570), Decimal(940), true, false},
        // The winner invalidated on the big table: horse 1, placed second, wins it.
        {"ganador invalidado",
         con({fila(1, "casa", 1000, "8", 500), fila(2, "INV", 0, "INV", 0)},
             [](FilaRemate &f) {
                 f.segundolugar = 1;
                 f.invalidado = f.nu_caballo == 2 ? 1 : 0;
             }),
         true, 1, Decimal(850), Decimal(-100), true, false},
    };
    for (const Caso &c : casos) {
        const TablaDosTablas t = subasta::liquidarTablaDosTablas(
            centro(), c.filas, 0, subasta::reglaInternacional(), c.marcas, false);
        EXPECT_EQ(t.cifras.rechazada, -1) << c.nombre;
        EXPECT_EQ(t.cifras.ganador, c.ganador) << c.nombre;
        EXPECT_EQ(t.cifras.montoCasa, c.montoCasa) << c.nombre;
        EXPECT_EQ(t.cifras.ganancia, c.ganancia) << c.nombre;
        EXPECT_EQ(t.casoCasa, c.casoCasa) << c.nombre;
        EXPECT_EQ(t.cifras.empate, c.empate) << c.nombre;
    }
}

TEST(LiquidacionDosTablas, ValoresDeLaUltimaFilaYTandasSinVenta)
{
    // The pot and the commission rate are the last row's: pot 60, rate 20 on all the sales.
    std::vector<FilaRemate> filas{fila(1, "7", 1000, "", 0), fila(2, "8", 500, "", 0)};
    filas[1].pote = 60;
    filas[1].porcentaje = 20;
    const auto t = subasta::liquidarTablaDosTablas(centro(), filas, 0,
                                                   subasta::reglaInternacional(), true, false);
    EXPECT_EQ(t.cifras.pote, Decimal(60));
    // 20 % of 1500 - 60, though the lots' own commissions add up to 200.
    EXPECT_EQ(t.cifras.ganancia, Decimal(240));
    // Tanda 2 sold nothing and still loses its deduction: the prize is 30 lower.
    EXPECT_EQ(t.cifras.pozo[1], Decimal(-30));
    EXPECT_EQ(t.cifras.premio, Decimal(1500 - 200 - 100 - 30 + 60));
    // The buyers' list: every buyer but the house ones; an invalidation's mark is nobody.
    filas.push_back(fila(3, "INV", 0, "Casa", 40));
    filas[2].invalidado = 1;
    const auto d = subasta::liquidarTablaDosTablas(centro(), filas, 0,
                                                   subasta::reglaInternacional(), true, false)
                       .cifras.deudas;
    ASSERT_EQ(d.compradores.size(), 2u);
    EXPECT_EQ(d.casa, Decimal(40));
}

TEST(LiquidacionDosTablas, ParadasDeLaRegla)
{
    // A runner without a first-tanda price stops at its row, unless withdrawn or invalidated,
    // and is not looked for below the marks' level.
    std::vector<FilaRemate> filas{fila(1, "7", 1000, "8", 500), fila(2, "9", 800, "1", 400),
                                  fila(3, "", 0, "5", 100)};
    const ReglaDosTablas regla = subasta::reglaInternacional();
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), filas, 0, regla, true, false)
                  .cifras.rechazada,
              2);
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), filas, 0, regla, false, false)
                  .cifras.rechazada,
              -1);
    filas[2].retirado = 1;
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), filas, 0, regla, true, false)
                  .cifras.rechazada,
              -1);

    // Divisions without a value.
    const std::vector<std::pair<const char *, std::vector<FilaRemate>>> imposibles{
        // The house holds the winner and no pool is above 0 after the deductions (pot or no).
        {"sin tanda que pague", {fila(1, "7", 50, "", 0), fila(2, "casa", 50, "", 0)}},
        // Dead heat on two horses that have no row.
        {"empate sin lotes", con(CasaEnTanda1,
                                 [](FilaRemate &f) {
                                     f.win = 5;
                                     f.win2 = 6;
                                 })},
        // A player's winner shared with the house, priced 0 (withdrawn).
        {"parte sin precio", con({fila(1, "7", 1000, "", 0), fila(2, "", 0, "", 0)},
                                 [](FilaRemate &f) {
                                     f.retirado = f.nu_caballo == 2;
                                     f.tablacasa = 10;
                                 })},
    };
    for (const auto &[nombre, c] : imposibles)
        EXPECT_THROW(subasta::liquidarTablaDosTablas(centro(), c, 0, regla, true, false),
                     subasta::LiquidacionImposible)
            << nombre;
}

// The rule's options for a tanda marked the house's, the whole pot and the rounded
// commissions, without checks (no board's printout settles by them together any more).
TEST(LiquidacionDosTablas, MarcaPorTandaYComisionesRedondeadas)
{
    ReglaDosTablas icono;
    icono.controles = false;
    icono.redondearComision = true;
    icono.marcaPorTanda = true;
    icono.gananciaPorTasa = false;
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        Decimal montoCasa;
    };
    const Caso casos[] = {
        // The house's tanda takes its pool and the whole pot.
        {"casa en la tanda 1", CasaEnTanda1, Decimal(1620)},
        {"casa en las dos", {fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "CASA", 400)},
         Decimal(2400)},
        // No winner check: an invalidated winner is settled as it stands.
        {"sin control de invalidado",
         con(CasaEnTanda1,
             [](FilaRemate &f) {
                 f.invalidado = 1;
                 f.segundolugar = 1;
             }),
         Decimal(1620)},
        // A dead heat by the table's dead-heat rule: the house has two of four lots.
        {"empate", con({fila(1, "casa", 1000, "8", 500), fila(2, "casa", 800, "9", 400)},
                       [](FilaRemate &f) { f.win2 = 1; }),
         Decimal(1200)},
    };
    for (const Caso &c : casos) {
        const auto t = subasta::liquidarTablaDosTablas(centro(), c.filas, 0, icono, true, false);
        EXPECT_EQ(t.cifras.montoCasa, c.montoCasa) << c.nombre;
    }
    // Rounding takes the commissions (126.25 becomes 127), not the pools; the gain takes them.
    std::vector<FilaRemate> filas{fila(1, "7", 1010, "", 0), fila(2, "", 0, "", 0)};
    for (FilaRemate &f : filas)
        f.porcentaje = Decimal::desdeEscalado(125000);
    filas[1].retirado = 1;
    const auto r = subasta::liquidarTablaDosTablas(centro(), filas, 0, icono, true, true);
    EXPECT_EQ(r.cifras.comision[0], Decimal(127));
    EXPECT_EQ(r.cifras.pozo[0], Decimal(1010 - 127 - 100));
    EXPECT_EQ(r.cifras.ganancia, Decimal(127 - 100));
    // The reports round the pools instead: 883.75 becomes 884.
    const auto p = subasta::liquidarTablaDosTablas(centro(), filas, 0,
                                                   subasta::reglaInternacional(), true, true);
    EXPECT_EQ(p.cifras.pozo[0], Decimal(884 - 100));
}

// The options the two-table boards' ticket-printer sheets and race sheets settle by, each
// against the international rule on the same rows.
TEST(LiquidacionDosTablas, OpcionesDeLasHojasDeDosTablas)
{
    const ReglaDosTablas hoja = subasta::reglaHojaDosTablas();
    const ReglaDosTablas internacional = subasta::reglaInternacional();

    // Race values from the first row (pot 100), no deduction for tanda 2 that sold nothing,
    // and the gain from the lots' own commissions: 100 at 10 % and 100 at 20 %.
    std::vector<FilaRemate> filas{fila(1, "7", 1000, "", 0), fila(2, "8", 500, "", 0)};
    filas[1].pote = 60;
    filas[1].porcentaje = 20;
    const auto h = subasta::liquidarTablaDosTablas(centro(), filas, 0, hoja, true, false);
    EXPECT_EQ(h.cifras.pote, Decimal(100));
    EXPECT_EQ(h.cifras.pozo, (std::array<Decimal, 2>{Decimal(1200), Decimal()}));
    EXPECT_EQ(h.cifras.premio, Decimal(1300));
    EXPECT_EQ(h.cifras.ganancia, Decimal(200 - 100));
    // The winner is the first row's too.
    filas[0].win = 1;
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), filas, 0, hoja, true, false)
                  .cifras.ganador,
              1);
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), filas, 0, internacional, true, false)
                  .cifras.ganador,
              2);

    // The house holds the winner and no pool is above 0 (90 - 100 and an unsold tanda): a pot
    // of 0 needs no tanda that pays, the house takes its pool; any other pot cannot be shared.
    const std::vector<FilaRemate> sinPozo{fila(1, "7", 50, "", 0), fila(2, "casa", 50, "", 0)};
    const auto sinPote = con(sinPozo, [](FilaRemate &f) { f.pote = 0; });
    const auto c = subasta::liquidarTablaDosTablas(centro(), sinPote, 0, hoja, true, false);
    EXPECT_TRUE(c.casoCasa);
    EXPECT_EQ(c.cifras.montoCasa, Decimal(-10));
    EXPECT_EQ(c.cifras.ganancia, Decimal(10 - 50 - 10));
    EXPECT_THROW(subasta::liquidarTablaDosTablas(centro(), sinPozo, 0, hoja, true, false),
                 subasta::LiquidacionImposible);
    EXPECT_THROW(subasta::liquidarTablaDosTablas(centro(), sinPote, 0, internacional, true, false),
                 subasta::LiquidacionImposible);

    // A race sheet's small table is checked for missing prices only once it sold.
    const ReglaDosTablas tablita = subasta::reglaDeLaHojaCarrera(hoja, 1);
    std::vector<FilaRemate> grande{fila(1, "7", 1000, "8", 500), fila(2, "9", 800, "1", 400)};
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), grande, 1, tablita, true, false)
                  .cifras.rechazada,
              -1);
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), grande, 1, hoja, true, false)
                  .cifras.rechazada,
              0);
    grande[0].tabla[2] = 40;
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), grande, 1, tablita, true, false)
                  .cifras.rechazada,
              1);
}

// ---- The race sheet ------------------------------------------------------------------------

namespace {

// Both tables sold: the house holds horse 2 in tandas 1 and 3.
std::vector<FilaRemate> dosTablas()
{
    return {fila(1, "7", 1000, "casa", 500, "R", 40, "S", 20),
            fila(2, "casa", 800, "12", 400, "CASA", 40, "S", 20)};
}

} // namespace

TEST(HojaCarreraDosTablas, AmbasTablasEnUnaPasada)
{
    const subasta::HojaCarrera h = subasta::calcularHojaCarrera(centro(), dosTablas(), true, false);
    EXPECT_EQ(h.rechazada, -1);
    // Big: 1520 + 100 / 2. Small: 72 - 50 + 60 / 2, deducted in the house's case only.
    EXPECT_EQ(h.grande.cifras.montoCasa, Decimal(1570));
    EXPECT_EQ(h.chica.cifras.montoCasa, Decimal(52));
    EXPECT_TRUE(h.escribePote);
    EXPECT_TRUE(h.escribePote2);
    EXPECT_EQ(h.comision, (std::array<Decimal, 4>{Decimal(180), Decimal(90), Decimal(8),
                                                  Decimal(4)}));
    EXPECT_EQ(h.t, (std::array<Decimal, 4>{Decimal(1620), Decimal(810), Decimal(72), Decimal(36)}));
    EXPECT_EQ(h.deduccion, (std::array<Decimal, 4>{Decimal(100), Decimal(30), Decimal(50),
                                                   Decimal(0)}));
    EXPECT_EQ(h.reporte, 9);
    ASSERT_EQ(h.hoja.size(), 2u);
    const subasta::FilaHojaCarrera &r = h.hoja[1];
    EXPECT_EQ(r.numero, 2);
    EXPECT_EQ(r.casa, (std::array<Decimal, 4>{Decimal(800), Decimal(), Decimal(40), Decimal()}));
    EXPECT_EQ(r.caballocasa, 2);
    EXPECT_EQ(r.montocasa, Decimal(1570));
    EXPECT_EQ(r.montocasa2, Decimal(52));
    EXPECT_EQ(h.hoja[0].casa[1], Decimal(500));
}

TEST(HojaCarreraDosTablas, CasosDeLaTablita)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(std::vector<FilaRemate> &, CentroRemate &)> cambio;
        bool redondear;
        Decimal montoCasa2;
        bool pote2;
        int reporte;
        int rechazada;
        int tablaRechazada;
    };
    const Caso casos[] = {
        // No house on the small table: nothing deducted, pool 3 stays 72: report 9.
        {"sin casa", [](auto &f, auto &) { f[1].mesa[2] = QStringLiteral("R"); }, false,
         Decimal(), false, 9, -1, 0},
        // The house holds its winner and the deduction takes pool 3 below 0: report 25 (26
        // rounding), amount -28: the pot 60 goes with tanda 4, the one that pays.
        {"deduccion se lleva el pozo", [](auto &, CentroRemate &c) { c.tablaz[2] = 100; }, false,
         Decimal(-28), true, 25, -1, 0},
        {"deduccion se lleva el pozo, redondeando",
         [](auto &, CentroRemate &c) { c.tablaz[2] = 100; }, true, Decimal(-28), true, 26, -1,
         0},
        // No small table at all: no check there, 0 written, report 25.
        {"sin tablita", [](auto &f, auto &) {
             for (FilaRemate &x : f) {
                 x.tabla[2] = x.tabla[3] = 0;
                 x.mesa[2] = x.mesa[3] = QString();
             }
         }, false, Decimal(), false, 25, -1, 0},
        // A small-table runner without price stops the sheet at its row.
        {"tablita sin precio", [](auto &f, auto &) { f[1].tabla[2] = 0; }, false, Decimal(),
         false, 0, 1, 1},
        // Both tables refuse row 2: the big table's message.
        {"ambas sin precio", [](auto &f, auto &) { f[1].tabla[0] = f[1].tabla[2] = 0; }, false,
         Decimal(), false, 0, 1, 0},
        // A dead heat: the small table shares its pools and pot among its four winning
        // purchases, one the house's, as its printout does: (22 + 36 + 60) / 4.
        {"empate", [](auto &f, auto &) {
             for (FilaRemate &x : f)
                 x.win2 = 1;
         }, false, Decimal::desdeEscalado(295000), true, 9, -1, 0},
    };
    for (const Caso &c : casos) {
        std::vector<FilaRemate> filas = dosTablas();
        CentroRemate ct = centro();
        c.cambio(filas, ct);
        const subasta::HojaCarrera h = subasta::calcularHojaCarrera(ct, filas, true, c.redondear);
        EXPECT_EQ(h.rechazada, c.rechazada) << c.nombre;
        EXPECT_EQ(h.tablaRechazada, c.tablaRechazada) << c.nombre;
        if (c.rechazada >= 0) {
            // The rows before the refused one, without the tanda totals.
            EXPECT_EQ(h.hoja.size(), size_t(c.rechazada)) << c.nombre;
            continue;
        }
        EXPECT_EQ(h.chica.cifras.montoCasa, c.montoCasa2) << c.nombre;
        EXPECT_EQ(h.escribePote2, c.pote2) << c.nombre;
        EXPECT_EQ(h.reporte, c.reporte) << c.nombre;
    }
    // The small table's printout settles that dead heat to the same amount.
    std::vector<FilaRemate> empate = dosTablas();
    for (FilaRemate &x : empate)
        x.win2 = 1;
    EXPECT_EQ(subasta::liquidarTablaDosTablas(centro(), empate, 1, subasta::reglaInternacional(),
                                              true, false)
                  .cifras.montoCasa,
              Decimal::desdeEscalado(295000));
    // No rows: report 26 only when rounding.
    EXPECT_EQ(subasta::calcularHojaCarrera(centro(), {}, true, true).reporte, 26);
    EXPECT_EQ(subasta::calcularHojaCarrera(centro(), {}, true, false).reporte, 0);
}

// ---- The administration's settlement of an international centre ----------------------------

// A centre of the international kind settles as the two tables it has, exactly as the
// two-table kind: tandas 1-2 with the big pot, 3-4 with the small one.
TEST(LiquidacionDosTablas, ProcesarRemateDeUnCentroInternacionalComoDosTablas)
{
    const std::vector<std::vector<FilaRemate>> casos{
        dosTablas(),
        {fila(1, "7", 1000, "8", 500, "casa", 40, "S", 20),
         fila(2, "9", 800, "12", 400, "R", 40, "CASA", 20)},
        {fila(1, "7", 1000, "8", 500, "R", 40, "S", 20),
         fila(2, "9", 800, "12", 400, "R", 40, "S", 20)},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const auto dos = subasta::calcularLiquidacion(centro(2), casos[i], true);
        const auto diez = subasta::calcularLiquidacion(centro(10), casos[i], true);
        EXPECT_EQ(diez.montoCasa, dos.montoCasa) << i;
        EXPECT_EQ(diez.montoCasa2, dos.montoCasa2) << i;
        EXPECT_EQ(diez.escribioChica, dos.escribioChica) << i;
        EXPECT_EQ(diez.escribePote2, dos.escribePote2) << i;
        EXPECT_EQ(diez.cantTablas, 2) << i;
    }
    // The first case by hand: the house's tanda 1 takes its pool and the whole big pot (kind 2
    // pays both pools plus the pot when tanda 1 pays and the house holds a winner); the small
    // table's tanda 3 its pool less 50 and half the small pot.
    const auto l = subasta::calcularLiquidacion(centro(10), casos[0], true);
    EXPECT_EQ(l.montoCasa, Decimal(1520 + 780 + 100));
    EXPECT_EQ(l.montoCasa2, Decimal(72 - 50 + 30));
    // The dead heat too: the house holds horse 2 in tanda 1 and 3.
    const auto e = subasta::calcularEmpate(centro(10), casos[0], 2, 1);
    const auto e2 = subasta::calcularEmpate(centro(2), casos[0], 2, 1);
    EXPECT_EQ(e.centro.montoCasa, e2.centro.montoCasa);
    EXPECT_EQ(e.centro.montoCasa2, e2.centro.montoCasa2);
    EXPECT_TRUE(e.centro.escribioChica);
}
