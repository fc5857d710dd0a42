#include "subasta/liquidacion_4t.h"

#include <algorithm>

namespace subasta {

namespace {

// The labels the debt list keeps with the house, "Casa" among them.
const QStringList CasaDeudas{QStringLiteral("Casa"), QStringLiteral("casa"),
                             QStringLiteral("999"), QStringLiteral("CASA")};

// C: 2 when tanda 2's buyer is tanda 1's, one more for tandas 3 and 4 bought with a price by
// that same buyer. A buyer typed in another letter case is the same player, as on his debt
// and his ticket.
int mismoComprador(const FilaRemate &f)
{
    int c = mismoJugador(f.mesa[1], f.mesa[0]) ? 2 : 0;
    for (size_t n = 2; n < 4; ++n) {
        if (!f.tabla[n].esCero() && mismoJugador(f.mesa[n], f.mesa[0]))
            ++c;
    }
    return c;
}

} // namespace

Decimal LiquidacionCuatroTandas::premio() const
{
    Decimal p = pote;
    for (const Decimal &n : pozo)
        p += n;
    return p;
}

LiquidacionCuatroTandas liquidarCuatroTandas(const std::vector<FilaRemate> &filas,
                                             const OpcionesCuatroTandas &o)
{
    LiquidacionCuatroTandas l;
    l.filas = filas;
    if (filas.empty())
        return l;
    if (o.marcas) {
        const int win = filas.front().win;
        l.respaldo = std::any_of(filas.begin(), filas.end(), [&](const FilaRemate &f) {
            return f.nu_caballo == win && f.invalidado == 1 && f.win2 == 0;
        });
    }
    for (size_t k = 0; k < filas.size(); ++k) {
        const FilaRemate &f = filas[k];
        const int w = l.respaldo ? f.segundolugar : f.win;
        if (o.marcas && f.retirado == 0 && f.invalidado == 0 && f.tabla[0] <= Decimal()) {
            l.rechazada = int(k);
            break;
        }
        l.ganadores.push_back(w);
        l.ganador = w;
        const bool ganadora = f.nu_caballo == w;
        for (size_t n = 0; n < 4; ++n) {
            if (esCompradorCasa(f.mesa[n])) {
                l.compraCasa[n] += f.tabla[n];
                if (ganadora)
                    l.casaTiene[n] = true;
            }
            l.venta[n] += f.tabla[n];
            l.pozo[n] += f.tabla[n] - f.porcentaje * f.tabla[n] / Decimal(100);
        }
        if (ganadora)
            l.mismoComprador = mismoComprador(f);
        l.pote = f.pote;
        l.porcentaje = f.porcentaje;
    }
    std::vector<FilaRemate> leidas(filas.begin(), filas.begin() + long(l.ganadores.size()));
    ReglaDeudas regla;
    regla.casa = CasaDeudas;
    regla.conPrecioCero = true;
    l.deudas = deudasCompradores(leidas, {1, 2, 3, 4}, regla);
    if (l.rechazada >= 0)
        return l;

    const Decimal cero;
    const bool poted = o.poted == Decimal(1);
    const int w = l.ganador;
    const auto &N = l.pozo;
    l.casoCasa = w != 0 && std::find(l.casaTiene.begin(), l.casaTiene.end(), true)
                               != l.casaTiene.end();
    if (l.casoCasa) {
        for (size_t n = 0; n < 4; ++n) {
            l.pozo[n] -= o.tablaz[n];
            if (l.casaTiene[n]) {
                l.montoCasa += l.pozo[n];
                ++l.tandasCasa;
            }
        }
        // The pot goes with the last tanda that has a pool: to the house when it holds the
        // winner up to that tanda, otherwise (pot switch on) nobody keeps it.
        const int tope = N[3] > cero ? 4 : N[2] > cero ? 3 : 0;
        if (tope != 0) {
            if (l.tandasCasa == tope)
                l.montoCasa += l.pote;
            else
                l.poteAnulado = poted;
        }
        l.escribePote = true;
    } else {
        const int tope = N[3] > cero ? 4 : N[2] > cero ? 3 : 0;
        l.poteAnulado = tope != 0 && l.mismoComprador != tope && w != 0 && poted;
        l.escribePote = poted;
    }
    if (l.poteAnulado)
        l.pote = cero;
    l.ganancia = l.montoCasa - l.pote;
    for (size_t n = 0; n < 4; ++n)
        l.ganancia += l.porcentaje * l.venta[n] / Decimal(100) - l.compraCasa[n];
    return l;
}

ReglaLiquidacion reglaCuatroTandas(const OpcionesCuatroTandas &opciones,
                                   LiquidacionCuatroTandas &salida)
{
    return [&salida, opciones](const CentroRemate &centro, const std::vector<FilaRemate> &filas) {
        salida = liquidarCuatroTandas(filas, opciones);
        LiquidacionCentro l;
        l.grupo = centro.grupo;
        l.filas = filas;
        l.conFilas = !filas.empty();
        l.filaRechazada = salida.rechazada;
        l.ganador = salida.ganador;
        l.escribeGanador = false;
        l.escribioGrande = true;
        l.montoCasa = salida.montoCasa;
        l.escribePote = salida.escribePote;
        l.pote = salida.pote;
        l.poteAnulado = salida.poteAnulado;
        return l;
    };
}

} // namespace subasta
