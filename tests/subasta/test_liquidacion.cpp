// The auction settlement: the house amounts and pots of each kind of auction from a race's
// rows (house buyers, house shares, the same-buyer marks and pot rule of the four-tanda
// auction, invalidated winners, a winner whose row is not at its place), the dead heat's own
// rule, and on the server the write-back under the rows' lock.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "plataforma/odbc/conexion.h"
#include "subasta/liquidacion.h"
#include "subasta/reportes_remate.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <ostream>
#include <semaphore>
#include <thread>

using subasta::CentroRemate;
using subasta::FilaRemate;
using subasta::LiquidacionCentro;

static void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.aTexto().toStdString();
}

namespace {

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A horse's row: its prices and buyers per tanda (missing ones 0 and empty), the race's
// pots, commission 20 % and the result as written on every row.
FilaRemate fila(int caballo, std::vector<int> precios, QStringList compradores, int win,
                     int pote = 0, int pote2 = 0)
{
    FilaRemate f;
    f.nu_caballo = caballo;
    for (size_t i = 0; i < precios.size(); ++i)
        f.tabla[i] = Decimal(precios[i]);
    for (int i = 0; i < compradores.size(); ++i)
        f.mesa[size_t(i)] = compradores[i];
    f.porcentaje = 20;
    f.win = win;
    f.pote = pote;
    f.pote2 = pote2;
    return f;
}

CentroRemate centro(int subastas, std::array<int, 4> tablaz = {}, int poted = 0)
{
    CentroRemate c;
    c.grupo = QStringLiteral("AAA");
    c.subastas = subastas;
    for (size_t i = 0; i < 4; ++i)
        c.tablaz[i] = tablaz[i];
    c.poted = poted;
    return c;
}

// Three horses at 20 %: tanda 1 prices 100, 200, 50, tanda 2 50, 100, 25; horse 1 bought by
// `casa` in both tandas, horses 2 and 3 by players; pot 30; winner 1.
std::vector<FilaRemate> ejemploDosTablas(const QString &casa)
{
    return {fila(1, {100, 50}, {casa, casa}, 1, 30), fila(2, {200, 100}, {"P", "Q"}, 1, 30),
            fila(3, {50, 25}, {"R", "S"}, 1, 30)};
}

// What a settlement writes, in short.
struct Escrito
{
    bool grande;
    const char *montoCasa;
    const char *pote;
    bool chica;
    const char *montoCasa2;
    int ganador;
};

void comprobar(const LiquidacionCentro &l, const Escrito &e)
{
    EXPECT_EQ(l.escribioGrande, e.grande);
    EXPECT_EQ(l.montoCasa, n(e.montoCasa));
    EXPECT_EQ(l.pote, n(e.pote));
    EXPECT_EQ(l.escribioChica, e.chica);
    EXPECT_EQ(l.montoCasa2, n(e.montoCasa2));
    EXPECT_EQ(l.ganador, e.ganador);
}

} // namespace

TEST(Liquidacion, DosTablas)
{
    // The house bought the winner: both pools and the pot; the small table nothing.
    LiquidacionCentro l =
        subasta::calcularLiquidacion(centro(2, {10, 5}), ejemploDosTablas("casa"), false);
    EXPECT_EQ(l.pozos[0], n("270"));
    EXPECT_EQ(l.pozos[1], n("135"));
    comprobar(l, {true, "435", "30", true, "0", 1});
    EXPECT_EQ(l.cantTablas, 2);

    // "999" and "CASA" are the house too; "Casa" is a player.
    for (const char *casa : {"999", "CASA"})
        EXPECT_EQ(subasta::calcularLiquidacion(centro(2, {10, 5}), ejemploDosTablas(casa), false)
                      .montoCasa,
                  n("435"));
    comprobar(subasta::calcularLiquidacion(centro(2, {10, 5}), ejemploDosTablas("Casa"), false),
              {true, "0", "30", true, "0", 1});

    // A player X with the house holding 30 of the horse: nothing while the first pool is
    // above 0; below 0 the house's share of the pools and the pot (20 % of 145).
    auto filas = ejemploDosTablas("X");
    filas[0].tablacasa = 30;
    comprobar(subasta::calcularLiquidacion(centro(2, {10, 5}), filas, false),
              {true, "0", "30", true, "0", 1});
    comprobar(subasta::calcularLiquidacion(centro(2, {300, 5}), filas, false),
              {true, "29", "30", true, "0", 1});

    // The small table: the house bought the winner in tanda 3; its pool and half the pot.
    filas = ejemploDosTablas("X");
    for (auto &f : filas) {
        f.tabla[2] = 100;
        f.mesa[2] = QStringLiteral("J");
        f.pote2 = 40;
    }
    filas[0].mesa[2] = QStringLiteral("casa");
    comprobar(subasta::calcularLiquidacion(centro(2, {10, 5, 50}), filas, false),
              {true, "0", "30", true, "210", 1});

    // No winner yet: the big table nothing (its first pool is above 0), the small table 0.
    for (auto &f : filas)
        f.win = 0;
    comprobar(subasta::calcularLiquidacion(centro(2, {10, 5}), filas, false),
              {true, "0", "30", true, "0", 0});
}

TEST(Liquidacion, GanadorInvalidadoLoGanaElSegundo)
{
    // Four horses, winner 4, second 2; the house bought horse 2 in tanda 1 and horse 4 in
    // tanda 3; every other purchase by players.
    std::vector<FilaRemate> filas;
    for (int c = 1; c <= 4; ++c) {
        FilaRemate f = fila(c, {100, 0, 100}, {"P", "", "P"}, 4);
        f.segundolugar = 2;
        filas.push_back(f);
    }
    filas[1].mesa[0] = QStringLiteral("casa");
    filas[3].mesa[2] = QStringLiteral("casa");
    // Nothing invalidated: horse 4 wins both tables.
    comprobar(subasta::calcularLiquidacion(centro(2), filas, true),
              {true, "0", "0", true, "320", 4});
    // Invalidated on the big table: there horse 2 wins, horse 4 still on the small table.
    filas[3].invalidado = 1;
    comprobar(subasta::calcularLiquidacion(centro(2), filas, true),
              {true, "320", "0", true, "320", 4});
    // Older schema: the marks do not count.
    comprobar(subasta::calcularLiquidacion(centro(2), filas, false),
              {true, "0", "0", true, "320", 4});
    // Invalidated on the small table only: horse 2 wins it and is written back.
    filas[3].invalidado = 0;
    filas[3].invalidado2 = 1;
    comprobar(subasta::calcularLiquidacion(centro(2), filas, true),
              {true, "0", "0", true, "0", 2});
    // A dead-heat row does not take the mark.
    filas[3].win2 = 3;
    comprobar(subasta::calcularLiquidacion(centro(2), filas, true),
              {true, "0", "0", true, "320", 4});
}

TEST(Liquidacion, ElGanadorEsLaFilaDeSuCaballo)
{
    // Horse 2 has no row: horse 3 is the second row. The house bought horse 3 only.
    std::vector<FilaRemate> filas{fila(1, {100, 50}, {"P", "P"}, 3, 10),
                                       fila(3, {100, 50}, {"casa", "Q"}, 3, 10),
                                       fila(4, {100, 50}, {"R", "S"}, 3, 10)};
    comprobar(subasta::calcularLiquidacion(centro(2), filas, false),
              {true, "370", "10", true, "0", 3});
    // Horse 2 wins: it has no row, so the house bought nothing of it.
    for (auto &f : filas)
        f.win = 2;
    comprobar(subasta::calcularLiquidacion(centro(2), filas, false),
              {true, "0", "10", true, "0", 2});
}

TEST(Liquidacion, TresTablas)
{
    // Tandas 1 to 3 the big table. Player X bought the winner in tandas 1 and 2, the house in
    // tanda 3: T = 80 + 80 + 80 + 60 shared among the house's purchase and X's same-buyer
    // marks (U2a 1, U2b 2): 300 / 4.
    std::vector<FilaRemate> filas{fila(1, {50, 50, 50}, {"X", "X", "casa"}, 1, 60),
                                       fila(2, {50, 50, 50}, {"P", "Q", "R"}, 1, 60)};
    comprobar(subasta::calcularLiquidacion(centro(3), filas, false),
              {true, "75", "60", true, "0", 1});
    // The first pool not above 0: the house's pool and a share of the pot among the pools
    // above 0 (tandas 2 and 3).
    comprobar(subasta::calcularLiquidacion(centro(3, {80}), filas, false),
              {true, "110", "60", true, "0", 1});
    // The house's tanda 3 pays nothing either: the pot goes once, with X's tanda 2, and the
    // house keeps its pool of 0 alone.
    comprobar(subasta::calcularLiquidacion(centro(3, {80, 0, 80}), filas, false),
              {true, "0", "60", true, "0", 1});
    // With no pool above 0 the pot cannot be shared: the settlement is refused.
    for (auto &f : filas)
        f.tabla = {};
    EXPECT_THROW(subasta::calcularLiquidacion(centro(3), filas, false),
                 subasta::LiquidacionImposible);
}

TEST(Liquidacion, CuatroTandasYOtras)
{
    // Kind 4, the winner bought by one player X in tandas 1 to 4: the pot stays.
    std::vector<FilaRemate> filas{fila(1, {10, 10, 10, 10}, {"X", "X", "X", "X"}, 1, 50),
                                       fila(2, {10, 10, 10, 10}, {"P", "P", "P", "P"}, 1, 50)};
    LiquidacionCentro l = subasta::calcularLiquidacion(centro(4, {}, 1), filas, false);
    comprobar(l, {true, "0", "50", false, "0", 1});
    EXPECT_FALSE(l.poteAnulado);
    // Tanda 4 bought by another player Y: the pot is emptied.
    filas[0].mesa[3] = QStringLiteral("Y");
    l = subasta::calcularLiquidacion(centro(4, {}, 1), filas, false);
    comprobar(l, {true, "0", "0", false, "0", 1});
    EXPECT_TRUE(l.poteAnulado);
    // Without the pot rule the pot is neither emptied nor written.
    l = subasta::calcularLiquidacion(centro(4, {}, 0), filas, false);
    EXPECT_FALSE(l.poteAnulado);
    EXPECT_EQ(l.montoCasa, n("0"));
    // The house holds the winner in tandas 1 to 4: every pool and the pot.
    for (size_t t = 0; t < 4; ++t)
        filas[0].mesa[t] = QStringLiteral("999");
    comprobar(subasta::calcularLiquidacion(centro(4, {}, 1), filas, false),
              {true, "114", "50", false, "0", 1});
    // Kind 5: the house in tandas 1 and 3 takes those pools, the pot stays as it is.
    filas[0].mesa = {QStringLiteral("casa"), QStringLiteral("X"), QStringLiteral("CASA"),
                     QStringLiteral("X"), {}};
    comprobar(subasta::calcularLiquidacion(centro(5), filas, false),
              {true, "32", "50", false, "0", 1});
    // No house purchase: nothing written.
    filas[0].mesa = {};
    comprobar(subasta::calcularLiquidacion(centro(5), filas, false),
              {false, "0", "50", false, "0", 1});
    // The international kind has two tables, as kind 2: each table's house amount is written,
    // 0 here.
    comprobar(subasta::calcularLiquidacion(centro(10), filas, false),
              {true, "0", "50", true, "0", 1});
}

TEST(Liquidacion, EmpateConDosGanadores)
{
    // Two tables, winners 1 and 2: horse 1's tanda-3 price 50 bought by a player, horse 2's
    // 100 bought by "casa": the small table's pool, and horse 2 written as the winner.
    std::vector<FilaRemate> filas{fila(1, {0, 0, 50}, {"", "", "P"}, 1),
                                       fila(2, {0, 0, 100}, {"", "", "casa"}, 1),
                                       fila(3, {}, {}, 1)};
    subasta::LiquidacionEmpate r = subasta::calcularEmpate(centro(2), filas, 1, 2);
    EXPECT_TRUE(r.casaSegundo);
    comprobar(r.centro, {true, "0", "0", true, "120", 2});
    // "Casa" is a player: no flag, both amounts 0, winner 1.
    filas[1].mesa[2] = QStringLiteral("Casa");
    r = subasta::calcularEmpate(centro(2), filas, 1, 2);
    EXPECT_FALSE(r.casaSegundo);
    comprobar(r.centro, {true, "0", "0", true, "0", 1});
    // One table: the house's pools of the winners and the pot.
    filas[0].mesa[0] = QStringLiteral("999");
    filas[0].tabla[0] = 100;
    filas[0].pote = filas[1].pote = filas[2].pote = 25;
    r = subasta::calcularEmpate(centro(4), filas, 1, 2);
    comprobar(r.centro, {true, "105", "25", false, "0", 1});
    // A house share on a winner with no big-table price cannot be computed.
    filas[1].tablacasa = 10;
    EXPECT_THROW(subasta::calcularEmpate(centro(2), filas, 1, 2), subasta::LiquidacionImposible);
}

TEST(Liquidacion, FigurasYDeudasParaLosReportes)
{
    const std::vector<FilaRemate> filas{fila(1, {100, 50}, {"7", "casa"}, 1),
                                             fila(2, {200, 0}, {"999", "12"}, 1),
                                             fila(3, {50, 25}, {"7", "Casa"}, 1)};
    const auto t = subasta::totalesTandas(filas);
    EXPECT_EQ(t[0].venta, n("350"));
    EXPECT_EQ(t[0].comision, n("70"));
    EXPECT_EQ(t[0].pozo, n("280"));
    EXPECT_EQ(t[0].compraCasa, n("200"));
    EXPECT_EQ(t[1].compraCasa, n("50"));
    const subasta::ListaDeudas d = subasta::deudasCompradores(filas, {1, 2});
    EXPECT_EQ(d.compradores, (std::vector<subasta::Deuda>{{QStringLiteral("7"), n("150")},
                                                          {QStringLiteral("Casa"), n("25")}}));
    EXPECT_EQ(d.casa, n("250"));
}

// Two centres with two-table auctions (AAA with deductions 10 and 5) on race 4 of
// 2026-06-02; centre CCC has no rows.
class LiquidacionBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Fecha});
        b->centro({.grupo = QStringLiteral("AAA"), .subastas = 2,
                   .otras = {{QStringLiteral("tablaz1"), 10}, {QStringLiteral("tablaz2"), 5}}});
        b->centro({.grupo = QStringLiteral("BBB"), .subastas = 2});
        b->centro({.grupo = QStringLiteral("CCC"), .subastas = 2});
        // The example race at both centres: horse 1 bought by the house.
        for (const char *g : {"AAA", "BBB"}) {
            const int precios[3][2] = {{100, 50}, {200, 100}, {50, 25}};
            for (int c = 1; c <= 3; ++c) {
                cn->ejecutar(QStringLiteral(
                                 "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, "
                                 "caballo, tabla1, mesa1, tabla2, mesa2, pote, porcentaje, ch, "
                                 "monto_casa2) VALUES (?, 4, ?, ?, ?, ?, ?, ?, 30, 20, ?, 99)"),
                             {Fecha, c, QStringLiteral("Caballo %1").arg(c), precios[c - 1][0],
                              c == 1 ? QStringLiteral("casa") : QStringLiteral("P"),
                              precios[c - 1][1],
                              c == 1 ? QStringLiteral("casa") : QStringLiteral("Q"),
                              QString::fromLatin1(g)});
            }
        }
    }

    // win, segundolugar, monto_casa, pote, monto_casa2 of a centre's rows.
    QString filas(const char *grupo) const
    {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', win, segundolugar, "
                                          "monto_casa + 0e0, pote + 0e0, monto_casa2 + 0e0) "
                                          "ORDER BY id_carrera) FROM carreras_remate "
                                          "WHERE ch = ?"),
                             {QString::fromLatin1(grupo)})
            .aTexto();
    }

    std::vector<LiquidacionCentro> liquidar(subasta::PeticionLiquidacion p, odbc::Conexion &c)
    {
        p.fecha = Fecha;
        p.carrera = 4;
        p.version = 40004;
        return odbc::enTransaccion(c, [&] { return subasta::Liquidar_Remate(c, p); });
    }

    // A board holds AAA's rows while it writes the pot 70; the settlement runs meanwhile.
    void conPoteDePizarra(const std::function<void()> &liquidacion)
    {
        odbc::ConexionPtr pizarra = otraConexion();
        std::binary_semaphore escrito(0);
        std::thread t([&] {
            odbc::Transaccion tx(*pizarra);
            pizarra->ejecutar(
                QStringLiteral("UPDATE carreras_remate SET pote = 70 WHERE ch = 'AAA'"));
            escrito.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.confirmar();
        });
        escrito.acquire();
        liquidacion();
        t.join();
    }

    static inline const QDate Fecha{2026, 6, 2};
    std::unique_ptr<Constructores> b;
};

TEST_F(LiquidacionBD, CadaCentroConSusFilas)
{
    // The winner of one centre's rows only; every centre settled on what its rows hold.
    const auto r = liquidar({.ganador = 1, .segundo = 3, .eleccion = QStringLiteral("AAA")}, *cn);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].conFilas);
    EXPECT_FALSE(r[2].conFilas);
    const QString a = QStringLiteral("1:3:435:30:0");
    EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
    // BBB's rows have no winner: its big table 0 (first pool above 0) and its small table 0.
    const QString bb = QStringLiteral("0:0:0:30:0");
    EXPECT_EQ(filas("BBB"), QStringList({bb, bb, bb}).join(u','));

    // Every centre's rows and one centre settled: the same again.
    liquidar({.ganador = 1, .segundo = 2, .soloCentro = QStringLiteral("BBB")}, *cn);
    EXPECT_EQ(filas("AAA"), QStringList({QStringLiteral("1:2:435:30:0"),
                                         QStringLiteral("1:2:435:30:0"),
                                         QStringLiteral("1:2:435:30:0")})
                                .join(u','));
    const QString bb2 = QStringLiteral("1:2:450:30:0");
    EXPECT_EQ(filas("BBB"), QStringList({bb2, bb2, bb2}).join(u','));
}

TEST_F(LiquidacionBD, UnPoteCambiadoPorLaPizarraNoSePierde)
{
    // A board holds the race's rows while it writes a new pot; the settlement waits for it
    // and settles with the pot written.
    conPoteDePizarra([&] { liquidar({.ganador = 1, .soloCentro = QStringLiteral("AAA")}, *cn); });
    const QString a = QStringLiteral("1:0:475:70:0");
    EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
}

TEST_F(LiquidacionBD, ElPoteSePagaUnaVezEnCadaTablero)
{
    // AAA: the house holds the winner in tanda 1 only, whose pool goes below 0 (280 - 400);
    // tanda 2 (140 - 5) is the one that pays, so the pot goes with it to its player and the
    // house keeps its pool alone.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET tablaz1 = 400 WHERE grupo = 'AAA'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa2 = 'Q' "
                                "WHERE ch = 'AAA' AND nu_caballo = 1"));
    const QString a = QStringLiteral("1:0:-120:30:0");
    // The two-table board, its 800 variant and the international one.
    for (const auto &[subastas, rematetam] : {std::pair{2, 0}, {2, 1}, {10, 0}}) {
        SCOPED_TRACE(subastas * 10 + rematetam);
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = ?, rematetam = ? "
                                    "WHERE grupo = 'AAA'"),
                     {subastas, rematetam});
        liquidar({.ganador = 1, .soloCentro = QStringLiteral("AAA")}, *cn);
        EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
    }
}

TEST_F(LiquidacionBD, UnEmpateQuedaComoLoLiquidaElTablero)
{
    const auto empates = [&] {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(win2 ORDER BY id_carrera) "
                                          "FROM carreras_remate WHERE ch = 'AAA'"))
            .aTexto();
    };
    // Horses 1 and 2 dead-heat at AAA: the house holds two of the four winning lots of the
    // big table, half of 270 + 135 + 30.
    odbc::enTransaccion(*cn, [&] {
        subasta::liquidarEmpate(*cn, {Fecha, 4, 1, 2, QStringLiteral("AAA"), 40004});
    });
    const QString a = QStringLiteral("1:0:217.5:30:0");
    EXPECT_EQ(empates(), QStringLiteral("2,2,2"));
    EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
    // The board's race report settles the race to the same figures.
    const CentroRemate aaa = subasta::centrosRemate(*cn, QStringLiteral("AAA")).front();
    subasta::Liquidar_Carrera_Remate(*cn, aaa, Fecha, 4, {}, true);
    EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
    // A single winner processed later leaves no dead heat behind.
    liquidar({.ganador = 1, .soloCentro = QStringLiteral("AAA")}, *cn);
    EXPECT_EQ(empates(), QStringLiteral("0,0,0"));
    const QString uno = QStringLiteral("1:0:435:30:0");
    EXPECT_EQ(filas("AAA"), QStringList({uno, uno, uno}).join(u','));
}

TEST_F(LiquidacionBD, UnFalloNoDejaNada)
{
    // A house share on a winner without big-table price: nothing of the settlement stays.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, "
                                "tablacasa = 5, mesa1 = 'P', mesa2 = 'P' "
                                "WHERE ch = 'BBB' AND nu_caballo = 1"));
    const QString antes = filas("AAA") + filas("BBB");
    EXPECT_THROW(liquidar({.ganador = 1}, *cn), subasta::LiquidacionImposible);
    EXPECT_EQ(filas("AAA") + filas("BBB"), antes);
}

TEST_F(LiquidacionBD, ElEjecutorDeReglasGuardaLoQueLaReglaDiceYNadaCuandoFalla)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1 WHERE ch = 'AAA'"));
    const subasta::CentroRemate aaa = subasta::centrosRemate(*cn, QStringLiteral("AAA")).front();
    const subasta::ReglaLiquidacion regla = [](const CentroRemate &c,
                                               const std::vector<FilaRemate> &f) {
        return subasta::calcularLiquidacion(c, f, true);
    };
    const QString antes = filas("AAA");

    // A rule's failed row check, a division it cannot make, a watching level: nothing stays.
    const subasta::ReglaLiquidacion rechazo = [&](const CentroRemate &c,
                                                  const std::vector<FilaRemate> &f) {
        LiquidacionCentro l = regla(c, f);
        l.filaRechazada = 1;
        return l;
    };
    const subasta::ReglaLiquidacion imposible = [](const CentroRemate &,
                                                   const std::vector<FilaRemate> &)
        -> LiquidacionCentro { throw subasta::LiquidacionImposible("no"); };
    for (const auto &r : {rechazo, imposible})
        EXPECT_THROW(subasta::liquidarConRegla(*cn, aaa, Fecha, 4, r),
                     subasta::LiquidacionImposible);
    EXPECT_EQ(subasta::liquidarConRegla(*cn, aaa, Fecha, 4, regla, false).montoCasa, 435);
    EXPECT_EQ(filas("AAA"), antes);
    EXPECT_FALSE(cn->enTransaccion());

    // A board writes a pot while the runner waits for the rows: the settlement takes it and
    // the pot stays.
    LiquidacionCentro l;
    conPoteDePizarra([&] { l = subasta::liquidarConRegla(*cn, aaa, Fecha, 4, regla); });
    EXPECT_EQ(l.montoCasa, 475);
    EXPECT_EQ(l.filas.size(), 3u);
    const QString a = QStringLiteral("1:0:475:70:0");
    EXPECT_EQ(filas("AAA"), QStringList({a, a, a}).join(u','));
    EXPECT_EQ(filas("BBB").count(QStringLiteral("475")), 0);
}
