#include "core/encriptacion.h"
#include "plataforma/ajustes.h"
#include "plataforma/texto1252.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString deCodigos(std::initializer_list<int> codigos)
{
    QByteArray b;
    for (int c : codigos)
        b.append(char(c));
    return texto1252::decodificar(b);
}

QList<int> codigos(const QString &texto)
{
    QList<int> r;
    for (char c : texto1252::codificar(texto))
        r.append(uchar(c));
    return r;
}

struct Vector
{
    const char *nombre;
    QString texto;
    QString llave;
    int sumando;
    QString esperado;
};

TEST(Encriptar, VectoresConocidos)
{
    const Vector casos[] = {
        // 65 + 120 + 1 = 186, 66 + 120 + 1 = 187.
        {"una letra de llave", QStringLiteral("AB"), QStringLiteral("x"), 1,
         deCodigos({186, 187})},
        // Key of 2: positions 1, 2, then (3 mod 2) + 1 = 2.
        // 49 + 49 + 100 = 198, 50 + 50 + 100 = 200, 51 + 50 + 100 = 201.
        {"vuelve a la segunda", QStringLiteral("123"), QStringLiteral("12"), 100,
         deCodigos({198, 200, 201})},
        // 190 + 65 + 1 = 256 -> 0; 255 + 127 + 128 = 510 -> 254.
        {"suma 256 da 0", deCodigos({190}), QStringLiteral("A"), 1, deCodigos({0})},
        {"la suma mayor", deCodigos({255}), QStringLiteral("\x7f"), 128, deCodigos({254})},
        // "€" is 128 in the code page: 128 + 48 + 10 = 186.
        {"caracter de la pagina", QStringLiteral("€"), QStringLiteral("0"), 10, deCodigos({186})},
        {"texto vacio", QString(), QStringLiteral("clave"), 50, QString()},
        {"llave vacia", QStringLiteral("hola"), QString(), 50, QStringLiteral("hola")},
    };
    for (const Vector &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(codigos(Encriptar(c.texto, c.llave, c.sumando)), codigos(c.esperado));
        EXPECT_EQ(codigos(Desencriptar(c.esperado, c.llave, c.sumando)), codigos(c.texto));
    }
}

TEST(Encriptar, PosicionDeLaLlave)
{
    // Key characters with codes 1..10: the scrambled code of a 0 minus the addend is the key
    // position that scrambled it.
    const QString llave = deCodigos({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const QString ceros(21, QChar(0));
    const QList<int> posiciones = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                   2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    QList<int> obtenidas;
    for (int c : codigos(Encriptar(ceros, llave, 20)))
        obtenidas.append(c - 20);
    EXPECT_EQ(obtenidas, posiciones);

    // A one-character key scrambles every character alike.
    EXPECT_EQ(codigos(Encriptar(QStringLiteral("aaaa"), QStringLiteral("b"), 3)),
              QList<int>({198, 198, 198, 198}));
}

TEST(Encriptar, DesencriptarInvierteParaTodoCodigo)
{
    QRandomGenerator azar(20240305);
    for (int vuelta = 0; vuelta < 500; ++vuelta) {
        QByteArray t(azar.bounded(0, 64), Qt::Uninitialized);
        for (char &c : t)
            c = char(azar.bounded(256));
        if (vuelta == 0) {
            t.resize(256);
            for (int i = 0; i < 256; ++i)
                t[i] = char(i);
        }
        // ASCII keys as the system uses, and every other code too.
        QByteArray k(azar.bounded(1, 16), Qt::Uninitialized);
        for (char &c : k)
            c = char(vuelta % 2 ? azar.bounded(32, 127) : azar.bounded(256));
        const int sumando = azar.bounded(1, 129);
        const QString texto = texto1252::decodificar(t);
        const QString llave = texto1252::decodificar(k);

        const QString cifrado = Encriptar(texto, llave, sumando);
        ASSERT_EQ(cifrado.size(), texto.size());
        ASSERT_EQ(texto1252::codificar(Desencriptar(cifrado, llave, sumando)), t)
            << "vuelta " << vuelta << " sumando " << sumando;
    }
}

TEST(Encriptar, UsaElSumandoDeLaInstalacion)
{
    QTemporaryDir dir;
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    Ajustes::instancia().fijar(QStringLiteral("seguridad/sumando"), 77);
    const QString texto = QStringLiteral("10305407");
    const QString llave = QStringLiteral("5110305407");
    EXPECT_EQ(Encriptar(texto, llave), Encriptar(texto, llave, 77));
    EXPECT_NE(Encriptar(texto, llave), Encriptar(texto, llave, 76));
    EXPECT_EQ(Desencriptar(Encriptar(texto, llave), llave), texto);
}

} // namespace
