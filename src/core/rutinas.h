#pragma once

#include "plataforma/odbc/conexion.h"

#include <QStringList>

// The stored routines the program calls on the central database. sql/central.sql creates
// them; a database made before one of them existed, or changed, lacks it until its
// administrator loads the routine again (README.md).
namespace rutinas {

// The routines the database lacks or holds with another parameter list than the program
// calls them with. Reads only what the program's own account may see (its EXECUTE rights).
QStringList faltantes(odbc::Conexion &cn);

// Whether the database holds the procedure with that many parameters (its grant lets the
// program's account see it).
bool alDia(odbc::Conexion &cn, const QString &procedimiento, int parametros);

// Says so in a message box when some are missing; a failed look-up says nothing.
void avisarFaltantes(odbc::Conexion &cn);

} // namespace rutinas
