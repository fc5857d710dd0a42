// The four-tanda board's race settlement, worked out by hand: the winner and its fallback,
// the blank-price stop, the house's case with one to four tandas of the winner, the players'
// case with the pot switch and the same-buyer count, empty and negative pools, the profit and
// the debt list.
#include "subasta/liquidacion_4t.h"

#include <gtest/gtest.h>

#include <functional>

using subasta::FilaRemate;
using subasta::LiquidacionCuatroTandas;
using subasta::OpcionesCuatroTandas;

namespace {

using Filas = std::vector<FilaRemate>;

FilaRemate caballo(int nu, std::array<int, 4> precios, const QString &compradores)
{
    FilaRemate f;
    f.nu_caballo = nu;
    f.caballo = QStringLiteral("Caballo %1").arg(nu);
    const QStringList m = compradores.split(u',');
    for (size_t n = 0; n < 4; ++n) {
        f.tabla[n] = precios[n];
        f.mesa[n] = m.value(qsizetype(n));
    }
    f.porcentaje = 10;
    f.pote = 500;
    f.win = 2;
    f.segundolugar = 3;
    return f;
}

// Three horses, horse 2 the winner bought by `ganador`; commission 10 %, pot 500.
// Sales 400, 200, 160, 80; pools 360, 180, 144, 72; less the deductions 10, 20, 30, 40:
// 350, 160, 114, 32. The commission of the four tandas: 84.
Filas carrera(const QString &ganador)
{
    return {caballo(1, {100, 50, 40, 20}, QStringLiteral("A,A,A,A")),
            caballo(2, {200, 100, 80, 40}, ganador),
            caballo(3, {100, 50, 40, 20}, QStringLiteral("B,C,B,B"))};
}

void sinTanda(Filas &f, size_t n)
{
    for (FilaRemate &x : f)
        x.tabla[n] = 0;
}

std::array<Decimal, 4> decimales(std::array<int, 4> v)
{
    return {v[0], v[1], v[2], v[3]};
}

constexpr std::array<int, 4> PozosCasa{350, 160, 114, 32};
constexpr std::array<int, 4> PozosJugadores{360, 180, 144, 72};

} // namespace

TEST(LiquidacionCuatroTandas, CasosCalculadosAMano)
{
    struct Caso
    {
        const char *nombre;
        const char *ganador;                 // buyers of the winner's four tandas
        std::function<void(Filas &)> cambio; // anything else of the race
        int poted;
        bool marcas;
        // What it settles to.
        bool casoCasa;
        int tandasCasa;
        int mismo; // C
        std::array<int, 4> pozos;
        int montoCasa;
        int pote;
        bool escribePote;
        int ganancia;
        int ganadorFinal = 2;
    };
    const auto nada = [](Filas &) {};
    const auto sinCuarta = [](Filas &f) { sinTanda(f, 3); };
    const auto sinTerceraNiCuarta = [](Filas &f) {
        sinTanda(f, 2);
        sinTanda(f, 3);
    };
    // Horse 2 invalidated (its win2 0): horse 3, placed second, takes its place.
    const auto invalidado = [](Filas &f) {
        f[1].invalidado = 1;
        f[2].mesa[0] = QStringLiteral("casa");
    };
    const Caso casos[] = {
        // The house: its pools less the deductions, the pot when it holds every tanda up to
        // the last one with a pool, or no pot at all with the switch on.
        {"casa en las cuatro", "casa,casa,casa,casa", nada, 1, true,
         true, 4, 4, PozosCasa, 1156, 500, true, 84 - 420 - 500 + 1156},
        {"casa en tres, pozo 4", "casa,casa,casa,X", nada, 1, true,
         true, 3, 3, PozosCasa, 624, 0, true, 84 - 380 + 624},
        {"casa en dos, pote anulado", "casa,casa,X,X", nada, 1, true,
         true, 2, 2, PozosCasa, 510, 0, true, 84 - 300 + 510},
        {"casa en dos, sin interruptor", "casa,casa,X,X", nada, 0, true,
         true, 2, 2, PozosCasa, 510, 500, true, 84 - 300 - 500 + 510},
        {"casa en una", "CASA,X,X,X", nada, 1, true,
         true, 1, 0, PozosCasa, 350, 0, true, 84 - 200 + 350},
        {"999 en tres, sin cuarta tanda", "999,999,999,", sinCuarta, 1, true,
         true, 3, 3, {350, 160, 114, -40}, 624 + 500, 500, true, 76 - 380 - 500 + 1124},
        {"casa en las cuatro, la cuarta sin venta", "casa,casa,casa,casa", sinCuarta, 1, true,
         true, 4, 3, {350, 160, 114, -40}, 584, 0, true, 76 - 380 + 584},
        {"sin tercera ni cuarta: el pote queda", "casa,casa,,", sinTerceraNiCuarta, 1, true,
         true, 2, 2, {350, 160, -30, -40}, 510, 500, true, 60 - 300 - 500 + 510},
        // The players: pools without deductions, the pot kept by tanda 1's buyer holding
        // the winner up to the last tanda with a pool.
        {"un jugador en las cuatro", "B,B,B,B", nada, 1, true,
         false, 0, 4, PozosJugadores, 0, 500, true, 84 - 500},
        // A buyer typed in another letter case is the same player, as on his debt and ticket.
        {"un jugador en cualquier letra", "José,JOSÉ,josé,José", nada, 1, true,
         false, 0, 4, PozosJugadores, 0, 500, true, 84 - 500},
        {"dos jugadores", "B,C,B,B", nada, 1, true,
         false, 0, 2, PozosJugadores, 0, 0, true, 84},
        {"dos jugadores, sin interruptor", "B,C,B,B", nada, 0, true,
         false, 0, 2, PozosJugadores, 0, 500, false, 84 - 500},
        {"un jugador en tres, sin cuarta tanda", "B,B,B,", sinCuarta, 1, true,
         false, 0, 3, {360, 180, 144, 0}, 0, 500, true, 76 - 500},
        {"dos jugadores, sin cuarta tanda", "B,B,C,", sinCuarta, 1, true,
         false, 0, 2, {360, 180, 144, 0}, 0, 0, true, 76},
        {"sin tercera ni cuarta", "B,C,,", sinTerceraNiCuarta, 1, true,
         false, 0, 0, {360, 180, 0, 0}, 0, 500, true, 60 - 500},
        {"la segunda tanda cuenta sin precio", "B,B,B,B", [](Filas &f) { f[1].tabla[1] = 0; },
         1, true, false, 0, 4, {360, 90, 144, 72}, 0, 500, true, 74 - 500},
        {"la tercera tanda sin precio no cuenta", "B,B,B,B",
         [](Filas &f) { f[1].tabla[2] = 0; }, 1, true,
         false, 0, 3, {360, 180, 72, 72}, 0, 0, true, 76},
        {"\"Casa\" es un jugador", "Casa,Casa,Casa,Casa", nada, 1, true,
         false, 0, 4, PozosJugadores, 0, 500, true, 84 - 500},
        {"sin ganador todavia", "casa,casa,casa,casa",
         [](Filas &f) {
             for (FilaRemate &x : f)
                 x.win = 0;
         },
         1, true, false, 0, 0, PozosJugadores, 0, 500, true, 84 - 420 - 500, 0},
        // The winner invalidated: the horse placed second wins, above schema level 26000.
        {"ganador invalidado", "B,B,B,B", invalidado, 1, true,
         true, 1, 0, PozosCasa, 350, 0, true, 84 - 100 + 350, 3},
        {"ganador invalidado, esquema viejo", "B,B,B,B", invalidado, 1, false,
         false, 0, 4, PozosJugadores, 0, 500, true, 84 - 100 - 500},
        {"invalidado con segundo ganador", "B,B,B,B",
         [&](Filas &f) {
             invalidado(f);
             f[1].win2 = 5;
         },
         1, true, false, 0, 4, PozosJugadores, 0, 500, true, 84 - 100 - 500},
        // A first tanda without price stops only above 26000, and only a running horse.
        {"sin precio, esquema viejo", "B,B,B,B", [](Filas &f) { f[2].tabla[0] = 0; }, 1, false,
         false, 0, 4, {270, 180, 144, 72}, 0, 500, true, 74 - 500},
        {"sin precio, retirado", "B,B,B,B",
         [](Filas &f) {
             f[2].tabla[0] = 0;
             f[2].retirado = 1;
         },
         1, true, false, 0, 4, {270, 180, 144, 72}, 0, 500, true, 74 - 500},
        {"sin precio, invalidado", "B,B,B,B",
         [](Filas &f) {
             f[0].tabla[0] = 0;
             f[0].invalidado = 1;
         },
         1, true, false, 0, 4, {270, 180, 144, 72}, 0, 500, true, 74 - 500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Filas filas = carrera(QString::fromUtf8(c.ganador));
        c.cambio(filas);
        OpcionesCuatroTandas o;
        o.tablaz = {10, 20, 30, 40};
        o.poted = c.poted;
        o.marcas = c.marcas;
        const LiquidacionCuatroTandas l = subasta::liquidarCuatroTandas(filas, o);
        EXPECT_EQ(l.rechazada, -1);
        EXPECT_EQ(l.ganador, c.ganadorFinal);
        EXPECT_EQ(l.casoCasa, c.casoCasa);
        EXPECT_EQ(l.tandasCasa, c.tandasCasa);
        EXPECT_EQ(l.mismoComprador, c.mismo);
        EXPECT_EQ(l.pozo, decimales(c.pozos));
        EXPECT_EQ(l.montoCasa, Decimal(c.montoCasa));
        EXPECT_EQ(l.pote, Decimal(c.pote));
        EXPECT_EQ(l.escribePote, c.escribePote);
        EXPECT_EQ(l.ganancia, Decimal(c.ganancia));
        EXPECT_EQ(l.porcentaje, Decimal(10));
    }
}

TEST(LiquidacionCuatroTandas, UnCaballoSinPrecioDetieneLaLiquidacion)
{
    Filas filas = carrera(QStringLiteral("casa,casa,casa,casa"));
    filas[1].tabla[0] = 0;
    OpcionesCuatroTandas o;
    o.poted = 1;
    const LiquidacionCuatroTandas l = subasta::liquidarCuatroTandas(filas, o);
    EXPECT_EQ(l.rechazada, 1);
    // Only the rows before it were summed; nothing is settled.
    EXPECT_EQ(l.venta, decimales({100, 50, 40, 20}));
    EXPECT_EQ(l.ganadores, std::vector<int>{2});
    EXPECT_FALSE(l.casoCasa);
    EXPECT_EQ(l.montoCasa, Decimal());
    EXPECT_TRUE(subasta::liquidarCuatroTandas({}, o).filas.empty());
}

TEST(LiquidacionCuatroTandas, DeudasPorOrdenDeAparicionYLaCasaAparte)
{
    Filas filas = carrera(QStringLiteral("Casa,999,,casa"));
    // Every buyer, more than 51 of them, each with its purchases at full price; a buyer with
    // a price of 0 owes 0, an empty one nothing.
    for (int i = 0; i < 60; ++i)
        filas.push_back(caballo(10 + i, {10, 0, 0, 0}, QStringLiteral("J%1,,,").arg(i)));
    const LiquidacionCuatroTandas l = subasta::liquidarCuatroTandas(filas, {});
    ASSERT_EQ(l.deudas.compradores.size(), 63u);
    EXPECT_EQ(l.deudas.compradores[0].comprador, QStringLiteral("A"));
    EXPECT_EQ(l.deudas.compradores[0].monto, Decimal(210));
    EXPECT_EQ(l.deudas.compradores[1].comprador, QStringLiteral("B"));
    EXPECT_EQ(l.deudas.compradores[1].monto, Decimal(160));
    EXPECT_EQ(l.deudas.compradores[2].comprador, QStringLiteral("C"));
    EXPECT_EQ(l.deudas.compradores[2].monto, Decimal(50));
    EXPECT_EQ(l.deudas.compradores[62].comprador, QStringLiteral("J59"));
    // "Casa", "999" and "casa" of the winner: 200 + 100 + 40.
    EXPECT_EQ(l.deudas.casa, Decimal(340));
}
