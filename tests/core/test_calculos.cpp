/*
 * Checks the key filters and the rounding of text and numbers to whole-number text. A key filter
 * takes a key code and gives back the code to use, or 0 to drop the key; the tests sweep the code
 * page against an expected rule and then pin single keys with fixed rows. The expected values for
 * the letter filters are built with Mayusculas, so those sweeps lean on its own test. The rounding
 * tests also switch the regional format, which is shared state and is put back after each of them.
 */
#include "core/calculos.h"
#include "plataforma/regional.h"
#include "plataforma/texto1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

struct FiltroDigitos
{
    const char *nombre;
    std::function<int(int)> filtro;
    const char *aceptados; // besides Backspace, Enter and the digits
};

TEST(FiltrosDeTeclas, FiltrosDeDigitosSobreTodaLaPagina)
{
    const FiltroDigitos filtros[] = {
        {"Solo_Numeros", Solo_Numeros, ""},
        {"Solo_NumerosSigno", Solo_NumerosSigno, ",-"},
        {"Solo_NumerosComa", Solo_NumerosComa, ","},
    };
    for (const FiltroDigitos &f : filtros) {
        SCOPED_TRACE(f.nombre);
        // The list ends at the terminating NUL of the literal, so code 0 is not in it; its
        // expected result is 0 either way.
        const QByteArray aceptados = QByteArray("0123456789\b\r") + f.aceptados;
        // One step past each end of the page: -1 and 256 must also give 0.
        for (int codigo = -1; codigo <= 256; ++codigo) {
            const bool pasa = codigo >= 0 && codigo < 256 && aceptados.contains(char(codigo));
            EXPECT_EQ(f.filtro(codigo), pasa ? codigo : 0) << "código " << codigo;
        }
    }
    // The cases people get wrong.
    EXPECT_EQ(Solo_Numeros('.'), 0);
    EXPECT_EQ(Solo_Numeros(','), 0);
    EXPECT_EQ(Solo_NumerosSigno('+'), 0);
    EXPECT_EQ(Solo_NumerosSigno('.'), 0);
    EXPECT_EQ(Solo_NumerosComa('-'), 0);
}

TEST(FiltrosDeTeclas, Mayusculas)
{
    // A fixed offset of 32 would not do: 241 - 32 = 209 holds for ñ, but š goes from 154 to 138
    // and ÿ from 255 to 159.
    const struct { int tecla; int esperada; } casos[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'5', '5'}, {' ', ' '}, {8, 8}, {13, 13}, {0, 0},
        {241, 209},  // ñ -> Ñ
        {209, 209},  // Ñ
        {233, 201},  // é -> É
        {252, 220},  // ü -> Ü
        {154, 138},  // š -> Š
        {156, 140},  // œ -> Œ
        {158, 142},  // ž -> Ž
        {255, 159},  // ÿ -> Ÿ
        {223, 223},  // ß has no single upper-case letter
        {181, 181},  // µ: its upper case is not in the page
        {247, 247},  // ÷
        {'-', '-'}, {'.', '.'},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Mayusculas(c.tecla), c.esperada) << "código " << c.tecla;
}

TEST(FiltrosDeTeclas, SoloLetras)
{
    // The ranges let through 96, just below 'a', and the single codes 164, 165 and 255, but not
    // 241 (ñ) or 233 (é).
    const auto pasa = [](int c) {
        return (c >= 0 && c <= 32) || (c >= 48 && c <= 57) || (c >= 65 && c <= 90)
               || (c >= 96 && c <= 122) || c == 164 || c == 165 || c == 255;
    };
    for (int codigo = 0; codigo < 256; ++codigo) {
        // A key that passes is also upper-cased, so 255 is expected to come out as 159.
        const int esperado = pasa(codigo) ? Mayusculas(codigo) : 0;
        EXPECT_EQ(Solo_Letras(codigo), esperado) << "código " << codigo;
    }
    const struct { int tecla; int esperada; } casos[] = {
        {'a', 'A'}, {'7', '7'}, {' ', ' '}, {8, 8}, {13, 13}, {'Q', 'Q'},
        {'-', 0}, {'%', 0}, {241, 0}, {209, 0}, {233, 0}, {'_', 0}, {'{', 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Solo_Letras(c.tecla), c.esperada) << "código " << c.tecla;
}

// Names: Solo_Letras plus the letters of Spanish names, upper-cased; nothing else of the page.
TEST(FiltrosDeTeclas, SoloLetrasNombre)
{
    const QString espanol = QStringLiteral("áéíóúüñÁÉÍÓÚÜÑ");
    for (int codigo = 0; codigo < 256; ++codigo) {
        const bool letra = espanol.contains(texto1252::caracter(codigo));
        const int esperado = letra ? Mayusculas(codigo) : Solo_Letras(codigo);
        EXPECT_EQ(Solo_LetrasNombre(codigo), esperado) << "código " << codigo;
    }
    // 232 (è) is a letter of the page but not in the list above, so it is dropped.
    const struct { int tecla; int esperada; } casos[] = {
        {233, 201}, {241, 209}, {209, 209}, {252, 220}, {'a', 'A'}, {',', 0}, {232, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Solo_LetrasNombre(c.tecla), c.esperada) << "código " << c.tecla;
}

TEST(Redondear, Textos)
{
    // The digits after the first separator, comma or point, are read as a whole number, and 5 or
    // more adds one: "12,05" reads 5 and gives 13, "12,04" reads 4 and gives 12, "1.234,5" reads
    // 2345 and gives 2. Adding one moves negatives towards zero, so "-3,5" gives -2.
    const struct { const char *texto; const char *esperado; } casos[] = {
        {"12,4", "12"}, {"12,5", "13"}, {"12,05", "13"}, {"12,25", "13"}, {"12,04", "12"},
        {"12", "12"}, {"", "0"}, {"1.234,5", "2"}, {"12.5", "13"}, {"12.49", "13"},
        {"0,4999", "1"}, {"0,0004", "0"}, {"0,00000000000000000000005", "1"},
        {"0,5", "1"}, {",5", "1"}, {"7,", "7"}, {"7,000", "7"},
        {"1,2,5", "2"}, // later separators are skipped: the fraction digits are "25"
        {"-3,5", "-2"}, {"-3,4", "-3"},
        {"32766,5", "32767"}, {"32767", "32767"}, {"-32768", "-32768"}, {"-32768,9", "-32767"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Redondear(QString::fromUtf8(c.texto)), QString::fromLatin1(c.esperado))
            << "texto \"" << c.texto << "\"";
    }
}

TEST(Redondear, Fallos)
{
    // The result must fit in 16 bits: 32767 + 1 fails, and "99999,1" fails on its whole part
    // although its fraction adds nothing.
    for (const char *t : {"32767,5", "32768", "-32769", "99999,1", "1E+20"})
        EXPECT_THROW(Redondear(QString::fromLatin1(t)), std::overflow_error) << t;
    for (const char *t : {"abc", "1x,5", "12,5x", "-", "12,-5"})
        EXPECT_THROW(Redondear(QString::fromLatin1(t)), std::invalid_argument) << t;
}

class RedondearNumeros : public ::testing::Test
{
protected:
    // The format set with regional::usar outlives a test, so the default one is restored even when
    // an expectation failed.
    void TearDown() override { regional::usar(regional::Formato()); }
};

TEST_F(RedondearNumeros, PasanPorLaConversionSimple)
{
    // The double 0.1 + 0.2 is slightly above 0.3; written with all its digits, the fraction would
    // read far more than 5 and give 1.
    const struct { double numero; const char *esperado; } casos[] = {
        {0.1 + 0.2, "0"},  // written "0,3"
        {12.5, "13"}, {12.05, "13"}, {12.4, "12"}, {2.675, "3"}, {0, "0"}, {1234, "1234"},
        {0.000015, "1"},   // "0,000015": the fraction digits read 15
        {0.00001, "0"},    // "0,00001"
        {32766.5, "32767"},
    };
    // One locale writes a decimal comma and the other a point; the results must be the same.
    for (const char *locale : {"es_VE", "en_US"}) {
        regional::usar(regional::formatoDeLocale(QString::fromLatin1(locale)));
        for (const auto &c : casos) {
            EXPECT_EQ(Redondear(c.numero), QString::fromLatin1(c.esperado))
                << locale << " " << c.numero;
        }
    }
    EXPECT_THROW(Redondear(32767.5), std::overflow_error);
    EXPECT_THROW(Redondear(1e20), std::overflow_error);
}

} // namespace
