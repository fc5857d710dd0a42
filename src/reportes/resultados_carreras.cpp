/*
 * Turns one day's tickets of a bet kind into a money result per race and stages the rows in a
 * local report table. The sums come from one grouped statement on the central connection; the
 * centre names, the unit value and the reduction are applied here afterwards. Sorting comes last
 * because the order depends on names the statement does not return. Staging is a separate step on
 * the local connection that writes the rows it is given.
 */
#include "reportes/resultados_carreras.h"

#include "core/preparado.h"

#include <algorithm>

namespace reportes {

std::vector<FilaCarrera> ResultadosCarreras::leer(odbc::Conexion &central,
                                                  const PedidoCarreras &p, Centros centros)
{
    std::vector<FilaCarrera> filas;
    if (p.alcance.tipo == Alcance::Tipo::Ninguno || p.dia > p.operacion)
        return filas;
    const QString tabla = p.dia < p.operacion ? p.fuentes.historia : p.fuentes.vivo;
    // Values must enter v in the order their marks stand in the statement: the day, the scope's
    // code, then the two race bounds.
    odbc::Parametros v{p.dia};
    QString donde = condicion(p.alcance, v);
    if (p.rango) {
        // The bounds go to the server as typed: it compares the race with them.
        donde += QStringLiteral(" AND carrera BETWEEN ? AND ?");
        v.push_back(p.rango->first);
        v.push_back(p.rango->second);
    }
    const QString grupo = p.porCentro ? QStringLiteral("grupo") : QStringLiteral("''");
    const QString agrupar = p.porCentro ? QStringLiteral("grupo, carrera") : QStringLiteral("carrera");
    const odbc::Resultado r = central.consultar(
        QStringLiteral("SELECT %1, carrera, SUM(%2), "
                       "SUM(CASE WHEN estatus IN (2, 3) THEN cobrado ELSE 0 END), "
                       "SUM(CASE WHEN estatus IN (1, 4) THEN cobrado ELSE 0 END), SUM(cobrado) "
                       "FROM %3 WHERE fecha = ?%4 GROUP BY %5")
            .arg(grupo, odbc::Conexion::citar(p.fuentes.apuesta), odbc::Conexion::citar(tabla),
                 donde, agrupar),
        v);

    QStringList grupos;
    for (const auto &f : r.filas)
        grupos << f[0].aTexto();
    // Rows summed over the scope have no centre to look up; etiqueta names them instead.
    if (p.porCentro)
        centros.completar(central, grupos);

    filas.reserve(r.filas.size());
    for (const auto &f : r.filas) {
        FilaCarrera c;
        c.grupo = f[0].aTexto();
        c.ch = p.porCentro ? centros.de(c.grupo).ch : p.etiqueta;
        c.fecha = p.fecha;
        c.carrera = int(f[1].aEntero());
        const Decimal venta = p.fuentes.enUnidades ? f[2].aDecimal() * p.valorUnidad
                                                   : f[2].aDecimal();
        // This variant keeps the plain sums: no floor at 0 and no reduction, so total can be
        // negative, and monto_porpagar is left unset.
        if (p.cobrosTotales) {
            c.jugado = venta;
            c.cobrado = f[5].aDecimal();
            c.total = c.jugado - c.cobrado;
        } else {
            const Decimal jugado = noNegativo(venta);
            const Decimal cobrado = noNegativo(f[3].aDecimal());
            // The amount owed is reduced by itself and taken off last. With 1000 staked, 300 paid,
            // 100 owed and 10 per cent: 900, 270 and 90, and total is 630 - 90 = 540.
            const Decimal diferencia = jugado - cobrado;
            const Decimal por = p.reduccion.de(c.grupo);
            c.jugado = reducir(jugado, por);
            c.cobrado = reducir(cobrado, por);
            c.monto_porpagar = reducir(noNegativo(f[4].aDecimal()), por);
            c.total = reducir(diferencia, por) - c.monto_porpagar;
        }
        filas.push_back(std::move(c));
    }
    // The statement has no ORDER BY, so the order of the report is made here.
    std::stable_sort(filas.begin(), filas.end(), [](const FilaCarrera &a, const FilaCarrera &b) {
        return a.carrera != b.carrera ? a.carrera < b.carrera : a.ch < b.ch;
    });
    return filas;
}

void ResultadosCarreras::preparar(odbc::Conexion &local, const std::vector<FilaCarrera> &filas)
{
    static const QStringList columnas = {QStringLiteral("ch"),      QStringLiteral("fecha"),
                                         QStringLiteral("carrera"), QStringLiteral("jugado"),
                                         QStringLiteral("cobrado"), QStringLiteral("total"),
                                         QStringLiteral("monto_porpagar")};
    std::vector<preparado::Fila> valores;
    valores.reserve(filas.size());
    for (const FilaCarrera &f : filas) {
        // The values follow the order of columnas; a change to one list needs the same change in
        // the other.
        valores.push_back({f.ch.left(45), f.fecha, f.carrera, f.jugado, f.cobrado, f.total,
                           f.monto_porpagar});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_resultadoscarreras"), columnas, valores);
}

} // namespace reportes
