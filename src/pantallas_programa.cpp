#include "pantallas_programa.h"

#include "admin/pantallas_admin.h"
#include "core/form_confimpresion.h"
#include "core/login.h"
#include "core/menuprincipal.h"
#include "core/reportes_visor.h"
#include "ganadores/pantallas_ganadores.h"
#include "gerencia/consola_gerencia.h"
#include "macuare/pantallas_macuare.h"
#include "reportes/pantallas_reportes.h"
#include "subasta/pantallas_subasta.h"
#include "tablafija/pantallas_tablafija.h"

void registrarPantallasDelPrograma()
{
    registrarPantallasAcceso();
    registrarPantallaPrincipal();
    registrarPantallasImpresion();
    registrarPantallasReportes();
    registrarPantallasGanadores();
    registrarPantallasAdmin();
    registrarPantallasSubasta();
    registrarPantallasTablaFija();
    registrarPantallasMacuare();
    registrarPantallasDeReportes();
    registrarPantallasGerencia();
}
