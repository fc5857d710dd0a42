#include "macuare/listado_mc.h"

#include "core/sesion.h"
#include "macuare/venta.h"

namespace macuare {

taquilla::listados::Tabla boletosDelDia(odbc::Conexion &cn, const QString &usuario,
                                         const QDate &fecha)
{
    using taquilla::listados::Columna;
    const Qt::Alignment Centro = Qt::AlignCenter;
    QList<Columna> columnas = {{QStringLiteral(" Nº "), Centro, 500},
                               {QStringLiteral(" BOLETO "), Centro, 0}};
    for (int i = 1; i <= MaxPatas; ++i)
        columnas.append({QStringLiteral(" V%1 ").arg(i), Centro, 500});
    columnas.append({QStringLiteral(" MONTO "), Qt::AlignRight | Qt::AlignVCenter, 1000});
    columnas.append({QStringLiteral(" VECES "), Centro, 800});
    columnas.append({QStringLiteral(" GRUPO "), Centro, 750});
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, veces, grupo "
                       "FROM macuares WHERE taquilla = ? AND fecha = ? ORDER BY numero DESC"),
        {usuario, fecha});
    return taquilla::listados::tablaDe(r, columnas);
}

taquilla::OpcionesVentasPagos opcionesLista()
{
    taquilla::OpcionesVentasPagos o;
    o.titulo = QStringLiteral("BUSCAR UN BOLETO");
    o.textoVentas = QStringLiteral("INGRESADAS POR ESTE TERMINAL");
    o.conPagos = false;
    o.nombreCerrar = QStringLiteral("Command17");
    o.anchoTwips = 8895;
    o.altoTwips = 6135;
    o.listar = [](odbc::Conexion &cn, taquilla::listados::Tipo) {
        return boletosDelDia(cn, Sesion::actual().Sesion_usuario, ConfigMacuare::leer(cn).fecha);
    };
    return o;
}

} // namespace macuare
