#include "subasta/liquidacion_dos_tablas.h"

#include "plataforma/odbc/conexion.h"
#include "subasta/diseno_tablero.h"
#include "subasta/reglas_remate.h"

#include <algorithm>

namespace subasta {

namespace {

// The labels the printed debt lists count as the house ("Casa" too).
const QStringList CasaImpresa{QStringLiteral("Casa"), QStringLiteral("casa"),
                              QStringLiteral("999"), QStringLiteral("CASA")};

const QString SinPrecio[2] = {
    QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique la "
                   "informacion"),
    QStringLiteral("No se puede dejar caballos en blanco en la tablita,verifique la "
                   "informacion")};

// The columns of a table: the big one's (`pote`, `tablacasa`, `invalidado`) or the small one's.
const TablaTablero &columnas(int tabla)
{
    return diseno2T().tabla(tabla == 0 ? 0 : 1);
}

int invalidadoDe(const FilaRemate &f, int tabla)
{
    return columnas(tabla).invalidadoDe(f);
}

// The winner check: a row of the race whose own winner is itself, invalidated on the table,
// with no second winner.
bool ganadorInvalidado(const std::vector<FilaRemate> &filas, int tabla)
{
    return std::any_of(filas.begin(), filas.end(), [&](const FilaRemate &f) {
        return invalidadoDe(f, tabla) == 1 && f.win2 == 0 && f.nu_caballo == f.win;
    });
}

} // namespace

ReglaDosTablas reglaInternacional()
{
    return {};
}

ReglaDosTablas reglaIconoInternacional()
{
    ReglaDosTablas r;
    r.controles = false;
    r.redondearComision = true;
    r.marcaPorTanda = true;
    r.gananciaPorTasa = false;
    return r;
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
    const size_t a = tabla == 0 ? 0 : 2;
    const FilaRemate &ref = regla.valoresUltimaFila ? filas.back() : filas.front();
    const bool controles = marcas && regla.controles;
    c.ganador = controles && ganadorInvalidado(filas, tabla) ? ref.segundolugar : ref.win;
    const int segundo = marcas ? ref.win2 : 0;
    c.empate = regla.conEmpate && segundo > 0;
    c.pote = columnas(tabla).poteDe(ref);

    ParteCasa parte;
    bool sinPrecio = false; // a winning player's horse shared with the house, priced 0
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        if (controles && f.tabla[a] <= Decimal() && invalidadoDe(f, tabla) == 0
            && f.retirado == 0) {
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
            } else if (ganador || (delSegundo && !regla.parteSoloGanador)) {
                ++c.jugadorGana[k];
                if (columnas(tabla).tablacasaDe(f) > Decimal()) {
                    try {
                        parte.fijar(columnas(tabla).tablacasaDe(f), f.tabla[a] + f.tabla[a + 1]);
                    } catch (const LiquidacionImposible &) {
                        sinPrecio = true;
                    }
                }
            }
            c.venta[k] += precio;
            c.comision[k] += precio * f.porcentaje / Decimal(100);
        }
        c.sumaTablaCasa += columnas(tabla).tablacasaDe(f);
    }
    if (sinPrecio)
        throw LiquidacionImposible("house share of a horse without price");

    for (size_t k = 0; k < 2; ++k) {
        if (regla.redondearComision && redondear)
            c.comision[k] = redondearComision(c.comision[k]);
        c.pozo[k] = c.venta[k] - c.comision[k];
        if (!regla.redondearComision && redondear)
            c.pozo[k] = redondearComision(c.pozo[k]);
        if (!regla.deduccionSoloEnCasa && (!c.venta[k].esCero() || regla.deducirSinVenta))
            c.pozo[k] -= centro.tablaz[a + k];
    }

    const auto tandaDeLaCasa = [&](size_t k) {
        return regla.marcaPorTanda ? c.casaGana[k] >= 1 : c.casaGana[k] == 1;
    };
    if (c.empate) {
        // The pools and the pot shared among every winning lot.
        const Decimal premio = c.pozo[0] + c.pozo[1] + c.pote;
        const int lotes = c.casaGana[0] + c.casaGana[1] + c.jugadorGana[0] + c.jugadorGana[1];
        const int casa = c.casaGana[0] + c.casaGana[1];
        if (lotes == 0)
            throw LiquidacionImposible("dead heat without a winning lot");
        if (casa > 0) {
            c.montoCasa = premio * Decimal(casa) / Decimal(lotes);
            if (casa == 2 && parte.hay())
                c.montoCasa += parte.de(premio / Decimal(2));
        }
    } else if (c.ganador != 0 && (tandaDeLaCasa(0) || tandaDeLaCasa(1) || parte.hay())) {
        r.casoCasa = true;
        if (regla.deduccionSoloEnCasa) {
            for (size_t k = 0; k < 2; ++k)
                c.pozo[k] -= centro.tablaz[a + k];
        }
        if (parte.hay()) {
            c.montoCasa = parte.de(c.pozo[0] + c.pozo[1] + c.pote);
        } else if (regla.marcaPorTanda) {
            for (size_t k = 0; k < 2; ++k) {
                if (tandaDeLaCasa(k))
                    c.montoCasa += c.pozo[k];
            }
            c.montoCasa += c.pote;
        } else {
            const int pagan = int(std::count_if(c.pozo.begin(), c.pozo.end(),
                                                [](const Decimal &p) { return p > Decimal(); }));
            if (pagan == 0)
                throw LiquidacionImposible("pot shared among no tanda");
            const Decimal reparto = c.pote / Decimal(pagan);
            for (size_t k = 0; k < 2; ++k) {
                if (tandaDeLaCasa(k))
                    c.montoCasa += c.pozo[k] + reparto;
            }
        }
    }

    if (!regla.redondearComision && redondear && regla.segundoRedondeo) {
        for (Decimal &p : c.pozo)
            p = redondearComision(p);
    }
    c.premio = c.pozo[0] + c.pozo[1] + c.pote;
    for (size_t k = 0; k < 2; ++k) {
        const Decimal comision = regla.gananciaPorTasa
                                     ? ref.porcentaje * c.venta[k] / Decimal(100)
                                     : c.comision[k];
        c.ganancia += comision - c.compraCasa[k];
    }
    c.ganancia += c.montoCasa - c.pote;
    ReglaDeudas deudas;
    deudas.casa = CasaImpresa;
    deudas.conPrecioCero = true;
    c.deudas = deudasCompradores(filas, {int(a) + 1, int(a) + 2}, deudas);
    return r;
}

std::function<CifrasHoja(const CentroRemate &, const std::vector<FilaRemate> &)>
calculoDosTablas(int tabla, const ReglaDosTablas &regla, bool marcas, bool redondear)
{
    return [=](const CentroRemate &centro, const std::vector<FilaRemate> &filas) {
        return liquidarTablaDosTablas(centro, filas, tabla, regla, marcas, redondear).cifras;
    };
}

// ---- The race sheet ---------------------------------------------------------------------------

HojaCarrera calcularHojaCarrera(const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                bool marcas, bool redondear)
{
    HojaCarrera h;
    h.filas = filas;
    h.conTablita = std::any_of(filas.begin(), filas.end(),
                               [](const FilaRemate &f) { return f.tabla[2] > Decimal(); });
    ReglaDosTablas grande = reglaInternacional();
    grande.segundoRedondeo = false;
    // The small table: one winner, its house share from the winner's lots only, its
    // deductions in the house's case only, checked only when it sold.
    ReglaDosTablas chica = grande;
    chica.conEmpate = false;
    chica.parteSoloGanador = true;
    chica.deduccionSoloEnCasa = true;
    chica.controles = h.conTablita;

    // A table whose rows pass the check may still not divide; a refused row of the other
    // table comes first all the same (every runner is checked on both before it counts).
    std::optional<LiquidacionImposible> imposible;
    const auto liquidar = [&](int tabla, const ReglaDosTablas &regla) {
        try {
            return liquidarTablaDosTablas(centro, filas, tabla, regla, marcas, redondear);
        } catch (const LiquidacionImposible &e) {
            imposible = e;
            return TablaDosTablas{};
        }
    };
    h.grande = liquidar(0, grande);
    h.chica = liquidar(1, chica);
    const int rg = h.grande.cifras.rechazada;
    const int rc = h.chica.cifras.rechazada;
    if (rg >= 0 || rc >= 0) {
        h.tablaRechazada = rg >= 0 && (rc < 0 || rg <= rc) ? 0 : 1;
        h.rechazada = h.tablaRechazada == 0 ? rg : rc;
    } else if (imposible) {
        throw *imposible;
    }

    // The sheet's rows: up to the refused one, the rest of a settled race.
    const size_t filasHoja = h.rechazada >= 0 ? size_t(h.rechazada) : filas.size();
    const bool invalidadoChica = marcas && ganadorInvalidado(filas, 1);
    const CifrasHoja &g = h.grande.cifras;
    const CifrasHoja &p = h.chica.cifras;
    const bool liquidada = h.rechazada < 0 && !filas.empty();
    if (liquidada) {
        h.escribePote = g.empate || h.grande.casoCasa;
        h.escribePote2 = h.chica.casoCasa;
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
        r.casa[0] += f.tablacasa;
        r.casa[2] += f.tablacasa2;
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

// Replaces the local sheet: one delete and one multi-row insert, in one transaction.
void escribirHoja(odbc::Conexion &local, const PeticionHojaCarrera &p, const HojaCarrera &h)
{
    odbc::enTransaccion(local, [&] {
        local.ejecutar(QStringLiteral("DELETE FROM rpt_diarioremate"));
        if (h.hoja.empty())
            return;
        const QString marcas =
            QStringLiteral("(") + QStringList(ColumnasHoja.size(), QStringLiteral("?")).join(u',')
            + QStringLiteral(")");
        odbc::Parametros v;
        v.reserve(h.hoja.size() * size_t(ColumnasHoja.size()));
        const QString fecha = p.fecha.toString(QStringLiteral("dd-MM-yyyy"));
        for (const FilaHojaCarrera &r : h.hoja) {
            v.insert(v.end(), {r.numero, p.carrera, fecha, r.caballo});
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
        }
        local.ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (%1) VALUES %2")
                           .arg(ColumnasHoja.join(QStringLiteral(", ")),
                                QStringList(qsizetype(h.hoja.size()), marcas).join(u',')),
                       v);
    });
}

} // namespace

SalidaHojaCarrera liquidarHojaCarrera(odbc::Conexion &central, odbc::Conexion *local,
                                      const PeticionHojaCarrera &p)
{
    using R = SalidaHojaCarrera::Resultado;
    SalidaHojaCarrera s;
    if (!local) {
        s.resultado = R::SinLocal;
        return s;
    }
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
        l.montoCasa = s.hoja.grande.casoCasa || s.hoja.grande.cifras.empate
                          ? s.hoja.grande.cifras.montoCasa
                          : Decimal();
        l.montoCasa2 = s.hoja.chica.casoCasa ? s.hoja.chica.cifras.montoCasa : Decimal();
        l.pote = s.hoja.grande.cifras.pote;
        l.pote2 = s.hoja.chica.cifras.pote;
        return l;
    };
    try {
        liquidarConRegla(central, p.centro, p.fecha, p.carrera, regla, p.guardar);
    } catch (const LiquidacionImposible &) {
        if (s.hoja.rechazada < 0) {
            s.resultado = R::Imposible;
            s.mensaje = NoSePuedeDividir;
            return s;
        }
        s.resultado = R::SinPrecio;
        s.mensaje = SinPrecio[s.hoja.tablaRechazada];
    } catch (const odbc::ErrorBD &) {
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
