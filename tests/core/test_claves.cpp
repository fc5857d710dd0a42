/*
 * Checks how passwords are stored and verified in two forms: a salted libsodium hash and the older
 * text made by Encriptar. claves::comprobar takes the typed password and the stored value and
 * answers two things, whether they match and whether the stored value should be replaced by a new
 * hash. Replacement is expected only after a match, for the old form or for a hash made with
 * weaker parameters.
 */
#include "core/claves.h"
#include "core/encriptacion.h"
#include "plataforma/ajustes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

TEST(Claves, HashVerificaYNoPideReemplazo)
{
    for (const QString &clave : {QStringLiteral("secreta1"), QStringLiteral("Contraseña€ 9"),
                                 QString()}) {
        const QString h = claves::hash(clave);
        EXPECT_TRUE(claves::esHash(h));
        // Every string contains the empty one, so the empty password is left out of this check.
        EXPECT_FALSE(h.contains(clave) && !clave.isEmpty());
        // The last two arguments serve the old form; a hash must verify whatever they are.
        const claves::Comprobacion ok = claves::comprobar(clave, h, QStringLiteral("x"), 1);
        EXPECT_TRUE(ok.valida);
        EXPECT_FALSE(ok.reemplazar);
        const claves::Comprobacion mal =
            claves::comprobar(clave + u'x', h, QStringLiteral("x"), 1);
        EXPECT_FALSE(mal.valida);
        EXPECT_FALSE(mal.reemplazar);
    }
}

TEST(Claves, HashConSal)
{
    const QString a = claves::hash(QStringLiteral("1234"));
    const QString b = claves::hash(QStringLiteral("1234"));
    // Each hash carries its own random salt, so equal passwords cannot be found by comparing
    // stored values.
    EXPECT_NE(a, b);
    EXPECT_TRUE(claves::comprobar(QStringLiteral("1234"), b, QString(), 1).valida);
    EXPECT_FALSE(claves::comprobar(QStringLiteral("1235"), a, QString(), 1).valida);
}

TEST(Claves, FormaAntiguaVerificaYPideReemplazo)
{
    QTemporaryDir dir;
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    const Ajustes &a = Ajustes::instancia();
    const QString almacenada = Encriptar(QStringLiteral("Maria2024"), a.claveEncriptacion());
    EXPECT_FALSE(claves::esHash(almacenada));

    // No key is passed, so comprobar must use the one from Ajustes, the same that scrambled the
    // value above.
    const claves::Comprobacion ok = claves::comprobar(QStringLiteral("Maria2024"), almacenada);
    EXPECT_TRUE(ok.valida);
    EXPECT_TRUE(ok.reemplazar);

    // Wrong case, one character short, one too many, and nothing typed.
    const struct { const char *tecleada; } malas[] = {{"maria2024"}, {"Maria202"}, {"Maria20245"},
                                                      {""}};
    for (const auto &m : malas) {
        const claves::Comprobacion r =
            claves::comprobar(QString::fromLatin1(m.tecleada), almacenada);
        EXPECT_FALSE(r.valida) << m.tecleada;
        // Asking for replacement here would let a wrong password take the place of the stored one.
        EXPECT_FALSE(r.reemplazar) << m.tecleada;
    }
}

TEST(Claves, FormaAntiguaConTodoCodigo)
{
    // A scrambled value may hold any code, 0 included.
    const QString llave = QStringLiteral("AbCdEfGh12");
    QString clave;
    // 39 letters, longer than the key, so the key has to be used more than once.
    for (int i = 1; i < 40; ++i)
        clave += QChar(u'A' + i % 26);
    for (int sumando : {1, 64, 128}) {
        const QString almacenada = Encriptar(clave, llave, sumando);
        EXPECT_TRUE(claves::comprobar(clave, almacenada, llave, sumando).valida);
        // Always another value within 1 to 128: 1 gives 2, 64 gives 65 and 128 gives 1.
        EXPECT_FALSE(claves::comprobar(clave, almacenada, llave, sumando % 128 + 1).valida);
    }
}

TEST(Claves, HashConParametrosViejosPideReemplazo)
{
    // sodium_init returns 1 when the library was already initialised, so only a negative value is
    // a failure.
    ASSERT_GE(sodium_init(), 0);
    char viejo[crypto_pwhash_STRBYTES];
    // The hash string records its own limits. These are the lowest allowed, so it still verifies
    // but is reported for replacement.
    ASSERT_EQ(crypto_pwhash_str(viejo, "abc", 3, crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN), 0);
    const claves::Comprobacion r =
        claves::comprobar(QStringLiteral("abc"), QString::fromLatin1(viejo), QString(), 1);
    EXPECT_TRUE(r.valida);
    EXPECT_TRUE(r.reemplazar);
}

} // namespace
