#pragma once

#include "plataforma/decimal.h"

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

// Stores the centre's new commission and makes it the session's. Throws odbc::ErrorBD.
void cambiar(odbc::Conexion &cn, const QString &grupo, Decimal porcentaje);

} // namespace subasta::porcentaje_remate
