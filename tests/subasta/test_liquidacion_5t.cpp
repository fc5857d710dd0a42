// The five-tanda race settlement and its variants, hand-computed; the race reports' and the
// winners' list's raw bytes.
#include "core/impresion.h"
#include "plataforma/texto1252.h"
#include "subasta/impresos_5t.h"
#include "subasta/liquidacion_5t.h"

#include <gtest/gtest.h>

using subasta::FilaRemate;
using subasta::GanadorRepartir;
using subasta::Liquidacion5T;
using subasta::Variante5T;

namespace {

struct Fila
{
    int nu;
    int precios[5];
    const char *compradores[5];
    int porcentaje = 0;
};

// The race's rows: every row carries the race's pot and winner.
std::vector<FilaRemate> filas(std::initializer_list<Fila> fs, int pote, int win)
{
    std::vector<FilaRemate> r;
    for (const Fila &f : fs) {
        FilaRemate x;
        x.nu_caballo = f.nu;
        x.caballo = QStringLiteral("Caballo %1").arg(f.nu);
        for (size_t k = 0; k < 5; ++k) {
            x.tabla[k] = f.precios[k];
            x.mesa[k] = QString::fromUtf8(f.compradores[k]);
        }
        x.porcentaje = f.porcentaje;
        x.pote = pote;
        x.win = win;
        r.push_back(x);
    }
    return r;
}

const Variante5T Variantes[] = {Variante5T::Hoja, Variante5T::ConTotales, Variante5T::SinTotales,
                                Variante5T::PorTickera, Variante5T::ARepartir};

// What a variant writes: "M" monto_casa, "P" pote, "0" the board's pot shows 0.
QString escrituras(const Liquidacion5T &l)
{
    QString s;
    if (l.escribeMonto)
        s += u'M';
    if (l.escribePote)
        s += u'P';
    if (l.poteEnCero)
        s += u'0';
    return s;
}

const QByteArray Fin("\x1b\x19\r\n", 4);

QByteArray lineas(const QStringList &textos)
{
    QByteArray b;
    for (const QString &t : textos)
        b += texto1252::codificar(t) + Fin;
    return b;
}

} // namespace

// Every case: the deductions of tandas 1 to 4, the rows, then the counted tandas, the house
// amount, the pot after the settlement and what each variant writes (sheet, "Resumido Con
// Totales", "Resumido sin Totales", "Rpt Por Tickera", "A Repartir").
TEST(Liquidacion5T, ReglaYVariantes)
{
    struct Caso
    {
        const char *nombre;
        std::array<int, 4> tablaz;
        std::vector<FilaRemate> filas;
        int cant;
        Decimal montoCasa;
        Decimal pote;
        const char *escribe[5];
    };
    const char *const S[5] = {"casa", "CASA", "P", "999", "casa"};
    const Caso casos[] = {
        // Net sales 100, 80, 5, 60, 40 less 10 each on tandas 1 to 4: pools 90, 70, -5, 50, 40;
        // four count. The house holds tandas 1, 2, 4 and 5: 250 and the pot, which stays.
        {"la casa tiene todas las que cuentan", {10, 10, 10, 10},
         filas({{1, {100, 80, 5, 60, 40}, {S[0], S[1], S[2], S[3], S[4]}},
                {2, {0, 0, 0, 0, 0}, {"", "", "", "", ""}}},
               30, 1),
         4, 280, 30, {"MP", "MP", "MP", "MP", "MP"}},
        // The house holds tandas 1 to 3 only (n = 3 of 4): 90 + 70 - 5, the pot forfeited.
        {"la casa tiene algunas: pote perdido", {10, 10, 10, 10},
         filas({{1, {100, 80, 5, 60, 40}, {"casa", "casa", "999", "P", "Q"}}}, 30, 1), 4, 155, 0,
         {"MP0", "MP0", "MP0", "MP0", "MP0"}},
        // Commission per row (10 % and 20 %); every pool counts; the house holds all five.
        {"la casa tiene las cinco", {0, 0, 0, 0},
         filas({{1, {10, 20, 30, 40, 50}, {"casa", "casa", "casa", "casa", "casa"}, 10},
                {2, {10, 10, 10, 10, 10}, {"A", "A", "A", "A", "A"}, 20}},
               20, 1),
         5, 9 + 18 + 27 + 36 + 45 + 8 * 5 + 20, 20, {"MP", "MP", "MP", "MP", "MP"}},
        // A player holds the winner in every counted tanda: the reports clear the house amount,
        // "A Repartir" writes nothing.
        {"un jugador con todas", {0, 0, 0, 0},
         filas({{1, {10, 10, 10, 10, 10}, {"A", "A", "A", "A", "A"}}}, 20, 1), 5, 0, 20,
         {"M", "M", "M", "M", ""}},
        // Two players share the winner: nobody collects the pot; every variant empties it and
        // the house amount.
        {"dos jugadores", {0, 0, 0, 0},
         filas({{1, {10, 10, 10, 10, 10}, {"A", "B", "A", "A", "A"}}}, 20, 1), 5, 0, 0,
         {"MP0", "MP0", "MP0", "MP0", "MP0"}},
        // "Casa" is a player: the same.
        {"Casa es un jugador", {0, 0, 0, 0},
         filas({{1, {10, 10, 10, 10, 10}, {"Casa", "casa", "Casa", "Casa", "Casa"}}}, 20, 1), 5,
         10, 0, {"MP0", "MP0", "MP0", "MP0", "MP0"}},
        // No winner stored: never the house; "A Repartir" lists nobody and writes nothing.
        {"sin ganador", {0, 0, 0, 0},
         filas({{1, {10, 10, 10, 10, 10}, {"casa", "casa", "casa", "casa", "casa"}}}, 20, 0), 5,
         0, 20, {"M", "M", "M", "M", ""}},
        // A pool of exactly 0 counts (tanda 1: 10 less 10; tandas 2 to 5 unsold, no deduction).
        {"pozo de 0 cuenta", {10, 0, 0, 0},
         filas({{1, {10, 0, 0, 0, 0}, {"casa", "", "", "", ""}}}, 20, 1), 5, 0, 0,
         {"MP0", "MP0", "MP0", "MP0", "MP0"}},
        // Tanda 2 unsold with a deduction: -5, not counted, yet added to the house's amount.
        {"pozo negativo en la suma de la casa", {0, 5, 0, 0},
         filas({{1, {10, 0, 0, 0, 0}, {"casa", "casa", "", "", ""}}}, 20, 1), 4, 5, 0,
         {"MP0", "MP0", "MP0", "MP0", "MP0"}},
        // The house holds the four tandas that count (tanda 1 is -10): their pools and the pot.
        {"pozo negativo sin la casa", {20, 0, 0, 0},
         filas({{1, {10, 10, 10, 10, 10}, {"A", "casa", "999", "CASA", "casa"}}}, 20, 1), 4, 60,
         20, {"MP", "MP", "MP", "MP", "MP"}},
        // Every pool below 0 but tanda 5's and the house holds tanda 5 only: n = 1 = count.
        {"solo la quinta cuenta", {50, 50, 50, 50},
         filas({{1, {10, 10, 10, 10, 10}, {"A", "A", "A", "A", "casa"}}}, 20, 1), 1, 30, 20,
         {"MP", "MP", "MP", "MP", "MP"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::array<Decimal, 4> tablaz;
        for (size_t k = 0; k < 4; ++k)
            tablaz[k] = c.tablaz[k];
        for (size_t v = 0; v < 5; ++v) {
            const Liquidacion5T l = subasta::liquidar5T(tablaz, c.filas, Variantes[v]);
            EXPECT_EQ(l.cantTablas, c.cant) << v;
            EXPECT_EQ(escrituras(l), QLatin1String(c.escribe[v])) << v;
            if (l.escribeMonto) {
                EXPECT_EQ(l.montoCasa, c.montoCasa) << v;
            }
            // The pot of the three reports (written in the house branch).
            if (Variantes[v] != Variante5T::Hoja && Variantes[v] != Variante5T::ARepartir) {
                EXPECT_EQ(l.pote, c.pote) << v;
            }
        }
    }
}

// "A Repartir": each buyer of the winner with the tandas' pools after their deductions, as
// the race reports pay them; the pot goes to a buyer who holds the winner in as many tandas
// as count.
TEST(Liquidacion5T, GanadoresARepartir)
{
    struct Caso
    {
        const char *nombre;
        std::array<int, 4> tablaz;
        std::vector<FilaRemate> filas;
        std::vector<GanadorRepartir> ganadores;
        std::vector<Decimal> premios;
    };
    const Caso casos[] = {
        // Nets 180 a tanda (10 %); deductions 10 leave pools 170 (tanda 5: 180); pot 50.
        {"uno con todas cobra el pote", {10, 10, 10, 10},
         filas({{3, {100, 100, 100, 100, 100}, {"A", "A", "A", "A", "A"}, 10},
                {4, {100, 100, 100, 100, 100}, {"B", "B", "B", "B", "B"}, 10}},
               50, 3),
         {{QStringLiteral("A"), 4 * 170 + 180, 5}}, {4 * 170 + 180 + 50}},
        // The winner's only buyer is paid the race's whole prize (the pools and the pot), not
        // tanda 1's deduction on top of it.
        {"el unico comprador cobra el premio total", {10, 0, 0, 0},
         filas({{1, {200, 100, 80, 60, 40}, {"Pedro", "Pedro", "Pedro", "Pedro", "Pedro"}},
                {2, {100, 50, 40, 30, 20}, {"Juan", "Juan", "Juan", "Juan", "Juan"}}},
               50, 1),
         {{QStringLiteral("Pedro"), 290 + 150 + 120 + 90 + 60, 5}},
         {290 + 150 + 120 + 90 + 60 + 50}},
        // Two buyers: "A" and "a" are one player, listed as first written; the pot is
        // forfeited (0).
        {"reparten sin pote", {0, 0, 0, 0},
         filas({{3, {10, 20, 30, 40, 50}, {"A", "a", "A", "", "casa"}}}, 50, 3),
         {{QStringLiteral("A"), 60, 3}, {QStringLiteral("casa"), 50, 1}},
         {60, 50}},
        // One player in any letter case holds the winner in every tanda: he takes the pot.
        {"un jugador en otra letra cobra el pote", {0, 0, 0, 0},
         filas({{2, {10, 20, 30, 40, 50}, {"pedro", "Pedro", "PEDRO", "Pedro", "pedro"}}}, 50,
               2),
         {{QStringLiteral("pedro"), 150, 5}}, {200}},
        // The house and a player called "Casa" are two.
        {"la casa y el jugador Casa", {0, 0, 0, 0},
         filas({{3, {10, 20, 30, 40, 50}, {"casa", "Casa", "CASA", "Casa", "casa"}}}, 50, 3),
         {{QStringLiteral("casa"), 90, 3}, {QStringLiteral("Casa"), 60, 2}},
         {90, 60}},
        // The pool after the deduction (100 - 30), over every row of the race.
        {"pozo tras la deduccion", {30, 0, 0, 0},
         filas({{1, {60, 0, 0, 0, 0}, {"X", "", "", "", ""}},
                {2, {40, 0, 0, 0, 0}, {"Y", "", "", "", ""}}},
               10, 2),
         {{QStringLiteral("Y"), 70, 1}}, {70}},
        {"sin ganador nadie", {0, 0, 0, 0},
         filas({{1, {10, 0, 0, 0, 0}, {"X", "", "", "", ""}}}, 10, 0), {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::array<Decimal, 4> tablaz;
        for (size_t k = 0; k < 4; ++k)
            tablaz[k] = c.tablaz[k];
        const Liquidacion5T l = subasta::liquidar5T(tablaz, c.filas, Variante5T::ARepartir);
        EXPECT_EQ(l.ganadores, c.ganadores);
        std::vector<Decimal> premios;
        for (const GanadorRepartir &g : l.ganadores)
            premios.push_back(subasta::premioRepartir(l, g));
        EXPECT_EQ(premios, c.premios);
    }
}

// The three race reports of one small race byte for byte: header, horse blocks ("Rpt Por
// Tickera" only), debtors ("Casa" with the house, "INVALIDADO" at 0, a long buyer broken
// onto the next line) and the totals with their ends.
TEST(Liquidacion5T, ReportesCrudosByteAByte)
{
    const std::vector<FilaRemate> f = filas(
        {{1, {100, 50, 0, 0, 20}, {"Pedro", "casa", "", "", "Casa"}, 10},
         {2, {200, 0, 0, 0, 0}, {"Maria Eugenia", "INVALIDADO", "", "", ""}, 10}},
        40, 1);
    subasta::EncabezadoImpreso e;
    e.centro = QStringLiteral("Centro Uno");
    e.fecha = QDate(2026, 12, 5);
    e.hora = QTime(10, 30, 0);
    e.carrera = 3;
    // Pools: 270 - 10, 45 - 10, -10, -10, 18: three count; the house holds tanda 2 of the
    // winner: 35, the pot forfeited. Gain: 10 % of 370 less the house's 50, plus 35: 22.
    const Liquidacion5T l = subasta::liquidar5T({10, 10, 10, 10}, f, Variante5T::PorTickera);
    ASSERT_EQ(l.montoCasa, 35);
    const QStringList cabeza{QStringLiteral("            REPORTE REMATE"),
                             QStringLiteral("CENTRO HIPICO Centro Uno"),
                             QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
                             QStringLiteral("CARRERA: 3")};
    const QStringList caballos{
        QStringLiteral("CABALLO : (1)Caballo 1"), QStringLiteral("T1 :   Pedro   100"),
        QStringLiteral("T2 :   casa   50"),       QStringLiteral("T3 :      0"),
        QStringLiteral("T4 :      0"),            QStringLiteral("T5 :   Casa   20"),
        QStringLiteral("CABALLO : (2)Caballo 2"), QStringLiteral("T1 :   Maria Eugenia   200"),
        QStringLiteral("T2 :   INVALIDADO   0"),  QStringLiteral("T3 :      0"),
        QStringLiteral("T4 :      0"),            QStringLiteral("T5 :      0")};
    const QByteArray deudores =
        texto1252::codificar(QStringLiteral("Pedro") + QString(5, u' ') + QStringLiteral(" Debe ")
                             + QString(8, u' ') + QStringLiteral(" 100 "))
        + Fin + "Maria Eugenia\r\n" + QByteArray(10, ' ') + " Debe " + QByteArray(8, ' ')
        + " 200 " + Fin + Fin + lineas({QString(40, u'-'), QStringLiteral("Total: ") + QString(17, u' ')
                                                     + QStringLiteral(" 300 ")});
    const QByteArray totales =
        Fin
        + lineas({QStringLiteral("MONTO JUGADO"), QStringLiteral("CABALLO GANADOR: 1"),
                  QStringLiteral("T1 : Bs 300,00"), QStringLiteral("T2 : Bs 50,00"),
                  QStringLiteral("T3 : Bs 0,00"), QStringLiteral("T4 : Bs 0,00"),
                  QStringLiteral("T5 : Bs 20,00"), QStringLiteral("MONTO A REPARTIR"),
                  QStringLiteral("T1 : Bs 260,00"), QStringLiteral("T2 : Bs 35,00"),
                  QStringLiteral("T3 : -Bs 10,00"), QStringLiteral("T4 : -Bs 10,00"),
                  QStringLiteral("T5 : Bs 18,00"), QStringLiteral("PREMIO TOTAL : Bs 293,00"),
                  QStringLiteral("MONTO CASA : Bs 35,00"), QStringLiteral("POTE: Bs 0,00"),
                  QStringLiteral("GANANCIA: Bs 22,00"),
                  QStringLiteral("Porcentaje de la Jugada: 10"), QString(40, u'*')})
        + Fin + Fin + Fin + QByteArray("\x1b" "d\x01\r\n\x1b" "m\r\n", 9);
    struct Caso
    {
        Variante5T variante;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {Variante5T::PorTickera, lineas(cabeza + caballos) + Fin + Fin + Fin + deudores + totales},
        {Variante5T::ConTotales, lineas(cabeza) + Fin + Fin + Fin + deudores + totales},
        // Ends after the total line: no feed, no cut.
        {Variante5T::SinTotales, lineas(cabeza) + Fin + deudores},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(subasta::reporteCrudo5T(c.variante, e, f, l).datos(), c.esperado)
            << int(c.variante);

    // No debtor: the total line ends after its blanks.
    const std::vector<FilaRemate> soloCasa =
        filas({{1, {10, 0, 0, 0, 0}, {"casa", "", "", "", ""}}}, 0, 1);
    const QByteArray b = subasta::reporteCrudo5T(
        Variante5T::SinTotales, e, soloCasa,
        subasta::liquidar5T({}, soloCasa, Variante5T::SinTotales)).datos();
    EXPECT_TRUE(b.endsWith(QByteArray(40, '-') + Fin + "Total: " + QByteArray(17, ' ') + Fin));

    // "GANADORES REMATE": a heading and a line per buyer, six empty lines and a feed, no cut.
    const std::vector<FilaRemate> r =
        filas({{1, {100, 100, 0, 0, 0}, {"A", "B", "", "", ""}}}, 40, 1);
    const Liquidacion5T rep = subasta::liquidar5T({}, r, Variante5T::ARepartir);
    e.carrera = 3;
    const QString titulo = QStringLiteral("  JUGADOR        MONTO GANADOR     ");
    QByteArray esperado =
        lineas({QStringLiteral("            GANADORES REMATE"),
                QStringLiteral("CENTRO HIPICO Centro Uno"), QStringLiteral("FECHA: 2026-12-05"),
                QStringLiteral("HORA: 10:30:00"), QStringLiteral("CARRERA: 3"),
                QStringLiteral("CABALLO GANADOR: 1"), {}, titulo,
                QStringLiteral("  A        100"), {}, titulo, QStringLiteral("  B        100"),
                {}, {}, {}, {}, {}, {}});
    esperado += QByteArray("\x1b" "d\x01\r\n", 5);
    EXPECT_EQ(subasta::repartirCrudo5T(e, rep).datos(), esperado);
}
