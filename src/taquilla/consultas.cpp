/*
 * Two single-row reads over the caller's connection: a missing configuration row throws, while a
 * missing racecourse name is an ordinary empty result.
 */
#include "taquilla/consultas.h"

namespace taquilla::consultas {

std::vector<odbc::Valor> filaConfiguracion(odbc::Conexion &cn, const QString &columnas)
{
    // `columnas` is spliced in as SQL text, and callers read the values by position in that order.
    odbc::Resultado r = cn.consultar(QStringLiteral("SELECT ") + columnas
                                     + QStringLiteral(" FROM configuracion "
                                                      "ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return std::move(r.filas.front());
}

std::optional<QString> nombreHipodromo(odbc::Conexion &cn, int id)
{
    const odbc::Valor v = cn.escalar(
        QStringLiteral("SELECT hipodromo FROM hipodromos WHERE id_hipodromo = ?"), {id});
    // A row whose name is NULL also gives nothing.
    if (v.esNulo())
        return std::nullopt;
    return v.aTexto();
}

} // namespace taquilla::consultas
