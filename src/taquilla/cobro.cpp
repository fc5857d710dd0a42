#include "cobro.h"

#include "taquilla/llaves.h"
#include "taquilla/operaciones.h"
#include "taquilla/consultas.h"

#include "core/impresion.h"
#include "core/resultados_carreras.h"
#include "core/sesion.h"
#include "plataforma/regional.h"

namespace taquilla {

namespace {

using odbc::Valor;

// The columns both ticket tables share, in this order, after the row id.
const QString ColumnasBoleto = QStringLiteral(
    "nu_boleto, ch, grupo, carrera, caballo, ganadores, estatus, cobrado, fecha");

// ColumnasBoleto with a table alias before each column.
QString columnasDe(const QString &alias)
{
    QStringList columnas = ColumnasBoleto.split(QStringLiteral(", "));
    for (QString &c : columnas)
        c.prepend(alias + QLatin1Char('.'));
    return columnas.join(QStringLiteral(", "));
}

BoletoCobro leerBoleto(const std::vector<Valor> &f, bool historial)
{
    BoletoCobro b;
    b.historial = historial;
    b.id = f[0].aEntero();
    b.codigo = f[1].aTexto();
    b.ch = f[2].aTexto();
    b.grupo = f[3].aTexto();
    b.carrera = int(f[4].aEntero());
    b.caballo = int(f[5].aEntero());
    b.ganadores = f[6].aDecimal();
    b.estatus = int(f[7].aEntero());
    b.cobrado = f[8].aDecimal();
    b.fecha = f[9].aFecha();
    return b;
}

struct Llaves
{
    QString llave, llave2, llave3, llave4, llave5, llave6;
};

// The control-key check of a row of today's table, in its fixed order: the text of the first
// failure, or nothing. G is the paying window's centre, so a ticket keyed at another centre
// fails the first check.
QString verificarLlaves(const BoletoCobro &b, const Llaves &k, const QString &grupo,
                        bool funtdolar)
{
    const LlavesVenta v = Llaves_Control(b.codigo, grupo, b.caballo, b.ganadores, b.carrera);
    if (v.llave != k.llave) {
        return QStringLiteral(
            "Este boleto presenta una alteración, verificar bien los datos del boleto");
    }
    if (v.llave5 != k.llave5) {
        return QStringLiteral("Este boleto presenta una alteración en el numero de carrera, "
                              "verificar bien los datos del boleto");
    }
    if (b.estatus == 1 && llaveCarrera(b.carrera, grupo) != k.llave6) {
        return QStringLiteral("Este boleto presenta una alteración en el numero de Carrera, "
                              "verificar bien los datos del boleto");
    }
    if (funtdolar && b.estatus != 3 && b.estatus != 4) {
        if (v.llave2 != k.llave2) {
            return QStringLiteral("Este boleto presenta una alteración en el monto, "
                                  "verificar bien los datos del boleto");
        }
        if (b.estatus == 1) {
            // The prize must be the stake times the dividend race processing sealed, or
            // either dividend of a dead heat, in whole cents as processing stores it (or
            // unrounded, as processings before whole cents stored it). A key that does not
            // read as a number is an altered key.
            const auto sellado = [&](const Decimal &d) {
                return b.cobrado == premioGanador(b.ganadores, d)
                       || b.cobrado == b.ganadores * d;
            };
            const auto d1 = dividendoDeLlave(k.llave3);
            bool bien = d1 && sellado(*d1);
            if (k.llave4 != QLatin1String("0")) {
                const auto d2 = dividendoDeLlave(k.llave4);
                bien = d1 && d2 && (bien || sellado(*d2));
            }
            if (!bien) {
                return QStringLiteral("Este boleto presenta una alteracion en el Monto, "
                                      "verificar bien los datos del boleto");
            }
        }
    }
    return {};
}

QString textoDe(ConsultaCobro::Resultado r, const QString &textoGanador)
{
    using R = ConsultaCobro::Resultado;
    switch (r) {
    case R::NoEncontrado:
        return QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO");
    case R::OtraTaquilla:
        return QStringLiteral("EL BOLETO NO PERTENECE A ESTA TAQUILLA");
    case R::NoGanador:
        return QStringLiteral("BOLETO NO GANADOR");
    case R::Caducado:
        return QStringLiteral("BOLETO CADUCADO");
    case R::Ganador:
        return textoGanador;
    case R::GanadorAnterior:
        return QStringLiteral("ATENCION ESTE BOLETO ES DE UN DIA ANTERIOR, DEBE PEDIR EL "
                              "DINERO A LA ADMINISTRACION");
    case R::Retirado:
        return QStringLiteral("CABALLO RETIRADO");
    case R::YaPagado:
        return QStringLiteral("BOLETO YA PAGADO");
    case R::Alterado:
    case R::Espera:
    case R::Desconocido:
        break;
    }
    return {};
}

// Whether the ticket's result waits again (TablasCobro::liquidacion), for a ticket of the
// operating date that is neither paid nor a refund. `bloquear` holds what it read until the
// caller's transaction ends.
bool esperaResultado(odbc::Conexion &cn, const TablasCobro &t, const BoletoCobro &b,
                     const QDate &fechaOperacion, bool bloquear)
{
    if (b.fecha != fechaOperacion || (b.estatus != 0 && b.estatus != 1))
        return false;
    using L = TablasCobro::Liquidacion;
    switch (t.liquidacion) {
    case L::Ninguna:
        return false;
    case L::Ganadores:
    case L::TablaFija: {
        const auto e = resultados::estado(cn,
                                          t.liquidacion == L::Ganadores
                                              ? resultados::Juego::Ganadores
                                              : resultados::Juego::TablaFija,
                                          b.fecha, b.carrera, b.grupo, bloquear);
        // A processing that left some of the centre's winners waiting settled the others.
        return e == resultados::Estado::Espera
               || (e == resultados::Estado::Parcial && b.estatus == 0);
    }
    case L::Macuare:
        return resultados::macuareEspera(cn, b.fecha, b.grupo, bloquear);
    }
    return false;
}

// A winner whose prize is 0 or less: its result paid it nothing, so it is not paid.
bool sinPremioDeGanador(const BoletoCobro &b)
{
    return b.estatus == 1 && b.cobrado <= Decimal(0);
}

// Thrown inside a payment's transaction to take it back: the result the ticket was paid by
// waits again.
struct ResultadoEnEspera
{};

QString sinBlancosIniciales(const QString &codigo)
{
    QString c = codigo;
    while (c.startsWith(u' '))
        c.remove(0, 1);
    return c;
}

} // namespace

TablasCobro TablasCobro::deGanadores()
{
    TablasCobro t{QStringLiteral("ma_principal"),
            QStringLiteral("ventas_ganadores"),
            QStringLiteral("ventas_ganadores_general"),
            QStringLiteral("nu_boleto"),
            QStringLiteral("ch"),
            QStringLiteral("ganadores"),
            {},
            QStringLiteral("CABALLO GANADOR")};
    t.liquidacion = TablasCobro::Liquidacion::Ganadores;
    return t;
}

QString tituloSeguridad()
{
    return QStringLiteral("Seguridad del Sistema");
}

TaquillaCobro TaquillaCobro::deSesion(odbc::Conexion &cn)
{
    const Sesion &s = Sesion::actual();
    const Valor duracion = cn.escalar(
        QStringLiteral("SELECT duracionboletos FROM grupos WHERE grupo = ?"), {s.Sesion_grupo});
    return {s.Sesion_usuario, s.Sesion_grupo,
            duracion.esNulo() ? s.Grupo_duracionboletos : int(duracion.aEntero())};
}

CobroGanadores::CobroGanadores(odbc::Conexion &cn, TaquillaCobro taquilla)
    : CobroBoleto(cn, std::move(taquilla), TablasCobro::deGanadores())
{}

ConsultaCobro CobroGanadores::consultar(const QString &codigoTecleado)
{
    using R = ConsultaCobro::Resultado;
    ConsultaCobro c;

    const QString codigo = sinBlancosIniciales(codigoTecleado);

    // The configuration and today's row of the code in one round trip.
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT c.fecha, c.funtdolar, h.numero, %1, h.llave, h.llave2, h.llave3, "
                       "h.llave4, h.llave5, h.llave6 FROM configuracion c "
                       "LEFT JOIN ma_principal h ON h.nu_boleto = ? "
                       "ORDER BY c.id_configuracion, h.numero LIMIT 1")
            .arg(columnasDe(QStringLiteral("h"))),
        {codigo});
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = r.filas[0];
    c.fechaOperacion = f[0].aFecha();
    const bool funtdolar = f[1].aEntero() > 0;

    std::optional<BoletoCobro> boleto;
    if (!f[2].esNulo()) {
        BoletoCobro b = leerBoleto(std::vector<Valor>(f.begin() + 2, f.begin() + 12), false);
        const Llaves k{f[12].aTexto(), f[13].aTexto(), f[14].aTexto(),
                       f[15].aTexto(), f[16].aTexto(), f[17].aTexto()};
        const QString fallo = verificarLlaves(b, k, m_taquilla.grupo, funtdolar);
        if (!fallo.isEmpty()) {
            c.resultado = R::Alterado;
            c.mensaje = fallo;
            c.boleto = b;
            return c;
        }
        // A row without a stake does not count: the history may hold the ticket.
        if (b.ganadores > Decimal(0))
            boleto = b;
    }
    if (!boleto)
        boleto = delHistorial(codigo);

    c.boleto = boleto;
    clasificar(c, m_taquilla, m_tablas.textoGanador);
    esperar(c);
    return c;
}

void CobroBoleto::esperar(ConsultaCobro &c)
{
    using R = ConsultaCobro::Resultado;
    // A winner with nothing to pay was never settled: it waits for a processing that pays it.
    const bool sinPremio = c.boleto && sinPremioDeGanador(*c.boleto)
                           && (c.resultado == R::Ganador || c.resultado == R::GanadorAnterior);
    if (sinPremio
        || ((c.resultado == R::Ganador || c.resultado == R::NoGanador) && c.boleto
            && esperaResultado(m_cn, m_tablas, *c.boleto, c.fechaOperacion, false))) {
        c.resultado = R::Espera;
        c.mensaje = m_tablas.textoEspera;
    }
}

void clasificar(ConsultaCobro &c, const TaquillaCobro &taquilla, const QString &textoGanador)
{
    using R = ConsultaCobro::Resultado;
    if (!c.boleto) {
        c.resultado = R::NoEncontrado;
    } else {
        const BoletoCobro &b = *c.boleto;
        if (b.ch != taquilla.usuario) {
            c.resultado = R::OtraTaquilla;
        } else if (b.estatus == 0) {
            c.resultado = R::NoGanador;
        } else if (b.estatus == 1 || b.estatus == 4) {
            if (b.fecha.daysTo(c.fechaOperacion) > taquilla.duracionboletos)
                c.resultado = R::Caducado;
            else if (b.estatus == 4)
                c.resultado = R::Retirado;
            else if (!b.confirmado)
                c.resultado = R::NoGanador;
            else
                // An archived ticket of the operating date (sold before the day was created
                // again on that date) is paid as the day's own.
                c.resultado = b.historial && b.fecha < c.fechaOperacion ? R::GanadorAnterior
                                                                         : R::Ganador;
        } else if (b.estatus == 2 || b.estatus == 3) {
            c.resultado = R::YaPagado;
        } else {
            c.resultado = R::Desconocido;
        }
    }
    c.mensaje = textoDe(c.resultado, textoGanador);
}

bool archivadoComoEstaba(const BoletoCobro &mostrado, const ConsultaCobro &ahora)
{
    if (mostrado.historial || !ahora.pagable() || !ahora.boleto || !ahora.boleto->historial)
        return false;
    const BoletoCobro &b = *ahora.boleto;
    return b.codigo == mostrado.codigo && b.fecha == mostrado.fecha && b.ch == mostrado.ch
           && b.grupo == mostrado.grupo && b.estatus == mostrado.estatus
           && b.cobrado == mostrado.cobrado;
}

CobroBoleto::CobroBoleto(odbc::Conexion &cn, TaquillaCobro taquilla, TablasCobro tablas)
    : m_cn(cn), m_taquilla(std::move(taquilla)), m_tablas(std::move(tablas))
{}

QString CobroBoleto::columnas() const
{
    // The columns leerBoleto reads (the count in place of the stake), then the confirmation.
    const TablasCobro &t = m_tablas;
    return QStringLiteral("%1, %2, grupo, %3, %4, %5, estatus, cobrado, fecha, %6")
        .arg(t.codigo, t.vendedor, t.carrera, t.caballo, t.cuenta,
             t.confirmacion.isEmpty() ? QStringLiteral("1") : t.confirmacion);
}

std::optional<BoletoCobro> CobroBoleto::delHistorial(const QString &codigo)
{
    // Codes start again every year: the most recent ticket of the code is the one. A copy of
    // a ticket that is still live is not the ticket: the live row alone says what it holds,
    // under the code it now has (a code written again after the day was saved leaves the
    // copy with the old one until the next save).
    const odbc::Resultado ant = m_cn.consultar(
        QStringLiteral("SELECT id, %1 FROM %2 h WHERE %3 = ? AND NOT EXISTS (SELECT 1 FROM %4 d "
                       "WHERE d.numero = h.numero AND d.fecha = h.fecha "
                       "AND d.grupo = h.grupo AND d.hora = h.hora) "
                       "ORDER BY fecha DESC, id DESC LIMIT 1")
            .arg(columnas(), m_tablas.historial, m_tablas.codigo, m_tablas.dia),
        {codigo});
    if (ant.filas.empty())
        return std::nullopt;
    BoletoCobro b = leerBoleto(ant.filas[0], true);
    b.confirmado = ant.filas[0][10].aEntero() == 1;
    return b;
}

ConsultaCobro CobroBoleto::consultar(const QString &codigoTecleado)
{
    ConsultaCobro c;
    const QString codigo = sinBlancosIniciales(codigoTecleado);
    c.fechaOperacion = consultas::filaConfiguracion(m_cn, QStringLiteral("fecha"))[0].aFecha();
    c.boleto = buscar(codigo);
    clasificar(c, m_taquilla, m_tablas.textoGanador);
    esperar(c);
    return c;
}

std::optional<BoletoCobro> CobroBoleto::buscar(const QString &codigo)
{
    const TablasCobro &t = m_tablas;
    const odbc::Resultado hoy = m_cn.consultar(
        QStringLiteral("SELECT numero, %1 FROM %2 WHERE %3 = ? ORDER BY numero LIMIT 1")
            .arg(columnas(), t.dia, t.codigo),
        {codigo});
    // A row without a count does not count: the history may hold the ticket.
    if (!hoy.filas.empty() && hoy.filas[0][6].aDecimal() > Decimal(0)) {
        BoletoCobro b = leerBoleto(hoy.filas[0], false);
        b.confirmado = hoy.filas[0][10].aEntero() == 1;
        return b;
    }
    return delHistorial(codigo);
}

ResultadoPago CobroBoleto::pagar(const BoletoCobro &b, const QDate &fechaPago,
                                 const QString &marca)
{
    return pagarBoleto(m_cn, m_tablas, m_taquilla.usuario, b, fechaPago, marca);
}

ResultadoPago pagarBoleto(odbc::Conexion &cn, const TablasCobro &t, const QString &usuario,
                          const BoletoCobro &b, const QDate &fechaPago, const QString &marca)
{
    if ((b.estatus != 1 && b.estatus != 4) || !b.confirmado || sinPremioDeGanador(b))
        return ResultadoPago::Cambiado;
    // A bet kind whose winners wait for confirmation pays only a confirmed one.
    const QString confirmado = t.confirmacion.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND %1 = 1").arg(t.confirmacion);
    const int nuevo = b.estatus == 1 ? 2 : 3;
    const QString tabla = b.historial ? t.historial : t.dia;
    const QString id = b.historial ? QStringLiteral("id") : QStringLiteral("numero");

    // The ticket, its log row and (for an earlier day) the day totals: all or nothing.
    try {
        return odbc::enTransaccion(cn, [&] {
            // Only the row looked up, and only while it holds what was looked up; the code is
            // part of the guard because today's row ids start again every day.
            const qint64 n = cn.ejecutar(
                QStringLiteral("UPDATE %1 SET estatus = ?, fecha_cobro = ? WHERE %2 = ? "
                               "AND %3 = ? AND estatus = ? "
                               "AND cobrado = CAST(? AS DECIMAL(18,4))%4")
                    .arg(tabla, id, t.codigo, confirmado),
                {nuevo, fechaPago, b.id, b.codigo, b.estatus, b.cobrado});
            if (n != 1) {
                const Valor ahora = cn.escalar(
                    QStringLiteral("SELECT estatus FROM %1 WHERE %2 = ? AND %3 = ?")
                        .arg(tabla, id, t.codigo),
                    {b.id, b.codigo});
                const qint64 e = ahora.esNulo() ? -1 : ahora.aEntero();
                return e == 2 || e == 3 ? ResultadoPago::YaPagado : ResultadoPago::Cambiado;
            }
            // The result it was looked up under, read under a lock after the ticket's own (the
            // order a processing takes them in): a race cleared or opened again meanwhile waits,
            // and the payment is taken back.
            if (esperaResultado(cn, t, b, fechaPago, true))
                throw ResultadoEnEspera{};
            registrarOperacion(cn, {marca, QStringLiteral("COBRO"), b.codigo, b.id, b.historial,
                                    usuario, b.cobrado, fechaPago});
            if (b.historial) {
                // The prize of an earlier day moves in that day's totals of the ticket's centre.
                cn.ejecutar(QStringLiteral("UPDATE %1 "
                                           "SET premios = premios + CAST(? AS DECIMAL(18,4)), "
                                           "saldo = saldo - CAST(? AS DECIMAL(18,4)), "
                                           "monto_porpagar = monto_porpagar - "
                                           "CAST(? AS DECIMAL(18,4)) "
                                           "WHERE grupo = ? AND fecha = ? ORDER BY id LIMIT 1")
                                .arg(t.general),
                            {b.cobrado, b.cobrado, b.cobrado, b.grupo, b.fecha});
            }
            return ResultadoPago::Pagado;
        });
    } catch (const ResultadoEnEspera &) {
        return ResultadoPago::Cambiado;
    }
}

ImpresoCrudo reciboCrudo(const ReciboCobro &r)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("COBRO DE JUGADA GANADORES"))
        .blanco()
        .linea(QStringLiteral("CH: ") + r.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha)
               + QStringLiteral("HORA: ") + regional::hora(r.hora))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .blanco(3)
        .avance()
        .corte();
    return p;
}

ImpresoGrafico reciboGrafico(const ReciboCobro &r)
{
    ImpresoGrafico p;
    p.linea(QStringLiteral("  COBRO DE JUGADA GANADORES"))
        .linea(QStringLiteral("CH: ") + r.centro)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("TAQUILLA: ") + r.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha)
               + QStringLiteral("HORA: ") + regional::hora(r.hora))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."));
    return p;
}

} // namespace taquilla
