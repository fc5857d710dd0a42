#pragma once

#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What a race's processed result leaves for the day cycle and for the re-opening of a race,
// per bet kind (`resultados_carreras`): one row per date, kind, race and centre that the
// kind's processing settled (an empty centre: every centre). A row is written by the
// processing itself, in its own transaction, as settled: the race's tickets stand as it left
// them. Whatever takes the tickets back to waiting ("Limpiar Carrera", opening the race's sale
// again once it was processed) marks the race's rows unsettled in its own transaction, and
// only a new processing settles them again. The rows stay: the result stays known, and opening
// the race again still asks first. The Macuare day keeps its own record, `macuares_final`
// (one row per date and centre settled), with the same meaning.
namespace resultados {

// The bet kinds whose races are processed one by one (`resultados_carreras`.`juego`).
enum class Juego {
    Ganadores = 1,
    TablaFija = 2,
};

// Within the caller's transaction: the race's result of that kind was processed for these
// centres (codes; an empty one: every centre), which now stand settled, except the centres
// of `pendientes` (codes): the processing left tickets of theirs on a winner waiting (their
// rules gave that horse no dividend), so they stand Parcial, and the day is not created,
// until a processing settles them.
void registrar(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
               const QStringList &grupos = {QString()}, const QStringList &pendientes = {});

// Within the caller's transaction: the race's tickets of that kind, at every centre, wait for
// their result again.
void deshacer(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera);

// Whether a result of that kind was ever processed for the race (for any centre), settled
// still or not. `bloquear` reads the rows with a shared lock, inside the caller's transaction:
// a processing that commits meanwhile is seen.
bool procesada(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
               bool bloquear = false);

// Where the race's tickets of that kind at the centre (its code) stand.
enum class Estado {
    SinProcesar, // no result was processed for the centre: the tickets are as sold
    Liquidada,   // its result settled them
    // Processed, but tickets of the centre on a winning horse were left waiting (its rules
    // gave that horse no dividend): those the processing made winners are settled, the others
    // wait.
    Parcial,
    // Its result was taken back (the race cleared or its sale opened again): every ticket
    // waits for a new result.
    Espera,
};
// `bloquear` reads with a shared lock, inside the caller's transaction, so that what it read
// holds until the caller commits.
Estado estado(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
              const QString &grupo, bool bloquear = false);

// The Macuare day: whether a final result of the date was processed for any centre (and not
// taken back by a marking after a leg), settled still or not; and, within the caller's
// transaction, every centre's tickets of the date waiting for a final result again.
bool macuareProcesado(odbc::Conexion &cn, const QDate &fecha, bool bloquear = false);
// The state of the centre's Macuare final result of the date: 1 it settled the tickets, 0 it
// was taken back since (the Macuare sale opened again); nothing when none was recorded.
std::optional<int> macuareFinal(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                                bool bloquear = false);
// Whether the centre's Macuare tickets of the date wait for their final result again: the
// final result settled them and was taken back since (the Macuare sale opened again).
bool macuareEspera(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                   bool bloquear = false);
void deshacerMacuare(odbc::Conexion &cn, const QDate &fecha);
// The grid rows (1 to 7) the last marking after a leg marked the centre's Macuare tickets of
// the date on, 0 when none did or a final result was recorded for the centre since (also one
// whose day was opened again).
int macuareFilasMarcadas(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                         bool bloquear = false);
// How many of a ticket's first legs those rows hold a result of: rows 1 to 7 are the day's
// last seven races, a seven-leg ticket's legs; a six-leg ticket's (its seventh pick 0) are
// rows 2 to 7.
int macuarePatasMarcadas(int filas, bool seisPatas);
// A Macuare ticket's prize, `importe`, where a figure of prizes paid or still to pay counts
// it: once paid, or once the final result confirmed it, as the payment pays; 0 for a ticket
// alive after the legs marked so far or out since, whatever its prize column still holds.
// `alias` qualifies the columns ("m" gives m.estatus); empty: none.
QString premioMacuare(const QString &importe, const QString &alias = {});

} // namespace resultados
