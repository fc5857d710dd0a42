/*
 * Reads and overwrites one centre's message in its `grupos` row. Database errors stop here:
 * callers get nullopt or false, never an exception from the statement.
 */
#include "subasta/mensaje_centro.h"

#include "plataforma/odbc/conexion.h"

namespace subasta {

MensajeCentro::MensajeCentro(QString grupo, std::function<bool()> puedeEscribir)
    : m_grupo(std::move(grupo)), m_puedeEscribir(std::move(puedeEscribir))
{}

std::optional<QString> MensajeCentro::leer(odbc::Conexion &cn) const
{
    try {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT mensajech FROM grupos WHERE grupo = ?"), {m_grupo});
        // A missing row reads as an empty text, which keeps nullopt for a failed query alone.
        return r.filas.empty() ? QString() : r.filas.front()[0].aTexto();
    } catch (const odbc::ErrorBD &) {
        return std::nullopt;
    }
}

bool MensajeCentro::guardar(odbc::Conexion &cn, const QString &texto) const
{
    // Clearing through borrar passes this check too.
    if (!puedeEscribir() || m_grupo.isEmpty())
        return false;
    try {
        cn.ejecutar(QStringLiteral("UPDATE grupos SET mensajech = ? WHERE grupo = ?"),
                    {texto, m_grupo});
        return true;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

} // namespace subasta
