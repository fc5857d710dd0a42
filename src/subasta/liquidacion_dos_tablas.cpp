/*
 * Settles the two tables of one race, turns the figures into report rows and stores those rows in
 * a local database. The calculation touches no database: it takes a centre and the race's rows and
 * returns a HojaCarrera. liquidarHojaCarrera hands it as a rule to liquidarConRegla on the central
 * connection, keeps the sheet through a captured reference and stages it afterwards, so a failed
 * local write does not undo the central step. A separate update patches a pot and a house amount
 * on rows already staged, found by race and by the same date text.
 */
#include "subasta/liquidacion_dos_tablas.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/reglas_remate.h"

#include <algorithm>

namespace subasta {

// ---- The race sheet ---------------------------------------------------------------------------

HojaCarrera calcularHojaCarrera(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                bool marcas, bool redondear)
{
    HojaCarrera h;
    h.filas = filas;
    // Only the third price, index 2, counts here; one row with a value above zero is enough to
    // turn the small table's checks on.
    h.conTablita = std::any_of(filas.begin(), filas.end(),
                               [](const FilaRemate &f) { return f.tabla[2] > Decimal(); });
    const ReglaDosTablas grande = reglaDeLaHojaCarrera(reglaInternacional(), 0);
    // The small table is neither checked nor its winner replaced until it sold.
    ReglaDosTablas chica = reglaDeLaHojaCarrera(reglaInternacional(), 1);
    chica.controles = h.conTablita;

    AmbasTablas a = liquidarAmbasTablas(centro, filas, {grande, chica}, marcas, redondear);
    h.grande = std::move(a.tablas[0]);
    h.chica = std::move(a.tablas[1]);
    h.rechazada = a.rechazada;
    h.tablaRechazada = a.tablaRechazada;

    // The sheet's rows: up to the refused one, the rest of a settled race.
    const size_t filasHoja = h.rechazada >= 0 ? size_t(h.rechazada) : filas.size();
    // The empty test has to come before filas.back(), which is undefined on an empty vector. The
    // winner tested is the one on the last row.
    const bool invalidadoChica =
        marcas && !filas.empty() && ganadorInvalidado(filas, 1, filas.back().win);
    const CifrasHoja &g = h.grande.cifras;
    const CifrasHoja &p = h.chica.cifras;
    // A refused or empty race skips the block below. Both write flags stay false and comision, t
    // and deduccion keep their zeros, so the rows further down fall back to their own pots and to
    // the centre's deductions.
    const bool liquidada = h.rechazada < 0 && !filas.empty();
    if (liquidada) {
        h.escribePote = g.empate || h.grande.casoCasa;
        h.escribePote2 = p.empate || h.chica.casoCasa;
        // n runs over four tandas, two per table: n = 3 picks the small table through n < 2 and
        // its second entry through n % 2. Rounding comes before the subtraction, so t is what
        // remains after the commission shown: sales of 100 with a shown commission of 30 give 70.
        for (size_t n = 0; n < 4; ++n) {
            const CifrasHoja &c = n < 2 ? g : p;
            const Decimal venta = c.venta[n % 2];
            h.comision[n] = c.comision[n % 2];
            if (redondear)
                h.comision[n] = redondearComision(h.comision[n]);
            h.t[n] = venta - h.comision[n];
            h.deduccion[n] = venta.esCero() ? Decimal() : centro.tablaz[n];
        }
    }
    for (size_t i = 0; i < filasHoja; ++i) {
        const FilaRemate &f = filas[i];
        FilaHojaCarrera r;
        r.numero = int(i) + 1;
        r.caballo = f.caballo;
        for (size_t n = 0; n < 4; ++n) {
            r.tabla[n] = f.tabla[n];
            r.mesa[n] = f.mesa[n];
            if (esCompradorCasa(f.mesa[n]))
                r.casa[n] = f.tabla[n];
        }
        // The extra house amounts share a cell with the house's own purchases: if the house bought
        // the first tanda at 100 and tablacasa is 20, casa[0] becomes 120. With another buyer it
        // is just 20.
        r.casa[0] += f.tablacasa;
        r.casa[2] += f.tablacasa2;
        // A settled pot belongs to the whole race and is repeated on each row; without the flag
        // each row shows the pot it was read with.
        r.pote = h.escribePote ? g.pote : f.pote;
        r.pote2 = h.escribePote2 ? p.pote : f.pote2;
        r.porcentaje = f.porcentaje;
        r.tablacasa = f.tablacasa;
        r.tablacasa2 = f.tablacasa2;
        r.caballocasa = invalidadoChica ? f.segundolugar : f.win;
        r.tablaz = liquidada ? h.deduccion : centro.tablaz;
        if (h.escribePote)
            r.montocasa = g.montoCasa;
        if (h.escribePote2)
            r.montocasa2 = p.montoCasa;
        h.hoja.push_back(std::move(r));
    }
    if (h.rechazada >= 0)
        return h;
    // The order of these tests decides: a small-table pool above zero gives 9 even with rounding
    // on. An empty race gives 26 with rounding and 0 without it.
    if (!filas.empty() && p.pozo[0] > Decimal())
        h.reporte = 9;
    else if (redondear)
        h.reporte = 26;
    else if (!filas.empty())
        h.reporte = 25;
    return h;
}

namespace {

const QString NingunRegistro = QStringLiteral("No se encontro Ningun registro");
const QString NoSePuedeDividir = QStringLiteral(
    "No se puede liquidar esta carrera: el pote no tiene tanda que pague, el empate no tiene "
    "lotes ganadores o la casa comparte un caballo sin precio. No se guardó nada.");

// The sheet's columns, in the order every staged row binds them.
const QStringList ColumnasHoja{
    "numero",     "carrera",  "fecha",    "caballo",     "tabla1",   "mesa1",   "tabla2",
    "mesa2",      "tabla3",   "mesa3",    "tabla4",      "mesa4",    "pote",    "porcentaje",
    "casa1",      "casa2",    "casa3",    "casa4",       "tablazo",  "tablaz1", "tablaz2",
    "tablaz3",    "tablaz4",  "montocasa", "caballocasa", "centrohipico", "pote2",
    "montocasa2", "tablacasa", "tablacasa2", "porfinal1", "porfinal2", "porfinal3", "porfinal4",
    "t1",         "t2",       "t3",       "t4"};

// Replaces the local sheet, in one transaction.
void escribirHoja(odbc::Conexion &local, const PeticionHojaCarrera &p, const HojaCarrera &h)
{
    // Values are bound by position, so the pushes below must follow ColumnasHoja exactly: 4 + 8 +
    // 2 + 4 + 1 + 4 + 7 + 4 + 4 = 38 per row. A column added or moved there needs the same change
    // here.
    std::vector<preparado::Fila> filas;
    filas.reserve(h.hoja.size());
    const QString fecha = p.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    for (const FilaHojaCarrera &r : h.hoja) {
        preparado::Fila v{r.numero, p.carrera, fecha, r.caballo};
        for (size_t n = 0; n < 4; ++n)
            v.insert(v.end(), {r.tabla[n], r.mesa[n]});
        v.insert(v.end(), {r.pote, r.porcentaje});
        for (const Decimal &c : r.casa)
            v.emplace_back(c);
        v.emplace_back(p.tablazo);
        for (const Decimal &d : r.tablaz)
            v.emplace_back(d);
        v.insert(v.end(), {r.montocasa, r.caballocasa, p.ch, r.pote2, r.montocasa2,
                           r.tablacasa, r.tablacasa2});
        for (const Decimal &c : h.comision)
            v.emplace_back(c);
        for (const Decimal &t : h.t)
            v.emplace_back(t);
        filas.push_back(std::move(v));
    }
    preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"), ColumnasHoja, filas);
}

} // namespace

SalidaHojaCarrera liquidarHojaCarrera(odbc::Conexion &central, odbc::Conexion *local,
                                      const PeticionHojaCarrera &p)
{
    using R = SalidaHojaCarrera::Resultado;
    SalidaHojaCarrera s;
    // Tested before the central call, so a race is not settled when there is nowhere to stage its
    // sheet.
    if (!local) {
        s.resultado = R::SinLocal;
        return s;
    }
    // The rule stores its sheet in s, outside the lambda, so the figures are still at hand if
    // liquidarConRegla throws after the rule has returned.
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        s.hoja = calcularHojaCarrera(centro, filas, p.marcas, p.redondear);
        LiquidacionCentro l;
        l.grupo = centro.grupo;
        l.filas = filas;
        l.conFilas = !filas.empty();
        l.escribeGanador = false;
        l.filaRechazada = s.hoja.rechazada;
        l.escribioGrande = l.escribioChica = true;
        l.escribePote = s.hoja.escribePote;
        l.escribePote2 = s.hoja.escribePote2;
        // Outside a dead heat or the house's case the amount goes out as zero, whatever the
        // table's own figures hold.
        l.montoCasa = s.hoja.grande.casoCasa || s.hoja.grande.cifras.empate
                          ? s.hoja.grande.cifras.montoCasa
                          : Decimal();
        l.montoCasa2 = s.hoja.chica.casoCasa || s.hoja.chica.cifras.empate
                           ? s.hoja.chica.cifras.montoCasa
                           : Decimal();
        l.pote = s.hoja.grande.cifras.pote;
        l.pote2 = s.hoja.chica.cifras.pote;
        return l;
    };
    try {
        liquidarConRegla(central, p.centro, p.fecha, p.carrera, regla, p.guardar);
    } catch (const LiquidacionImposible &) {
        // A negative rechazada means the exception did not come from an unpriced runner, and no
        // sheet is staged. Otherwise the rule had returned a partial sheet, which goes on to be
        // staged below.
        if (s.hoja.rechazada < 0) {
            s.resultado = R::Imposible;
            s.mensaje = NoSePuedeDividir;
            return s;
        }
        s.resultado = R::SinPrecio;
        s.mensaje = mensajeSinPrecio(s.hoja.tablaRechazada);
    } catch (const odbc::ErrorBD &) {
        // resultado starts as Fallo, so a database error leaves with that result and an empty
        // message.
        return s;
    }
    if (s.resultado != R::SinPrecio)
        s.resultado = s.hoja.filas.empty() ? R::SinFilas : R::Preparada;
    if (s.resultado == R::SinFilas)
        s.mensaje = NingunRegistro;
    if (!p.guardar)
        return s;
    try {
        escribirHoja(*local, p, s.hoja);
    } catch (const odbc::ErrorBD &) {
        s.resultado = R::Fallo;
        s.mensaje = QStringLiteral("La carrera quedó liquidada, pero su hoja no se pudo preparar "
                                   "en la base de datos local. Vuelva a intentarlo.");
    }
    return s;
}

bool escribirEmpateEnHoja(odbc::Conexion &local, int tabla, const QDate &fecha, int carrera,
                          const Decimal &montoCasa, const Decimal &pote)
{
    try {
        // A placeholder cannot stand for a column name, so the names are spliced in, both from
        // fixed literals, while the values are bound. A tabla other than 0 addresses the second
        // pair of columns.
        local.ejecutar(QStringLiteral("UPDATE rpt_diarioremate SET %1 = ?, %2 = ? "
                                      "WHERE carrera = ? AND fecha = ?")
                           .arg(tabla == 0 ? QStringLiteral("montocasa")
                                           : QStringLiteral("montocasa2"),
                                tabla == 0 ? QStringLiteral("pote") : QStringLiteral("pote2")),
                       {montoCasa, pote, carrera, fecha.toString(QStringLiteral("dd-MM-yyyy"))});
        return true;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

} // namespace subasta
