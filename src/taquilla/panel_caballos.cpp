/*
 * Joins a race card with the sales per horse into a panel of ready texts. carta and cartaTF read
 * the card through filasCarta; armar and armarTF then walk that card, look up each horse's sum and
 * fill its line, without touching the database. Since the card leads, a sum whose horse is not on
 * it enters neither a line nor the totals.
 */
#include "taquilla/panel_caballos.h"

#include "plataforma/regional.h"

namespace taquilla::panel_caballos {

std::optional<int> numeroCarrera(const QString &carrera)
{
    // The whole trimmed text must be a number: " 01 " gives 1, while "3A" gives nothing.
    bool ok = false;
    const int n = carrera.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

namespace {

// The card's rows of a race text: number, name and withdrawal mark, in the order given (fixed
// column names, never typed text).
odbc::Resultado filasCarta(odbc::Conexion &cn, const QDate &fecha, const QString &carrera,
                           const char *columnas, const char *orden)
{
    const std::optional<int> n = numeroCarrera(carrera);
    if (!n)
        return {};
    return cn.consultar(QStringLiteral("SELECT %1 FROM carreras WHERE carrera = ? AND fecha = ? "
                                       "ORDER BY %2")
                            .arg(QLatin1String(columnas), QLatin1String(orden)),
                        {*n, fecha});
}

} // namespace

QList<Caballo> carta(odbc::Conexion &cn, const QDate &fecha, const QString &carrera)
{
    QList<Caballo> l;
    const odbc::Resultado r = filasCarta(cn, fecha, carrera, "nu_caballo, caballo, retirado",
                                         "nu_caballo");
    for (const auto &f : r.filas)
        l.append({int(f[0].aEntero()), f[1].aTexto(), f[2].aEntero() == 1});
    return l;
}

QList<Caballo> cartaTF(odbc::Conexion &cn, const QDate &fecha, const QString &carrera)
{
    // The Tabla Fija number is the place in the card.
    QList<Caballo> l;
    // The literal 0 fills the number's place, so name and mark keep the positions they have in
    // carta. The order matters here: it decides the numbers given below.
    const odbc::Resultado r = filasCarta(cn, fecha, carrera, "0, caballo, retirado_tf",
                                         "id_carrera");
    for (const auto &f : r.filas)
        l.append({int(l.size()) + 1, f[1].aTexto(), f[2].aEntero() == 1});
    return l;
}

QString marcaRetirado()
{
    return QStringLiteral(" R  E  T  I  R  A  D  O ");
}

namespace {

// The sum of the horse, when it has one.
const listados::VentaCaballo *ventaDe(const QList<listados::VentaCaballo> &ventas, int numero)
{
    for (const listados::VentaCaballo &v : ventas) {
        if (v.caballo == numero)
            return &v;
    }
    return nullptr;
}

// The line of the horse with its name (or the withdrawn mark); none past the last line.
Linea *lineaDe(Panel &p, const Caballo &c, bool marcarRetirados)
{
    // Horse 1 goes to index 0 and horse 14 to index 13; number 15 gets nullptr, which the callers
    // must test.
    if (c.numero < 1 || c.numero > Lineas)
        return nullptr;
    Linea &l = p.lineas[c.numero - 1];
    l.hayCaballo = true;
    l.caballo = marcarRetirados && c.retirado ? marcaRetirado() : c.nombre;
    return &l;
}

} // namespace

Panel armar(const QList<Caballo> &carta, const QList<listados::VentaCaballo> &ventas,
            const Decimal &valorUnidad, bool marcarRetirados)
{
    Panel p;
    Decimal total;
    bool hayTotal = false;
    for (const Caballo &c : carta) {
        std::optional<Decimal> unidades;
        // Without any sale unidades stays missing and the line's texts stay empty; with sales, a
        // horse that has none gets 0.
        if (!ventas.isEmpty()) {
            const listados::VentaCaballo *v = ventaDe(ventas, c.numero);
            unidades = v ? v->unidades : Decimal(0);
            if (v) {
                total += v->unidades;
                hayTotal = true;
            }
        }
        Linea *l = lineaDe(p, c, marcarRetirados);
        if (l && unidades) {
            l->unidades = regional::texto(*unidades);
            l->monto = regional::texto(*unidades * valorUnidad);
        }
    }
    p.totalUnidades = hayTotal ? regional::texto(total) : QString();
    p.totalMonto = regional::moneda(total * valorUnidad);
    return p;
}

Panel armarTF(const QList<Caballo> &carta, const QList<listados::VentaCaballo> &ventas,
              bool marcarRetirados)
{
    Panel p;
    Decimal total;
    Decimal tablasTotal;
    for (const Caballo &c : carta) {
        const listados::VentaCaballo *v = ventaDe(ventas, c.numero);
        if (v) {
            // The money comes from the sums as sold, so no unit value is needed, unlike in armar.
            total += v->monto;
            tablasTotal += v->unidades;
        }
        Linea *l = lineaDe(p, c, marcarRetirados);
        if (!l)
            continue;
        l->unidades = regional::texto(v ? v->unidades : Decimal(0));
        // Money stays empty while the race has no sale at all.
        if (!ventas.isEmpty())
            l->monto = regional::texto(v ? v->monto : Decimal(0));
    }
    p.totalUnidades = regional::texto(tablasTotal);
    p.totalMonto = regional::moneda(total);
    return p;
}

QString cupo(const std::array<Decimal, 16> &cupos, int linea)
{
    // The line is an index from 0 to 15, not a horse number.
    return regional::texto(cupos[size_t(linea)]);
}

} // namespace taquilla::panel_caballos
