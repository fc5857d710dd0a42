/*
 * Turns the staged rows of `rpt_general` into a comma-separated file in three separate steps:
 * read, format, write. The read keeps the local rows in id order while it gathers the distinct
 * centre names and the span of their days, then asks the central server once for the counts and
 * joins them in memory. The formatting touches neither database nor disk. Database failures leave
 * the read as exceptions, while a failed write comes back as text.
 */
#include "reportes/exportar_general.h"

#include "plataforma/odbc/conexion.h"
#include "plataforma/texto1252.h"

#include <QHash>
#include <QPair>
#include <QSaveFile>
#include <QSet>

namespace reportes {

namespace {

// The server compares names without case: so does the lookup of its counts.
QPair<QString, QDate> clave(const QString &ch, const QDate &fecha)
{
    return {ch.toCaseFolded(), fecha};
}

} // namespace

std::vector<LineaExportada> ExportacionGeneral::leer(odbc::Conexion &local,
                                                     odbc::Conexion &central)
{
    std::vector<LineaExportada> lineas;
    const odbc::Resultado r = local.consultar(
        QStringLiteral("SELECT fecha, ch, dinamicas, puestos, ganadores, tablafija, remate "
                       "FROM rpt_general ORDER BY id"));
    lineas.reserve(r.filas.size());
    QSet<QString> nombres;
    QDate primera;
    QDate ultima;
    for (const auto &f : r.filas) {
        LineaExportada l;
        l.fecha = f[0].aFecha();
        l.ch = f[1].aTexto();
        l.dinamicas = f[2].aDecimal();
        l.puestos = f[3].aDecimal();
        l.ganadores = f[4].aDecimal();
        l.tablafija = f[5].aDecimal();
        l.remate = f[6].aDecimal();
        // A row that names no centre, or has no day, counts nothing.
        if (!l.ch.isEmpty() && l.fecha.isValid()) {
            nombres.insert(l.ch);
            // The first valid day sets both ends and later rows only widen them: days 3, 1 and 5
            // give the span 1 to 5.
            if (!primera.isValid() || l.fecha < primera)
                primera = l.fecha;
            if (!ultima.isValid() || l.fecha > ultima)
                ultima = l.fecha;
        }
        lineas.push_back(std::move(l));
    }
    if (nombres.isEmpty())
        return lineas;

    // The cancellations of every named centre over the days of the rows, per name and day.
    odbc::Parametros v{primera, ultima};
    // One mark per name, with the names appended after the two dates so that values and marks keep
    // the same order: three names give "?, ?, ?" and five parameters.
    QStringList marcas;
    for (const QString &n : std::as_const(nombres)) {
        v.emplace_back(n);
        marcas << QStringLiteral("?");
    }
    const odbc::Resultado c = central.consultar(
        QStringLiteral("SELECT g.ch, b.fecha, COUNT(*) FROM grupos g "
                       "JOIN bitacora b ON b.grupo = g.grupo "
                       "WHERE b.estatus = 5 AND b.fecha BETWEEN ? AND ? AND g.ch IN (%1) "
                       "GROUP BY g.ch, b.fecha")
            .arg(marcas.join(u", ")),
        v);
    QHash<QPair<QString, QDate>, qint64> anulados;
    // Added, not assigned: groups whose names differ only in case fold to the same key.
    for (const auto &f : c.filas)
        anulados[clave(f[0].aTexto(), f[1].aFecha())] += f[2].aEntero();
    // A key the server returned no count for gives 0.
    for (LineaExportada &l : lineas)
        l.anulados = anulados.value(clave(l.ch, l.fecha));
    return lineas;
}

QByteArray ExportacionGeneral::texto(const std::vector<LineaExportada> &lineas)
{
    QByteArray bytes;
    for (const LineaExportada &l : lineas) {
        const QString fecha = l.fecha.isValid() ? l.fecha.toString(QStringLiteral("yyyy-MM-dd"))
                                                 : QStringLiteral("0000-00-00");
        // The arguments go in with a single call, so a centre name that contains "%3" is not taken
        // for a placeholder.
        const QString linea =
            QStringLiteral("\"%1\",\"%2\",%3,%4,%5,%6,%7,%8\r\n")
                .arg(fecha, l.ch, l.dinamicas.aTexto(), l.puestos.aTexto(), l.ganadores.aTexto(),
                     l.tablafija.aTexto(), l.remate.aTexto(), QString::number(l.anulados));
        bytes += texto1252::codificar(linea);
    }
    return bytes;
}

QString ExportacionGeneral::escribir(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return archivo.errorString();
    // A short write counts as a failure. The error text is taken before the cancellation, which
    // leaves the existing file as it was.
    if (archivo.write(bytes) != bytes.size()) {
        const QString error = archivo.errorString();
        archivo.cancelWriting();
        return error;
    }
    if (!archivo.commit())
        return archivo.errorString();
    return {};
}

} // namespace reportes
