#include "taquilla/buscar_boletos.h"

#include "core/preparado.h"

namespace taquilla {

using odbc::Valor;

std::optional<QString> codigoDeCentro(odbc::Conexion &cn, const QString &nombre)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT grupo FROM grupos WHERE ch = ? AND BINARY ch = ? ORDER BY ch "
                       "LIMIT 1"),
        {nombre, nombre});
    if (r.filas.empty())
        return std::nullopt;
    return r.filas[0][0].aTexto();
}

std::optional<BoletoPorCodigo> boletoPorCodigo(odbc::Conexion &cn, const TablasBoletos &tablas,
                                               const QString &codigo, const QDate &fecha)
{
    const odbc::Resultado hoy = cn.consultar(
        QStringLiteral("SELECT numero, fecha FROM %1 WHERE nu_boleto = ? ORDER BY numero LIMIT 1")
            .arg(tablas.hoy),
        {codigo});
    if (!hoy.filas.empty())
        return BoletoPorCodigo{hoy.filas[0][0].aEntero(), false, hoy.filas[0][1].aFecha()};
    const odbc::Resultado antes = cn.consultar(
        QStringLiteral("SELECT numero FROM %1 WHERE nu_boleto = ? AND fecha = ? "
                       "ORDER BY numero LIMIT 1")
            .arg(tablas.historial),
        {codigo, fecha});
    if (!antes.filas.empty())
        return BoletoPorCodigo{antes.filas[0][0].aEntero(), true, fecha};
    return std::nullopt;
}

QStringList taquillasDeCentro(odbc::Conexion &cn, const QString &grupo,
                              const QStringList &niveles)
{
    QStringList marcas;
    odbc::Parametros p{grupo};
    for (const QString &n : niveles) {
        marcas << QStringLiteral("?");
        p.push_back(n);
    }
    if (marcas.isEmpty())
        return {};
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT usuario FROM usuarios WHERE grupo = ? AND nivel IN (%1)")
            .arg(marcas.join(QLatin1Char(','))),
        p);
    QStringList logins;
    for (const auto &f : r.filas)
        logins << f[0].aTexto();
    return logins;
}


TablasBoletos TablasBoletos::ganadores()
{
    return {QStringLiteral("ma_principal"), QStringLiteral("ventas_ganadores"),
            QStringLiteral("ganadores"), false};
}

TablasBoletos TablasBoletos::tablaFija()
{
    return {QStringLiteral("tablafija"), QStringLiteral("ventas_tf"), QStringLiteral("monto"),
            true};
}

namespace {

// A type list: paid, to pay, refund paid, refund to pay, then "NO GANADORES".
TiposBoleto tiposCon(const char *pagados, const char *porPagar, const char *retPagado,
                     const char *retPorPagar)
{
    return {{QLatin1String(pagados), 2},
            {QLatin1String(porPagar), 1},
            {QLatin1String(retPagado), 3},
            {QLatin1String(retPorPagar), 4},
            {QStringLiteral("NO GANADORES"), 0}};
}

} // namespace

const TiposBoleto &tiposAdministracion()
{
    static const TiposBoleto t = tiposCon("PAGADOS", "POR PAGAR", "RET. PAGADOS", "RET. POR PAGAR");
    return t;
}

const TiposBoleto &tiposPagados()
{
    static const TiposBoleto t = tiposCon("PAGADOS", "POR PAGAR", "RET PAGADO", "RET POR PAGAR");
    return t;
}

const TiposBoleto &tiposCobrados()
{
    static const TiposBoleto t
        = tiposCon("COBRADOS", "POR COBRAR", "RET COBRADO", "RET POR COBRAR");
    return t;
}

const TiposBoleto &tiposConsolaTF()
{
    static const TiposBoleto t = {{QStringLiteral("COBRADOS"), 2},
                                  {QStringLiteral("POR PAGAR"), 1},
                                  {QStringLiteral("RET PAGADO"), 3},
                                  {QStringLiteral("RET POR PAGAR"), 4}};
    return t;
}

QStringList nivelesTaquillaGanadores()
{
    return {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("Taquilla2")};
}

QStringList nivelesTaquillaTF()
{
    return {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("TablaFija")};
}

std::optional<int> estatusDeTipo(const QString &tipo, const TiposBoleto &tipos)
{
    for (const auto &[texto, estatus] : tipos) {
        if (tipo == texto)
            return estatus;
    }
    return std::nullopt;
}

std::optional<int> estatusDeTipo(const QString &tipo)
{
    return estatusDeTipo(tipo, tiposAdministracion());
}

BuscarBoletos::BuscarBoletos(odbc::Conexion &central, TablasBoletos tablas)
    : m_cn(central), m_tablas(std::move(tablas))
{
}

QString BuscarBoletos::tablaDe(const QDate &fecha, const QDate &fechaOperacion) const
{
    return fecha < fechaOperacion ? m_tablas.historial : m_tablas.hoy;
}

QStringList BuscarBoletos::condiciones(const FiltroBoletos &f, odbc::Parametros &p) const
{
    QStringList condiciones{QStringLiteral("fecha = ?")};
    p.push_back(f.fecha);
    if (!f.grupos.isEmpty()) {
        QStringList marcas;
        for (const QString &g : f.grupos) {
            marcas << QStringLiteral("?");
            p.push_back(g);
        }
        condiciones << (f.grupos.size() == 1
                            ? QStringLiteral("grupo = ?")
                            : QStringLiteral("grupo IN (%1)").arg(marcas.join(QLatin1Char(','))));
    }
    const auto agregar = [&](const QString &condicion, const Valor &v) {
        condiciones << condicion;
        p.push_back(v);
    };
    if (f.taquilla)
        agregar(QStringLiteral("ch = ?"), *f.taquilla);
    if (f.codigo)
        agregar(QStringLiteral("nu_boleto = ?"), *f.codigo);
    if (f.carreraDesde && f.carreraHasta && *f.carreraDesde == *f.carreraHasta) {
        agregar(QStringLiteral("carrera = ?"), *f.carreraDesde);
    } else {
        if (f.carreraDesde)
            agregar(QStringLiteral("carrera >= ?"), *f.carreraDesde);
        if (f.carreraHasta)
            agregar(QStringLiteral("carrera <= ?"), *f.carreraHasta);
    }
    if (f.caballo)
        agregar(QStringLiteral("caballo = ?"), *f.caballo);
    if (f.estatus)
        agregar(QStringLiteral("estatus = ?"), *f.estatus);
    return condiciones;
}

namespace {

// "estatus IN (2, 3)": statuses are the caller's constants, never typed text.
QString enEstatus(const QList<int> &estatus)
{
    QStringList l;
    for (int e : estatus)
        l << QString::number(e);
    return QStringLiteral("estatus IN (%1)").arg(l.join(QStringLiteral(", ")));
}

} // namespace

std::vector<FilaBoleto> BuscarBoletos::lista(const QString &tabla, const FiltroBoletos &f) const
{
    odbc::Parametros p;
    QStringList c = condiciones(f, p);
    if (!f.sinEstatus.isEmpty())
        c << QStringLiteral("NOT ") + enEstatus(f.sinEstatus);
    const QString sql
        = QStringLiteral("SELECT numero, nu_boleto, hora, carrera, caballo, %1, %2, cobrado, "
                         "estatus, ch, grupo FROM %3 WHERE %4 ORDER BY numero DESC")
              .arg(m_tablas.conTablas ? QStringLiteral("tablas") : QStringLiteral("0"),
                   m_tablas.apuesta, tabla, c.join(QStringLiteral(" AND ")));
    const odbc::Resultado r = m_cn.consultar(sql, p);
    std::vector<FilaBoleto> filas;
    filas.reserve(r.filas.size());
    for (const auto &v : r.filas) {
        FilaBoleto b;
        b.numero = v[0].aEntero();
        b.nu_boleto = v[1].aTexto();
        b.hora = v[2].aHora();
        b.carrera = int(v[3].aEntero());
        b.caballo = int(v[4].aEntero());
        b.tablas = int(v[5].aEntero());
        b.apuesta = v[6].aDecimal();
        b.cobrado = v[7].aDecimal();
        b.estatus = int(v[8].aEntero());
        b.ch = v[9].aTexto();
        b.grupo = v[10].aTexto();
        filas.push_back(std::move(b));
    }
    return filas;
}

ListaBoletos BuscarBoletos::buscar(const FiltroBoletos &f, const QDate &fechaOperacion,
                                   const Decimal &valorUnidad) const
{
    ListaBoletos l;
    const QString tabla = tablaDe(f.fecha, fechaOperacion);
    l.historial = tabla == m_tablas.historial;
    if (f.nada)
        return l;
    l.filas = lista(tabla, f);
    l.totales = totales(l.filas, f.estatus.has_value(), valorUnidad);
    return l;
}

ListaBoletos BuscarBoletos::buscar(const FiltroBoletos &f, const QDate &fechaOperacion,
                                   const Decimal &valorUnidad, const ReglasTotales &reglas) const
{
    ListaBoletos l;
    const QString tabla = tablaDe(f.fecha, fechaOperacion);
    l.historial = tabla == m_tablas.historial;
    if (f.nada)
        return l;

    // The totals cover the list's filters; a status chosen leaves PAGADO and POR PAGAR at 0.
    odbc::Parametros p;
    const QStringList c = condiciones(f, p);
    QString venta = m_tablas.apuesta;
    if (reglas.ventaSinExcluidos && !f.sinEstatus.isEmpty())
        venta = QStringLiteral("IF(%1, 0, %2)").arg(enEstatus(f.sinEstatus), venta);
    const auto suma = [&](const QList<int> &estatus) {
        return f.estatus ? QStringLiteral("0")
                         : QStringLiteral("SUM(IF(%1, cobrado, 0))").arg(enEstatus(estatus));
    };
    const QString sql = QStringLiteral("SELECT SUM(%1), %2, %3 FROM %4 WHERE %5")
                            .arg(venta, suma(reglas.pagados), suma(reglas.porPagar), tabla,
                                 c.join(QStringLiteral(" AND ")));

    // One snapshot for the list and its sums.
    std::optional<odbc::Transaccion> t;
    if (!m_cn.enTransaccion())
        t.emplace(m_cn);
    l.filas = lista(tabla, f);
    const odbc::Resultado r = m_cn.consultar(sql, p);
    if (t)
        t->confirmar();

    TotalesBoletos &tot = l.totales;
    if (!r.filas.empty()) {
        const auto &v = r.filas.front();
        const auto suma = [](const Valor &x) {
            // A sum that is not above zero (none, or negative) counts as zero.
            const Decimal d = x.esNulo() ? Decimal(0) : x.aDecimal();
            return d < Decimal(0) ? Decimal(0) : d;
        };
        tot.apuesta = suma(v[0]);
        tot.pagado = suma(v[1]);
        tot.porPagar = suma(v[2]);
    }
    tot.venta = tot.apuesta * valorUnidad;
    return l;
}

TotalesBoletos BuscarBoletos::totales(const std::vector<FilaBoleto> &filas, bool conEstatus,
                                      const Decimal &valorUnidad)
{
    TotalesBoletos t;
    for (const FilaBoleto &b : filas) {
        t.apuesta += b.apuesta;
        if (conEstatus || b.estatus == 2 || b.estatus == 3)
            t.pagado += b.cobrado;
        else if (b.estatus == 1 || b.estatus == 4)
            t.porPagar += b.cobrado;
    }
    // Sums that are not above zero count as zero.
    for (Decimal *d : {&t.apuesta, &t.pagado, &t.porPagar}) {
        if (*d < Decimal(0))
            *d = Decimal(0);
    }
    t.venta = t.apuesta * valorUnidad;
    return t;
}

void BuscarBoletos::preparar(odbc::Conexion &local, const ListaBoletos &lista,
                             const PreparadoJugadas &como)
{
    static const QStringList columnas = {
        QStringLiteral("numero"),   QStringLiteral("boleto"),    QStringLiteral("carrera"),
        QStringLiteral("caballo"),  QStringLiteral("puesto"),    QStringLiteral("tablas"),
        QStringLiteral("ganadores"), QStringLiteral("monto"),    QStringLiteral("ch"),
        QStringLiteral("grupo"),    QStringLiteral("cobrado"),   QStringLiteral("porcobrar"),
        QStringLiteral("cobradoreal"), QStringLiteral("estatus"), QStringLiteral("fecha")};
    const double porCobrar = como.conPorCobrar ? lista.totales.porPagar.aDouble() : 0.0;
    const double pagado = lista.totales.pagado.aDouble();
    std::vector<preparado::Fila> filas;
    filas.reserve(lista.filas.size());
    for (const FilaBoleto &b : lista.filas) {
        filas.push_back({como.conCodigos ? b.numero : qint64(0),
                         como.conCodigos ? b.nu_boleto : QStringLiteral("0"), b.carrera,
                         b.caballo, 0, b.tablas, (b.apuesta * como.escalaApuesta).aDouble(),
                         (b.apuesta * como.valorUnidad).aDouble(), b.ch, b.grupo,
                         b.cobrado.aDouble(), porCobrar, pagado, b.estatus, como.fecha});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_jugadas"), columnas, filas);
}

} // namespace taquilla
