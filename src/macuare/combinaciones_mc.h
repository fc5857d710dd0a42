#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The day's Macuare combinations for the administration: the list of every registered
// combination of the operating date with its tickets' total, its block and unblock for every
// centre, and the staging of the day's tickets for report 13. No widgets.
namespace macuare {

// The combinations with a register row of `fecha` and tickets of that date: the code, the
// picks v1..v7, the register's status and the sum of the stakes, one row per code and set of
// picks, by code. Values as the server returns them. Throws odbc::ErrorBD.
QList<QStringList> combinacionesDelDia(odbc::Conexion &cn, const QDate &fecha);

enum class Bloqueo {
    Hecho,
    SinCodigo,   // nothing selected
    SinRegistro, // no register row of the operating date carries that code
    YaEstaba,    // the row already had that status
};

// Blocks (or unblocks) the combination whose code is `codigo` for the operating date read
// now, for every centre. Throws odbc::ErrorBD.
Bloqueo cambiarBloqueo(odbc::Conexion &cn, const QString &codigo, bool bloquear);
// The message box of an answer: its text; `titulo` "Combinaciones" for all of them.
QString textoBloqueo(Bloqueo b, bool bloquear);

// The report of the combinations.
inline constexpr int ReporteCombinaciones = 13;

// Stages every ticket of the operating date into the local `rpt_macuare`, each row carrying
// `ch` (the session's centre name) and its date as DD-MM-YYYY, replacing what the table held.
// Returns how many rows it staged. Throws odbc::ErrorBD (the table then keeps what it held).
int prepararCombinaciones(odbc::Conexion &central, odbc::Conexion &local, const QString &ch);

} // namespace macuare
