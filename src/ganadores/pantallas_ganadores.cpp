/*
 * Ties the name of each screen to a function that builds it, so a screen can be opened by name.
 * Registering creates no window: each lambda makes a new object only when it is called.
 */
#include "ganadores/pantallas_ganadores.h"

#include "ganadores/form_admin_express.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/form_cerraroabrir.h"
#include "ganadores/form_venta_win.h"
#include "plataforma/ui/pantallas.h"

void registrarPantallasGanadores()
{
    pantallas::registrar(QStringLiteral("Form_Venta_WIN"),
                         [] { return new ganadores::Form_Venta_WIN; });
    pantallas::registrar(QStringLiteral("Form_Admin_Win"),
                         [] { return new ganadores::Form_Admin_Win; });
    pantallas::registrar(QStringLiteral("Form_Admin_Express"),
                         [] { return new ganadores::Form_Admin_Express; });
    pantallas::registrar(QStringLiteral("Form_CerraroAbrir"),
                         [] { return new ganadores::Form_CerraroAbrir; });
}
