#pragma once

#include "taquilla/admin_carreras.h"
#include "taquilla/carrera_actual.h"
#include "taquilla/cupos.h"
#include "taquilla/retiros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The race administration of the Ganadores bet over the shared operations of taquilla: its
// levels and its horse grid's columns.
namespace ganadores {

using taquilla::CaballoRetiro;
using taquilla::CarreraActual;
using taquilla::Cupos;
using taquilla::Interruptores;
using taquilla::Juego;
using taquilla::Juegos;
using taquilla::Retiros;
using taquilla::valorDeCaja;

namespace administracion {

using taquilla::administracion::CaballoTarjeta;
using taquilla::administracion::SinPermiso;
using taquilla::administracion::textoSinAcceso;

// The levels that act in the race administration; "Supervisor" only looks.
bool nivelActua(const QString &nivel);
QStringList nivelesQueActuan();

// Throws SinPermiso unless the level acts.
void exigirNivel(const QString &nivel);

// The horses of a race on a date in card order, at most `maximo` of them.
QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        int maximo = 16);

} // namespace administracion
} // namespace ganadores
