// The three-tanda board's settlement of a table and its payout rule, as tables of cases worked
// out by hand; and its race printouts driven through the report frame's buttons: the bytes
// they print, what they store, the pot box, and a pot a board writes meanwhile.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "subasta/hojas_3t.h"
#include "subasta/impresos_3t.h"
#include "subasta/liquidacion_3t.h"

#include <QDateEdit>
#include <QPushButton>

#include <chrono>
#include <functional>
#include <thread>

using subasta::FilaRemate;
using subasta::GanadorRemate;
using subasta::Liquidacion3T;
using subasta::Reparto3T;

namespace {

// A purchase: tanda column (1 to 5), buyer, price.
struct Compra
{
    int tanda;
    const char *comprador;
    int precio;
};

FilaRemate fila(int nu, int porcentaje, int win, std::initializer_list<Compra> compras,
                int pote = 0, int pote2 = 0)
{
    FilaRemate f;
    f.nu_caballo = nu;
    f.caballo = QStringLiteral("Caballo %1").arg(nu);
    f.porcentaje = porcentaje;
    f.win = win;
    f.pote = pote;
    f.pote2 = pote2;
    for (const Compra &c : compras) {
        f.tabla[size_t(c.tanda - 1)] = c.precio;
        f.mesa[size_t(c.tanda - 1)] = QString::fromUtf8(c.comprador);
    }
    return f;
}

std::vector<Decimal> d(std::initializer_list<int> v)
{
    return {v.begin(), v.end()};
}

QString deudas(const subasta::ListaDeudas &l)
{
    QStringList t;
    for (const subasta::Deuda &x : l.compradores)
        t << x.comprador + u' ' + x.monto.aTexto();
    return t.join(u',');
}

QString ganadores(const std::vector<GanadorRemate> &g)
{
    QStringList t;
    for (const GanadorRemate &x : g)
        t << QStringLiteral("%1 %2/%3").arg(x.comprador, x.monto.aTexto()).arg(x.veces);
    return t.join(u',');
}

const std::array<Decimal, 4> Tablaz10{Decimal(10), Decimal(10), Decimal(10), Decimal(0)};

} // namespace

// The small table (tandas 4 and 5 less tablaz1 and tablaz2), commission 20, pot 50.
TEST(Liquidacion3T, TablaChicaCasoACaso)
{
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        std::vector<Decimal> jugado, pozo;
        int pagan;
        Decimal montoCasa, premio, ganancia, cabCasa;
        const char *deudas;
        const char *ganadores;
    };
    const auto ejemplo = [](int win, const char *m5b) {
        return std::vector<FilaRemate>{
            fila(1, 20, win, {{4, "7", 100}, {5, "casa", 50}}, 0, 50),
            fila(2, 20, win, {{4, "casa", 200}, {5, m5b, 60}}, 0, 50)};
    };
    const Caso casos[] = {
        // Nets 240 and 88, pools 230 and 78; the house holds the winner in tanda 4 only.
        {"la casa con el ganador en una tanda", ejemplo(2, "9"), d({300, 110}), d({230, 78}), 2,
         280, 358, 62, 250, "7 100,9 60", "casa 230/1,9 78/1"},
        // ... in both: the pools plus the pot; the gain is the commission less the purchases
        // plus the pools (82 - 310 + 308).
        {"la casa con el ganador en las dos", ejemplo(2, "999"), d({300, 110}), d({230, 78}), 2,
         358, 358, 80, 310, "7 100", "casa 230/1,999 78/1"},
        {"sin ganador", ejemplo(0, "9"), d({300, 110}), d({230, 78}), 2, 0, 358, -218, 250,
         "7 100,9 60", ""},
        // A withdrawn winner: "RET" owes 0 and holds the winner in both tandas.
        {"ganador retirado",
         {fila(1, 20, 2, {{4, "7", 100}, {5, "casa", 50}}, 0, 50),
          fila(2, 20, 2, {{4, "RET", 0}, {5, "RET", 0}}, 0, 50)},
         d({100, 50}), d({70, 30}), 2, 0, 150, -70, 50, "7 100,RET 0", "RET 100/2"},
        // Pools below 0 are kept: the prize is the pot less what the pools lack.
        {"pozos negativos", {fila(1, 20, 1, {{4, "7", 5}}, 0, 50)}, d({5, 0}), d({-6, -10}), 0, 0,
         34, -49, 0, "7 5", "7 -6/1"},
        // The winner is the row of that horse number, wherever it stands.
        {"numeros salteados",
         {fila(1, 20, 3, {{4, "7", 100}}, 0, 50), fila(3, 20, 3, {{4, "casa", 200}}, 0, 50)},
         d({300, 0}), d({230, -10}), 1, 280, 270, 90, 200, "7 100", "casa 230/1"},
        // "Casa" is a player for the house amount, the house in the printed list.
        {"Casa es un jugador",
         {fila(1, 20, 1, {{4, "Casa", 100}, {5, "Casa", 50}}, 0, 50)}, d({100, 50}),
         d({70, 30}), 2, 0, 150, -20, 150, "", "Casa 100/2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Liquidacion3T l = subasta::liquidar3T(c.filas, subasta::tablaChica3T(), Tablaz10);
        EXPECT_EQ(l.jugado, c.jugado);
        EXPECT_EQ(l.pozo, c.pozo);
        EXPECT_EQ(l.cantTablas, c.pagan);
        EXPECT_EQ(l.montoCasa, c.montoCasa);
        EXPECT_EQ(l.premio, c.premio);
        EXPECT_EQ(l.ganancia, c.ganancia);
        EXPECT_EQ(l.deudas.casa, c.cabCasa);
        EXPECT_EQ(deudas(l.deudas), QString::fromUtf8(c.deudas));
        EXPECT_EQ(ganadores(l.ganadores), QString::fromUtf8(c.ganadores));
    }
}

// The big table (tandas 1 to 3 less tablaz1..3 = 100, 0, 50), commission 10, pot 200.
TEST(Liquidacion3T, TablaGrandeCasoACaso)
{
    const std::array<Decimal, 4> tablaz{Decimal(100), Decimal(0), Decimal(50), Decimal(0)};
    const auto carrera = [](int win, const char *m3) {
        return std::vector<FilaRemate>{
            fila(1, 10, win, {{1, "P", 100}, {2, "Q", 50}, {3, "R", 40}, {4, "X", 999}}, 200, 7),
            fila(2, 10, win, {{1, "casa", 100}, {2, "Q", 50}, {3, m3, 40}}, 200, 7),
            fila(3, 10, win, {{1, "P", 100}, {2, "S", 50}, {3, "R", 0}}, 200, 7)};
    };
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        std::vector<Decimal> pozo;
        int pagan;
        Decimal montoCasa, ganancia;
        const char *deudas;
        const char *ganadores;
    };
    const Caso casos[] = {
        // Nets 270, 135, 72: the house holds the winner in tandas 1 and 3.
        {"la casa en dos tandas", carrera(2, "casa"), d({170, 135, 22}), 3, 392, 105,
         "P 200,Q 100,R 40,S 50", "casa 192/2,Q 135/1"},
        {"la casa en la primera", carrera(2, "T"), d({170, 135, 22}), 3, 370, 123,
         "P 200,Q 100,R 40,T 40,S 50", "casa 170/1,Q 135/1,T 22/1"},
        {"la casa sin el ganador", carrera(1, "casa"), d({170, 135, 22}), 3, 0, -287,
         "P 200,Q 100,R 40,S 50", "P 170/1,Q 135/1,R 22/1"},
        // Nothing sold in tanda 3: its pool is minus its deduction and it does not pay.
        {"tercera tanda sin venta",
         {fila(1, 10, 1, {{1, "casa", 100}, {2, "casa", 50}}, 200)}, d({-10, 45, -50}), 1, 235,
         -100, "", "casa 35/2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Liquidacion3T l = subasta::liquidar3T(c.filas, subasta::tablaGrande3T(), tablaz);
        EXPECT_EQ(l.pozo, c.pozo);
        EXPECT_EQ(l.cantTablas, c.pagan);
        EXPECT_EQ(l.pote, Decimal(200));
        EXPECT_EQ(l.montoCasa, c.montoCasa);
        EXPECT_EQ(l.premio, l.pozo[0] + l.pozo[1] + l.pozo[2] + Decimal(200));
        EXPECT_EQ(l.ganancia, c.ganancia);
        EXPECT_EQ(deudas(l.deudas), QString::fromUtf8(c.deudas));
        EXPECT_EQ(ganadores(l.ganadores), QString::fromUtf8(c.ganadores));
    }
}

// "A Repartir" of either table, no commission (nets are the sales), every deduction 10, pot
// 50 (the big table's `pote`, the small one's `pote2`): the settlement's pools to the buyers
// of the winner, the pot to whoever the settlement pays it to, and what is written the race
// report's house amount. Every line together, with a pot nobody collects, is the prize.
TEST(Liquidacion3T, RepartoCasoACaso)
{
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        Decimal montoCasa, potePagado;
        const char *lineas;
        bool grande = false;
    };
    // The big table: horse 2 bought by "B" for 40, 20 and 30.
    const auto tres = [](Compra a1, Compra a2, Compra a3) {
        return std::vector<FilaRemate>{fila(1, 0, 1, {a1, a2, a3}, 50),
                                       fila(2, 0, 1, {{1, "B", 40}, {2, "B", 20}, {3, "B", 30}},
                                            50)};
    };
    const auto dos = [](int win, Compra a4, Compra a5) {
        return std::vector<FilaRemate>{fila(1, 0, win, {a4, a5}, 0, 50),
                                       fila(2, 0, win, {{4, "B", 40}, {5, "B", 20}}, 0, 50)};
    };
    const Caso casos[] = {
        // Pools 130 and 70: both tandas pay.
        {"un jugador en las dos tandas", dos(1, {4, "A", 100}, {5, "A", 60}), 0, 50, "A 250/2"},
        {"la casa en una y un jugador en otra", dos(1, {4, "999", 100}, {5, "A", 60}), 180, 50,
         "999 180/1,A 70/1"},
        {"la casa en las dos", dos(1, {4, "casa", 100}, {5, "casa", 60}), 250, 50,
         "casa 250/2"},
        // Tanda 5 sold 5 in all: pool -5, only tanda 4 pays.
        {"paga una y el jugador tiene dos",
         {fila(1, 0, 1, {{4, "A", 100}, {5, "A", 5}}, 0, 50), fila(2, 0, 1, {{4, "B", 40}}, 0, 50)},
         0, 50, "A 175/2"},
        {"paga una y dos jugadores con una cada uno",
         {fila(1, 0, 1, {{4, "A", 100}, {5, "B", 5}}, 0, 50), fila(2, 0, 1, {{4, "B", 40}}, 0, 50)},
         0, 50, "A 180/1,B -5/1"},
        {"la casa solo en la tanda que no paga",
         {fila(1, 0, 1, {{4, "A", 100}, {5, "casa", 5}}, 0, 50),
          fila(2, 0, 1, {{4, "B", 40}}, 0, 50)},
         45, 50, "A 130/1,casa 45/1"},
        {"ninguna paga", {fila(1, 0, 1, {{4, "A", 5}}, 0, 50)}, 0, 0, "A -5/1"},
        {"Casa es un jugador", dos(1, {4, "Casa", 100}, {5, "Casa", 60}), 0, 50, "Casa 250/2"},
        {"sin ganador", dos(0, {4, "casa", 100}, {5, "casa", 60}), 0, 0, ""},
        // An invalidated winner: its mark is nobody.
        {"ganador invalidado", dos(1, {4, "INVALIDADO", 0}, {5, "inv", 0}), 0, 0, ""},
        // Big table: nets 140, 80 and 60, pools 130, 70 and 50.
        {"un jugador en las tres", tres({1, "A", 100}, {2, "A", 60}, {3, "A", 30}), 0, 50,
         "A 300/3", true},
        // Nobody holds every paying tanda: the pot stays the race's, written by nobody.
        {"uno en dos tandas y otro en la tercera", tres({1, "A", 100}, {2, "A", 60}, {3, "C", 30}),
         0, 0, "A 200/2,C 50/1", true},
        {"la casa en la segunda y un jugador en la primera",
         tres({1, "A", 100}, {2, "casa", 60}, {3, "", 0}), 120, 50, "A 130/1,casa 120/1", true},
        // Tanda 3 sold 5 in all: pool -5, two tandas pay.
        {"la tercera no paga y el mismo jugador en las tres",
         {fila(1, 0, 1, {{1, "A", 100}, {2, "A", 60}, {3, "A", 5}}, 50),
          fila(2, 0, 1, {{1, "B", 40}, {2, "B", 20}}, 50)},
         0, 50, "A 245/3", true},
        {"la tercera no paga y el ganador sin comprador en ella",
         {fila(1, 0, 1, {{1, "A", 100}, {2, "A", 60}}, 50),
          fila(2, 0, 1, {{1, "B", 40}, {2, "B", 20}, {3, "B", 5}}, 50)},
         0, 50, "A 250/2", true},
        {"la casa en la primera, la unica que paga",
         {fila(1, 0, 1, {{1, "casa", 100}, {2, "X", 5}, {3, "X", 5}}, 50),
          fila(2, 0, 1, {{1, "B", 40}}, 50)},
         180, 50, "casa 180/1,X -10/2", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const Liquidacion3T l = subasta::liquidar3T(
            c.filas, c.grande ? subasta::tablaGrande3T() : subasta::tablaChica3T(), Tablaz10);
        const Reparto3T r = subasta::repartir3T(l);
        EXPECT_EQ(r.montoCasa, l.montoCasa);
        EXPECT_EQ(r.montoCasa, c.montoCasa);
        EXPECT_EQ(r.pote, Decimal(50));
        EXPECT_EQ(r.potePagado, c.potePagado);
        EXPECT_EQ(ganadores(r.lineas), QString::fromUtf8(c.lineas));
        unsigned compradas = 0;
        for (const GanadorRemate &g : r.lineas)
            compradas |= g.tandas;
        if (compradas == (1u << l.pozo.size()) - 1) {
            Decimal pagado = r.pote - r.potePagado;
            for (const GanadorRemate &g : r.lineas)
                pagado += g.monto;
            EXPECT_EQ(pagado, l.premio);
        }
    }
}

// The sheet of both tables, commission 10, pots 90 and 40, horse 1 won: its own rule case by
// case (pools of tandas 1 to 5, the two house amounts, the report chosen).
TEST(Liquidacion3T, HojaDeAmbasTablasCasoACaso)
{
    const auto marcar = [](FilaRemate f, int win2, int segundo, int inv, int inv2) {
        f.win2 = win2;
        f.segundolugar = segundo;
        f.invalidado = inv;
        f.invalidado2 = inv2;
        return f;
    };
    const auto ejemplo = [](std::initializer_list<Compra> a, std::initializer_list<Compra> b) {
        return std::vector<FilaRemate>{fila(1, 10, 1, a, 90, 40), fila(2, 10, 1, b, 90, 40)};
    };
    std::vector<FilaRemate> empate =
        ejemplo({{1, "casa", 100}, {2, "7", 50}, {3, "7", 20}},
                {{1, "9", 200}, {2, "casa", 100}, {3, "12", 40}});
    for (FilaRemate &f : empate)
        f = marcar(f, 2, 0, 0, 0);
    std::vector<FilaRemate> empateChica =
        ejemplo({{4, "casa", 30}}, {{4, "casa", 60}});
    for (FilaRemate &f : empateChica)
        f = marcar(f, 2, 0, 0, 0);
    std::vector<FilaRemate> invalidadoGrande =
        ejemplo({{1, "casa", 100}, {4, "casa", 30}}, {{1, "casa", 200}});
    invalidadoGrande[0] = marcar(invalidadoGrande[0], 0, 2, 1, 0);
    invalidadoGrande[1].segundolugar = 2;
    std::vector<FilaRemate> sinSegundo = ejemplo({{1, "casa", 100}, {4, "casa", 30}}, {});
    sinSegundo[0] = marcar(sinSegundo[0], 0, 0, 0, 1);
    std::vector<FilaRemate> empateConCentimos = ejemplo({{1, "casa", 105}}, {{1, "9", 200}});
    for (FilaRemate &f : empateConCentimos)
        f = marcar(f, 2, 0, 0, 0);
    std::vector<FilaRemate> parte = ejemplo({{1, "A", 100}, {2, "A", 60}, {3, "A", 40}}, {});
    parte[0].tablacasa = 50;
    const std::array<Decimal, 4> sinDeducir{};
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        std::array<Decimal, 4> tablaz;
        bool redondear;
        std::vector<Decimal> pozos;
        Decimal montoCasa, montoCasa2;
        int reporte;
        const char *ganadorChica; // per row
    };
    const Caso casos[] = {
        // Tandas 1, 2 and 4 held by the house: each table as its settlement, the pools the
        // house holds and the whole pot: 270 + 135 + 90, and 81 + 40.
        {"la casa con el ganador en tres tandas",
         ejemplo({{1, "casa", 100}, {2, "casa", 50}, {3, "7", 20}, {4, "casa", 30}, {5, "12", 10}},
                 {{1, "7", 200}, {2, "9", 100}, {3, "casa", 40}, {4, "9", 60}, {5, "casa", 20}}),
         sinDeducir, false, d({270, 135, 54, 81, 27}), 495, 121, 35, "1,1"},
        // Two winning purchases of the house among six: 2 x (270 + 135 + 54 + 90) / 6.
        {"empate", empate, sinDeducir, false, d({270, 135, 54, 0, 0}), 183, 0, 3, "1,1"},
        // Two house purchases of a winner in tanda 4 pay nothing (only one does).
        {"empate con la casa dos veces en la tanda 4", empateChica, sinDeducir, false,
         d({0, 0, 0, 81, 0}), 0, 0, 35, "1,1"},
        // The big table goes to horse 2, the small one stays with horse 1.
        {"ganador invalidado en la tabla grande", invalidadoGrande, sinDeducir, false,
         d({270, 0, 0, 27, 0}), 300, 47, 35, "1,1"},
        // The small table has no winner; the big one is settled on its own.
        {"ganador de la tablita invalidado sin segundo lugar", sinSegundo, sinDeducir, false,
         d({90, 0, 0, 27, 0}), 120, 0, 35, "0,0"},
        // 50 of 200 is 25 % of 90 + 54 + 36 + 90.
        {"parte de la casa", parte, sinDeducir, false, d({90, 54, 36, 0, 0}), Decimal(675) / 10,
         0, 3, "1,1"},
        // Tanda 4 less tablaz1, tanda 5 less tablaz2, as the small table's settlement.
        {"deducciones de la tablita", ejemplo({{4, "x", 30}, {5, "y", 10}}, {}),
         {Decimal(1), Decimal(2), Decimal(3), Decimal(5)}, false, d({-1, -2, -3, 26, 7}), 0, 0,
         35, "1,1"},
        // With the centre's rounding on the sheet rounds nothing: the commission 30.5 and the
        // pool 274.5 are the settlement's; rounding picks only the report file.
        {"redondeo", ejemplo({{1, "A", 105}}, {{1, "B", 200}}), sinDeducir, true,
         {Decimal(2745) / 10, 0, 0, 0, 0}, 0, 0, 26, "1,1"},
        // Nor in a dead heat: one winning purchase of the house among six, (274.5 + 90) / 6.
        {"empate con redondeo", empateConCentimos, sinDeducir, true,
         {Decimal(2745) / 10, 0, 0, 0, 0}, Decimal(6075) / 100, 0, 26, "1,1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const subasta::HojaAmbas3T h =
            subasta::liquidarHojaAmbas3T(c.filas, c.tablaz, true, c.redondear);
        EXPECT_EQ(std::vector<Decimal>(h.pozo.begin(), h.pozo.end()), c.pozos);
        EXPECT_EQ(h.montoCasa, c.montoCasa);
        EXPECT_EQ(h.montoCasa2, c.montoCasa2);
        EXPECT_EQ(h.reporte, c.reporte);
        QStringList ganadores;
        for (int g : h.ganadorChicaFila)
            ganadores << QString::number(g);
        EXPECT_EQ(ganadores.join(u','), QString::fromLatin1(c.ganadorChica));
    }
    const subasta::HojaAmbas3T redondeo = subasta::liquidarHojaAmbas3T(
        casos[7].filas, sinDeducir, true, true);
    EXPECT_EQ(redondeo.comision[0], Decimal(305) / 10);
    // A house share of a horse without prices in its table cannot be divided.
    parte[0].tabla = {};
    EXPECT_THROW(subasta::liquidarHojaAmbas3T(parte, sinDeducir, true, false),
                 subasta::LiquidacionImposible);
}

// ---- On the board ---------------------------------------------------------------------------

namespace {

const QByteArray Avance("\x1b" "d\x01\r\n", 5);
const QByteArray Corte("\x1b" "m\r\n", 4);

QString debe(const QString &comprador, const QString &numero)
{
    return comprador + QString(10 - comprador.size(), u' ') + QStringLiteral(" Debe ")
           + QString(8, u' ') + numero;
}

} // namespace

// Race 3 of CH1 cut down to two horses, the small table of the worked example: commission 20,
// tablaz1 = tablaz2 = 10, pots 200 and 50, horse 2 won; horse 1 bought by "7" for 100 and
// "casa" for 50, horse 2 by "casa" for 200 and "9" for 60. Stored house amounts 9.
class Impresos3T : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        centro(QStringLiteral("subastas"), 3);
        centro(QStringLiteral("tablaz1"), 10);
        centro(QStringLiteral("tablaz2"), 10);
        centro(QStringLiteral("tablazo"), 5);
        // The commission every load of the big table stamps on the race's rows.
        centro(QStringLiteral("por_remate"), 20);
    }

    subasta::Form_Subasta *abrirConReporte()
    {
        Sesion::actual().Abrir_Configuracion();
        subasta::Form_Subasta *w = abrir(QStringLiteral("Form_Subasta_3T"));
        if (!w)
            return nullptr;
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE nu_caballo > 2"));
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET porcentaje = 20, win = 2, pote = 200, pote2 = 50, "
            "monto_casa = 9, monto_casa2 = 9, "
            "tabla1 = 100, mesa1 = IF(nu_caballo = 1, 'P', 'casa'), tabla2 = 50, mesa2 = 'Q', "
            "tabla3 = 40, mesa3 = IF(nu_caballo = 1, 'R', 'casa'), "
            "tabla4 = IF(nu_caballo = 1, 100, 200), mesa4 = IF(nu_caballo = 1, '7', 'casa'), "
            "tabla5 = IF(nu_caballo = 1, 50, 60), mesa5 = IF(nu_caballo = 1, 'casa', '9') "
            "WHERE carrera = 3"));
        menu(w, "reporte_menu");
        carrera(w, QStringLiteral("03"));
        return w;
    }

    void carrera(QWidget *w, const QString &texto)
    {
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(texto);
    }

    // The local report tables in the test's database, and the report viewer.
    void conBaseLocal()
    {
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        Sesion::actual().Conectar_BDLocal();
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
    }

    // Columns of the staged rows, one text per row in order.
    QStringList escenificadas(const QString &columnas)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT CONCAT_WS('|', %1) FROM rpt_diarioremate ORDER BY numero")
                .arg(columnas));
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }

    void reponer()
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, pote = 200, "
                                    "monto_casa2 = 9, pote2 = 50"));
        impresoras->limpiar();
        guion->limpiar();
    }
};

// The small table's two reports byte by byte: the same but for the horses' lines; each one
// stores the small table's house amount and nothing else.
TEST_F(Impresos3T, ReportesDeLaTablitaByteAByte)
{
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    const QStringList encabezado{QStringLiteral("            REPORTE REMATE"),
                                 QStringLiteral("CENTRO HIPICO Centro Uno"),
                                 QStringLiteral("FECHA: 2026-12-05"),
                                 QStringLiteral("HORA: 10:30:00"), QStringLiteral("CARRERA: 3")};
    const QStringList caballos{QStringLiteral("CABALLO : (1)Caballo 1"),
                               QStringLiteral("T1 :   7   100"), QStringLiteral("T2 :   casa   50"),
                               QStringLiteral("CABALLO : (2)Caballo 2"),
                               QStringLiteral("T1 :   casa   200"), QStringLiteral("T2 :   9   60")};
    const QStringList resto{
        {}, {}, {}, debe(QStringLiteral("7"), QStringLiteral(" 100 ")),
        debe(QStringLiteral("9"), QStringLiteral(" 60 ")), {}, QString(40, u'-'),
        QStringLiteral("Total: ") + QString(17, u' ') + QStringLiteral(" 160 "), {},
        QStringLiteral("MONTO JUGADO"), QStringLiteral("CABALLO GANADOR: 2"),
        QStringLiteral("T1 : Bs 300,00"), QStringLiteral("T2 : Bs 110,00"),
        QStringLiteral("MONTO A REPARTIR"), QStringLiteral("T1 : Bs 230,00"),
        QStringLiteral("T2 : Bs 78,00"), QStringLiteral("CAB CASA : Bs 250,00"),
        QStringLiteral("MONTO CASA : Bs 280,00"), QStringLiteral("POTE: Bs 50,00"),
        QStringLiteral("% JUGADA 20"), QStringLiteral("GANANCIA: Bs 62,00"),
        QStringLiteral("PREMIO : Bs 358,00"), QString(40, u'*'), {}, {}, {}};
    struct Caso
    {
        const char *boton;
        QStringList lineas;
    };
    const Caso casos[] = {{"Command10", encabezado + caballos + resto},
                          {"Command11", encabezado + resto}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.boton);
        reponer();
        pulsar(w, c.boton);
        EXPECT_TRUE(guion->cajas().empty());
        ASSERT_EQ(impresoras->trabajos.size(), 1);
        EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
        EXPECT_EQ(impresoras->trabajos[0].bytes, lineas(c.lineas) + Avance + Corte);
        EXPECT_EQ(montos(), QStringLiteral("9:200:280:50"));
    }
}

// What each button stores and prints, case by case: the big table's reports write only
// `monto_casa` (tandas 1 to 3: pools 150, 70 and 14, the house in 1 and 3 with the pot);
// "A Repartir" writes what the race report writes and leaves the pot (the house holds the
// winner in one of two paying tandas: that pool and the whole pot);
// with printing off no button stores anything and each says why; a race without rows and a
// watching level store nothing.
TEST_F(Impresos3T, QueGuardaEImprimeCadaBoton)
{
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char *nombre;
        const char *boton;
        int activa;
        const char *carrera;
        QString montos;
        int trabajos;
        QString caja; // the message shown (empty: none)
    };
    const QString ninguno = QStringLiteral("No se encontro Ningun registro");
    const QString apagada = QStringLiteral(
        "La impresión está desactivada: no se liquidó ni se imprimió nada. Actívela en la "
        "configuración de impresión y vuelva a intentarlo.");
    const Caso casos[] = {
        {"resumido grande", "Command_rpt_resumido", 1, "03", "364:200:9:50", 1, {}},
        {"por tickera grande", "Command6", 1, "03", "364:200:9:50", 1, {}},
        // The big table's payout: the house holds two of three paying tandas.
        {"a repartir grande", "Command8", 1, "03", "364:200:9:50", 1, {}},
        {"a repartir", "Command4", 1, "03", "9:200:280:50", 1, {}},
        {"a repartir sin imprimir", "Command4", 0, "03", "9:200:9:50", 0, apagada},
        {"por tickera sin imprimir", "Command10", 0, "03", "9:200:9:50", 0, apagada},
        {"resumido sin imprimir", "Command_rpt_resumido", 0, "03", "9:200:9:50", 0, apagada},
        {"por tickera sin filas", "Command10", 1, "x", "9:200:9:50", 0, {}},
        {"a repartir sin filas", "Command4", 1, "7", "9:200:9:50", 0, ninguno},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer();
        CanalImpresion::actual().Impresion_activa = qint16(c.activa);
        carrera(w, QString::fromLatin1(c.carrera));
        pulsar(w, c.boton);
        EXPECT_EQ(montos(), c.montos);
        EXPECT_EQ(impresoras->trabajos.size(), c.trabajos);
        EXPECT_EQ(guion->cajas().empty() ? QString() : guion->cajas()[0].texto, c.caja);
    }
    CanalImpresion::actual().Impresion_activa = 1;
    carrera(w, QStringLiteral("03"));
    reponer();
    pulsar(w, "Command_rpt_resumido");
    const QString papel = texto1252::decodificar(impresoras->trabajos.value(0).bytes);
    for (const char *l : {"T3 : Bs 80,00", "T3 : Bs 14,00", "MONTO CASA : Bs 364,00"})
        EXPECT_TRUE(papel.contains(QLatin1String(l))) << l;
    EXPECT_FALSE(papel.contains(QLatin1String("CABALLO : (")));
    reponer();
    pulsar(w, "Command6");
    const QString completo = texto1252::decodificar(impresoras->trabajos.value(0).bytes);
    for (const char *l : {"CABALLO : (2)Caballo 2", "T3 :   casa   40", "T1 : Bs 200,00"})
        EXPECT_TRUE(completo.contains(QLatin1String(l))) << l;

    // The watching level prints and stores nothing.
    w->Unload();
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    w = abrir(QStringLiteral("Form_Subasta_3T"));
    ASSERT_NE(w, nullptr);
    reponer();
    carrera(w, QStringLiteral("03"));
    for (const char *b : {"Command10", "Command11", "Command_rpt_resumido", "Command4"})
        pulsar(w, b);
    EXPECT_EQ(montos(), QStringLiteral("9:200:9:50"));
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
}

// "A Repartir": the list byte by byte, and the pot box showing the stored pot, which the
// payout never changes.
TEST_F(Impresos3T, ListaARepartirYCajaDelPote)
{
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    b->carrera({.carrera = 4, .caballos = 2});
    subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"), 4,
                                       Decimal(20));
    // Race 4: nets 80 and 40, pools 70 and 30; the house holds the winner in tanda 4 only.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1 WHERE carrera = 4"));
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET tabla4 = 100, mesa4 = 'casa', tabla5 = 50, mesa5 = 'A' "
        "WHERE carrera = 4 AND nu_caballo = 1"));
    struct Caso
    {
        const char *nombre;
        const char *boton;
        const char *vista; // menu that loads a table of race 3 on the board
        const char *carrera;
        QString pote;      // Text_Pote after the click
    };
    const Caso casos[] = {
        {"tablita de la carrera", "Command4", "vertablatita_menu", "03", QStringLiteral("50")},
        {"tabla grande de la carrera", "Command4", "vtg_menu", "03", QStringLiteral("200")},
        {"tabla grande con su reparto", "Command8", "vtg_menu", "03", QStringLiteral("200")},
        {"tablita con el reparto grande", "Command8", "vertablatita_menu", "03",
         QStringLiteral("50")},
        {"tablita de otra carrera", "Command4", "vertablatita_menu", "04", QStringLiteral("50")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        reponer();
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote2 = 50, monto_casa2 = 9"));
        menu(w, c.vista);
        carrera(w, QString::fromLatin1(c.carrera));
        pulsar(w, c.boton);
        EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), c.pote);
    }
    // Race 4: the house's pool of tanda 4 and the whole pot, as its race report says.
    EXPECT_EQ(montos(4), QStringLiteral("9:200:120:50"));
    EXPECT_EQ(montos(3), QStringLiteral("9:200:9:50"));

    reponer();
    carrera(w, QStringLiteral("03"));
    pulsar(w, "Command4");
    const QString blancos(5, u' ');
    const QByteArray esperado =
        lineas({QStringLiteral("            GANADORES REMATE PEQUEÑO"),
                QStringLiteral("CENTRO HIPICO Centro Uno"), QStringLiteral("FECHA: 2026-12-05"),
                QStringLiteral("HORA: 10:30:00"), QStringLiteral("CARRERA: 3"),
                QStringLiteral("CABALLO GANADOR: 2"), {},
                QStringLiteral("  JUGADOR        MONTO GANADOR") + blancos,
                QStringLiteral("  casa        280"), {},
                QStringLiteral("  JUGADOR        MONTO GANADOR") + blancos,
                QStringLiteral("  9        78"), {}, {}, {}, {}, {}, {}})
        + Avance;
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].bytes, esperado);

    // On the graphical port the same list is one document.
    reponer();
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command4");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList l = impresoras->paginas[0].lineas();
    EXPECT_EQ(l.value(5), QStringLiteral("CABALLO GANADOR: 2"));
    EXPECT_EQ(l.value(l.size() - 1), QStringLiteral("  9        78"));
}

// The small table's report on the page: the three "." before the debts, "TABLAZO" and the
// dashes instead of the raw "% JUGADA" and stars.
TEST_F(Impresos3T, ReporteDeLaTablitaEnLaPagina)
{
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command11");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList l = impresoras->paginas[0].lineas();
    const QStringList esperadas{
        QStringLiteral("     REPORTE REMATE PEQUEÑO "), QStringLiteral("CENTRO HIPICO Centro Uno"),
        QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
        QStringLiteral("CARRERA: 3"), QStringLiteral("."), QStringLiteral("."), QStringLiteral("."),
        QStringLiteral("7   Debe   100"), QStringLiteral("9   Debe   60"), QString(34, u'-'),
        QStringLiteral("Total:  160"), QStringLiteral("."), QStringLiteral("."),
        QStringLiteral("MONTO JUGADO"), QStringLiteral("CABALLO GANADOR: 2"),
        QStringLiteral("T1 : Bs 300,00"), QStringLiteral("T2 : Bs 110,00"),
        QStringLiteral("MONTO A REPARTIR"), QStringLiteral("T1 : Bs 230,00"),
        QStringLiteral("T2 : Bs 78,00"), QString(30, u'-'), QStringLiteral("PREMIO : Bs 358,00"),
        QString(30, u'-'), QStringLiteral("CAB CASA : Bs 250,00"),
        QStringLiteral("MONTO CASA : Bs 280,00"), QStringLiteral("POTE: Bs 50,00"),
        QStringLiteral("GANANCIA: Bs 62,00"), QStringLiteral("TABLAZO: Bs 5,00"),
        QString(30, u'-')};
    EXPECT_EQ(l, esperadas);
    EXPECT_EQ(montos(), QStringLiteral("9:200:280:50"));
}

// A board writes the small pot while "A Repartir" waits for the race's rows: the payout takes
// the pot the board committed and leaves it stored (the house holds the winner in both paying
// tandas, so it keeps the pot: 230 + 78 + 80).
TEST_F(Impresos3T, PoteDeOtroTableroDuranteLaLiquidacion)
{
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa5 = '999' WHERE nu_caballo = 2"));
    CanalImpresion::actual().Impresion_activa = 0;
    odbc::ConexionPtr tablero = otraConexion();
    tablero->iniciarTransaccion();
    tablero->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote2 = 80 WHERE carrera = 3"));
    odbc::ConexionPtr propia = otraConexion();
    subasta::PeticionRemate3T p;
    p.centro.grupo = QStringLiteral("CH1");
    p.centro.tablaz = Tablaz10;
    p.encabezado.fecha = QDate(2026, 12, 5);
    p.encabezado.carrera = 3;
    subasta::SalidaRemate3T s;
    std::thread liquidacion([&] {
        s = subasta::imprimirReparto3T(*propia, subasta::tablaChica3T(), QStringLiteral("X"), p);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tablero->confirmar();
    liquidacion.join();
    EXPECT_EQ(s.resultado, subasta::SalidaRemate3T::Resultado::Apagado);
    EXPECT_EQ(montos(), QStringLiteral("9:200:388:80"));
}

// "Por Hoja Grande" of the big table: commission 10, deductions 5, 7 and 0, pot 50; horse 1
// bought in tanda 1 by "casa" for 100, horse 2 by "J" for 200, nothing else, horse 1 won.
// Tanda 1's pool is 270 - 5: the house amount 265 + 50 is written and staged; tanda 2 sold
// nothing, so its deduction is staged as 0.
TEST_F(Impresos3T, HojaGrandeEscenificaYGuardaLaCasa)
{
    conBaseLocal();
    centro(QStringLiteral("tablaz1"), 5);
    centro(QStringLiteral("tablaz2"), 7);
    centro(QStringLiteral("tablaz3"), 0);
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET porcentaje = 10, win = 1, pote = 50, tabla1 = 100 * "
        "nu_caballo, mesa1 = IF(nu_caballo = 1, 'casa', 'J'), tabla2 = 0, mesa2 = '', "
        "tabla3 = 0, mesa3 = '' WHERE carrera = 3"));
    visores::Reporte_numero = 0;
    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("315:50:9:50"));
    const QString columnas = QStringLiteral(
        "numero, carrera, fecha, caballo, tabla1, mesa1, tabla2, mesa2, pote, porcentaje, casa1, "
        "casa2, tablazo, tablaz1, tablaz2, tablaz3, tablaz4, montocasa, caballocasa, "
        "centrohipico, tabla4, pote2");
    EXPECT_EQ(escenificadas(columnas),
              QStringList({"1|3|2026-12-05|Caballo 1|100|casa|0||50|10|100|0|5|5|0|0|0|315|1|"
                           "Centro Uno|0|0",
                           "2|3|2026-12-05|Caballo 2|200|J|0||50|10|0|0|5|5|0|0|0|315|1|"
                           "Centro Uno|0|0"}));
    EXPECT_EQ(visores::Reporte_numero, 3);
    auto *visor = pantallas::existente(QStringLiteral("RPT_Diario_WIN"));
    EXPECT_TRUE(visor && visor->isVisible());

    // A race without rows: the staged table emptied, nothing written, the box shown.
    carrera(w, QStringLiteral("x"));
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_TRUE(escenificadas(columnas).isEmpty());
    EXPECT_EQ(montos(), QStringLiteral("315:50:9:50"));

    // "Cerrar" hides the frame and nothing else.
    auto *marco = w->findChild<QWidget *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isVisible());
    pulsar(w, "Command1");
    EXPECT_FALSE(marco->isVisible());
    EXPECT_TRUE(visor && visor->isVisible());
}

// "Por Hoja Grande" of both tables on the worked example (commission 10, no deductions, pots
// 90 and 40, horse 1 won): both house amounts written, the five tandas staged, report 35.
// A house share the small table cannot divide leaves both tables and the sheet as they were.
TEST_F(Impresos3T, HojaDeAmbasTablasGuardaLasDosOLaDejaComoEstaba)
{
    conBaseLocal();
    for (const char *t : {"tablaz1", "tablaz2", "tablaz3", "tablaz4"})
        centro(QLatin1String(t), 0);
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET porcentaje = 10, win = 1, pote = 90, pote2 = 40, "
        "tabla1 = 100 * nu_caballo, mesa1 = IF(nu_caballo = 1, 'casa', '7'), "
        "tabla2 = 50 * nu_caballo, mesa2 = IF(nu_caballo = 1, 'casa', '9'), "
        "tabla3 = 20 * nu_caballo, mesa3 = IF(nu_caballo = 1, '7', 'casa'), "
        "tabla4 = 30 * nu_caballo, mesa4 = IF(nu_caballo = 1, 'casa', '9'), "
        "tabla5 = 10 * nu_caballo, mesa5 = IF(nu_caballo = 1, '12', 'casa') WHERE carrera = 3"));
    visores::Reporte_numero = 0;
    pulsar(w, "Command12");
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("495:90:121:40"));
    EXPECT_EQ(visores::Reporte_numero, 35);
    const QString columnas = QStringLiteral(
        "numero, fecha, casa1, casa2, casa3, casa4, casa5, porfinal1, porfinal2, porfinal3, "
        "porfinal4, porfinal5, t1, t2, t3, t4, t5, montocasa, montocasa2, caballocasa, pote, "
        "pote2, tabla5, mesa5");
    const QStringList hoja{
        "1|05-12-2026|100|50|0|30|0|30|15|6|9|3|270|135|54|81|27|495|121|1|90|40|10|12",
        "2|05-12-2026|0|0|40|0|20|30|15|6|9|3|270|135|54|81|27|495|121|1|90|40|20|casa"};
    EXPECT_EQ(escenificadas(columnas), hoja);

    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tablacasa2 = 10, tabla4 = 0, "
                                "tabla5 = 0 WHERE nu_caballo = 1"));
    visores::Reporte_numero = 0;
    pulsar(w, "Command12");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(montos(), QStringLiteral("9:90:9:40"));
    EXPECT_EQ(escenificadas(columnas), hoja);
    EXPECT_EQ(visores::Reporte_numero, 0);
}

// The two race sheets say why they were not prepared: without the local report database
// (it cannot be reached), or when its table refuses the rows (a column missing). Neither
// settles anything nor opens the viewer.
TEST_F(Impresos3T, LasHojasDicenPorQueNoSePrepararon)
{
    const QString sinBase = QStringLiteral("No se pudo conectar con la base de datos local de "
                                           "reportes: la hoja de la carrera no se preparó.");
    const QString rechazada = QStringLiteral("La base de datos local de reportes no aceptó la "
                                             "hoja de la carrera: no se liquidó ni se preparó "
                                             "nada.");
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1"));
    struct Caso
    {
        bool local; // the local report database reachable, its table of an older layout
        const char *boton;
        QString mensaje;
    };
    const Caso casos[] = {{false, "boton_Impresion", sinBase},
                          {false, "Command12", sinBase},
                          {true, "boton_Impresion", rechazada},
                          {true, "Command12", rechazada}};
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                               QStringLiteral("sin_base_de_reportes"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.boton) + (c.local ? " tabla rechaza" : " sin base"));
        if (c.local && !Sesion::actual().Conexion_BDLocal) {
            conBaseLocal();
            administrador()->ejecutar(
                QStringLiteral("ALTER TABLE rpt_diarioremate DROP COLUMN caballocasa"));
        }
        reponer();
        visores::Reporte_numero = 0;
        pulsar(w, c.boton);
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->cajas()[0].texto, c.mensaje);
        EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
        EXPECT_EQ(montos(), QStringLiteral("9:200:9:50"));
        EXPECT_EQ(visores::Reporte_numero, 0);
        EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);
    }
}

// One race through every route of the board: deductions 10, 5, 2 and 1, commission 20, pots
// 40 and 10, horse 1 won. Big table: the house bought the winner in tandas 1 and 2, "Pedro" in
// tanda 3 (sales 380, 190, 110: pools 294, 147, 86); small table: "José" in both tandas
// (sales 90, 45: pools 62, 31 less tablaz1 and tablaz2). The board, the race report before and
// after the payout list, the payout list, the players' tickets, the sheet and the day report
// show one settlement: prizes 567 and 103, house amounts 481 and 0, the pots kept.
TEST_F(Impresos3T, UnaCarreraPorCadaRuta)
{
    conBaseLocal();
    centro(QStringLiteral("tablaz2"), 5);
    centro(QStringLiteral("tablaz3"), 2);
    centro(QStringLiteral("tablaz4"), 1);
    subasta::Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET win = 1, pote = 40, pote2 = 10, "
        "tabla1 = IF(nu_caballo = 1, 300, 80), mesa1 = IF(nu_caballo = 1, 'casa', 'María'), "
        "tabla2 = IF(nu_caballo = 1, 150, 40), mesa2 = IF(nu_caballo = 1, 'casa', 'María'), "
        "tabla3 = IF(nu_caballo = 1, 100, 10), mesa3 = IF(nu_caballo = 1, 'Pedro', 'María'), "
        "tabla4 = IF(nu_caballo = 1, 60, 30), mesa4 = IF(nu_caballo = 1, 'José', 'María'), "
        "tabla5 = IF(nu_caballo = 1, 30, 15), mesa5 = IF(nu_caballo = 1, 'José', 'María') "
        "WHERE carrera = 3"));
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
    const auto paginas = [&](const char *boton) { return paginasDe(w, boton); };
    const auto tablero = [&](const char *vista, int tandas) {
        menu(w, vista);
        return cajasDelTablero(w, tandas);
    };
    const QStringList reporteGrande{"T1 : Bs 294,00", "T2 : Bs 147,00", "T3 : Bs 86,00",
                                    "PREMIO : Bs 567,00", "MONTO CASA : Bs 481,00",
                                    "POTE: Bs 40,00", "GANANCIA: Bs 127,00"};
    const QStringList reporteChica{"T1 : Bs 62,00", "T2 : Bs 31,00", "PREMIO : Bs 103,00",
                                   "MONTO CASA : Bs 0,00", "POTE: Bs 10,00",
                                   "GANANCIA: Bs 17,00"};
    revisarRutas({
        {"tabla grande", [&] { return tablero("vtg_menu", 3); },
         {"T1 294", "T2 147", "T3 86", "Text_Pote 40", "Text_TotalTabla 567"}},
        {"tablita", [&] { return tablero("vertablatita_menu", 2); },
         {"T1 62", "T2 31", "Text_Pote 10", "Text_TotalTabla 103"}},
        {"por tickera grande", [&] { return paginas("Command6"); }, reporteGrande},
        {"resumido grande", [&] { return paginas("Command_rpt_resumido"); }, reporteGrande},
        {"a repartir grande", [&] { return paginas("Command8"); },
         {"  casa        481", "  Pedro        86"}},
        {"por tickera grande tras el reparto", [&] { return paginas("Command6"); },
         reporteGrande},
        {"tickets grandes", [&] { return paginas("Command7"); },
         {"1T: 294", "2T: 147", "3T: 86", "TOTAL: 567"}},
        {"por tickera tablita", [&] { return paginas("Command10"); }, reporteChica},
        {"a repartir tablita", [&] { return paginas("Command4"); },
         {QStringLiteral("  José        103")}},
        {"resumido tablita tras el reparto", [&] { return paginas("Command11"); }, reporteChica},
        {"tickets tablita", [&] { return paginas("Command5"); },
         {"1T: 62", "2T: 31", "TOTAL: 103"}},
        {"dia tabla grande", [&] { return paginas("Command9"); },
         {"Premios: 567", "Pote: 40", "Casa Ganado: 481"}},
        {"dia tablita", [&] { return paginas("Command13"); }, {"Premios: 103", "Pote: 10", "Casa Ganado: 0"}},
    });
    // Every route stored what the race report stores: the house amounts, the pots as typed.
    EXPECT_EQ(montos(), QStringLiteral("481:40:0:10"));
    // The big table's sheet stages the same house amount and pot.
    pulsar(w, "boton_Impresion");
    EXPECT_EQ(escenificadas(QStringLiteral("montocasa, pote")),
              QStringList({"481|40", "481|40"}));
    EXPECT_EQ(montos(), QStringLiteral("481:40:0:10"));
    // The race administration's "Procesar Remate" on the same winner stores the same.
    procesarRemate(3, 1, 3);
    EXPECT_EQ(montos(), QStringLiteral("481:40:0:10"));

    // With the centre's rounding on and cents in tanda 2's commission (192.5 at 20 %: 38.5,
    // net 154, pool 149), the race report and the sheet of both tables store and print the
    // same settlement: 294 + 149 + 40 for the house.
    centro(QStringLiteral("redondear"), 1);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla2 = 42.5 "
                                "WHERE carrera = 3 AND nu_caballo = 2"));
    menu(w, "vtg_menu");
    revisarRutas({{"por tickera grande redondeando", [&] { return paginas("Command6"); },
                   {"T2 : Bs 149,00", "MONTO CASA : Bs 483,00"}}});
    EXPECT_EQ(montos(), QStringLiteral("483:40:0:10"));
    pulsar(w, "Command12");
    EXPECT_EQ(montos(), QStringLiteral("483:40:0:10"));
    EXPECT_EQ(escenificadas(QStringLiteral("porfinal2, t2, montocasa")),
              QStringList({"38.5|154|483", "38.5|154|483"}));
    // The day's printouts take that commission too, 76 + 38,5 + 22, and its gain: the ticket
    // report and the day sheet alike.
    revisarRutas({{"dia tabla grande redondeando", [&] { return paginas("Command9"); },
                   {"Porcentaje: 136,5", "Ganancia: 129,5"}}});
    pulsar(w, "boton_ImpresionFinal");
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', porcentaje + 0e0, "
                                         "ganancia + 0e0) FROM rpt_diariorematefinal "
                                         "WHERE carrera = 3"))
                  .aTexto(),
              QStringLiteral("136.5|129.5"));

    // The centre raises tanda 1's deduction from 10 to 60 after the board's last load: the
    // race report settles by it, 50 less for the house, as "Procesar Remate" then does.
    centro(QStringLiteral("tablaz1"), 60);
    revisarRutas({{"por tickera grande tras el cambio", [&] { return paginas("Command6"); },
                   {"MONTO CASA : Bs 433,00"}}});
    EXPECT_EQ(montos(), QStringLiteral("433:40:0:10"));
    procesarRemate(3, 1, 3);
    EXPECT_EQ(montos(), QStringLiteral("433:40:0:10"));
}
