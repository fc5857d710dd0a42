/*
 * Settles one table of a race, the big or the small one, on rows already read, with no database
 * access. A Tabla3T picks the tandas, their deductions and which pot applies; liquidar3T turns the
 * rows into pools, house amount, winning buyers and debts, and repartir3T then turns that result
 * into payout lines. The per-tanda vectors and the bit masks share one index, the tanda's place in
 * the table's list, not its number.
 */
#include "subasta/liquidacion_3t.h"

#include <algorithm>

namespace subasta {

namespace {

// The labels a printed debt list counts as the house: "Casa" too.
const QStringList CasaDeudas{QStringLiteral("Casa"), QStringLiteral("casa"), QStringLiteral("999"),
                             QStringLiteral("CASA")};

} // namespace

const Tabla3T &tablaGrande3T()
{
    static const Tabla3T t{{1, 2, 3}, {1, 2, 3}, false};
    return t;
}

const Tabla3T &tablaChica3T()
{
    // Tandas 4 and 5 take the first and second deductions, so place 0 reads f.tabla[3] and
    // subtracts tablaz[0].
    static const Tabla3T t{{4, 5}, {1, 2}, true};
    return t;
}

Liquidacion3T liquidar3T(const std::vector<FilaRemate> &filas, const Tabla3T &tabla,
                         const std::array<Decimal, 4> &tablaz)
{
    Liquidacion3T l;
    const size_t n = tabla.columnas.size();
    l.jugado.assign(n, {});
    l.neto.assign(n, {});
    l.pozo.assign(n, {});
    l.compraCasa.assign(n, {});
    l.casaGana.assign(n, false);
    l.conFilas = !filas.empty();
    if (filas.empty())
        return l;
    // Winner, pot and the overall percentage come from the last row alone, so the rows must agree
    // on them.
    const FilaRemate &ultima = filas.back();
    l.ganador = ultima.win;
    l.pote = tabla.chica ? ultima.pote2 : ultima.pote;
    l.porcentaje = ultima.porcentaje;

    for (const FilaRemate &f : filas) {
        const bool ganadora = l.ganador != 0 && f.nu_caballo == l.ganador;
        for (size_t k = 0; k < n; ++k) {
            const size_t c = size_t(tabla.columnas[k] - 1);
            const Decimal &precio = f.tabla[c];
            l.jugado[k] += precio;
            // The net uses each row's own percentage, unlike the commission in the profit below,
            // which applies the last row's to the whole sales.
            l.neto[k] += precio - precio * f.porcentaje / Decimal(100);
            if (esCompradorCasa(f.mesa[c])) {
                l.compraCasa[k] += precio;
                if (ganadora)
                    l.casaGana[k] = true;
            }
        }
    }
    Decimal comision;
    for (size_t k = 0; k < n; ++k) {
        const int d = tabla.deducciones[k];
        l.pozo[k] = l.neto[k] - (d >= 1 && d <= 4 ? tablaz[size_t(d - 1)] : Decimal());
        if (l.pozo[k] > Decimal())
            ++l.cantTablas;
        if (l.casaGana[k]) {
            l.casaConGanador = true;
            l.montoCasa += l.pozo[k];
        }
        l.premio += l.pozo[k];
        comision += l.jugado[k] * l.porcentaje / Decimal(100) - l.compraCasa[k];
    }
    if (l.casaConGanador)
        l.montoCasa += l.pote;
    l.premio += l.pote;
    // The pot is charged here and comes back inside montoCasa when the house holds the winner.
    // Sales of 1000 at 30 with 200 bought by the house, a pool of 700 and a pot of 50 give 100 -
    // 50 + 750 = 800.
    l.ganancia = comision - l.pote + l.montoCasa;

    // The winner's buyers, each with the pools of the tandas it bought the winner in.
    unsigned pagan = 0;
    // Pools of 500, 0 and 300 give mask 101 in binary: a player needs places 0 and 2, and the
    // empty tanda is not required.
    for (size_t k = 0; k < n; ++k) {
        if (l.pozo[k] > Decimal())
            pagan |= 1u << k;
    }
    for (const FilaRemate &f : filas) {
        if (l.ganador == 0 || f.nu_caballo != l.ganador)
            continue;
        for (size_t k = 0; k < n; ++k) {
            const QString &comprador = f.mesa[size_t(tabla.columnas[k] - 1)];
            if (!cuentaComoJugador(comprador))
                continue;
            auto it = std::find_if(l.ganadores.begin(), l.ganadores.end(),
                                   [&](const GanadorRemate &g) {
                                       return mismoJugador(g.comprador, comprador);
                                   });
            if (it == l.ganadores.end())
                it = l.ganadores.insert(l.ganadores.end(), {comprador, Decimal(), 0, 0});
            // The pot stays out of monto here; repartir3T adds it once, to its own copy of the
            // lines.
            it->monto += l.pozo[k];
            ++it->veces;
            it->tandas |= 1u << k;
        }
    }
    // The pot: the house's when it holds the winner anywhere (the house amount has it), else
    // the player's who holds the winner in every paying tanda, else nobody's.
    for (size_t i = 0; i < l.ganadores.size() && l.cobraPote < 0; ++i) {
        const GanadorRemate &g = l.ganadores[i];
        if (l.casaConGanador ? esCompradorCasa(g.comprador)
                             : pagan != 0 && (g.tandas & pagan) == pagan)
            l.cobraPote = int(i);
    }
    if (l.cobraPote >= 0)
        l.potePagado = l.pote;

    ReglaDeudas regla;
    regla.casa = CasaDeudas;
    regla.conPrecioCero = true;
    l.deudas = deudasCompradores(filas, tabla.columnas, regla);
    for (const Deuda &d : l.deudas.compradores)
        l.totalDeudas += d.monto;
    return l;
}

Reparto3T repartir3T(const Liquidacion3T &l)
{
    Reparto3T r;
    r.montoCasa = l.montoCasa;
    r.pote = l.pote;
    r.potePagado = l.potePagado;
    r.lineas = l.ganadores;
    if (l.cobraPote >= 0)
        r.lineas[size_t(l.cobraPote)].monto += l.pote;
    return r;
}

} // namespace subasta
