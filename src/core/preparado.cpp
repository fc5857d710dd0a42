/*
 * Fills a table of the local report database from rows held in memory. The replacing entry point
 * runs the emptying and the inserting inside one transaction; both can also be called alone, and
 * then they open none themselves. Inserting looks up the column widths once, and only when a row
 * holds text, then sends the rows in blocks.
 */
#include "core/preparado.h"

#include <QHash>

#include <algorithm>

namespace preparado {

namespace {

// The width in characters of each text column of `tabla` that `columnas` names, by position
// in `columnas` (0: not a text column, or not found).
std::vector<qsizetype> anchosDeTexto(odbc::Conexion &local, const QString &tabla,
                                     const QStringList &columnas)
{
    const odbc::Resultado r = local.consultar(
        QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ? AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
        {tabla});
    // Names are lower-cased on both sides of the lookup, so a column spelled in another case in
    // the schema still finds its width.
    QHash<QString, qsizetype> porNombre;
    for (const auto &fila : r.filas)
        porNombre.insert(fila[0].aTexto().toLower(), qsizetype(fila[1].aEntero()));
    std::vector<qsizetype> anchos;
    anchos.reserve(size_t(columnas.size()));
    for (const QString &c : columnas)
        anchos.push_back(porNombre.value(c.toLower()));
    return anchos;
}

bool hayTexto(const std::vector<Fila> &filas)
{
    for (const Fila &f : filas) {
        for (const odbc::Valor &v : f) {
            if (v.tipo() == odbc::Valor::Tipo::Texto)
                return true;
        }
    }
    return false;
}

} // namespace

void vaciar(odbc::Conexion &local, const QString &tabla)
{
    // DELETE and not TRUNCATE: in MySQL a TRUNCATE commits implicitly, which would break the
    // transaction of reemplazar().
    local.ejecutar(QStringLiteral("DELETE FROM ") + odbc::Conexion::citar(tabla));
}

void insertar(odbc::Conexion &local, const QString &tabla, const QStringList &columnas,
              const std::vector<Fila> &filas)
{
    // Without rows the statement would end at VALUES, which is a syntax error.
    if (filas.empty())
        return;
    QStringList citadas;
    for (const QString &c : columnas)
        citadas << odbc::Conexion::citar(c);
    const QString cabeza = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(odbc::Conexion::citar(tabla), citadas.join(u", "));
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), columnas.size());
    const QString tupla = u'(' + marcas.join(u", ") + u')';
    const size_t total = filas.size();
    const std::vector<qsizetype> anchos =
        hayTexto(filas) ? anchosDeTexto(local, tabla, columnas) : std::vector<qsizetype>();
    // With 1200 rows the blocks are 0-499, 500-999 and 1000-1199: three statements, the last with
    // 200 tuples.
    for (size_t inicio = 0; inicio < total; inicio += FilasPorSentencia) {
        const size_t fin = std::min(total, inicio + size_t(FilasPorSentencia));
        QStringList tuplas;
        odbc::Parametros p;
        p.reserve((fin - inicio) * size_t(columnas.size()));
        for (size_t i = inicio; i < fin; ++i) {
            // The markers of a tuple are counted from the columns, so a row of another length
            // would shift the values of the rows after it.
            Q_ASSERT(filas[i].size() == size_t(columnas.size()));
            tuplas << tupla;
            for (size_t c = 0; c < filas[i].size(); ++c) {
                const odbc::Valor &v = filas[i][c];
                // A width of 0 leaves the value whole; it also stands in when no widths were read.
                const qsizetype ancho = c < anchos.size() ? anchos[c] : 0;
                if (ancho > 0 && v.tipo() == odbc::Valor::Tipo::Texto
                    && v.aTexto().size() > ancho)
                    p.emplace_back(v.aTexto().left(ancho));
                else
                    p.push_back(v);
            }
        }
        local.ejecutar(cabeza + tuplas.join(u", "), p);
    }
}

void reemplazar(odbc::Conexion &local, const QString &tabla, const QStringList &columnas,
                const std::vector<Fila> &filas)
{
    odbc::enTransaccion(local, [&] {
        vaciar(local, tabla);
        insertar(local, tabla, columnas, filas);
    });
}

} // namespace preparado
