#include "admin/pantallas_admin.h"

#include "plataforma/ui/pantallas.h"

void registrarPantallasAdmin()
{
    // One line per screen, in the order they were added.
}
