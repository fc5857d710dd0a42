#pragma once

// Registers the report screens of this folder with the screen registry.
void registrarPantallasDeReportes();
