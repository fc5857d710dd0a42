/*
 * Checks the ticket code and the scrambled keys built from it or from race data. Expected codes
 * are literals, while expected keys are recomputed by a local scramble using the addend from the
 * settings, so a change in key composition or byte arithmetic shows up as a mismatch.
 */
#include "soporte/bd_prueba.h"

#include "taquilla/llaves.h"
#include "plataforma/ajustes.h"
#include "plataforma/texto1252.h"

namespace {

// The scramble written out again here, independently of the program's routine.
QString revolver(const QString &texto, const QString &llave, int sumando)
{
    // Sums work on encoded bytes, not on QString's UTF-16 units. The key must not be empty, since
    // the modulo below would divide by zero.
    const QByteArray t = texto1252::codificar(texto);
    const QByteArray k = texto1252::codificar(llave);
    QByteArray r;
    for (int i = 1; i <= t.size(); ++i) {
        // Past the key's end the position restarts at 2, not 1: a 3-byte key is read as 1, 2, 3,
        // 2, 3, 1, 2.
        const int p = i <= k.size() ? i : (i % k.size()) + 1;
        int s = uchar(t[i - 1]) + uchar(k[p - 1]) + sumando;
        // Wraps the sum into one byte: 200 + 100 + 5 = 305 becomes 49.
        if (s > 255)
            s -= 256;
        r.append(char(s));
    }
    return texto1252::decodificar(r);
}

} // namespace

// The settings file of PruebaBD fixes the scramble key and addend of the test.
class LlavesGanadores : public PruebaBD
{
};

TEST_F(LlavesGanadores, TicketCodes)
{
    struct Caso { int inicial; const char *grupo; QDate fecha; qint64 numero; const char *codigo; };
    // Month and day take two digits but the number is unpadded: 1, 03, 05, 407 gives 10305407. The
    // first argument decides whether the prefix is 1 or the whole CH1.
    const Caso casos[] = {
        {0, "CH1", QDate(2026, 3, 5), 407, "10305407"},
        {0, "CH1", QDate(2026, 12, 31), 1, "112311"},
        {1, "CH1", QDate(2026, 3, 5), 407, "CH10305407"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(taquilla::CodigoBoleto(taquilla::prefijoBoleto(c.inicial,
                                                                   QString::fromLatin1(c.grupo)),
                                          c.fecha, c.numero),
                  QString::fromLatin1(c.codigo));
    }
}

TEST_F(LlavesGanadores, SaleKeysAreTheCodeScrambledUnderFieldPlusCentrePlusCode)
{
    const int sumando = Ajustes::instancia().sumandoEncriptacion();
    const QString codigo = QStringLiteral("10305407");
    // 2.50 must enter its key as 2.5, without the trailing zero.
    const auto k = taquilla::Llaves_Control(codigo, QStringLiteral("CH1"), 7,
                                             *Decimal::desdeTexto(QStringLiteral("2.50")), 12);
    EXPECT_EQ(k.llave, revolver(codigo, QStringLiteral("7CH110305407"), sumando));
    EXPECT_EQ(k.llave2, revolver(codigo, QStringLiteral("2.5CH110305407"), sumando));
    EXPECT_EQ(k.llave5, revolver(codigo, QStringLiteral("12CH110305407"), sumando));
    EXPECT_NE(k.llave, k.llave5);
}

TEST_F(LlavesGanadores, RaceProcessingKeysUseTheInstallationKey)
{
    const int sumando = Ajustes::instancia().sumandoEncriptacion();
    const QString llave = Ajustes::instancia().claveEncriptacion();
    const Decimal dividendo = *Decimal::desdeTexto(QStringLiteral("3.40"));
    EXPECT_EQ(taquilla::llaveDividendo(dividendo), revolver(QStringLiteral("3.4"), llave, sumando));
    EXPECT_EQ(taquilla::llaveCarrera(5, QStringLiteral("CH1")),
              revolver(QStringLiteral("5CH1"), llave, sumando));
    // The dividend must survive scrambling and unscrambling, and a bare "0" must yield no value.
    EXPECT_EQ(taquilla::dividendoDeLlave(taquilla::llaveDividendo(dividendo)), dividendo);
    EXPECT_FALSE(taquilla::dividendoDeLlave(QStringLiteral("0")).has_value());
}
