/*
 * Settles one table of a race and lays the figures out as a ticket-printer sheet, raw or
 * graphical. A HojaLiquidacion carries the choices that tell one sheet from another, so the small
 * builders only fill in settings and one path serves them all. imprimirHoja hands a rule to the
 * settlement runner; the rule calculates on the locked rows, keeps the figures and says which
 * columns to store. hojaCruda or hojaGrafica then lays out those same figures, so paper and
 * database come from one calculation. A refused race still prints its partial sheet, with nothing
 * written.
 */
#include "subasta/impresos_remate.h"

#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "subasta/reglas_remate.h"

#include <algorithm>

namespace subasta {

namespace {

// Index 0 is the big table and 1 the small one. mensajeSinPrecio and imprimirHoja both choose by
// that index, so the order of the two texts matters.
const QString SinPrecio[2] = {
    QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique la "
                   "informacion"),
    QStringLiteral("No se puede dejar caballos en blanco en la tablita,verifique la "
                   "informacion")};
// Shown for a LiquidacionImposible that came without a refused horse. The exception's own text is
// not read, so the message lists the possible causes together.
const QString NoSePuedeDividir = QStringLiteral(
    "No se puede liquidar esta tabla: el pote no tiene tanda con pozo entre las que "
    "repartirse, el empate no tiene compras ganadoras o la casa comparte un caballo sin "
    "precio. No se guardó ni se imprimió nada.");

// The widths belong to the layouts: 40 under the debts of the raw sheet, 34 under those of the
// graphical page, 30 at the foot of both and around the prize on the page.
const QString Guiones40(40, u'-');
const QString Guiones34(34, u'-');
const QString Guiones30(30, u'-');

// The first tanda column (0-based) of a table: 0 the big table, 2 the small one.
size_t primeraColumna(int tabla)
{
    return tabla == 0 ? 0 : 2;
}

QString plano(const Decimal &v)
{
    return regional::texto(v);
}

QString etiqueta(int n, const QString &relleno)
{
    // The filler sets the gap after the colon: n = 3 with one space gives "T3 : ", and with three
    // spaces the wider gap of the horse blocks.
    return QStringLiteral("T%1 :").arg(n) + relleno;
}

// The debts printed (every entry but the house's) and their total.
Decimal totalListado(const ListaDeudas &d)
{
    Decimal total;
    for (const Deuda &x : d.compradores)
        total += x.monto;
    return total;
}

} // namespace

void encabezadoCrudo(ImpresoCrudo &p, const QString &titulo, const EncabezadoImpreso &e,
                     bool conCarrera)
{
    p.titulo(titulo)
        .linea(QStringLiteral("CENTRO HIPICO ") + e.centro)
        .linea(QStringLiteral("FECHA: ") + e.fecha.toString(Qt::ISODate))
        .linea(QStringLiteral("HORA: ") + regional::hora(e.hora));
    if (conCarrera)
        p.linea(QStringLiteral("CARRERA: ") + QString::number(e.carrera));
}

namespace {

// The horses printed before the refused one (all of them when none was refused).
size_t caballosImpresos(const CifrasHoja &c)
{
    // rechazada is an index into filas, so it is also the number of horses before the refused one:
    // 2 means that rows 0 and 1 are printed and row 2 is not.
    return c.rechazada >= 0 ? size_t(c.rechazada) : c.filas.size();
}

// The three lines of a horse: its number and name, its two purchases.
QStringList lineasCaballo(const FilaRemate &f, const HojaLiquidacion &h)
{
    // The columns come from the table and the labels from the sheet's setting, independently. The
    // small table reads columns 2 and 3, which print as T3 and T4 when etiquetaCaballo is 3, but
    // as T1 and T2 when it keeps its default of 1.
    const size_t a = primeraColumna(h.tabla);
    return {QStringLiteral("CABALLO : (%1)").arg(f.nu_caballo) + f.caballo,
            etiqueta(h.etiquetaCaballo, QStringLiteral("   ")) + f.mesa[a] + QStringLiteral("   ")
                + plano(f.tabla[a]),
            etiqueta(h.etiquetaCaballo + 1, QStringLiteral("   ")) + f.mesa[a + 1]
                + QStringLiteral("   ") + plano(f.tabla[a + 1])};
}

// The horse blocks of a sheet that prints them, up to the refused horse.
QStringList lineasCaballos(const HojaLiquidacion &h, const CifrasHoja &c)
{
    QStringList l;
    if (h.porCaballo) {
        for (size_t i = 0; i < caballosImpresos(c); ++i)
            l += lineasCaballo(c.filas[i], h);
    }
    return l;
}

} // namespace

QString mensajeSinPrecio(int tabla)
{
    return SinPrecio[tabla == 0 ? 0 : 1];
}

// ---- The family of sheets ---------------------------------------------------------------------

namespace {

// A sheet of the race report frame: the big table's titled "TG", the small one's "PEQUEÑO",
// each with its own tanda labels.
HojaLiquidacion hojaDelMarco(int tabla, bool porCaballo, bool deducirSinVenta)
{
    HojaLiquidacion h;
    h.tabla = tabla;
    h.titulo = tabla == 0 ? QStringLiteral("REPORTE REMATE TG")
                          : QStringLiteral("REPORTE REMATE PEQUEÑO");
    h.tituloGrafico = QString(5, u' ') + h.titulo;
    // Big table sheets count their labels from T1 and small table ones from T3, in the horse
    // blocks and in the closing figures alike.
    h.etiquetaCaballo = tabla == 0 ? 1 : 3;
    h.etiquetaCierre = h.etiquetaCaballo;
    h.porCaballo = porCaballo;
    h.regla.deducirSinVenta = deducirSinVenta;
    return h;
}

} // namespace

HojaLiquidacion hojaCompletaGrande()
{
    // deducirSinVenta does not follow from the form of the sheet: it is off for the big table's
    // complete sheet and on for its summary, and the other way round for the small table. Keep it
    // as a setting of each sheet instead of deriving it from porCaballo.
    return hojaDelMarco(0, true, false);
}

HojaLiquidacion hojaResumidaGrande()
{
    return hojaDelMarco(0, false, true);
}

HojaLiquidacion hojaCompletaChica()
{
    return hojaDelMarco(1, true, true);
}

HojaLiquidacion hojaResumidaChica()
{
    return hojaDelMarco(1, false, false);
}

HojaLiquidacion hojaIcono(int tabla)
{
    HojaLiquidacion h;
    // Any table number but 0 becomes 1, so the later tests against 0 and the title agree. The
    // labels keep their defaults, so the small table prints here as T1 and T2.
    h.tabla = tabla == 0 ? 0 : 1;
    h.titulo = h.tabla == 0 ? QStringLiteral("REPORTE REMATE TG") : QStringLiteral("REPORTE REMATE TP");
    h.tituloGrafico = QString(11, u' ') + h.titulo;
    h.marcasCierre = false;
    // A dead heat settled from the icon's sheet stores the house amount only and leaves the pot
    // column as it was.
    h.poteEnEmpate = false;
    return h;
}

// ---- The settlement of a sheet ---------------------------------------------------------------

CifrasHoja calcularHoja(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                        const HojaLiquidacion &hoja, bool marcas, bool redondear)
{
    // A board's own settlement replaces the family's rule entirely. It receives neither hoja.tabla
    // nor hoja.regla, so the function stored there must already know which table it settles.
    if (hoja.liquidar)
        return hoja.liquidar(centro, filas, marcas, redondear);
    return liquidarTablaDosTablas(centro, filas, hoja.tabla, hoja.regla, marcas, redondear).cifras;
}

// ---- The sheet on paper -----------------------------------------------------------------------

void deudasCrudas(ImpresoCrudo &p, const ListaDeudas &d)
{
    for (const Deuda &x : d.compradores) {
        p.texto(x.comprador).columna(11).texto(QStringLiteral(" Debe ")).columna(25);
        p.numero(x.monto).finLinea();
    }
    p.blanco().linea(Guiones40);
    p.texto(QStringLiteral("Total: ")).columna(25);
    // Without debts the total stays blank instead of showing a zero. Otherwise it adds the listed
    // buyers only; the house's purchases appear further down as CAB CASA. Debts of 300 and 200
    // print 500, in the same column 25 as the amounts above it.
    if (!d.compradores.empty())
        p.numero(totalListado(d));
    p.finLinea().blanco();
}

void deudasGraficas(ImpresoGrafico &p, const ListaDeudas &d)
{
    for (const Deuda &x : d.compradores)
        p.linea(x.comprador + QStringLiteral("   Debe   ") + plano(x.monto));
    p.linea(Guiones34)
        .linea(QStringLiteral("Total:  ")
               + (d.compradores.empty() ? QString() : plano(totalListado(d))))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."));
}

ImpresoCrudo hojaCruda(const HojaLiquidacion &h, const EncabezadoImpreso &e, const CifrasHoja &c)
{
    ImpresoCrudo p;
    encabezadoCrudo(p, h.titulo, e, true);
    for (const QString &l : lineasCaballos(h, c))
        p.linea(l);
    // A refused race has no usable totals, so the sheet ends after the last good horse, before the
    // debts, the paper feed and the cut.
    if (c.rechazada >= 0)
        return p;
    p.blanco(3);
    deudasCrudas(p, c.deudas);
    const int t = h.etiquetaCierre;
    p.linea(QStringLiteral("MONTO JUGADO"))
        .linea(QStringLiteral("CABALLO GANADOR: ") + QString::number(c.ganador))
        .linea(etiqueta(t, QStringLiteral(" ")) + regional::moneda(c.venta[0]))
        .linea(etiqueta(t + 1, QStringLiteral(" ")) + regional::moneda(c.venta[1]))
        .linea(QStringLiteral("MONTO A REPARTIR"))
        .linea(etiqueta(t, QStringLiteral(" ")) + regional::moneda(c.pozo[0]))
        .linea(etiqueta(t + 1, QStringLiteral(" ")) + regional::moneda(c.pozo[1]))
        .linea(QStringLiteral("PREMIO : ") + regional::moneda(c.premio))
        .linea(QStringLiteral("CAB CASA : ") + regional::moneda(c.deudas.casa))
        .linea(QStringLiteral("MONTO CASA : ") + regional::moneda(c.montoCasa))
        .linea(QStringLiteral("POTE: ") + regional::moneda(c.pote))
        .linea(QStringLiteral("GANANCIA: ") + regional::moneda(c.ganancia))
        .linea(QStringLiteral("TABLAZO: ") + regional::moneda(e.tablazo))
        .linea(Guiones30)
        .blanco(3)
        .avance()
        .corte();
    return p;
}

ImpresoGrafico hojaGrafica(const HojaLiquidacion &h, const EncabezadoImpreso &e,
                           const CifrasHoja &c)
{
    ImpresoGrafico p;
    p.linea(h.tituloGrafico)
        .linea(QStringLiteral("CENTRO HIPICO ") + e.centro)
        .linea(QStringLiteral("FECHA: ") + e.fecha.toString(Qt::ISODate))
        .linea(QStringLiteral("HORA: ") + regional::hora(e.hora))
        .linea(QStringLiteral("CARRERA: ") + QString::number(e.carrera));
    if (h.puntoTrasEncabezado)
        p.linea(QStringLiteral("."));
    for (const QString &l : lineasCaballos(h, c))
        p.linea(l);
    if (c.rechazada >= 0)
        return p;
    if (h.porCaballo)
        p.linea(QStringLiteral(".")).linea(QStringLiteral(".")).linea(QStringLiteral("."));
    deudasGraficas(p, c.deudas);
    const auto marca = [&](const QString &texto) {
        // The bars depend only on this sheet setting; the raw sheet prints the same two headings
        // without them in every case.
        return h.marcasCierre ? QStringLiteral("||| ") + texto + QStringLiteral(" |||") : texto;
    };
    const int t = h.etiquetaCierre;
    // Without guionesPremio the two rules around the prize become empty lines, so the line count
    // stays the same. CAB CASA can include the horses' house shares here: purchases of 200 and
    // shares of 50 print 250, while the raw sheet prints 200.
    p.linea(marca(QStringLiteral("MONTO JUGADO")))
        .linea(QStringLiteral("CABALLO GANADOR: ") + QString::number(c.ganador))
        .linea(etiqueta(t, QStringLiteral(" ")) + regional::moneda(c.venta[0]))
        .linea(etiqueta(t + 1, QStringLiteral(" ")) + regional::moneda(c.venta[1]))
        .linea(marca(QStringLiteral("MONTO A REPARTIR")))
        .linea(etiqueta(t, QStringLiteral(" ")) + regional::moneda(c.pozo[0]))
        .linea(etiqueta(t + 1, QStringLiteral(" ")) + regional::moneda(c.pozo[1]))
        .linea(h.guionesPremio ? Guiones30 : QString())
        .linea(QStringLiteral("PREMIO : ") + regional::moneda(c.premio))
        .linea(h.guionesPremio ? Guiones30 : QString())
        .linea(QStringLiteral("CAB CASA : ")
               + regional::moneda(c.deudas.casa
                                  + (h.cabCasaConPartes ? c.sumaTablaCasa : Decimal())))
        .linea(QStringLiteral("MONTO CASA : ") + regional::moneda(c.montoCasa))
        .linea(QStringLiteral("POTE: ") + regional::moneda(c.pote))
        .linea(QStringLiteral("GANANCIA: ") + regional::moneda(c.ganancia))
        .linea(QStringLiteral("TABLAZO: ") + regional::moneda(e.tablazo))
        .linea(Guiones30);
    return p;
}

// ---- Settling and printing ----------------------------------------------------------------------

SalidaHoja imprimirHoja(odbc::Conexion &cn, const HojaLiquidacion &hoja, const PeticionHoja &p)
{
    SalidaHoja s;
    using R = SalidaHoja::Resultado;
    // Tested before the runner is called, because the runner stores the house amount: with
    // printing off no row may be read, locked or changed.
    if (!CanalImpresion::actual().activa()) {
        s.resultado = R::Apagado;
        return s;
    }
    bool calculada = false;
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        // Cleared before the calculation and set after it, so it stays false when calcularHoja
        // throws. The handler below uses it to tell a division that cannot be made from a horse
        // that was refused.
        calculada = false;
        s.cifras = calcularHoja(centro, filas, hoja, p.marcas, p.redondear);
        calculada = true;
        LiquidacionCentro l;
        l.grupo = centro.grupo;
        l.filas = filas;
        // With no rows the runner skips the write, and the empty figures become SinFilas further
        // down.
        l.conFilas = !filas.empty();
        // A sheet only reports a race that already has its result, so it must not rewrite the win
        // column.
        l.escribeGanador = false;
        l.ganador = s.cifras.ganador;
        l.filaRechazada = s.cifras.rechazada;
        const bool pote = s.cifras.empate && hoja.poteEnEmpate;
        // Each sheet flags only the columns of its own table. Printing the small table therefore
        // leaves monto_casa and pote untouched, and the big table leaves monto_casa2 and pote2.
        if (hoja.tabla == 0) {
            l.escribioGrande = true;
            l.escribePote = pote;
            l.montoCasa = s.cifras.montoCasa;
            l.pote = s.cifras.pote;
        } else {
            l.escribioChica = true;
            l.escribePote2 = pote;
            l.montoCasa2 = s.cifras.montoCasa;
            l.pote2 = s.cifras.pote;
        }
        return l;
    };
    const EncabezadoImpreso &e = p.encabezado;
    try {
        liquidarConRegla(cn, p.centro, e.fecha, e.carrera, regla, p.guardar);
    } catch (const LiquidacionImposible &) {
        // The runner also throws when the rule returns a refused row. In that case the figures are
        // complete up to that horse and can be printed; in the other they are not.
        if (calculada && s.cifras.rechazada >= 0) {
            // The sheet as far as it went, then the refusal; nothing written.
            s.resultado = R::SinPrecio;
            // The settlement may name the table that lacks the price; a negative tablaRechazada
            // means that it did not, and the sheet's own table is used.
            const int tabla = s.cifras.tablaRechazada >= 0 ? s.cifras.tablaRechazada
                                                           : hoja.tabla;
            s.mensaje = SinPrecio[tabla == 0 ? 0 : 1];
            // The outcome of this print is not looked at: the result stays SinPrecio with its
            // message whether or not the partial sheet reached the printer.
            imprimirSegunCanal([&] { return hojaCruda(hoja, e, s.cifras); },
                               [&] { return hojaGrafica(hoja, e, s.cifras); });
        } else {
            s.resultado = R::Imposible;
            s.mensaje = NoSePuedeDividir;
        }
        return s;
    } catch (const odbc::ErrorBD &) {
        s.resultado = R::Fallo;
        return s;
    }
    if (s.cifras.filas.empty()) {
        s.resultado = R::SinFilas;
        return s;
    }
    // Printing comes after the runner has finished, outside the try block. A printer failure
    // therefore does not undo the settlement, and the sheet can be asked for again.
    const CanalImpresion::Resultado r =
        imprimirSegunCanal([&] { return hojaCruda(hoja, e, s.cifras); },
                           [&] { return hojaGrafica(hoja, e, s.cifras); });
    s.resultado = r == CanalImpresion::Resultado::Impreso ? R::Impresa : R::NoImpresa;
    if (s.resultado == R::NoImpresa)
        s.mensaje = QStringLiteral("La carrera quedó liquidada y su monto de la casa guardado, "
                                   "pero la hoja no se imprimió. Revise la impresora y vuelva "
                                   "a imprimirla.");
    return s;
}

} // namespace subasta

namespace subasta {

QDate fechaDeOperacion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(QStringLiteral("SELECT fecha FROM configuracion LIMIT 1"));
    // A missing configuration row is raised as a database error, so callers handle it together
    // with a failed query instead of receiving an invalid date.
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("Sin configuración"));
    return r.filas.front()[0].aFecha();
}

} // namespace subasta
