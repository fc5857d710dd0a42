#include "macuare/pantallas_macuare.h"

#include "macuare/form_admin_mc.h"
#include "macuare/form_combinaciones.h"
#include "macuare/form_pant_mc.h"
#include "macuare/form_venta_mc.h"
#include "plataforma/ui/pantallas.h"

void registrarPantallasMacuare()
{
    // One line per screen, in the order they were added.
    pantallas::registrar(QStringLiteral("Form_Pant_MC"), [] { return new macuare::Form_Pant_MC; });
    pantallas::registrar(QStringLiteral("form_Venta_MC"),
                         [] { return new macuare::Form_Venta_MC; });
    pantallas::registrar(QStringLiteral("form_Admin_MC"),
                         [] { return new macuare::Form_Admin_MC; });
    pantallas::registrar(QStringLiteral("Form_combinaciones"),
                         [] { return new macuare::Form_combinaciones; });
}
