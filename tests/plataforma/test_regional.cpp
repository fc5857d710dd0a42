#include "plataforma/ajustes.h"
#include "plataforma/regional.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Decimal dec(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// Each test starts from a fresh settings file: the installation's defaults.
class Regional : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
        regional::recargar();
    }
    void TearDown() override { regional::usar(regional::Formato()); }

    void fijar(const char *clave, const QString &valor)
    {
        Ajustes::instancia().fijar(QString::fromLatin1(clave), valor);
        regional::recargar();
    }

    QTemporaryDir dir;
};

TEST_F(Regional, ConversionSimple)
{
    const struct { double numero; const char *texto; } casos[] = {
        {1234.5, "1234,5"}, {0.1 + 0.2, "0,3"}, {100, "100"}, {-2.5, "-2,5"}, {0, "0"},
        {-0.0, "0"}, {1.0 / 3, "0,333333333333333"}, {2.0 / 3, "0,666666666666667"},
        {123456789012345.0, "123456789012345"}, {1234567890123456.0, "1,23456789012346E+15"},
        {0.0001, "0,0001"}, {0.00001, "1E-05"}, {1e6, "1000000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(regional::texto(c.numero), QString::fromLatin1(c.texto)) << c.texto;
    EXPECT_EQ(regional::texto(dec("1234.5000")), QStringLiteral("1234,5"));
    EXPECT_EQ(regional::texto(dec("-0.0001")), QStringLiteral("-0,0001"));
    EXPECT_EQ(regional::texto(Decimal(900000000000000LL)), QStringLiteral("900000000000000"));
}

TEST_F(Regional, NumerosYMoneda)
{
    const struct { const char *valor; int decimales; const char *numero; const char *moneda;
                   const char *dolares; } casos[] = {
        {"1234.5", 2, "1.234,50", "Bs 1.234,50", "$1.234,50"},
        {"-1234.5", 2, "-1.234,50", "-Bs 1.234,50", "-$1.234,50"},
        {"1500", 0, "1.500", "Bs 1.500,00", "$1.500,00"},
        {"0", 2, "0,00", "Bs 0,00", "$0,00"},
        {"0.5", 1, "0,5", "Bs 0,50", "$0,50"},
        {"999.995", 2, "1.000,00", "Bs 1.000,00", "$1.000,00"},
        {"-0.004", 2, "0,00", "Bs 0,00", "$0,00"},
        {"1234567.891", 2, "1.234.567,89", "Bs 1.234.567,89", "$1.234.567,89"},
        {"123456", 6, "123.456,000000", "Bs 123.456,00", "$123.456,00"},
        {"100", 2, "100,00", "Bs 100,00", "$100,00"},
        {"12.3456", 4, "12,3456", "Bs 12,35", "$12,35"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        const Decimal v = dec(c.valor);
        EXPECT_EQ(regional::numero(v, c.decimales), QString::fromUtf8(c.numero));
        EXPECT_EQ(regional::numero(v.aDouble(), c.decimales), QString::fromUtf8(c.numero));
        EXPECT_EQ(regional::moneda(v), QString::fromUtf8(c.moneda));
        EXPECT_EQ(regional::dolares(v), QString::fromUtf8(c.dolares));
        EXPECT_EQ(regional::montoSegunMascara(v, 1), QString::fromUtf8(c.dolares));
        EXPECT_EQ(regional::montoSegunMascara(v, 0), QString::fromUtf8(c.moneda));
        // What "$#,##0.00" writes reads back at its two decimals.
        EXPECT_EQ(regional::leerDolares(regional::dolares(v)), v.redondeado(2));
    }
    // Binary doubles round as written: 2.675 is not 2.67.
    EXPECT_EQ(regional::numero(2.675, 2), QStringLiteral("2,68"));
    EXPECT_EQ(regional::numero(1.5e18, 0), QStringLiteral("1.500.000.000.000.000.000"));
}

// "$#,##0.00" read back: only what it writes, with the locale's marks.
// A product rounded once to the decimals asked, and an exact product only when it fits.
TEST_F(Regional, ProductosExactosYRedondeados)
{
    EXPECT_EQ(Decimal::producto(dec("0.0625"), dec("7.4399"), 2), dec("0.46"));
    EXPECT_EQ(Decimal::producto(dec("1.5"), dec("9.45"), 2), dec("14.18"));
    EXPECT_EQ(Decimal::producto(dec("-1.5"), dec("9.45"), 2), dec("-14.18"));
    EXPECT_EQ(Decimal::producto(dec("2.5"), dec("3"), 4), dec("7.5"));
    EXPECT_EQ(Decimal::productoExacto(dec("3.3333"), dec("3")), dec("9.9999"));
    EXPECT_EQ(Decimal::productoExacto(dec("0.0625"), dec("0.5")), std::nullopt);
}

TEST_F(Regional, LeerDolares)
{
    const struct { const char *texto; const char *valor; } buenos[] = {
        {"$1.217,50", "1217.5"}, {"-$1.500,00", "-1500"}, {"$0,00", "0"}, {" $87,25 ", "87.25"},
        {"$1.234.567,89", "1234567.89"},
    };
    for (const auto &b : buenos) {
        EXPECT_EQ(regional::leerDolares(QString::fromLatin1(b.texto)), dec(b.valor))
            << "\"" << b.texto << "\"";
    }
    for (const char *malo : {"", "1.217,50", "$1,217.50", "$1217,5", "$12.17,50", "$-5,00",
                             "Bs 5,00", "$1.217,50x"}) {
        EXPECT_EQ(regional::leerDolares(QString::fromLatin1(malo)), std::nullopt)
            << "\"" << malo << "\"";
    }
    fijar("regional/locale", QStringLiteral("en_US"));
    EXPECT_EQ(regional::leerDolares(QStringLiteral("$1,217.50")), dec("1217.5"));
    EXPECT_EQ(regional::leerDolares(QStringLiteral("$1.217,50")), std::nullopt);
}

TEST_F(Regional, FormaDeSentencia)
{
    EXPECT_EQ(regional::sentencia(dec("2.50")), QStringLiteral("2.5"));
    EXPECT_EQ(regional::sentencia(Decimal(5)), QStringLiteral("5"));
    EXPECT_EQ(regional::sentencia(dec("-1234.5")), QStringLiteral("-1234.5"));
    EXPECT_EQ(regional::sentencia(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(regional::sentencia(12345.0), QStringLiteral("12345"));
    EXPECT_EQ(regional::sentencia(-0.0), QStringLiteral("0"));
}

TEST_F(Regional, FechasYHoras)
{
    const QDate d(2024, 3, 5);
    EXPECT_EQ(regional::fechaCorta(d), QStringLiteral("05/03/2024"));
    EXPECT_EQ(regional::fechaServidor(d), QStringLiteral("2024-03-05"));
    EXPECT_EQ(regional::fechaPapel(d), QStringLiteral("05-03-2024"));
    EXPECT_EQ(regional::hora(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    EXPECT_EQ(regional::hora(QTime(19, 0, 0)), QStringLiteral("19:00:00"));
    EXPECT_EQ(regional::leerFechaCorta(QStringLiteral("05/03/2024")), d);
    EXPECT_EQ(regional::leerFechaCorta(QStringLiteral(" 31/12/1999 ")), QDate(1999, 12, 31));
    EXPECT_FALSE(regional::leerFechaCorta(QStringLiteral("31/02/2024")).isValid());
    EXPECT_FALSE(regional::leerFechaCorta(QStringLiteral("2024-03-05")).isValid());
}

TEST_F(Regional, LeerMontos)
{
    const struct { const char *texto; const char *valor; } buenos[] = {
        {"1234,5", "1234.5"}, {"1234.5", "1234.5"}, {"1.234,50", "1234.5"},
        {"1,500.00", "1500"}, {"1.234.567", "1234567"}, {"1,234,567", "1234567"},
        {"-12,5", "-12.5"}, {"+3", "3"}, {" 7 ", "7"}, {",5", "0.5"}, {"5,", "5"},
        {"0,12345", "0.1235"}, {"0", "0"}, {"007", "7"}, {"1.234.567,8", "1234567.8"},
    };
    for (const auto &b : buenos) {
        EXPECT_EQ(regional::leerMonto(QString::fromLatin1(b.texto)), dec(b.valor))
            << "\"" << b.texto << "\"";
    }
    for (const char *malo : {"", " ", "abc", "1,2,3", "12.34.5", "1.234.5,6", "1,234.5,6",
                             "1.23,5", "-", ",", "1-2", "Bs 5", "1 234", "--5", "1.2345,6",
                             "12,5.000"}) {
        EXPECT_EQ(regional::leerMonto(QString::fromLatin1(malo)), std::nullopt)
            << "\"" << malo << "\"";
    }
}

// The controls that name months and days do it in Spanish, whatever the PC's language and
// whatever number format the installation uses.
TEST_F(Regional, LosControlesNombranMesesYDiasEnEspanol)
{
    const QLocale pc;
    const struct
    {
        const char *instalacion;
        QLocale::Territory territorio;
    } casos[] = {{"", QLocale::Venezuela},
                 {"es_VE", QLocale::Venezuela},
                 {"es_CO", QLocale::Colombia},
                 {"en_US", QLocale::Venezuela}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.instalacion);
        fijar("regional/locale", QString::fromLatin1(c.instalacion));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        regional::usarEnControles();
        const QLocale controles;
        QLocale::setDefault(pc);
        EXPECT_EQ(controles.language(), QLocale::Spanish);
        EXPECT_EQ(controles.territory(), c.territorio);
        EXPECT_EQ(controles.standaloneMonthName(12), QStringLiteral("diciembre"));
    }
}

TEST_F(Regional, OtroLocale)
{
    fijar("regional/locale", QStringLiteral("en_US"));
    EXPECT_EQ(regional::texto(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(regional::numero(dec("1234.5"), 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(regional::moneda(dec("1234.5")), QStringLiteral("Bs 1,234.50"));
    // "$#,##0.00" takes the locale's marks; the form of statements is fixed.
    EXPECT_EQ(regional::dolares(Decimal(-1500)), QStringLiteral("-$1,500.00"));
    EXPECT_EQ(regional::sentencia(dec("2.5")), QStringLiteral("2.5"));
    EXPECT_EQ(regional::fechaServidor(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));

    fijar("regional/moneda", QStringLiteral("US$ "));
    fijar("regional/fecha_corta", QStringLiteral("MM/dd/yyyy"));
    fijar("regional/hora", QStringLiteral("hh:mm AP"));
    EXPECT_EQ(regional::moneda(dec("-2")), QStringLiteral("-US$ 2.00"));
    EXPECT_EQ(regional::fechaCorta(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(regional::hora(QTime(19, 5)), QStringLiteral("07:05 PM"));
}

} // namespace
