#include "reportes/cuadre_taquillas.h"

#include "core/preparado.h"
#include "taquilla/cuadre.h"
#include "taquilla/operaciones.h"
#include "plataforma/regional.h"

#include <algorithm>

namespace reportes {

std::vector<FilaTaquilla> CuadreTaquillas::leer(odbc::Conexion &central, const PedidoCuadre &p,
                                                Centros centros)
{
    std::vector<FilaTaquilla> filas;
    if (p.alcance.tipo == Alcance::Tipo::Ninguno)
        return filas;

    // A login's sums at a centre on a day, before the reduction.
    struct Sumas
    {
        QString grupo;
        QDate fecha;
        QString ch;
        Decimal venta;
        Decimal pagado;
        Decimal porPagar;
    };
    std::vector<Sumas> sumas;
    const auto igual = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // The row of a login at a centre on a day; a login that only paid there gets one.
    const auto fila = [&](const QString &grupo, const QDate &fecha, const QString &ch) -> Sumas & {
        auto it = std::find_if(sumas.begin(), sumas.end(), [&](const Sumas &s) {
            return s.fecha == fecha && igual(s.grupo, grupo) && igual(s.ch, ch);
        });
        if (it == sumas.end())
            it = sumas.insert(sumas.end(), {grupo, fecha, ch, {}, {}, {}});
        return *it;
    };
    // A prize is paid from the drawer of the login whose payment the log names, whoever sold
    // the ticket: the paid sums are grouped by that login.
    const QString pagador = taquilla::pagadorRegistrado(
        QStringLiteral("t"), QStringLiteral("nu_boleto"), QStringLiteral("ch"));
    const auto sumarPagos = [&](const odbc::Resultado &r) {
        for (const auto &f : r.filas) {
            Sumas &s = fila(f[0].aTexto(), f[1].aFecha(), f[2].aTexto());
            s.pagado = s.pagado + noNegativo(f[3].aDecimal());
        }
    };
    // One statement per source for the sales and what is owed, one for what was paid: the
    // sums of a login cover the same centre and day as its sales.
    const auto leerDe = [&](const QString &tabla, const QDate &desde, const QDate &hasta) {
        odbc::Parametros v{desde, hasta};
        const QString donde = condicion(p.alcance, v);
        const odbc::Resultado r = central.consultar(
            QStringLiteral("SELECT grupo, fecha, ch, SUM(%1), "
                           "SUM(CASE WHEN estatus IN (1, 4) THEN cobrado ELSE 0 END) "
                           "FROM %2 WHERE fecha BETWEEN ? AND ?%3 GROUP BY grupo, fecha, ch "
                           "ORDER BY fecha, grupo, ch")
                .arg(odbc::Conexion::citar(p.fuentes.apuesta), odbc::Conexion::citar(tabla),
                     donde),
            v);
        for (const auto &f : r.filas) {
            const Decimal venta = p.fuentes.enUnidades ? f[3].aDecimal() * p.valorUnidad
                                                       : f[3].aDecimal();
            sumas.push_back({f[0].aTexto(), f[1].aFecha(), f[2].aTexto(), venta, {},
                             noNegativo(f[4].aDecimal())});
        }
        sumarPagos(central.consultar(
            QStringLiteral("SELECT t.grupo, t.fecha, %1, SUM(t.cobrado) FROM %2 t "
                           "WHERE t.fecha BETWEEN ? AND ? AND t.estatus IN (2, 3) AND %4%3 "
                           "GROUP BY 1, 2, 3")
                .arg(pagador, odbc::Conexion::citar(tabla), donde,
                     taquilla::pagadoElMismoDia()),
            v));
    };
    if (leeHistoria(p))
        leerDe(p.fuentes.historia, p.desde, std::min(p.hasta, p.operacion.addDays(-1)));
    if (leeVivo(p))
        leerDe(p.fuentes.vivo, p.operacion, p.operacion);

    // What a login paid on a day of the period for tickets of earlier days is in that day's
    // balance, whatever day they were sold (and no longer owed in their own day's).
    if (p.desde <= p.hasta) {
        odbc::Parametros v{p.desde, p.hasta};
        const QString donde = condicion(p.alcance, v);
        sumarPagos(central.consultar(
            QStringLiteral("SELECT t.grupo, t.fecha_cobro, %1, SUM(t.cobrado) FROM %2 t "
                           "WHERE t.fecha_cobro BETWEEN ? AND ? AND t.fecha < t.fecha_cobro "
                           "AND t.estatus IN (2, 3)%3 GROUP BY 1, 2, 3")
                .arg(pagador, odbc::Conexion::citar(p.fuentes.historia), donde),
            v));
    }
    // By day, centre and login, as the server orders them.
    std::stable_sort(sumas.begin(), sumas.end(), [](const Sumas &a, const Sumas &b) {
        if (a.fecha != b.fecha)
            return a.fecha < b.fecha;
        if (const int c = a.grupo.compare(b.grupo, Qt::CaseInsensitive))
            return c < 0;
        return a.ch.compare(b.ch, Qt::CaseInsensitive) < 0;
    });

    for (const Sumas &s : sumas) {
        FilaTaquilla t;
        t.grupo = s.grupo;
        t.fecha = regional::fechaPapel(s.fecha);
        t.taquilla = s.ch;
        const Decimal por = p.reduccion.de(s.grupo);
        t.jugado = reducir(s.venta, por);
        t.cobrado = reducir(s.pagado, por);
        t.monto_porpagar = s.porPagar;
        t.total = reducir(s.venta - s.pagado - s.porPagar, por);
        filas.push_back(std::move(t));
    }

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
