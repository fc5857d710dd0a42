#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

// The private MariaDB server of one benchmark program, in a folder of the build.
namespace bench {

class Servidor
{
public:
    // `carpeta` is relative to the build folder; `basedatos` the default database.
    Servidor(const QString &carpeta, const QString &basedatos);

    void arrancar() const;
    void detener() const;
    // A file the start script left in the folder (port, admin.pass, mysqld.pid).
    QString leer(const QString &archivo) const;
    // A new connection as the administrative account; an empty name connects to no database.
    odbc::ConexionPtr conectar() const { return conectar(m_basedatos); }
    odbc::ConexionPtr conectar(const QString &basedatos) const;

private:
    QString m_carpeta;
    QString m_basedatos;
};

// Loads a table in bulk: its secondary indexes are dropped before the insert and built again
// after it by sorting, which is far quicker than growing them row by row.
void cargaMasiva(odbc::Conexion &cn, const QString &tabla, const QString &insercion);

} // namespace bench
