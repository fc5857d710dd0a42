#pragma once

#include "core/menuprincipal.h"

#include <span>

// Screens that the main menu opens and that are not in the program yet. Each one opens as a
// stand-in window with the screen's name and caption and, when it closes, gives back to the
// main window what the real screen gives back. A real screen registered under the same name
// takes precedence.
namespace pantallas_pendientes {

struct Pendiente
{
    const char *nombre;
    const char *caption;                    // UTF-8
    menu_principal::Restauraciones restaura; // on closing
    bool soloAdministradores;                // restores only for the two administrator levels
};

std::span<const Pendiente> tabla();
const Pendiente *buscar(const QString &nombre);

} // namespace pantallas_pendientes

// Registers a stand-in for every screen of the table that has no factory yet.
void registrarPantallasPendientes();
