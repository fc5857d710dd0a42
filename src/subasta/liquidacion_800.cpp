/*
 * Settles a race on its two tables, builds one report row per horse and puts those rows in the
 * local report table. The entry point hands the settlement runner a rule that calls the
 * calculation on the race's rows, keeps the full result for the caller and returns only its
 * write-back part. Staging starts once the runner has returned or has refused a horse, so it uses
 * the figures of that same run. The calculation itself touches no database, and its table rules
 * start from the same settings as the ticket reports.
 */
#include "subasta/liquidacion_800.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/reglas_remate.h"

namespace subasta {

namespace {

const QString NoSePuedeDividir = QStringLiteral(
    "No se puede liquidar esta carrera: un pote no tiene tanda con pozo entre las que "
    "repartirse, un empate no tiene compras ganadoras o la casa comparte un caballo sin "
    "precio. No se guardó ni se preparó nada.");

// The sheet's rule of each table: the ticket-printer report's, as a race sheet takes it.
ReglaDosTablas reglaHoja(int tabla)
{
    // Starting from hoja800 means a change to its rule reaches the ticket report, the icon (big
    // table) and this sheet together.
    return reglaDeLaHojaCarrera(hoja800(tabla).regla, tabla);
}

// One staged row from its auction row: what it holds before the race-wide columns.
FilaHoja800 filaHoja(const FilaRemate &f, int numero, const CentroRemate &centro,
                     const OpcionesHoja800 &o, int caballocasa)
{
    FilaHoja800 h;
    h.numero = numero;
    h.carrera = o.carrera;
    h.fecha = o.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    h.caballo = f.caballo;
    for (size_t k = 0; k < 4; ++k) {
        h.tabla[k] = f.tabla[k];
        h.mesa[k] = f.mesa[k];
        if (esCompradorCasa(f.mesa[k]))
            h.casa[k] = f.tabla[k];
        // The deduction as configured; a settlement that runs to the end replaces it with the
        // figure to show.
        h.tablaz[k] = centro.tablaz[k];
    }
    // The house's shares go to the first tanda of each table, tandas 1 and 3. This must follow the
    // loop, whose plain assignment would overwrite them: a house purchase of 50 in tanda 1 with a
    // `tablacasa` of 10 gives 60.
    h.casa[0] += f.tablacasa;
    h.casa[2] += f.tablacasa2;
    h.pote = f.pote;
    h.pote2 = f.pote2;
    h.porcentaje = f.porcentaje;
    h.tablacasa = f.tablacasa;
    h.tablacasa2 = f.tablacasa2;
    h.tablazo = o.tablazo;
    h.caballocasa = caballocasa;
    h.centrohipico = o.centro;
    return h;
}

} // namespace

HojaLiquidacion hoja800(int tabla)
{
    HojaLiquidacion h = tabla == 0 ? hojaCompletaGrande() : hojaResumidaChica();
    h.regla.deducirSinVenta = true;
    h.puntoTrasEncabezado = false;
    return h;
}

HojaLiquidacion hoja800Icono()
{
    // Settled as "Rpt Por Tickera TG" settles it: one race, one house amount.
    HojaLiquidacion h = hojaIcono(0);
    // Replaces the whole rule hojaIcono set, while the icon's other settings stay.
    h.regla = hoja800(0).regla;
    h.guionesPremio = false;
    h.puntoTrasEncabezado = false;
    return h;
}

HojaCarrera800 calcularHojaCarrera800(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas,
                                      const OpcionesHoja800 &o)
{
    HojaCarrera800 h;
    LiquidacionCentro &e = h.escritura;
    e.grupo = centro.grupo;
    e.filas = filas;
    e.conFilas = !filas.empty();
    e.escribeGanador = false;
    if (filas.empty()) {
        // `filas` stays empty here, and the caller still stages that empty list.
        h.reporte = o.redondear ? 26 : 0;
        return h;
    }

    AmbasTablas a =
        liquidarAmbasTablas(centro, filas, {reglaHoja(0), reglaHoja(1)}, o.marcas, o.redondear);
    // Only `cifras` is moved out; `casoCasa` of each table is still read from `a` further down.
    h.grande = std::move(a.tablas[0].cifras);
    h.chica = std::move(a.tablas[1].cifras);
    const int rechazada = a.rechazada;
    if (rechazada >= 0)
        h.mensaje = mensajeSinPrecio(a.tablaRechazada);
    // `rechazada` is an index, so it is also the count of horses before it: 3 stages rows 0 to 2,
    // numbered 1 to 3.
    const size_t hasta = rechazada >= 0 ? size_t(rechazada) : filas.size();
    for (size_t i = 0; i < hasta; ++i)
        h.filas.push_back(filaHoja(filas[i], int(i) + 1, centro, o, h.chica.ganador));
    if (rechazada >= 0) {
        // Returning here leaves the race-wide columns, the house amounts and `reporte` at 0.
        e.filaRechazada = rechazada;
        return h;
    }

    // The race-wide columns: each tanda's commission, its net sales and its deduction shown.
    const std::array<TotalTanda, 5> totales = totalesTandas(filas);
    for (FilaHoja800 &f : h.filas) {
        for (size_t k = 0; k < 4; ++k) {
            // The commission is rounded before it is subtracted, so `porfinal` and `t` add up to
            // the tanda's sales: 200 sold with a commission of 30 shows 30 and 170.
            const Decimal comision = o.redondear ? redondearComision(totales[k].comision)
                                                 : totales[k].comision;
            f.porfinal[k] = comision;
            f.t[k] = totales[k].venta - comision;
            f.tablaz[k] = totales[k].venta.esCero() ? Decimal() : centro.tablaz[k];
        }
    }

    // The write-back: each table's house amount, with its pot when the house takes its
    // amount or in a dead heat; the staged rows show the same.
    const bool poteGrande = h.grande.empate || a.tablas[0].casoCasa;
    const bool poteChica = h.chica.empate || a.tablas[1].casoCasa;
    // Both house amounts are marked as written in every case; only the pots depend on the tests
    // above.
    e.escribioGrande = e.escribioChica = true;
    e.escribePote = poteGrande;
    e.escribePote2 = poteChica;
    e.montoCasa = h.grande.montoCasa;
    e.montoCasa2 = h.chica.montoCasa;
    e.pote = h.grande.pote;
    e.pote2 = h.chica.pote;
    e.ganador = h.chica.ganador;
    // The big table fills places 0 and 1 (tandas 1 and 2), the small one 2 and 3 (tandas 3 and 4).
    e.pozos[0] = h.grande.pozo[0];
    e.pozos[1] = h.grande.pozo[1];
    e.pozos[2] = h.chica.pozo[0];
    e.pozos[3] = h.chica.pozo[1];
    for (FilaHoja800 &f : h.filas) {
        // Otherwise the row keeps a house amount of 0 and the pot read from its own auction row.
        if (poteGrande) {
            f.montocasa = e.montoCasa;
            f.pote = e.pote;
        }
        if (poteChica) {
            f.montocasa2 = e.montoCasa2;
            f.pote2 = e.pote2;
        }
    }
    // The sheet with the small table's columns while its first tanda has a pool left.
    h.reporte = h.chica.pozo[0] > Decimal() ? 9 : o.redondear ? 26 : 25;
    return h;
}

void prepararHoja800(odbc::Conexion &local, const std::vector<FilaHoja800> &filas)
{
    // Values are matched to these names by position, so the order here and the order of the
    // inserts below must change together.
    static const QStringList columnas = QStringLiteral(
        "numero, carrera, fecha, caballo, tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, "
        "mesa4, pote, pote2, porcentaje, casa1, casa2, casa3, casa4, tablacasa, tablacasa2, "
        "tablazo, tablaz1, tablaz2, tablaz3, tablaz4, caballocasa, centrohipico, montocasa, "
        "montocasa2, porfinal1, porfinal2, porfinal3, porfinal4, t1, t2, t3, t4")
                                            .split(QStringLiteral(", "));
    std::vector<preparado::Fila> valores;
    valores.reserve(filas.size());
    for (const FilaHoja800 &f : filas) {
        preparado::Fila v{f.numero, f.carrera, f.fecha, f.caballo};
        for (size_t k = 0; k < 4; ++k)
            v.insert(v.end(), {f.tabla[k], f.mesa[k]});
        v.insert(v.end(), {f.pote, f.pote2, f.porcentaje});
        for (const Decimal &c : f.casa)
            v.emplace_back(c);
        v.insert(v.end(), {f.tablacasa, f.tablacasa2, f.tablazo});
        for (const Decimal &d : f.tablaz)
            v.emplace_back(d);
        v.insert(v.end(), {f.caballocasa, f.centrohipico, f.montocasa, f.montocasa2});
        for (const Decimal &c : f.porfinal)
            v.emplace_back(c);
        for (const Decimal &t : f.t)
            v.emplace_back(t);
        valores.push_back(std::move(v));
    }
    preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"), columnas, valores);
}

SalidaHoja800 Imprimir_Hoja800(odbc::Conexion &central, odbc::Conexion &local,
                               const CentroRemate &centro, const OpcionesHoja800 &o,
                               bool guardar)
{
    SalidaHoja800 s;
    using R = SalidaHoja800::Resultado;
    bool calculada = false;
    const ReglaLiquidacion regla = [&](const CentroRemate &c, const std::vector<FilaRemate> &f) {
        // Cleared on entry so that an exception inside the calculation leaves it false, even if an
        // earlier run had finished and left its message in `s.hoja`.
        calculada = false;
        s.hoja = calcularHojaCarrera800(c, f, o);
        calculada = true;
        return s.hoja.escritura;
    };
    try {
        liquidarConRegla(central, centro, o.fecha, o.carrera, regla, guardar);
        s.resultado = s.hoja.escritura.conFilas ? R::Preparada : R::SinFilas;
    } catch (const LiquidacionImposible &) {
        // The same exception stands for two cases. A finished calculation with a message means a
        // refused horse; anything else is a division that could not be made.
        if (!calculada || s.hoja.mensaje.isEmpty()) {
            s.resultado = R::Imposible;
            s.mensaje = NoSePuedeDividir;
            return s;
        }
        // The horses before the refused one are staged; nothing is written.
        s.resultado = R::SinPrecio;
        s.mensaje = s.hoja.mensaje;
    } catch (const odbc::ErrorBD &) {
        s.resultado = R::Fallo;
        return s;
    }
    try {
        prepararHoja800(local, s.hoja.filas);
    } catch (const odbc::ErrorBD &) {
        // The central call has already returned, so a failed staging undoes nothing there; it only
        // replaces the result set above.
        s.resultado = R::FalloLocal;
    }
    return s;
}

} // namespace subasta
