#pragma once

#include "ganadores/admin_carreras.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>

// The race control of the compact screen and of the simulcast board, without widgets: the
// countdown's closing of every sale, the auction winner of a race, and the per-race sale
// switches of one racetrack's races. Every action checks the acting level where it runs.
namespace ganadores::control {

// The countdown ran out: the four sale switches of the configuration close and the windows'
// message is emptied; the current race, the date and the race cards stay as they are.
// Throws SinPermiso, odbc::ErrorBD (nothing is written then).
void cerrarVentas(odbc::Conexion &cn, const QString &nivel);

// The auction winner of a race: `win` of the race's auction rows of every centre on that
// date. Returns false, writing nothing, when the horse is not between 1 and `cab_max`.
// Throws SinPermiso, odbc::ErrorBD.
bool ganadorRemate(odbc::Conexion &cn, const QString &nivel, const QDate &fecha, int carrera,
                   int caballo);

// One row of the simulcast board: a race and its switches (one row per distinct
// combination when the horse rows of a race disagree).
struct EstadoCarrera
{
    int carrera = 0;
    int venta = 0;
    int ventaTf = 0;
    int ventaRm = 0;
    int ventaMc = 0;
};

// The races of one racetrack on a date, by race number.
QList<EstadoCarrera> tableroSimulcast(odbc::Conexion &cn, const QDate &fecha, int idHipodromo);

// What a change of the simulcast board did.
struct CambioSimulcast
{
    qint64 filas = 0;       // race-card rows changed
    bool procesada = false; // not confirmed re-opening of a processed sale: nothing written
};

// Opens (1) or closes (0) the chosen kinds (Ganadores, Subasta, Tabla Fija; Macuare is not
// handled here) of one race of one racetrack, with `estado_puestos`, on all its horse rows,
// in one transaction. Opening Ganadores of a race whose dividend is recorded (on that
// racetrack's rows) or whose Winners result was processed, or Tabla Fija of a race whose Tabla
// Fija result was processed, re-opens what processing closed: unless `procesadaConfirmada` it
// writes nothing and answers `procesada`; confirmed, the opened kinds' tickets of the race
// wait for a new processing (taquilla::reabrirLiquidaciones). The configuration row is never
// touched. Throws SinPermiso, odbc::ErrorBD.
CambioSimulcast cambiarSimulcast(odbc::Conexion &cn, const QString &nivel, const QDate &fecha,
                                 int idHipodromo, int carrera, Juegos juegos, int valor,
                                 bool procesadaConfirmada = false);

} // namespace ganadores::control
