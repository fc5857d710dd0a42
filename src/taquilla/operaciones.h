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

// Whether the operation of that mark is recorded.
bool operacionRegistrada(odbc::Conexion &cn, const QString &marca);

} // namespace taquilla
