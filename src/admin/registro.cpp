#include "admin/registro.h"

#include "plataforma/regional.h"

namespace registro {

bool mover(odbc::Recordset &rs, Movimiento movimiento)
{
    if (!rs.abierto() || rs.recordCount() == 0)
        return false;
    switch (movimiento) {
    case Movimiento::Primero:
        rs.moveFirst();
        break;
    case Movimiento::Ultimo:
        rs.moveLast();
        break;
    case Movimiento::Proximo:
        rs.moveNext();
        if (rs.eof())
            rs.moveLast();
        break;
    case Movimiento::Previo:
        rs.movePrevious();
        if (rs.bof())
            rs.moveFirst();
        break;
    }
    return true;
}

namespace {

int indiceCampo(const odbc::Resultado &r, const QString &campo)
{
    for (size_t i = 0; i < r.columnas.size(); ++i) {
        if (r.columnas[i].nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Numbers in the system's number format; everything else as the server gives it.
QString texto(const odbc::Valor &v)
{
    if (v.tipo() == odbc::Valor::Tipo::Decimal)
        return regional::texto(v.aDecimal());
    return v.aTexto();
}

} // namespace

Tabla tabla(const odbc::Resultado &resultado, const QList<Columna> &columnas)
{
    Tabla t;
    QList<int> indices;
    if (columnas.isEmpty()) {
        for (size_t i = 0; i < resultado.columnas.size(); ++i) {
            t.columnas.append({resultado.columnas[i].nombre, resultado.columnas[i].nombre, 1000});
            indices.append(int(i));
        }
    } else {
        t.columnas = columnas;
        for (const Columna &c : columnas)
            indices.append(indiceCampo(resultado, c.campo));
    }
    for (const auto &fila : resultado.filas) {
        QStringList textos;
        for (int i : indices)
            textos.append(i < 0 ? QString() : texto(fila[size_t(i)]));
        t.filas.append(textos);
    }
    return t;
}

bool esAdministrador(const QString &nivel)
{
    return nivel == QLatin1String("Administrador Oculto")
           || nivel == QLatin1String("Administrador");
}

} // namespace registro
