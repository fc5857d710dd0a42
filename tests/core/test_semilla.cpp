#include "soporte/bd_prueba.h"

#include "core/codigo_maestro.h"
#include "core/reglas_dividendo.h"
#include "plataforma/ajustes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The demo data a new user starts with (scripts/run-local.sh), written by hipico-semilla as
// the program's own account into an empty central database.
class Semilla : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                                   basedatos + QStringLiteral("_rpt"));
        ASSERT_TRUE(casa.isValid());
        // The tool reads the program's settings file of the user's home.
        ini = casa.filePath(QStringLiteral(".config/hipico/hipico.ini"));
        QDir().mkpath(QFileInfo(ini).absolutePath());
        ASSERT_TRUE(QFile::copy(Ajustes::instancia().ruta(), ini));
    }

    void TearDown() override
    {
        administrador()->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1")
                                      .arg(odbc::Conexion::citar(basedatos + "_rpt")));
        PruebaBD::TearDown();
    }

    QString correr()
    {
        QString salida;
        EXPECT_EQ(servidor_prueba::correrHerramienta(QStringLiteral("hipico-semilla"),
                                                     casa.path(), {}, {}, &salida),
                  0);
        return salida;
    }

    QString fila(const QString &sql) { return cn->escalar(sql).aTexto(); }

    QTemporaryDir casa;
    QString ini;
};

TEST_F(Semilla, ADayWithTheFourBetKindsCanBeRun)
{
    const QString salida = correr();
    // One user per role of the day, each printed once with its password.
    EXPECT_EQ(fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(usuario, ':', nivel) ORDER BY "
                                  "usuario) FROM usuarios")),
              QStringLiteral("admin:Administrador,admintf1:AdminTF,gerente1:Gerente,"
                             "socio1:Socio,subasta1:Remate,tablafija1:TablaFija,"
                             "taquilla1:Taquilla"));
    // Each with a valid last-login date: the working day's.
    EXPECT_EQ(fila(QStringLiteral("SELECT COUNT(*) FROM usuarios u, configuracion c "
                                  "WHERE u.fecha_ingreso = c.fecha")),
              QStringLiteral("7"));
    for (const char *u :
         {"admin", "admintf1", "gerente1", "socio1", "taquilla1", "tablafija1", "subasta1"})
        EXPECT_TRUE(salida.contains(QStringLiteral("usuario %1, clave ").arg(QLatin1String(u))))
            << u;
    // Tabla Fija and Macuare limits and prices; the auction board of two tables.
    EXPECT_EQ(fila(QStringLiteral("SELECT CONCAT(apuesta_max_tf > 0, valortablafija > 0, "
                                  "venta_tf, venta_macuare, venta_remate) FROM configuracion")),
              QStringLiteral("11111"));
    EXPECT_EQ(fila(QStringLiteral("SELECT CONCAT(veces_mc > 0, apuesta_max_mc > 0, cupo_mc > 0, "
                                  "subastas) FROM grupos")),
              QStringLiteral("1112"));
    EXPECT_EQ(fila(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE valor_tf > 0 AND "
                                  "apuesta_max_tf > 0 AND venta_tf = 1 AND venta_mc = 1")),
              QStringLiteral("56"));
    // Every Macuare leg of the centre has its race (seven legs unless `mc6` is 1), and a
    // winning Tabla Fija table is paid what the boards show for every race: the sum of its
    // prices. The boards' title is not left at 0.
    EXPECT_EQ(fila(QStringLiteral("SELECT MAX(carrera) >= IF(MAX(g.mc6) = 1, 6, 7) "
                                  "FROM carreras, grupos g")),
              QStringLiteral("1"));
    EXPECT_EQ(fila(QStringLiteral("SELECT COUNT(*) FROM (SELECT carrera, SUM(valor_tf) s "
                                  "FROM carreras GROUP BY carrera) r, configuracion c "
                                  "WHERE r.s = c.valortablafija AND c.pantalla_tf = 1 "
                                  "AND c.mostrartf = 1 AND c.por_tablafija = 0")),
              QStringLiteral("7"));
    EXPECT_EQ(fila(QStringLiteral("SELECT juego FROM configuracion")), QStringLiteral("1"));
    // The one row of the Macuare legs' arrivals that the settlement updates, empty.
    EXPECT_EQ(fila(QStringLiteral("SELECT CONCAT(COUNT(*), MAX(c1_1 + c7_4)) "
                                  "FROM caballos_ganadores")),
              QStringLiteral("10"));
    // A rule set that pays every official dividend from 1 up.
    const auto reglas = dividendos::leerDeCentro(*cn, QStringLiteral("PRI"));
    ASSERT_TRUE(reglas);
    EXPECT_TRUE(reglas->valoresEnUso());
    EXPECT_EQ(reglas->rango[0], Decimal(1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(reglas->valor_r[size_t(i)].esCero()) << i;
        if (i > 0) {
            EXPECT_TRUE(reglas->rango[size_t(2 * i)] > reglas->rango[size_t(2 * i - 1)]);
        }
    }

    // The day's access codes, printed once, stored as hashes.
    Ajustes::usarArchivo(ini);
    const QRegularExpression linea(QStringLiteral("Guardar Ventas: código (\\S+)"));
    const auto m = linea.match(salida);
    ASSERT_TRUE(m.hasMatch()) << salida.toStdString();
    EXPECT_TRUE(codigo_maestro::validoEn(QStringLiteral("seguridad/codigo_guardar_ventas"),
                                         m.captured(1)));
    for (const char *a : {"seguridad/codigo_dia", "seguridad/codigo_maestro",
                          "seguridad/codigo_maestro2"})
        EXPECT_TRUE(codigo_maestro::fijadoEn(QLatin1String(a))) << a;

    // A second run adds nothing.
    EXPECT_TRUE(correr().contains(QStringLiteral("ya tiene usuarios")));
    EXPECT_EQ(fila(QStringLiteral("SELECT COUNT(*) FROM usuarios")), QStringLiteral("7"));
}

} // namespace
