#pragma once

#include "plataforma/decimal.h"

#include <QString>
#include <QStringList>

namespace odbc {
class Conexion;
}

// The auction winner entry: the winning horse of a race's auction, carried on every horse's
// row of the race, and the house's amounts of the big and the small table.
namespace subasta::ganador_remate {

// The centre text that means every centre.
bool todos(const QString &centro);

struct Entrada
{
    int carrera = 0;
    int ganador = 0;
    QString centro;   // a centre's code, or "TODOS"
    Decimal montoCasa;
    Decimal montoCasa2;
    // The operator has agreed to replace a winner already recorded for the race.
    bool cambioAceptado = false;
};

enum class Resultado { Hecho, SinCarrera, SinCaballo, OtroGanador, SinFilas, SinAcceso, Fallo };

// Whether the session's level may record winners (the main window's entry that opens the
// screen).
bool nivelAdmitido(const QString &nivel);

// Records the entry on the operating date, in one transaction: `win` on the race's rows of
// the centre (of every centre for "TODOS"), and, when the first house amount is above 0 and
// one centre is chosen, both house amounts on that centre's rows ("TODOS" leaves every
// centre's house amounts as they are). Race 0 and horse 0 are refused; so is a level that
// may not. A race that has no auction rows on that date for the centre (for any centre with
// "TODOS") writes nothing and gives SinFilas. Where those rows already carry another winner
// and the change was not agreed, nothing is written: OtroGanador, with that winner in
// `*anterior`.
Resultado registrar(odbc::Conexion &cn, const Entrada &e, const QString &nivel,
                    int *anterior = nullptr);

// The configuration's current race (0 when it cannot be read).
int carreraActual(odbc::Conexion &cn);

// The centre codes for the centre list, in the order of the session's centres, then "TODOS".
QStringList centros();

} // namespace subasta::ganador_remate
