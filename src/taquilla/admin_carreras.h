#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// What the race administrations of the bet kinds share: who may act, and the horses of a race
// card as a bet kind's horse grid shows them.
namespace taquilla {

// The bet kinds whose sale a race opens; as flags, the kinds an opening or closing acts on.
enum class Juego {
    Ninguno = 0,
    Ganadores = 1, // configuracion.venta_ganadores, carreras.venta
    Subasta = 2,   // venta_remate, venta_rm
    Macuare = 4,   // venta_macuare, venta_mc
    TablaFija = 8, // venta_tf, venta_tf
};
Q_DECLARE_FLAGS(Juegos, Juego)

namespace administracion {

// The levels that act in a bet kind's race administration: the two administrator levels,
// and for Tabla Fija also "AdminTF". Other levels only look, or are not let in.
QStringList nivelesQueActuan(Juego juego);
bool nivelActua(const QString &nivel, Juego juego);

// The refusal every action gives a level that may not act.
QString textoSinAcceso();

// Thrown by an action when the level may not act; nothing was written.
class SinPermiso : public std::runtime_error
{
public:
    SinPermiso() : std::runtime_error("nivel sin permiso") {}
};

// Throws SinPermiso unless the level acts in that bet kind's administration.
void exigirNivel(const QString &nivel, Juego juego);

// One horse of a race card with the bet kind's own columns: its withdrawal mark, sale
// state, maximum and (Tabla Fija) price of a table.
struct CaballoTarjeta
{
    qint64 idCarrera = 0;
    QString caballo;
    int retirado = 0;
    Decimal apuestaMax;
    int estado = 0;
    Decimal valor; // Tabla Fija: `valor_tf`; Ganadores: 0
};

// The horses of a race on a date in card order, at most `maximo` of them.
QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        Juego juego, int maximo);

} // namespace administracion
} // namespace taquilla

Q_DECLARE_OPERATORS_FOR_FLAGS(taquilla::Juegos)
