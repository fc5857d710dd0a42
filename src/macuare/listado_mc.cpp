#include "macuare/listado_mc.h"

#include "core/sesion.h"
#include "macuare/cobro.h"
#include "macuare/venta.h"

namespace macuare {

namespace {

using taquilla::listados::Columna;
using taquilla::listados::Tabla;

// The twelve columns of the Macuare ticket lists; `anchoBoleto` 0 hides the code.
QList<Columna> columnasBoletos(int anchoBoleto)
{
    const Qt::Alignment Centro = Qt::AlignCenter;
    QList<Columna> columnas = {{QStringLiteral(" Nº "), Centro, 500},
                               {QStringLiteral(" BOLETO "), Centro, anchoBoleto}};
    for (int i = 1; i <= MaxPatas; ++i)
        columnas.append({QStringLiteral(" V%1 ").arg(i), Centro, 500});
    columnas.append({QStringLiteral(" MONTO "), Qt::AlignRight | Qt::AlignVCenter, 1000});
    columnas.append({QStringLiteral(" VECES "), Centro, 800});
    columnas.append({QStringLiteral(" GRUPO "), Centro, 750});
    return columnas;
}

// The tickets of the operating date `fecha` that `condicion` selects, newest first.
Tabla listar(odbc::Conexion &cn, const QString &condicion, odbc::Parametros parametros,
             const QDate &fecha, int anchoBoleto)
{
    parametros.push_back(fecha);
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, veces, grupo "
                       "FROM macuares WHERE %1 AND fecha = ? ORDER BY numero DESC")
            .arg(condicion),
        parametros);
    return taquilla::listados::tablaDe(r, columnasBoletos(anchoBoleto));
}

} // namespace

Tabla boletosDelDia(odbc::Conexion &cn, const QString &usuario, const QDate &fecha)
{
    return listar(cn, QStringLiteral("taquilla = ?"), {usuario}, fecha, 0);
}

Tabla buscarBoletosMC(odbc::Conexion &cn, const QString &texto, const QDate &fecha)
{
    // The typed text is a literal part of the code: its own wildcards match themselves.
    const QString patron = odbc::Conexion::patronContiene(texto);
    Tabla t = listar(cn, QStringLiteral("(boleto LIKE ? ESCAPE '!' OR boleto LIKE ? ESCAPE '!')"),
                     {patron, patron.toUpper()}, fecha, 1500);
    // A whole code of an earlier day's ticket, which the administration still pays: the
    // archived ticket the payment finds by it.
    if (texto.isEmpty())
        return t;
    const std::optional<taquilla::BoletoCobro> b =
        taquilla::CobroBoleto(cn, {}, tablasCobro()).buscar(texto);
    if (b && b->historial) {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, veces, "
                           "grupo FROM ventas_mc WHERE id = ?"),
            {b->id});
        t.filas.append(taquilla::listados::tablaDe(r, t.columnas).filas);
    }
    return t;
}

Tabla boletosDelCentroMC(odbc::Conexion &cn, const QString &grupo, const QDate &fecha)
{
    return listar(cn, QStringLiteral("grupo = ?"), {grupo}, fecha, 1500);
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
