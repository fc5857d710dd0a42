/*
 * Pins the money arithmetic of an auction with tables of typed texts and exact expected results,
 * with no board or database behind it. Cells become amounts, a tanda's cells become its pool after
 * commission and deduction, and pools add up to a formatted total. Typed texts use a decimal
 * comma, while the `Decimal` literals here use a point. A text that cannot be read as an amount
 * gives `nullopt` through the whole chain rather than counting as zero.
 */
#include "plataforma/regional.h"
#include "subasta/reglas_remate.h"

#include <gtest/gtest.h>

#include <optional>

using namespace subasta;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that parse, with a decimal
// point.
Decimal d(const char *t)
{
    return *Decimal::desdeTexto(QString::fromLatin1(t));
}

// Pads with empty cells, which count as 0; a list longer than 14 would lose its tail.
std::vector<QString> catorce(std::vector<QString> precios)
{
    precios.resize(14);
    return precios;
}

} // namespace

TEST(ReglasRemate, MontoDeUnaCelda)
{
    const struct
    {
        const char *texto;
        std::optional<Decimal> monto;
    } casos[] = {
        {"1500", Decimal(1500)},   {"12,5", d("12.5")},     {"1500,5", d("1500.5")},
        {"0,5", Decimal(0)},       {"-300", Decimal(-300)}, {"", Decimal(0)},
        {"abc", Decimal(0)},       {"5,5,5", std::nullopt}, {"40000", Decimal(40000)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(montoCelda(QString::fromLatin1(c.texto)), c.monto) << c.texto;
}

TEST(ReglasRemate, PozoDeUnaTanda)
{
    const struct
    {
        std::vector<QString> precios;
        int porcentaje;
        bool redondear;
        int deduccion;
        // `nullopt` means a cell was unreadable; "0" is a valid pool, also when the deduction
        // exceeds what is left: 90 - 9 - 100 gives 0.
        std::optional<QString> pozo;
    } casos[] = {
        {{"500", "250"}, 10, false, 100, QStringLiteral("575")},
        {{"125"}, 10, true, 0, QStringLiteral("112")},     // 12,5 rounds to 13
        {{"122,5"}, 10, true, 0, QStringLiteral("109,5")}, // 12,25 rounds to 13
        {{"124"}, 10, true, 0, QStringLiteral("112")},     // 12,4 rounds to 12
        {{"122,5"}, 10, false, 0, QStringLiteral("110,25")},
        {{}, 10, false, 100, QStringLiteral("0")},
        {{}, 10, false, 0, QStringLiteral("0")},
        {{"50", "40"}, 10, false, 100, QStringLiteral("0")}, // below the deduction
        {{"0,5"}, 10, false, 0, QStringLiteral("0")},
        // Sums far above 32,767 round like small ones.
        {{"30000", "20000", "5"}, 10, true, 0, QStringLiteral("45004")}, // 5000,5 -> 5001
        {{"400000"}, 10, true, 1000, QStringLiteral("359000")},
        {{"5,5,5", "100"}, 10, false, 0, std::nullopt},
    };
    for (const auto &c : casos) {
        const ReglaPozo regla{Decimal(c.porcentaje), Decimal(c.deduccion), c.redondear};
        // `front()` on an empty list is undefined, hence the check.
        EXPECT_EQ(pozoTanda(catorce(c.precios), regla), c.pozo)
            << (c.precios.empty() ? "" : c.precios.front().toStdString());
    }
}

// These results fit reading the digits after the point as a whole number and rounding up from 5:
// .25 is 25 and .05 is 5, so both go up, while .4 and .04 are 4 and go down. Ordinary rounding
// would fail 12.25 and 12.05.
TEST(ReglasRemate, RedondeoDeLaComision)
{
    const struct
    {
        const char *monto;
        int redondeado;
    } casos[] = {{"12.5", 13}, {"12.4", 12}, {"12.25", 13}, {"12.05", 13}, {"12.04", 12},
                 {"12", 12},   {"0.1", 0},   {"98765.5", 98766}, {"40000.0004", 40000}};
    for (const auto &c : casos)
        EXPECT_EQ(redondearComision(d(c.monto)), Decimal(c.redondeado)) << c.monto;
}

TEST(ReglasRemate, TotalAPagar)
{
    const QStringList dos{QStringLiteral("300"), QStringLiteral("0")};
    EXPECT_EQ(totalAPagar(QStringLiteral("-200"), dos, 0), QStringLiteral("Bs 100,00"));
    // The third argument picks the currency: 0 gives Bs, 1 gives $.
    EXPECT_EQ(totalAPagar(QStringLiteral("1000"), {QStringLiteral("234,5")}, 1),
              QStringLiteral("$1.234,50"));
    EXPECT_EQ(totalAPagar(QString(), {QStringLiteral("40000"), QStringLiteral("35000")}, 0),
              QStringLiteral("Bs 75.000,00"));
    EXPECT_EQ(totalAPagar(QStringLiteral("5,5,5"), dos, 0), std::nullopt);
    // The pools are plain numbers with all their decimals, and the total is their sum; a box
    // holding a figure in "$#,##0.00" counts at its amount.
    EXPECT_EQ(totalAPagar(QStringLiteral("1000"),
                          {QStringLiteral("130"), QStringLiteral("87,5")}, 0,
                          FormatoTotal::Dolares),
              QStringLiteral("$1.217,50"));
    EXPECT_EQ(totalAPagar(QStringLiteral("100"),
                          {QStringLiteral("$1.124,00"), QStringLiteral("-$87,50")}, 0,
                          FormatoTotal::Dolares),
              QStringLiteral("$1.136,50"));
    const ReglaPozo regla{Decimal(10), Decimal(100), false};
    // 1225,25 less 122,525 keeps its third decimal.
    EXPECT_EQ(pozoTanda(catorce({"1225,25"}), ReglaPozo{Decimal(10), Decimal(0), false}),
              QStringLiteral("1102,725"));
    EXPECT_EQ(pozoTanda(catorce({"1500", "250"}), regla), QStringLiteral("1475"));
}

// The results fit half the price, plus 0.5 when the price rounded to a whole number, ties to even,
// is odd: 14.6 rounds to 15, so 7.3 becomes 7.8; 2.5 rounds to 2 and stays 1.25.
TEST(ReglasRemate, PrecioAutomaticoDeLaSegundaTanda)
{
    const struct
    {
        const char *precio;
        const char *mitad;
    } casos[] = {{"15", "8"}, {"20", "10"}, {"15.5", "7.75"}, {"14.6", "7.8"}, {"2.5", "1.25"},
                 {"3.5", "1.75"}};
    for (const auto &c : casos)
        EXPECT_EQ(mitadAutomatica(d(c.precio)), d(c.mitad)) << c.precio;
}

TEST(ReglasRemate, MarcasDeLaCasa)
{
    const QStringList marcas{QStringLiteral("casa"), QStringLiteral("Casa"),
                             QStringLiteral("CASA"), QStringLiteral("999")};
    for (const char *t : {"casa", "Casa", "CASA", "999"})
        EXPECT_TRUE(esMarcaCasa(QString::fromLatin1(t), marcas)) << t;
    // The match is exact: a trailing blank, another mix of capitals or a longer number makes it a
    // player.
    for (const char *t : {"Casa ", "cAsa", "9999", ""})
        EXPECT_FALSE(esMarcaCasa(QString::fromLatin1(t), marcas)) << t;
}
