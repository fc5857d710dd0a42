#include "reportes/pantallas_reportes.h"

#include "reportes/bitacora.h"
#include "reportes/dividendos.h"
#include "reportes/marco.h"
#include "reportes/pantallas_general.h"
#include "reportes/pantallas_resultados.h"
#include "reportes/pantallas_resumen.h"

void registrarPantallasDeReportes()
{
    reportes::registrarProcesosResumen();
    reportes::registrarProcesosResultados();
    reportes::registrarProcesosBitacora();
    reportes::registrarProcesoDividendos();
    reportes::registrarProcesosGeneral();
    reportes::registrarPantallasReportesVentas();
}
