#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// What the operations of the race administration share: who may act, the race choosers'
// list and the horses of a race card.
namespace ganadores::administracion {

// The levels that act in the race administration; "Supervisor" only looks.
bool nivelActua(const QString &nivel);
QStringList nivelesQueActuan();

// The refusal every action gives a level that only looks.
QString textoSinAcceso();

// Thrown by an action when the level may not act; nothing was written.
class SinPermiso : public std::runtime_error
{
public:
    SinPermiso() : std::runtime_error("nivel sin permiso") {}
};

// Throws SinPermiso unless the level acts.
void exigirNivel(const QString &nivel);

// One horse of a race card, as the horse grid shows it.
struct CaballoTarjeta
{
    qint64 idCarrera = 0;
    QString caballo;
    int retirado = 0;
    Decimal apuestaMaxWin;
    int estado = 0;
};

// The horses of a race on a date in card order, at most `maximo` of them.
QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        int maximo = 16);

} // namespace ganadores::administracion
