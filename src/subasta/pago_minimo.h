#pragma once

#include "plataforma/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace odbc {
class Conexion;
}

// The auction's minimum pay-out: the buyer of a race's winning horse earns at least what his
// purchase price would earn as a Ganadores stake at the centre's minimum dividend. When the
// money the race's big table holds for the winner falls short of that, the difference is
// added to the big table's pot.
namespace subasta::pago_minimo {

// One horse's auction row, as the pay-out reads it.
struct Fila
{
    Decimal tabla1;
    Decimal tabla2;
    QString mesa1;
    Decimal porcentaje;
    Decimal pote;
    int win = 0;
};

struct Datos
{
    Decimal minimo_remate; // the centre's minimum dividend (0: not set)
    Decimal valor_r1;      // ... otherwise its first dividend value
    Decimal valor_ganador; // money value of one Ganadores unit
    Decimal tablazo;       // the centre's tablazo deduction
    std::vector<Fila> filas; // the race's rows, in race-card order
};

// The top-up the pot gets: nothing when there is no winner's row that qualifies (no rows,
// no winner recorded, a winner bought by the house in tanda 1) or when the winner already
// gets the minimum. Throws std::domain_error when valor_ganador is 0.
std::optional<Decimal> complemento(const Datos &d);

enum class Resultado { Aplicado, SinCambios, Fallo };

// Reads the race's rows of the centre on the operating date and raises their big-table pot
// by the top-up, in one transaction with the rows locked. Fallo: a statement failed or the
// configuration's valor_ganador is 0 (nothing written).
Resultado aplicar(odbc::Conexion &cn, const QString &grupo, int carrera, Decimal tablazo);

} // namespace subasta::pago_minimo
