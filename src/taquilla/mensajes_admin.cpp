#include "taquilla/mensajes_admin.h"

namespace taquilla {

MensajesAdmin::MensajesAdmin(odbc::Conexion &cn, QString nivel, Juego juego)
    : m_cn(cn), m_nivel(std::move(nivel)), m_juego(juego)
{
}

QLatin1String MensajesAdmin::columna() const
{
    return m_juego == Juego::TablaFija ? QLatin1String("mensajetf") : QLatin1String("mensajetaq");
}

void MensajesAdmin::enviar(const QString &texto, bool aClientes)
{
    administracion::exigirNivel(m_nivel, m_juego);
    // The column is one of two fixed names, never typed text.
    m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET %1 = ?")
                      .arg(aClientes ? QLatin1String("mensajeclientes") : columna()),
                  {texto});
}

void MensajesAdmin::limpiar()
{
    administracion::exigirNivel(m_nivel, m_juego);
    m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET %1 = '', mensajeclientes = ''")
                      .arg(columna()));
}

} // namespace taquilla
