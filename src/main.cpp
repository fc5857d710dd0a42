#include "pantallas_programa.h"

#include "core/menuprincipal.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/programa.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Settings live under ~/.config/hipico, data under ~/.local/share/hipico. No display name:
    // the title bars show each window's own caption alone.
    QApplication::setApplicationName(QStringLiteral("hipico"));
    // Every text the toolkit draws itself is Spanish too.
    dialogos::instalarTraduccion();
    // Creates the settings file with its defaults on the first run.
    Ajustes::instancia();
    // Dates, month and day names in Spanish whatever the PC's language.
    regional::usarEnControles();
    // The screens are drawn for the font of the settings at their size.
    diseno::usarFuentePantalla();

    registrarPantallasDelPrograma();
    // Money in reports follows the session centre's mask.
    visores::fijarMascaraMoneda([] { return Sesion::actual().Grupo_mascara; });

    if (!pantallas::mostrar(QStringLiteral("frmLogin")))
        return 1;
    return programa::ejecutar();
}
