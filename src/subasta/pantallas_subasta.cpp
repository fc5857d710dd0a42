/*
 * Registers a factory for each board design and one for the winner entry; the board lambdas hold a
 * pointer to their design, which must outlive them.
 */
#include "subasta/pantallas_subasta.h"

#include "plataforma/ui/pantallas.h"
#include "subasta/diseno_tablero.h"
#include "subasta/form_admin_remate.h"
#include "subasta/form_subasta.h"

void registrarPantallasSubasta()
{
    // Every board is the one board screen over its design.
    for (const subasta::DisenoTablero *d : subasta::disenosTablero())
        pantallas::registrar(d->pantalla, [d] { return new subasta::Form_Subasta(*d); });
    pantallas::registrar(QStringLiteral("Form_Admin_Remate"),
                         [] { return new subasta::Form_Admin_Remate; });
}
