#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>

// The import of race cards from the management server's `carreras` into the central one: the
// horses of a range of dates, with the Ganadores, Tabla Fija and auction sales open, and the
// range's last day then the operating date with race 1 current.
namespace admin::importacion {

// One horse of the management server's card, checked.
struct Fila
{
    QDate fecha;
    int carrera = 0;
    QString caballo;
    int nuCaballo = 0;
    int retirado = 0;
    int favorito = 0;
    int idHipodromo = 0;
};

// The source rows of the range, both days included, checked one by one before anything is
// written: the date inside the range, every number a whole number that its central column
// holds (race and horse numbers from 1), the name no longer than its column, and each horse
// number once per race. `error` names the first bad row ("" when all are good); `filas` is
// then empty. The rows come in card order: date, racecourse, race, horse number.
struct Origen
{
    QList<Fila> filas;
    QString error;
};
Origen leerOrigen(odbc::Conexion &gestion, const QDate &desde, const QDate &hasta);

// Whether the central cards already hold a horse on a day of the range.
bool hayCarreras(odbc::Conexion &cn, const QDate &desde, const QDate &hasta);

// Writes the rows into the central cards in one transaction: first, when `reemplazar`, it
// removes every horse of the range's days, so no horse stands twice; then it adds the rows
// with the configuration's largest Ganadores stake and Tabla Fija quota, and sets the
// configuration's date to `hasta` and its race to 1. Returns the horses added.
// Throws odbc::ErrorBD, with nothing written.
qint64 escribir(odbc::Conexion &cn, const QList<Fila> &filas, const QDate &desde,
                const QDate &hasta, bool reemplazar);

} // namespace admin::importacion
