#include "taquilla/consultas.h"

namespace taquilla::consultas {

std::vector<odbc::Valor> filaConfiguracion(odbc::Conexion &cn, const QString &columnas)
{
    odbc::Resultado r = cn.consultar(QStringLiteral("SELECT ") + columnas
                                     + QStringLiteral(" FROM configuracion "
                                                      "ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return std::move(r.filas.front());
}

} // namespace taquilla::consultas
