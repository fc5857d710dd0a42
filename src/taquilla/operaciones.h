#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

// The log of the payments and cancellations the windows make (`operaciones_boletos`). Each
// operation carries a mark of its own, written in the same transaction as the ticket's
// change: when the answer of that transaction is lost, the window finds out from the mark
// whether its own operation took effect, and tells it from another window's.
namespace taquilla {

// A new mark, unique across windows and PCs.
QString nuevaMarca();

struct OperacionBoleto
{
    QString marca;
    QString operacion; // "COBRO" or "ANULACION"
    QString codigo;    // nu_boleto
    qint64 idBoleto = 0;
    bool historial = false;
    QString usuario;   // the acting login
    Decimal monto;
    QDate fecha;
};

// Writes the log row, in the caller's transaction. An empty mark writes nothing.
void registrarOperacion(odbc::Conexion &cn, const OperacionBoleto &op);

// The login that paid a ticket whose row is aliased `alias`, with its code in the column
// `codigo` and its seller in `vendedor`: the one its payment's log row names, else its seller
// (a payment made without a mark). An SQL expression.
QString pagadorRegistrado(const QString &alias, const QString &codigo, const QString &vendedor);

// Whether the operation of that mark is recorded.
bool operacionRegistrada(odbc::Conexion &cn, const QString &marca);

} // namespace taquilla
