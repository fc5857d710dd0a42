#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

// What race processing and withdrawals write on the Ganadores tickets, for the tests of the
// screens that read it (until the race administration exists): statuses, amounts and the
// keys `llave3`, `llave4` and `llave6`, with the installation's scramble key and addend.
namespace procesar_prueba {

struct Resultado
{
    QDate fecha{};        // the operating date of the race
    int carrera = 1;
    int ganador = 1;      // horse number
    Decimal dividendo{};  // the centre's dividend per unit of the winner
    int ganador2 = 0;     // a dead heat's second winner, 0 for none
    Decimal dividendo2{}; // the centre's dividend per unit of the second winner
};

// Procesar_Carrera for one centre: first the race's tickets other than refunds (status 3
// or 4) go back to status 0 with `cobrado`, `llave3` and `llave4` 0; then the centre's
// tickets on the winner(s) get status 1, `cobrado` = stake x their horse's dividend in cents,
// `llave3` = the first dividend scrambled, `llave4` = the second one in a dead heat, and
// `llave6` = race + centre code scrambled. The race's card rows get the result, and the
// race is recorded as settled for the centre.
void procesarCarrera(odbc::Conexion &cn, const QString &grupo, const Resultado &r);

// Withdrawal of a horse by a user of the centre `grupoSesion`: the horse's tickets of every
// centre become refunds (status 4, `cobrado` = stake x `valor_ganador`) with `llave6` = race
// + `grupoSesion` scrambled; the card row is marked withdrawn.
void retirarCaballo(odbc::Conexion &cn, const QDate &fecha, int carrera, int caballo,
                    const QString &grupoSesion);

// "guardar las ventas del dia" and "crear el día": today's tickets go into the history and
// today's table starts again empty (its ids from 1).
void cerrarDia(odbc::Conexion &cn);

} // namespace procesar_prueba
