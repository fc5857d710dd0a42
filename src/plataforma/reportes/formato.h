#pragma once

#include "plataforma/odbc/valor.h"
#include "plataforma/reportes/definicion.h"

#include <QString>

namespace reportes {

// A field's value as the report prints it, through the regional formats:
// - texto: the value's text; an amount without trailing zeros;
// - entero: a whole number, no grouping;
// - numero: the plain number ("1234,5"), or with grouping and `decimales` decimals;
// - moneda: the system's currency ("Bs 1.234,50"); dolares: "$1.234,50" (the locale's marks);
// - monto: money by the centre's mask option (1: dolares, otherwise moneda);
// - fecha: the short date, from a date or from a text 'YYYY-MM-DD', 'DD-MM-YYYY' or
//   'DD/MM/YYYY'; the zero date prints empty;
// - hora: the system's time format, from a time or a text 'hh:mm:ss'.
// A text that cannot be read as the format asks is printed as it is; null prints empty.
QString formatear(const odbc::Valor &valor, Formato formato, int decimales = -1,
                  int mascara = 0);

// Whether a value counts as nothing: null, the zero date, an empty text or zero.
bool esVacioOCero(const odbc::Valor &valor);

} // namespace reportes
