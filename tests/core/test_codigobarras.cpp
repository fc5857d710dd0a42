/*
 * Checks the bar code patterns and their drawing. The encoders turn text into a string of digits,
 * each the width in modules of a bar or a space by turns, and Dibujar_CodigoBarras prepares the
 * text, encodes it and puts one box per bar on a surface. Three kinds of evidence are used:
 * patterns worked out by hand, a reader written here that turns recorded boxes back into text, and
 * the output of the zint program. The last test paints on an image and looks at single pixels.
 */
#include "core/codigobarras.h"
#include "plataforma/impresion/superficie.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Widths of bar, space, bar and so on, 11 modules in total. The stop pattern below has seven
// elements and 13 modules, so the symbol ends with a bar.
const QString InicioB = QStringLiteral("211214");
const QString Parada = QStringLiteral("2331112");

TEST(CodigoBarras, Codigo128Vectores)
{
    // The value of a character is its code less 32, so "1" is 17. The check adds 104 for the start
    // and each value times its position, modulo 103, and goes just before the stop.
    const struct { QString texto; QString patron; } casos[] = {
        // (104 + 17 x 1 + 18 x 2) mod 103 = 54
        {QStringLiteral("12"), InicioB + "123221" "223211" "311123" + Parada},
        // "l" is 76, check 180 mod 103 = 77; "I" is 41, check 145 mod 103 = 42
        {QStringLiteral("l"), InicioB + "221114" "413111" + Parada},
        {QStringLiteral("I"), InicioB + "231311" "112133" + Parada},
        // empty: the check of 104 mod 103 = 1
        {QString(), InicioB + "222122" + Parada},
        // "ñ" is left out but counts a position: 104 + 17 x 1 + 18 x 3 = 175 -> 72
        {QStringLiteral("1ñ2"), InicioB + "123221" "223211" "122411" + Parada},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Codigo128(c.texto), c.patron) << c.texto.toStdString();
}

TEST(CodigoBarras, Codigo128Desborde)
{
    // "~" is 94: 94 x 348 = 32712 fits, 94 x 349 = 32806 does not.
    EXPECT_NO_THROW(Codigo128(QString(348, u'~')));
    // The limit applies to each product and not to the sum: 348 tildes add up to 94 x 60726 and
    // still pass above.
    EXPECT_THROW(Codigo128(QString(349, u'~')), std::overflow_error);
    // Spaces are value 0 and never overflow.
    EXPECT_NO_THROW(Codigo128(QString(1000, u' ')));
}

TEST(CodigoBarras, OtrasSimbologias)
{
    // Code 39 and Codabar: start, each character with a narrow gap, stop.
    const QString asterisco = QStringLiteral("121121211");
    // A character has nine elements and so ends in a bar; the "1" between characters is the narrow
    // space that keeps two bars from touching.
    EXPECT_EQ(Codigo39(QStringLiteral("A-")),
              asterisco + "1" "211112112" "1" "121111212" "1" + asterisco);
    EXPECT_EQ(Codigo39(QString()), asterisco + "1" + asterisco);
    // The encoder skips what it has no pattern for, lower-case letters included; upper-casing is
    // done by the drawing function.
    EXPECT_EQ(Codigo39(QStringLiteral("a_")), asterisco + "1" + asterisco);
    const QString a = QStringLiteral("1122121");
    EXPECT_EQ(Codabar(QStringLiteral("0")), a + "1" "1111122" "1" + a);
    // The "x" is skipped without leaving an extra gap.
    EXPECT_EQ(Codabar(QStringLiteral("0x")), Codabar(QStringLiteral("0")));
    // 2 of 5: start, bars of the first digit with spaces of the second, stop.
    // 1 = 31113 as bars, 2 = 13113 as spaces.
    EXPECT_EQ(Codigo2de5(QStringLiteral("12")), QStringLiteral("1111" "3113111133" "311"));
    // With no pairs, only the start "1111" and the stop "311" are left.
    EXPECT_EQ(Codigo2de5(QString()), QStringLiteral("1111311"));
    EXPECT_THROW(Codigo2de5(QStringLiteral("1a")), std::invalid_argument);
    // Digits go in pairs, one as bars and one as spaces, so the encoder refuses an odd count. The
    // drawing function adds a zero beforehand.
    EXPECT_THROW(Codigo2de5(QStringLiteral("123")), std::invalid_argument);
    EXPECT_THROW(Codigo2de5(QString(22, u'1')), std::length_error);
}

// ---- Drawing

QList<QRectF> dibujar(const QString &simbologia, const QString &texto, int angosto = 15,
                      double alto = 900, double izquierda = 600, double arriba = 2500)
{
    // This surface keeps the boxes in a list instead of painting them, so that positions can be
    // compared as numbers.
    SuperficieRegistro s;
    Dibujar_CodigoBarras(simbologia, texto, s, angosto, alto, izquierda, arriba);
    return s.cajas;
}

// A space is drawn 1.3 times as wide as a bar of the same modules: with 15 twips a module, one
// space is 19.5, two are 39 and four are 78.
TEST(CodigoBarras, DibujaBarrasYEspaciosDeAnchoCorregido)
{
    // Start B "211214": bar 2, space 1, bar 1, space 2, bar 1, space 4.
    const QList<QRectF> cajas = dibujar(QStringLiteral("128"), QStringLiteral("12"));
    // Stops the test if there are too few boxes for the indexes below.
    ASSERT_GE(cajas.size(), 4);
    EXPECT_EQ(cajas[0], QRectF(600, 2500, 30, 900));
    EXPECT_EQ(cajas[1], QRectF(600 + 30 + 19.5, 2500, 15, 900));
    EXPECT_EQ(cajas[2], QRectF(649.5 + 15 + 39, 2500, 15, 900));
    // Next character "123221" begins after the four-module space: 78 twips.
    EXPECT_EQ(cajas[3], QRectF(703.5 + 15 + 78, 2500, 15, 900));
    // One box per bar: (6 x 4 + 7) elements, 16 of them bars.
    EXPECT_EQ(cajas.size(), 16);
}

TEST(CodigoBarras, PreparaElTextoSegunLaSimbologia)
{
    // Code 39 is upper-cased before it is encoded; without that the letters would be skipped.
    EXPECT_EQ(dibujar(QStringLiteral("39"), QStringLiteral("ab-1")),
              dibujar(QStringLiteral("39"), QStringLiteral("AB-1")));
    EXPECT_EQ(dibujar(QStringLiteral("39"), QStringLiteral("AB_1")),
              dibujar(QStringLiteral("39"), QStringLiteral("AB1")));
    EXPECT_EQ(dibujar(QStringLiteral("Codabar"), QStringLiteral("a1b")),
              dibujar(QStringLiteral("Codabar"), QStringLiteral("A1B")));
    // An odd count of digits gets a zero at the end, not at the start, so 123 is drawn as 1230.
    EXPECT_EQ(dibujar(QStringLiteral("2/5"), QStringLiteral("123")),
              dibujar(QStringLiteral("2/5"), QStringLiteral("1230")));
    EXPECT_EQ(dibujar(QStringLiteral("2/5"), QString(19, u'7')),
              dibujar(QStringLiteral("2/5"), QString(19, u'7') + u'0'));
    EXPECT_NO_THROW(dibujar(QStringLiteral("2/5"), QString(20, u'7')));
    // 20 digits are the most that fit; 21 would become 22 with the added zero.
    EXPECT_THROW(dibujar(QStringLiteral("2/5"), QString(21, u'7')), std::length_error);
    // Unlike Code 39, a character that is not a digit is an error here and is not skipped.
    EXPECT_THROW(dibujar(QStringLiteral("2/5"), QStringLiteral("12a4")), std::invalid_argument);
    // Code 128 keeps the case: "l" and "L" are different symbols.
    EXPECT_NE(dibujar(QStringLiteral("128"), QStringLiteral("l")),
              dibujar(QStringLiteral("128"), QStringLiteral("L")));
    // The symbology is compared exactly.
    EXPECT_TRUE(dibujar(QStringLiteral("codabar"), QStringLiteral("1")).isEmpty());
    // An unknown symbology draws nothing and throws nothing.
    EXPECT_TRUE(dibujar(QStringLiteral("EAN13"), QStringLiteral("1")).isEmpty());
}

// An independent Code 128 reader: measures the boxes back into modules and reads set B with
// the symbol table of the standard written as bars (1) and spaces (0).
const char *const modulos128[103] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",
    "11110101110", 
};
// The start widths 211214 written out module by module: 11 0 1 00 1 0000. The stop below is
// 2331112 in the same way.
const QString InicioBBits = QStringLiteral("11010010000");
const QString ParadaBits = QStringLiteral("1100011101011");

// Gives the text back, or nullopt when a width is not a whole number of modules, the frame is
// wrong, a symbol is unknown or the check does not agree. For an empty text it returns an empty
// string, not nullopt, since the check symbol is still there.
std::optional<QString> leer128(const QList<QRectF> &cajas, double angosto)
{
    QString bits;
    for (qsizetype i = 0; i < cajas.size(); ++i) {
        const double barra = cajas[i].width() / angosto;
        if (std::fabs(barra - std::round(barra)) > 1e-9)
            return std::nullopt;
        bits += QString(int(std::round(barra)), u'1');
        // There is no space after the last bar, so only the gaps between boxes are measured.
        if (i + 1 < cajas.size()) {
            // Divides by the widened module, 19.5 twips for 15. The gap is a difference of
            // coordinates built up with the factor 1.3, which a double cannot hold exactly, hence
            // a wider tolerance than for the bars.
            const double espacio = (cajas[i + 1].left() - cajas[i].right()) / (angosto * 1.3);
            if (std::fabs(espacio - std::round(espacio)) > 1e-6)
                return std::nullopt;
            bits += QString(int(std::round(espacio)), u'0');
        }
    }
    // Start and symbols take 11 modules each and the stop 13: for "1" that is 11 + 11 + 11 + 13 =
    // 46, and 46 - 13 = 33 divides by 11.
    if (!bits.startsWith(InicioBBits) || !bits.endsWith(ParadaBits)
        || (bits.size() - ParadaBits.size()) % 11 != 0) {
        return std::nullopt;
    }
    QList<int> valores;
    // Begins after the start symbol and ends where the stop begins: in the 46 modules of "1" it
    // visits 11 and 22 and leaves at 33.
    for (qsizetype p = 11; p + ParadaBits.size() < bits.size(); p += 11) {
        const QString simbolo = bits.mid(p, 11);
        int v = -1;
        for (int k = 0; k < 103; ++k) {
            if (simbolo == QLatin1String(modulos128[k]))
                v = k;
        }
        if (v < 0)
            return std::nullopt;
        valores.append(v);
    }
    if (valores.isEmpty())
        return std::nullopt;
    // The last symbol is the check and must come off before the sum, or it would be read as text.
    const int control = valores.takeLast();
    int suma = 104;
    QString texto;
    for (int i = 0; i < valores.size(); ++i) {
        suma += valores[i] * (i + 1);
        // 94 is "~", code 126; higher values stand for no printable character in set B.
        if (valores[i] > 94)
            return std::nullopt;
        texto += QChar(valores[i] + 32);
    }
    if (suma % 103 != control)
        return std::nullopt;
    return texto;
}

TEST(CodigoBarras, CodigoDeBoletoSeLeeDeVuelta)
{
    // The last string holds the punctuation of the set, and "lI0O-." characters that are easily
    // confused.
    const char *codigos[] = {"10305407", "1", "11231999999", "A70101", "CH0512345", "lI0O-.",
                             " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"};
    const struct { double izquierda, arriba; } posiciones[] = {{600, 2500}, {1000, 3400},
                                                               {600, 2200}};
    for (const char *c : codigos) {
        // The same code is drawn at several positions, because the reader uses only widths and
        // gaps and must not depend on where the symbol starts.
        for (const auto &pos : posiciones) {
            const QString codigo = QString::fromLatin1(c);
            const QList<QRectF> cajas =
                dibujar(QStringLiteral("128"), codigo, 15, 900, pos.izquierda, pos.arriba);
            ASSERT_FALSE(cajas.isEmpty());
            EXPECT_EQ(cajas.first().left(), pos.izquierda);
            for (const QRectF &caja : cajas) {
                EXPECT_EQ(caja.top(), pos.arriba);
                EXPECT_EQ(caja.height(), 900);
            }
            EXPECT_EQ(leer128(cajas, 15), std::optional<QString>(codigo)) << c;
        }
    }
    // The reader does notice a damaged symbol.
    QList<QRectF> cajas = dibujar(QStringLiteral("128"), QStringLiteral("10305407"));
    // One module wider, with the left edge kept, so the next gap loses 15 twips. That is 0.77 of a
    // 19.5 twip space module, so it is no longer whole and the reader gives up.
    cajas[5].setWidth(cajas[5].width() + 15);
    EXPECT_EQ(leer128(cajas, 15), std::nullopt);
}

// ---- Zint as a second, independent source of the symbol tables.

QString patronZint(int simbologia, const QString &datos)
{
    QProcess p;
    p.start(QStringLiteral("zint"), {QStringLiteral("-b"), QString::number(simbologia),
                                     QStringLiteral("--dump"), QStringLiteral("-d"), datos});
    // A missing program, a run of more than ten seconds and a bad exit code all end here. The text
    // returned can never equal a pattern, so the comparison fails and shows the reason.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QStringLiteral("zint falló: ") + QString::fromUtf8(p.readAllStandardError());
    // Hexadecimal digits of the modules, 1 a bar; a last lone digit holds four modules.
    QString bits;
    // simplified() turns line breaks into single spaces, so groups on several lines split alike.
    for (const QByteArray &h : p.readAllStandardOutput().simplified().split(' ')) {
        // Padded to four bits per digit, because leading zeros are modules of a space: "04" must
        // give 00000100 and not 100.
        bits += QStringLiteral("%1").arg(h.toUInt(nullptr, 16), int(h.size()) * 4, 2,
                                         QLatin1Char('0'));
    }
    // A symbol ends in a bar, so zeros at the end only fill up the last digit.
    while (bits.endsWith(u'0'))
        bits.chop(1);
    QString patron;
    // Turns runs of equal modules into their lengths, the form our encoders use: 11010010000
    // becomes 211214.
    for (qsizetype i = 0; i < bits.size();) {
        qsizetype j = i;
        while (j < bits.size() && bits[j] == bits[i])
            ++j;
        patron += QString::number(j - i);
        i = j;
    }
    return patron;
}

TEST(CodigoBarras, CoincideConZint)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zint")).isEmpty())
        << "These tests need the zint program (Debian package zint).";
    // Zint symbologies: 60 Code 128 set B, 8 Code 39, 3 Interleaved 2 of 5, 18 Codabar.
    QStringList textos128 = {QStringLiteral("10305407"), QStringLiteral("Zz ~")};
    // Covers the 95 characters from 32 to 126 in four pieces, three of 24 and a last one of 23.
    for (char16_t c = 32; c < 127; c += 24) {
        QString trozo;
        for (char16_t d = c; d < c + 24 && d < 127; ++d)
            trozo += QChar(d);
        textos128.append(trozo);
    }
    for (const QString &t : textos128)
        EXPECT_EQ(Codigo128(t), patronZint(60, t)) << t.toStdString();
    // Together the four texts hold the 43 characters of Code 39.
    for (const QString &t : {QStringLiteral("0123456789"), QStringLiteral("ABCDEFGHIJKLM"),
                             QStringLiteral("NOPQRSTUVWXYZ"), QStringLiteral("-. $/+%")})
        EXPECT_EQ(Codigo39(t), patronZint(8, t)) << t.toStdString();
    // Each digit must be tried both as bars and as spaces. The first text has the even digits as
    // bars and the odd ones as spaces; the second has them the other way round.
    for (const QString &t : {QStringLiteral("0123456789"), QStringLiteral("98765432101234567890")})
        EXPECT_EQ(Codigo2de5(t), patronZint(3, t)) << t.toStdString();
    // Our encoder adds the start and stop A itself, while zint expects them in the data.
    for (const QString &t : {QStringLiteral("0123456789"), QStringLiteral("-$:/.+")})
        EXPECT_EQ(Codabar(t), patronZint(18, u'A' + t + u'A')) << t.toStdString();
    // Codabar's B, C and D are start and stop characters in zint.
    for (const QChar c : {u'B', u'C', u'D'}) {
        const QString nuestro = Codabar(c);
        const QString zint = patronZint(18, QString(c) + u'1' + c);
        // A c A against c 1 c: the middle character of ours is the start of zint's.
        EXPECT_EQ(nuestro.mid(8, 7), zint.left(7)) << c.toLatin1();
    }
}

// ---- The painter surface

TEST(CodigoBarras, SuperficiePainterPintaEnEscala)
{
    QImage imagen(200, 60, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the white tests below need a known background.
    imagen.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&imagen);
        // The scale multiplies positions and sizes alike: left 5 and top 3 become pixels 10 and 6,
        // and the height of 20 becomes 40.
        SuperficiePainter s(painter, 2.0);
        Dibujar_CodigoBarras(QStringLiteral("128"), QStringLiteral("1"), s, 1, 20, 5, 3);
    }
    // Start B at x = 5: a bar of 2 units is 4 pixels from x = 10, 40 pixels tall from y = 6.
    EXPECT_EQ(imagen.pixelColor(9, 20), QColor(Qt::white));
    EXPECT_EQ(imagen.pixelColor(10, 6), QColor(Qt::black));
    // The last pixel of the bar, which covers x 10 to 13 and y 6 to 45; the next row down must be
    // white.
    EXPECT_EQ(imagen.pixelColor(13, 45), QColor(Qt::black));
    EXPECT_EQ(imagen.pixelColor(13, 46), QColor(Qt::white));
    EXPECT_EQ(imagen.pixelColor(10, 5), QColor(Qt::white));
    // The next space: 1 unit x 1.3 = 2.6 pixels.
    EXPECT_EQ(imagen.pixelColor(15, 20), QColor(Qt::white));
}

} // namespace
