/*
 * Adds up a client's movements in the database at each call, keeping no balance in memory, and
 * words the refusal of a play.
 */
#include "core/saldo_clientes.h"

#include "plataforma/regional.h"

namespace saldo_clientes {

std::optional<Decimal> sumaMovimientos(odbc::Conexion &cn, qint64 idCliente)
{
    const odbc::Valor v = cn.escalar(
        QStringLiteral("SELECT SUM(monto) FROM jugadas_clientes WHERE id_cliente = ?"),
        {idCliente});
    // SUM over no rows is NULL, which keeps a client without movements apart from one whose
    // movements cancel out.
    if (v.esNulo())
        return std::nullopt;
    return v.aDecimal();
}

Decimal saldo(odbc::Conexion &cn, qint64 idCliente)
{
    return sumaMovimientos(cn, idCliente).value_or(Decimal(0));
}

QString mensajeInsuficiente(const Decimal &saldo)
{
    return QStringLiteral("El Cliente no posee saldo suficiente para hacer esta jugada, "
                          "dispobible: ")
           + regional::moneda(saldo);
}

} // namespace saldo_clientes
