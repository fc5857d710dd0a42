// The program registers a real screen under every name its main window opens.

#include "core/comandos.h"
#include "pantallas_programa.h"
#include "plataforma/ui/pantallas.h"

#include <gtest/gtest.h>

// Gathers screen names from the menu and toolbar command tables, the auction-screen chooser and a
// fixed pair, then checks each against the registry filled at the start.
TEST(PantallasPrograma, EveryScreenTheMainWindowOpensIsRegistered)
{
    registrarPantallasDelPrograma();
    QStringList nombres = {QStringLiteral("Form_Pant_TF"), QStringLiteral("Form_Pant_TF2")};
    for (const auto &tabla : {comandos::comandosMenu(), comandos::comandosToolbar()}) {
        for (const comandos::Comando &c : tabla) {
            if (c.pantalla)
                nombres << QString::fromLatin1(c.pantalla);
        }
    }
    // Ten combinations are tried; one that yields an empty name adds nothing to check.
    for (const qint64 subastas : {2, 3, 4, 5, 10}) {
        for (const qint64 rematetam : {0, 1}) {
            const QString p = comandos::pantallaSubasta(subastas, rematetam);
            if (!p.isEmpty())
                nombres << p;
        }
    }
    // Repeated names are harmless, and EXPECT lets one run report every unregistered name.
    for (const QString &n : std::as_const(nombres))
        EXPECT_TRUE(pantallas::registrada(n)) << n.toStdString();
}
