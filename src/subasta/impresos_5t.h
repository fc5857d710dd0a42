#pragma once

#include "core/impresion.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion_5t.h"

#include <QStringList>

#include <vector>


// The five-tanda board's race printouts, widget-free: the race reports ("Rpt Por Tickera",
// "Resumido Con Totales", "Resumido sin Totales"), the winners' list of "A Repartir" and the
// race sheet staged for the viewer. Each settles the race once through the settlement runner
// (the race's rows locked, what the button's variant says written, commit) and then prints or
// stages what that settlement found, with printing on or off.
namespace subasta {

// The race reports in both forms, from the race's rows as the settlement read them.
// `variante` is one of ConTotales, SinTotales, PorTickera.
ImpresoCrudo reporteCrudo5T(Variante5T variante, const EncabezadoImpreso &e,
                            const std::vector<FilaRemate> &filas, const Liquidacion5T &l);
ImpresoGrafico reporteGrafico5T(Variante5T variante, const EncabezadoImpreso &e,
                                const std::vector<FilaRemate> &filas, const Liquidacion5T &l);

// "GANADORES REMATE": every buyer of the winner with his prize; the same lines drawn as one
// document on the graphical page.
ImpresoCrudo repartirCrudo5T(const EncabezadoImpreso &e, const Liquidacion5T &l);
ImpresoGrafico repartirGrafico5T(const EncabezadoImpreso &e, const Liquidacion5T &l);

// The race sheet's rows for the local table rpt_diarioremate (report 23), one per horse, with
// the columns of `columnasHoja5T()`: each tanda's commission and net among them.
QStringList columnasHoja5T();
std::vector<odbc::Parametros> filasHoja5T(const EncabezadoImpreso &e,
                                          const std::vector<FilaRemate> &filas,
                                          const std::array<Decimal, 4> &tablaz,
                                          const Liquidacion5T &l);

struct PeticionCarrera5T
{
    CentroRemate centro;          // its code and its deductions as the board last read them
    EncabezadoImpreso encabezado; // its date and race are the race settled
    bool guardar = true;          // false: a watching level, nothing is written
};

struct Salida5T
{
    enum class Resultado {
        SinFilas, // the race has no rows at the centre: nothing written, printed or staged
        Hecha,    // settled (and written), printed as `impresion` says, staged
        Fallo,    // a statement failed: nothing of the settlement kept
        FalloLocal // the sheet: the local report database refused it after the settlement
    };
    Resultado resultado = Resultado::Fallo;
    Liquidacion5T liquidacion;
    std::vector<FilaRemate> filas; // as the settlement read them
    CanalImpresion::Resultado impresion = CanalImpresion::Resultado::Apagado;
};

// A race report or "A Repartir": settles by the variant, then prints by the channel (the port
// "WINDOWS:" is resolved first, also while printing is off).
Salida5T liquidarEImprimir5T(odbc::Conexion &cn, Variante5T variante, const PeticionCarrera5T &p);

// "Imprimir Rpt Hoja": settles the race by the sheet's variant, then replaces the rows of the
// local rpt_diarioremate by the race's, in one local transaction. A failed staging after the
// settlement leaves the settlement written and the local table as it was (FalloLocal).
Salida5T hojaCarrera5T(odbc::Conexion &cn, odbc::Conexion &local, const PeticionCarrera5T &p);

} // namespace subasta
