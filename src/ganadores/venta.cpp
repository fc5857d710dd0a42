#include "ganadores/venta.h"

#include "core/claves.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "plataforma/regional.h"
#include "taquilla/consultas.h"
#include "plataforma/reloj.h"

#include <stdexcept>

using taquilla::CodigoBoleto;
using taquilla::Llaves_Control;
using taquilla::prefijoBoleto;

namespace ganadores {

namespace {

using odbc::Valor;

const QString TituloVerifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
const QString TituloValidacion = QStringLiteral("Validación del Sistema");

Rechazo rechazo(const QString &texto, Foco foco = Foco::Ninguno,
                const QString &titulo = TituloVerifique)
{
    return {texto, titulo, foco};
}

ResultadoVenta rechazado(const Rechazo &r)
{
    ResultadoVenta res;
    res.tipo = ResultadoVenta::Tipo::Rechazado;
    res.rechazo = r;
    return res;
}

// A number typed into a box that takes digits only; an empty box is 0. Anything but digits
// (a trailing character, a control character) makes it no number at all.
std::optional<int> numeroDeCaja(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.size() > 9)
        return std::nullopt;
    int n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The play's boxes as numbers; a box that holds no number is refused with its own message
// before anything is read or locked.
std::optional<Rechazo> revisarEntrada(const Jugada &j, bool modoHipodromo)
{
    if (modoHipodromo && !numeroDeCaja(j.carrera))
        return rechazo(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                       Foco::Ninguno, TituloValidacion);
    if (j.monto.trimmed().isEmpty())
        return rechazo(QStringLiteral("DEBE INGRESAR UN MONTO"), Foco::Monto);
    if (!regional::leerMonto(j.monto))
        return rechazo(QStringLiteral("EL MONTO NO ES VALIDO"), Foco::Monto);
    if (!numeroDeCaja(j.caballo))
        return rechazo(QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), Foco::Caballo);
    return std::nullopt;
}

QTime sinMilisegundos(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

ContextoVenta ContextoVenta::deSesion()
{
    const Sesion &s = Sesion::actual();
    ContextoVenta c;
    c.usuario = s.Sesion_usuario;
    c.grupo = s.Sesion_grupo;
    c.idUsuario = s.Sesion_id_usuario;
    c.modoventa = s.Config_modoventa;
    c.mascara = s.Grupo_mascara;
    c.minBs = s.Grupo_min_bs;
    c.minDol = s.Grupo_min_dol;
    c.apuestaMaxWin = s.Grupo_apuesta_maxwin;
    c.cuatroCaballos = s.Grupo_4cabvr2;
    c.clientes = s.Grupo_clientes;
    return c;
}

QString ConfigVenta::columnas()
{
    // Named with their table: the sale's check read joins the race card, whose columns share
    // some of these names.
    return QStringLiteral(
        "configuracion.fecha, configuracion.carrera, configuracion.id_hipodromo, "
        "venta_ganadores, valor_ganador, cab_max, cupo_winxjugador, cupovip, inicialboleto, "
        "pedirclave, admin_cupo, opcioncupowin, tipo_de_cupo, empresa, rif, impresion_datos, "
        "firma_venta, id_configuracion");
}

ConfigVenta ConfigVenta::deFila(const std::vector<Valor> &f)
{
    ConfigVenta c;
    c.fecha = f[0].aFecha();
    c.carrera = int(f[1].aEntero());
    c.idHipodromo = int(f[2].aEntero());
    c.ventaGanadores = int(f[3].aEntero());
    c.valorGanador = f[4].aDecimal();
    c.cabMax = int(f[5].aEntero());
    c.cupoWinxJugador = f[6].aDecimal();
    c.cupoVip = f[7].aDecimal();
    c.inicialboleto = int(f[8].aEntero());
    c.pedirclave = int(f[9].aEntero());
    c.adminCupo = int(f[10].aEntero());
    c.opcionCupoWin = int(f[11].aEntero());
    c.tipoDeCupo = int(f[12].aEntero());
    c.empresa = f[13].aTexto();
    c.rif = f[14].aTexto();
    c.impresionDatos = int(f[15].aEntero());
    c.firma = f[16].aTexto();
    c.idConfiguracion = int(f[17].aEntero());
    return c;
}

ConfigVenta ConfigVenta::leer(odbc::Conexion &cn)
{
    return deFila(taquilla::consultas::filaConfiguracion(cn, columnas()));
}

bool ConfigVenta::mismosBloqueos(const ConfigVenta &o) const
{
    return fecha == o.fecha && carrera == o.carrera && idHipodromo == o.idHipodromo
           && adminCupo == o.adminCupo && opcionCupoWin == o.opcionCupoWin
           && tipoDeCupo == o.tipoDeCupo;
}

VentaGanadores::VentaGanadores(odbc::ConexionPtr cn, ContextoVenta contexto)
    : m_cn(std::move(cn)), m_ctx(std::move(contexto))
{
}

QString VentaGanadores::codigoCliente(const QString &caja)
{
    const QString t = caja.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("1");
    return t;
}

ResultadoVenta VentaGanadores::fallo(const std::exception &e, bool conexionPerdida)
{
    ResultadoVenta r;
    r.tipo = ResultadoVenta::Tipo::Fallo;
    r.detalle = QString::fromUtf8(e.what());
    if (const auto *bd = dynamic_cast<const odbc::ErrorBD *>(&e))
        r.sinRespuesta = bd->esTiempoAgotado()
                         || ((bd->esConexionPerdida() || bd->esSinConexion()) && !m_enCurso);
    if (conexionPerdida && m_enCurso) {
        r.incierto = true;
        r.boleto = *m_enCurso;
    }
    m_enCurso.reset();
    return r;
}

namespace {
// The configuration the sale read disagrees with the one its statement was built for.
struct ConfiguracionCambiada
{};
// Under its locks, the sale found the horse, the sold sum or the balance no longer as its
// checks saw them.
struct CifrasCambiadas
{};

// The columns of the centre's quota of horses 1 to 16, chosen by the horse's number bound as
// a parameter (one statement text for every horse).
QString columnaCupoCentro()
{
    QString t = QStringLiteral("CASE ?");
    for (int i = 1; i <= 16; ++i)
        t += QStringLiteral(" WHEN %1 THEN cab%1").arg(i);
    return t + QStringLiteral(" END");
}
} // namespace

std::optional<Decimal> montoEnDinero(Decimal monto, Decimal valorUnidad)
{
    const Decimal dinero = monto * valorUnidad;
    if (dinero.redondeado(lectura::Medida::dinero().decimales) != dinero)
        return std::nullopt;
    return dinero;
}

std::optional<Decimal> unidadesDeDinero(Decimal dinero, Decimal valorGanador)
{
    if (valorGanador <= Decimal(0))
        return std::nullopt;
    const Decimal unidades = dinero / valorGanador;
    // Compared unrounded: the product of two four-decimal numbers has eight.
    if (Decimal::productoExacto(unidades, valorGanador) != dinero)
        return std::nullopt;
    return unidades;
}

ResultadoVenta VentaGanadores::vender(const Jugada &jugada)
{
    m_enCurso.reset();
    if (const std::optional<Rechazo> malo = revisarEntrada(jugada, m_ctx.modoventa == 3))
        return rechazado(*malo);
    return sinExcepciones([&] { return venderHastaCerrar(jugada, nullptr); });
}

ResultadoVenta VentaGanadores::sinExcepciones(const std::function<ResultadoVenta()> &paso)
{
    try {
        return paso();
    } catch (const odbc::ErrorBD &e) {
        if (e.esConexionPerdida())
            m_config.reset();
        return fallo(e, e.esConexionPerdida());
    } catch (const std::exception &e) {
        return fallo(e, false);
    }
}

ResultadoVenta VentaGanadores::venderHastaCerrar(const Jugada &jugada,
                                                 const DatosBoleto *autorizada)
{
    if (!m_cn)
        throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
    // The sale's reads are built with the date, race and limit settings the previous sale
    // read; it reads the configuration with them, and starts over (rare: a new day or race)
    // when that read disagrees. It starts over too when its locked last step finds that what
    // the checks relied on changed meanwhile: the checks then see the change.
    // The checks read the sum sold of the horse only to word a refusal of the limit: once
    // the limit refused the play, or the locked step found it filled, the sale starts over
    // with it.
    bool leerVendido = false;
    for (int vuelta = 1;; ++vuelta) {
        if (!m_config)
            m_config = ConfigVenta::leer(*m_cn);
        const ConfigVenta previa = *m_config;
        try {
            ResultadoVenta r = venderEn(jugada, previa, autorizada, leerVendido);
            m_enCurso.reset();
            return r;
        } catch (const ConfiguracionCambiada &) {
            m_caballos.clear();
            if (vuelta >= 3)
                throw odbc::ErrorBD(QStringLiteral("La configuración cambió durante la venta"));
        } catch (const CifrasCambiadas &) {
            // What the checks read changed before the locks, or the limit may refuse the
            // play: checked again from the start, with the sum sold.
            leerVendido = true;
            if (vuelta >= 5)
                throw odbc::ErrorBD(QStringLiteral("Las cifras cambiaron durante la venta"));
        }
    }
}

ResultadoVenta VentaGanadores::venderEn(const Jugada &j, const ConfigVenta &previa,
                                        const DatosBoleto *autorizada, bool leerVendido)
{
    odbc::Conexion &cn = *m_cn;
    const QString usuario = m_ctx.usuario;
    const QString grupo = m_ctx.grupo;

    // The play as typed, or the authorised play as it was checked: its race and racecourse,
    // its stake in units and no client.
    const bool modoHipodromo = m_ctx.modoventa == 3;
    int carrera = modoHipodromo ? numeroDeCaja(j.carrera).value_or(0) : previa.carrera;
    int hipodromo = modoHipodromo ? j.hipodromo : previa.idHipodromo;
    int caballo = numeroDeCaja(j.caballo).value_or(0);
    QString codigo = codigoCliente(j.cliente);
    bool enDinero = j.unidad == 1;
    Decimal monto;
    if (autorizada) {
        carrera = autorizada->carrera;
        hipodromo = autorizada->hipodromo;
        caballo = autorizada->caballo;
        codigo = QStringLiteral("1");
        enDinero = false;
        monto = autorizada->unidades;
    } else {
        const std::optional<Decimal> leido = regional::leerMonto(j.monto);
        if (!leido)
            throw std::invalid_argument("monto no válido");
        monto = *leido;
    }

    // Everything the checks need, in one statement that locks nothing (or, for a horse read
    // before, from memory; below): the configuration, the quota and balance, the horse's row on
    // the sale's racecourse and the client, and the sum sold of the horse when a refusal of
    // the limit must be worded. The sale locks only at its last step (cerrar_venta_ganadores),
    // where what these checks relied on, and the room the limit leaves, is checked again under
    // the locks.
    const bool cuatro = m_ctx.cuatroCaballos == Decimal(-1);
    const bool limites = previa.adminCupo == 1;
    const bool conVendido = limites && leerVendido;
    const bool cupoCentro = limites && previa.opcionCupoWin != 0;
    const bool conCliente = codigo != QLatin1String("1");
    const bool columnaCupo = cupoCentro && caballo >= 1 && caballo <= 16;

    ConfigVenta cfg;
    Valor vendido;
    qint64 corredores = 0;
    Valor cupoFila;
    std::optional<FilaCaballo> fila;
    std::optional<Cliente> cliente;
    Decimal balance;
    // A play of a horse the window read before, by the walk-in player, is checked with what
    // it read then: the locked step compares it with the rows as they are. Whatever these
    // checks would refuse or ask is checked again with a read, so that no stale figure is
    // ever shown as the reason.
    const auto claveCaballo = std::make_tuple(previa.fecha, carrera, hipodromo, caballo);
    const auto conocido = m_caballos.find(claveCaballo);
    const bool deMemoria = !leerVendido && !autorizada && !conCliente && !cuatro
                           && conocido != m_caballos.end()
                           && conocido->second.firma == previa.firma
                           && conocido->second.idConfiguracion == previa.idConfiguracion;
    if (deMemoria) {
        cfg = previa;
        fila = conocido->second.fila;
        cupoFila = conocido->second.cupo;
    } else {
        QStringList partes;
        odbc::Parametros params;
        partes << ConfigVenta::columnas();
        if (conVendido) {
            partes << (previa.tipoDeCupo != 0
                           ? QStringLiteral("(SELECT SUM(ganadores) FROM ma_principal WHERE ch = ? "
                                            "AND fecha = ? AND carrera = ? AND caballo = ?)")
                           : QStringLiteral("(SELECT SUM(ganadores) FROM ma_principal WHERE "
                                            "fecha = ? AND carrera = ? AND caballo = ? "
                                            "AND grupo = ?)"));
            if (previa.tipoDeCupo != 0)
                params.insert(params.end(), {usuario, previa.fecha, carrera, caballo});
            else
                params.insert(params.end(), {previa.fecha, carrera, caballo, grupo});
        }
        if (cuatro) {
            partes << QStringLiteral("(SELECT COUNT(*) FROM carreras WHERE fecha = ? AND carrera = ? "
                                     "AND retirado = 0)");
            params.insert(params.end(), {previa.fecha, carrera});
        }
        if (cupoCentro) {
            partes << QStringLiteral("(SELECT %1 FROM venta_cupo_ganadores WHERE ch = ?)")
                          .arg(columnaCupoCentro());
            params.insert(params.end(), {caballo, grupo});
        }
        partes << QStringLiteral("h.caballo, h.retirado, h.estado, h.apuesta_max_win, h.venta");
        if (conCliente)
            partes << QStringLiteral("cl.id_cliente, cl.tipo_cliente, (SELECT SUM(monto) FROM "
                                     "jugadas_clientes WHERE id_cliente = cl.id_cliente), "
                                     "cl.estatus");
        // The horse's row by the card's unique key (one horse number per race and
        // racecourse): a look-up the server joins as a constant, no table of its own. A
        // database made before that key may hold two: the first in card order is taken.
        QString desde = QStringLiteral(
            " FROM configuracion LEFT JOIN carreras h ON h.fecha = ? AND h.carrera = ? "
            "AND h.id_hipodromo = ? AND h.nu_caballo = ?");
        params.insert(params.end(), {previa.fecha, carrera, hipodromo, caballo});
        if (conCliente) {
            desde += QStringLiteral(" LEFT JOIN (SELECT id_cliente, tipo_cliente, estatus "
                                    "FROM clientes WHERE usuario = ? AND ch = ? "
                                    "ORDER BY id_cliente LIMIT 1) cl ON TRUE");
            params.insert(params.end(), {codigo, grupo});
        }
        const odbc::Resultado leidas = cn.consultar(
            QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")) + desde
                + QStringLiteral(" ORDER BY id_configuracion, h.id_carrera LIMIT 1"),
            params);
        if (leidas.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const std::vector<Valor> &cifras = leidas.filas.front();
        cfg = ConfigVenta::deFila(cifras);
        m_config = cfg;
        if (!cfg.mismosBloqueos(previa))
            throw ConfiguracionCambiada{};
        size_t k = ConfigVenta::NumColumnas;
        vendido = conVendido ? cifras[k++] : Valor();
        corredores = cuatro ? cifras[k++].aEntero() : 0;
        cupoFila = cupoCentro ? cifras[k++] : Valor();
        if (!cifras[k + 1].esNulo())
            fila = FilaCaballo{cifras[k].aTexto(), int(cifras[k + 1].aEntero()),
                               int(cifras[k + 2].aEntero()), cifras[k + 3].aDecimal(),
                               int(cifras[k + 4].aEntero())};
        k += 5;
        if (conCliente && !cifras[k].esNulo())
            cliente = Cliente{cifras[k].aEntero(), {}, int(cifras[k + 1].aEntero()),
                              cifras[k + 3].aTexto()};
        if (cliente && cliente->tipoCliente == 2 && !cifras[k + 2].esNulo())
            balance = cifras[k + 2].aDecimal();
        if (fila)
            m_caballos[claveCaballo] = CaballoLeido{cfg.firma, cfg.idConfiguracion, *fila,
                                                    cupoFila};
        else
            m_caballos.erase(claveCaballo);
    }
    const bool saldo = cliente && cliente->tipoCliente == 2;

    ResultadoVenta fin;
    fin.hipodromo = hipodromo;
    fin.caballo = fila;
    auto refusal = [&](const Rechazo &r) {
        if (deMemoria)
            throw CifrasCambiadas{};
        ResultadoVenta res = rechazado(r);
        res.hipodromo = hipodromo;
        res.caballo = fila;
        return res;
    };

    // The authorised play is of the race and day it was checked for: once the configuration
    // names another, that race's sale is over.
    if (autorizada && (cfg.fecha != autorizada->config.fecha
                       || (!modoHipodromo && (cfg.carrera != carrera
                                              || cfg.idHipodromo != hipodromo))))
        return refusal(
            rechazo(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                    Foco::Ninguno, TituloValidacion));
    // ...and priced at the unit's value of then: at another value the money the player gave
    // is no longer what the ticket would record and print.
    if (autorizada && cfg.valorGanador != autorizada->config.valorGanador)
        return refusal(rechazo(QStringLiteral("EL VALOR DEL GANADOR CAMBIO, PROCESE LA JUGADA "
                                              "DE NUEVO"),
                               Foco::Monto));

    // 2. The race's sale switch.
    int ventaAbierta = cfg.ventaGanadores;
    if (modoHipodromo) {
        ventaAbierta = fila ? fila->venta : 0;
        if (fila && fila->venta == 0)
            return refusal(rechazo(
                QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA"),
                Foco::Ninguno, TituloValidacion));
    }
    Decimal apuestaMax;
    if (fila)
        apuestaMax = m_ctx.apuestaMaxWin < 1
                         ? fila->apuestaMaxWin
                         : (m_ctx.mascara == 1 ? Decimal(m_ctx.apuestaMaxWin) / Decimal(2)
                                               : Decimal(m_ctx.apuestaMaxWin));

    // 3. The minimum, in money.
    // A unit without value would sell tickets worth nothing.
    if (cfg.valorGanador <= Decimal(0))
        return refusal(rechazo(QStringLiteral("EL VALOR DEL GANADOR NO ESTA CONFIGURADO"),
                               Foco::Monto));
    // Money is kept in cents: a stake of more decimals is refused, never sold as typed.
    const std::optional<Decimal> enCentimos
        = montoEnDinero(monto, enDinero ? Decimal(1) : cfg.valorGanador);
    if (!enCentimos)
        return refusal(rechazo(QStringLiteral("EL MONTO NO PUEDE TENER MAS DE DOS DECIMALES"),
                               Foco::Monto));
    // Money typed is sold as exactly that money, or not at all.
    const std::optional<Decimal> enUnidades
        = enDinero ? unidadesDeDinero(monto, cfg.valorGanador) : std::optional<Decimal>(monto);
    if (!enUnidades)
        return refusal(rechazo(
            QStringLiteral("EL MONTO NO CORRESPONDE A UN NUMERO EXACTO DE GANADORES"),
            Foco::Monto));
    const Decimal montoDinero = *enCentimos;
    if ((m_ctx.mascara == 0 && montoDinero < m_ctx.minBs)
        || (m_ctx.mascara == 1 && montoDinero < m_ctx.minDol))
        return refusal(rechazo(QStringLiteral("EL MONTO ES MENOR AL PERMITIDO"), Foco::Monto));
    const Decimal unidades = *enUnidades;
    const Decimal dinero = unidades * cfg.valorGanador;

    // 4 to 8: the amount and the horse.
    if (unidades < Decimal(0))
        return refusal(rechazo(QStringLiteral("EL MONTO NO ES VALIDO"), Foco::Monto));
    if (caballo == 0 || caballo > cfg.cabMax)
        return refusal(rechazo(QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"),
                               Foco::Caballo));
    if (fila && fila->retirado == 1)
        return refusal(rechazo(QStringLiteral("EL CABALLO ESTA RETIRADO"), Foco::Caballo));
    if (!fila)
        return refusal(rechazo(QStringLiteral("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA"),
                               Foco::Caballo));
    if (fila->estado == 1 || fila->estado == 2)
        return refusal(rechazo(QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"),
                               Foco::Caballo));

    // 9. Four runners: the centre's undecided tickets of an open race become refunds.
    if (cuatro && corredores == 4) {
        if (ventaAbierta == 1)
            cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 4, cobrado = "
                                       "ROUND(ganadores * CAST(? AS DECIMAL(18,4)), 2) "
                                       "WHERE fecha = ? AND carrera = ? "
                                       "AND grupo = ? AND estatus = 0"),
                        {cfg.valorGanador, cfg.fecha, carrera, grupo});
        return refusal(rechazo(QStringLiteral("NO SE VENDE CON 4 CABALLOS"), Foco::Ninguno,
                               QStringLiteral("PARAMETROS DE VENTA")));
    }

    // 10. The per-horse limit or the centre's quota.
    CierreVenta cierre;
    if (limites) {
        const Decimal enEscala = m_ctx.mascara == 1 ? cfg.valorGanador : Decimal(1);
        Decimal sumado = vendido.esNulo() ? Decimal() : vendido.aDecimal();
        const Decimal apuesta = unidades * enEscala;
        Decimal tope;
        // A sold sum up to this counts as nothing.
        const Decimal umbral = cfg.opcionCupoWin == 0 ? Decimal(1) : Decimal(0);
        if (sumado <= umbral)
            sumado = Decimal();
        if (cfg.opcionCupoWin == 0) {
            tope = apuestaMax;
        } else {
            cierre.cupo = cupoFila;
            if (columnaCupo && !cupoFila.esNulo())
                m_cupos[caballo] = cupoFila.aDecimal();
            tope = caballo >= 1 && caballo <= 20 ? m_cupos[caballo] : Decimal();
        }
        cierre.suma = cfg.tipoDeCupo != 0 ? 2 : 1;
        cierre.umbral = umbral;
        cierre.escala = enEscala;
        cierre.holgura = tope - apuesta;
        sumado = sumado * enEscala;
        if (sumado + apuesta > tope) {
            // Without the sum sold the play alone was weighed: the refusal's room needs it.
            if (!conVendido)
                throw CifrasCambiadas{};
            Decimal disponible = tope - sumado;
            if (disponible < Decimal(0))
                disponible = Decimal();
            return refusal(rechazo(QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: ")
                                       + regional::texto(disponible),
                                   Foco::Monto));
        }
    }

    // 11. The client.
    if (codigo != QLatin1String("1")) {
        if (!cliente)
            return refusal(rechazo(QStringLiteral("EL CLIENTE NO EXISTE "), Foco::Cliente));
        // A blocked client buys nothing, also when the client box was never confirmed.
        if (cliente->estatus == QLatin1String("0"))
            return refusal(rechazo(QStringLiteral("El Cliente no existe, hablar con "
                                                  "administración"),
                                   Foco::Cliente, QStringLiteral("Alerta")));
        if (cliente->tipoCliente == 2 && balance - dinero < Decimal(0))
            return refusal(rechazo(
                QStringLiteral("El Cliente no posee saldo suficiente para hacer esta jugada, "
                               "dispobible: ")
                    + regional::moneda(balance),
                Foco::Monto));
    }

    // 12, 13. The race open, a stake.
    if (ventaAbierta != 1)
        return refusal(
            rechazo(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                    Foco::Ninguno, TituloValidacion));
    if (unidades.esCero())
        return refusal(rechazo(QStringLiteral("DEBE INGRESAR UN MONTO"), Foco::Monto));

    DatosBoleto datos;
    datos.carrera = carrera;
    datos.hipodromo = hipodromo;
    datos.caballo = caballo;
    datos.unidades = unidades;
    datos.dinero = dinero;
    datos.nombreCaballo = fila->caballo;
    datos.idCliente = cliente ? cliente->idCliente : 0;
    datos.config = cfg;

    // 14. The per-player quota, in units: what the authorisation lets pass.
    Decimal cupoJugador = cfg.cupoWinxJugador;
    if (m_ctx.apuestaMaxWin >= 1)
        cupoJugador = m_ctx.mascara == 1 ? Decimal(m_ctx.apuestaMaxWin) / Decimal(2)
                                         : Decimal(m_ctx.apuestaMaxWin);
    if (!autorizada && cfg.pedirclave == 1 && unidades >= cupoJugador) {
        if (deMemoria)
            throw CifrasCambiadas{};
        fin.tipo = ResultadoVenta::Tipo::PedirClave;
        datos.idCliente = 0; // the authorised sale is never charged to a client
        fin.pendiente = datos;
        return fin;
    }
    if (!autorizada && cfg.pedirclave != 1 && unidades > cupoJugador) {
        if (j.tipoCliente == 0)
            return refusal(rechazo(QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR"),
                                   Foco::Monto));
        if (unidades > cfg.cupoVip)
            return refusal(rechazo(QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR VIP"),
                                   Foco::Monto));
    }

    // 15. Every check passed.
    const bool movimiento = m_ctx.clientes == 1 && codigo != QLatin1String("1");
    cierre.hipodromo = hipodromo;
    cierre.caballo = *fila;
    cierre.firma = cfg.firma;
    cierre.idConfiguracion = cfg.idConfiguracion;
    if (saldo) {
        cierre.cliente = cliente->idCliente;
        // With the play's movement written the balance left must not be negative; without
        // it, it must cover the play.
        cierre.saldo = movimiento ? Decimal() : dinero;
    }
    fin.tipo = ResultadoVenta::Tipo::Vendido;
    fin.boleto = grabar(datos, movimiento, j, cierre);
    return fin;
}

// The recording, as one transaction: the ticket's row (abrir_venta_ganadores starts the
// transaction with it and answers its number, the insert's id) and the client's movement,
// written before any lock is taken, then cerrar_venta_ganadores, which locks the
// configuration row, the centre's quota row and the horse on every racecourse (shared), the
// row that keeps the limit's sum (the centre's or the login's) and the prepaid client,
// checks again under the locks what the checks relied on, writes code and keys and commits,
// all on the server.
BoletoVendido VentaGanadores::grabar(const DatosBoleto &d, bool movimiento, const Jugada &j,
                                     const CierreVenta &c)
{
    odbc::Conexion &cn = *m_cn;
    const QString ip = movimiento ? (j.pedirIpPublica ? j.pedirIpPublica() : j.ipPublica)
                                  : QString();
    for (int intento = 1;; ++intento) {
        m_enCurso.reset();
        try {
            // The ticket's row opens the transaction and answers its number, the insert's id:
            // this very row's, whatever other windows of the login do meanwhile.
            const QTime hora = sinMilisegundos(reloj::hora());
            odbc::Transaccion t(cn,
                                QStringLiteral("CALL abrir_venta_ganadores(?, ?, ?, ?, ?, ?, ?, ?)"),
                                {d.carrera, d.caballo, d.unidades, m_ctx.usuario, m_ctx.grupo,
                                 hora, d.config.fecha, d.idCliente});
            const qint64 numero = t.apertura().filas.empty() || t.apertura().filas.front().empty()
                                      ? 0
                                      : t.apertura().filas.front().front().aEntero();
            const BoletoVendido b = insertar(d, movimiento, ip, j.mac, hora, numero);
            m_enCurso = b;
            const QString cierre =
                QStringLiteral("CALL cerrar_venta_ganadores(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const odbc::Parametros valores{
                b.numero, m_ctx.usuario, b.codigo, b.llaves.llave, b.llaves.llave2,
                b.llaves.llave5, d.config.fecha, d.carrera, d.caballo, c.hipodromo,
                c.idConfiguracion, c.firma, c.caballo.caballo, c.caballo.venta,
                c.caballo.retirado, c.caballo.estado, c.caballo.apuestaMaxWin, c.suma,
                m_ctx.grupo, c.umbral, c.escala, c.holgura, c.cupo, c.cliente, c.saldo};
            // On a node of a cluster the last step leaves the commit to its own statement:
            // a commit the node refuses (another node wrote the same rows) is told there.
            if (cn.esNodoCluster()) {
                cn.ejecutar(cierre, valores);
                t.confirmar();
            } else {
                t.confirmarCon(cierre, valores);
            }
            return b;
        } catch (const odbc::ErrorBD &e) {
            if (e.estado() == QLatin1String("45000")) {
                m_enCurso.reset();
                throw CifrasCambiadas{};
            }
            if (!odbc::repetirTrasInterbloqueo(cn, e, intento))
                throw;
        }
    }
}

BoletoVendido VentaGanadores::insertar(const DatosBoleto &d, bool movimiento, const QString &ip,
                                       const QString &mac, const QTime &hora, qint64 numero)
{
    odbc::Conexion &cn = *m_cn;
    BoletoVendido b;
    b.datos = d;
    b.hora = hora;
    b.numero = numero;
    if (b.numero <= 0)
        throw odbc::ErrorBD(QStringLiteral("El boleto no recibió número"));
    // The movement carries the ticket's number: a cancellation finds the charge by it.
    if (movimiento) {
        cn.ejecutar(QStringLiteral("INSERT INTO jugadas_clientes VALUES (NULL, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?)"),
                    {-d.dinero, d.unidades.aTexto() + QStringLiteral(" Ganadores"), 8,
                     d.config.fecha, b.hora, QString(), d.idCliente, m_ctx.grupo, 0, b.numero,
                     m_ctx.idUsuario, ip, mac});
    }
    b.codigo = CodigoBoleto(prefijoBoleto(d.config.inicialboleto, m_ctx.grupo), d.config.fecha,
                            b.numero);
    b.llaves = Llaves_Control(b.codigo, m_ctx.grupo, d.caballo, d.unidades, d.carrera);
    return b;
}

ResultadoVenta VentaGanadores::autorizar(const QString &clave, const DatosBoleto &pendiente)
{
    m_enCurso.reset();
    return sinExcepciones([&] {
        if (!m_cn)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        const odbc::Resultado c = m_cn->consultar(
            QStringLiteral("SELECT id_configuracion, clave_win FROM configuracion "
                           "ORDER BY id_configuracion LIMIT 1"));
        const QString guardada = c.filas.empty() ? QString() : c.filas.front()[1].aTexto();
        const claves::Comprobacion ok = guardada.isEmpty()
                                            ? claves::Comprobacion{}
                                            : claves::comprobarPlano(clave, guardada);
        if (!ok.valida)
            return rechazado(rechazo(QStringLiteral("La Clave Fue Incorrecta"), Foco::Ninguno,
                                     QStringLiteral("Permiso de Venta Negado")));
        // The code as typed becomes a hash now that it has been checked; guarded by the value
        // checked, so that a code changed meanwhile stays.
        if (ok.reemplazar)
            m_cn->ejecutar(QStringLiteral("UPDATE configuracion SET clave_win = ? "
                                          "WHERE id_configuracion = ? AND clave_win = ?"),
                           {claves::hash(clave), c.filas.front()[0], guardada});
        DatosBoleto d = pendiente;
        d.idCliente = 0;
        return venderHastaCerrar(Jugada{}, &d);
    });
}

bool VentaGanadores::confirmado(qint64 numero, const QString &codigo)
{
    const Valor v = m_cn->escalar(
        QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ? AND ch = ?"),
        {numero, m_ctx.usuario});
    return !v.esNulo() && v.aTexto() == codigo;
}

std::optional<FilaCaballo> VentaGanadores::buscarCaballo(const QDate &fecha, int carrera,
                                                         int caballo, int hipodromo)
{
    const odbc::Resultado r = m_cn->consultar(
        QStringLiteral("SELECT caballo, retirado, estado, apuesta_max_win, venta FROM carreras "
                       "WHERE fecha = ? AND carrera = ? AND id_hipodromo = ? AND nu_caballo = ? "
                       "ORDER BY id_carrera LIMIT 1"),
        {fecha, carrera, hipodromo, caballo});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas.front();
    return FilaCaballo{f[0].aTexto(), int(f[1].aEntero()), int(f[2].aEntero()), f[3].aDecimal(),
                       int(f[4].aEntero())};
}

std::optional<Cliente> VentaGanadores::buscarCliente(const QString &codigo)
{
    const bool general = codigo == QLatin1String("1");
    const odbc::Resultado r = m_cn->consultar(
        general ? QStringLiteral("SELECT id_cliente, cliente, tipo_cliente, estatus FROM clientes "
                                 "WHERE usuario = ? ORDER BY id_cliente LIMIT 1")
                : QStringLiteral("SELECT id_cliente, cliente, tipo_cliente, estatus FROM clientes "
                                 "WHERE usuario = ? AND ch = ? ORDER BY id_cliente LIMIT 1"),
        general ? odbc::Parametros{codigo} : odbc::Parametros{codigo, m_ctx.grupo});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas.front();
    return Cliente{f[0].aEntero(), f[1].aTexto(), int(f[2].aEntero()), f[3].aTexto()};
}

namespace consultas {

ConfigVentana configVentana(odbc::Conexion &cn)
{
    const std::vector<Valor> f = taquilla::consultas::filaConfiguracion(
        cn, QStringLiteral("modoventa, nu_administrador, nu_tecnico, carrera, id_hipodromo, "
                           "venta_ganadores, mensajetaq, fecha"));
    return {int(f[0].aEntero()), f[1].aTexto(), f[2].aTexto(), int(f[3].aEntero()),
            int(f[4].aEntero()), int(f[5].aEntero()), f[6].aTexto(), f[7].aFecha()};
}

QList<Hipodromo> hipodromosActivos(odbc::Conexion &cn)
{
    QList<Hipodromo> lista;
    const odbc::Resultado r = cn.consultar(QStringLiteral(
        "SELECT id_hipodromo, hipodromo FROM hipodromos WHERE estatus = 1 ORDER BY id_hipodromo"));
    for (const auto &f : r.filas)
        lista.append({int(f[0].aEntero()), f[1].aTexto()});
    return lista;
}

int primeraCarreraAbierta(odbc::Conexion &cn, const QDate &fecha, int hipodromo)
{
    return int(cn.escalar(QStringLiteral("SELECT MIN(carrera) FROM carreras WHERE fecha = ? "
                                         "AND id_hipodromo = ? AND venta = 1"),
                          {fecha, hipodromo})
                   .aEntero());
}

QList<EstadoCarrera> columnaCarreras(odbc::Conexion &cn, const QDate &fecha, int hipodromo)
{
    QList<EstadoCarrera> lista;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT DISTINCT carrera, venta FROM carreras WHERE fecha = ? "
                       "AND id_hipodromo = ? ORDER BY carrera"),
        {fecha, hipodromo});
    for (const auto &f : r.filas)
        lista.append({int(f[0].aEntero()), int(f[1].aEntero())});
    return lista;
}

QStringList tableroCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera, int hipodromo)
{
    QStringList lista;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT caballo, retirado FROM carreras WHERE carrera = ? AND fecha = ? "
                       "AND id_hipodromo = ? ORDER BY id_carrera"),
        {carrera, fecha, hipodromo});
    for (const auto &f : r.filas)
        lista << (f[1].aEntero() == 1 ? QStringLiteral(" R  E  T  I  R  A  D  O ")
                                      : f[0].aTexto());
    return lista;
}

} // namespace consultas

} // namespace ganadores
