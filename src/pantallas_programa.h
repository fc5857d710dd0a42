#pragma once

// Every screen the program can open, registered by name. The screens not in the program yet
// are registered last as stand-ins, so a real screen always takes precedence.
void registrarPantallasDelPrograma();
