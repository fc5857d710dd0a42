/*
 * Turns a centre's auction rows for one date into figures per race, per tanda and per table, and
 * stages them as rows of a local table for the report viewer. calcularDia hands each usable race
 * to calcularCarrera, which sums the rows into five tanda columns first and then folds those
 * columns into the tables the options name. Board differences arrive as OpcionesDia, built by
 * opcionesHojaDia or opcionesTablaDia, so the arithmetic has no board cases. prepararHojaDia
 * chains the steps: read, compute, replace the local rows, choose the report. columnasHojaDia and
 * filasHojaDia must keep the same column order, since a staged row carries no names.
 */
#include "subasta/dia_remate.h"

#include "subasta/reglas_remate.h"

namespace subasta {

namespace {

const QString Tabla = QStringLiteral("rpt_diariorematefinal");

// Moves the rows out of `cd`, so the caller must not use them afterwards. The race needs at least
// one row, because the last one is read without a check; calcularDia skips empty races for that
// reason.
CarreraDia calcularCarrera(CarreraDelDia &cd, const OpcionesDia &o)
{
    CarreraDia c;
    c.carrera = cd.carrera;
    c.filas = std::move(cd.filas);
    // Commission is gathered unrounded, each row at its own percentage: prices of 100 at 30 and 50
    // at 20 give 30 + 10 = 40. Rounding waits until the tanda's sum is complete.
    std::array<Decimal, 5> sinRedondear{};
    for (const FilaRemate &f : c.filas) {
        for (size_t k = 0; k < 5; ++k) {
            c.venta[k] += f.tabla[k];
            sinRedondear[k] += f.tabla[k] * f.porcentaje / Decimal(100);
            if (esCompradorCasa(f.mesa[k]))
                c.compraCasa[k] += f.tabla[k];
        }
    }
    // Winner, percentage, pots and house amounts are taken from this row alone and not summed, so
    // the order of the rows matters.
    const FilaRemate &ultima = c.filas.back();
    c.ganador = ultima.win;
    c.porcentaje = ultima.porcentaje;

    // The commission criterion looks only at the first tanda of each table and at the unrounded
    // sum, so a commission that rounds to zero still takes the race.
    bool tomada = false;
    for (const TablaDia &t : o.tablas) {
        for (size_t i = 0; i < t.tandas.size(); ++i) {
            const auto k = size_t(t.tandas[i]);
            if (o.criterio == CriterioDia::ConVenta ? c.venta[k] > Decimal()
                                                    : i == 0 && sinRedondear[k] > Decimal())
                tomada = true;
        }
    }
    c.tomada = tomada;

    for (size_t k = 0; k < 5; ++k) {
        // Rounding is applied per tanda, so a table's commission is a sum of rounded figures,
        // which can differ from its total rounded once.
        c.comision[k] = o.redondear ? redondearComision(sinRedondear[k]) : sinRedondear[k];
        c.ganancia[k] = c.comision[k] - c.compraCasa[k];
    }
    for (const TablaDia &t : o.tablas) {
        CifrasTablaDia x;
        for (int tanda : t.tandas) {
            const auto k = size_t(tanda);
            x.venta += c.venta[k];
            x.comision += c.comision[k];
            x.compraCasa += c.compraCasa[k];
        }
        x.casa = x.compraCasa;
        if (t.conParteCasa) {
            for (const FilaRemate &f : c.filas)
                x.casa += t.chica ? f.tablacasa2 : f.tablacasa;
        }
        x.pote = t.chica ? ultima.pote2 : ultima.pote;
        x.montoCasa = t.chica ? ultima.monto_casa2 : ultima.monto_casa;
        // The deduction is settled after the table's sales are complete, since the flag asks
        // whether they are zero. Without the flag, a table that sold nothing still carries its
        // full deduction.
        x.tablazo = t.deduccionSoloConVenta && x.venta.esCero() ? Decimal() : t.deduccion;
        // A race the board's rule cannot settle has had nothing deducted: what its pools
        // hold and the pot.
        if (t.premio) {
            // A pot given by the settlement replaces the stored one before the gain is worked out,
            // so prize and gain count the same pot.
            if (const std::optional<LiquidacionTablaDia> l = t.premio(c.filas)) {
                x.premios = l->premio;
                x.pote = l->pote.value_or(x.pote);
            } else {
                x.premios = x.venta - x.comision + x.pote;
            }
        } else
            x.premios = x.venta - x.comision + x.pote - x.tablazo;
        // With commission 30, house stake 20, house amount 5 and pot 10 the gain is 30 - 20 + 5 -
        // 10 = 5.
        x.ganancia = x.comision - x.casa + x.montoCasa - x.pote;
        if (t.ganancia)
            x.ganancia = t.ganancia(c.filas).value_or(x.ganancia);
        c.tablas.push_back(x);
    }
    return c;
}

} // namespace

DiaRemate calcularDia(std::vector<CarreraDelDia> carreras, const OpcionesDia &opciones)
{
    // Races the criterion rejects stay in `carreras` and still raise `ultima`; only `tomadas` and
    // `ventaChica` leave them out. A caller that wants the taken races must test `tomada`, as
    // filasHojaDia does.
    DiaRemate d;
    for (CarreraDelDia &cd : carreras) {
        if (cd.carrera < 1 || cd.filas.empty())
            continue;
        d.ultima = std::max(d.ultima, cd.carrera);
        CarreraDia c = calcularCarrera(cd, opciones);
        if (c.tomada) {
            ++d.tomadas;
            if (c.tablas.size() > 1)
                d.ventaChica += c.tablas[1].venta;
        }
        d.carreras.push_back(std::move(c));
    }
    return d;
}

DiaRemate leerDia(odbc::Conexion &cn, const QString &grupo, const QDate &fecha,
                  const OpcionesDia &opciones)
{
    return calcularDia(leerFilasDia(cn, grupo, fecha.toString(Qt::ISODate)), opciones);
}

// ---- The day sheet of each board ------------------------------------------------------------

OpcionesDia opcionesHojaDia(VarianteDia variante, const ParametrosDia &p)
{
    OpcionesDia o;
    TablaDia grande;
    grande.deduccion = p.tablazo;
    TablaDia chica;
    chica.chica = true;
    chica.deduccionSoloConVenta = true;
    switch (variante) {
    case VarianteDia::DosTablas:
        grande.tandas = {0, 1};
        chica.tandas = {2, 3};
        // `tablaz` counts from 0, so indices 2 and 3 are Remate_tablaz3 and Remate_tablaz4, the
        // deductions of the small table's two tandas: 10 and 15 take 25 off its prize.
        chica.deduccion = p.tablaz[2] + p.tablaz[3];
        o.tablas = {grande, chica};
        o.redondear = p.redondear;
        break;
    case VarianteDia::TresTandas:
        grande.tandas = {0, 1, 2};
        chica.tandas = {3, 4};
        chica.deduccion = p.tablaz[3];
        o.tablas = {grande, chica};
        // Its settlement never rounds a commission: the day's commissions and gains are the
        // race reports', as its day ticket reports print them, whatever the centre's rounding.
        o.redondear = false;
        break;
    case VarianteDia::CuatroTandas:
    case VarianteDia::CincoTandas:
        grande.tandas = {0, 1, 2, 3};
        if (variante == VarianteDia::CincoTandas)
            grande.tandas.push_back(4);
        grande.conParteCasa = false;
        o.tablas = {grande};
        break;
    }
    // Each table's prize and gain as the board's race reports settle them.
    for (size_t k = 0; k < o.tablas.size(); ++k) {
        // The position in `tablas` is the table number the board's functions expect, so the big
        // table must stay first. An absent function stays empty, and calcularCarrera then uses its
        // own sum.
        o.tablas[k].premio = cifraDeLaTabla(p.premio, int(k));
        o.tablas[k].ganancia = cifraDeLaTabla(p.ganancia, int(k));
    }
    return o;
}

OpcionesDia opcionesTablaDia(int tabla, const Decimal &tablazo)
{
    // The one table sits at index 0 of each race's `tablas` even when it is the small one, so
    // `ventaChica` stays zero with these options.
    TablaDia t;
    t.chica = tabla != 0;
    t.tandas = t.chica ? std::vector<int>{2, 3} : std::vector<int>{0, 1};
    t.deduccion = tablazo;
    OpcionesDia o;
    o.tablas = {t};
    return o;
}

namespace {

bool dosTablas(VarianteDia v)
{
    return v == VarianteDia::DosTablas || v == VarianteDia::TresTandas;
}

} // namespace

QStringList columnasHojaDia(VarianteDia variante)
{
    QStringList c{QStringLiteral("carrera"),   QStringLiteral("fecha"),
                  QStringLiteral("venta"),     QStringLiteral("porcentaje"),
                  QStringLiteral("casanueve"), QStringLiteral("premios"),
                  QStringLiteral("monto_casa"), QStringLiteral("tablazo"),
                  QStringLiteral("pote"),      QStringLiteral("ganancia"),
                  QStringLiteral("caballocasa"), QStringLiteral("centrohipico")};
    if (!dosTablas(variante))
        return c;
    for (const char *n : {"venta", "porcentaje", "casanueve", "premios", "monto_casa", "tablazo",
                          "pote", "ganancia"})
        c << QLatin1String(n) + u'2';
    const int tandas = variante == VarianteDia::TresTandas ? 5 : 4;
    for (int k = 1; k <= tandas; ++k)
        c << QStringLiteral("tab%1gan").arg(k);
    return c;
}

// `variante` must be the one whose options computed `dia`: a two-table variant over a day of one
// table makes at(1) throw.
std::vector<preparado::Fila> filasHojaDia(VarianteDia variante, const DiaRemate &dia,
                                          const QDate &fecha, const QString &centro)
{
    const QString texto = fecha.toString(Qt::ISODate);
    std::vector<preparado::Fila> filas;
    for (const CarreraDia &c : dia.carreras) {
        if (!c.tomada)
            continue;
        const CifrasTablaDia &g = c.tablas.at(0);
        preparado::Fila f{c.carrera,   texto,      g.venta,   g.comision,  g.casa,
                          g.premios,   g.montoCasa, g.tablazo, g.pote,     g.ganancia,
                          c.ganador,   centro};
        if (dosTablas(variante)) {
            const CifrasTablaDia &t = c.tablas.at(1);
            for (const Decimal &v : {t.venta, t.comision, t.casa, t.premios, t.montoCasa,
                                     t.tablazo, t.pote, t.ganancia})
                f.emplace_back(v);
            const size_t tandas = variante == VarianteDia::TresTandas ? 5 : 4;
            // These are the tanda profits, commission less house purchases, without the pot, house
            // amount or house shares that enter a table's gain.
            for (size_t k = 0; k < tandas; ++k)
                f.emplace_back(c.ganancia[k]);
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

int reporteHojaDia(VarianteDia variante, const DiaRemate &dia, bool formato1)
{
    return dosTablas(variante) && !formato1 && !dia.ventaChica.esCero() ? 10 : 4;
}

SalidaHojaDia prepararHojaDia(odbc::Conexion &servidor, odbc::Conexion &local,
                              const PeticionHojaDia &p)
{
    using R = SalidaHojaDia::Resultado;
    SalidaHojaDia s;
    try {
        s.dia = leerDia(servidor, p.grupo, p.fecha, opcionesHojaDia(p.variante, p.parametros));
    } catch (const odbc::ErrorBD &e) {
        s.resultado = R::FalloServidor;
        s.error = e.mensaje();
        s.nativo = e.nativo();
        return s;
    }
    // The replacement runs even when no race was taken, so an earlier sheet does not remain in the
    // table. It comes after the read, so that a failed read leaves the old rows alone.
    try {
        preparado::reemplazar(local, Tabla, columnasHojaDia(p.variante),
                              filasHojaDia(p.variante, s.dia, p.fecha, p.centro));
    } catch (const odbc::ErrorBD &e) {
        s.resultado = R::FalloLocal;
        s.error = e.mensaje();
        s.nativo = e.nativo();
        return s;
    }
    if (s.dia.tomadas == 0) {
        s.resultado = R::SinRegistros;
        return s;
    }
    s.resultado = R::Preparada;
    s.reporte = reporteHojaDia(p.variante, s.dia, p.formato1);
    return s;
}

} // namespace subasta
