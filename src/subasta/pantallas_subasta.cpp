#include "subasta/pantallas_subasta.h"

#include "plataforma/ui/pantallas.h"
#include "subasta/diseno_tablero.h"
#include "subasta/form_admin_remate.h"
#include "subasta/form_subasta.h"

void registrarPantallasSubasta()
{
    // One line per screen, in the order they were added.
    pantallas::registrar(QStringLiteral("Form_Subasta_2T"),
                         [] { return new subasta::Form_Subasta(subasta::diseno2T()); });
    pantallas::registrar(QStringLiteral("Form_Admin_Remate"),
                         [] { return new subasta::Form_Admin_Remate; });
}
