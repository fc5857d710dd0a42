/*
 * Works out what a race's pot lacks for the winning buyer's minimum and adds it to the race's
 * rows. aplicar gathers the figures inside a transaction and hands them to complemento, which does
 * the arithmetic without touching the database.
 */
#include "subasta/pago_minimo.h"

#include "plataforma/odbc/conexion.h"

#include <stdexcept>

namespace subasta::pago_minimo {

namespace {

// Buyer texts under which a winner bought in tanda 1 belongs to the house.
bool compradoPorLaCasa(const QString &mesa1)
{
    return mesa1 == QLatin1String("999") || mesa1 == QLatin1String("casa")
           || mesa1 == QLatin1String("CASA");
}

} // namespace

// Example: sales of 130 at 30 percent, pot 10 and tablazo 1 leave 130 - 39 + 10 - 1 = 100. A
// winner bought for 100, with dividend 12 and valor_ganador 10, must get 120, so 20 is returned.
// With the pot at 30 the same rows return nothing.
std::optional<Decimal> complemento(const Datos &d)
{
    Decimal vendido;
    Decimal comision;
    for (const Fila &f : d.filas) {
        vendido += f.tabla1 + f.tabla2;
        comision += f.tabla1 * f.porcentaje / Decimal(100) + f.tabla2 * f.porcentaje / Decimal(100);
    }
    Decimal disponible;
    // Sales above zero also guarantee that back() has a row to return; without sales the pot is
    // not counted.
    if (vendido > Decimal())
        disponible = vendido - comision + d.filas.back().pote - d.tablazo;
    const Decimal dividendo = d.minimo_remate.esCero() ? d.valor_r1 : d.minimo_remate;
    for (size_t i = 0; i < d.filas.size(); ++i) {
        const Fila &f = d.filas[i];
        // `win` is compared with the row's place counted from 1, so the rows must arrive in
        // race-card order; a `win` of 0 matches no row.
        if (int(i) + 1 != f.win || compradoPorLaCasa(f.mesa1))
            continue;
        if (d.valor_ganador.esCero())
            throw std::domain_error("valor_ganador 0");
        const Decimal minimo = dividendo * (f.tabla1 + f.tabla2) / d.valor_ganador;
        if (disponible < minimo)
            return minimo - disponible;
        return std::nullopt;
    }
    return std::nullopt;
}

Resultado aplicar(odbc::Conexion &cn, const QString &grupo, int carrera, Decimal tablazo)
{
    try {
        return odbc::enTransaccion(cn, [&] {
            const odbc::Resultado cfg = cn.consultar(
                QStringLiteral("SELECT fecha, valor_ganador FROM configuracion LIMIT 1"));
            if (cfg.filas.empty())
                return Resultado::Fallo;
            const QDate fecha = cfg.filas.front()[0].aFecha();
            Datos d;
            d.valor_ganador = cfg.filas.front()[1].aDecimal();
            d.tablazo = tablazo;
            const odbc::Resultado g = cn.consultar(
                QStringLiteral("SELECT minimo_remate, valor_r1 FROM grupos WHERE grupo = ?"),
                {grupo});
            // Without a centre row both dividends stay 0, and so does the minimum.
            if (!g.filas.empty()) {
                d.minimo_remate = g.filas.front()[0].aDecimal();
                d.valor_r1 = g.filas.front()[1].aDecimal();
            }
            // The rows are locked: the top-up is worked out from the pot it is added to.
            const odbc::Resultado r = cn.consultar(
                QStringLiteral("SELECT tabla1, tabla2, mesa1, porcentaje, pote, win "
                               "FROM carreras_remate WHERE fecha = ? AND carrera = ? "
                               "AND ch = ? ORDER BY id_carrera FOR UPDATE"),
                {fecha, carrera, grupo});
            for (const auto &f : r.filas) {
                d.filas.push_back({f[0].aDecimal(), f[1].aDecimal(), f[2].aTexto(),
                                   f[3].aDecimal(), f[4].aDecimal(), int(f[5].aEntero())});
            }
            const std::optional<Decimal> mas = complemento(d);
            if (!mas)
                return Resultado::SinCambios;
            // Each row of the race gets the same addition, because complemento reads the pot from
            // the last row only.
            cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = pote + ? "
                                       "WHERE fecha = ? AND carrera = ? AND ch = ?"),
                        {*mas, fecha, carrera, grupo});
            return Resultado::Aplicado;
        });
    } catch (const odbc::ErrorBD &) {
        return Resultado::Fallo;
    } catch (const std::domain_error &) {
        // complemento throws before the UPDATE is reached.
        return Resultado::Fallo;
    }
}

} // namespace subasta::pago_minimo
