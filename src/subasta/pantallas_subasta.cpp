#include "subasta/pantallas_subasta.h"

#include "plataforma/ui/pantallas.h"

void registrarPantallasSubasta()
{
    // One line per screen, in the order they were added.
}
