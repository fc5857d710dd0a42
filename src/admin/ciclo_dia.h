#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The day cycle, without widgets: archiving the day's Ganadores, Tabla Fija and Macuare
// tickets into their histories with each centre's day totals, deleting an archived day so
// that it can be archived again, and emptying the live ticket tables for the next working day.
//
// The archive holds every ticket as it last was: an archive run adds the live tickets whose
// number and date the history does not hold yet, brings the archived copy of a live ticket
// up to its values (a payment, a prize, a confirmation since the last run) and takes out the
// copies of tickets cancelled since their run, one set of statements per kind and one
// transaction for all, so running it again, or after a failure, changes nothing more. The same
// transaction moves each centre's day totals (`ventas_ganadores_general`, `ventas_tf_general`,
// `ventas_mc_general`) by what the copies were and what they become, with the figures the
// sales summaries compute for the live day, so that a day's totals are those of its archived
// tickets however many runs archived them; with them goes each centre's auction house result of
// the operating date, as the auction sales report computes it for that date, replacing what an
// earlier run recorded. Deleting the operating date's archive takes only the
// Ganadores rows that archiving can write back (those whose ticket is still in the live table),
// and their part of the totals. A new day is created only when no live ticket of the
// operating date waits for its result and the archive holds every live ticket of the three
// kinds as it is and no cancelled one; the live rows go in the same transaction, and the
// ticket numbers of the operating date never repeat: they go on after every number the date
// has used.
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

// Live Ganadores, Tabla Fija and Macuare tickets not archived as they are, and archived ones
// cancelled since their save.
qint64 ventasSinGuardar(odbc::Conexion &cn);

// Brings the archive of the three kinds up to the live tickets (adds, updates, takes out the
// cancelled), moves their centre's day totals by the difference and records each centre's
// auction house result of the operating date in its Ganadores totals; returns how many archived
// rows it added, changed or took out. Throws odbc::ErrorBD; nothing is written then.
qint64 guardarVentas(odbc::Conexion &cn);

// Deletes the operating date's archived tickets that are still in the live table and takes
// their totals away from their centre's day (a day's row left with nothing goes); returns how
// many tickets. Throws odbc::ErrorBD; nothing is deleted then.
qint64 borrarVentas(odbc::Conexion &cn);

// The operating date's live tickets that still wait for their result: the races whose
// Ganadores or Tabla Fija result is not on the race card, and the centres whose Macuare
// tickets the final result has not settled. Only what a result would still change counts:
// tickets neither paid nor refunded.
struct SinProcesar
{
    QList<int> ganadores;
    QList<int> tablaFija;
    QStringList macuare; // centre codes

    bool vacio() const { return ganadores.isEmpty() && tablaFija.isEmpty() && macuare.isEmpty(); }
    // What "Crear Dia" says when it refuses, naming the kinds and the races.
    QString mensaje() const;
};
SinProcesar sinProcesar(odbc::Conexion &cn, const QDate &fecha);

enum class Creacion {
    Creado,
    SinProcesar,      // a ticket of the operating date waits for its result: nothing was
                      // emptied
    VentasSinGuardar, // a live ticket is not archived as it is, or a cancelled one is: nothing
                      // was emptied
};
// Empties the live tables of Ganadores, Macuare and Tabla Fija, the day's Macuare
// combinations and the audit snapshot, in one transaction over the locked live rows: a
// window's sale, payment or cancellation waits for it and then finds the day as it is. Refuses
// first while a live ticket of the operating date waits for its result (`pendientes` then says
// which), since the results settle only the live tables; tickets of earlier dates do not stop
// it. The Macuare board's totals are left as the sums of the live tickets, a sale committing
// meanwhile included. Each kind's numbering goes on from its counter when the operating date
// used it (the live table held tickets of that date, or none), and otherwise starts again from
// 1; always after the highest number archived for the operating date. Throws odbc::ErrorBD.
Creacion crearDia(odbc::Conexion &cn, SinProcesar *pendientes = nullptr);

} // namespace admin::ciclo_dia
