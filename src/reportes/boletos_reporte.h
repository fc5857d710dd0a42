#pragma once

#include "reportes/pantallas_resumen.h"
#include "reportes/resumen_ventas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace reportes {

// Where a bet kind keeps its tickets: the operating day's live table and the earlier days'
// history, with the column that holds a ticket's stake.
struct BoletosApuesta
{
    QString vivo;            // the operating day's tickets
    QString historia;        // earlier days' tickets, same columns
    QString apuesta;         // stake column
    bool enUnidades = false; // the stake is in units worth the configuration's unit value

    static BoletosApuesta ganadores();
    static BoletosApuesta tablaFija();
};

// The list's text as the user's level reads it on the reports by window and by race.
struct LecturaLista
{
    bool propio = false;             // a level that always gets its own centre
    bool todos = false;              // "TODOS" or an empty text
    std::optional<Eleccion> centro;  // the centre the text names ("Socio": of its subgroup)
};

// `niveles` are the levels that work on the list; every other level gets its own centre.
LecturaLista leerLista(const QString &texto, const QStringList &niveles);

// Every centre the user's level reaches: "Socio" its subgroup (nothing without one), the
// other levels every centre.
Alcance alcanceDelNivel();

// The operating date and the unit value of the configuration row as the session holds it.
// Throws odbc::ErrorBD when there is no row.
struct Operacion
{
    QDate fecha;
    Decimal valorUnidad = 1;
};
Operacion operacionActual(const BoletosApuesta &fuentes);

// The session's centre reduction (Grupo_hdp / Grupo_por_hdp) and the centre it belongs to:
// the per cent taken, 0 for none.
Reduccion reduccionDeSesion();

} // namespace reportes
