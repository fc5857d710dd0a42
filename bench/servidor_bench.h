#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <vector>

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
    // Makes the default database anew with the central tables and a buffer pool of the given
    // size; returns a connection to it.
    odbc::ConexionPtr crearCentral(qint64 bufferPool) const;

private:
    QString m_carpeta;
    QString m_basedatos;
};

// The arguments of a benchmark program but --boletos=N (at least 1,000), which sets
// `boletos`; the program's name first.
std::vector<char *> argumentos(int argc, char **argv, qint64 &boletos);
// The installation's settings of a run: a file of its own with a scramble key and addend.
void ajustes(const QString &archivo);

// Loads a table in bulk: its secondary indexes are dropped before the insert and built again
// after it by sorting, which is far quicker than growing them row by row.
void cargaMasiva(odbc::Conexion &cn, const QString &tabla, const QString &insercion);

// The whole run of a benchmark program: the arguments (--boletos=N into `boletos`), a settings
// file of its own, `preparar` (start and seed the server, register benchmarks), the
// benchmarks with the number of cores and the lines of `contexto` as their context, and the
// server stopped at the end. Returns the program's exit code.
using Contexto = std::vector<std::pair<std::string, std::string>>;
int principal(int argc, char **argv, qint64 &boletos, const Servidor &servidor,
              const std::function<void()> &preparar, const std::function<Contexto()> &contexto);

// CPU seconds a process has used so far (user and system), from /proc.
double segundosCpu(const QString &pid);

} // namespace bench
