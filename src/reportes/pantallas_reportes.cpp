#include "reportes/pantallas_reportes.h"

#include "reportes/marco.h"
#include "reportes/pantallas_resumen.h"

void registrarPantallasDeReportes()
{
    reportes::registrarProcesosResumen();
    reportes::registrarPantallasReportesVentas();
}
