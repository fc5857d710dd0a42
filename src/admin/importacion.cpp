/*
 * Brings race cards from one database into another in three steps: read and check the source rows,
 * plan what may change, then write. leerOrigen gives either a full sorted list or an error with no
 * rows, and that list feeds both planificar and escribir. The two share planDe, which sorts races
 * into replaced, added, held back or not added; planificar takes no locks, while escribir plans
 * again under row locks inside its transaction, so the plan it returns can differ from the one
 * shown earlier. The detalle functions turn a plan into the text for the user and touch no
 * database.
 */
#include "admin/importacion.h"

#include "plataforma/regional.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace admin::importacion {

namespace {

// The checked numbers end up in int fields, so these limits must hold before the int(...)
// conversions in leerOrigen; a larger qint64 would lose its value there.
constexpr qint64 MinInt = std::numeric_limits<qint32>::min();
constexpr qint64 MaxInt = std::numeric_limits<qint32>::max();
constexpr int LargoNombre = 100; // carreras.caballo
// Upper bound of rows in one INSERT: 1,200 new rows go out as statements of 500, 500 and 200. Each
// row binds ten values, so a full statement carries 5,000 parameters.
constexpr int FilasPorSentencia = 500;

// A whole number, whatever type the source column has; nothing for null, fractions and text
// that is not a whole number.
std::optional<qint64> entero(const odbc::Valor &v)
{
    using T = odbc::Valor::Tipo;
    switch (v.tipo()) {
    case T::Entero:
        return v.aEntero();
    case T::Decimal: {
        const Decimal d = v.aDecimal();
        // A fraction is refused, not rounded: 3.5 gives nothing, so the row is reported instead of
        // landing on race 3.
        if (!d.esEntero())
            return std::nullopt;
        return d.parteEntera();
    }
    case T::Doble: {
        const double d = v.aDoble();
        // The round trip through qint64 exposes a fraction: 7.0 comes back equal and gives 7,
        // while 7.5 comes back as 7 and is refused.
        if (d != double(qint64(d)))
            return std::nullopt;
        return qint64(d);
    }
    case T::Texto: {
        bool ok = false;
        // Spaces around the digits are accepted, so " 12 " reads 12; "12.0" and blank text leave
        // ok false and give nothing.
        const qint64 n = v.aTexto().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Both ends are included, and a missing number fails like one out of range. A true result
// therefore also means that the optional may be dereferenced.
bool dentro(const std::optional<qint64> &n, qint64 minimo, qint64 maximo)
{
    return n && *n >= minimo && *n <= maximo;
}

// The row as the message names it, from the values as read.
QString descripcion(const std::vector<odbc::Valor> &f)
{
    const QDate fecha = f[0].aFecha();
    // Works from the raw values because it describes rows that failed a check: a date that can't
    // be read is shown as its text. The multi-argument arg replaces all markers in one pass, so a
    // horse name containing "%1" is not expanded again.
    return QStringLiteral("fecha %1, hipódromo %2, carrera %3, caballo Nº %4 (%5)")
        .arg(fecha.isValid() ? regional::fechaCorta(fecha) : f[0].aTexto(), f[6].aTexto(),
             f[1].aTexto(), f[3].aTexto(), f[2].aTexto());
}

} // namespace

// Stops at the first bad row. The result must be tested through error, since an empty filas with
// no error simply means that the range has no rows.
Origen leerOrigen(odbc::Conexion &gestion, const QDate &desde, const QDate &hasta)
{
    const odbc::Resultado r = gestion.consultar(
        QStringLiteral("SELECT fecha, carrera, caballo, nu_caballo, retirado, favorito, "
                       "id_hipodromo FROM carreras WHERE fecha BETWEEN ? AND ?"),
        {desde, hasta});
    Origen o;
    // Keys already seen, as date, racecourse, race and horse number. The racecourse is part of the
    // key, so horse 4 in race 2 may appear at two racecourses on the same day.
    std::set<std::tuple<QDate, int, int, int>> numeros;
    for (const auto &f : r.filas) {
        const QDate fecha = f[0].aFecha();
        const auto carrera = entero(f[1]);
        const auto nuCaballo = entero(f[3]);
        const auto retirado = entero(f[4]);
        const auto favorito = entero(f[5]);
        const auto hipodromo = entero(f[6]);
        QString falta;
        // The order of this chain matters: the last test dereferences the optionals and narrows
        // them to int, which is valid only because the earlier branches have already turned away
        // missing and out-of-range numbers.
        if (!fecha.isValid() || fecha < desde || fecha > hasta)
            falta = QStringLiteral("una fecha fuera del rango");
        else if (!dentro(carrera, 1, MaxInt))
            falta = QStringLiteral("un número de carrera inválido");
        else if (!dentro(nuCaballo, 1, MaxInt))
            falta = QStringLiteral("un número de caballo inválido");
        else if (f[2].esNulo() || f[2].aTexto().size() > LargoNombre)
            falta = QStringLiteral("un nombre de caballo vacío o demasiado largo");
        else if (!dentro(retirado, -128, 127))
            falta = QStringLiteral("un valor de retirado inválido");
        else if (!dentro(favorito, MinInt, MaxInt))
            falta = QStringLiteral("un valor de favorito inválido");
        else if (!dentro(hipodromo, MinInt, MaxInt))
            falta = QStringLiteral("un hipódromo inválido");
        else if (!numeros.insert({fecha, int(*hipodromo), int(*carrera), int(*nuCaballo)})
                      .second)
            falta = QStringLiteral("un número de caballo repetido en su carrera");
        if (!falta.isEmpty()) {
            o.error = QStringLiteral("No se importó ninguna carrera: la fila del servidor de "
                                     "gestión con %1 tiene %2.")
                          .arg(descripcion(f), falta);
            // Drops the good rows read before the bad one, so that a caller can't import part of a
            // card.
            o.filas.clear();
            return o;
        }
        o.filas.append({fecha, int(*carrera), f[2].aTexto(), int(*nuCaballo), int(*retirado),
                        int(*favorito), int(*hipodromo)});
    }
    // The four sort keys are the ones that the duplicate check made unique, so no two rows tie and
    // the order doesn't depend on how the server returned them.
    std::stable_sort(o.filas.begin(), o.filas.end(), [](const Fila &a, const Fila &b) {
        return std::tie(a.fecha, a.idHipodromo, a.carrera, a.nuCaballo)
               < std::tie(b.fecha, b.idHipodromo, b.carrera, b.nuCaballo);
    });
    return o;
}

namespace {

// "?, ?, ?" for n values.
QString marcas(qsizetype n)
{
    // Zero values would give an empty text, and "IN ()" is not valid SQL. Callers must pass at
    // least one: planDe returns early without days, and each group of races to delete holds at
    // least one.
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QStringLiteral(", "));
}

// The central races of the source's days and racecourses, and the race numbers of those days
// that are in use, read with a few set-based statements over the days.
Plan planDe(odbc::Conexion &cn, const QList<Fila> &filas, bool bloquear)
{
    Plan plan;
    std::set<QDate> dias;
    std::set<std::pair<QDate, int>> traidos; // (day, racecourse)
    for (const Fila &f : filas) {
        dias.insert(f.fecha);
        traidos.insert({f.fecha, f.idHipodromo});
    }
    // With no source rows there is nothing to compare, and the IN lists below need at least one
    // day.
    if (dias.empty())
        return plan;
    odbc::Parametros d;
    for (const QDate &dia : dias)
        d.push_back(dia);
    const QString enDias = marcas(qsizetype(dias.size()));
    // Markers are positional, so a statement that repeats the day list needs the days bound once
    // per repetition. With two days and eight lists, sixteen values are bound.
    const auto repetir = [&](int veces) {
        odbc::Parametros p;
        for (int i = 0; i < veces; ++i)
            p.insert(p.end(), d.begin(), d.end());
        return p;
    };

    if (bloquear) {
        // A sale locks its horse's card row: with the days' rows locked, no sale of them
        // commits until the import has.
        cn.consultar(QStringLiteral("SELECT id_carrera FROM carreras WHERE fecha IN (%1) "
                                    "FOR UPDATE")
                         .arg(enDias),
                     d);
    }

    // Race numbers with sales (live or archived tickets, auction prices or buyers, lay-offs)
    // or with a result (a processing's record, or a winner, dividend or arrival on the card).
    const QString sql = QStringLiteral(
        "SELECT fecha, carrera, 1 FROM ma_principal WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 1 FROM tablafija WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 1 FROM ventas_ganadores WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 1 FROM ventas_tf WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 1 FROM descargas WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 1 FROM carreras_remate WHERE fecha IN (%1) "
        "AND (tabla1 <> 0 OR tabla2 <> 0 OR tabla3 <> 0 OR tabla4 <> 0 OR tabla5 <> 0 "
        "OR mesa1 <> '' OR mesa2 <> '' OR mesa3 <> '' OR mesa4 <> '' OR mesa5 <> '') "
        "UNION SELECT fecha, carrera, 2 FROM resultados_carreras WHERE fecha IN (%1) "
        "UNION SELECT fecha, carrera, 2 FROM carreras WHERE fecha IN (%1) "
        "AND (win_ganadores <> 0 OR win_ganadores2 <> 0 OR dividendo <> 0 OR dividendo2 <> 0 "
        "OR win <> 0 OR llegada <> 0)")
                            .arg(enDias);
    // Keyed by day and race number without the racecourse: a ticket on race 3 holds back race 3 of
    // every racecourse that day.
    std::map<std::pair<QDate, int>, Retenida> enUso;
    const auto marcar = [&](const QDate &fecha, int carrera, int motivo) {
        // The entry is created on first use and then shared, so a race that comes back with both
        // motive 1 and motive 2 ends with both flags set.
        Retenida &r = enUso[{fecha, carrera}];
        r.fecha = fecha;
        r.carrera = carrera;
        (motivo == 1 ? r.ventas : r.resultado) = true;
    };
    // The 8 must equal the number of times %1 appears in the statement above; adding or removing a
    // SELECT there means changing it too.
    for (const auto &f : cn.consultar(sql, repetir(8)).filas)
        marcar(f[0].aFecha(), int(f[1].aEntero()), int(f[2].aEntero()));

    // The central races of those days.
    std::map<QDate, int> ultima; // the last race of each day on the central card
    std::vector<Carrera> existentes;
    for (const auto &f :
         cn.consultar(QStringLiteral("SELECT fecha, id_hipodromo, carrera FROM carreras "
                                     "WHERE fecha IN (%1) GROUP BY fecha, id_hipodromo, carrera "
                                     "ORDER BY fecha, id_hipodromo, carrera")
                          .arg(enDias),
                      d)
             .filas) {
        const Carrera c{f[0].aFecha(), int(f[1].aEntero()), int(f[2].aEntero())};
        existentes.push_back(c);
        // A day's first race finds 0 here, the default of a new map entry. The maximum runs over
        // all racecourses of the day, not one by one.
        ultima[c.fecha] = std::max(ultima[c.fecha], c.carrera);
    }
    // A day with Macuare tickets sold them on its last seven races (its legs): they stay, and
    // no race comes after them.
    std::set<QDate> conMacuare;
    for (const auto &f : cn.consultar(QStringLiteral("SELECT fecha FROM macuares "
                                                     "WHERE fecha IN (%1) "
                                                     "UNION SELECT fecha FROM ventas_mc "
                                                     "WHERE fecha IN (%1)")
                                          .arg(enDias),
                                      repetir(2))
                          .filas) {
        const QDate fecha = f[0].aFecha();
        // A day without central races has no last race to protect, so it is left out and the
        // source's races can be added to it.
        if (ultima.count(fecha))
            conMacuare.insert(fecha);
        for (const Carrera &c : existentes) {
            // With 10 as the last race, races 4 to 10 are marked as sold and races 1 to 3 may
            // still be replaced. On a day whose last race is 7 or lower, all of its races from 1
            // up are marked.
            if (c.fecha == fecha && c.carrera > ultima[fecha] - 7)
                marcar(fecha, c.carrera, 1);
        }
    }

    std::set<std::pair<QDate, int>> retenidas;
    // Tells whether a race is in use and, as a side effect, records it in the plan. The set keeps
    // it to one entry, though the loops below ask once per central race and once per source horse.
    const auto retener = [&](const QDate &fecha, int carrera) {
        const auto it = enUso.find({fecha, carrera});
        if (it == enUso.end())
            return false;
        if (retenidas.insert({fecha, carrera}).second)
            plan.retenidas.append(it->second);
        return true;
    };
    for (const Carrera &c : existentes) {
        // The racecourse test comes first on purpose: retener records what it finds, and races of
        // racecourses that the source doesn't bring must not be listed for their own sake.
        if (traidos.count({c.fecha, c.idHipodromo}) && !retener(c.fecha, c.carrera))
            plan.reemplazadas.append(c);
    }
    std::set<std::pair<QDate, int>> sinAgregar;
    for (const Fila &f : filas) {
        // Tested before retener, so a race past the day's last one is listed as not added even if
        // it is also in use. If the last race is 10, the horses of a source race 11 are dropped
        // and the race is listed once.
        if (conMacuare.count(f.fecha) && f.carrera > ultima[f.fecha]) {
            if (sinAgregar.insert({f.fecha, f.carrera}).second)
                plan.sinAgregar.append({f.fecha, f.carrera, true, false});
        } else if (!retener(f.fecha, f.carrera)) {
            plan.nuevas.append(f);
        }
    }
    // The two loops above append in their own order, so the list is sorted by day and race before
    // it is shown.
    std::sort(plan.retenidas.begin(), plan.retenidas.end(),
              [](const Retenida &a, const Retenida &b) {
                  return std::tie(a.fecha, a.carrera) < std::tie(b.fecha, b.carrera);
              });
    return plan;
}

// "1, 2, 3".
QString numeros(const QList<int> &carreras)
{
    QStringList t;
    for (const int c : carreras)
        t << QString::number(c);
    return t.join(QStringLiteral(", "));
}

} // namespace

// Reads without locking, so the answer may be out of date by the time the user confirms. escribir
// doesn't take this plan; it works out its own.
Plan planificar(odbc::Conexion &cn, const QList<Fila> &filas)
{
    return planDe(cn, filas, false);
}

// Everything runs in one transaction, in a fixed order: lock the configuration, lock the cards and
// plan, delete, insert, then move the operating date. Planning must precede the deletes, because
// it reads the races that they remove.
Plan escribir(odbc::Conexion &cn, const QList<Fila> &filas, const QDate &hasta)
{
    return odbc::enTransaccion(cn, [&] {
        // The configuration row is locked until the end: its date and race change with the
        // cards, and its limits are those the new horses take.
        const odbc::Resultado cfg = cn.consultar(
            QStringLiteral("SELECT id_configuracion, apuesta_max_win, cupo_tf "
                           "FROM configuracion ORDER BY id_configuracion LIMIT 1 FOR UPDATE"));
        // Without this row there are no limits for the new horses and no date to move, so the
        // exception ends the work before any card is changed.
        if (cfg.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("Falta la fila de configuracion"));
        const odbc::Valor idConfig = cfg.filas[0][0];
        const odbc::Valor apuestaMaxWin = cfg.filas[0][1].aDecimal();
        const odbc::Valor cupoTf = cfg.filas[0][2].aDecimal();

        const Plan plan = planDe(cn, filas, true);

        // The replaced races, per day and racecourse.
        std::map<std::pair<QDate, int>, QList<int>> quitar;
        // Grouping allows one DELETE per day and racecourse. A group exists only once a race is
        // appended to it, so its IN list is never empty.
        for (const Carrera &c : plan.reemplazadas)
            quitar[{c.fecha, c.idHipodromo}].append(c.carrera);
        for (const auto &[clave, carreras] : quitar) {
            // Bound in marker order: the day, the racecourse, then the race numbers.
            odbc::Parametros p{clave.first, clave.second};
            for (const int c : carreras)
                p.push_back(c);
            cn.ejecutar(QStringLiteral("DELETE FROM carreras WHERE fecha = ? AND id_hipodromo = ? "
                                       "AND carrera IN (%1)")
                            .arg(marcas(carreras.size())),
                        p);
        }

        const QString cabeza = QStringLiteral(
            "INSERT INTO carreras (fecha, carrera, caballo, retirado, retirado_tf, "
            "apuesta_max_win, apuesta_max_tf, valor_tf, estado, nu_caballo, favorito, "
            "id_hipodromo, venta, venta_tf, venta_rm) VALUES ");
        // Ten markers and five fixed values fill the fifteen columns above. The order of the
        // parameters added below must follow these markers, and the reserve counts on ten per row.
        const QString valores = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 1, 1, 1)");
        const QList<Fila> &nuevas = plan.nuevas;
        for (qsizetype i = 0; i < nuevas.size(); i += FilasPorSentencia) {
            const qsizetype n = std::min<qsizetype>(FilasPorSentencia, nuevas.size() - i);
            QString sql = cabeza;
            odbc::Parametros p;
            p.reserve(size_t(n) * 10);
            for (qsizetype j = 0; j < n; ++j) {
                const Fila &f = nuevas[i + j];
                if (j > 0)
                    sql += QLatin1String(", ");
                sql += valores;
                // retirado is bound twice, for retirado and retirado_tf, so a horse withdrawn at
                // the source starts withdrawn in both columns.
                p.insert(p.end(), {f.fecha, f.carrera, f.caballo, f.retirado, f.retirado,
                                   apuestaMaxWin, cupoTf, f.nuCaballo, f.favorito,
                                   f.idHipodromo});
            }
            cn.ejecutar(sql, p);
        }
        // Runs even when the plan adds no race, so importing an empty range still moves the
        // operating date to hasta and the current race to 1.
        cn.ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 1, fecha = ? "
                                   "WHERE id_configuracion = ?"),
                    {hasta, idConfig});
        return plan;
    });
}

QString detalleRetenidas(const Plan &plan)
{
    QStringList lineas;
    for (const Retenida &r : plan.retenidas) {
        // The last case needs no test of its own: an entry gets into this list only after marcar
        // has set at least one of its flags.
        const QString motivo = r.ventas && r.resultado ? QStringLiteral("tiene ventas y resultado")
                               : r.ventas              ? QStringLiteral("tiene ventas")
                                                       : QStringLiteral("tiene resultado");
        lineas << QStringLiteral("- %1, carrera %2: %3")
                      .arg(regional::fechaCorta(r.fecha))
                      .arg(r.carrera)
                      .arg(motivo);
    }
    return lineas.join(u'\n');
}

QString detalleSinAgregar(const Plan &plan)
{
    QStringList lineas;
    for (const Retenida &r : plan.sinAgregar) {
        // The reason is fixed text because planDe fills this list only for days with Macuare
        // tickets; the flags of the entries are not read here.
        lineas << QStringLiteral("- %1, carrera %2: el Macuare del día tiene ventas")
                      .arg(regional::fechaCorta(r.fecha))
                      .arg(r.carrera);
    }
    return lineas.join(u'\n');
}

QString detalleReemplazo(const Plan &plan, const QList<QPair<int, QString>> &hipodromos)
{
    const auto nombre = [&](int id) {
        for (const auto &[i, n] : hipodromos) {
            if (i == id)
                return n;
        }
        // A racecourse missing from the list still gets a readable line, such as "hipódromo 7".
        return QStringLiteral("hipódromo %1").arg(id);
    };
    // The map puts the lines in order of day and then racecourse, with one line for all the races
    // of a pair, such as "carreras 1, 2, 3".
    std::map<std::pair<QDate, int>, QList<int>> porDia;
    for (const Carrera &c : plan.reemplazadas)
        porDia[{c.fecha, c.idHipodromo}].append(c.carrera);
    QStringList partes;
    if (!porDia.empty()) {
        QStringList lineas;
        for (const auto &[clave, carreras] : porDia) {
            lineas << QStringLiteral("- %1, %2: %3 %4")
                          .arg(regional::fechaCorta(clave.first), nombre(clave.second),
                               carreras.size() == 1 ? QStringLiteral("carrera")
                                                    : QStringLiteral("carreras"),
                               numeros(carreras));
        }
        partes << QStringLiteral("Se reemplazarán por las del servidor de gestión:\n")
                      + lineas.join(u'\n');
    }
    if (!plan.retenidas.isEmpty()) {
        partes << QStringLiteral("Quedan como están, sin cargarse de nuevo:\n")
                      + detalleRetenidas(plan);
    }
    if (!plan.sinAgregar.isEmpty()) {
        partes << QStringLiteral("No se agregarán, porque cambiarían las carreras del "
                                 "Macuare:\n")
                      + detalleSinAgregar(plan);
    }
    // Sections without entries were not added, so no heading stands alone, and a blank line
    // separates those present. With all three lists empty the text is empty, the same case in
    // which tocaExistentes is false.
    return partes.join(QStringLiteral("\n\n"));
}

} // namespace admin::importacion
