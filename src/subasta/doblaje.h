#pragma once

#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"

#include <QString>

#include <vector>

namespace odbc {
class Conexion;
}

// The auction doubling of the four-tanda board: a race's pot grows by what each tanda's pool,
// net of commission, lacks to pay twice the price a player (not the house) paid for the
// winner in that tanda.
namespace subasta::doblaje {

// The top-up of a race's pot from its rows (the winner is the row whose horse number is the
// rows' `win`, as the settlement takes it): 0 when nothing is lacking, when there is no winner
// yet or when the house bought the winner in every tanda. Each row's own commission counts;
// the tanda deductions, marks and pots play no part; nothing is rounded.
Decimal complemento(const std::vector<FilaRemate> &filas);

// Whether the centre allows the doubling (grupos.doblaje not 0; an unknown centre does not).
// Throws odbc::ErrorBD.
bool permitido(odbc::Conexion &cn, const QString &grupo);

enum class Resultado { Aplicado, SinCambios, YaCubierto, Fallo };

struct Aplicacion
{
    Resultado resultado = Resultado::Fallo;
    Decimal complemento; // what every row's pot was raised by
    Decimal cubierto;    // what the race's earlier doublings had already added
};

// A race's doubling covers its top-up once: what earlier doublings of the race added counts,
// and only what the pools lack beyond it is added (nothing when nothing changed since).
Decimal pendiente(const Decimal &complemento, const Decimal &cubierto);

// Reads the race's rows of the centre on the operating date, locked, and raises all their
// pots by what the top-up still lacks after the race's earlier doublings, in the same
// transaction (the server adds it to the pot as it stands), recording what the race's
// doublings have added. SinCambios: nothing to add; YaCubierto: earlier doublings already
// added the top-up; Fallo: a statement failed. Only Aplicado writes anything.
Aplicacion aplicar(odbc::Conexion &cn, const QString &grupo, int carrera);

} // namespace subasta::doblaje
