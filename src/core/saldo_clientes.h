#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QString>

#include <optional>

// The balance of a client's account: the sum of the `monto` of all the client's movements
// (`jugadas_clientes`), plays negative, credits positive. Every screen that books on an
// account reads it through here.
namespace saldo_clientes {

// The sum, or no value when the client has no movement yet.
std::optional<Decimal> sumaMovimientos(odbc::Conexion &cn, qint64 idCliente);
// The balance: a client without movements has 0.
Decimal saldo(odbc::Conexion &cn, qint64 idCliente);
// Whether a play of `monto` leaves the balance below zero.
inline bool insuficiente(const Decimal &saldo, const Decimal &monto)
{
    return saldo - monto < Decimal(0);
}
// The refusal of a play the balance does not cover, with the balance available.
QString mensajeInsuficiente(const Decimal &saldo);

} // namespace saldo_clientes
