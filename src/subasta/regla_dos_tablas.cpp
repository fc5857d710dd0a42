/*
 * Settles a race for the big and the small table of a board, each sold in two tandas, under
 * switches (ReglaDosTablas) that tell the variants apart. liquidarTablaDosTablas does the
 * arithmetic: it totals sales and commissions per tanda, turns them into pools, works out what
 * falls to the house, then the prize, the gain and the debts. The other functions choose switches
 * or run it for one table or both. A runner that stops the settlement comes back as an index in
 * `rechazada`, an impossible division as LiquidacionImposible; check for both before using the
 * amounts.
 */
#include "subasta/regla_dos_tablas.h"

#include "subasta/diseno_tablero.h"
#include "subasta/reglas_remate.h"

#include <algorithm>
#include <optional>

namespace subasta {

namespace {

// The labels the printed debt lists count as the house ("Casa" too).
const QStringList CasaImpresa{QStringLiteral("Casa"), QStringLiteral("casa"),
                              QStringLiteral("999"), QStringLiteral("CASA")};

// The columns of a table: the big one's (`pote`, `tablacasa`, `invalidado`) or the small one's.
const TablaTablero &columnas(int tabla)
{
    return diseno2T().tabla(tabla == 0 ? 0 : 1);
}

} // namespace

ReglaDosTablas reglaInternacional()
{
    // This rule is the struct's own defaults, so changing a default there changes it, and also
    // reglaHojaDosTablas wherever that sets nothing.
    return {};
}

ReglaDosTablas reglaHojaDosTablas()
{
    ReglaDosTablas r;
    r.valoresUltimaFila = false;
    r.deducirSinVenta = false;
    r.gananciaPorTasa = false;
    r.poteCeroSinReparto = true;
    return r;
}

ReglaDosTablas reglaDeLaHojaCarrera(ReglaDosTablas base, int tabla)
{
    // `base` is a copy, so the caller's rule stays as it was. The small table further ignores
    // players' lots on the second horse outside a dead heat, and takes the deduction only in a
    // house case or a dead heat.
    base.segundoRedondeo = false;
    if (tabla != 0) {
        base.parteSoloGanador = true;
        base.deduccionSoloEnCasa = true;
        base.revisarSinVenta = false;
    }
    return base;
}

bool ganadorInvalidado(const std::vector<FilaRemate> &filas, int tabla, int ganador)
{
    // A winner of 0 means none is recorded, and a row with a second winner in `win2` does not
    // count as invalidated.
    return ganador != 0 && std::any_of(filas.begin(), filas.end(), [&](const FilaRemate &f) {
               return f.nu_caballo == ganador && f.win2 == 0
                      && columnas(tabla).invalidadoDe(f) == 1;
           });
}

TablaDosTablas liquidarTablaDosTablas(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas, int tabla,
                                      const ReglaDosTablas &regla, bool marcas, bool redondear)
{
    TablaDosTablas r;
    CifrasHoja &c = r.cifras;
    c.filas = filas;
    if (filas.empty())
        return r;
    const TablaTablero &col = columnas(tabla);
    // Offset of the table's first tanda in the four-entry arrays: 0 and 1 are the big table's, 2
    // and 3 the small one's.
    const size_t a = tabla == 0 ? 0 : 2;
    // Winner, second winner, pot and rate are race-wide values read from this single row; the pot
    // is not summed over the rows.
    const FilaRemate &ref = regla.valoresUltimaFila ? filas.back() : filas.front();
    const bool controles = marcas && regla.controles;
    c.ganador = controles && ganadorInvalidado(filas, tabla, ref.win) ? ref.segundolugar
                                                                      : ref.win;
    const int segundo = marcas ? ref.win2 : 0;
    c.empate = regla.conEmpate && segundo > 0;
    c.pote = col.poteDe(ref);
    // Without revisarSinVenta, runners are checked only once somebody has bought in the table's
    // first tanda.
    const bool revisar = controles
                         && (regla.revisarSinVenta
                             || std::any_of(filas.begin(), filas.end(), [&](const FilaRemate &f) {
                                    return f.tabla[a] > Decimal();
                                }));

    ParteCasa parte;
    bool sinPrecio = false; // a winning player's horse shared with the house, priced 0
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        // Returning here leaves the totals half added and the house amount not worked out, so only
        // `rechazada` may be used.
        if (revisar && f.tabla[a] <= Decimal() && col.invalidadoDe(f) == 0 && f.retirado == 0) {
            c.rechazada = int(i);
            return r;
        }
        const bool ganador = f.nu_caballo == c.ganador;
        const bool delSegundo = segundo > 0 && f.nu_caballo == segundo;
        for (size_t k = 0; k < 2; ++k) {
            const Decimal &precio = f.tabla[a + k];
            if (esCompradorCasa(f.mesa[a + k])) {
                c.compraCasa[k] += precio;
                if (ganador || delSegundo)
                    ++c.casaGana[k];
            } else if (ganador || (delSegundo && (c.empate || !regla.parteSoloGanador))) {
                ++c.jugadorGana[k];
                if (col.tablacasaDe(f) > Decimal()) {
                    try {
                        parte.fijar(col.tablacasaDe(f), f.tabla[a] + f.tabla[a + 1]);
                    } catch (const LiquidacionImposible &) {
                        // Held back because a later runner may still be refused, and a refusal
                        // takes precedence over this error.
                        sinPrecio = true;
                    }
                }
            }
            c.venta[k] += precio;
            c.comision[k] += precio * f.porcentaje / Decimal(100);
        }
        c.sumaTablaCasa += col.tablacasaDe(f);
    }
    // Every runner is checked for its price before a division is refused.
    if (sinPrecio)
        throw LiquidacionImposible("house share of a horse without price");

    const auto tandaDeLaCasa = [&](size_t k) {
        // When the house holds both the winner and the second horse in one tanda the count is 2:
        // marcaPorTanda accepts that tanda, the other form wants exactly one.
        return regla.marcaPorTanda ? c.casaGana[k] >= 1 : c.casaGana[k] == 1;
    };
    // Must be known before the pools are built, since deduccionSoloEnCasa depends on it.
    r.casoCasa = !c.empate && c.ganador != 0
                 && (tandaDeLaCasa(0) || tandaDeLaCasa(1) || parte.hay());
    for (size_t k = 0; k < 2; ++k) {
        // Rounding falls either on the commission or on the pool, and before the deduction. Sales
        // of 200 at 30 percent with a deduction of 10 give 200 - 60 - 10 = 130; an unsold tanda
        // under deducirSinVenta ends at -10.
        if (regla.redondearComision && redondear)
            c.comision[k] = redondearComision(c.comision[k]);
        c.pozo[k] = c.venta[k] - c.comision[k];
        if (!regla.redondearComision && redondear)
            c.pozo[k] = redondearComision(c.pozo[k]);
        if ((!c.venta[k].esCero() || regla.deducirSinVenta)
            && (!regla.deduccionSoloEnCasa || r.casoCasa || c.empate))
            c.pozo[k] -= centro.tablaz[a + k];
    }

    if (c.empate) {
        // The pools and the pot shared among every winning lot.
        const Decimal premio = c.pozo[0] + c.pozo[1] + c.pote;
        const int lotes = c.casaGana[0] + c.casaGana[1] + c.jugadorGana[0] + c.jugadorGana[1];
        const int casa = c.casaGana[0] + c.casaGana[1];
        if (lotes == 0)
            throw LiquidacionImposible("dead heat without a winning lot");
        // With a prize of 300 and four winning lots, one house lot takes 75. Two take 150, and the
        // house share in a player's horse is then applied to the other 150.
        if (casa > 0) {
            c.montoCasa = premio * Decimal(casa) / Decimal(lotes);
            if (casa == 2 && parte.hay())
                c.montoCasa += parte.de(premio / Decimal(2));
        }
    } else if (r.casoCasa) {
        // A share in a player's horse takes precedence over the tandas the house bought, and
        // applies to both pools and the pot together.
        if (parte.hay()) {
            c.montoCasa = parte.de(c.pozo[0] + c.pozo[1] + c.pote);
        } else if (regla.marcaPorTanda) {
            for (size_t k = 0; k < 2; ++k) {
                if (tandaDeLaCasa(k))
                    c.montoCasa += c.pozo[k];
            }
            c.montoCasa += c.pote;
        } else {
            Decimal reparto;
            // With poteCeroSinReparto an empty pot skips the division, so a race where no pool is
            // positive does not throw.
            if (!regla.poteCeroSinReparto || !c.pote.esCero()) {
                const int pagan = int(std::count_if(
                    c.pozo.begin(), c.pozo.end(), [](const Decimal &p) { return p > Decimal(); }));
                if (pagan == 0)
                    throw LiquidacionImposible("pot shared among no tanda");
                // Pools of 130 and 90 with a pot of 50 give 25 each, so a house owning the first
                // tanda gets 155. With pools of 130 and -10 only the first pays, and it would get
                // 180.
                reparto = c.pote / Decimal(pagan);
            }
            // The pot goes once, to the tandas that pay: the house takes a share of it only
            // with a tanda of its own whose pool pays.
            for (size_t k = 0; k < 2; ++k) {
                if (tandaDeLaCasa(k))
                    c.montoCasa += c.pozo[k] + (c.pozo[k] > Decimal() ? reparto : Decimal());
            }
        }
    }

    // Comes after the house amount, which therefore rests on the pools as they were before this
    // rounding; only the prize below uses the new values.
    if (!regla.redondearComision && redondear && regla.segundoRedondeo) {
        for (Decimal &p : c.pozo)
            p = redondearComision(p);
    }
    c.premio = c.pozo[0] + c.pozo[1] + c.pote;
    for (size_t k = 0; k < 2; ++k) {
        // The two forms differ when rows carry different rates: 100 at 30 and 100 at 20 add up to
        // 50 row by row, but to 40 at a reference rate of 20. The rate form also ignores any
        // rounding of the commission.
        const Decimal comision = regla.gananciaPorTasa
                                     ? ref.porcentaje * c.venta[k] / Decimal(100)
                                     : c.comision[k];
        c.ganancia += comision - c.compraCasa[k];
    }
    c.ganancia += c.montoCasa - c.pote;
    c.deudas = deudasTablaDosTablas(filas, tabla);
    return r;
}

ListaDeudas deudasTablaDosTablas(const std::vector<FilaRemate> &filas, int tabla)
{
    // Tandas are numbered from 1 here, unlike the array offsets used in the settlement.
    const int a = tabla == 0 ? 1 : 3;
    ReglaDeudas deudas;
    deudas.casa = CasaImpresa;
    deudas.conPrecioCero = true;
    return deudasCompradores(filas, {a, a + 1}, deudas);
}

std::optional<Decimal> premioTablaDosTablas(const CentroRemate &centro,
                                            const std::vector<FilaRemate> &filas, int tabla,
                                            const ReglaDosTablas &regla, bool marcas,
                                            bool redondear, Decimal CifrasHoja::*cifra)
{
    const CifrasHoja c =
        liquidarTablaDosTablas(centro, filas, tabla, regla, marcas, redondear).cifras;
    // Only a refused runner gives nullopt; LiquidacionImposible still reaches the caller.
    if (c.rechazada >= 0)
        return std::nullopt;
    return c.*cifra;
}

LiquidacionCentro escrituraDosTablas(CentroRemate centro, const std::vector<FilaRemate> &filas,
                                     const std::array<ReglaDosTablas, 2> &reglas, bool marcas,
                                     bool redondear)
{
    // As the boards settle: the two-table kind.
    centro.subastas = 2;
    LiquidacionCentro l = montosDeAmbasTablas(centro, filas);
    for (int t = 0; t < 2; ++t) {
        // A small table nobody bought has no runner to refuse: its house amount is 0, and the
        // big table's is written all the same.
        ReglaDosTablas regla = reglas[size_t(t)];
        if (t == 1)
            regla.revisarSinVenta = false;
        const CifrasHoja c =
            liquidarTablaDosTablas(centro, filas, t, regla, marcas, redondear).cifras;
        // The small table is settled last, so its refused row replaces the big table's.
        if (c.rechazada >= 0)
            l.filaRechazada = c.rechazada;
        (t == 0 ? l.montoCasa : l.montoCasa2) = c.montoCasa;
    }
    return l;
}

AmbasTablas liquidarAmbasTablas(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                const std::array<ReglaDosTablas, 2> &reglas, bool marcas,
                                bool redondear)
{
    AmbasTablas a;
    std::optional<LiquidacionImposible> imposible;
    for (size_t t = 0; t < 2; ++t) {
        try {
            a.tablas[t] = liquidarTablaDosTablas(centro, filas, int(t), reglas[t], marcas,
                                                 redondear);
        } catch (const LiquidacionImposible &e) {
            // Kept so that the other table is still settled and its refusal, if there is one, can
            // be reported instead.
            imposible = e;
        }
    }
    const int rg = a.tablas[0].cifras.rechazada;
    const int rc = a.tablas[1].cifras.rechazada;
    if (rg >= 0 || rc >= 0) {
        // The earlier row wins, and a tie goes to the big table: rows 4 and 2 report the small
        // table's 2, rows 3 and 3 the big table's 3.
        a.tablaRechazada = rg >= 0 && (rc < 0 || rg <= rc) ? 0 : 1;
        a.rechazada = a.tablaRechazada == 0 ? rg : rc;
    } else if (imposible) {
        throw *imposible;
    }
    return a;
}

} // namespace subasta
