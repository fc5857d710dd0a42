#pragma once

// Registers the Macuare screens.
void registrarPantallasMacuare();

#include <QString>

// The title bar of the Macuare sale and administration windows.
inline const QString TituloVentanaMacuare = QStringLiteral("MACUARE");
