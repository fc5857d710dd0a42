/*
 * Both calls end in one stored-procedure statement, sent only on a cluster node; a null group
 * tells the procedure that every centre is meant.
 */
#include "core/guardias_venta.h"

namespace guardias {

namespace {

void turnar(odbc::Conexion &cn, const odbc::Valor &grupo)
{
    if (!cn.esNodoCluster())
        return;
    cn.ejecutar(QStringLiteral("CALL turnar_guardias_venta(?)"), {grupo});
}

} // namespace

void marcarVenta(odbc::Conexion &cn, const QString &grupo)
{
    turnar(cn, odbc::Valor(grupo));
}

void detenerVentas(odbc::Conexion &cn, const std::optional<QString> &grupo)
{
    turnar(cn, grupo ? odbc::Valor(*grupo) : odbc::Valor());
}

} // namespace guardias
