#include "core/form_confimpresion.h"
#include "core/login.h"
#include "core/menuprincipal.h"
#include "core/pantallas_pendientes.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "admin/pantallas_admin.h"
#include "ganadores/pantallas_ganadores.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/pantallas.h"
#include "reportes/pantallas_reportes.h"
#include "subasta/pantallas_subasta.h"
#include "tablafija/pantallas_tablafija.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Settings live under ~/.config/hipico, data under ~/.local/share/hipico.
    QApplication::setApplicationName(QStringLiteral("hipico"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Hípico"));
    // Every text the toolkit draws itself is Spanish too.
    dialogos::instalarTraduccion();
    // Creates the settings file with its defaults on the first run.
    Ajustes::instancia();

    // Every screen the program can open, by name. The screens not in the program yet are
    // registered last as stand-ins, so a real screen always takes precedence.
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
    registrarPantallasPendientes();
    // Money in reports follows the session centre's mask.
    visores::fijarMascaraMoneda([] { return Sesion::actual().Grupo_mascara; });

    if (!pantallas::mostrar(QStringLiteral("frmLogin")))
        return 1;
    return app.exec();
}
