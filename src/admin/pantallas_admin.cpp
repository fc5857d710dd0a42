#include "admin/pantallas_admin.h"

#include "admin/form_configuraciongeneral.h"
#include "admin/form_carreras.h"
#include "admin/form_hipicos.h"
#include "admin/form_ingresojugadas.h"
#include "admin/form_usuarios.h"
#include "plataforma/ui/pantallas.h"

void registrarPantallasAdmin()
{
    // One line per screen, in the order they were added.
    pantallas::registrar(QStringLiteral("Form_Usuarios"), [] { return new admin::Form_Usuarios; });
    pantallas::registrar(QStringLiteral("Form_Hipicos"), [] { return new admin::Form_Hipicos; });
    pantallas::registrar(QStringLiteral("Form_ConfiguracionGeneral"),
                         [] { return new admin::Form_ConfiguracionGeneral; });
    pantallas::registrar(QStringLiteral("Form_Carreras"), [] { return new admin::Form_Carreras; });
    pantallas::registrar(QStringLiteral("Form_IngresoJugadas"),
                         [] { return new admin::Form_IngresoJugadas; });
}
