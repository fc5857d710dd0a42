#include "admin/importacion.h"

#include "plataforma/regional.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

namespace admin::importacion {

namespace {

constexpr qint64 MinInt = std::numeric_limits<qint32>::min();
constexpr qint64 MaxInt = std::numeric_limits<qint32>::max();
constexpr int LargoNombre = 100; // carreras.caballo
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
        if (!d.esEntero())
            return std::nullopt;
        return d.parteEntera();
    }
    case T::Doble: {
        const double d = v.aDoble();
        if (d != double(qint64(d)))
            return std::nullopt;
        return qint64(d);
    }
    case T::Texto: {
        bool ok = false;
        const qint64 n = v.aTexto().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool dentro(const std::optional<qint64> &n, qint64 minimo, qint64 maximo)
{
    return n && *n >= minimo && *n <= maximo;
}

// The row as the message names it, from the values as read.
QString descripcion(const std::vector<odbc::Valor> &f)
{
    const QDate fecha = f[0].aFecha();
    return QStringLiteral("fecha %1, hipódromo %2, carrera %3, caballo Nº %4 (%5)")
        .arg(fecha.isValid() ? regional::fechaCorta(fecha) : f[0].aTexto(), f[6].aTexto(),
             f[1].aTexto(), f[3].aTexto(), f[2].aTexto());
}

} // namespace

Origen leerOrigen(odbc::Conexion &gestion, const QDate &desde, const QDate &hasta)
{
    const odbc::Resultado r = gestion.consultar(
        QStringLiteral("SELECT fecha, carrera, caballo, nu_caballo, retirado, favorito, "
                       "id_hipodromo FROM carreras WHERE fecha BETWEEN ? AND ?"),
        {desde, hasta});
    Origen o;
    std::set<std::tuple<QDate, int, int, int>> numeros;
    for (const auto &f : r.filas) {
        const QDate fecha = f[0].aFecha();
        const auto carrera = entero(f[1]);
        const auto nuCaballo = entero(f[3]);
        const auto retirado = entero(f[4]);
        const auto favorito = entero(f[5]);
        const auto hipodromo = entero(f[6]);
        QString falta;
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
            o.filas.clear();
            return o;
        }
        o.filas.append({fecha, int(*carrera), f[2].aTexto(), int(*nuCaballo), int(*retirado),
                        int(*favorito), int(*hipodromo)});
    }
    std::stable_sort(o.filas.begin(), o.filas.end(), [](const Fila &a, const Fila &b) {
        return std::tie(a.fecha, a.idHipodromo, a.carrera, a.nuCaballo)
               < std::tie(b.fecha, b.idHipodromo, b.carrera, b.nuCaballo);
    });
    return o;
}

bool hayCarreras(odbc::Conexion &cn, const QDate &desde, const QDate &hasta)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM carreras WHERE fecha BETWEEN ? AND ? "
                                      "LIMIT 1"),
                       {desde, hasta})
                .esNulo();
}

qint64 escribir(odbc::Conexion &cn, const QList<Fila> &filas, const QDate &desde,
                const QDate &hasta, bool reemplazar)
{
    return odbc::enTransaccion(cn, [&] {
        // The configuration row is locked until the end: its date and race change with the
        // cards, and its limits are those the new horses take.
        const odbc::Resultado cfg = cn.consultar(
            QStringLiteral("SELECT id_configuracion, apuesta_max_win, cupo_tf "
                           "FROM configuracion ORDER BY id_configuracion LIMIT 1 FOR UPDATE"));
        if (cfg.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("Falta la fila de configuracion"));
        const odbc::Valor idConfig = cfg.filas[0][0];
        const odbc::Valor apuestaMaxWin = cfg.filas[0][1].aDecimal();
        const odbc::Valor cupoTf = cfg.filas[0][2].aDecimal();

        if (reemplazar)
            cn.ejecutar(QStringLiteral("DELETE FROM carreras WHERE fecha BETWEEN ? AND ?"),
                        {desde, hasta});

        const QString cabeza = QStringLiteral(
            "INSERT INTO carreras (fecha, carrera, caballo, retirado, retirado_tf, "
            "apuesta_max_win, apuesta_max_tf, valor_tf, estado, nu_caballo, favorito, "
            "id_hipodromo, venta, venta_tf, venta_rm) VALUES ");
        const QString valores = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 1, 1, 1)");
        for (qsizetype i = 0; i < filas.size(); i += FilasPorSentencia) {
            const qsizetype n = std::min<qsizetype>(FilasPorSentencia, filas.size() - i);
            QString sql = cabeza;
            odbc::Parametros p;
            p.reserve(size_t(n) * 10);
            for (qsizetype j = 0; j < n; ++j) {
                const Fila &f = filas[i + j];
                if (j > 0)
                    sql += QLatin1String(", ");
                sql += valores;
                p.insert(p.end(), {f.fecha, f.carrera, f.caballo, f.retirado, f.retirado,
                                   apuestaMaxWin, cupoTf, f.nuCaballo, f.favorito,
                                   f.idHipodromo});
            }
            cn.ejecutar(sql, p);
        }
        cn.ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 1, fecha = ? "
                                   "WHERE id_configuracion = ?"),
                    {hasta, idConfig});
        return qint64(filas.size());
    });
}

} // namespace admin::importacion
