#pragma once

// Registers the screens of the administration: race cards, centres, users, client accounts,
// race opening and the system configuration.
void registrarPantallasAdmin();
