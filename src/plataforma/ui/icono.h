#pragma once

#include <QIcon>

// The program's own icon: a horseshoe on the green of the ticket windows. Every window of the
// program carries it, the ones inside the main window's area too.
namespace programa {

QIcon icono();

// Makes it the icon of every window of the application that has none of its own (once).
void usarIcono();

} // namespace programa
