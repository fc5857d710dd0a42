/*
 * Stores or empties the two message columns of `configuracion`, with the level check ahead of the
 * write.
 */
#include "ganadores/mensajes_admin.h"

#include "ganadores/admin_carreras.h"

namespace ganadores {

MensajesAdmin::MensajesAdmin(odbc::Conexion &cn, QString nivel)
    : m_cn(cn), m_nivel(std::move(nivel))
{
}

void MensajesAdmin::enviar(const QString &texto, bool aClientes)
{
    // Must stay before the UPDATE: a level refused by an exception leaves the stored message as it
    // was.
    administracion::exigirNivel(m_nivel);
    // Replaces the previous text.
    m_cn.ejecutar(aClientes ? QStringLiteral("UPDATE configuracion SET mensajeclientes = ?")
                            : QStringLiteral("UPDATE configuracion SET mensajetaq = ?"),
                  {texto});
}

void MensajesAdmin::limpiar()
{
    administracion::exigirNivel(m_nivel);
    m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET mensajetaq = '', "
                                 "mensajeclientes = ''"));
}

} // namespace ganadores
