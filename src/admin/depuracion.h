#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

// The purges of old central rows: each removes, from its tables, every row dated before a
// cut-off date; rows of the cut-off date and later stay.
namespace admin::depuracion {

enum class Purga {
    Carreras, // race cards and conditioned dividends
    Remates,  // Ganadores log, auction rows and lay-offs
    Boletos,  // archive of Ganadores tickets
};

// Deletes the purge's rows dated before `corte`, its tables in their order, in one
// transaction: all of them or none. Returns the rows deleted. Throws odbc::ErrorBD.
qint64 depurar(odbc::Conexion &cn, Purga purga, const QDate &corte);

// The message that confirms the purge.
QString mensaje(Purga purga);

} // namespace admin::depuracion
