/*
 * Settles one race of five tandas and turns the result into raw ticket text, graphical page lines
 * or rows for a local table. The static liquidar runs the settlement and leaves the rows and the
 * figures in a Salida5T, from which the two entry points at the end print or stage. The builders
 * in between take no connection, so the raw and the graphical form of a report work from the same
 * settled figures. The debts are the exception: each report works them out again from the rows.
 */
#include "subasta/impresos_5t.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

#include <numeric>

namespace subasta {

namespace {

// The labels the race reports keep out of the debtors ("Casa" too): the house's total.
const QStringList CasaDeudas{QStringLiteral("Casa"), QStringLiteral("casa"),
                             QStringLiteral("999"), QStringLiteral("CASA")};

ListaDeudas deudores(const std::vector<FilaRemate> &filas)
{
    // Both report forms take their debts from here, so the house labels and the tandas counted
    // cannot differ between them.
    ReglaDeudas r;
    r.casa = CasaDeudas;
    r.conPrecioCero = true;
    return deudasCompradores(filas, {1, 2, 3, 4, 5}, r);
}

QString num(const Decimal &d)
{
    return regional::texto(d);
}

QStringList encabezado(const EncabezadoImpreso &e)
{
    return {QStringLiteral("CENTRO HIPICO ") + e.centro,
            QStringLiteral("FECHA: ") + regional::fechaServidor(e.fecha),
            QStringLiteral("HORA: ") + regional::hora(e.hora),
            QStringLiteral("CARRERA: ") + QString::number(e.carrera)};
}

QStringList bloqueCaballo(const FilaRemate &f)
{
    // The name is appended after arg has run, so a percent sign in a horse's name is printed as it
    // stands.
    QStringList l{QStringLiteral("CABALLO : (%1)").arg(f.nu_caballo) + f.caballo};
    // Tandas are indexed from 0 but labelled from 1: mesa[0] and tabla[0] print as T1.
    for (size_t k = 0; k < 5; ++k)
        l << QStringLiteral("T%1 :   ").arg(k + 1) + f.mesa[k] + QStringLiteral("   ")
                 + num(f.tabla[k]);
    return l;
}

bool conCaballos(Variante5T v)
{
    return v == Variante5T::PorTickera;
}

bool conTotales(Variante5T v)
{
    // Stated as an exclusion, so a variant added later prints the totals block unless it is named
    // here.
    return v != Variante5T::SinTotales;
}

Decimal totalDeudores(const ListaDeudas &d)
{
    // The initial Decimal() makes the whole sum run in Decimal. An empty list would return that
    // start value, but both reports test for it first and leave the total blank.
    return std::accumulate(d.compradores.begin(), d.compradores.end(), Decimal(),
                           [](Decimal s, const Deuda &x) { return s + x.monto; });
}

// The rate on the gross less the house's own purchases, less the pot, plus the house amount.
Decimal ganancia(const Liquidacion5T &l)
{
    Decimal g = l.montoCasa - l.pote;
    // The rate applies to the whole gross and the house's purchases come off afterwards in full.
    // With montoCasa 50, pote 20, a rate of 30 and a single tanda that sold 1000, of which the
    // house bought 100, the result is 50 - 20 + 300 - 100 = 230.
    for (size_t k = 0; k < 5; ++k)
        g += l.porcentaje * l.venta[k] / Decimal(100) - l.compraCasa[k];
    return g;
}

// The totals block's tanda lines: "T1 : " and the amount, of the grosses or of the pools.
QStringList lineasTandas(const std::array<Decimal, 5> &montos)
{
    QStringList l;
    for (size_t k = 0; k < 5; ++k)
        l << QStringLiteral("T%1 : ").arg(k + 1) + regional::moneda(montos[k]);
    return l;
}

void lineas(ImpresoCrudo &p, const QStringList &textos)
{
    for (const QString &t : textos)
        p.linea(t);
}

void lineas(ImpresoGrafico &p, const QStringList &textos)
{
    for (const QString &t : textos)
        p.linea(t);
}

QStringList lineasRepartir(const EncabezadoImpreso &e, const Liquidacion5T &l)
{
    // The common head of both winners' lists; a line added here appears in the raw and in the
    // graphical form.
    QStringList t = encabezado(e);
    t << QStringLiteral("CABALLO GANADOR: %1").arg(l.ganador);
    return t;
}

} // namespace

// Prints the heading, the horses if the variant wants them, the debtors with their total, and then
// the settlement figures. reporteGrafico5T repeats this order by hand, so a change of content
// usually has to be made in both.
ImpresoCrudo reporteCrudo5T(Variante5T v, const EncabezadoImpreso &e,
                            const std::vector<FilaRemate> &filas, const Liquidacion5T &l)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("REPORTE REMATE"));
    lineas(p, encabezado(e));
    if (conCaballos(v)) {
        for (const FilaRemate &f : filas)
            lineas(p, bloqueCaballo(f));
    }
    const ListaDeudas d = deudores(filas);
    // The gap depends on the variant: three blank lines before the debtors when the totals follow,
    // one when they do not.
    p.blanco(conTotales(v) ? 3 : 1);
    for (const Deuda &x : d.compradores) {
        p.texto(x.comprador).columna(11).texto(QStringLiteral(" Debe ")).columna(25);
        p.numero(x.monto).finLinea();
    }
    p.blanco().linea(QString(40, u'-'));
    // Column 25 is the one used for each debt above, which keeps the total in line with them.
    p.texto(QStringLiteral("Total: ")).columna(25);
    // Without debtors the label stands alone instead of showing a zero; finLinea still closes the
    // line.
    if (!d.compradores.empty())
        p.numero(totalDeudores(d));
    p.finLinea();
    // SinTotales ends with the debtors' total; what follows is taken from the settlement, not from
    // the debts.
    if (!conTotales(v))
        return p;
    p.blanco();
    p.linea(QStringLiteral("MONTO JUGADO"));
    p.linea(QStringLiteral("CABALLO GANADOR: %1").arg(l.ganador));
    lineas(p, lineasTandas(l.venta));
    p.linea(QStringLiteral("MONTO A REPARTIR"));
    lineas(p, lineasTandas(l.pozos));
    p.linea(QStringLiteral("PREMIO TOTAL : ") + regional::moneda(premioTotal5T(l)));
    p.linea(QStringLiteral("MONTO CASA : ") + regional::moneda(l.montoCasa));
    p.linea(QStringLiteral("POTE: ") + regional::moneda(l.pote));
    // The profit is no field of the settlement as used here: ganancia derives it from the settled
    // figures each time, for both forms.
    p.linea(QStringLiteral("GANANCIA: ") + regional::moneda(ganancia(l)));
    p.linea(QStringLiteral("Porcentaje de la Jugada: ") + num(l.porcentaje));
    p.linea(QString(40, u'*'));
    p.blanco(3);
    p.avance().corte();
    return p;
}

// The graphical twin of reporteCrudo5T, built only from whole lines: it has no columns, so name,
// text and amount are joined into one string. It also differs in content, with a house purchases
// line and without the rate.
ImpresoGrafico reporteGrafico5T(Variante5T v, const EncabezadoImpreso &e,
                                const std::vector<FilaRemate> &filas, const Liquidacion5T &l)
{
    ImpresoGrafico p;
    p.linea(QStringLiteral("     REPORTE REMATE "));
    lineas(p, encabezado(e));
    if (conCaballos(v)) {
        for (const FilaRemate &f : filas)
            lineas(p, bloqueCaballo(f));
    }
    const ListaDeudas d = deudores(filas);
    // Lines with a single dot hold the vertical space that the raw form makes with blanco.
    if (conTotales(v))
        lineas(p, {QStringLiteral("."), QStringLiteral("."), QStringLiteral(".")});
    for (const Deuda &x : d.compradores)
        p.linea(x.comprador + QStringLiteral("   Debe   ") + num(x.monto));
    p.linea(QString(34, u'-'));
    // The same rule as in the raw form: no debtors, no figure after the label.
    p.linea(QStringLiteral("Total:  ")
            + (d.compradores.empty() ? QString() : num(totalDeudores(d))));
    p.linea(QStringLiteral("."));
    if (!conTotales(v))
        return p;
    p.linea(QStringLiteral("."));
    p.linea(QStringLiteral("MONTO JUGADO"));
    p.linea(QStringLiteral("CABALLO GANADOR: %1").arg(l.ganador));
    lineas(p, lineasTandas(l.venta));
    p.linea(QStringLiteral("MONTO A REPARTIR"));
    lineas(p, lineasTandas(l.pozos));
    const QString guiones(30, u'-');
    p.linea(guiones);
    p.linea(QStringLiteral("PREMIO : ") + regional::moneda(premioTotal5T(l)));
    p.linea(guiones);
    // d.casa comes from the debts' calculation, which keeps the house labels apart from the
    // buyers; the total printed above therefore does not include it.
    p.linea(QStringLiteral("CAB CASA : ") + regional::moneda(d.casa));
    p.linea(QStringLiteral("MONTO CASA : ") + regional::moneda(l.montoCasa));
    p.linea(QStringLiteral("POTE: ") + regional::moneda(l.pote));
    p.linea(QStringLiteral("GANANCIA: ") + regional::moneda(ganancia(l)));
    p.linea(guiones);
    return p;
}

ImpresoCrudo repartirCrudo5T(const EncabezadoImpreso &e, const Liquidacion5T &l)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("GANADORES REMATE"));
    lineas(p, lineasRepartir(e, l));
    // Each winner gets his own block with the column titles repeated. With no winners only the
    // head and the paper feed remain.
    for (const GanadorRepartir &g : l.ganadores) {
        p.blanco();
        p.linea(QStringLiteral("  JUGADOR        MONTO GANADOR     "));
        // The gap is a fixed eight spaces, so the amount moves with the length of the name.
        p.linea(QStringLiteral("  ") + g.comprador + QString(8, u' ')
                + num(premioRepartir(l, g)));
    }
    p.blanco(6);
    p.avance();
    return p;
}

ImpresoGrafico repartirGrafico5T(const EncabezadoImpreso &e, const Liquidacion5T &l)
{
    ImpresoGrafico p;
    p.linea(QStringLiteral("     GANADORES REMATE "));
    lineas(p, lineasRepartir(e, l));
    for (const GanadorRepartir &g : l.ganadores) {
        p.linea(QStringLiteral("."));
        p.linea(QStringLiteral("  JUGADOR        MONTO GANADOR     "));
        p.linea(QStringLiteral("  ") + g.comprador + QString(8, u' ')
                + num(premioRepartir(l, g)));
    }
    return p;
}

// The order here is a contract with filasHoja5T, which pushes its values by position: 29 columns,
// with tabla and mesa alternating per tanda, and then the commission columns for five tandas. A
// column added or moved here must be added or moved there too.
QStringList columnasHoja5T()
{
    QStringList c{QStringLiteral("numero"), QStringLiteral("carrera"), QStringLiteral("fecha"),
                  QStringLiteral("caballo")};
    for (int k = 1; k <= 5; ++k)
        c << QStringLiteral("tabla%1").arg(k) << QStringLiteral("mesa%1").arg(k);
    c << QStringLiteral("pote") << QStringLiteral("porcentaje");
    for (int k = 1; k <= 5; ++k)
        c << QStringLiteral("casa%1").arg(k);
    c << QStringLiteral("tablazo");
    for (int k = 1; k <= 4; ++k)
        c << QStringLiteral("tablaz%1").arg(k);
    c << QStringLiteral("montocasa") << QStringLiteral("caballocasa")
      << QStringLiteral("centrohipico");
    return c + columnasComisionHoja(5);
}

std::vector<odbc::Parametros> filasHoja5T(const EncabezadoImpreso &e,
                                          const std::vector<FilaRemate> &filas,
                                          const std::array<Decimal, 4> &tablaz,
                                          const Liquidacion5T &l)
{
    // The sheet shows a tanda's deduction only when the tanda sold something.
    std::array<Decimal, 4> deducciones{};
    // Four passes, not five: tablaz holds four values and the sheet has columns tablaz1 to
    // tablaz4.
    for (size_t k = 0; k < 4; ++k)
        deducciones[k] = l.venta[k].esCero() ? Decimal() : tablaz[k];
    // The sheet shows the house amount only when the settlement set ramaCasa; otherwise the column
    // holds the default Decimal.
    const Decimal montoCasa = l.ramaCasa ? l.montoCasa : Decimal();
    // The board never rounds its five-tanda pools.
    const std::array<ComisionHoja, 5> comisiones = comisionesHoja(filas, false);
    const QString fecha = regional::fechaServidor(e.fecha);
    std::vector<odbc::Parametros> r;
    r.reserve(filas.size());
    for (const FilaRemate &f : filas) {
        odbc::Parametros v{f.nu_caballo, e.carrera, fecha, f.caballo};
        for (size_t k = 0; k < 5; ++k) {
            v.emplace_back(f.tabla[k]);
            v.emplace_back(f.mesa[k]);
        }
        // The pot the settlement pays: 0 on every row when it forfeits it.
        v.emplace_back(l.pote);
        // This rate is the row's own, while the printed report uses the settlement's.
        v.emplace_back(f.porcentaje);
        // Fills casa1 to casa5 with what the house paid for this horse. If mesa[2] is a house
        // label and tabla[2] is 80, casa3 gets 80, and a tanda bought by someone else gets the
        // default Decimal.
        for (size_t k = 0; k < 5; ++k)
            v.emplace_back(esCompradorCasa(f.mesa[k]) ? f.tabla[k] : Decimal());
        v.emplace_back(e.tablazo);
        for (const Decimal &d : deducciones)
            v.emplace_back(d);
        v.emplace_back(montoCasa);
        v.emplace_back(l.ganador);
        v.emplace_back(e.centro);
        agregarComisionHoja(v, comisiones, 5);
        r.push_back(std::move(v));
    }
    return r;
}

namespace {

// Runs the settlement for both entry points. resultado starts as Fallo, so either exception
// returns that result with no rows. The figures arrive through the rule, which is handed
// s.liquidacion; only the rows are copied from the returned settlement.
Salida5T liquidar(odbc::Conexion &cn, Variante5T variante, const PeticionCarrera5T &p)
{
    Salida5T s;
    const EncabezadoImpreso &e = p.encabezado;
    try {
        const LiquidacionCentro c =
            liquidarConRegla(cn, p.centro, e.fecha, e.carrera,
                             reglaLiquidacion5T(variante, s.liquidacion), p.guardar);
        s.filas = c.filas;
    } catch (const odbc::ErrorBD &) {
        return s;
    } catch (const LiquidacionImposible &) {
        // The rule divides nothing; kept for the runner's contract.
        return s;
    }
    // Having no rows is no error, but it must be told apart from Hecha, because
    // liquidarEImprimir5T prints only on Hecha.
    s.resultado = s.filas.empty() ? Salida5T::Resultado::SinFilas : Salida5T::Resultado::Hecha;
    return s;
}

} // namespace

// The settlement is finished before any printing starts. A printing failure is therefore reported
// in impresion alone, and resultado stays Hecha.
Salida5T liquidarEImprimir5T(odbc::Conexion &cn, Variante5T variante, const PeticionCarrera5T &p)
{
    Salida5T s = liquidar(cn, variante, p);
    if (s.resultado != Salida5T::Resultado::Hecha)
        return s;
    CanalImpresion::actual().resolverPuerto();
    const EncabezadoImpreso &e = p.encabezado;
    // ARepartir prints the winners' list, and other variants print the race report. Both forms are
    // passed as callables that capture s and e by reference, so they must run before this function
    // returns.
    if (variante == Variante5T::ARepartir)
        s.impresion = imprimirSegunCanal([&] { return repartirCrudo5T(e, s.liquidacion); },
                                         [&] { return repartirGrafico5T(e, s.liquidacion); });
    else
        s.impresion = imprimirSegunCanal(
            [&] { return reporteCrudo5T(variante, e, s.filas, s.liquidacion); },
            [&] { return reporteGrafico5T(variante, e, s.filas, s.liquidacion); });
    return s;
}

Salida5T hojaCarrera5T(odbc::Conexion &cn, odbc::Conexion &local, const PeticionCarrera5T &p)
{
    Salida5T s = liquidar(cn, Variante5T::Hoja, p);
    // Only Fallo stops here. A race without rows goes on with an empty row list and keeps SinFilas
    // as its result.
    if (s.resultado == Salida5T::Resultado::Fallo)
        return s;
    try {
        preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"), columnasHoja5T(),
                              filasHoja5T(p.encabezado, s.filas, p.centro.tablaz,
                                          s.liquidacion));
    } catch (const odbc::ErrorBD &) {
        // The settlement ran on the other connection and is not undone by this failure; the
        // separate result lets the caller tell the two cases apart.
        s.resultado = Salida5T::Resultado::FalloLocal;
    }
    return s;
}

} // namespace subasta
