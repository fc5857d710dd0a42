/*
 * Reads and writes the race cards, the catalogue of horse names and the list of racecourses
 * through a connection the caller supplies. Nothing is kept between calls, and values reach the
 * SQL as bound parameters. Saving a horse is the one operation that spans several statements, so
 * it runs in a transaction. The functions that touch the database do not check the session level
 * themselves; the caller asks for that separately.
 */
#include "admin/carreras.h"

#include "core/comandos.h"

#include <limits>

namespace admin::carreras {

// A command missing from the table denies access to every level.
bool accesoPermitido(const QString &nivel)
{
    const comandos::Comando *c = comandos::buscar(QStringLiteral("carreras_menu"));
    return c && comandos::nivelAdmitido(*c, nivel);
}

QList<Hipodromo> hipodromos(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_hipodromo, hipodromo FROM hipodromos ORDER BY id_hipodromo"));
    QList<Hipodromo> lista;
    for (const auto &f : r.filas)
        lista.append({int(f[0].aEntero()), f[1].aTexto()});
    return lista;
}

// With ids 2 and 5 under the same name, the result is 2, or 5 when `ultimo`, because the loop then
// runs on to the end.
int idHipodromo(const QList<Hipodromo> &lista, const QString &nombre, bool ultimo)
{
    int id = 0;
    for (const Hipodromo &h : lista) {
        if (h.nombre != nombre)
            continue;
        id = h.id;
        if (!ultimo)
            break;
    }
    return id;
}

// The ESCAPE character must match the one patronContiene puts before wildcards. The query has no
// ORDER BY, so callers cannot count on an order.
QStringList buscarNombres(odbc::Conexion &cn, const QString &texto)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT nombre FROM caballos WHERE nombre LIKE ? ESCAPE '!'"),
        {odbc::Conexion::patronContiene(texto)});
    QStringList nombres;
    for (const auto &f : r.filas)
        nombres.append(f[0].aTexto());
    return nombres;
}

namespace {

// Rows of the catalogue that hold exactly the name: the index finds the name as the table's
// collation compares it (case and accents aside), the binary comparison keeps the exact one.
const char kMismoNombre[] = "nombre = ? AND nombre COLLATE utf8mb4_bin = ?";

} // namespace

// The name is bound twice because kMismoNombre has two placeholders.
qint64 borrarNombre(odbc::Conexion &cn, const QString &nombre)
{
    return cn.ejecutar(QStringLiteral("DELETE FROM caballos WHERE ")
                           + QLatin1String(kMismoNombre),
                       {nombre, nombre});
}

// " 12 " gives 12; "0", "-3", "3a" and "2147483648" give nothing. The range is checked on 64 bits,
// before the value is narrowed to int.
std::optional<int> numeroDeCarrera(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(n);
}

qint64 guardarCaballo(odbc::Conexion &cn, const CaballoNuevo &c)
{
    return odbc::enTransaccion(cn, [&]() -> qint64 {
        // The locking read also locks the gap where that number would go, so two windows
        // saving the same number at once cannot both find it free.
        if (!cn.escalar(QStringLiteral("SELECT 1 FROM carreras WHERE fecha = ? AND carrera = ? "
                                       "AND id_hipodromo = ? AND nu_caballo = ? LIMIT 1 "
                                       "FOR UPDATE"),
                        {c.fecha, c.carrera, c.idHipodromo, c.nuCaballo})
                 .esNulo())
            return 0;
        // The stake comes from the configuration row with the lowest id. Without such a row the
        // SELECT yields nothing and no horse is inserted, which the count below detects; the
        // exception then undoes the transaction.
        const qint64 filas = cn.ejecutar(
            QStringLiteral("INSERT INTO carreras (fecha, carrera, caballo, retirado, "
                           "apuesta_max_win, valor_tf, estado, nu_caballo, id_hipodromo) "
                           "SELECT ?, ?, ?, 0, apuesta_max_win, 0, 0, ?, ? "
                           "FROM configuracion ORDER BY id_configuracion LIMIT 1"),
            {c.fecha, c.carrera, c.caballo, c.nuCaballo, c.idHipodromo});
        if (filas != 1)
            throw odbc::ErrorBD(QStringLiteral("Falta la fila de configuracion"));
        // Taken before the catalogue insert, which could replace the connection's last id with its
        // own.
        const qint64 id = cn.ultimoId();
        // The first binding is the value to insert, the other two fill kMismoNombre. A name that
        // differs only in case or accents counts as new.
        cn.ejecutar(QStringLiteral("INSERT INTO caballos (nombre) SELECT ? FROM DUAL "
                                   "WHERE NOT EXISTS (SELECT 1 FROM caballos WHERE ")
                        + QLatin1String(kMismoNombre) + QLatin1Char(')'),
                    {c.caballo, c.caballo, c.caballo});
        return id;
    });
}

QList<CaballoDeCarrera> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                          std::optional<int> idHipodromo)
{
    QString sql = QStringLiteral("SELECT id_carrera, nu_caballo, caballo FROM carreras "
                                 "WHERE fecha = ? AND carrera = ? ");
    odbc::Parametros p{fecha, carrera};
    // The condition and its parameter are added together, so placeholders and values stay in the
    // same order.
    if (idHipodromo) {
        sql += QStringLiteral("AND id_hipodromo = ? ");
        p.push_back(*idHipodromo);
    }
    sql += QStringLiteral("ORDER BY id_carrera");
    const odbc::Resultado r = cn.consultar(sql, p);
    QList<CaballoDeCarrera> lista;
    for (const auto &f : r.filas)
        lista.append({f[0].aEntero(), int(f[1].aEntero()), f[2].aTexto()});
    return lista;
}

// Returns 0 when there is no such race. The names stay in the catalogue.
qint64 borrarCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera, int idHipodromo)
{
    return cn.ejecutar(QStringLiteral("DELETE FROM carreras WHERE fecha = ? AND carrera = ? "
                                      "AND id_hipodromo = ?"),
                       {fecha, carrera, idHipodromo});
}

} // namespace admin::carreras
