#include "ganadores/devoluciones.h"

#include "ganadores/herramientas_boleto.h"

namespace ganadores {

const QString DevolucionesCarrera::Titulo = QStringLiteral("Administración de Carreras");
const QString DevolucionesCarrera::TituloVerificar = QStringLiteral("Verifique la Información");

DevolucionesCarrera::DevolucionesCarrera(odbc::Conexion &cn, const QString &usuario)
    : m_cn(cn), m_usuario(usuario)
{
}

taquilla::Aviso DevolucionesCarrera::anularCarrera(int carrera, const std::optional<QString> &grupo)
{
    QString condiciones;
    odbc::Parametros p{carrera};
    if (grupo) {
        condiciones = QStringLiteral(" AND m.grupo = ?");
        p.push_back(*grupo);
    }
    return devolver(QString(), condiciones, p, QStringLiteral("ANULAR CARRERA"));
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
    return devolver(QString(), condiciones, p, QStringLiteral("RETIRAR CAB INVALIDADO"));
}

taquilla::Aviso DevolucionesCarrera::devolverCuatroCaballos(int carrera)
{
    if (m_cn.escalar(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE `4cabvr2` = -1"))
            .aEntero()
        == 0)
        return taquilla::Aviso::error(QStringLiteral("NINGUN CENTRO HIPICO DEVUELVE LAS JUGADAS DE "
                                           "4 CABALLOS"),
                            TituloVerificar);
    return devolver(QStringLiteral(" JOIN grupos g ON g.grupo = m.grupo"),
                    QStringLiteral(" AND g.`4cabvr2` = -1"), {carrera},
                    QStringLiteral("DEVOLVER JUGADA 4CAB"));
}

taquilla::Aviso DevolucionesCarrera::devolver(const QString &union_, const QString &condiciones,
                                    odbc::Parametros p, const QString &motivo)
{
    const qint64 n = odbc::enTransaccion(m_cn, [&] {
        const odbc::Resultado conf = m_cn.consultar(QStringLiteral(
            "SELECT fecha, valor_ganador FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (conf.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        odbc::Parametros donde{conf.filas[0][0]};
        donde.insert(donde.end(), p.begin(), p.end());
        const QString seleccion = QStringLiteral("FROM ma_principal m%1 WHERE m.fecha = ? AND "
                                                 "m.carrera = ? AND m.estatus IN (0, 1)%2")
                                      .arg(union_, condiciones);
        // The log's read locks the selection, so the change meets exactly the rows logged.
        const qint64 registrados = Registrar_Bitacora_Seleccion(
            m_cn, seleccion, donde, QStringLiteral("4"), motivo, m_usuario,
            QStringLiteral("RETIRADO"));
        odbc::Parametros q{conf.filas[0][1].aDecimal()};
        q.insert(q.end(), donde.begin(), donde.end());
        const qint64 cambiados = m_cn.ejecutar(
            QStringLiteral("UPDATE ma_principal m%1 SET m.estatus = 4, m.cobrado = m.ganadores * ? "
                           "WHERE m.fecha = ? AND m.carrera = ? AND m.estatus IN (0, 1)%2")
                .arg(union_, condiciones),
            q);
        if (cambiados != registrados)
            throw odbc::ErrorBD(QStringLiteral("Los boletos cambiaron durante la devolución"));
        return cambiados;
    });
    if (n == 0)
        return taquilla::Aviso::error(QStringLiteral("NO HAY BOLETOS POR DEVOLVER EN LA SELECCION"),
                            TituloVerificar);
    return taquilla::Aviso::exito(QStringLiteral("Los cambios se han realizado con exito"), Titulo, n);
}

} // namespace ganadores
