#include "core/errores.h"

#include <QLoggingCategory>

namespace errores {

namespace {

Q_LOGGING_CATEGORY(lcErrores, "hipico.errores")

} // namespace

QString explicar(const odbc::ErrorBD &e)
{
    // The program's own failures carry neither a state nor a server code.
    if (e.estado().isEmpty() && e.nativo() == 0)
        return e.mensaje();
    qCWarning(lcErrores) << "Error de la base de datos:" << e.estado() << e.nativo()
                         << e.mensaje();
    if (e.esTiempoAgotado())
        return QStringLiteral("el servidor no respondió a tiempo.");
    if (e.esConexionPerdida() || e.nativo() == odbc::ErrorBD::NoConectado)
        return QStringLiteral("se perdió la conexión con el servidor.");
    if (e.esSinConexion())
        return QStringLiteral("no se pudo conectar con el servidor.");
    if (e.esConflicto())
        return QStringLiteral("otro usuario cambió el registro al mismo tiempo.");
    switch (e.nativo()) {
    case 1264: // out of range
    case 1265: // data truncated
    case 1366: // incorrect value
    case 1406: // data too long
    case 1048: // a value is missing
        return QStringLiteral("un valor no cabe en su campo de la base de datos.");
    case 1062:
        return QStringLiteral("el registro ya existe.");
    default:
        return QStringLiteral("el servidor rechazó la operación.");
    }
}

} // namespace errores
