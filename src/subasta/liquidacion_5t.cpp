#include "subasta/liquidacion_5t.h"

#include <algorithm>
#include <numeric>

namespace subasta {

namespace {

bool leeDeLaPrimeraFila(Variante5T v)
{
    return v == Variante5T::Hoja || v == Variante5T::ARepartir;
}

// The winners' table: each tanda of a winner's row credits its buyer with the tanda's pool,
// after its deduction, as the race reports pay it. A buyer is one player whatever the letter
// case, listed as first written (blanks count).
std::vector<GanadorRepartir> ganadoresRepartir(const std::vector<FilaRemate> &filas,
                                               int ganador, const std::array<Decimal, 5> &pozos)
{
    std::vector<GanadorRepartir> g;
    for (const FilaRemate &f : filas) {
        if (f.nu_caballo != ganador)
            continue;
        for (size_t k = 0; k < 5; ++k) {
            const QString &comprador = f.mesa[k];
            if (!cuentaComoJugador(comprador))
                continue;
            auto it = std::find_if(g.begin(), g.end(), [&](const GanadorRepartir &e) {
                return mismoJugador(e.comprador, comprador);
            });
            if (it == g.end()) {
                g.push_back({comprador, pozos[k], 1});
            } else {
                it->monto += pozos[k];
                ++it->tandas;
            }
        }
    }
    return g;
}

} // namespace

Liquidacion5T liquidar5T(const std::array<Decimal, 4> &tablaz,
                         const std::vector<FilaRemate> &filas, Variante5T variante)
{
    Liquidacion5T l;
    l.conFilas = !filas.empty();
    if (!l.conFilas)
        return l;
    const FilaRemate &guia = leeDeLaPrimeraFila(variante) ? filas.front() : filas.back();
    l.ganador = guia.win;
    l.poteLeido = guia.pote;
    l.porcentaje = guia.porcentaje;

    const std::array<TotalTanda, 5> t = totalesTandas(filas);
    for (size_t k = 0; k < 5; ++k) {
        l.venta[k] = t[k].venta;
        l.neto[k] = t[k].pozo;
        l.compraCasa[k] = t[k].compraCasa;
        l.pozos[k] = t[k].pozo - (k < 4 ? tablaz[k] : Decimal());
    }
    l.cantTablas = int(std::count_if(l.pozos.begin(), l.pozos.end(),
                                     [](const Decimal &p) { return p >= Decimal(); }));
    if (l.ganador != 0) {
        for (const FilaRemate &f : filas) {
            if (f.nu_caballo != l.ganador)
                continue;
            for (size_t k = 0; k < 5; ++k)
                l.casaGanadora[k] = l.casaGanadora[k] || esCompradorCasa(f.mesa[k]);
        }
    }
    l.tandasCasa = int(std::count(l.casaGanadora.begin(), l.casaGanadora.end(), true));
    l.ramaCasa = l.ganador != 0 && l.tandasCasa > 0;
    l.pote = l.poteLeido;

    if (l.ganador != 0)
        l.ganadores = ganadoresRepartir(filas, l.ganador, l.pozos);

    if (l.ramaCasa) {
        for (size_t k = 0; k < 5; ++k) {
            if (l.casaGanadora[k])
                l.montoCasa += l.pozos[k];
        }
        if (l.tandasCasa == l.cantTablas) {
            l.montoCasa += l.pote;
        } else {
            l.poteAnulado = true;
            l.pote = Decimal();
        }
        // Every button, the sheet included, writes the pot this settlement pays (0 when it
        // forfeits it), so the stored pot never depends on which one ran last.
        l.escribeMonto = l.escribePote = true;
        l.poteEnCero = l.poteAnulado;
        return l;
    }

    // No house amount: a stale one from an earlier settlement goes back to 0. The pot stays
    // only when every buyer of the winner holds it in every counted tanda; otherwise nobody
    // collects it and every button, not only "A Repartir", writes it as 0, so the prize
    // printed and the stored pot never depend on which one ran first.
    const bool partido =
        std::any_of(l.ganadores.begin(), l.ganadores.end(),
                    [&](const GanadorRepartir &g) { return g.tandas != l.cantTablas; });
    if (partido) {
        l.pote = Decimal();
        l.escribeMonto = l.escribePote = l.poteEnCero = true;
    } else if (variante != Variante5T::ARepartir) {
        l.escribeMonto = true;
    }
    return l;
}

ReglaLiquidacion reglaLiquidacion5T(Variante5T variante, Liquidacion5T &salida)
{
    return [variante, &salida](const CentroRemate &centro, const std::vector<FilaRemate> &filas) {
        salida = liquidar5T(centro.tablaz, filas, variante);
        LiquidacionCentro l;
        l.grupo = centro.grupo;
        l.filas = filas;
        l.conFilas = salida.conFilas;
        l.ganador = salida.ganador;
        l.escribeGanador = false;
        l.pozos = salida.pozos;
        l.cantTablas = salida.cantTablas;
        l.escribioGrande = salida.escribeMonto;
        l.escribePote = salida.escribePote;
        l.montoCasa = salida.montoCasa;
        l.pote = salida.pote;
        l.poteAnulado = salida.poteAnulado;
        return l;
    };
}

Decimal premioTotal5T(const Liquidacion5T &l)
{
    return std::accumulate(l.pozos.begin(), l.pozos.end(), l.pote);
}

Decimal premioRepartir(const Liquidacion5T &l, const GanadorRepartir &g)
{
    return g.tandas == l.cantTablas ? g.monto + l.pote : g.monto;
}

} // namespace subasta
