#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

// The day cycle, without widgets: archiving the day's Ganadores, Tabla Fija and Macuare
// tickets into their histories with each centre's day totals, deleting an archived day so
// that it can be archived again, and emptying the live ticket tables for the next working day.
//
// Every ticket is archived once: an archive run adds only the tickets whose number and date
// the history does not hold yet, one statement per kind and one transaction for all, so
// running it again, or after a failure, adds no duplicate. The same transaction adds the
// totals of the tickets it archives to each centre's day totals (`ventas_ganadores_general`,
// `ventas_tf_general`, `ventas_mc_general`), with the figures the sales summaries compute for
// the live day, so that a day's totals are those of its archived tickets however many runs
// archived them. Deleting the operating date's archive takes only the Ganadores rows that
// archiving can write back (those whose ticket is still in the live table), and their part of
// the totals. A new day is created only when every live ticket of the three kinds is archived,
// and the ticket numbers of the operating date never repeat: they go on after every number the
// date has used.
namespace admin::ciclo_dia {

// The two access codes, installation settings holding argon2id hashes (never a plain code).
enum class Codigo {
    Dia,           // "Crear Dia" and "Borrar Ventas del dia"
    GuardarVentas, // "Guardar Ventas"
};
QString ajuste(Codigo codigo);
// Stores the hash of a new code in the installation's settings.
void fijarCodigo(Codigo codigo, const QString &nuevo);
// Whether the typed text is the code (compared exactly); false while no code is set.
bool codigoValido(Codigo codigo, const QString &tecleado);

// The operating date (configuracion.fecha). Throws odbc::ErrorBD without a configuration row.
QDate fechaOperacion(odbc::Conexion &cn);

// Live Ganadores, Tabla Fija and Macuare tickets not archived yet.
qint64 ventasSinGuardar(odbc::Conexion &cn);

// Archives every live ticket of the three kinds not archived yet and adds their totals to
// their centre's day; returns how many tickets it added. Throws odbc::ErrorBD; nothing is
// written then.
qint64 guardarVentas(odbc::Conexion &cn);

// Deletes the operating date's archived tickets that are still in the live table and takes
// their totals away from their centre's day (a day's row left with nothing goes); returns how
// many tickets. Throws odbc::ErrorBD; nothing is deleted then.
qint64 borrarVentas(odbc::Conexion &cn);

enum class Creacion {
    Creado,
    VentasSinGuardar, // some live ticket is not archived: nothing was emptied
};
// Empties the live tables of Ganadores, Macuare and Tabla Fija, the day's Macuare
// combinations and the audit snapshot. Each kind's numbering goes on from its counter when the
// operating date used it (the live table holds tickets of that date, or none), and otherwise
// starts again from 1; always after the highest number archived for the operating date.
// Throws odbc::ErrorBD.
Creacion crearDia(odbc::Conexion &cn);

} // namespace admin::ciclo_dia
