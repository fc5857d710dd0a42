#pragma once

// Registers the screens of the Ganadores sale window ("Form_Venta_WIN").
void registrarPantallasGanadores();
