#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The private MariaDB server of the test run (started by the CTest fixture; when a test
// program runs on its own, it starts one in a folder of the build).
namespace servidor_prueba {

QString carpeta();
int puerto();
QString usuario();
QString clave();
// Connection string for a database of the test server (empty: no database).
QString cadena(const QString &basedatos = {}, const QString &charset = QStringLiteral("utf8mb4"));
// The same for any account of the test server.
// `servidor`: the port of another node of the test server's cluster (0: the test server).
QString cadenaDe(const QString &cuenta, const QString &contrasena, const QString &basedatos = {},
                 const QString &charset = QStringLiteral("utf8mb4"), int servidor = 0);
// The port of a second node of the test server's cluster, when the run has one (its server
// folder in HIPICO_PRUEBA_BD2); 0 without.
int puertoSegundoNodo();
// A new connection as the administrative account.
odbc::ConexionPtr conectar(const QString &basedatos = {});
// Source folder of the project (for sql/ and Reportes/).
QString fuentes();
// Build folder of the project (for the program's tools).
QString binarios();
// Runs a tool of the program (src/NAME of the build folder) as on a PC whose home is `casa`
// (its settings file and data folder are there), with `entrada` on its standard input.
// Returns its exit code (-1 when it did not end within two minutes); its output goes to
// *salida when given.
int correrHerramienta(const QString &nombre, const QString &casa, const QStringList &argumentos,
                      const QByteArray &entrada = {}, QString *salida = nullptr);

} // namespace servidor_prueba

// A test with its own empty database on the test server, its own settings file pointing the
// program at it, and the scripted dialogs in place. The database is dropped afterwards.
// Each test has its own program account, with exactly the rights of
// scripts/permisos-programa.sql once the central schema (or the management one) is loaded:
// from then on `cn`, `otraConexion()`, `cnGestion` and the settings the program connects with
// use that account, so a right the program lacks fails the test. The administrative account
// only creates the databases and loads the schemas (`cargar`, `administrador()`).
class PruebaBD : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads an sql/ file of the project into the test's database.
    void cargar(const QString &archivoSql);
    // Loads the central schema.
    void cargarCentral() { cargar(QStringLiteral("central.sql")); }
    // A second, independent connection to the test's database (another window or PC); on the
    // node of the cluster whose port is `servidor`, when given.
    odbc::ConexionPtr otraConexion(int servidor = 0) const;
    // A connection to the test's database as the administrative account: for what a test
    // stages beyond the program's rights (schema changes, faults).
    odbc::ConexionPtr administrador() const;

    QString basedatos;
    odbc::ConexionPtr cn;
    QTemporaryDir dir;

public:
    // The management server's database of the test (sql/gestion.sql), beside the test's own
    // on the same server, with the settings [gestion] pointing the program at it; dropped
    // with the test's database. Returns a connection to it (also kept in cnGestion).
    odbc::ConexionPtr cargarGestion();
    QString basedatosGestion;
    odbc::ConexionPtr cnGestion;

private:
    // Grants the program account the rights on the databases loaded so far.
    void concederPermisos(bool central);
    QString m_cuenta;
    QString m_clave;
    bool m_conPermisosCentral = false;
};
