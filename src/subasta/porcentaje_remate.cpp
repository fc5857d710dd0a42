/*
 * Checks a manager's password, parses a typed commission and stores it for a centre. The three
 * steps are independent: cambiar itself checks neither the password nor the range, so its caller
 * has to run autorizado and leer first.
 */
#include "subasta/porcentaje_remate.h"

#include "core/claves.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

namespace subasta::porcentaje_remate {

bool autorizado(odbc::Conexion &cn, const QString &grupo, const QString &clave)
{
    if (clave.isEmpty())
        return false;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_usuario, clave FROM usuarios "
                       "WHERE nivel = 'Gerente' AND grupo = ? ORDER BY id_usuario"),
        {grupo});
    for (const auto &f : r.filas) {
        const QString guardada = f[1].aTexto();
        if (guardada.isEmpty())
            continue;
        const claves::Comprobacion c = claves::comprobar(clave, guardada);
        if (!c.valida)
            continue;
        // If this rewrite throws, the caller gets the exception and not an authorisation.
        if (c.reemplazar) {
            // Guarded by the value checked: a password changed meanwhile stays.
            cn.ejecutar(QStringLiteral("UPDATE usuarios SET clave = ? "
                                       "WHERE id_usuario = ? AND clave = ?"),
                        {claves::hash(clave), f[0].aEntero(), guardada});
        }
        return true;
    }
    return false;
}

std::optional<Decimal> leer(const QString &texto)
{
    const std::optional<Decimal> v = regional::leerMonto(texto.trimmed());
    // Both ends are accepted: 0 and 100 pass, 100.01 does not.
    if (!v || *v < Decimal() || *v > Decimal(100))
        return std::nullopt;
    return v;
}

void cambiar(odbc::Conexion &cn, const QString &grupo, Decimal porcentaje,
             const CarreraRemate &carrera)
{
    odbc::enTransaccion(cn, [&] {
        cn.ejecutar(QStringLiteral("UPDATE grupos SET por_remate = ? WHERE grupo = ? LIMIT 1"),
                    {porcentaje, grupo});
        // Rows of another centre, or a board with no race chosen, are left alone; only the
        // centre's own commission changes then.
        if (carrera.grupo == grupo && carrera.carrera > 0)
            escribirColumnaRemate(cn, carrera, QStringLiteral("porcentaje"), porcentaje, 0);
    });
    // Set after the transaction, so a failed write leaves the session with the old commission.
    Sesion::actual().Remate_por_remate = porcentaje;
}

} // namespace subasta::porcentaje_remate
