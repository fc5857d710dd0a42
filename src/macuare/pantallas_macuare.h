#pragma once

// Registers the Macuare screens.
void registrarPantallasMacuare();
