#include "tablafija/admin_tf.h"

#include "core/resultados_carreras.h"
#include "taquilla/admin_carreras.h"
#include "taquilla/carrera_actual.h"
#include "taquilla/consultas.h"

namespace tablafija {

namespace {

void exigirNivel(const QString &nivel)
{
    taquilla::administracion::exigirNivel(nivel, taquilla::Juego::TablaFija);
}

} // namespace

ConfigAdminTF leerConfigAdminTF(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = taquilla::consultas::filaConfiguracion(
        cn, QStringLiteral("fecha, carrera, venta_tf, valortablafija, cupo_tf_opcion, mostrartf, "
                           "nu_tecnico, descuento_tf, por_tablafija"));
    ConfigAdminTF c;
    c.fecha = f[0].aFecha();
    c.carrera = int(f[1].aEntero());
    c.ventaAbierta = f[2].aEntero() == 1;
    c.premio = f[3].aDecimal();
    c.cupos = f[4].aEntero() == 1;
    c.mostrar = f[5].aEntero() == 1;
    c.tecnico = f[6].aTexto();
    c.premioAutomatico = f[7].aDecimal() == Decimal(1);
    c.porcentaje = f[8].aDecimal();
    return c;
}

Decimal premioDePrecios(const Decimal &total, const Decimal &porcentaje)
{
    return (total - total * porcentaje / Decimal(100)).redondeado(2);
}

PreciosTF::PreciosTF(odbc::Conexion &cn, QString nivel) : m_cn(cn), m_nivel(std::move(nivel)) {}

bool PreciosTF::fijarPrecio(const QDate &fecha, int carrera, qint64 idCarrera,
                            const Decimal &precio)
{
    exigirNivel(m_nivel);
    return m_cn.ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = ? WHERE carrera = ? "
                                        "AND fecha = ? AND id_carrera = ?"),
                         {precio, carrera, fecha, idCarrera})
           > 0;
}

void PreciosTF::fijarPremio(const Decimal &premio)
{
    exigirNivel(m_nivel);
    m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = ? "
                                 "ORDER BY id_configuracion LIMIT 1"),
                  {premio});
}

Decimal PreciosTF::premioGuardado()
{
    return m_cn
        .escalar(QStringLiteral("SELECT valortablafija FROM configuracion "
                                "ORDER BY id_configuracion LIMIT 1"))
        .aDecimal();
}

void PreciosTF::fijarMostrar(bool mostrar)
{
    exigirNivel(m_nivel);
    m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = ? "
                                 "ORDER BY id_configuracion LIMIT 1"),
                  {mostrar ? 1 : 0});
}

ResultadoTF::ResultadoTF(odbc::Conexion &cn, QString nivel)
    : m_cn(cn), m_nivel(std::move(nivel))
{
}

ResultadoTF::Hecho ResultadoTF::procesar(const QDate &fecha, int carrera, int ganador,
                                         int ganador2)
{
    exigirNivel(m_nivel);
    if (ganador2 == 0)
        ganador2 = ganador;
    return odbc::enTransaccion(m_cn, [&] {
        Hecho hecho;
        // The prize is read under lock: it cannot change while the race is paid with it.
        hecho.premio = m_cn
                           .escalar(QStringLiteral("SELECT valortablafija FROM configuracion "
                                                   "ORDER BY id_configuracion LIMIT 1 "
                                                   "FOR UPDATE"))
                           .aDecimal();
        if (hecho.premio <= Decimal(0)) {
            hecho.estado = Estado::SinPremio;
            return hecho;
        }
        // The race is locked as closing its sale locks it: its tickets are cancelled only
        // with the race-lock code once the result is known.
        if (m_cn.ejecutar(QStringLiteral("UPDATE carreras SET win = ?, bloqueotf = 1 "
                                         "WHERE carrera = ? AND fecha = ?"),
                          {ganador, carrera, fecha})
            == 0) {
            // No row changed: either the race has no rows on the date, or they already
            // held this winner and the lock.
            const odbc::Valor hay = m_cn.escalar(
                QStringLiteral("SELECT id_carrera FROM carreras WHERE carrera = ? AND fecha = ? "
                               "LIMIT 1"),
                {carrera, fecha});
            if (hay.esNulo()) {
                hecho.estado = Estado::SinCarrera;
                return hecho;
            }
        }
        // One pass over the race's unpaid tickets: winners to pay, the rest not winning.
        hecho.boletos = m_cn.ejecutar(
            QStringLiteral("UPDATE tablafija SET "
                           "cobrado = IF(caballo IN (?, ?), tablas * ?, 0), "
                           "estatus = IF(caballo IN (?, ?), 1, 0) "
                           "WHERE fecha = ? AND carrera = ? AND estatus IN (0, 1)"),
            {ganador, ganador2, hecho.premio, ganador, ganador2, fecha, carrera});
        // A race with its result sells no more.
        hecho.ventaCerrada = taquilla::cerrarVentaProcesada(
            m_cn, {taquilla::Juego::TablaFija, fecha, carrera, std::nullopt});
        // The result is the Tabla Fija one: the card's `win` is also the Winners' auction
        // winner, which their processing writes.
        resultados::registrar(m_cn, resultados::Juego::TablaFija, fecha, carrera);
        return hecho;
    });
}

} // namespace tablafija
