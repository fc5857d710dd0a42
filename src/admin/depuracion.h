#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>

// The purges of old central rows: each removes, from its tables, the rows dated before a
// cut-off date that nothing uses any more. Rows of the cut-off date and later stay, and so do
// the rows of the operating date and later, the rows of a day whose tickets are still in the
// day tables (not yet archived by "Crear Dia"), and an archived ticket still payable (a winner
// or a refund not paid, within its centre's ticket life).
namespace admin::depuracion {

enum class Purga {
    Carreras, // race cards and conditioned dividends
    Remates,  // Ganadores log, auction rows and lay-offs
    Boletos,  // archive of Ganadores tickets
};

// What a purge did: the rows deleted and those before the cut-off that it kept, by reason.
struct Resultado
{
    qint64 borradas = 0;
    QDate operacion;          // the operating date
    qint64 deLaOperacion = 0; // rows of the operating date or later
    QList<QDate> diasVivos;   // days before it whose tickets are not archived yet
    qint64 deDiasVivos = 0;   // rows of those days
    qint64 porCobrar = 0;     // archived tickets still payable
};

// Deletes the purge's rows dated before `corte` that nothing uses, its tables in their order,
// in one transaction: all of them or none. Throws odbc::ErrorBD.
Resultado depurar(odbc::Conexion &cn, Purga purga, const QDate &corte);

// The message that confirms the purge.
QString mensaje(Purga purga);
// The message with what the purge kept and why ("" after it when it kept nothing).
QString mensaje(Purga purga, const Resultado &r);

} // namespace admin::depuracion
