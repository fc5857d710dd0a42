#pragma once

#include "plataforma/odbc/error.h"

#include <QString>

// What a screen tells a user about a failure of the database, in Spanish: what went wrong
// in words a user reads, never the driver's or the server's own text (which goes to the log).
namespace errores {

// "se perdió la conexión con el servidor.", "no se pudo conectar con el servidor.", "un valor
// no cabe en su campo de la base de datos.", ...; a failure the program itself raised keeps
// its own (Spanish) text.
QString explicar(const odbc::ErrorBD &e);

} // namespace errores
