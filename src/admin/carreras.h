#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The race cards as the administration keeps them: the horses of each race (`carreras`, one
// row per horse, race, date and racecourse, in card order by `id_carrera`), the catalogue of
// horse names that the entry searches (`caballos`) and the racecourses (`hipodromos`).
namespace admin::carreras {

// Whether a session level may keep the race cards (the levels of the menu entry
// "Ingresar Carreras"); every write of the race-card screen checks it again.
bool accesoPermitido(const QString &nivel);

// ---- Racecourses ---------------------------------------------------------------------------

struct Hipodromo
{
    int id = 0;
    QString nombre;
};

// Every racecourse, in the order of its id.
QList<Hipodromo> hipodromos(odbc::Conexion &cn);

// The id of the racecourse whose name equals `nombre` exactly (case included): the first such
// one, or the last when `ultimo`. 0 when there is none.
int idHipodromo(const QList<Hipodromo> &lista, const QString &nombre, bool ultimo = false);

// ---- Name catalogue ------------------------------------------------------------------------

// The catalogue names that contain `texto` anywhere, the text taken literally ("%" and "_" are
// ordinary characters); an empty text lists every name.
QStringList buscarNombres(odbc::Conexion &cn, const QString &texto);

// Removes the name from the catalogue: the rows that hold exactly this name (case and accents
// included). Returns how many went; 0 when the catalogue has no such name.
qint64 borrarNombre(odbc::Conexion &cn, const QString &nombre);

// ---- Numbers typed in the race-card boxes --------------------------------------------------

// A race or horse number as typed: a whole number from 1 to the largest the column holds,
// blanks around it allowed. Nothing for any other text.
std::optional<int> numeroDeCarrera(const QString &texto);

// ---- Horses of a race ----------------------------------------------------------------------

struct CaballoNuevo
{
    QDate fecha;
    int carrera = 0;
    QString caballo;
    int nuCaballo = 0;
    int idHipodromo = 0;
};

// Saves a horse at the end of its race's card, with the configuration's largest Ganadores
// stake, and adds its name to the catalogue unless the catalogue holds it already; both or
// neither. Returns the horse's `id_carrera`, or 0 with nothing written when the race already
// has a horse of that number at that racecourse. Throws odbc::ErrorBD.
qint64 guardarCaballo(odbc::Conexion &cn, const CaballoNuevo &c);

struct CaballoDeCarrera
{
    qint64 id = 0;
    int nuCaballo = 0;
    QString caballo;
};

// The horses of a race of a date in card order: of every racecourse, or of one.
QList<CaballoDeCarrera> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                          std::optional<int> idHipodromo = std::nullopt);

// Deletes a race of a date at one racecourse: every horse of it. Returns how many went.
qint64 borrarCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera, int idHipodromo);

} // namespace admin::carreras
