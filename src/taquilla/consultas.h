#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

#include <optional>
#include <vector>

// Reads every sale window makes of the central database.
namespace taquilla::consultas {

// The given columns of the configuration row (its first row); ErrorBD when there is none.
std::vector<odbc::Valor> filaConfiguracion(odbc::Conexion &cn, const QString &columnas);

// The name of the racecourse with that id; nothing when there is none.
std::optional<QString> nombreHipodromo(odbc::Conexion &cn, int id);

} // namespace taquilla::consultas
