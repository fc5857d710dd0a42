/*
 * Puts message boxes around two checks of the race administration: whether the session's level may
 * act, and which centre a chosen text names. Both answer with a bool, and on false the user has
 * already been told why, so a caller just stops.
 */
#include "ganadores/controles_admin.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/devoluciones.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/selectores.h"

namespace ganadores::administracion {

bool puedeActuar()
{
    if (nivelActua(Sesion::actual().Sesion_nivel))
        return true;
    dialogos::MsgBox(textoSinAcceso(), dialogos::Botones::Aceptar, QString(),
                     dialogos::Icono::Critico);
    return false;
}

bool centroElegido(const QString &texto, std::optional<QString> &grupo, const QString &titulo)
{
    // Cleared first, so that no centre from an earlier call survives. True with an empty grupo
    // means every centre, so callers must test the result before reading grupo.
    grupo.reset();
    if (esTodos(texto))
        return true;
    try {
        grupo = codigoDeCentro(Sesion::actual().servidor(), texto);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
        return false;
    }
    if (!grupo)
        dialogos::MsgBox(QStringLiteral("EL CENTRO HIPICO ") + texto + QStringLiteral(" NO EXISTE"),
                         dialogos::Botones::Aceptar, titulo, dialogos::Icono::Critico);
    return grupo.has_value();
}

} // namespace ganadores::administracion
