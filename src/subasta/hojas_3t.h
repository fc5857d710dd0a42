#pragma once

#include "subasta/impresos_3t.h"

#include "plataforma/odbc/conexion.h"

#include <vector>

// The three-tanda board's race sheets: the race's rows staged in the local report table
// `rpt_diarioremate` with the figures the report file prints, for the report viewer.
namespace subasta {

// The big table's sheet ("Por Hoja Grande", boton_Impresion): one staged row per auction row
// in race-card order, from the big table's settlement; the columns in `columnasHojaGrande3T`.
// The deductions staged are those of the tandas that sold (0 for one that sold nothing, and
// for tanda 4).
QStringList columnasHojaGrande3T();
std::vector<odbc::Parametros> filasHojaGrande3T(const std::vector<FilaRemate> &filas,
                                                const Liquidacion3T &l,
                                                const PeticionRemate3T &p);

struct SalidaHoja3T
{
    enum class Resultado {
        SinFilas,  // the race has no rows: the staged table emptied, nothing written
        Preparada, // settled, written and staged: the viewer may show it
        Fallo      // a statement failed: nothing written nor staged
    };
    Resultado resultado = Resultado::Fallo;
    Liquidacion3T liquidacion;
};

// Settles the big table (its house amount written, its pot left as it is) and stages its
// sheet, in one central transaction on the race's locked rows and one local one: the sheet is
// staged whole or not at all, and the settlement is written only with its sheet.
SalidaHoja3T prepararHojaGrande3T(odbc::Conexion &central, odbc::Conexion &local,
                                  const PeticionRemate3T &p);

} // namespace subasta
