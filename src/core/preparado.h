#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>
#include <QStringList>

#include <vector>

// Staging of a report screen's rows in its table of the local report database: the table is
// emptied and the rows go in with multi-row inserts, a bounded number of rows per statement,
// so the number of statements grows with the rows only by that factor. A text longer than its
// column (a buyer's name of the auction board, which holds more than a sheet's column) goes in
// cut to the column's width, as the local table declares it: a sheet is never refused for a
// long name.
namespace preparado {

using Fila = odbc::Parametros;

// Rows per insert statement.
inline constexpr int FilasPorSentencia = 500;

// Deletes every row of `tabla`. Throws odbc::ErrorBD.
void vaciar(odbc::Conexion &local, const QString &tabla);

// Adds the rows to `tabla`, each row holding one value per column of `columnas`, in order,
// each text fitted to its column. Throws odbc::ErrorBD.
void insertar(odbc::Conexion &local, const QString &tabla, const QStringList &columnas,
              const std::vector<Fila> &filas);

// Empties `tabla` and adds the rows, all in one transaction: the table ends up holding exactly
// these rows, or (after a failure, ErrorBD thrown) what it held before.
void reemplazar(odbc::Conexion &local, const QString &tabla, const QStringList &columnas,
                const std::vector<Fila> &filas);

} // namespace preparado
