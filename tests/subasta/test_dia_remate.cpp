// The day's figures of every board, as a table of hand-computed cases: the rows a sheet
// stages for each board's rules (two tables, three tandas, four and five tandas), rounding (the
// two-table boards' only), a race never settled, a race sold only in a later tanda, a race at
// 0 %, gaps in the race numbers; and which report shows the sheet.
#include "subasta/dia_remate.h"
#include "subasta/dia_impreso.h"
#include "subasta/impresos_remate.h"

#include <gtest/gtest.h>

#include <QStringList>

using subasta::CarreraDelDia;
using subasta::FilaRemate;
using subasta::VarianteDia;

namespace {

// A horse's row: prices and buyers of tandas 1 to 5, its commission percent and house
// shares; the race's values (pots, house amounts, winner) go on the rows given them.
struct Fila
{
    std::vector<int> precios;
    QStringList compradores;
    int porcentaje = 10;
    int tablacasa = 0;
    int tablacasa2 = 0;
    int pote = 0, pote2 = 0, montoCasa = 0, montoCasa2 = 0, win = 0;
};

CarreraDelDia carrera(int numero, const std::vector<Fila> &filas)
{
    CarreraDelDia c{numero, {}};
    for (const Fila &x : filas) {
        FilaRemate f;
        for (size_t i = 0; i < x.precios.size(); ++i)
            f.tabla[i] = x.precios[i];
        for (int i = 0; i < x.compradores.size(); ++i)
            f.mesa[size_t(i)] = x.compradores[i];
        f.porcentaje = x.porcentaje;
        f.tablacasa = x.tablacasa;
        f.tablacasa2 = x.tablacasa2;
        f.pote = x.pote;
        f.pote2 = x.pote2;
        f.monto_casa = x.montoCasa;
        f.monto_casa2 = x.montoCasa2;
        f.win = x.win;
        c.filas.push_back(f);
    }
    return c;
}

// A staged row as text: the race, then every value but the date and the centre.
QString texto(const preparado::Fila &f)
{
    QStringList v;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i != 1 && i != 11)
            v << f[i].aTexto();
    }
    return v.join(u' ');
}

struct Caso
{
    const char *nombre;
    VarianteDia variante;
    subasta::ParametrosDia parametros;
    std::vector<CarreraDelDia> dia;
    // Per staged race: carrera venta porcentaje casanueve premios monto_casa tablazo pote
    // ganancia caballocasa [venta2 .. ganancia2 tab1gan ..].
    QStringList filas;
    int reporte; // with "Formato 1" not ticked
};

} // namespace

TEST(DiaRemate, FilasDeLaHojaDeCadaTablero)
{
    const std::vector<Caso> casos = {
        {"two tables: house buyers, house shares, both deductions",
         VarianteDia::DosTablas,
         {20, {0, 0, 3, 2}, false},
         {carrera(1, {{{100, 50, 40, 0}, {"7", "casa", "8"}},
                      {{200, 0, 60, 20}, {"999", "", "CASA", "9"}, 10, 30, 5, 0, 10, 120, 0, 2}})},
         {"1 350 35 280 295 120 20 0 -125 2 120 12 65 113 0 5 10 -63 -170 -45 -50 2"},
         10},
        {"two tables rounded: 12.5 and 7.2 become 13 and 7; 0.4 becomes 0 and still stages",
         VarianteDia::DosTablas,
         {0, {}, true},
         {carrera(1, {{{125, 72}, {"P", "Q"}}}), carrera(2, {{{4}, {"P"}}})},
         {"1 197 20 0 177 0 0 0 20 0 0 0 0 0 0 0 0 0 13 7 0 0",
          "2 4 0 0 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
         4},
        {"two tables: a race sold only in tanda 2 or 4, a race at 0 %, a race never auctioned",
         VarianteDia::DosTablas,
         {5, {0, 0, 1, 1}, false},
         {carrera(1, {{{0, 30}, {"", "A"}}}),
          carrera(2, {{{0, 0, 0, 8}, {"", "", "", "casa"}, 10, 0, 0, 0, 0, 0, 0, 4}}),
          carrera(3, {{{100, 0, 50}, {"A", "", "B"}, 0}}),
          carrera(4, {{{0, 0, 0, 0}, {}}})},
         {"1 30 3 0 22 0 5 0 3 0 0 0 0 0 0 0 0 0 0 3 0 0",
          "2 0 0 0 -5 0 5 0 0 4 8 0.8 8 5.2 0 2 0 -7.2 0 0 0 -7.2",
          "3 100 0 0 95 0 5 0 0 0 50 0 0 48 0 2 0 0 0 0 0 0"},
         10},
        {"three tandas: each row at its own percent, \"Casa\" a player, tablaz4 on the small table",
         VarianteDia::TresTandas,
         {20, {1, 2, 3, 6}, false},
         {carrera(5, {{{100, 50, 30, 40, 10}, {"A", "casa", "Casa", "999", "B"}, 10, 5, 7},
                      {{200, 0, 20}, {"CASA", "", "C"}, 20, 0, 0, 15, 4, 60, 8, 3}})},
         {"5 400 62 255 333 60 20 15 -148 3 50 5 47 43 8 6 4 -38 -150 -45 7 -36 1"},
         10},
        {"three tandas with the centre's rounding: the settlement's commissions, never "
         "rounded; the small table unsold: no deduction, report 4",
         VarianteDia::TresTandas,
         {0, {0, 0, 0, 6}, true},
         {carrera(1, {{{125, 0, 15}, {"A", "", "casa"}, 10, 0, 0, 0, 9, 0, 0, 1}})},
         {"1 140 14 15 126 0 0 0 -1 1 0 0 0 9 0 0 9 -9 12.5 0 -13.5 0 0"},
         4},
        {"four tandas: one table, no house shares, nothing rounded",
         VarianteDia::CuatroTandas,
         {20, {}, true},
         {carrera(2, {{{100, 50, 25, 10}, {"A", "casa", "Casa", "999"}, 10, 30},
                      {{80}, {"CASA"}, 20, 0, 0, 200, 99, 150, 0, 1}}),
          carrera(3, {{{0, 0, 0, 0, 40}, {"", "", "", "", "P"}}})},
         {"2 265 34.5 140 410.5 150 20 200 -155.5 1"},
         4},
        {"five tandas: the worked example, and a race sold only in tanda 5",
         VarianteDia::CincoTandas,
         {20, {}, false},
         {carrera(1, {{{100, 50}, {"7", "casa"}},
                      {{80}, {"999"}, 10, 0, 0, 200, 0, 150, 0, 1}}),
          carrera(3, {{{0, 0, 0, 0, 40}, {"", "", "", "", "P"}}})},
         {"1 230 23 130 387 150 20 200 -157 1", "3 40 4 0 16 0 20 0 4 0"},
         4},
        {"no rows, and races below 1 never examined",
         VarianteDia::DosTablas,
         {20, {}, false},
         {carrera(0, {{{500}, {"P"}}})},
         {},
         4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const subasta::DiaRemate d =
            subasta::calcularDia(c.dia, subasta::opcionesHojaDia(c.variante, c.parametros));
        const std::vector<preparado::Fila> filas =
            subasta::filasHojaDia(c.variante, d, QDate(2026, 8, 20), QStringLiteral("Centro"));
        QStringList obtenidas;
        for (const preparado::Fila &f : filas) {
            ASSERT_EQ(f.size(), size_t(subasta::columnasHojaDia(c.variante).size()));
            EXPECT_EQ(f[1].aTexto(), QStringLiteral("2026-08-20"));
            EXPECT_EQ(f[11].aTexto(), QStringLiteral("Centro"));
            obtenidas << texto(f);
        }
        EXPECT_EQ(obtenidas, c.filas);
        EXPECT_EQ(subasta::reporteHojaDia(c.variante, d, false), c.reporte);
        EXPECT_EQ(subasta::reporteHojaDia(c.variante, d, true), 4);
    }
}

TEST(DiaRemate, ColumnasDeCadaHoja)
{
    const QStringList base{"carrera", "fecha",      "venta", "porcentaje", "casanueve", "premios",
                           "monto_casa", "tablazo", "pote",  "ganancia",   "caballocasa",
                           "centrohipico"};
    const QStringList chica{"venta2",   "porcentaje2", "casanueve2", "premios2",
                            "monto_casa2", "tablazo2", "pote2",      "ganancia2"};
    const QStringList tandas{"tab1gan", "tab2gan", "tab3gan", "tab4gan"};
    EXPECT_EQ(subasta::columnasHojaDia(VarianteDia::DosTablas), base + chica + tandas);
    EXPECT_EQ(subasta::columnasHojaDia(VarianteDia::TresTandas),
              base + chica + tandas + QStringList{"tab5gan"});
    EXPECT_EQ(subasta::columnasHojaDia(VarianteDia::CuatroTandas), base);
    EXPECT_EQ(subasta::columnasHojaDia(VarianteDia::CincoTandas), base);
}

TEST(DiaRemate, ElDiaCuentaLaUltimaCarreraConFilasYLaVentaDeLaTablitaTomada)
{
    // Races 1 and 3 at the centre: the last race is 3; the small table's sales of the day
    // count only the races the sheet takes.
    std::vector<CarreraDelDia> dia{carrera(1, {{{100, 0, 40}, {"A", "", "B"}}}),
                                   carrera(3, {{{0, 0, 0, 0}, {}, 10, 0, 0, 0, 7}})};
    const subasta::DiaRemate d =
        subasta::calcularDia(dia, subasta::opcionesHojaDia(VarianteDia::DosTablas, {}));
    EXPECT_EQ(d.ultima, 3);
    EXPECT_EQ(d.carreras.size(), 2u);
    EXPECT_EQ(d.tomadas, 1);
    EXPECT_EQ(d.ventaChica, Decimal(40));
    // The printouts' table sums every race, the tablazo whatever it sold.
    const subasta::DiaRemate t = subasta::calcularDia(dia, subasta::opcionesTablaDia(1, 5));
    EXPECT_EQ(t.carreras.at(1).tablas.at(0).pote, Decimal(7));
    EXPECT_EQ(t.carreras.at(1).tablas.at(0).premios, Decimal(2));
}

TEST(DiaRemate, ElImpresoDelDiaCuentaElTablazoDeCadaNumeroDeCarrera)
{
    // Races 1 and 3 at the centre, race 3 without sales: the tablazo counts three times, the
    // winner is race 3's, and the auctioneer's share follows a negative gain.
    std::vector<CarreraDelDia> dia{
        carrera(1, {{{100, 50}, {"A", "casa"}, 10, 0, 0, 0, 0, 0, 0, 4}}),
        carrera(3, {{{0, 0}, {}, 10, 0, 0, 30, 0, 0, 0, 6}})};
    const subasta::DiaImpreso d = subasta::calcularDiaImpreso(
        subasta::calcularDia(dia, subasta::opcionesTablaDia(0, 20)), 20, 10);
    EXPECT_EQ(d.ultima, 3);
    EXPECT_EQ(d.tablazoFinal, Decimal(60));
    EXPECT_EQ(d.ganadorUltima, 6);
    // Race 1: 15 - 50 = -35; race 3: 0 - 0 + 0 - 30 = -30.
    EXPECT_EQ(d.gananciaFinal, Decimal(-65));
    EXPECT_EQ(d.porRematador, *Decimal::desdeTexto(QStringLiteral("-6.5")));
    // Every race number up to the last, race 2 without rows at 0.
    ASSERT_EQ(d.carreras.size(), 3u);
    EXPECT_EQ(d.carreras[0].venta, Decimal(150));
    EXPECT_EQ(d.carreras[1].venta, Decimal());
    EXPECT_EQ(d.carreras[2].venta, Decimal());
}
