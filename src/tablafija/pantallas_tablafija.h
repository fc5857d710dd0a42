#pragma once

// Registers the Tabla Fija screens and the main menu commands they provide (the printout of
// the current race board, "imp_tfactual").
void registrarPantallasTablaFija();
