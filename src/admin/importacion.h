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

// A race of the central card that the import finds: its day, racecourse and number.
struct Carrera
{
    QDate fecha;
    int idHipodromo = 0;
    int carrera = 0;
};

// A race number of a day that the import leaves as it is, and why.
struct Retenida
{
    QDate fecha;
    int carrera = 0;
    bool ventas = false;    // tickets, auction or lay-offs sold on it
    bool resultado = false; // a result processed or entered
};

// What the import does to the central cards. Only the days and racecourses the source brings
// are replaced: their races go and the source's come in their place. A race number of such a
// day that already has sales or a result (of any racecourse of that day, as the tickets do not
// tell racecourses apart) stays as it is, and the source's horses of it are not added.
struct Plan
{
    QList<Fila> nuevas;             // the source rows added, in card order
    QList<Carrera> reemplazadas;    // the central races removed
    QList<Retenida> retenidas;      // the races left as they are
    // The source's races after the last race of a day with Macuare tickets, not added: the
    // day's last races are the legs its tickets were sold on.
    QList<Retenida> sinAgregar;

    // Whether the import touches races already on the central cards: the question is asked.
    bool tocaExistentes() const
    {
        return !reemplazadas.isEmpty() || !retenidas.isEmpty() || !sinAgregar.isEmpty();
    }
};

// The plan for these source rows over the central cards as they are now. Throws odbc::ErrorBD.
Plan planificar(odbc::Conexion &cn, const QList<Fila> &filas);

// Writes the rows into the central cards in one transaction: it locks the cards of the
// source's days, plans again over them (a sale made since the question keeps its race), takes
// out the races the plan replaces, adds the new rows with the configuration's largest
// Ganadores stake and Tabla Fija quota, and sets the configuration's date to `hasta` and its
// race to 1. Returns the plan applied. Throws odbc::ErrorBD, with nothing written.
Plan escribir(odbc::Conexion &cn, const QList<Fila> &filas, const QDate &hasta);

// The lines that tell what the plan replaces and what it leaves as it is ("" for a plan that
// touches nothing on the central cards); racecourses by name.
QString detalleReemplazo(const Plan &plan, const QList<QPair<int, QString>> &hipodromos);
// The lines that name the races left as they are ("" when none).
QString detalleRetenidas(const Plan &plan);
// The lines that name the races not added to a day with Macuare tickets ("" when none).
QString detalleSinAgregar(const Plan &plan);

} // namespace admin::importacion
