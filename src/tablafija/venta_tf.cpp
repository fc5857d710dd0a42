#include "tablafija/venta_tf.h"

#include "core/guardias_venta.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "taquilla/consultas.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"

#include <algorithm>

namespace tablafija {

namespace {

const QString Verifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
const QString TextoSinPrecio = QStringLiteral("EL CABALLO NO TIENE PRECIO, NO SE PUEDE VENDER");

ResultadoVentaTF rechazo(const QString &texto, FocoTF foco,
                         const QString &titulo = Verifique)
{
    ResultadoVentaTF r;
    r.tipo = ResultadoVentaTF::Tipo::Rechazado;
    r.rechazo = {texto, titulo, foco};
    return r;
}

// The whole number a box holds (empty is 0); nothing when it is no number the sale can take.
std::optional<qint64> numeroDe(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n > 999999999)
        return std::nullopt;
    return n;
}

QString plano(Decimal d)
{
    return regional::texto(d);
}

} // namespace

ContextoVentaTF ContextoVentaTF::deSesion()
{
    const Sesion &s = Sesion::actual();
    return {s.Sesion_usuario, s.Sesion_grupo, s.Grupo_cupoviptf};
}

ConfigVentaTF ConfigVentaTF::leer(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = taquilla::consultas::filaConfiguracion(
        cn, QStringLiteral("venta_tf, fecha, cab_max, apuesta_max_tf, carrera, cupo_tf_opcion, "
                           "mensajetf, empresa, rif, impresion_datos, id_hipodromo"));
    ConfigVentaTF c;
    c.ventaTf = int(f[0].aEntero());
    c.fecha = f[1].aFecha();
    c.cabMax = int(f[2].aEntero());
    c.apuestaMaxTf = f[3].aDecimal();
    c.carrera = int(f[4].aEntero());
    c.cupoTfOpcion = int(f[5].aEntero());
    c.mensajetf = f[6].aTexto();
    c.empresa = f[7].aTexto();
    c.rif = f[8].aTexto();
    c.impresionDatos = int(f[9].aEntero());
    c.idHipodromo = int(f[10].aEntero());
    return c;
}

QString preguntaConfirmacion(const DatosTF &d)
{
    return QStringLiteral("    ") + QString::number(d.tablas)
           + QStringLiteral("  TABLAS  AL CAB: ") + QString::number(d.caballo)
           + QStringLiteral("    POR: ") + plano(d.monto) + QStringLiteral("  BSF");
}

QString codigoBoletoTF(const QDate &fecha, qint64 numero)
{
    return QStringLiteral("2%1%2%3")
        .arg(fecha.month(), 2, 10, QLatin1Char('0'))
        .arg(fecha.day(), 2, 10, QLatin1Char('0'))
        .arg(numero);
}

VentaTablaFija::VentaTablaFija(odbc::Conexion &cn, ContextoVentaTF contexto)
    : m_cn(cn), m_contexto(std::move(contexto))
{}

ResultadoVentaTF VentaTablaFija::verificar(const JugadaTF &j)
{
    return comprobar(j, ConfigVentaTF::leer(m_cn), false);
}

ResultadoVentaTF VentaTablaFija::comprobar(const JugadaTF &j, const ConfigVentaTF &cfg,
                                           bool bloquear)
{
    const std::optional<qint64> tablas = numeroDe(j.tablas);
    if (!tablas || *tablas < 0)
        return rechazo(QStringLiteral("EL NUMERO DE TABLAS NO ES VALIDO"), FocoTF::Tablas);
    const qint64 t = *tablas;
    const std::optional<qint64> caballo = numeroDe(j.caballo);
    if (!caballo || *caballo > cfg.cabMax)
        return rechazo(QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), FocoTF::Caballo);
    const int h = int(*caballo);
    const std::optional<qint64> carrera = numeroDe(j.carrera);
    if (!carrera || *carrera != cfg.carrera) {
        return rechazo(QStringLiteral("EL NUMERO DE CARRERA NO ESTA PERMITIDO PARA LA VENTA"),
                       FocoTF::Caballo);
    }

    // Horse h is the h-th row of the race's card, in the order of the rows. Inside the
    // recording that row alone is locked, by its key, once found: a second sale of the horse
    // waits here for the first one, and sales of other horses go on.
    std::optional<std::vector<odbc::Valor>> fila;
    if (h >= 1) {
        const QString columnas = QStringLiteral(
            "SELECT caballo, retirado_tf, apuesta_max_tf, estado_tf, valor_tf FROM carreras ");
        const odbc::Parametros posicion{cfg.carrera, cfg.fecha, h - 1};
        const QString porPosicion = QStringLiteral("WHERE carrera = ? AND fecha = ? "
                                                   "ORDER BY id_carrera LIMIT 1 OFFSET ?");
        odbc::Resultado r;
        if (!bloquear) {
            r = m_cn.consultar(columnas + porPosicion, posicion);
        } else {
            const odbc::Valor id = m_cn.escalar(
                QStringLiteral("SELECT id_carrera FROM carreras ") + porPosicion, posicion);
            if (!id.esNulo()) {
                r = m_cn.consultar(columnas
                                       + QStringLiteral("WHERE id_carrera = ? AND carrera = ? "
                                                        "AND fecha = ? FOR UPDATE"),
                                   {id, cfg.carrera, cfg.fecha});
            }
        }
        if (!r.filas.empty())
            fila = r.filas[0];
    }
    if (fila && (*fila)[1].aEntero() == 1)
        return rechazo(QStringLiteral("EL CABALLO ESTA RETIRADO"), FocoTF::Caballo);
    if (!fila || (*fila)[0].aTexto().isEmpty()) {
        return rechazo(QStringLiteral("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA"),
                       FocoTF::Caballo);
    }
    if ((*fila)[3].aEntero() == 1) {
        return rechazo(QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"),
                       FocoTF::Caballo);
    }
    // A horse without a price (a withdrawn horse reinstated keeps 0 until the administration
    // types its price again) would sell tables for nothing that win the whole prize. Inside
    // the recording the row is locked, so a price taken away meanwhile is seen here.
    if ((*fila)[4].aDecimal() <= Decimal(0))
        return rechazo(TextoSinPrecio, FocoTF::Caballo);

    // Tables the centre sold on the horse, all its windows; every table counts. The recording
    // reads what was committed when this statement began (see registrarEn), so it sees the
    // sale that held the horse's row before this one, and locks no ticket. The sale switch
    // is read again with it: a race processed while this sale waited for the horse's row
    // (its result holds every row of the race) is closed by now. So is the centre's VIP
    // quota: the one the centres screen holds now, not the one of the login.
    const odbc::Resultado suma = m_cn.consultar(
        QStringLiteral("SELECT COALESCE(SUM(tablas), 0), (SELECT venta_tf FROM configuracion "
                       "ORDER BY id_configuracion LIMIT 1), (SELECT cupoviptf FROM grupos "
                       "WHERE grupo = ? ORDER BY id_grupo LIMIT 1) FROM tablafija "
                       "WHERE caballo = ? AND carrera = ? AND fecha = ? AND grupo = ?"),
        {m_contexto.grupo, h, cfg.carrera, cfg.fecha, m_contexto.grupo});
    const odbc::Valor vip = suma.filas.at(0)[2];
    const qint64 cupoviptf = vip.esNulo() ? m_contexto.cupoviptf : vip.aEntero();
    const Decimal vendidas = std::max(suma.filas.at(0)[0].aDecimal(), Decimal());
    const bool abierta = cfg.ventaTf == 1 && suma.filas.at(0)[1].aEntero() == 1;
    Decimal limiteCaballo;
    if (cfg.cupoTfOpcion == 0) {
        limiteCaballo = (*fila)[2].aDecimal();
    } else if (h <= 14) {
        // The centre's own quota of the horse; a centre without one has none.
        const odbc::Resultado c = m_cn.consultar(
            QStringLiteral("SELECT cab%1 FROM venta_cupo_tf WHERE ch = ? ORDER BY id LIMIT 1")
                .arg(h),
            {m_contexto.grupo});
        if (!c.filas.empty())
            limiteCaballo = c.filas[0][0].aDecimal();
    }
    if (vendidas + Decimal(t) > limiteCaballo) {
        const Decimal disponible = std::max(limiteCaballo - vendidas, Decimal());
        return rechazo(QStringLiteral("EL Nº DE TABLAS ES MAYOR AL PERMITIDO, DISPONIBLE: ")
                           + plano(disponible),
                       FocoTF::Tablas);
    }
    const Decimal limiteTicket = cupoviptf >= 1 ? Decimal(cupoviptf) : cfg.apuestaMaxTf;
    if (Decimal(t) > limiteTicket) {
        return rechazo(QStringLiteral("EL Nº DE TABLAS ES MAYOR AL PERMITIDO, PERMITIDO: ")
                           + plano(limiteTicket),
                       FocoTF::Tablas);
    }
    if (!abierta) {
        return rechazo(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                       FocoTF::Ninguno, QStringLiteral("Validación del Sistema"));
    }
    if (t == 0)
        return rechazo(QStringLiteral("DEBE INGRESAR UN Nº DE TABLAS"), FocoTF::Tablas);

    ResultadoVentaTF r;
    r.tipo = ResultadoVentaTF::Tipo::Valido;
    r.datos.tablas = t;
    r.datos.caballo = h;
    r.datos.carrera = cfg.carrera;
    r.datos.nombre = (*fila)[0].aTexto();
    r.datos.valor = (*fila)[4].aDecimal();
    r.datos.monto = r.datos.valor * Decimal(t);
    r.datos.cliente = j.cliente;
    return r;
}

ResultadoVentaTF VentaTablaFija::registrar(const JugadaTF &j,
                                           const std::optional<DatosTF> &confirmada)
{
    // The ticket whose row and code are written and whose commit is under way.
    std::optional<BoletoTF> enCurso;
    try {
        return registrarEn(j, confirmada, enCurso);
    } catch (const odbc::ErrorBD &e) {
        if (!e.esRespuestaPerdida() || !enCurso)
            throw;
        ResultadoVentaTF r;
        r.tipo = ResultadoVentaTF::Tipo::Incierto;
        r.boleto = *enCurso;
        return r;
    }
}

// Read committed: every read sees the sales committed before it, and the only locks taken
// are the horse's card row and the new ticket, never a range of tickets or the end of their
// key (which would make every other window's insert wait, and cancellations deadlock).
ResultadoVentaTF VentaTablaFija::registrarEn(const JugadaTF &j,
                                             const std::optional<DatosTF> &confirmada,
                                             std::optional<BoletoTF> &enCurso)
{
    return odbc::enTransaccion(m_cn, [&] {
        enCurso.reset();
        const ConfigVentaTF cfg = ConfigVentaTF::leer(m_cn);
        if (cfg.ventaTf == 0) {
            return rechazo(QStringLiteral("LA CARRERA SE ENCUENTRA CERRADA"), FocoTF::Ninguno,
                           QStringLiteral("VERIFIQUE LA INFORMACION"));
        }
        // The race box still names the race checked: a race changed since then refuses.
        ResultadoVentaTF r = comprobar(j, cfg, true);
        if (r.tipo != ResultadoVentaTF::Tipo::Valido)
            return r;
        // The price read under the horse's lock is the one the ticket costs: one changed
        // since the question was asked is asked again, never charged unsaid.
        if (confirmada && (r.datos.valor != confirmada->valor
                           || r.datos.monto != confirmada->monto)) {
            return rechazo(QStringLiteral("EL PRECIO DE LA TABLA CAMBIO, CONFIRME LA JUGADA "
                                          "DE NUEVO"),
                           FocoTF::Tablas);
        }

        BoletoTF b;
        b.datos = r.datos;
        b.fecha = cfg.fecha;
        b.config = cfg;
        const QTime ahora = reloj::hora();
        b.hora = QTime(ahora.hour(), ahora.minute(), ahora.second());
        m_cn.ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                     "grupo, hora, fecha, estatus, nu_boleto, cobrado, "
                                     "fecha_cobro, cliente) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, '', 0, NULL, ?)"),
                      {b.datos.carrera, b.datos.caballo, b.datos.tablas, b.datos.monto,
                       m_contexto.usuario, m_contexto.grupo, b.hora, b.fecha, b.datos.cliente});
        b.numero = m_cn.ultimoId();
        b.codigo = codigoBoletoTF(b.fecha, b.numero);
        m_cn.ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = ? WHERE numero = ?"),
                      {b.codigo, b.numero});
        guardias::marcarVenta(m_cn, m_contexto.grupo);
        enCurso = b;
        r.tipo = ResultadoVentaTF::Tipo::Vendido;
        r.boleto = b;
        return r;
    }, 4, odbc::Aislamiento::LecturaConfirmada);
}

bool boletoRegistradoTF(odbc::Conexion &cn, qint64 numero, const QString &codigo,
                        const QString &usuario)
{
    const odbc::Valor v = cn.escalar(
        QStringLiteral("SELECT nu_boleto FROM tablafija WHERE numero = ? AND ch = ?"),
        {numero, usuario});
    return !v.esNulo() && v.aTexto() == codigo;
}

taquilla::PapelVenta papelTF(const ConfigVentaTF &cfg, const QString &hipodromo)
{
    return taquilla::PapelVenta::deSesion(cfg.impresionDatos, cfg.empresa, cfg.rif,
                                           hipodromo);
}

namespace {

// The ticket's own lines: the seller's line reads "TAQUILLA " on paper rolls and
// "TAQUILLA: " on the page, where the tables come before the horse.
QStringList lineasTicket(const BoletoTF &b, const taquilla::PapelVenta &p, bool pagina)
{
    const QString caballo = QStringLiteral("CABALLO: (") + QString::number(b.datos.caballo)
                            + QStringLiteral(") ") + b.datos.nombre;
    const QString tablas = QStringLiteral("Nº DE TABLAS: ") + QString::number(b.datos.tablas);
    QStringList l{QStringLiteral("CENTRO HIPICO ") + p.ch,
                  (pagina ? QStringLiteral("TAQUILLA: ") : QStringLiteral("TAQUILLA "))
                      + p.nombre,
                  QStringLiteral("FECHA: ") + regional::fechaPapel(b.fecha),
                  QStringLiteral("HORA: ") + regional::hora(b.hora),
                  QStringLiteral("BOLETO: ") + b.codigo,
                  QStringLiteral("HIPODROMO: ") + p.hipodromo,
                  QStringLiteral("CARRERA: ")
                      + QString::number(taquilla::carreraImpresa(b.datos.carrera))};
    if (pagina)
        l << tablas << caballo;
    else
        l << caballo << tablas;
    return l;
}

QString caduca(const taquilla::PapelVenta &p)
{
    return QStringLiteral("BOLETO CADUCA A LOS ") + QString::number(p.duracionboletos)
           + QStringLiteral(" DÍAS");
}

} // namespace

ImpresoCrudo ticketCrudoTF(const BoletoTF &b, const taquilla::PapelVenta &p)
{
    const QString asteriscos(40, u'*');
    ImpresoCrudo t;
    t.linea(asteriscos).titulo(QStringLiteral("VENTA TABLAS"));
    QStringList lineas = lineasTicket(b, p, false);
    if (p.encabezado.isEmpty()) {
        // Without a header the asterisks run on into the centre's line.
        lineas[0].prepend(asteriscos);
    } else {
        t.linea(asteriscos);
        for (const QString &e : p.encabezado)
            t.linea(QStringLiteral(" ") + e);
    }
    for (const QString &l : std::as_const(lineas))
        t.linea(l);
    t.linea(QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(b.datos.monto))
        .blanco()
        .lineaSimple(caduca(p))
        .blanco(2)
        .lineaSimple(QStringLiteral(" ") + b.config.mensajetf)
        .blanco(2)
        .avance();
    return t;
}

FormatoGraficoTF FormatoGraficoTF::venta(const BoletoTF &b, const taquilla::PapelVenta &p)
{
    const QString punto = QStringLiteral(".");
    return {QString(21, u' ') + QStringLiteral("VENTA TABLAS"),
            {punto, punto},
            1000,
            3400,
            {punto, caduca(p), punto, QStringLiteral(" ") + b.config.mensajetf, punto}};
}

FormatoGraficoTF FormatoGraficoTF::copia(const taquilla::PapelVenta &p)
{
    return {QString(14, u' ') + QStringLiteral("VENTA TABLA FIJA"),
            {},
            600,
            2500,
            {QStringLiteral("."), QString(8, u' ') + QStringLiteral("BOLETO CADUCA A LOS ")
                                      + QString::number(p.duracionboletos)
                                      + QStringLiteral(" DIAS")}};
}

ImpresoGrafico ticketGraficoTF(const BoletoTF &b, const taquilla::PapelVenta &p)
{
    return ticketGraficoTF(b, p, FormatoGraficoTF::venta(b, p));
}

ImpresoGrafico ticketGraficoTF(const BoletoTF &b, const taquilla::PapelVenta &p,
                               const FormatoGraficoTF &f)
{
    const QString raya(61, u'-');
    QStringList lineas{raya, f.titulo, raya};
    for (const QString &e : p.encabezado)
        lineas << QStringLiteral(" ") + e;
    lineas << lineasTicket(b, p, true) << raya
           << QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(b.datos.monto) << raya
           << f.antesDelCodigo;
    ImpresoGrafico g;
    for (const QString &l : std::as_const(lineas))
        g.linea(l);
    if (p.codbarras == 1)
        g.codigoBarras(QStringLiteral("128"), b.codigo, 15, 900, f.codigoIzquierda,
                       f.codigoArriba);
    g.tamano(p.tamletra);
    for (const QString &l : f.pie)
        g.linea(l);
    return g;
}

ConfigVentanaTF leerConfigVentanaTF(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = taquilla::consultas::filaConfiguracion(
        cn, QStringLiteral("carnet, anulartf, nu_administrador, nu_tecnico, cab_max, venta_tf, "
                           "carrera, mensajetf, fecha, mostrartf, pantalla_tf, por_tablafija, "
                           "valortablafija, id_hipodromo"));
    ConfigVentanaTF c;
    c.clientes = f[0].aEntero() != 0;
    c.anularUltimo = f[1].aEntero() == 1;
    c.administrador = f[2].aTexto();
    c.tecnico = f[3].aTexto();
    c.cabMax = int(f[4].aEntero());
    c.ventaAbierta = f[5].aEntero() == 1;
    c.carrera = int(f[6].aEntero());
    c.mensaje = f[7].aTexto();
    c.fecha = f[8].aFecha();
    c.mostrar = f[9].aEntero() == 1;
    c.premioDePrecios = f[10].aEntero() == 1;
    c.descuento = f[11].aDecimal();
    c.premioFijo = f[12].aDecimal();
    c.hipodromo = int(f[13].aEntero());
    return c;
}

QList<CaballoPanelTF> caballosPanel(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                    int maximo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT caballo, valor_tf, retirado_tf FROM carreras "
                       "WHERE carrera = ? AND fecha = ? ORDER BY id_carrera LIMIT ?"),
        {carrera, fecha, maximo});
    QList<CaballoPanelTF> caballos;
    for (const auto &f : r.filas)
        caballos.append({f[0].aTexto(), f[1].aDecimal(), f[2].aEntero() == 1});
    return caballos;
}

bool usuarioDeBaja(odbc::Conexion &cn, const QString &usuario)
{
    return cn.escalar(QStringLiteral("SELECT estatus FROM usuarios WHERE usuario = ? LIMIT 1"),
                      {usuario})
               .aTexto()
           == QLatin1String("Baja");
}

std::optional<QString> nombreCliente(odbc::Conexion &cn, qint64 id)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT cliente FROM clientes WHERE id_cliente = ? LIMIT 1"), {id});
    if (r.filas.empty())
        return std::nullopt;
    return r.filas[0][0].aTexto();
}

} // namespace tablafija
