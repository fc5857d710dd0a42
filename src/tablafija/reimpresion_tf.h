#pragma once

#include "tablafija/venta_tf.h"

#include <QDate>
#include <QString>

#include <optional>

// The administration's copy of a Tabla Fija ticket ("Reimprimir"): the ticket as stored, of
// today's table or of the history, printed on the page of the sale ticket with the copy's
// own lines. It writes nothing.
namespace tablafija {

struct CopiaTF
{
    BoletoTF boleto;  // the ticket as stored (no horse name)
    QString taquilla; // the selling login
    QString centro;   // the name of the ticket's centre; empty when it has none
};

// The ticket `numero` of the date, from the history (`ventas_tf`) or from today's table.
// Nothing when there is none. Throws odbc::ErrorBD.
std::optional<CopiaTF> leerCopiaTF(odbc::Conexion &cn, bool historial, qint64 numero,
                                   const QDate &fecha);

// The copy's page: the header and the days of validity of `papel` (the session's), the
// centre and window of the ticket.
ImpresoGrafico copiaGraficaTF(const CopiaTF &c, taquilla::PapelVenta papel);

} // namespace tablafija
