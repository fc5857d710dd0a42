#pragma once

// Registers the auction screens: the boards of every design and the auction winner entry.
void registrarPantallasSubasta();
