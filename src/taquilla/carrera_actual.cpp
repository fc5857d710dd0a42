#include "taquilla/carrera_actual.h"

#include "core/resultados_carreras.h"

#include <QStringList>

#include <stdexcept>

namespace taquilla {

namespace {

struct Columnas
{
    Juego juego;
    const char *configuracion;
    const char *carreras;
};

// In the order the switches are written.
constexpr Columnas kColumnas[] = {
    {Juego::Ganadores, "venta_ganadores", "venta"},
    {Juego::Subasta, "venta_remate", "venta_rm"},
    {Juego::Macuare, "venta_macuare", "venta_mc"},
    {Juego::TablaFija, "venta_tf", "venta_tf"},
};

const Columnas &columnasDe(Juego juego)
{
    for (const Columnas &c : kColumnas) {
        if (c.juego == juego)
            return c;
    }
    throw std::invalid_argument("juego sin interruptor de venta");
}

} // namespace

bool cerrarVentaProcesada(odbc::Conexion &cn, const VentaProcesada &venta)
{
    const Columnas &c = columnasDe(venta.juego);
    const QString interruptor = QLatin1String(c.configuracion);
    if (!venta.carrera) {
        // The kind's whole sale: one statement, whatever the day holds.
        return cn.ejecutar(QStringLiteral("UPDATE configuracion SET %1 = 0 "
                                          "ORDER BY id_configuracion LIMIT 1")
                               .arg(interruptor))
               > 0;
    }
    // The configuration row first, as every change of the switches and every sale takes it.
    // Its switch is the current race's: closed only when that is this race.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_configuracion, %1, fecha, carrera, id_hipodromo "
                       "FROM configuracion ORDER BY id_configuracion LIMIT 1 FOR UPDATE")
            .arg(interruptor));
    bool cerrada = false;
    if (!r.filas.empty()) {
        const auto &f = r.filas.front();
        const bool actual = f[2].aFecha() == venta.fecha && f[3].aEntero() == *venta.carrera
                            && (!venta.idHipodromo || f[4].aEntero() == *venta.idHipodromo);
        if (actual && f[1].aEntero() != 0) {
            cn.ejecutar(QStringLiteral("UPDATE configuracion SET %1 = 0 "
                                       "WHERE id_configuracion = ?")
                            .arg(interruptor),
                        {f[0]});
            cerrada = true;
        }
    }
    QString sql = QStringLiteral("UPDATE carreras SET %1 = 0 WHERE fecha = ? AND carrera = ?")
                      .arg(QLatin1String(c.carreras));
    odbc::Parametros p{venta.fecha, *venta.carrera};
    if (venta.idHipodromo) {
        sql += QStringLiteral(" AND id_hipodromo = ?");
        p.emplace_back(*venta.idHipodromo);
    }
    cn.ejecutar(sql, p);
    return cerrada;
}

bool resultadoRegistrado(odbc::Conexion &cn, const QDate &fecha, int carrera, Juegos juegos)
{
    using resultados::procesada;
    return (juegos.testFlag(Juego::Ganadores)
            && procesada(cn, resultados::Juego::Ganadores, fecha, carrera))
           || (juegos.testFlag(Juego::TablaFija)
               && procesada(cn, resultados::Juego::TablaFija, fecha, carrera))
           || (juegos.testFlag(Juego::Macuare) && resultados::macuareProcesado(cn, fecha));
}

void reabrirLiquidaciones(odbc::Conexion &cn, const QDate &fecha, int carrera, Juegos juegos)
{
    if (juegos.testFlag(Juego::Ganadores))
        resultados::deshacer(cn, resultados::Juego::Ganadores, fecha, carrera);
    if (juegos.testFlag(Juego::TablaFija))
        resultados::deshacer(cn, resultados::Juego::TablaFija, fecha, carrera);
    if (juegos.testFlag(Juego::Macuare))
        resultados::deshacerMacuare(cn, fecha);
}

CarreraActual::Opciones CarreraActual::Opciones::tablaFija()
{
    Opciones o;
    o.administracion = Juego::TablaFija;
    o.tarjetaAlAbrir = false;
    o.anunciarApertura = false;
    o.carreraCompleta = false;
    o.bloquearTF = true;
    o.anteriorConClave = true;
    o.exigirTarjeta = true;
    return o;
}

CarreraActual::CarreraActual(odbc::Conexion &cn, QString nivel)
    : CarreraActual(cn, std::move(nivel), Opciones{})
{
}

CarreraActual::CarreraActual(odbc::Conexion &cn, QString nivel, Opciones opciones)
    : m_cn(cn), m_nivel(std::move(nivel)), m_opciones(opciones)
{
}

CarreraActual::Tarjeta CarreraActual::leerTarjeta(const QDate &fecha, int carrera)
{
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT dividendo, id_hipodromo FROM carreras WHERE carrera = ? "
                       "AND fecha = ? ORDER BY id_carrera LIMIT 1"),
        {carrera, fecha});
    Tarjeta t;
    if (r.filas.empty())
        return t;
    t.hay = true;
    t.dividendo = r.filas.front()[0].aDecimal();
    t.idHipodromo = int(r.filas.front()[1].aEntero());
    return t;
}

bool CarreraActual::reabreProcesada(const QDate &fecha, int carrera, Juegos juegos)
{
    // The Winners administrations ask for a race with its dividend, whatever kinds are
    // ticked, and for one processed for a centre alone (the card keeps no dividend then).
    if (m_opciones.administracion == Juego::Ganadores) {
        if (leerTarjeta(fecha, carrera).dividendo > Decimal(0))
            return true;
        juegos.setFlag(Juego::Ganadores);
    }
    return resultadoRegistrado(m_cn, fecha, carrera, juegos);
}

CarreraActual::Hecho CarreraActual::abrir(const QDate &fecha, int carrera, Juegos juegos,
                                          AperturaConfirmada confirmada)
{
    return cambiar(fecha, carrera, juegos, 1, confirmada);
}

CarreraActual::Hecho CarreraActual::cerrar(const QDate &fecha, int carrera, Juegos juegos)
{
    return cambiar(fecha, carrera, juegos, 0, {});
}

CarreraActual::Hecho CarreraActual::cambiar(const QDate &fecha, int carrera, Juegos juegos,
                                            int valor, AperturaConfirmada confirmada)
{
    administracion::exigirNivel(m_nivel, m_opciones.administracion);
    const bool abrir = valor == 1;
    const bool completa = m_opciones.carreraCompleta;
    return odbc::enTransaccion(m_cn, [&] {
        Hecho hecho;
        // The configuration row first, and what it says now: every change goes through it.
        const odbc::Resultado actual = m_cn.consultar(QStringLiteral(
            "SELECT id_configuracion, carrera FROM configuracion ORDER BY id_configuracion "
            "LIMIT 1 FOR UPDATE"));
        if (actual.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const qint64 id = actual.filas.front()[0].aEntero();
        hecho.carreraAnterior = int(actual.filas.front()[1].aEntero());
        if (m_opciones.exigirTarjeta && !leerTarjeta(fecha, carrera).hay) {
            hecho.resultado = Resultado::SinTarjeta;
            return hecho;
        }
        bool conFecha = true;
        if (abrir && m_opciones.anteriorConClave) {
            conFecha = carrera < hecho.carreraAnterior;
            if (conFecha && !confirmada.anterior) {
                hecho.resultado = Resultado::Anterior;
                return hecho;
            }
        }
        // Decided here, with the configuration row held (a result's processing takes it
        // too): a sale that processing closed opens only confirmed.
        if (abrir && !confirmada.procesada && reabreProcesada(fecha, carrera, juegos)) {
            hecho.resultado = Resultado::Procesada;
            return hecho;
        }
        // Confirmed: the tickets sold from now on wait for a new processing, and the day is
        // not created before it.
        if (abrir && confirmada.procesada)
            reabrirLiquidaciones(m_cn, fecha, carrera, juegos);

        QStringList config{QStringLiteral("carrera = ?")};
        odbc::Parametros pConfig{carrera};
        if (conFecha) {
            config << QStringLiteral("fecha = ?");
            pConfig.push_back(fecha);
        }
        QStringList tarjeta;
        odbc::Parametros pTarjeta;
        if (completa) {
            tarjeta << QStringLiteral("estado_puestos = ?");
            pTarjeta.push_back(valor);
        }
        for (const Columnas &c : kColumnas) {
            if (!juegos.testFlag(c.juego))
                continue;
            config << QStringLiteral("%1 = ?").arg(QLatin1String(c.configuracion));
            pConfig.push_back(valor);
            if (completa) {
                tarjeta << QStringLiteral("%1 = ?").arg(QLatin1String(c.carreras));
                pTarjeta.push_back(valor);
            }
        }
        if (abrir && completa) {
            const Tarjeta t = leerTarjeta(fecha, carrera);
            config << QStringLiteral("id_hipodromo = ?");
            pConfig.push_back(t.idHipodromo);
            const odbc::Valor nombre = m_cn.escalar(
                QStringLiteral("SELECT hipodromo FROM hipodromos WHERE id_hipodromo = ?"),
                {t.idHipodromo});
            if (!nombre.esNulo())
                hecho.hipodromo = nombre.aTexto();
        }
        // The windows' message announces the opening when the installation asks for it.
        if (abrir && m_opciones.anunciarApertura) {
            config << QStringLiteral("mensajetaq = IF(TRIM(mensajemodot2) = '1', ?, "
                                     "mensajetaq)");
            pConfig.push_back(QStringLiteral("ABIERTO ") + hecho.hipodromo.value_or(QString()));
        }
        if (!abrir) {
            if (completa)
                config << QStringLiteral("mensajetaq = ''");
            if (m_opciones.vaciarMensajeTF)
                config << QStringLiteral("mensajetf = ''");
            if (m_opciones.bloquearTF)
                tarjeta << QStringLiteral("bloqueotf = 1");
        }
        pConfig.push_back(id);
        m_cn.ejecutar(QStringLiteral("UPDATE configuracion SET %1 WHERE id_configuracion = ?")
                          .arg(config.join(QStringLiteral(", "))),
                      pConfig);
        if (!tarjeta.isEmpty() && (!abrir || m_opciones.tarjetaAlAbrir)) {
            pTarjeta.push_back(carrera);
            pTarjeta.push_back(fecha);
            m_cn.ejecutar(
                QStringLiteral("UPDATE carreras SET %1 WHERE carrera = ? AND fecha = ?")
                    .arg(tarjeta.join(QStringLiteral(", "))),
                pTarjeta);
        }
        const odbc::Resultado r = m_cn.consultar(
            QStringLiteral("SELECT venta_ganadores, venta_remate, venta_macuare, venta_tf "
                           "FROM configuracion WHERE id_configuracion = ?"),
            {id});
        if (r.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const auto &f = r.filas.front();
        hecho.interruptores = {int(f[0].aEntero()), int(f[1].aEntero()), int(f[2].aEntero()),
                               int(f[3].aEntero())};
        return hecho;
    });
}

} // namespace taquilla
