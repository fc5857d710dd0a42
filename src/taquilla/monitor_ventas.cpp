/*
 * Reads the sales of a day or a race from the ticket tables and turns them into lines of text for
 * display. sumasDia and sumasDiaSubgrupo differ just in the FROM text they build; sumar runs the
 * sums over it and fills a SumasDia. ventaCarrera does the same job for one race. The functions
 * after it take those structures, make no query and keep no state. A missing sum travels as
 * nullopt through the arithmetic up to the line, where the label then stands alone.
 */
#include "taquilla/monitor_ventas.h"

#include "plataforma/regional.h"

namespace taquilla {

using listados::condicionGrupos;
using listados::VentaCaballo;

namespace monitor {

namespace {

// NULL becomes nullopt instead of 0, because SUM gives NULL when no row counts: a day without
// tickets must stay distinct from a day whose sum is really 0.
std::optional<Decimal> suma(const odbc::Valor &v)
{
    if (v.esNulo())
        return std::nullopt;
    return v.aDecimal();
}

// A sum that is missing or not above 0 is 0.
Decimal positiva(const odbc::Valor &v)
{
    const Decimal d = v.esNulo() ? Decimal(0) : v.aDecimal();
    return d > Decimal(0) ? d : Decimal(0);
}

// A line whose value is missing shows its label alone.
QString linea(const QString &rotulo, const std::optional<Decimal> &valor)
{
    return valor ? rotulo + regional::moneda(*valor) : rotulo;
}

// One missing operand makes the balance missing. With 500 sold and no prize sum, the balance line
// shows its label alone, not 500.
std::optional<Decimal> resta(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

// For Ganadores, 120 units at 2.50 give 300. For Tabla Fija the units already hold money, so real
// passes 1 as the unit value.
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

// The name goes into the SQL as text, not as a parameter, so it has to come from these two
// literals.
QString tablaBoletos(Juego juego)
{
    return juego == Juego::TablaFija ? QStringLiteral("tablafija")
                                     : QStringLiteral("ma_principal");
}

// The day's sums of the tickets that `desde` names: the text after FROM, the tickets' table
// called m.
SumasDia sumar(odbc::Conexion &cn, Juego juego, const QString &desde, const odbc::Parametros &p)
{
    SumasDia s;
    if (juego == Juego::TablaFija) {
        // The columns are read by position below, so a change in their order must be made in both
        // places. A CASE without ELSE gives NULL for the other statuses, which SUM skips; if no
        // ticket has a listed status, that sum is NULL and its field stays missing.
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT SUM(m.monto), "
                           "SUM(CASE WHEN m.estatus IN (2, 3) THEN m.cobrado END), "
                           "SUM(CASE WHEN m.estatus IN (1, 2, 3, 4) THEN m.cobrado END), "
                           "SUM(CASE WHEN m.estatus <> 4 THEN m.monto END), "
                           "SUM(CASE WHEN m.estatus = 2 THEN m.cobrado END), "
                           "SUM(CASE WHEN m.estatus <> 5 THEN m.monto END) "
                           "FROM %1")
                .arg(desde),
            p);
        // An aggregate without GROUP BY returns one row even when no ticket matches, so row 0
        // exists.
        const auto &f = r.filas.at(0);
        s.ventaTotal = suma(f[0]);
        // The same money as ventaTotal, but with 0 in place of a missing value: on a day without
        // tickets real prints a sale of 0, while lineasTotalDia leaves the amount out.
        s.unidades = positiva(f[0]);
        s.pagado = suma(f[1]);
        s.premios = suma(f[2]);
        s.ventaPrevia = suma(f[3]);
        s.ganadoresPagados = suma(f[4]);
        s.vendido = suma(f[5]);
        return s;
    }
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT SUM(m.ganadores), "
                       "SUM(CASE WHEN m.estatus IN (2, 3) THEN m.cobrado END), "
                       "SUM(CASE WHEN m.estatus IN (1, 2, 3, 4) THEN m.cobrado END) "
                       "FROM %1")
            .arg(desde),
        p);
    if (!r.filas.empty()) {
        s.unidades = suma(r.filas[0][0]);
        s.pagado = suma(r.filas[0][1]);
        s.premios = suma(r.filas[0][2]);
    }
    return s;
}

} // namespace

SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const QStringList &grupos,
                  Juego juego)
{
    // The date goes in first because its placeholder stands before the centres' condition. That
    // condition is built before the call to sumar, since it also works on p.
    odbc::Parametros p{fecha};
    const QString enGrupos = condicionGrupos(grupos, p);
    return sumar(cn, juego,
                 QStringLiteral("%1 m WHERE m.fecha = ?%2").arg(tablaBoletos(juego), enGrupos), p);
}

// The date is bound before the subgroup because the ON clause precedes WHERE. STRAIGHT_JOIN makes
// MySQL read grupos first, whatever order its optimizer would choose.
SumasDia sumasDiaSubgrupo(odbc::Conexion &cn, const QDate &fecha, const QString &subgrupo,
                          Juego juego)
{
    // The subgroup's centres first, then each centre's tickets of the day as one range of the
    // index on day and centre, read with no test on each ticket (a list of the centres' codes
    // is tested on every ticket of the ranges it reads).
    return sumar(cn, juego,
                 QStringLiteral("grupos g STRAIGHT_JOIN %1 m ON m.fecha = ? AND m.grupo = g.grupo "
                                "WHERE g.subgrupo = ?")
                     .arg(tablaBoletos(juego)),
                 {fecha, subgrupo});
}

VentaCarrera ventaCarrera(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
                          const QStringList &grupos)
{
    VentaCarrera v;
    // Ganadores takes just the list per horse; venta and ventaReal keep their initial values, and
    // the race's money comes from lineasTotal instead.
    if (juego != Juego::TablaFija) {
        v.caballos = listados::ventasPorCaballo(cn, QString(), fecha, carrera, false, grupos);
        return v;
    }
    v.caballos = listados::ventasPorCaballo(cn, fecha, carrera,
                                            {.usuario = {}, .grupos = grupos, .subgrupo = {},
                                             .sinAnulados = true, .sinDevoluciones = false,
                                             .tablaFija = true});
    // Race first and date second, as the placeholders stand in this query; the day's sums bind the
    // date first.
    odbc::Parametros p{carrera, fecha};
    const QString enGrupos = condicionGrupos(grupos, p);
    const odbc::Resultado s = cn.consultar(
        QStringLiteral("SELECT SUM(monto), SUM(CASE WHEN estatus NOT IN (3, 4) THEN monto END) "
                       "FROM tablafija WHERE carrera = ? AND fecha = ?%1")
            .arg(enGrupos),
        p);
    v.venta = positiva(s.filas.at(0)[0]);
    v.ventaReal = positiva(s.filas.at(0)[1]);
    return v;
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

namespace {

// "#,#": grouped, nothing for 0.
QString unidadesTotal(const QList<VentaCaballo> &ventas, Decimal &total)
{
    // Adds to the total the caller passes in, so it has to arrive fresh. The total is set even
    // when the returned text is empty, and the money line depends on it.
    for (const VentaCaballo &v : ventas)
        total += v.unidades;
    return total == Decimal(0) ? QString() : regional::numero(total, 0);
}

} // namespace

QStringList lineasTotal(const QList<VentaCaballo> &ventas, const Decimal &valorUnidad)
{
    Decimal total;
    // This call fills total, so it must run before the list below multiplies it.
    const QString unidades = unidadesTotal(ventas, total);
    return {QStringLiteral("Venta en Gand:     ") + QStringLiteral("  ") + unidades,
            QStringLiteral("Venta en Bsf:     ") + regional::moneda(total * valorUnidad)};
}

QStringList lineasTotalTF(const VentaCarrera &v, bool delReloj)
{
    Decimal total;
    const QString tablas = unidadesTotal(v.caballos, total);
    const int angosto = delReloj ? 2 : 0;
    // The timer's labels lose two blanks: 5 become 3 and 7 become 5.
    const auto rotulo = [&](const char *texto, int blancos) {
        return QLatin1String(texto) + QString(blancos - angosto, QLatin1Char(' '));
    };
    return {rotulo("Venta en Tablas:", 5) + QStringLiteral("  ") + tablas,
            rotulo("Venta en Bsf:", 5) + regional::moneda(v.venta),
            rotulo("Venta Real:", 7) + regional::moneda(v.ventaReal)};
}

// For Ganadores the paid amount covers statuses 2 and 3. For Tabla Fija it covers status 2 alone,
// and the sale leaves out status 4, so refunds weigh on neither line. verificado stays false here.
Resumen previa(const SumasDia &s, const Decimal &valorUnidad, Juego juego)
{
    if (juego == Juego::TablaFija)
        return {lineasResumen(s.ventaPrevia, s.ganadoresPagados), false};
    return {lineasResumen(venta(s, valorUnidad), s.pagado), false};
}

Resumen real(const SumasDia &s, const Decimal &valorUnidad, Juego juego)
{
    const std::optional<Decimal> v = venta(s, juego == Juego::TablaFija ? Decimal(1)
                                                                         : valorUnidad);
    Resumen r{lineasResumen(v, s.premios), false};
    // Both sums add the same column, premios over statuses 1 to 4 and pagado over 2 and 3, so they
    // match when statuses 1 and 4 add nothing. With prizes of 800 and 650 paid, 150 is pending and
    // the check fails. It also fails when either sum is missing, as on a day without prizes.
    r.verificado = v && s.pagado && s.premios && *s.pagado == *s.premios;
    return r;
}

QStringList ventaReal(const SumasDia &s)
{
    const auto texto = [](const std::optional<Decimal> &d) {
        return d ? regional::texto(*d) : QString();
    };
    return {QString(), QStringLiteral("Venta del Día: ") + texto(s.vendido),
            QStringLiteral("Monto Cobrado: ") + texto(s.premios),
            QStringLiteral("Saldo del Día: ") + texto(resta(s.vendido, s.premios))};
}

QStringList lineasTotalDia(const SumasDia &s)
{
    // Each label ends in eleven blanks.
    const auto rotulo = [](const char *texto) {
        // The labels hold an accented letter, which takes two bytes in UTF-8; reading them as
        // Latin-1 would print two wrong characters.
        return QString::fromUtf8(texto) + QString(11, QLatin1Char(' '));
    };
    return {QString(), linea(rotulo("Venta del Día :"), s.ventaTotal),
            linea(rotulo("Monto Cobrado :"), s.premios),
            linea(rotulo("Saldo del Día :"), resta(s.ventaTotal, s.premios))};
}

// With a real sale of 1000 and a prize of 80 per table, a horse with 5 tables leaves 600 and one
// with 15 leaves -200. A horse that is not in the list has no tables, so the whole real sale
// remains.
Decimal riesgo(const VentaCarrera &v, int caballo, const Decimal &premio)
{
    Decimal tablas;
    for (const VentaCaballo &c : v.caballos) {
        if (c.caballo == caballo)
            tablas = c.unidades;
    }
    return v.ventaReal - premio * tablas;
}

} // namespace monitor

} // namespace taquilla
