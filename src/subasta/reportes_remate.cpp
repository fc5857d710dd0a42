/*
 * Settles one auction race from its rows and builds the printed sheet and the day report from the
 * same kind of figures. calcularCarreraRemate does the arithmetic without a database: it checks
 * prices, counts winning purchases, forms the pools, derives the house amounts and closes each
 * table. reglaCarreraRemate wraps it for the settlement runner, and Liquidar_Carrera_Remate turns
 * the runner's exceptions into a result. hojaDeLaCarrera repeats the calculation for a single
 * table. The day report does not settle anything; it rearranges what calcularDia returns into
 * lines and totals.
 */
#include "subasta/reportes_remate.h"

#include "plataforma/odbc/conexion.h"
#include "subasta/dia_remate.h"
#include "subasta/reglas_remate.h"

#include <algorithm>

namespace subasta {

namespace {

// The two refusal texts must stay different, because hojaDeLaCarrera finds the refused table by
// comparing the message with SinPrecioChica.
const QString SinPrecioGrande = QStringLiteral(
    "No se puede dejar caballos en blanco en la tabla grande,verifique la informacion");
const QString SinPrecioChica = QStringLiteral(
    "No se puede dejar caballos en blanco en la tablita,verifique la informacion");
const QString DivisionImposible = QStringLiteral(
    "No se puede liquidar esta carrera: un pote no tiene tanda con pozo entre las que "
    "repartirse, un empate no tiene compras ganadoras o la casa comparte un caballo sin "
    "precio. No se guardó nada.");

// The tanda columns of a table (0-based), the covered ones left out.
std::vector<size_t> columnasDe(const TablaTablero &t)
{
    // Design columns count from 1 and 0 marks a covered tanda, so column 3 becomes index 2 and a
    // covered one never reaches the row arrays.
    std::vector<size_t> c;
    for (const TandaTabla &tanda : t.tandas) {
        if (tanda.columna > 0)
            c.push_back(size_t(tanda.columna - 1));
    }
    return c;
}

// A pot shared among the tandas whose pool pays: nothing to share needs no tanda.
Decimal reparto(const Decimal &pote, int tandas)
{
    // The zero test comes first so that a race without a pot does not fail when no pool pays. A
    // pot of 100 among 2 tandas gives 50 each.
    if (pote.esCero())
        return {};
    if (tandas == 0)
        throw LiquidacionImposible("pot shared among no pool");
    return pote / Decimal(tandas);
}

// What one table is, for the rule.
struct Tabla
{
    const TablaTablero *diseno = nullptr;
    std::vector<size_t> columnas;
    bool chica = false;     // the small table: its dead-heat partner counts for the house only
    bool marca = false;     // its winner was invalidated on it: the horse placed second wins
    bool enUso = true;      // a runner has a price in its first tanda
    ParteCasa parte;        // the house's share of the winner
    Decimal pote;           // the race's first row's
    int ganador = 0;        // the first row's winner of the table
};

} // namespace

// Works in passes that depend on each other: set up the tables, walk the runners, form the pools,
// settle, close the figures. A refused runner ends it after the second pass, and an impossible
// division leaves by exception.
LiquidacionCarrera calcularCarreraRemate(const CentroRemate &centro,
                                         const std::vector<FilaRemate> &filas,
                                         const OpcionesCarreraRemate &opciones)
{
    const DisenoTablero &d = opciones.diseno ? *opciones.diseno : diseno2T();
    LiquidacionCarrera r;
    LiquidacionCentro &l = r.centro;
    l.grupo = centro.grupo;
    l.filas = filas;
    l.conFilas = !filas.empty();
    // The winner is an input of this settlement, so the runner is told not to write it.
    l.escribeGanador = false;
    r.resultado = filas.empty() ? LiquidacionCarrera::Resultado::SinFilas
                                : LiquidacionCarrera::Resultado::Liquidada;

    // Race-wide values such as the winner and the pots are taken from the first row. A race
    // without rows uses a default row, which lets the closing figures still be built.
    const FilaRemate primera = filas.empty() ? FilaRemate() : filas.front();
    const int w = primera.win;
    l.ganador = w;

    std::vector<Tabla> tablas;
    for (int i = 0; i < d.numeroTablas(); ++i) {
        Tabla t;
        t.diseno = &d.tabla(i);
        t.columnas = columnasDe(*t.diseno);
        t.chica = i > 0;
        t.pote = t.diseno->poteDe(primera);
        for (const FilaRemate &f : filas) {
            // The mark needs a known winner, that horse's own row, no dead heat and an
            // invalidation on this very table, so one table can pay the second horse while the
            // other pays the first.
            if (w != 0 && f.nu_caballo == w && f.win2 == 0 && t.diseno->invalidadoDe(f) == 1)
                t.marca = true;
        }
        // A small table with no price at all in its first tanda was not played, and its blanks
        // must not block the race. The big table always counts as in use.
        if (t.chica && !t.columnas.empty()) {
            t.enUso = std::any_of(filas.begin(), filas.end(), [&](const FilaRemate &f) {
                return f.tabla[t.columnas.front()] > Decimal();
            });
        }
        t.ganador = t.marca ? primera.segundolugar : primera.win;
        tablas.push_back(std::move(t));
    }

    // Rows before a refused one have already been added to the report lines; the refused row and
    // those after it are not.
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        // A runner left without a price on a table in use stops the settlement here.
        for (size_t k = 0; k < tablas.size(); ++k) {
            const Tabla &t = tablas[k];
            if (!t.enUso || t.columnas.empty())
                continue;
            // Only the first tanda is examined. A retired runner, or one invalidated on this
            // table, may stay without a price.
            if (f.tabla[t.columnas.front()] <= Decimal() && t.diseno->invalidadoDe(f) == 0
                && f.retirado == 0) {
                // Returning here leaves the tanda totals and closing figures unfilled, so a caller
                // must look at the result or filaRechazada before indexing `cifras`.
                r.resultado = LiquidacionCarrera::Resultado::SinPrecio;
                r.mensaje = k == 0 ? SinPrecioGrande : SinPrecioChica;
                l.filaRechazada = int(i);
                return r;
            }
        }
        for (Tabla &t : tablas) {
            const int ganador = t.marca ? f.segundolugar : f.win;
            // Only the row of the second winner is the dead-heat partner. On the small table it
            // counts for a house purchase but not for a player's.
            const bool empate = f.win2 > 0 && f.nu_caballo == f.win2;
            const bool ganaCasa = f.nu_caballo == ganador || empate;
            const bool ganaJugador = f.nu_caballo == ganador || (empate && !t.chica);
            // The runner's price over all the table's tandas, say 100 + 80 = 180, is the base on
            // which the house's share is fixed.
            Decimal precio;
            for (size_t c : t.columnas)
                precio += f.tabla[c];
            for (size_t c : t.columnas) {
                if (esCompradorCasa(f.mesa[c])) {
                    if (ganaCasa)
                        ++r.casaGanadora[c];
                } else if (ganaJugador) {
                    // The house can hold part of a horse that a player bought. That share is
                    // recorded only on a winning row, and settling the table later gives it
                    // precedence over the house's own purchases.
                    ++r.jugadorGanador[c];
                    if (t.diseno->tablacasaDe(f) > Decimal())
                        t.parte.fijar(t.diseno->tablacasaDe(f), precio);
                }
            }
        }
        RenglonRemate renglon;
        renglon.posicion = int(i) + 1;
        renglon.caballo = f.caballo;
        renglon.tabla = f.tabla;
        renglon.mesa = f.mesa;
        r.renglones.push_back(std::move(renglon));
    }

    // Commissions and pools, rounded as the board rounds, then each tanda's deduction.
    r.tandas = totalesTandas(filas);
    // Rounding has to come before the deductions: a pool with its deduction already taken would
    // round to a different figure.
    for (TotalTanda &t : r.tandas) {
        if (opciones.redondear) {
            t.comision = redondearComision(t.comision);
            t.pozo = redondearComision(t.pozo);
        }
    }
    // `deduccion` counts from 1 and 0 means none. A pool of 500 with a deduction of 20 ends as
    // 480; one that ends at zero or below no longer counts as paying.
    for (const Tabla &t : tablas) {
        for (const TandaTabla &tanda : t.diseno->tandas) {
            if (tanda.columna > 0 && tanda.deduccion > 0)
                r.tandas[size_t(tanda.columna - 1)].pozo -= centro.tablaz[size_t(tanda.deduccion
                                                                                 - 1)];
        }
    }
    for (size_t c = 0; c < 5; ++c)
        l.pozos[c] = r.tandas[c].pozo;

    // Ambas makes both flags true. A table left out keeps a house amount of 0 in its closing
    // figures, and its write flags are not set.
    const bool liquidarGrande = opciones.tablas != TablasLiquidar::Chica;
    const bool liquidarChica = opciones.tablas != TablasLiquidar::Grande;
    std::vector<Decimal> montos(tablas.size());
    for (size_t k = 0; k < tablas.size() && !filas.empty(); ++k) {
        const Tabla &t = tablas[k];
        // The result has amounts and pots for two tables only, so a third table of a design is not
        // settled here and just gets closing figures.
        if (!(k == 0 ? liquidarGrande : liquidarChica) || k > 1)
            continue;
        Decimal pozos;
        int pagan = 0;
        int casa = 0;
        int jugador = 0;
        bool casaUna = false;
        for (size_t c : t.columnas) {
            pozos += r.tandas[c].pozo;
            // Counts the pools still above zero after the deductions; this is the number of parts
            // the pot is split into.
            pagan += r.tandas[c].pozo > Decimal() ? 1 : 0;
            casa += r.casaGanadora[c];
            jugador += r.jugadorGanador[c];
            // True once some tanda has exactly one winning purchase by the house, which is the
            // case the per-tanda payment below handles.
            casaUna = casaUna || r.casaGanadora[c] == 1;
        }
        Decimal monto;
        bool conPote = true;
        // With pools of 900, a pot of 100, one house purchase and three by players, the house gets
        // 1000 * 1 / 4 = 250. Only the big table is settled this way; the small one goes on to the
        // branches below.
        if (k == 0 && primera.win2 > 0) {
            // Dead heat: the pools and the pot are shared among every winning purchase.
            const Decimal total = pozos + t.pote;
            const int compras = casa + jugador;
            // This test protects the division that follows and applies even when there is no money
            // to share.
            if (compras == 0)
                throw LiquidacionImposible("dead heat without a winning purchase");
            if (casa > 0) {
                monto = total * Decimal(casa) / Decimal(compras);
                // With two house purchases, a recorded share in a player's horse is added on top,
                // worked out on half the total.
                if (casa == 2 && t.parte.hay())
                    monto += t.parte.de(total / Decimal(2));
            }
        } else if ((casaUna || t.parte.hay()) && t.ganador != 0) {
            // A recorded share is applied to all the table's pools plus the pot, and the purchases
            // by tanda are then not looked at.
            if (t.parte.hay()) {
                monto = t.parte.de(pozos + t.pote);
            } else {
                // The pot goes once, to the tandas that pay: the house takes a share of it
                // only with a tanda of its own whose pool pays.
                const Decimal parte = reparto(t.pote, pagan);
                // With a pot of 100 and pools of 300 and 200 that both pay, a house that bought
                // the winner in the first tanda gets 300 + 50 = 350.
                for (size_t c : t.columnas) {
                    if (r.casaGanadora[c] == 1)
                        monto += r.tandas[c].pozo + (r.tandas[c].pozo > Decimal() ? parte
                                                                                  : Decimal());
                }
            }
        } else {
            conPote = false; // the house amount is 0 and the pot stays as it is
        }
        // Kept apart from the write fields so that the closing figures can use it whichever tables
        // were settled.
        montos[k] = monto;
        if (k == 0) {
            l.cantTablas = pagan;
            l.escribioGrande = true;
            l.escribePote = conPote;
            l.montoCasa = monto;
            l.pote = t.pote;
        } else {
            l.escribioChica = true;
            l.escribePote2 = conPote;
            l.montoCasa2 = monto;
            l.pote2 = t.pote;
        }
    }

    // The closing figures of every table, also of a race without rows.
    for (size_t k = 0; k < tablas.size(); ++k) {
        const Tabla &t = tablas[k];
        CifrasTabla c;
        for (size_t col : t.columnas) {
            c.venta += r.tandas[col].venta;
            c.comision += r.tandas[col].comision;
            c.compraCasa += r.tandas[col].compraCasa;
        }
        // Sums the same deductions that were taken from the pools, so the gain below charges them
        // once as a cost.
        for (const TandaTabla &tanda : t.diseno->tandas) {
            if (tanda.columna > 0 && tanda.deduccion > 0)
                c.tablazo += centro.tablaz[size_t(tanda.deduccion - 1)];
        }
        // Sales 1000, commission 300, house purchases 100, pot 50, deductions 20 and no house
        // amount give 900 to collect, a prize of 50 + 1000 - 300 = 750 and a gain of 300 - 50 - 20
        // - 100 = 130.
        c.porCobrar = c.venta - c.compraCasa;
        c.pote = t.pote;
        c.montoCasa = montos[k];
        c.premio = c.pote + c.venta - c.comision;
        c.ganancia = c.comision - c.pote + c.montoCasa - c.tablazo - c.compraCasa;
        r.cifras.push_back(c);
    }
    return r;
}

// The returned rule copies the options but refers to `salida`, so `salida` must live as long as
// the rule. The copy holds just the pointer to the design, which has to stay alive as well.
ReglaLiquidacion reglaCarreraRemate(const OpcionesCarreraRemate &opciones,
                                    LiquidacionCarrera &salida)
{
    return [opciones, &salida](const CentroRemate &c, const std::vector<FilaRemate> &filas) {
        // Resetting first means that a calculation that throws leaves a default result, not the
        // figures of an earlier run.
        salida = LiquidacionCarrera();
        salida = calcularCarreraRemate(c, filas, opciones);
        return salida.centro;
    };
}

// The result arrives in `r` through the rule's reference, not as a return value of the runner, so
// what the rule found is still there when an exception ends the run.
LiquidacionCarrera Liquidar_Carrera_Remate(odbc::Conexion &cn, const CentroRemate &centro,
                                           const QDate &fecha, int carrera,
                                           const OpcionesCarreraRemate &opciones, bool guardar)
{
    LiquidacionCarrera r;
    try {
        liquidarConRegla(cn, centro, fecha, carrera, reglaCarreraRemate(opciones, r), guardar);
    } catch (const LiquidacionImposible &) {
        // A missing price already reported by the rule keeps its own message. If the rule itself
        // threw, `r` is back at its default and becomes Imposible here.
        if (r.resultado != LiquidacionCarrera::Resultado::SinPrecio) {
            r.resultado = LiquidacionCarrera::Resultado::Imposible;
            r.mensaje = DivisionImposible;
        }
    } catch (const odbc::ErrorBD &) {
        // Replaces even a Liquidada left by the rule, because a statement that fails afterwards
        // means nothing was written.
        r.resultado = LiquidacionCarrera::Resultado::Fallo;
    }
    return r;
}

// Calculates afresh from the rows and stores nothing. The exception for an impossible division is
// not caught here, so the caller has to handle it.
CifrasHoja hojaDeLaCarrera(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           int tabla, const OpcionesCarreraRemate &opciones, bool marcas)
{
    const LiquidacionCarrera l = calcularCarreraRemate(centro, filas, opciones);
    CifrasHoja c;
    c.filas = filas;
    c.rechazada = l.centro.filaRechazada;
    // Index 1 is the small table; any other refusal text means the big one.
    if (c.rechazada >= 0)
        c.tablaRechazada = l.mensaje == SinPrecioChica ? 1 : 0;
    // Must come before `cifras` is indexed, since a refused race has none. The rows and the
    // refused position are already set for the caller.
    if (filas.empty() || c.rechazada >= 0)
        return c;
    const size_t t = tabla == 0 ? 0 : 1;
    const FilaRemate &primera = filas.front();
    // `marcas` affects just the winner printed here; the amounts already follow an invalidated
    // winner whatever its value.
    c.ganador = marcas && ganadorInvalidado(filas, tabla, primera.win) ? primera.segundolugar
                                                                       : primera.win;
    c.empate = t == 0 && primera.win2 > 0;
    const DisenoTablero &d = opciones.diseno ? *opciones.diseno : diseno2T();
    const std::vector<size_t> cols = columnasDe(d.tabla(int(t)));
    // The sheet has room for two tandas per table. A table with a single uncovered tanda leaves
    // the second place at its default.
    for (size_t k = 0; k < 2 && k < cols.size(); ++k) {
        const TotalTanda &tanda = l.tandas[cols[k]];
        c.venta[k] = tanda.venta;
        c.comision[k] = tanda.comision;
        c.pozo[k] = tanda.pozo;
        c.compraCasa[k] = tanda.compraCasa;
        c.casaGana[k] = l.casaGanadora[cols[k]];
        c.jugadorGana[k] = l.jugadorGanador[cols[k]];
    }
    for (const FilaRemate &f : filas)
        c.sumaTablaCasa += t == 0 ? f.tablacasa : f.tablacasa2;
    const CifrasTabla &cifras = l.cifras[t];
    c.pote = cifras.pote;
    c.montoCasa = cifras.montoCasa;
    c.premio = cifras.premio;
    c.ganancia = cifras.ganancia;
    c.deudas = deudasTablaDosTablas(filas, tabla);
    return c;
}

// ---- The day's auctions ------------------------------------------------------------------

ReporteDiaRemate calcularReporteDia(std::vector<CarreraDelDia> carreras,
                                    const ParametrosDiaRemate &p)
{
    // The sheet's figures of the two tables, listing a race whose first tanda of either table
    // earned commission.
    OpcionesDia o = opcionesHojaDia(VarianteDia::DosTablas, p);
    // Replaces the listing criterion that the two-table sheet options came with, so the choice of
    // listed races is this report's own.
    o.criterio = CriterioDia::ComisionPrimeraTanda;
    DiaRemate dia = calcularDia(std::move(carreras), o);

    ReporteDiaRemate rep;
    // The total of the four deductions is for the day's totals; the line of the big table shows
    // the first two only.
    const Decimal tablazoDia = p.tablaz[0] + p.tablaz[1] + p.tablaz[2] + p.tablaz[3];
    // Each table's line shows its own deductions, as its race report does.
    const Decimal tablazoGrande = p.tablaz[0] + p.tablaz[1];
    // The rows are moved out of each race, so `cd.filas` must not be read after this loop has
    // taken it.
    for (CarreraDia &cd : dia.carreras) {
        const CifrasTablaDia &g = cd.tablas[0];
        const CifrasTablaDia &t = cd.tablas[1];
        CarreraDiaRemate c;
        c.carrera = cd.carrera;
        c.filas = std::move(cd.filas);
        for (size_t k = 0; k < 4; ++k) {
            c.comision[k] = cd.comision[k];
            c.compraCasa[k] = cd.compraCasa[k];
            c.por[k] = cd.ganancia[k];
        }
        c.ventaGrande = g.venta;
        c.ventaChica = t.venta;
        c.casaGrande = g.casa;
        c.casaChica = t.casa;
        c.comisionGrande = g.comision;
        c.comisionChica = t.comision;
        c.premioGrande = g.premios;
        c.premioChica = t.premios;
        c.gananciaGrande = g.ganancia;
        c.gananciaChica = t.ganancia;
        c.tablazo = t.tablazo;
        c.pote = g.pote;
        c.pote2 = t.pote;
        c.montoCasa = g.montoCasa;
        c.montoCasa2 = t.montoCasa;
        c.listada = cd.tomada;

        // A race that is not listed still goes into `rep.carreras`, but adds no line and nothing
        // to the totals.
        if (c.listada) {
            rep.hayCarreras = true;
            const QString numero = QString::number(c.carrera);
            rep.lineas.push_back({numero,
                                  {c.ventaGrande, c.comisionGrande, c.por[0], c.por[1],
                                   c.por[2], c.por[3], c.casaGrande, c.premioGrande,
                                   c.montoCasa, tablazoGrande, c.pote, c.gananciaGrande}});
            // Race 5 gets a second line "5P" only if its small table sold something.
            if (c.ventaChica > Decimal())
                rep.lineas.push_back({numero + u'P',
                                      {c.ventaChica, c.comisionChica, c.por[0], c.por[1],
                                       c.por[2], c.por[3], c.casaChica, c.premioChica,
                                       c.montoCasa2, c.tablazo, c.pote2, c.gananciaChica}});
            // Both lines of a race repeat the four per-tanda gains, so the totals are built from
            // the race and not by adding lines, which would count those gains twice. All four
            // deductions are added for each listed race, even without sales on the small table:
            // with 40 in deductions, three listed races total 120.
            const std::array<Decimal, 12> suma{c.ventaGrande + c.ventaChica,
                                               c.comisionGrande + c.comisionChica,
                                               c.por[0],
                                               c.por[1],
                                               c.por[2],
                                               c.por[3],
                                               c.casaGrande + c.casaChica,
                                               c.premioGrande + c.premioChica,
                                               c.montoCasa + c.montoCasa2,
                                               tablazoDia,
                                               c.pote + c.pote2,
                                               c.gananciaGrande + c.gananciaChica};
            for (size_t k = 0; k < suma.size(); ++k)
                rep.totales[k] += suma[k];
        }
        // The move comes last because the lines and totals above still read `c`.
        rep.carreras.push_back(std::move(c));
    }
    return rep;
}

// The date goes to the query as ISO text, such as 2024-03-09. A database error passes through to
// the caller.
ReporteDiaRemate leerReporteDia(odbc::Conexion &cn, const QString &grupo, const QDate &fecha,
                                const ParametrosDiaRemate &parametros)
{
    return calcularReporteDia(leerFilasDia(cn, grupo, fecha.toString(Qt::ISODate)), parametros);
}

} // namespace subasta
