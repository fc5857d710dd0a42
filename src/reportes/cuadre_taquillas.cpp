#include "reportes/cuadre_taquillas.h"

#include "core/preparado.h"
#include "plataforma/regional.h"

#include <algorithm>

namespace reportes {

std::vector<FilaTaquilla> CuadreTaquillas::leer(odbc::Conexion &central, const PedidoCuadre &p,
                                                Centros centros)
{
    std::vector<FilaTaquilla> filas;
    if (p.alcance.tipo == Alcance::Tipo::Ninguno)
        return filas;

    // One statement per source: the paid and owed sums of a login cover the same centre and
    // day as its sales.
    const auto leerDe = [&](const QString &tabla, const QDate &desde, const QDate &hasta) {
        odbc::Parametros v{desde, hasta};
        const QString donde = condicion(p.alcance, v);
        const odbc::Resultado r = central.consultar(
            QStringLiteral("SELECT grupo, fecha, ch, SUM(%1), "
                           "SUM(CASE WHEN estatus IN (2, 3) THEN cobrado ELSE 0 END), "
                           "SUM(CASE WHEN estatus IN (1, 4) THEN cobrado ELSE 0 END) "
                           "FROM %2 WHERE fecha BETWEEN ? AND ?%3 GROUP BY grupo, fecha, ch "
                           "ORDER BY fecha, grupo, ch")
                .arg(odbc::Conexion::citar(p.fuentes.apuesta), odbc::Conexion::citar(tabla),
                     donde),
            v);
        for (const auto &f : r.filas) {
            const Decimal venta = p.fuentes.enUnidades ? f[3].aDecimal() * p.valorUnidad
                                                       : f[3].aDecimal();
            const Decimal pagado = noNegativo(f[4].aDecimal());
            const Decimal porPagar = noNegativo(f[5].aDecimal());
            FilaTaquilla t;
            t.grupo = f[0].aTexto();
            t.fecha = regional::fechaPapel(f[1].aFecha());
            t.taquilla = f[2].aTexto();
            t.jugado = reducir(venta, p.porReduccion);
            t.cobrado = reducir(pagado, p.porReduccion);
            t.monto_porpagar = porPagar;
            t.total = reducir(venta - pagado - porPagar, p.porReduccion);
            filas.push_back(std::move(t));
        }
    };
    if (leeHistoria(p))
        leerDe(p.fuentes.historia, p.desde, std::min(p.hasta, p.operacion.addDays(-1)));
    if (leeVivo(p))
        leerDe(p.fuentes.vivo, p.operacion, p.operacion);

    QStringList grupos;
    for (const FilaTaquilla &t : filas)
        grupos << t.grupo;
    centros.completar(central, grupos);
    for (FilaTaquilla &t : filas)
        t.ch = centros.de(t.grupo).ch;
    return filas;
}

void CuadreTaquillas::preparar(odbc::Conexion &local, const std::vector<FilaTaquilla> &filas)
{
    static const QStringList columnas = {
        QStringLiteral("ch"),    QStringLiteral("fecha"),    QStringLiteral("jugado"),
        QStringLiteral("cobrado"), QStringLiteral("total"), QStringLiteral("taquilla"),
        QStringLiteral("monto_porpagar")};
    std::vector<preparado::Fila> valores;
    valores.reserve(filas.size());
    for (const FilaTaquilla &f : filas) {
        valores.push_back({f.ch.left(45), f.fecha, f.jugado, f.cobrado, f.total,
                           f.taquilla.left(45), f.monto_porpagar});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_resultadostaqs"), columnas, valores);
}

} // namespace reportes
