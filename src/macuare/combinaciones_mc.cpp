/*
 * Serves the day's combinations to the administration: lists them with their stakes, changes their
 * blocked status and copies the day's tickets to a local report table. Each function runs on
 * connections the caller passes in and keeps nothing between calls. The list takes its date from
 * the caller, while blocking and staging read the operating date from `EstadoMacuare` themselves.
 * A database error goes through to the caller as an exception, since nothing here catches it.
 */
#include "macuare/combinaciones_mc.h"

#include "core/preparado.h"
#include "macuare/liquidacion_mc.h"

namespace macuare {

// The date is bound twice, once for the ticket sum and once for the register. Because of the inner
// join, a code with tickets but no register row of that date is left out, and so is a registered
// code without tickets. The cells keep the SELECT order: code at 0, picks at 1 to 7, status at 8,
// sum at 9.
QList<QStringList> combinacionesDelDia(odbc::Conexion &cn, const QDate &fecha)
{
    // Tickets and register rows meet on the code and the date: a ticket of another day
    // never counts in the day's total. The day's tickets are summed in one pass first, and
    // only the sums meet the register.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT t.combinacion, t.v1, t.v2, t.v3, t.v4, t.v5, t.v6, t.v7, "
                       "c.estatus, t.monto FROM (SELECT combinacion, v1, v2, v3, v4, v5, v6, "
                       "v7, SUM(monto) AS monto FROM macuares WHERE fecha = ? "
                       "GROUP BY combinacion, v1, v2, v3, v4, v5, v6, v7) t "
                       "JOIN combinaciones_general c ON c.combinacion = t.combinacion "
                       "AND c.fecha = ? ORDER BY t.combinacion, t.v1, t.v2, t.v3, t.v4, t.v5, "
                       "t.v6, t.v7"),
        {fecha, fecha});
    QList<QStringList> filas;
    filas.reserve(qsizetype(r.filas.size()));
    for (const auto &f : r.filas) {
        QStringList fila;
        for (const odbc::Valor &v : f)
            fila << v.aTexto();
        filas << fila;
    }
    return filas;
}

Bloqueo cambiarBloqueo(odbc::Conexion &cn, const QString &codigo, bool bloquear)
{
    if (codigo.isEmpty())
        return Bloqueo::SinCodigo;
    bool numero = false;
    const qint64 clave = codigo.toLongLong(&numero);
    // Text that is not a whole number, such as "12a", and negative numbers end here before the
    // database is touched.
    if (!numero || clave < 0)
        return Bloqueo::SinRegistro;
    const QDate fecha = EstadoMacuare::leer(cn).fecha;
    const int estatus = bloquear ? 1 : 0;
    // Only a row that changes is counted, whatever the driver reports for matched rows.
    if (cn.ejecutar(QStringLiteral("UPDATE combinaciones_general SET estatus = ? "
                                   "WHERE combinacion = ? AND fecha = ? AND estatus <> ?"),
                    {estatus, clave, fecha, estatus})
        > 0)
        return Bloqueo::Hecho;
    // Zero changed rows can mean a missing row or one that already had the status, so the count
    // tells the two apart.
    const odbc::Valor v = cn.escalar(QStringLiteral("SELECT COUNT(*) FROM combinaciones_general "
                                                    "WHERE combinacion = ? AND fecha = ?"),
                                     {clave, fecha});
    return v.aEntero() > 0 ? Bloqueo::YaEstaba : Bloqueo::SinRegistro;
}

QString textoBloqueo(Bloqueo b, bool bloquear)
{
    switch (b) {
    case Bloqueo::Hecho:
        return bloquear ? QStringLiteral("Combinacion Bloqueada con exito")
                        : QStringLiteral("Combinacion Desbloqueada con exito");
    case Bloqueo::SinCodigo:
        return QStringLiteral("Debe seleccionar una combinación");
    case Bloqueo::SinRegistro:
        return QStringLiteral("La combinación seleccionada no está registrada en el día");
    case Bloqueo::YaEstaba:
        return bloquear ? QStringLiteral("La combinación ya estaba bloqueada")
                        : QStringLiteral("La combinación ya estaba desbloqueada");
    }
    return {};
}

int prepararCombinaciones(odbc::Conexion &central, odbc::Conexion &local, const QString &ch)
{
    const QDate fecha = EstadoMacuare::leer(central).fecha;
    const odbc::Resultado r = central.consultar(
        QStringLiteral("SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                       "taquilla, grupo, estatus, veces, nombre FROM macuares WHERE fecha = ?"),
        {fecha});
    std::vector<preparado::Fila> filas;
    filas.reserve(r.filas.size());
    for (const auto &f : r.filas) {
        preparado::Fila fila(f.begin(), f.end());
        // Index 10 is `fecha` and 14 is `veces` in the SELECT above; moving a column there means
        // changing these positions too.
        fila[10] = f[10].aFecha().toString(QStringLiteral("dd-MM-yyyy"));
        fila[14] = f[14].aTexto();
        fila.push_back(ch);
        filas.push_back(std::move(fila));
    }
    // The names must follow the order of the values in each row: the sixteen selected columns,
    // then `ch`, which was appended last.
    preparado::reemplazar(local, QStringLiteral("rpt_macuare"),
                          {QStringLiteral("numero"), QStringLiteral("boleto"),
                           QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"),
                           QStringLiteral("v4"), QStringLiteral("v5"), QStringLiteral("v6"),
                           QStringLiteral("v7"), QStringLiteral("monto"),
                           QStringLiteral("fecha"), QStringLiteral("taquilla"),
                           QStringLiteral("grupo"), QStringLiteral("estatus"),
                           QStringLiteral("veces"), QStringLiteral("nombre"),
                           QStringLiteral("ch")},
                          filas);
    return int(filas.size());
}

} // namespace macuare
