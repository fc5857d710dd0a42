/*
 * Writes the sale switches and the auction winner straight to the configuration and race tables,
 * and reads the switches back for the board. The writing functions check the acting level before
 * any database access, so a refused level leaves no trace. Changing a race's switches is the one
 * path with several steps: it checks for a processed result, reopens settlements if that was
 * confirmed, and then updates the rows, all in one transaction.
 */
#include "ganadores/control_carreras.h"

#include "ganadores/admin_carreras.h"
#include "taquilla/carrera_actual.h"

#include <QStringList>

namespace ganadores::control {

void cerrarVentas(odbc::Conexion &cn, const QString &nivel)
{
    administracion::exigirNivel(nivel);
    // One statement changes the switches and the message together, so no window can read some of
    // them closed and others still open.
    const qint64 n = cn.ejecutar(QStringLiteral(
        "UPDATE configuracion SET venta_ganadores = 0, venta_remate = 0, venta_macuare = 0, "
        "venta_tf = 0, mensajetaq = '' ORDER BY id_configuracion LIMIT 1"));
    if (n != 1)
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
}

bool ganadorRemate(odbc::Conexion &cn, const QString &nivel, const QDate &fecha, int carrera,
                   int caballo)
{
    administracion::exigirNivel(nivel);
    const odbc::Valor cabMax = cn.escalar(
        QStringLiteral("SELECT cab_max FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    // Without cab_max there is no upper limit to check against, so this is an error and not a
    // refused horse. With cab_max 14, horse 14 is accepted, while 0 and 15 return false.
    if (cabMax.esNulo())
        throw odbc::ErrorBD(QStringLiteral("La configuración no tiene cab_max"));
    if (caballo <= 0 || caballo > cabMax.aEntero())
        return false;
    // One winner: no dead heat of an earlier processing stays behind.
    cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ?, win2 = 0 WHERE carrera = ? "
                               "AND fecha = ?"),
                {caballo, carrera, fecha});
    return true;
}

QList<EstadoCarrera> tableroSimulcast(odbc::Conexion &cn, const QDate &fecha, int idHipodromo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT DISTINCT carrera, venta, venta_tf, venta_rm, venta_mc "
                       "FROM carreras WHERE fecha = ? AND id_hipodromo = ? "
                       "ORDER BY carrera, venta, venta_tf, venta_rm, venta_mc"),
        {fecha, idHipodromo});
    QList<EstadoCarrera> l;
    // The fields are filled by position, so the column list of the query must keep the order of
    // EstadoCarrera: venta_tf comes before venta_rm.
    for (const auto &f : r.filas)
        l.push_back({int(f[0].aEntero()), int(f[1].aEntero()), int(f[2].aEntero()),
                     int(f[3].aEntero()), int(f[4].aEntero())});
    return l;
}

CambioSimulcast cambiarSimulcast(odbc::Conexion &cn, const QString &nivel, const QDate &fecha,
                                 int idHipodromo, int carrera, Juegos juegos, int valor,
                                 bool procesadaConfirmada)
{
    administracion::exigirNivel(nivel);
    // estado_puestos is set whatever kinds are chosen, so its value comes first. Opening Ganadores
    // and TablaFija of race 3 gives "estado_puestos = ?, venta = ?, venta_tf = ?" with 1, 1, 1,
    // then 3, the date and the racetrack for the WHERE.
    QStringList columnas{QStringLiteral("estado_puestos = ?")};
    odbc::Parametros p{valor};
    const std::pair<Juego, const char *> kinds[] = {
        {Juego::Ganadores, "venta"}, {Juego::Subasta, "venta_rm"}, {Juego::TablaFija, "venta_tf"}};
    for (const auto &[juego, columna] : kinds) {
        if (juegos.testFlag(juego)) {
            columnas << QLatin1String(columna) + QStringLiteral(" = ?");
            p.push_back(valor);
        }
    }
    p.push_back(carrera);
    p.push_back(fecha);
    p.push_back(idHipodromo);
    return odbc::enTransaccion(cn, [&] {
        CambioSimulcast cambio;
        // Closing skips this check, since it reopens nothing.
        if (valor == 1 && !procesadaConfirmada) {
            // Read with the rows held, as processing writes them.
            const odbc::Valor dividendo = cn.escalar(
                QStringLiteral("SELECT COALESCE(MAX(dividendo), 0) "
                               "FROM carreras WHERE carrera = ? AND fecha = ? "
                               "AND id_hipodromo = ? FOR UPDATE"),
                {carrera, fecha, idHipodromo});
            // The dividend counts only when Ganadores is among the kinds being opened; the
            // registered results are asked about for the chosen kinds. A race without rows reads
            // as dividend 0.
            cambio.procesada =
                (juegos.testFlag(Juego::Ganadores) && dividendo.aDecimal() > Decimal(0))
                || taquilla::resultadoRegistrado(cn, fecha, carrera, juegos);
            // Returning before the update leaves filas at 0, and the caller can ask the user and
            // call again with the confirmation.
            if (cambio.procesada)
                return cambio;
        }
        // Confirmed: what is sold from now on waits for a new processing of the race.
        if (valor == 1 && procesadaConfirmada)
            taquilla::reabrirLiquidaciones(cn, fecha, carrera, juegos);
        cambio.filas = cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 WHERE carrera = ? "
                                                  "AND fecha = ? AND id_hipodromo = ?")
                                       .arg(columnas.join(QStringLiteral(", "))),
                                   p);
        return cambio;
    });
}

} // namespace ganadores::control
