// The race settlement of the two-table board's reports, as a table of cases: who holds the
// winner on each table (house, player, a share), the pot shared among the paying tandas, an
// invalidated winner, a dead heat, no winner yet, runners without a price, a division that
// cannot be made; and the day's sum of the auctions, race by race.
#include "subasta/reportes_remate.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

using subasta::CentroRemate;
using subasta::FilaRemate;
using subasta::LiquidacionCarrera;

static void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.aTexto().toStdString();
}

namespace {

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A horse's row: its horse number, the prices and buyers of tandas 1 to 4 (missing ones 0
// and empty), commission 10 %, the race's result and pots.
struct Caballo
{
    int numero;
    std::vector<int> precios;
    QStringList compradores;
};

struct Carrera
{
    std::vector<Caballo> caballos;
    int win = 0;
    int win2 = 0;
    int segundo = 0;
    int pote = 0;
    int pote2 = 0;
};

std::vector<FilaRemate> filas(const Carrera &c)
{
    std::vector<FilaRemate> v;
    for (const Caballo &k : c.caballos) {
        FilaRemate f;
        f.nu_caballo = k.numero;
        f.caballo = QStringLiteral("Caballo %1").arg(k.numero);
        for (size_t i = 0; i < k.precios.size(); ++i)
            f.tabla[i] = Decimal(k.precios[i]);
        for (int i = 0; i < k.compradores.size(); ++i)
            f.mesa[size_t(i)] = k.compradores[i];
        f.porcentaje = 10;
        f.win = c.win;
        f.win2 = c.win2;
        f.segundolugar = c.segundo;
        f.pote = c.pote;
        f.pote2 = c.pote2;
        v.push_back(f);
    }
    return v;
}

CentroRemate centro(std::array<int, 4> tablaz = {})
{
    CentroRemate c;
    c.grupo = QStringLiteral("CH1");
    c.subastas = 2;
    for (size_t i = 0; i < 4; ++i)
        c.tablaz[i] = tablaz[i];
    return c;
}

LiquidacionCarrera liquidar(const std::vector<FilaRemate> &f, std::array<int, 4> tablaz = {},
                            bool redondear = false)
{
    subasta::OpcionesCarreraRemate o;
    o.redondear = redondear;
    return subasta::calcularCarreraRemate(centro(tablaz), f, o);
}

// The worked example: tanda 1 sells 1000 and the house bought the winner (horse 2); tanda 2
// sells 500 and a player bought it; pot 100.
Carrera ejemplo()
{
    return {{{1, {600, 300}, {"Ana", "Luis"}}, {2, {400, 200}, {"casa", "Pedro"}}}, 2, 0, 0, 100};
}

} // namespace

TEST(LiquidacionCarreraRemate, CasosDeLaTablaGrande)
{
    const struct
    {
        const char *caso;
        Carrera carrera;
        std::array<int, 4> tablaz;
        const char *montoCasa;
        bool escribePote;
    } casos[] = {
        {"house in tanda 1, player in tanda 2", ejemplo(), {}, "950", true},
        // "999" and "CASA" are the house; "Casa" and an empty buyer are players.
        {"999", {{{1, {600, 300}, {"Ana", "Luis"}}, {2, {400, 200}, {"999", ""}}}, 2, 0, 0, 100},
         {}, "950", true},
        {"Casa is a player",
         {{{1, {600, 300}, {"Ana", "Luis"}}, {2, {400, 200}, {"Casa", "CASA"}}}, 2, 0, 0, 100},
         {}, "500", true},
        {"house in both tandas",
         {{{1, {600, 300}, {"Ana", "Luis"}}, {2, {400, 200}, {"casa", "casa"}}}, 2, 0, 0, 100},
         {}, "1450", true},
        // The pool of tanda 2 (450 - 500) pays nothing: the whole pot goes with tanda 1.
        {"one paying tanda", ejemplo(), {0, 500}, "1000", true},
        // Tanda 1's pool is below 0 but still the house's; the pot goes once, with the only
        // paying tanda, to its player: none of it is the house's.
        {"house on a pool below 0",
         {{{1, {600, 300}, {"Ana", "Luis"}}, {2, {400, 200}, {"casa", "Pedro"}}}, 2, 0, 0, 100},
         {1100, 0}, "-200", true},
        {"player holds the winner", {{{1, {600, 300}, {"casa", "casa"}}, {2, {400, 200}, {"P", "Q"}}},
                                     2, 0, 0, 100},
         {}, "0", false},
        {"no winner yet", {{{1, {600, 300}, {"casa", "casa"}}, {2, {400, 200}, {"casa", "Q"}}},
                           0, 0, 0, 100},
         {}, "0", false},
        // The race's winner is the row of that horse, wherever it stands in the card.
        {"winner by its number", {{{3, {500, 100}, {"P", "Q"}}, {1, {100, 200}, {"P", "Q"}},
                                   {2, {400, 200}, {"casa", "P"}}},
                                  2, 0, 0, 0},
         {}, "900", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const LiquidacionCarrera l = liquidar(filas(c.carrera), c.tablaz);
        EXPECT_EQ(l.resultado, LiquidacionCarrera::Resultado::Liquidada);
        EXPECT_TRUE(l.centro.escribioGrande);
        EXPECT_EQ(l.centro.montoCasa, n(c.montoCasa));
        EXPECT_EQ(l.centro.escribePote, c.escribePote);
        EXPECT_EQ(l.centro.pote, Decimal(c.carrera.pote));
        EXPECT_FALSE(l.centro.escribeGanador);
    }
}

TEST(LiquidacionCarreraRemate, LasCifrasDeCadaTabla)
{
    Carrera c = ejemplo();
    c.caballos[0].precios = {600, 300, 80, 40};
    c.caballos[0].compradores << "casa" << "Ana";
    c.caballos[1].precios = {400, 200, 120, 60};
    c.caballos[1].compradores << "casa" << "Luis";
    c.pote2 = 30;
    const LiquidacionCarrera l = liquidar(filas(c), {10, 20, 5, 5});
    ASSERT_EQ(l.cifras.size(), 2u);
    const subasta::CifrasTabla &g = l.cifras[0];
    EXPECT_EQ(g.venta, 1500);
    EXPECT_EQ(g.comision, 150);
    EXPECT_EQ(g.compraCasa, 400);
    EXPECT_EQ(g.porCobrar, 1100);
    EXPECT_EQ(g.pote, 100);
    EXPECT_EQ(g.premio, 1450);
    EXPECT_EQ(g.tablazo, 30);
    // P1 = 890, P2 = 430: house in tanda 1 with half the pot.
    EXPECT_EQ(g.montoCasa, 940);
    EXPECT_EQ(g.ganancia, n("150") - 100 + 940 - 30 - 400);
    // The small table: house bought horse 2 in tanda 3; P3 = 200 - 20 - 5 = 175.
    const subasta::CifrasTabla &p = l.cifras[1];
    EXPECT_EQ(p.venta, 300);
    EXPECT_EQ(p.comision, 30);
    EXPECT_EQ(p.compraCasa, 200);
    EXPECT_EQ(p.pote, 30);
    EXPECT_EQ(p.montoCasa, n("175") + 15);
    EXPECT_TRUE(l.centro.escribePote2);
    EXPECT_EQ(l.centro.montoCasa2, p.montoCasa);
    ASSERT_EQ(l.renglones.size(), 2u);
    EXPECT_EQ(l.renglones[1].posicion, 2);
    EXPECT_EQ(l.renglones[1].mesa[2], QStringLiteral("casa"));
    EXPECT_EQ(l.renglones[1].tabla[3], 60);
}

TEST(LiquidacionCarreraRemate, ParteDeLaCasaEmpateEInvalidado)
{
    // A player bought the winner in tanda 1 of a horse the house shares 300 of 1200: a
    // quarter of the pools and the pot, whoever bought it in tanda 2.
    Carrera c{{{1, {800, 400}, {"Ana", "casa"}}, {2, {200, 100}, {"P", "Q"}}}, 1, 0, 0, 100};
    auto f = filas(c);
    f[0].tablacasa = 300;
    EXPECT_EQ(liquidar(f).centro.montoCasa, (n("900") + n("450") + 100) / 4);

    // Dead heat: the house holds all four winning purchases, so the whole pools and pot.
    Carrera e{{{1, {600, 300}, {"casa", "casa"}}, {2, {400, 200}, {"casa", "casa"}},
               {3, {100, 100}, {"P", "Q"}}},
              1, 2, 0, 100};
    const Decimal total = n("990") + n("540") + 100;
    EXPECT_EQ(liquidar(filas(e)).centro.montoCasa, total);
    // One of the four: a quarter.
    e.caballos[1].compradores = QStringList{"Ana", "Luis"};
    e.caballos[0].compradores = QStringList{"casa", "Luis"};
    EXPECT_EQ(liquidar(filas(e)).centro.montoCasa, total / 4);

    // The winner invalidated on the big table: the horse placed second wins there, while the
    // small table still pays the winner.
    Carrera i{{{1, {0, 0, 100, 50}, {"INV", "INV", "casa", "Ana"}},
               {2, {400, 200, 100, 50}, {"casa", "P", "Q", "R"}}},
              1, 0, 2, 100, 40};
    auto fi = filas(i);
    fi[0].invalidado = 1;
    const LiquidacionCarrera li = liquidar(fi);
    EXPECT_EQ(li.resultado, LiquidacionCarrera::Resultado::Liquidada);
    EXPECT_EQ(li.centro.montoCasa, n("360") + 50);
    EXPECT_EQ(li.centro.montoCasa2, n("180") + 20);
}

TEST(LiquidacionCarreraRemate, SinPrecioSinFilasYDivisionImposible)
{
    // A runner without a first-tanda price on the big table, then on the small one once it
    // is in use; withdrawn and invalidated horses may have none.
    Carrera c = ejemplo();
    c.caballos.push_back({3, {0, 0}, {"", ""}});
    LiquidacionCarrera l = liquidar(filas(c));
    EXPECT_EQ(l.resultado, LiquidacionCarrera::Resultado::SinPrecio);
    EXPECT_EQ(l.mensaje, QStringLiteral("No se puede dejar caballos en blanco en la tabla "
                                        "grande,verifique la informacion"));
    EXPECT_EQ(l.centro.filaRechazada, 2);
    EXPECT_EQ(l.renglones.size(), 2u);
    auto f = filas(c);
    f[2].retirado = 1;
    EXPECT_EQ(liquidar(f).resultado, LiquidacionCarrera::Resultado::Liquidada);
    f[0].tabla[2] = 50;
    l = liquidar(f);
    EXPECT_EQ(l.resultado, LiquidacionCarrera::Resultado::SinPrecio);
    EXPECT_EQ(l.centro.filaRechazada, 1);
    EXPECT_TRUE(l.mensaje.contains(QStringLiteral("tablita")));

    // No rows: the figures are 0 but the tablazo.
    l = liquidar({}, {10, 20, 5, 5});
    EXPECT_EQ(l.resultado, LiquidacionCarrera::Resultado::SinFilas);
    EXPECT_FALSE(l.centro.conFilas);
    EXPECT_EQ(l.cifras[0].tablazo, 30);
    EXPECT_EQ(l.cifras[0].ganancia, -30);
    EXPECT_EQ(l.cifras[1].tablazo, 10);

    // The house holds the winner but no tanda pays: the pot cannot be shared.
    EXPECT_THROW(liquidar(filas(ejemplo()), {1000, 1000}), subasta::LiquidacionImposible);
    // With no pot there is nothing to share.
    Carrera sinPote = ejemplo();
    sinPote.pote = 0;
    EXPECT_EQ(liquidar(filas(sinPote), {1000, 1000}).centro.montoCasa, -100);
}

TEST(LiquidacionCarreraRemate, RedondeaComisionesYPozosACualquierMonto)
{
    // 125 at 10 % is 12.5: 13; the pool 112.5: 113. A race of 10 millions rounds too.
    Carrera c{{{1, {125, 0}, {"casa", ""}}, {2, {100000000, 0}, {"Ana", ""}}}, 1, 0, 0, 0};
    auto f = filas(c);
    f[1].tabla[0] = n("100000000.5");
    const LiquidacionCarrera l = liquidar(f, {}, true);
    EXPECT_EQ(l.tandas[0].comision, 10000013);
    EXPECT_EQ(l.cifras[0].comision, 10000013);
    EXPECT_EQ(liquidar(filas({{{1, {125}, {"casa"}}}, 1}), {}, true).centro.montoCasa, 113);
}

TEST(ReporteDiaRemate, LineasYTotalesDeUnDia)
{
    const auto fila = [](std::array<int, 4> precios, QStringList compradores) {
        FilaRemate f;
        for (size_t i = 0; i < 4; ++i) {
            f.tabla[i] = precios[i];
            f.mesa[i] = compradores.value(int(i));
        }
        f.porcentaje = 10;
        return f;
    };
    // Race 1: both tables, "Casa" a player in tanda 2, a house share of 30 on horse 2; the
    // race's values read from its last row. Race 2 sold only tanda 2: not listed. Race 3 sold
    // only the big table, but its small pot and share count in the totals. Race 0 is never
    // examined.
    std::vector<subasta::CarreraDelDia> dia(4);
    dia[0] = {0, {fila({500, 0, 0, 0}, {"P"})}};
    dia[1] = {1, {fila({100, 50, 40, 20}, {"casa", "Ana", "Luis", "casa"}),
                  fila({200, 100, 0, 0}, {"Ana", "Casa"})}};
    dia[1].filas[1].tablacasa = 30;
    dia[1].filas[1].pote = 50;
    dia[1].filas[1].pote2 = 10;
    dia[1].filas[1].monto_casa = 120;
    dia[1].filas[1].monto_casa2 = 5;
    dia[1].filas[0].pote = 999; // not the race's last row
    dia[2] = {2, {fila({0, 100, 0, 0}, {"", "P"})}};
    dia[3] = {3, {fila({300, 0, 0, 0}, {"999"})}};
    dia[3].filas[0].tablacasa2 = 7;
    dia[3].filas[0].pote2 = 20;

    subasta::ParametrosDiaRemate p;
    p.tablazo = 15;
    p.tablaz = {10, 0, 3, 2};
    const subasta::ReporteDiaRemate r = subasta::calcularReporteDia(dia, p);
    ASSERT_TRUE(r.hayCarreras);
    const auto valores = [](const subasta::LineaDiaRemate &l) {
        std::vector<Decimal> v(l.valores.begin(), l.valores.end());
        return v;
    };
    const auto d = [](std::vector<int> v) { return std::vector<Decimal>(v.begin(), v.end()); };
    ASSERT_EQ(r.lineas.size(), 3u);
    EXPECT_EQ(r.lineas[0].carrera, QStringLiteral("1"));
    // Each table's line shows its own deductions: 10 + 0 on the big table, 3 + 2 on the small.
    EXPECT_EQ(valores(r.lineas[0]), d({450, 45, -70, 15, 4, -18, 130, 440, 120, 10, 50, -15}));
    EXPECT_EQ(r.lineas[1].carrera, QStringLiteral("1P"));
    EXPECT_EQ(valores(r.lineas[1]), d({60, 6, -70, 15, 4, -18, 20, 59, 5, 5, 10, -19}));
    EXPECT_EQ(r.lineas[2].carrera, QStringLiteral("3"));
    EXPECT_EQ(valores(r.lineas[2]), d({300, 30, -270, 0, 0, 0, 300, 255, 0, 10, 0, -270}));
    EXPECT_EQ(std::vector<Decimal>(r.totales.begin(), r.totales.end()),
              d({810, 81, -340, 15, 4, -18, 457, 774, 125, 30, 80, -331}));
    EXPECT_EQ(r.carreras.size(), 3u);
    EXPECT_FALSE(r.carreras[1].listada);

    // Rounding: tanda commissions 12.5 and 7.2 become 13 and 7.
    std::vector<subasta::CarreraDelDia> redondeo{{1, {fila({125, 72, 0, 0}, {"P", "Q"})}}};
    p.redondear = true;
    const subasta::ReporteDiaRemate rr = subasta::calcularReporteDia(redondeo, p);
    EXPECT_EQ(rr.lineas.at(0).valores[1], 20);
    // A commission of 0 on every row lists nothing.
    redondeo[0].filas[0].porcentaje = 0;
    EXPECT_FALSE(subasta::calcularReporteDia(redondeo, p).hayCarreras);
}
