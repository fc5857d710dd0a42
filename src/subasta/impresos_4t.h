#pragma once

#include "core/impresion.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion_4t.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// The four-tanda board's race reports, widget-free: the settlement report on the ticket
// printer, full ("Rpt Por Tickera") or without the horses ("Rpt Por Tickera Resumido"), and
// the race sheet staged in the local report database ("Imprimir Rpt Hoja"). Each one settles
// the race once through the settlement runner and then prints or stages what it found.
namespace subasta {

// ---- The report on the ticket printer ------------------------------------------------------

// Both forms of the report; `porCaballo` false leaves the horses out. A settlement stopped at
// a horse without price prints the header and the horses before it, and nothing more.
ImpresoCrudo reporte4TCrudo(const EncabezadoImpreso &e, const LiquidacionCuatroTandas &l,
                            bool porCaballo);
ImpresoGrafico reporte4TGrafico(const EncabezadoImpreso &e, const LiquidacionCuatroTandas &l,
                                bool porCaballo);

struct PeticionReporte4T
{
    QString grupo;                  // Sesion_grupo
    OpcionesCuatroTandas opciones;
    EncabezadoImpreso encabezado;   // its date and race are the ones settled
    bool porCaballo = true;
    // The local report database, when connected: with the pot switch on, the players' case
    // also sets the pot of that race's staged sheet lines.
    odbc::Conexion *local = nullptr;
};

struct SalidaReporte4T
{
    enum class Resultado {
        Apagado,   // printing is off: nothing settled, printed or said
        SinFilas,  // the race has no rows: nothing at all
        Impreso,   // settled, written and printed
        NoImpreso, // settled and written, but the printer did not take it
        SinPrecio, // a horse without price: nothing written nor printed
        Fallo      // a statement failed: nothing written nor printed
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje; // what to tell the user (empty: nothing)
    LiquidacionCuatroTandas liquidacion;
};

SalidaReporte4T imprimirReporte4T(odbc::Conexion &cn, const PeticionReporte4T &p);

// ---- The race sheet ------------------------------------------------------------------------

struct PeticionHoja4T
{
    QString grupo;     // Sesion_grupo
    QString centro;    // Sesion_ch, on every line
    QDate fecha;
    int carrera = 0;
    OpcionesCuatroTandas opciones;
    Decimal tablazo;   // Remate_tablazo, copied into the lines
};

// The columns of rpt_diarioremate the sheet fills, and its lines for a settlement: one per
// runner read (up to a stop), with the house's purchases, the winner of the row, each tanda's
// commission and net and, after a complete settlement, the house amount, the pot and the
// deductions of the tandas that sold.
const QStringList &columnasHoja4T();
std::vector<odbc::Parametros> lineasHoja4T(const LiquidacionCuatroTandas &l,
                                           const PeticionHoja4T &p);

struct SalidaHoja4T
{
    enum class Resultado {
        Preparada, // settled, written and staged: the viewer shows report 8
        SinFilas,  // no rows: the sheet emptied, nothing written
        SinPrecio, // a horse without price: the lines before it staged, nothing written
        Fallo,     // a statement of the central server failed: nothing written nor staged
        FalloLocal, // the local report database refused the lines: nothing written
        FalloLocalLiquidada // it refused them after the settlement was written
    };
    Resultado resultado = Resultado::Fallo;
    QString mensaje;
    LiquidacionCuatroTandas liquidacion;
};

// Settles the race through the runner, then replaces the staged sheet with its lines in one
// local transaction (the sheet as it was when the local database refuses them). Without a
// local report database nothing is done (Fallo).
SalidaHoja4T prepararHoja4T(odbc::Conexion &cn, odbc::Conexion *local, const PeticionHoja4T &p);

} // namespace subasta
