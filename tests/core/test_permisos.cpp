#include "soporte/bd_prueba.h"

#include "core/rutinas.h"
#include "plataforma/odbc/conexion.h"

using odbc::Conexion;
using odbc::ErrorBD;

// The program's account of the test (scripts/permisos-programa.sql) over the central tables.
class PermisosPrograma : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
    }

    // Whether the program's account may run the statement.
    bool puede(const QString &sql)
    {
        try {
            cn->ejecutar(sql);
        } catch (const ErrorBD &) {
            return false;
        }
        return true;
    }
};

// The account reads and writes rows and empties the day tables only through the schema's
// procedure; it can change nothing else: no table dropped, altered, emptied or made, no
// routine, no grant.
TEST_F(PermisosPrograma, TheProgramsAccountHasOnlyTheRightsItUses)
{
    const struct
    {
        const char *sql;
        bool permitido;
    } casos[] = {
        {"INSERT INTO grupos (grupo, ch) VALUES ('X1', 'Equis')", true},
        {"UPDATE grupos SET ch = 'Equis Uno' WHERE grupo = 'X1'", true},
        {"SELECT COUNT(*) FROM grupos", true},
        {"DELETE FROM grupos WHERE grupo = 'X1'", true},
        {"CREATE TEMPORARY TABLE propia (a INT PRIMARY KEY)", true},
        {"DROP TEMPORARY TABLE propia", true},
        {"CALL vaciar_dia('2026-12-05', TRUE, TRUE, TRUE)", true},
        {"CALL vaciar_boletos_dia('usuarios', 'usuarios', '2026-12-05', TRUE)", false},
        {"TRUNCATE TABLE ma_principal", false},
        {"TRUNCATE TABLE macuares_totales", false},
        {"TRUNCATE TABLE usuarios", false},
        {"CREATE TABLE nueva (a INT PRIMARY KEY)", false},
        {"CREATE PROCEDURE nuevo() SELECT 1", false},
        {"DROP PROCEDURE vaciar_dia", false},
        {"CREATE DATABASE otra_base", false},
        {"CREATE USER 'otro'@'127.0.0.1'", false},
        {"GRANT SELECT ON *.* TO 'otro'@'127.0.0.1'", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(puede(QString::fromLatin1(c.sql)), c.permitido);
    }
}

// No table of the central database can be dropped or altered by the program's account.
TEST_F(PermisosPrograma, TheProgramsAccountCannotDropOrAlterAnyTable)
{
    const odbc::Resultado tablas = administrador()->consultar(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
    ASSERT_GE(tablas.filas.size(), 30u);
    for (const auto &f : tablas.filas) {
        const QString tabla = Conexion::citar(f[0].aTexto());
        SCOPED_TRACE(tabla.toStdString());
        EXPECT_FALSE(puede(QStringLiteral("ALTER TABLE %1 COMMENT = 'x'").arg(tabla)));
        EXPECT_FALSE(puede(QStringLiteral("DROP TABLE %1").arg(tabla)));
    }
}

// The login's look-up of the stored procedures sees them with the program's own rights.
TEST_F(PermisosPrograma, TheProgramsAccountSeesItsStoredProcedures)
{
    EXPECT_EQ(rutinas::faltantes(*cn), QStringList());
}
