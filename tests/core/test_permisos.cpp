#include "soporte/bd_prueba.h"

#include "core/rutinas.h"
#include "plataforma/odbc/conexion.h"

#include <QFile>
#include <QRandomGenerator>

using odbc::Conexion;
using odbc::ErrorBD;

// The program's account made with scripts/permisos-programa.sql over the central tables of
// the test database (standing for both the central and the management database).
class PermisosPrograma : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        cuenta = QStringLiteral("prog%1").arg(QRandomGenerator::global()->bounded(100000000));
        clave = QStringLiteral("Clave-%1").arg(QRandomGenerator::global()->bounded(100000000));
        const QString sujeto = Conexion::literal(cuenta) + QStringLiteral("@'127.0.0.1'");
        cn->ejecutar(QStringLiteral("CREATE USER %1 IDENTIFIED BY %2")
                         .arg(sujeto, Conexion::literal(clave)));
        QFile f(servidor_prueba::fuentes() + QStringLiteral("/scripts/permisos-programa.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString script = QString::fromUtf8(f.readAll());
        script.replace(QStringLiteral("@CUENTA@"), sujeto)
            .replace(QStringLiteral("@CENTRAL@"), basedatos)
            .replace(QStringLiteral("@GESTION@"), basedatos);
        cn->ejecutarScript(script);
    }

    void TearDown() override
    {
        try {
            cn->ejecutar(QStringLiteral("DROP USER IF EXISTS %1@'127.0.0.1'")
                             .arg(Conexion::literal(cuenta)));
        } catch (const ErrorBD &) {
        }
        PruebaBD::TearDown();
    }

    // The connection string of the program's account.
    QString cadenaPrograma() const
    {
        odbc::CadenaConexion c;
        c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
            .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
            .agregar(QStringLiteral("PORT"), QString::number(servidor_prueba::puerto()))
            .agregar(QStringLiteral("UID"), cuenta)
            .agregar(QStringLiteral("PWD"), clave)
            .agregar(QStringLiteral("DATABASE"), basedatos)
            .agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
        return c.texto();
    }

    QString cuenta;
    QString clave;
};

// The account reads and writes rows and empties the five day tables, and can change nothing
// else: no table dropped, altered or made, no routine, no grant.
TEST_F(PermisosPrograma, TheProgramsAccountHasOnlyTheRightsItUses)
{
    const QString cadena = cadenaPrograma();
    Conexion programa;
    ASSERT_NO_THROW(programa.abrir(cadena)) << cadena.toStdString();

    const struct
    {
        const char *sql;
        bool permitido;
    } casos[] = {
        {"INSERT INTO grupos (grupo, ch) VALUES ('X1', 'Equis')", true},
        {"UPDATE grupos SET ch = 'Equis Uno' WHERE grupo = 'X1'", true},
        {"SELECT COUNT(*) FROM grupos", true},
        {"DELETE FROM grupos WHERE grupo = 'X1'", true},
        {"TRUNCATE TABLE ma_principal", true},
        {"TRUNCATE TABLE tablafija", true},
        {"TRUNCATE TABLE macuares", true},
        {"TRUNCATE TABLE combinaciones_general", true},
        {"TRUNCATE TABLE ventas_auditoria", true},
        {"TRUNCATE TABLE usuarios", false},
        {"DROP TABLE grupos", false},
        {"ALTER TABLE grupos ADD COLUMN extra INT", false},
        {"CREATE TABLE nueva (a INT PRIMARY KEY)", false},
        {"CREATE PROCEDURE nuevo() SELECT 1", false},
        {"CREATE DATABASE otra_base", false},
        {"CREATE USER 'otro'@'127.0.0.1'", false},
        {"GRANT SELECT ON *.* TO 'otro'@'127.0.0.1'", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        bool hecho = true;
        try {
            programa.ejecutar(QString::fromLatin1(c.sql));
        } catch (const ErrorBD &) {
            hecho = false;
        }
        EXPECT_EQ(hecho, c.permitido);
    }
}

// The login's look-up of the stored procedures sees them with the program's own rights.
TEST_F(PermisosPrograma, TheProgramsAccountSeesItsStoredProcedures)
{
    Conexion programa;
    ASSERT_NO_THROW(programa.abrir(cadenaPrograma()));
    EXPECT_EQ(rutinas::faltantes(programa), QStringList());
}
