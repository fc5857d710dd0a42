/*
 * Builds the sales summary per centre and day of a bet kind and holds the helpers other reports
 * share: the scope condition, the reduction and the centre lookup. A FuentesVenta tells the reader
 * which tables, stake column and status codes to use, so one routine serves the different kinds.
 * The reader gathers bare figures from the day totals and the live tickets, then resolves the
 * centre names in one go, and only then applies reductions and shares. A last step replaces the
 * staged rows on the local connection.
 */
#include "reportes/resumen_ventas.h"

#include "core/preparado.h"
#include "core/resultados_carreras.h"
#include "core/sesion.h"
#include "plataforma/regional.h"

namespace reportes {

// The initialisers follow the field order of FuentesVenta: totals table, ticket table, stake
// column, units flag, paid codes, owed codes. The true here makes leer multiply the summed stake
// by valorUnidad.
FuentesVenta FuentesVenta::ganadores()
{
    return {QStringLiteral("ventas_ganadores_general"), QStringLiteral("ma_principal"),
            QStringLiteral("ganadores"), true, {2, 3}, {1, 4}};
}

FuentesVenta FuentesVenta::tablaFija()
{
    return {QStringLiteral("ventas_tf_general"), QStringLiteral("tablafija"),
            QStringLiteral("monto"), false, {2, 3}, {1, 4}};
}

FuentesVenta FuentesVenta::macuare()
{
    FuentesVenta f{QStringLiteral("ventas_mc_general"), QStringLiteral("macuares"),
                   QStringLiteral("monto"), false, {2}, {1}};
    // A prize counts as the payment sees it, not as the prize column may still hold it.
    f.premio = resultados::premioMacuare(QStringLiteral("cobrado"));
    return f;
}

FuentesVenta FuentesVenta::tablaDinamica()
{
    return tablaFija();
}

// With no live table leeVivo is false, so the day totals are read right up to HASTA, the operating
// date included, instead of stopping the day before.
FuentesVenta FuentesVenta::puestos()
{
    return {QStringLiteral("ventas_generales"), {}, {}, false, {2, 4}, {1, 3, 6}};
}

namespace {

// Reads four neighbouring columns from position desde: the name and then the three percentages, in
// the field order of Centro.
Centro centroDe(const std::vector<odbc::Valor> &f, int desde)
{
    return {f[size_t(desde)].aTexto(), f[size_t(desde) + 1].aDecimal(),
            f[size_t(desde) + 2].aDecimal(), f[size_t(desde) + 3].aDecimal()};
}

} // namespace

QString encabezadoTodos()
{
    return QStringLiteral("TODOS LOS CENTROS");
}

// The text and its value go together: the caller must place the returned text where its mark
// matches the position the code takes in p.
QString condicion(const Alcance &a, odbc::Parametros &p)
{
    switch (a.tipo) {
    case Alcance::Tipo::Centro:
        p.push_back(a.codigo);
        return QStringLiteral(" AND grupo = ?");
    case Alcance::Tipo::Subgrupo:
        p.push_back(a.codigo);
        return QStringLiteral(" AND grupo IN (SELECT grupo FROM grupos WHERE subgrupo = ?)");
    case Alcance::Tipo::SubgrupoNombre:
        p.push_back(a.codigo);
        return QStringLiteral(" AND grupo IN (SELECT g.grupo FROM grupos g JOIN subgrupos s "
                              "ON s.subgrupo = g.subgrupo WHERE s.nombre = ?)");
    // Both give no condition, so a statement run for Ninguno would cover every centre. Callers
    // have to return early on Ninguno before they build one.
    case Alcance::Tipo::Todos:
    case Alcance::Tipo::Ninguno:
        break;
    }
    return {};
}

namespace {

// "?, ?" and the codes, for an IN list.
QString codigos(const QList<int> &estatus, odbc::Parametros &p)
{
    QStringList marcas;
    for (const int e : estatus) {
        p.push_back(e);
        marcas << QStringLiteral("?");
    }
    return marcas.join(u", ");
}

} // namespace

// x less `por` per cent of it.
Decimal reducir(const Decimal &x, const Decimal &por)
{
    // For example, 500 less 10 per cent is 500 - 500 * 10 / 100 = 450.
    return por.esCero() ? x : x - x * por / Decimal(100);
}

Decimal noNegativo(const Decimal &d)
{
    return d > Decimal(0) ? d : Decimal(0);
}

Centros Centros::deLaSesion()
{
    Centros c;
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    // With the shared list closed the result starts empty, and completar later reads each code it
    // is asked for.
    if (!rs.abierto())
        return c;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString grupo = rs[QStringLiteral("grupo")].aTexto();
        // The first row of a code is the one a walk from the top finds.
        if (!c.m_centros.contains(grupo)) {
            c.m_centros.insert(grupo, {rs[QStringLiteral("ch")].aTexto(),
                                       rs[QStringLiteral("por_ch")].aDecimal(),
                                       rs[QStringLiteral("por_casa")].aDecimal(),
                                       rs[QStringLiteral("por_admin")].aDecimal()});
        }
    }
    // The walk leaves the shared cursor past the last row, so it is moved back for whoever reads
    // the list next.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return c;
}

void Centros::completar(odbc::Conexion &central, const QStringList &grupos)
{
    QStringList faltan;
    for (const QString &g : grupos) {
        if (!m_centros.contains(g) && !faltan.contains(g))
            faltan << g;
    }
    // An empty list would produce "IN ()" and a needless trip to the server.
    if (faltan.isEmpty())
        return;
    odbc::Parametros p(faltan.cbegin(), faltan.cend());
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), faltan.size());
    const odbc::Resultado r = central.consultar(
        QStringLiteral("SELECT grupo, ch, por_ch, por_casa, por_admin FROM grupos "
                       "WHERE grupo IN (%1) ORDER BY ch")
            .arg(marcas.join(u", ")),
        p);
    for (const auto &f : r.filas) {
        const QString g = f[0].aTexto();
        // Should a code come back twice, the first by name order is kept, and an entry already
        // known is not replaced.
        if (!m_centros.contains(g))
            m_centros.insert(g, centroDe(f, 1));
    }
}

Centro Centros::de(const QString &grupo) const
{
    const auto it = m_centros.constFind(grupo);
    return it != m_centros.cend() ? *it : Centro{grupo, {}, {}, {}};
}

std::vector<FilaDiario> ResumenVentas::leer(odbc::Conexion &central, const PedidoResumen &p,
                                            Centros centros)
{
    std::vector<FilaDiario> filas;
    if (p.alcance.tipo == Alcance::Tipo::Ninguno)
        return filas;

    // Read every figure first; the centres' names come after, for every code at once.
    struct Cifras
    {
        QString grupo;
        QDate fecha;
        Decimal venta, premios, porPagar, saldo;
    };
    std::vector<Cifras> cifras;
    if (leeHistoria(p)) {
        // A saved operating day has day totals beside its live tickets: read live, only there.
        odbc::Parametros v{p.desde, leeVivo(p) ? p.operacion.addDays(-1) : p.hasta};
        const QString donde = condicion(p.alcance, v);
        // Both forms return the same columns in the same order, so the loop below serves either.
        // The ungrouped one can give several rows for one centre and day.
        const QString sql =
            p.agrupado
                ? QStringLiteral("SELECT grupo, fecha, SUM(venta), SUM(premios), SUM(saldo), "
                                 "SUM(monto_porpagar) FROM %1 WHERE fecha BETWEEN ? AND ?%2 "
                                 "GROUP BY grupo, fecha ORDER BY grupo, fecha")
                : QStringLiteral("SELECT grupo, fecha, venta, premios, saldo, monto_porpagar "
                                 "FROM %1 WHERE fecha BETWEEN ? AND ?%2 "
                                 "ORDER BY grupo, fecha, id");
        const odbc::Resultado r =
            central.consultar(sql.arg(odbc::Conexion::citar(p.fuentes.historia), donde), v);
        for (const auto &f : r.filas) {
            // The stored saldo still contains what is owed: 700 with 100 to pay becomes 600. The
            // owed amount comes before the balance because Cifras declares them so.
            cifras.push_back({f[0].aTexto(), f[1].aFecha(), f[2].aDecimal(), f[3].aDecimal(),
                              f[5].aDecimal(), f[4].aDecimal() - f[5].aDecimal()});
        }
    }
    if (leeVivo(p)) {
        // The marks are bound by their place in the finished text, not by the %n numbers: paid
        // codes, owed codes, date, then scope. Building these pieces in another order would bind
        // values to the wrong marks.
        odbc::Parametros v;
        const QString pagados = codigos(p.fuentes.pagados, v);
        const QString porPagar = codigos(p.fuentes.porPagar, v);
        v.push_back(p.hasta);
        const QString donde = condicion(p.alcance, v);
        const odbc::Resultado r = central.consultar(
            QStringLiteral("SELECT grupo, fecha, SUM(%1), "
                           "SUM(CASE WHEN estatus IN (%2) THEN %6 ELSE 0 END), "
                           "SUM(CASE WHEN estatus IN (%3) THEN %6 ELSE 0 END) "
                           "FROM %4 WHERE fecha = ?%5 GROUP BY grupo, fecha "
                           "ORDER BY grupo, fecha")
                .arg(odbc::Conexion::citar(p.fuentes.apuesta), pagados, porPagar,
                     odbc::Conexion::citar(p.fuentes.vivo), donde, p.fuentes.premio),
            v);
        for (const auto &f : r.filas) {
            const Decimal venta =
                p.fuentes.enUnidades ? f[2].aDecimal() * p.valorUnidad : f[2].aDecimal();
            const Decimal pagado = noNegativo(f[3].aDecimal());
            const Decimal porPagar = noNegativo(f[4].aDecimal());
            // The balance means the same as for the day totals: 1000 sold, 300 paid and 100 owed
            // leave 600.
            cifras.push_back({f[0].aTexto(), f[1].aFecha(), venta, pagado, porPagar,
                              venta - pagado - porPagar});
        }
    }

    QStringList grupos;
    for (const Cifras &c : cifras)
        grupos << c.grupo;
    // The codes of both sources go in together, repeats included; completar drops those and runs
    // at most one statement.
    centros.completar(central, grupos);

    const QString inicio = regional::fechaPapel(p.desde);
    const QString final_ = regional::fechaPapel(p.hasta);
    filas.reserve(cifras.size());
    for (const Cifras &c : cifras) {
        const Centro centro = centros.de(c.grupo);
        FilaDiario f;
        f.grupo = c.grupo;
        f.ch = centro.ch;
        f.fecha = c.fecha;
        f.chipico = p.chipico;
        f.fecha_inicio = inicio;
        f.fecha_final = final_;
        const Decimal por = p.reduccion.de(c.grupo);
        f.venta = reducir(c.venta, por);
        f.saldo = reducir(c.saldo, por);
        f.premios = reducir(c.premios, por);
        // What is owed stays whole while the other three figures are reduced. At 10 per cent,
        // sales of 1000, prizes of 300 and a balance of 600 become 900, 270 and 540, and 100 owed
        // remains 100.
        f.monto_porpagar = c.porPagar;
        if (p.conPartes) {
            // The shares come from the balance before the reduction: 600 at 50, 30 and 20 per cent
            // gives 300, 180 and 120.
            f.por_ch = c.saldo * centro.por_ch / Decimal(100);
            f.por_casa = c.saldo * centro.por_casa / Decimal(100);
            f.por_admin = c.saldo * centro.por_admin / Decimal(100);
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

void ResumenVentas::preparar(odbc::Conexion &local, const std::vector<FilaDiario> &filas)
{
    static const QStringList columnas = {
        QStringLiteral("ch"),           QStringLiteral("venta"),
        QStringLiteral("fecha"),        QStringLiteral("chipico"),
        QStringLiteral("fecha_inicio"), QStringLiteral("fecha_final"),
        QStringLiteral("saldo"),        QStringLiteral("premios"),
        QStringLiteral("monto_porpagar"), QStringLiteral("por_ch"),
        QStringLiteral("por_casa"),     QStringLiteral("por_admin")};
    std::vector<preparado::Fila> valores;
    valores.reserve(filas.size());
    for (const FilaDiario &f : filas) {
        // The order must match columnas; both names are cut to 45 characters.
        valores.push_back({f.ch.left(45), f.venta, f.fecha, f.chipico.left(45), f.fecha_inicio,
                           f.fecha_final, f.saldo, f.premios, f.monto_porpagar, f.por_ch,
                           f.por_casa, f.por_admin});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_diario"), columnas, valores);
}

} // namespace reportes
