#include "ganadores/auditoria.h"

#include "ganadores/herramientas_boleto.h"

namespace ganadores {

namespace {

// A snapshot row `s` whose live ticket `m` (same identity) differs from it.
const QString Diferente = QStringLiteral(
    "(m.carrera <> s.carrera OR m.caballo <> s.caballo OR m.ganadores <> s.monto "
    "OR BINARY m.ch <> BINARY s.taquilla OR BINARY m.grupo <> BINARY s.grupo "
    "OR m.hora <> s.hora)");

} // namespace

const QString Auditoria::Mensaje = QStringLiteral("Boletos Alterados Encontrados");
const QString Auditoria::Titulo = QStringLiteral("Auditoria del Sistema");

Auditoria::Auditoria(odbc::Conexion &cn, const QString &usuario) : m_cn(cn), m_usuario(usuario)
{
}

ResultadoAuditoria Auditoria::auditar(int carrera, const QTime &hora)
{
    return odbc::enTransaccion(m_cn, [&] {
        ResultadoAuditoria r;
        const odbc::Resultado conf = m_cn.consultar(QStringLiteral(
            "SELECT fecha, modificar FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (conf.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const odbc::Valor fecha = conf.filas[0][0];
        const bool copiar = conf.filas[0][1].aEntero() == 0;

        // Altered tickets: changed, or gone without the log row of a cancellation.
        r.alterados = m_cn.escalar(
            QStringLiteral(
                "SELECT COUNT(DISTINCT s.numero) FROM ventas_auditoria s "
                "LEFT JOIN ma_principal m ON m.numero = s.numero AND m.fecha = s.fecha "
                "WHERE s.carrera = ? AND s.fecha = ? AND ("
                "(m.numero IS NULL AND NOT EXISTS (SELECT 1 FROM bitacora b "
                "WHERE b.numero = s.numero AND b.fecha = s.fecha AND b.estatus = 5)) "
                "OR (m.numero IS NOT NULL AND %1))")
                .arg(Diferente),
            {carrera, fecha}).aEntero();

        if (r.alterados > 0) {
            // The altered tickets that still carry something to pay (a paid one keeps its
            // payment); the log's read locks them for the change.
            const QString seleccion = QStringLiteral(
                "FROM ma_principal m WHERE m.estatus IN (0, 1, 4) "
                "AND NOT (m.estatus = 0 AND m.cobrado = 0) AND EXISTS (SELECT 1 FROM "
                "ventas_auditoria s WHERE s.numero = m.numero AND s.fecha = m.fecha "
                "AND s.carrera = ? AND s.fecha = ? AND %1)")
                                          .arg(Diferente);
            const odbc::Parametros p{carrera, fecha};
            r.anulados = Registrar_Bitacora_Seleccion(m_cn, seleccion, p, QStringLiteral("0"),
                                                      QStringLiteral("BOLETO ALTERADO"),
                                                      m_usuario, QStringLiteral("AUDITORIA"));
            const qint64 cambiados = m_cn.ejecutar(
                QStringLiteral("UPDATE ma_principal m SET m.estatus = 0, m.cobrado = 0 WHERE "
                               "m.estatus IN (0, 1, 4) AND NOT (m.estatus = 0 AND m.cobrado = 0) "
                               "AND EXISTS (SELECT 1 FROM ventas_auditoria s WHERE "
                               "s.numero = m.numero AND s.fecha = m.fecha AND s.carrera = ? "
                               "AND s.fecha = ? AND %1)")
                    .arg(Diferente),
                p);
            if (cambiados != r.anulados)
                throw odbc::ErrorBD(QStringLiteral("Los boletos cambiaron durante la auditoría"));
        }

        if (copiar) {
            r.copiados = m_cn.ejecutar(
                QStringLiteral(
                    "INSERT INTO ventas_auditoria (numero, carrera, caballo, monto, tablas, "
                    "puesto, taquilla, grupo, hora, fecha, estatus, nu_boleto, cobrado, "
                    "fecha_cobro, id_juego, id_moneda, hora_auditoria, aux1, aux2) "
                    "SELECT m.numero, m.carrera, m.caballo, m.ganadores, 0, 0, m.ch, m.grupo, "
                    "m.hora, m.fecha, m.estatus, m.nu_boleto, m.cobrado, m.fecha_cobro, 0, 0, ?, "
                    "0, 0 FROM ma_principal m WHERE m.fecha = ? AND m.carrera = ? AND NOT EXISTS "
                    "(SELECT 1 FROM ventas_auditoria s WHERE s.numero = m.numero "
                    "AND s.fecha = m.fecha)"),
                {hora, fecha, carrera});
        }
        return r;
    });
}

} // namespace ganadores
