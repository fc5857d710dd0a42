/*
 * Turns the day's ticket sums and the sales per horse into lines of text for a monitor. sumasDia()
 * reads the sums in one query, and previa() and real() build the same summary from them, differing
 * in which sum counts as collected. A missing sum stays an empty optional through the arithmetic,
 * so its line shows a label alone and not a zero.
 */
#include "ganadores/monitor_ventas.h"

#include "plataforma/regional.h"

using taquilla::listados::condicionGrupos;
using taquilla::listados::VentaCaballo;

namespace ganadores {

namespace monitor {

namespace {

// "grupo IN (?, ...)" with its parameters, or nothing for every centre.
std::optional<Decimal> suma(const odbc::Valor &v)
{
    if (v.esNulo())
        return std::nullopt;
    return v.aDecimal();
}

// A line whose value is missing shows its label alone.
QString linea(const QString &rotulo, const std::optional<Decimal> &valor)
{
    return valor ? rotulo + regional::moneda(*valor) : rotulo;
}

// Missing as soon as one side is: a day with a sale but no collected sum shows no balance, not the
// whole sale.
std::optional<Decimal> resta(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

// Units times the unit's value: 12 units at 50 give 600.
std::optional<Decimal> venta(const SumasDia &s, const Decimal &valorUnidad)
{
    if (!s.unidades)
        return std::nullopt;
    return *s.unidades * valorUnidad;
}

QStringList lineasResumen(const std::optional<Decimal> &venta,
                          const std::optional<Decimal> &cobrado)
{
    return {QString(), linea(QStringLiteral("Venta del Día:    "), venta),
            linea(QStringLiteral(" Monto Cobrado: "), cobrado),
            linea(QStringLiteral("Saldo del Día:    "), resta(venta, cobrado))};
}

} // namespace

SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const QStringList &grupos)
{
    // The date goes in first because its placeholder precedes those of the centres' condition.
    odbc::Parametros p{fecha};
    const QString enGrupos = condicionGrupos(grupos, p);
    // The CASEs have no ELSE, so tickets outside the listed states count as NULL; if no ticket is
    // in them the sum is NULL, not 0. The third sum holds the second plus states 1 and 4.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT SUM(ganadores), "
                       "SUM(CASE WHEN estatus IN (2, 3) THEN cobrado END), "
                       "SUM(CASE WHEN estatus IN (1, 2, 3, 4) THEN cobrado END) "
                       "FROM ma_principal WHERE fecha = ?%1")
            .arg(enGrupos),
        p);
    SumasDia s;
    if (!r.filas.empty()) {
        s.unidades = suma(r.filas[0][0]);
        s.pagado = suma(r.filas[0][1]);
        s.premios = suma(r.filas[0][2]);
    }
    return s;
}

QStringList lineasCaballos(const QList<VentaCaballo> &ventas)
{
    QStringList l{QStringLiteral("        CABALLO          VENTA"), QString()};
    for (const VentaCaballo &v : ventas) {
        const bool corto = v.caballo < 9;
        l << QString(corto ? 12 : 11, QLatin1Char(' ')) + QString::number(v.caballo)
                 + QString(corto ? 20 : 19, QLatin1Char(' ')) + regional::texto(v.unidades);
    }
    return l;
}

QStringList lineasTotal(const QList<VentaCaballo> &ventas, const Decimal &valorUnidad)
{
    Decimal total;
    for (const VentaCaballo &v : ventas)
        total += v.unidades;
    // A total of zero leaves the units blank, while the amount line still prints its formatted
    // zero.
    const QString unidades = total == Decimal(0) ? QString() : regional::numero(total, 0);
    return {QStringLiteral("Venta en Gand:     ") + QStringLiteral("  ") + unidades,
            QStringLiteral("Venta en Bsf:     ") + regional::moneda(total * valorUnidad)};
}

Resumen previa(const SumasDia &s, const Decimal &valorUnidad)
{
    return {lineasResumen(venta(s, valorUnidad), s.pagado), false};
}

Resumen real(const SumasDia &s, const Decimal &valorUnidad)
{
    const std::optional<Decimal> v = venta(s, valorUnidad);
    Resumen r{lineasResumen(v, s.premios), false};
    // Verified only when all the sums exist and states 1 and 4 add nothing: with `premios` 500 and
    // `pagado` 300, 200 is still outside states 2 and 3 and the result is false.
    r.verificado = v && s.pagado && s.premios && *s.pagado == *s.premios;
    return r;
}

} // namespace monitor

} // namespace ganadores
