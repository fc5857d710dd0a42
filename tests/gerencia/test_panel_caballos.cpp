// The per-horse panel of the manager screens: line i shows horse i + 1 whatever order the
// race card comes in, and the totals count every horse of the race.

#include "taquilla/panel_caballos.h"

#include <gtest/gtest.h>

namespace pc = taquilla::panel_caballos;
using taquilla::listados::VentaCaballo;

namespace {

// One race for the panel. The expected amounts are not listed, since the test works them out from
// unidades at 5 per unit.
struct Caso
{
    const char *nombre;
    QList<pc::Caballo> carta;
    QList<VentaCaballo> ventas;
    bool marcar;
    QStringList caballos; // lines 1 to 14, "" for a line without a horse
    QStringList unidades;
    QString total;
    QString totalMonto;
};

// Taking a pointer to member lets one helper read the caballo, unidades and monto columns alike.
QStringList columna(const pc::Panel &p, QString pc::Linea::*campo)
{
    QStringList l;
    for (const pc::Linea &linea : p.lineas)
        l << linea.*campo;
    return l;
}

QStringList lineas(std::initializer_list<const char *> textos)
{
    QStringList l;
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    // Rows list only their first lines. The rest are filled with null strings, which Qt compares
    // equal to "", so lineas({}) means a wholly blank column.
    while (l.size() < pc::Lineas)
        l << QString();
    return l;
}

// Horses 1 to n, named C1 to Cn, none withdrawn.
QList<pc::Caballo> corrida(int n)
{
    QList<pc::Caballo> l;
    for (int i = 1; i <= n; ++i)
        l.append({i, QStringLiteral("C%1").arg(i), false});
    return l;
}

} // namespace

TEST(PanelCaballos, PutsEachHorseOnItsNumbersLineAndCountsEveryHorse)
{
    const QString ret = pc::marcaRetirado();
    // Once a horse of the card has sales, the others show "0"; with no sales at all the units stay
    // blank. In the 16-runner race horses 15 and 16 have no line but still count: 1 + 10 + 100 =
    // 111 units, 555 in money. Units on horse 9, which is not in the card, are left out of the
    // total.
    const Caso casos[] = {
        {"card out of order", {{3, "Tres", false}, {1, "Uno", false}, {2, "Dos", false}},
         {{1, 4}, {3, 2}}, true, lineas({"Uno", "Dos", "Tres"}), lineas({"4", "0", "2"}), "6",
         "Bs 30,00"},
        {"a missing horse number", {{1, "Uno", false}, {3, "Tres", false}}, {{3, 1}}, true,
         lineas({"Uno", "", "Tres"}), lineas({"0", "", "1"}), "1", "Bs 5,00"},
        {"no ticket yet", {{1, "Uno", false}, {2, "Dos", false}}, {}, true,
         lineas({"Uno", "Dos"}), lineas({}), "", "Bs 0,00"},
        {"withdrawn, marked", {{1, "Uno", true}, {2, "Dos", false}}, {{1, 3}}, true,
         lineas({" R  E  T  I  R  A  D  O ", "Dos"}), lineas({"3", "0"}), "3", "Bs 15,00"},
        {"withdrawn, unmarked", {{1, "Uno", true}}, {{1, 3}}, false, lineas({"Uno"}),
         lineas({"3"}), "3", "Bs 15,00"},
        {"16 runners", corrida(16), {{2, 1}, {15, 10}, {16, 100}}, true,
         lineas({"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11", "C12",
                 "C13", "C14"}),
         lineas({"0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}), "111",
         "Bs 555,00"},
        {"tickets on a horse not in the card", {{1, "Uno", false}}, {{9, 5}}, true,
         lineas({"Uno"}), lineas({"0"}), "", "Bs 0,00"},
    };
    EXPECT_EQ(ret, QStringLiteral(" R  E  T  I  R  A  D  O "));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const pc::Panel p = pc::armar(c.carta, c.ventas, Decimal(5), c.marcar);
        EXPECT_EQ(columna(p, &pc::Linea::caballo), c.caballos);
        EXPECT_EQ(columna(p, &pc::Linea::unidades), c.unidades);
        // A blank unit count expects a blank amount, while "0" expects "0" and "4" expects "20",
        // without the decimals that the total carries.
        QStringList montos;
        for (const QString &u : c.unidades)
            montos << (u.isEmpty() ? QString() : QString::number(u.toInt() * 5));
        EXPECT_EQ(columna(p, &pc::Linea::monto), montos);
        EXPECT_EQ(p.totalUnidades, c.total);
        EXPECT_EQ(p.totalMonto, c.totalMonto);
        // A withdrawn horse still counts as present, because its marker text is not empty.
        for (int i = 0; i < pc::Lineas; ++i)
            EXPECT_EQ(p.lineas[size_t(i)].hayCaballo, !c.caballos[i].isEmpty()) << i;
    }
}

// A leading zero is accepted, but a word, a null string or digits followed by a letter give no
// number at all.
TEST(PanelCaballos, ReadsOnlyRaceNumbers)
{
    EXPECT_EQ(pc::numeroCarrera(QStringLiteral("01")), 1);
    EXPECT_EQ(pc::numeroCarrera(QStringLiteral("212")), 212);
    EXPECT_EQ(pc::numeroCarrera(QStringLiteral("TODAS")), std::nullopt);
    EXPECT_EQ(pc::numeroCarrera(QString()), std::nullopt);
    EXPECT_EQ(pc::numeroCarrera(QStringLiteral("1x")), std::nullopt);
}
