#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"

#include <QString>

#include <optional>

namespace odbc {
class Conexion;
}

// Changing a centre's auction commission (grupos.por_remate), authorised by the password of
// a manager of the centre.
namespace subasta::porcentaje_remate {

// Whether the typed password is the password of a user of level "Gerente" of the centre.
// An empty password never authorises. A password still stored in the old scrambled form is
// replaced by its hash once it has been checked. Throws odbc::ErrorBD.
bool autorizado(odbc::Conexion &cn, const QString &grupo, const QString &clave);

// The typed percentage: a number in the regional format from 0 to 100; nothing otherwise.
std::optional<Decimal> leer(const QString &texto);

// Stores the centre's new commission and makes it the session's. The auction rows of the
// race the board shows take it at once (`porcentaje`), in the same transaction, so that the
// board, its reports and a reload agree. Throws odbc::ErrorBD.
void cambiar(odbc::Conexion &cn, const QString &grupo, Decimal porcentaje,
             const CarreraRemate &carrera);

} // namespace subasta::porcentaje_remate
