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
// A new connection as the administrative account.
odbc::ConexionPtr conectar(const QString &basedatos = {});
// Source folder of the project (for sql/ and Reportes/).
QString fuentes();

} // namespace servidor_prueba

// A test with its own empty database on the test server, its own settings file pointing the
// program at it, and the scripted dialogs in place. The database is dropped afterwards.
class PruebaBD : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads an sql/ file of the project into the test's database.
    void cargar(const QString &archivoSql);
    // Loads the central schema.
    void cargarCentral() { cargar(QStringLiteral("central.sql")); }
    // A second, independent connection to the test's database (another window or PC).
    odbc::ConexionPtr otraConexion() const;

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
};
