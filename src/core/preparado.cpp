#include "core/preparado.h"

#include <algorithm>

namespace preparado {

void vaciar(odbc::Conexion &local, const QString &tabla)
{
    local.ejecutar(QStringLiteral("DELETE FROM ") + odbc::Conexion::citar(tabla));
}

void insertar(odbc::Conexion &local, const QString &tabla, const QStringList &columnas,
              const std::vector<Fila> &filas)
{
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
    for (size_t inicio = 0; inicio < total; inicio += FilasPorSentencia) {
        const size_t fin = std::min(total, inicio + size_t(FilasPorSentencia));
        QStringList tuplas;
        odbc::Parametros p;
        p.reserve((fin - inicio) * size_t(columnas.size()));
        for (size_t i = inicio; i < fin; ++i) {
            Q_ASSERT(filas[i].size() == size_t(columnas.size()));
            tuplas << tupla;
            p.insert(p.end(), filas[i].begin(), filas[i].end());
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
