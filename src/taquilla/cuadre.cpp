#include "taquilla/cuadre.h"

#include "core/impresion.h"
#include "taquilla/consultas.h"
#include "taquilla/llaves.h"
#include "taquilla/operaciones.h"
#include "plataforma/regional.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace taquilla {

namespace {

using odbc::Valor;

Decimal noNegativo(const Valor &v)
{
    return std::max(v.aDecimal(), Decimal());
}

qint64 noNegativo(qint64 v)
{
    return std::max<qint64>(v, 0);
}

const QString Guiones33(33, u'-');
const QString Guiones35(35, u'-');
const QString Guiones36(36, u'-');

// The sums of a seller's tickets, one pass: to pay (amount, count), paid (amount, count),
// units sold and tickets sold. A prize paid on a later day is that day's (pagosAtrasados), so
// that no till counts it twice.
QString sumas(const TablasCuadre &tc)
{
    const QString pagado = QStringLiteral("estatus IN (%1) AND %2")
                               .arg(tc.pagados, pagadoElMismoDia());
    return QStringLiteral("COALESCE(SUM(CASE WHEN estatus IN (%1) THEN %3 END), 0), "
                          "COUNT(CASE WHEN estatus IN (%1) THEN cobrado END), "
                          "COALESCE(SUM(CASE WHEN %2 THEN %3 END), 0), "
                          "COUNT(CASE WHEN %2 THEN cobrado END), "
                          "COALESCE(SUM(%4), 0), COUNT(cobrado)")
        .arg(tc.porPagar, pagado, tc.premio, tc.venta);
}

// Reads the columns of sumas() from column `desde` on; a sum not above 0 counts 0.
void leerSumas(const std::vector<Valor> &f, size_t desde, const Decimal &valorGanador,
               TotalesTaquilla &t)
{
    t.porPagar = noNegativo(f[desde]);
    t.porPagarCant = noNegativo(f[desde + 1].aEntero());
    t.pagado = noNegativo(f[desde + 2]);
    t.pagados = noNegativo(f[desde + 3].aEntero());
    t.venta = f[desde + 4].aDecimal() * valorGanador;
    t.vendidos = f[desde + 5].aEntero();
}

// The login that paid a paid ticket, its row aliased `t`.
QString pagadorDe(const TablasCuadre &tc)
{
    return tc.pagador.isEmpty() ? QStringLiteral("t.") + tc.vendedor : tc.pagador;
}

// The prizes and refunds paid on a day for tickets sold on an earlier day (archived, their
// `fecha_cobro` the day they were paid): paid out of that day's cash, so they count in its
// paid figures and no longer in the earlier day's. The selection's columns: the login that
// paid, the amount and the count; its parameters: the payment day, the centre of the tickets
// and the day again.
QString pagosAtrasados(const TablasCuadre &tc)
{
    return QStringLiteral("SELECT %1, COALESCE(SUM(%2), 0), COUNT(*) FROM %3 t "
                          "WHERE t.fecha_cobro = ? AND t.grupo = ? AND t.fecha < ? "
                          "AND t.estatus IN (%4)")
        .arg(pagadorDe(tc), tc.premio, tc.historial, tc.pagados);
}

// The prizes and refunds paid of a date's tickets, with the login that paid them: the
// selection's columns as pagosAtrasados' ones; its parameters: the date, then the condition's.
QString pagosDelDia(const TablasCuadre &tc, const QString &tabla, const QString &condicion)
{
    return QStringLiteral("SELECT %1, COALESCE(SUM(%2), 0), COUNT(*) FROM %3 t "
                          "WHERE t.fecha = ? AND t.estatus IN (%4) AND %5%6")
        .arg(pagadorDe(tc), tc.premio, tabla, tc.pagados, pagadoElMismoDia(), condicion);
}

// The prizes and refunds one login paid (its amount and count), of a kind that knows who paid:
// those of its own tickets that it paid, and those of other logins' tickets that its payments'
// log rows name, each found through its index. `cuando` is the condition on a ticket's dates;
// the parameters: the login, `cuando`'s, the login, `condicion`'s, then the login, the payment
// day, the login, `cuando`'s, the login and `condicion`'s again.
QString pagosDeLaTaquilla(const TablasCuadre &tc, const QString &tabla, const QString &cuando,
                          const QString &condicion)
{
    const QString pagado = QStringLiteral("%1 AND t.estatus IN (%2) AND %3 = ?%4")
                               .arg(cuando, tc.pagados, tc.pagador, condicion);
    return QStringLiteral("SELECT COALESCE(SUM(x.premio), 0), COUNT(*) FROM ("
                          "SELECT %1 AS premio FROM %2 t WHERE t.%3 = ? AND %4 "
                          "UNION ALL SELECT %1 FROM %2 t WHERE t.%5 IN ("
                          "SELECT o.nu_boleto FROM operaciones_boletos o WHERE o.usuario = ? "
                          "AND o.fecha = ? AND o.operacion = 'COBRO') AND t.%3 <> ? AND %4) x")
        .arg(tc.premio, tabla, tc.vendedor, pagado, tc.codigo);
}

// The till of `taquilla` among `cajas`, in its place in the order of the logins as the server
// sorts them; a login without one gets an empty one.
CajaTaquilla &cajaDe(QList<CajaTaquilla> &cajas, const QString &taquilla)
{
    auto it = std::find_if(cajas.begin(), cajas.end(),
                           [&](const CajaTaquilla &c) { return c.taquilla == taquilla; });
    if (it == cajas.end()) {
        it = std::find_if(cajas.begin(), cajas.end(), [&](const CajaTaquilla &c) {
            return c.taquilla.compare(taquilla, Qt::CaseInsensitive) > 0;
        });
        it = cajas.insert(it, CajaTaquilla{taquilla, {}});
    }
    return *it;
}

void sumarAtrasados(const std::vector<Valor> &f, TotalesTaquilla &t)
{
    t.pagado = t.pagado + noNegativo(f[1]);
    t.pagados += noNegativo(f[2].aEntero());
}

QString caja(const PapelResumen &p, int i)
{
    return cajaResumen(p, i);
}

QStringList lineasGanadores(const PapelResumen &p)
{
    QStringList l{QStringLiteral("CABALLO GANADOR : ") + caja(p, 9),
                  QStringLiteral("DIVIDENDO : ") + caja(p, 11)};
    if (hayEmpate(caja(p, 10)))
        l << QStringLiteral("CABALLO EMPATE : ") + caja(p, 10)
          << QStringLiteral("DIVIDENDO : ") + caja(p, 12);
    return l;
}

} // namespace

QString pagadoElMismoDia()
{
    return QStringLiteral("(fecha_cobro IS NULL OR fecha_cobro <= fecha)");
}

QString cajaResumen(const PapelResumen &p, int i)
{
    return i < p.cajas.size() ? p.cajas[i] : QString();
}

QStringList lineasCantidades(const PapelResumen &p)
{
    return {QStringLiteral("BOLETOS VENDIDOS : ") + caja(p, 5),
            QStringLiteral("BOLETOS PAGADOS  : ") + caja(p, 6),
            QStringLiteral("BOLETOS POR PAGAR: ") + caja(p, 7),
            QStringLiteral("BOLETOS ANULADOS : ") + caja(p, 8)};
}

QStringList lineasSaldo(const PapelResumen &p)
{
    return {QStringLiteral("VENTA : ") + caja(p, 0),
            QStringLiteral("PREMIOS PAGADOS : ") + caja(p, 1),
            QStringLiteral("POR PAGAR : ") + caja(p, 2),
            QStringLiteral("SALDO : ") + caja(p, 3)};
}

TablasCuadre TablasCuadre::deGanadores()
{
    return {QStringLiteral("ma_principal"),
            QStringLiteral("ventas_ganadores"),
            QStringLiteral("ch"),
            QStringLiteral("ganadores"),
            QStringLiteral("cobrado"),
            QStringLiteral("2, 3"),
            QStringLiteral("1, 4"),
            QStringLiteral("bitacora"),
            pagadorRegistrado(QStringLiteral("t"), QStringLiteral("nu_boleto"),
                              QStringLiteral("ch")),
            QStringLiteral("nu_boleto")};
}

ConfigCuadre ConfigCuadre::leer(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = consultas::filaConfiguracion(
        cn, QStringLiteral("fecha, valor_ganador, rpt_taquillaconfirmar"));
    ConfigCuadre c;
    c.fecha = f[0].aFecha();
    c.valorGanador = f[1].aDecimal();
    c.rptTaquillaConfirmar = int(f[2].aEntero());
    return c;
}

AlcanceCarrera alcanceDe(const QString &texto)
{
    if (texto.isEmpty() || texto == QLatin1String("TODAS"))
        return {true, std::nullopt};
    static const QRegularExpression Digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = texto.trimmed();
    if (!Digitos.match(t).hasMatch())
        return {};
    return {true, t.toInt()};
}

RangoCarreras RangoCarreras::de(const QString &inicial, const QString &final)
{
    const QString a = inicial.trimmed();
    if (a.isEmpty() || a == QLatin1String("TODAS"))
        return {};
    static const QRegularExpression Digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString b = final.trimmed();
    if (!Digitos.match(a).hasMatch())
        return {false, 1, 0};
    // "TODAS" as the final race: every race from the initial one on.
    if (b == QLatin1String("TODAS"))
        return {false, a.toInt(), std::numeric_limits<int>::max()};
    if (!Digitos.match(b).hasMatch())
        return {false, 1, 0};
    return {false, a.toInt(), b.toInt()};
}

QList<CajaTaquilla> CuadreTaquilla::porTaquilla(odbc::Conexion &cn, const QString &grupo,
                                                const QDate &fecha,
                                                const Decimal &valorGanador,
                                                const RangoCarreras &rango,
                                                const TablasCuadre &tc)
{
    if (rango.vacio())
        return {};
    odbc::Parametros p{grupo, fecha};
    QString filtroCarrera;
    if (!rango.todas) {
        filtroCarrera = QStringLiteral(" AND carrera BETWEEN ? AND ?");
        p.push_back(rango.desde);
        p.push_back(rango.hasta);
    }
    // The centre's tickets of the day, read once through its index and summed per window.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE grupo = ? AND fecha = ?")
                .arg(tc.vendedor, sumas(tc), tc.dia)
            + filtroCarrera + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(tc.vendedor),
        p);
    QList<CajaTaquilla> cajas;
    for (const auto &f : r.filas) {
        CajaTaquilla c;
        c.taquilla = f[0].aTexto();
        leerSumas(f, 1, valorGanador, c.totales);
        cajas << c;
    }
    if (!tc.pagador.isEmpty()) {
        // A prize is paid from the drawer of the login that paid it, whoever sold the ticket.
        for (CajaTaquilla &c : cajas) {
            c.totales.pagado = Decimal();
            c.totales.pagados = 0;
        }
        odbc::Parametros q{fecha, grupo};
        q.insert(q.end(), p.begin() + 2, p.end());
        const odbc::Resultado d = cn.consultar(
            pagosDelDia(tc, tc.dia,
                        QStringLiteral(" AND t.grupo = ?")
                            + (rango.todas ? QString()
                                           : QStringLiteral(" AND t.carrera BETWEEN ? AND ?")))
                + QStringLiteral(" GROUP BY 1"),
            q);
        for (const auto &f : d.filas) {
            TotalesTaquilla &t = cajaDe(cajas, f[0].aTexto()).totales;
            t.pagado = noNegativo(f[1]);
            t.pagados = noNegativo(f[2].aEntero());
        }
    }
    if (!rango.todas)
        return cajas;
    // The whole day's till holds what each window paid that day for earlier days' tickets;
    // a window that only paid has a row of its own.
    const odbc::Resultado a = cn.consultar(
        pagosAtrasados(tc) + QStringLiteral(" GROUP BY 1"), {fecha, grupo, fecha});
    for (const auto &f : a.filas)
        sumarAtrasados(f, cajaDe(cajas, f[0].aTexto()).totales);
    return cajas;
}

TotalesTaquilla CuadreTaquilla::suma(const QList<CajaTaquilla> &cajas)
{
    TotalesTaquilla t;
    for (const CajaTaquilla &c : cajas) {
        t.venta = t.venta + c.totales.venta;
        t.pagado = t.pagado + c.totales.pagado;
        t.porPagar = t.porPagar + c.totales.porPagar;
        t.vendidos += c.totales.vendidos;
        t.pagados += c.totales.pagados;
        t.porPagarCant += c.totales.porPagarCant;
    }
    return t;
}

CuadreTaquilla::CuadreTaquilla(odbc::Conexion &cn, QString usuario, QString grupo,
                               TablasCuadre tablas)
    : m_cn(cn), m_usuario(std::move(usuario)), m_grupo(std::move(grupo)),
      m_tablas(std::move(tablas))
{
}

TotalesTaquilla CuadreTaquilla::totales(const QDate &fecha, const Decimal &valorGanador,
                                        bool historial, std::optional<int> carrera)
{
    odbc::Parametros p{m_usuario, fecha};
    if (carrera)
        p.push_back(*carrera);
    const QString filtroCarrera = carrera ? QStringLiteral(" AND carrera = ?") : QString();

    const TablasCuadre &tc = m_tablas;
    TotalesTaquilla t;
    if (!tc.bitacora.isEmpty()) {
        t.anulados = noNegativo(
            m_cn.escalar(QStringLiteral("SELECT COUNT(numero) FROM %1 WHERE estatus = 5 "
                                        "AND taquilla = ? AND fecha = ?")
                                 .arg(tc.bitacora)
                             + filtroCarrera,
                         p)
                .aEntero());
    }

    // One pass over the seller's tickets of the day gives every sum and count.
    const QString tabla = historial ? tc.historial : tc.dia;
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND fecha = ?")
                .arg(sumas(tc), tabla, tc.vendedor)
            + filtroCarrera,
        p);
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("Sin respuesta a los totales"));
    leerSumas(r.filas.front(), 0, valorGanador, t);
    if (tc.pagador.isEmpty()) {
        // The whole day holds the seller's payments of earlier days' tickets made that day.
        if (!carrera) {
            const odbc::Resultado a = m_cn.consultar(
                pagosAtrasados(tc) + QStringLiteral(" AND t.%1 = ? GROUP BY 1")
                                               .arg(tc.vendedor),
                {fecha, m_grupo, fecha, m_usuario});
            for (const auto &f : a.filas)
                sumarAtrasados(f, t);
        }
        return t;
    }
    // What the seller paid, whoever sold it: a ticket of his that another login paid was paid
    // from that login's drawer. The day's tickets paid that day, for one race when given.
    const auto pagos = [&](const QString &tablaPagos, const QString &cuando,
                           const odbc::Parametros &fechas, const odbc::Parametros &extra) {
        odbc::Parametros q{m_usuario};
        const auto rama = [&] {
            q.insert(q.end(), fechas.begin(), fechas.end());
            q.push_back(m_usuario);
            q.insert(q.end(), extra.begin(), extra.end());
        };
        rama();
        q.push_back(m_usuario);
        q.push_back(fecha);
        q.push_back(m_usuario);
        rama();
        const odbc::Resultado d = m_cn.consultar(
            pagosDeLaTaquilla(tc, tablaPagos, cuando,
                              extra.empty() ? QString() : QStringLiteral(" AND t.carrera = ?")),
            q);
        if (d.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("Sin respuesta a los pagos"));
        t.pagado = t.pagado + noNegativo(d.filas.front()[0]);
        t.pagados += noNegativo(d.filas.front()[1].aEntero());
    };
    t.pagado = Decimal();
    t.pagados = 0;
    odbc::Parametros extra;
    if (carrera)
        extra.push_back(*carrera);
    pagos(tabla, QStringLiteral("t.fecha = ? AND ") + pagadoElMismoDia(), {fecha}, extra);
    // The whole day holds his payments of earlier days' tickets made that day.
    if (!carrera)
        pagos(tc.historial, QStringLiteral("t.fecha_cobro = ? AND t.fecha < ?"), {fecha, fecha},
              {});
    return t;
}

int CuadreTaquilla::ultimaCarrera(const QDate &fecha)
{
    const qint64 n = m_cn.escalar(QStringLiteral("SELECT MAX(carrera) FROM carreras "
                                                 "WHERE fecha = ?"),
                                  {fecha})
                         .aEntero();
    return n < 1 ? 0 : int(n);
}

std::optional<Decimal> CuadreTaquilla::dividendoPagado(const QDate &fecha, int carrera,
                                                       int caballo, bool segundo)
{
    // A paid-out ticket of any seller of the centre on that horse tells what the centre pays
    // per unit; a refund (the stake back at the unit's value) tells nothing of it.
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT cobrado, ganadores, %1 FROM ma_principal "
                       "WHERE carrera = ? AND fecha = ? AND cobrado > 0 AND caballo = ? "
                       "AND grupo = ? AND ganadores > 0 AND estatus IN (1, 2) "
                       "ORDER BY numero LIMIT 1")
            .arg(segundo ? QLatin1String("llave4") : QLatin1String("llave3")),
        {carrera, fecha, caballo, m_grupo});
    if (r.filas.empty())
        return std::nullopt;
    const Decimal cobrado = r.filas.front()[0].aDecimal();
    const Decimal ganadores = r.filas.front()[1].aDecimal();
    // The prize is in whole cents, so a stake with a fraction of a unit does not give the
    // dividend back by a division: the dividend the processing sealed into the ticket does,
    // when that prize is the one the ticket holds.
    const std::optional<Decimal> sellado = dividendoDeLlave(r.filas.front()[2].aTexto());
    if (sellado && premioGanador(ganadores, *sellado) == cobrado)
        return sellado;
    return cobrado / ganadores;
}

std::optional<ResumenTaquilla> CuadreTaquilla::buscar(const ConfigCuadre &cfg,
                                                      const QDate &fecha,
                                                      std::optional<int> carrera)
{
    const bool historial = fecha < cfg.fecha;
    ResumenTaquilla r;
    r.ultimaCarrera = ultimaCarrera(fecha);

    if (carrera && historial) {
        const odbc::Resultado c = m_cn.consultar(
            QStringLiteral("SELECT win FROM carreras WHERE carrera = ? AND fecha = ? "
                           "ORDER BY id_carrera LIMIT 1"),
            {*carrera, fecha});
        if (c.filas.empty())
            return std::nullopt;
        r.confirmada = c.filas.front()[0].aEntero() > 0;
    } else if (carrera) {
        const odbc::Resultado c = m_cn.consultar(
            QStringLiteral("SELECT win_ganadores, win_ganadores2, win, dividendo, dividendo2 "
                           "FROM carreras WHERE carrera = ? AND fecha = ? AND dividendo > 0 "
                           "ORDER BY id_carrera LIMIT 1"),
            {*carrera, fecha});
        if (!c.filas.empty()) {
            const auto &f = c.filas.front();
            ResultadoCarrera res;
            res.ganador = int(f[0].aEntero());
            res.ganador2 = int(f[1].aEntero());
            r.confirmada = f[2].aEntero() > 0;
            if (f[3].aDecimal() > Decimal() && res.ganador > 0)
                res.dividendo = dividendoPagado(fecha, *carrera, res.ganador, false);
            if (f[4].aDecimal() > Decimal() && res.ganador2 > 0)
                res.dividendo2 = dividendoPagado(fecha, *carrera, res.ganador2, true);
            r.resultado = res;
        }
    }

    r.totales = totales(fecha, cfg.valorGanador, historial, carrera);
    return r;
}

QString carreraDelResumen(const QString &combo, int ultimaCarrera)
{
    if (combo.isEmpty() || combo == QLatin1String("TODAS"))
        return QStringLiteral("DE LA 1 HASTA LA ") + QString::number(ultimaCarrera);
    return combo;
}

bool hayEmpate(const QString &segundoGanador)
{
    const std::optional<Decimal> n = regional::leerMonto(segundoGanador.trimmed());
    return n && *n > Decimal();
}

QStringList lineasResumen(const PapelResumen &p, bool conCarrera)
{
    QStringList l{QStringLiteral("CENTRO HIPICO ") + p.centro,
                  QStringLiteral("TAQUILLA ") + p.taquilla,
                  QStringLiteral("FECHA: ") + p.fecha,
                  QStringLiteral("HORA: ") + p.hora};
    if (conCarrera)
        l << QStringLiteral("CARRERA: ") + p.carrera;
    l << lineasSaldo(p) << Guiones33 << QStringLiteral("MONTO EN CAJA : ") + caja(p, 4)
      << Guiones33;
    return l;
}

QStringList lineasResumenGrafico(const PapelResumen &p, const QString &titulo,
                                 const QString &subtitulo)
{
    QStringList lineas{titulo,
                       subtitulo,
                       QStringLiteral("."),
                       QStringLiteral("CENTRO HIPICO ") + p.centro,
                       QStringLiteral("."),
                       QStringLiteral("TAQUILLA: ") + p.taquilla,
                       QStringLiteral("FECHA: ") + p.fecha,
                       QStringLiteral("HORA: ") + p.hora,
                       QStringLiteral("CARRERA: ") + p.carrera,
                       Guiones35};
    lineas << lineasSaldo(p) << Guiones35 << QStringLiteral("MONTO EN CAJA : ") + caja(p, 4)
           << Guiones36 << lineasCantidades(p);
    return lineas;
}

ImpresoCrudo resumenCrudo(const PapelResumen &p)
{
    ImpresoCrudo t;
    t.titulo(QStringLiteral("--- VENTA DE GANADORES ---"))
        .blanco()
        .titulo(QStringLiteral("RESUMEN DE VENTAS"))
        .blanco(2);
    for (const QString &l : lineasResumen(p) + lineasCantidades(p) + lineasGanadores(p))
        t.linea(l);
    t.blanco(2).gaveta().blanco(3).avance().corte();
    return t;
}

ImpresoGrafico resumenGrafico(const PapelResumen &p)
{
    const QStringList lineas = lineasResumenGrafico(p,
                                                    QStringLiteral("                  GANADORES ---"),
                                                    QStringLiteral("          RESUMEN DE VENTAS"))
                               + lineasGanadores(p);
    ImpresoGrafico g;
    for (const QString &l : lineas)
        g.linea(l);
    return g;
}

} // namespace taquilla
