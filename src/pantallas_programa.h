#pragma once

// Every screen the program can open, registered by name.
void registrarPantallasDelPrograma();
