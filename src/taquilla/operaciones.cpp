/*
 * Logs ticket operations under a mark and looks them up again. The mark from nuevaMarca travels in
 * OperacionBoleto to registrarOperacion, and operacionRegistrada later searches for it.
 * pagadorRegistrado runs nothing: it returns SQL text for a larger query.
 */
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
    // The clock is read once and cut to whole seconds: 10:15:59.800 is stored as 10:15:59.
    const QTime ahora = reloj::hora();
    cn.ejecutar(QStringLiteral("INSERT INTO operaciones_boletos (marca, operacion, nu_boleto, "
                               "id_boleto, historial, usuario, monto, fecha, hora) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {op.marca, op.operacion, op.codigo, op.idBoleto, op.historial ? 1 : 0,
                 op.usuario, op.monto, op.fecha,
                 QTime(ahora.hour(), ahora.minute(), ahora.second())});
}

// The three arguments become part of the SQL, so they must be fixed names. With several payments
// that day, the highest id wins.
QString pagadorRegistrado(const QString &alias, const QString &codigo, const QString &vendedor)
{
    // The payment of the day the ticket was paid, found through the log's code index.
    return QStringLiteral("COALESCE((SELECT o.usuario FROM operaciones_boletos o "
                          "WHERE o.nu_boleto = %1.%2 AND o.fecha = %1.fecha_cobro "
                          "AND o.operacion = 'COBRO' ORDER BY o.id DESC LIMIT 1), %1.%3)")
        .arg(alias, codigo, vendedor);
}

bool operacionRegistrada(odbc::Conexion &cn, const QString &marca)
{
    return cn.escalar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos WHERE marca = ?"),
                      {marca})
               .aEntero()
           > 0;
}

} // namespace taquilla
