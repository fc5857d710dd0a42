#include "taquilla/panel_caballos.h"

#include "plataforma/regional.h"

namespace taquilla::panel_caballos {

std::optional<int> numeroCarrera(const QString &carrera)
{
    bool ok = false;
    const int n = carrera.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QList<Caballo> carta(odbc::Conexion &cn, const QDate &fecha, const QString &carrera)
{
    const std::optional<int> n = numeroCarrera(carrera);
    if (!n)
        return {};
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT nu_caballo, caballo, retirado FROM carreras "
                       "WHERE carrera = ? AND fecha = ? ORDER BY nu_caballo"),
        {*n, fecha});
    QList<Caballo> l;
    for (const auto &f : r.filas)
        l.append({int(f[0].aEntero()), f[1].aTexto(), f[2].aEntero() == 1});
    return l;
}

QString marcaRetirado()
{
    return QStringLiteral(" R  E  T  I  R  A  D  O ");
}

Panel armar(const QList<Caballo> &carta, const QList<listados::VentaCaballo> &ventas,
            const Decimal &valorUnidad, bool marcarRetirados)
{
    Panel p;
    Decimal total;
    bool hayTotal = false;
    for (const Caballo &c : carta) {
        std::optional<Decimal> unidades;
        if (!ventas.isEmpty()) {
            unidades = Decimal(0);
            for (const listados::VentaCaballo &v : ventas) {
                if (v.caballo == c.numero) {
                    unidades = v.unidades;
                    total += v.unidades;
                    hayTotal = true;
                    break;
                }
            }
        }
        if (c.numero < 1 || c.numero > Lineas)
            continue;
        Linea &l = p.lineas[c.numero - 1];
        l.hayCaballo = true;
        l.caballo = marcarRetirados && c.retirado ? marcaRetirado() : c.nombre;
        if (unidades) {
            l.unidades = regional::texto(*unidades);
            l.monto = regional::texto(*unidades * valorUnidad);
        }
    }
    p.totalUnidades = hayTotal ? regional::texto(total) : QString();
    p.totalMonto = regional::moneda(total * valorUnidad);
    return p;
}

QString cupo(const std::array<Decimal, 16> &cupos, int linea)
{
    return regional::texto(cupos[size_t(linea)]);
}

} // namespace taquilla::panel_caballos
