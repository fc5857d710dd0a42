/*
 * Refunds the unpaid part of a race: tickets in status 0 or 1 move to status 4, with their stake
 * as the amount to collect. The three public methods differ in the conditions they build, and
 * devolver applies them. In one transaction it logs the selected tickets, changes them and, where
 * asked, refunds the lay-offs too. The condition texts and their parameters are built side by side
 * and must keep the same order.
 */
#include "ganadores/devoluciones.h"

#include "ganadores/herramientas_boleto.h"
#include "taquilla/retiros.h"

namespace ganadores {

const QString DevolucionesCarrera::Titulo = QStringLiteral("Administración de Carreras");
const QString DevolucionesCarrera::TituloVerificar = QStringLiteral("Verifique la Información");

DevolucionesCarrera::DevolucionesCarrera(odbc::Conexion &cn, const QString &usuario)
    : m_cn(cn), m_usuario(usuario)
{
}

taquilla::Aviso DevolucionesCarrera::anularCarrera(int carrera, const std::optional<QString> &grupo)
{
    // The race goes first in the parameters because devolver puts its marker before these
    // conditions, and the date ahead of both.
    QString condiciones;
    odbc::Parametros p{carrera};
    if (grupo) {
        condiciones = QStringLiteral(" AND m.grupo = ?");
        p.push_back(*grupo);
    }
    return devolver(QString(), condiciones, p, QStringLiteral("ANULAR CARRERA"), true);
}

taquilla::Aviso DevolucionesCarrera::retirarCaballo(int carrera, int caballo,
                                          const std::optional<QString> &grupo)
{
    QString condiciones = QStringLiteral(" AND m.caballo = ?");
    odbc::Parametros p{carrera, caballo};
    if (grupo) {
        condiciones += QStringLiteral(" AND m.grupo = ?");
        p.push_back(*grupo);
    }
    return devolver(QString(), condiciones, p, QStringLiteral("RETIRAR CAB INVALIDADO"), true);
}

taquilla::Aviso DevolucionesCarrera::devolverCuatroCaballos(int carrera)
{
    // Asked beforehand so that having no centre with this option gets its own message, apart from
    // the one for a selection without tickets.
    if (m_cn.escalar(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE `4cabvr2` = -1"))
            .aEntero()
        == 0)
        return taquilla::Aviso::error(QStringLiteral("NINGUN CENTRO HIPICO DEVUELVE LAS JUGADAS DE "
                                           "4 CABALLOS"),
                            TituloVerificar);
    // Lay-offs must stay off here: the condition uses the alias g, which exists through this join,
    // and the lay-off statements have no join.
    return devolver(QStringLiteral(" JOIN grupos g ON g.grupo = m.grupo"),
                    QStringLiteral(" AND g.`4cabvr2` = -1"), {carrera},
                    QStringLiteral("DEVOLVER JUGADA 4CAB"), false);
}

taquilla::Aviso DevolucionesCarrera::devolver(const QString &union_, const QString &condiciones,
                                    odbc::Parametros p, const QString &motivo, bool descargas)
{
    // The tickets and the lay-offs refunded.
    const auto [n, descargadas] = odbc::enTransaccion(m_cn, [&] {
        const odbc::Resultado conf = m_cn.consultar(QStringLiteral(
            "SELECT fecha, valor_ganador FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (conf.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        // The date comes from the configuration, so refunds touch just the operating day.
        // Withdrawing horse 7 of race 3 for one centre gives date, 3, 7, centre.
        odbc::Parametros donde{conf.filas[0][0]};
        donde.insert(donde.end(), p.begin(), p.end());
        const QString seleccion = QStringLiteral("FROM ma_principal m%1 WHERE m.fecha = ? AND "
                                                 "m.carrera = ? AND m.estatus IN (0, 1)%2")
                                      .arg(union_, condiciones);
        // The log's read locks the selection, so the change meets exactly the rows logged.
        const qint64 registrados = Registrar_Bitacora_Seleccion(
            m_cn, seleccion, donde, QStringLiteral("4"), motivo, m_usuario,
            QStringLiteral("RETIRADO"));
        // The unit value goes in front because its marker stands in the SET, ahead of the WHERE.
        odbc::Parametros q{conf.filas[0][1].aDecimal()};
        q.insert(q.end(), donde.begin(), donde.end());
        // Three units at 12.3456 make 37.0368, stored as 37.04. The status filter matches that of
        // the logged selection, and each row it meets changes, since 0 or 1 becomes 4.
        const qint64 cambiados = m_cn.ejecutar(
            QStringLiteral("UPDATE ma_principal m%1 SET m.estatus = 4, m.cobrado = "
                           "ROUND(m.ganadores * CAST(? AS DECIMAL(18,4)), 2) "
                           "WHERE m.fecha = ? AND m.carrera = ? AND m.estatus IN (0, 1)%2")
                .arg(union_, condiciones),
            q);
        // A difference means that the log and the tickets no longer describe the same rows, so the
        // exception abandons the refund instead of completing it.
        if (cambiados != registrados)
            throw odbc::ErrorBD(QStringLiteral("Los boletos cambiaron durante la devolución"));
        if (!descargas)
            return std::pair<qint64, qint64>{cambiados, 0};
        // The lay-offs of the selection are refunded too, at the same unit value and in whole
        // cents as the tickets, and kept as refunded with the prize they had, so that no
        // result takes their refund away.
        const QString seleccionDescargas =
            QStringLiteral("FROM descargas m WHERE m.fecha = ? AND m.carrera = ?%1")
                .arg(condiciones);
        // The marker for the kind of withdrawal stands in the SELECT list, so its value precedes
        // those of the WHERE.
        odbc::Parametros marca{taquilla::RetiroDevolucion};
        marca.insert(marca.end(), donde.begin(), donde.end());
        // This has to run before the update below, which overwrites the m.cobrado saved here. The
        // added condition leaves out lay-offs already recorded as refunded, so their first saved
        // prize is not replaced by a refund.
        m_cn.ejecutar(QStringLiteral("INSERT INTO retiros_descargas (id_retiro, id_descarga, "
                                     "cobrado) SELECT ?, m.id, m.cobrado %1 AND %2")
                          .arg(seleccionDescargas,
                               taquilla::descargaNoDevuelta(QStringLiteral("m"))),
                      marca);
        // The alias m lets the ticket conditions serve for descargas unchanged, and q fits again
        // because the markers come in the same order.
        const qint64 devueltas = m_cn.ejecutar(
            QStringLiteral("UPDATE descargas m SET m.cobrado = ROUND(m.ganadores * "
                           "CAST(? AS DECIMAL(18,4)), 2) WHERE m.fecha = ? AND m.carrera = ?%1")
                .arg(condiciones),
            q);
        return std::pair<qint64, qint64>{cambiados, devueltas};
    });
    // Refunded lay-offs alone are enough for success, though the count passed to the notice is
    // that of the tickets.
    if (n == 0 && descargadas == 0)
        return taquilla::Aviso::error(QStringLiteral("NO HAY BOLETOS POR DEVOLVER EN LA SELECCION"),
                            TituloVerificar);
    return taquilla::Aviso::exito(QStringLiteral("Los cambios se han realizado con exito"), Titulo, n);
}

} // namespace ganadores
