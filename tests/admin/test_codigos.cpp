#include "soporte/bd_prueba.h"

#include "core/codigo_maestro.h"
#include "plataforma/ajustes.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The codes tool run as an installer would, on a fresh home: the code typed twice through a
// pipe lands, as a hash, in the settings file the program reads.
class HerramientaCodigos : public ::testing::Test
{
protected:
    int correr(const QString &que, const QByteArray &entrada)
    {
        return servidor_prueba::correrHerramienta(QStringLiteral("hipico-codigos"), casa.path(),
                                                  {que}, entrada);
    }

    QString ini() const { return casa.filePath(QStringLiteral(".config/hipico/hipico.ini")); }

    QTemporaryDir casa;
};

TEST_F(HerramientaCodigos, EachCodeLandsAsAHashInTheProgramsSettings)
{
    const struct
    {
        const char *que;
        const char *ajuste;
    } casos[] = {
        {"dia", "seguridad/codigo_dia"},
        {"ventas", "seguridad/codigo_guardar_ventas"},
        {"maestro", "seguridad/codigo_maestro"},
        {"maestro2", "seguridad/codigo_maestro2"},
        {"bd_actual", "local/codigo_bd_actual"},
        {"bd_anterior", "local/codigo_bd_anterior"},
        {"transferencia", "gestion/codigo_transferencia"},
    };
    ASSERT_TRUE(casa.isValid());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const QString codigo = QStringLiteral("Cl4ve-") + QLatin1String(c.que);
        ASSERT_EQ(correr(QLatin1String(c.que), (codigo + u'\n' + codigo + u'\n').toUtf8()), 0);
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(codigo.toUtf8()));
        Ajustes::usarArchivo(ini());
        EXPECT_TRUE(codigo_maestro::validoEn(QLatin1String(c.ajuste), codigo));
        EXPECT_FALSE(codigo_maestro::validoEn(QLatin1String(c.ajuste), codigo.toLower()));
    }
    // Two different lines change nothing.
    ASSERT_EQ(correr(QStringLiteral("dia"), "uno\ndos\n"), 1);
    Ajustes::usarArchivo(ini());
    EXPECT_TRUE(codigo_maestro::validoEn(QStringLiteral("seguridad/codigo_dia"),
                                         QStringLiteral("Cl4ve-dia")));
    // Any other name is refused.
    EXPECT_EQ(correr(QStringLiteral("otro"), "x\nx\n"), 2);
}

// A code changed with the tool while the program runs takes effect in the running program at
// once: the new code opens its action, the old one no longer does, and a code set for the
// first time counts as set.
TEST_F(HerramientaCodigos, ACodeChangedWhileTheProgramRunsTakesEffectAtOnce)
{
    ASSERT_TRUE(casa.isValid());
    const QString transferencia = QStringLiteral("gestion/codigo_transferencia");
    const QString dia = QStringLiteral("seguridad/codigo_dia");
    ASSERT_EQ(correr(QStringLiteral("transferencia"), "Viejo-1\nViejo-1\n"), 0);
    Ajustes::usarArchivo(ini()); // the program starts
    ASSERT_TRUE(codigo_maestro::validoEn(transferencia, QStringLiteral("Viejo-1")));
    ASSERT_FALSE(codigo_maestro::fijadoEn(dia));

    ASSERT_EQ(correr(QStringLiteral("transferencia"), "Nuevo-2\nNuevo-2\n"), 0);
    ASSERT_EQ(correr(QStringLiteral("dia"), "Dia-3\nDia-3\n"), 0);
    EXPECT_FALSE(codigo_maestro::validoEn(transferencia, QStringLiteral("Viejo-1")));
    EXPECT_TRUE(codigo_maestro::validoEn(transferencia, QStringLiteral("Nuevo-2")));
    EXPECT_TRUE(codigo_maestro::fijadoEn(dia));
    EXPECT_TRUE(codigo_maestro::validoEn(dia, QStringLiteral("Dia-3")));
    // A setting the program writes meanwhile keeps the tool's change.
    Ajustes::instancia().fijar(QStringLiteral("impresion/LPT2"), QStringLiteral("/tmp/x"));
    EXPECT_TRUE(codigo_maestro::validoEn(transferencia, QStringLiteral("Nuevo-2")));
    Ajustes::usarArchivo(ini());
    EXPECT_TRUE(codigo_maestro::validoEn(transferencia, QStringLiteral("Nuevo-2")));
}

// A code an older settings file holds as typed is accepted once and replaced by its hash.
TEST_F(HerramientaCodigos, APlainStoredCodeBecomesAHashOnItsFirstMatch)
{
    ASSERT_TRUE(casa.isValid());
    Ajustes::usarArchivo(ini());
    const QString ajuste = QStringLiteral("gestion/codigo_transferencia");
    Ajustes::instancia().fijar(ajuste, QStringLiteral("Clave-9"));
    EXPECT_FALSE(codigo_maestro::validoEn(ajuste, QStringLiteral("clave-9")));
    EXPECT_EQ(Ajustes::instancia().texto(ajuste), QStringLiteral("Clave-9"));
    EXPECT_TRUE(codigo_maestro::validoEn(ajuste, QStringLiteral("Clave-9")));
    EXPECT_NE(Ajustes::instancia().texto(ajuste), QStringLiteral("Clave-9"));
    EXPECT_TRUE(codigo_maestro::validoEn(ajuste, QStringLiteral("Clave-9")));
}

} // namespace
