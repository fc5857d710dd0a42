#include "core/lectura_numeros.h"

#include "plataforma/regional.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// "" stands for "no value": the reading refuses the text.
QString comoTexto(const std::optional<Decimal> &v)
{
    return v ? v->aTexto() : QString();
}

class LecturaNumeros : public ::testing::Test
{
protected:
    void SetUp() override { regional::usar(regional::Formato()); }
    void TearDown() override { regional::usar(regional::Formato()); }
};

// One table of typed texts: what each reading makes of them under the default format
// (decimal ",", grouping "."). "x" marks a text that the reading refuses.
TEST_F(LecturaNumeros, ReglasSobreElMismoTexto)
{
    const struct
    {
        const char *texto;
        const char *inicial;  // number at the start, rule C
        const char *regional; // the whole text in the regional format
        const char *a;        // rule A
        const char *b;        // rule B of the general and Tabla Fija settings
    } casos[] = {
        {"1,5", "1", "1.5", "1.5", "1.5"},
        {"-2,5", "-2", "-2.5", "-2", "-2"},
        {"", "0", "x", "x", "0"},
        {"0", "0", "0", "0", "0"},
        {"   ", "0", "x", "x", "0"},
        {"10,5", "10", "10.5", "10.5", "10.5"},
        {"1.250", "1.25", "1250", "1250", "1250"},
        {"1.250,5", "1.25", "1250.5", "1250.5", "1250.5"},
        {"1.5", "1.5", "x", "x", "x"},
        {"12.34.5", "12.34", "x", "x", "x"},
        {"30 dias", "30", "x", "x", "x"},
        {"abc", "0", "x", "x", "0"},
        {"-", "0", "x", "x", "0"},
        {" - 3", "-3", "x", "-3", "-3"},
        {"-3,5", "-3", "-3.5", "-3", "-3"},
        {" 007 ", "7", "7", "7", "7"},
        // A 0 before the decimal comma is no number of its own (it was 0 by rule B).
        {",5", "0", "0.5", "0.5", "0.5"},
        {"0,5", "0", "0.5", "0.5", "0.5"},
        {"0,001", "0", "0.001", "0.001", "0.001"},
        {"-0,5", "0", "-0.5", "-0.5", "-0.5"},
        {"1 2", "12", "x", "x", "x"},
        {"2,5,1", "2", "x", "x", "x"},
        {"-0", "0", "0", "0", "0"},
        // Too long for the decimal type: no rule reads it as a number (it was 0 by rule B).
        {"99999999999999999999", "0", "x", "x", "x"},
    };
    for (const auto &c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        const auto esperado = [](const char *e) {
            return e == std::string("x") ? QString() : QString::fromLatin1(e);
        };
        EXPECT_EQ(lectura::numeroInicial(t).aTexto(), QString::fromLatin1(c.inicial));
        EXPECT_EQ(comoTexto(lectura::reglaC(t)), comoTexto(lectura::numeroInicialLeido(t)));
        if (lectura::numeroInicialLeido(t)) {
            EXPECT_EQ(lectura::numeroInicialLeido(t)->aTexto(), QString::fromLatin1(c.inicial));
        }
        EXPECT_EQ(comoTexto(lectura::lecturaRegional(t)), esperado(c.regional));
        EXPECT_EQ(comoTexto(lectura::reglaA(t)), esperado(c.a));
        EXPECT_EQ(comoTexto(lectura::reglaB(t)), esperado(c.b));
    }
}

// What a column keeps: its largest magnitude, its sign and its decimals; a text too long for
// the decimal type is told apart from one that is no number.
TEST_F(LecturaNumeros, LoQueGuardaUnaColumna)
{
    using lectura::Medida;
    using lectura::Rechazo;
    const auto d = [](const char *t) { return Decimal::desdeTexto(QLatin1String(t)).value(); };
    const struct
    {
        const char *valor;
        Medida medida;
        Rechazo rechazo;
    } casos[] = {
        {"99999999999999.9999", Medida::decimal(), Rechazo::Ninguno},
        {"100000000000000", Medida::decimal(), Rechazo::Grande},
        {"-100000000000000", Medida::decimal(true), Rechazo::Grande},
        {"-0.5", Medida::decimal(), Rechazo::Negativo},
        {"-0.5", Medida::decimal(true), Rechazo::Ninguno},
        {"2147483647", Medida::entero(), Rechazo::Ninguno},
        {"2147483648", Medida::entero(), Rechazo::Grande},
        {"2.5", Medida::entero(), Rechazo::Decimales},
        {"1.99", Medida::dinero(), Rechazo::Ninguno},
        {"1.999", Medida::dinero(), Rechazo::Decimales},
        {"-1", Medida::dinero(), Rechazo::Negativo},
    };
    for (const auto &c : casos)
        EXPECT_EQ(lectura::revisar(d(c.valor), c.medida), c.rechazo) << c.valor;
    for (const char *t : {"999999999999999", "-1.000.000.000.000.000", "99999999999999999999x"})
        EXPECT_EQ(lectura::rechazoDeTexto(QLatin1String(t)), Rechazo::Grande) << t;
    for (const char *t : {"", "abc", "12x", "1,2,3"})
        EXPECT_EQ(lectura::rechazoDeTexto(QLatin1String(t)), Rechazo::NoEsNumero) << t;
    EXPECT_EQ(lectura::textoRechazo(Rechazo::Grande, QStringLiteral("Cupo"), Medida::entero()),
              QStringLiteral("El valor de \"Cupo\" es demasiado grande: se pueden guardar hasta "
                             "2.147.483.647; no se guardó ningún cambio."));
}

// A workstation whose decimal separator is the point reads its own format.
TEST_F(LecturaNumeros, LecturaRegionalConPunto)
{
    regional::usar(regional::formatoDeLocale(QStringLiteral("en_US")));
    const struct { const char *texto; const char *valor; } casos[] = {
        {"1,250.5", "1250.5"}, {"2.5", "2.5"}, {"2,5", "x"}, {"-0.75", "-0.75"},
    };
    for (const auto &c : casos) {
        const auto v = lectura::lecturaRegional(QString::fromLatin1(c.texto));
        EXPECT_EQ(v ? v->aTexto() : QStringLiteral("x"), QString::fromLatin1(c.valor))
            << c.texto;
    }
}

// Rule boxes of a dividend rule set become the text to store, with a point.
TEST_F(LecturaNumeros, CajasDeReglas)
{
    const struct { const char *texto; bool cero; const char *guardado; } casos[] = {
        {"2,50", false, "2.5"}, {"2.5", false, "2.5"}, {"007", false, "7"},
        {"0,5", false, "0.5"}, {"-1,5", false, "-1.5"}, {"-1", false, "-1"},
        {"0", false, "0"}, {"", false, ""}, {"2,5x", false, "x"},
        {"0,0", true, "0"}, {"", true, "x"}, {"1,25", true, "1.25"}, {"-2", true, "-2"},
    };
    for (const auto &c : casos) {
        const auto v = lectura::textoRegla(QString::fromLatin1(c.texto), c.cero);
        EXPECT_EQ(v ? *v : QStringLiteral("x"), QString::fromLatin1(c.guardado)) << c.texto;
    }
    EXPECT_EQ(comoTexto(lectura::numeroInicialConComa(QStringLiteral("2,5"))),
              QStringLiteral("2.5"));
    EXPECT_EQ(comoTexto(lectura::numeroInicialConComa(QString())), QStringLiteral("0"));
}

// A whole number typed in a box: the number at the start, a half to the even neighbour.
TEST_F(LecturaNumeros, EnteroInicialAlParMasCercano)
{
    const struct
    {
        const char *texto;
        int entero;
    } casos[] = {{"2.5", 2},   {"3.5", 4},     {"2,5", 2},     {"3,5", 3},  {"05", 5},
                 {"4.51", 5},  {"4.49", 4},    {"201", 201},   {"", 0},     {"abc", 0},
                 {"-2.5", -2}, {"-3.5", -4},   {"0.5", 0},     {"1.5", 2},  {" 7 dias", 7},
                 {"99999999999999", std::numeric_limits<int>::max()}};
    for (const auto &c : casos)
        EXPECT_EQ(lectura::enteroInicial(QString::fromLatin1(c.texto)), c.entero) << c.texto;
    EXPECT_EQ(lectura::enteroMitadPar(*Decimal::desdeTexto(QStringLiteral("40000.6"))),
              Decimal(40001));
}

TEST_F(LecturaNumeros, CodigosDeListas)
{
    const struct { const char *texto; int siNo; int fijo; } textos[] = {
        {"SI", 1, 1}, {"si", 0, 1}, {"NO", 0, 1}, {"SI ", 0, 1}, {"", 0, 1},
        {"Fijo", 0, 0}, {"fijo", 0, 1}, {"+ Casa", 0, 1},
    };
    for (const auto &c : textos) {
        EXPECT_EQ(lectura::codigoSiNo(QString::fromLatin1(c.texto)), c.siNo) << c.texto;
        EXPECT_EQ(lectura::codigoFijo(QString::fromLatin1(c.texto)), c.fijo) << c.texto;
    }
    const struct { odbc::Valor valor; const char *siNo; const char *fijo; } valores[] = {
        {odbc::Valor(1), "SI", "+ Casa"}, {odbc::Valor(0), "NO", "Fijo"},
        {odbc::Valor(2), "NO", "+ Casa"}, {odbc::Valor::nulo(), "NO", "+ Casa"},
        {odbc::Valor(*Decimal::desdeTexto(QStringLiteral("1.0"))), "SI", "+ Casa"},
    };
    for (const auto &c : valores) {
        EXPECT_EQ(lectura::textoSiNo(c.valor), QString::fromLatin1(c.siNo));
        EXPECT_EQ(lectura::textoFijo(c.valor), QString::fromLatin1(c.fijo));
    }
}

} // namespace
