#include "taquilla/operaciones.h"

#include "plataforma/reloj.h"

#include <QUuid>

namespace taquilla {

QString nuevaMarca()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

void registrarOperacion(odbc::Conexion &cn, const OperacionBoleto &op)
{
    if (op.marca.isEmpty())
        return;
    const QTime ahora = reloj::hora();
    cn.ejecutar(QStringLiteral("INSERT INTO operaciones_boletos (marca, operacion, nu_boleto, "
                               "id_boleto, historial, usuario, monto, fecha, hora) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {op.marca, op.operacion, op.codigo, op.idBoleto, op.historial ? 1 : 0,
                 op.usuario, op.monto, op.fecha,
                 QTime(ahora.hour(), ahora.minute(), ahora.second())});
}

bool operacionRegistrada(odbc::Conexion &cn, const QString &marca)
{
    return cn.escalar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos WHERE marca = ?"),
                      {marca})
               .aEntero()
           > 0;
}

} // namespace taquilla
