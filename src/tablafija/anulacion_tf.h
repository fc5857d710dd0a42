#pragma once

#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"

#include <QString>

// The cancellation of the last Tabla Fija ticket a window's login sold ("Anular Ultimo
// Ticket"), done by the one cancellation service with the Tabla Fija rules: a copy of the
// ticket goes into `bitacora_tf` with status 5 and the reason, and the ticket is deleted,
// both in one transaction and only while the ticket is still a sold ticket of the race being
// sold: a paid ticket, a winner to pay, a refund and a ticket of a race already run are never
// cancelled. This window's own texts for each outcome.
namespace tablafija {

struct AnulacionTF
{
    enum class Resultado {
        VentaCerrada, // Tabla Fija sales are closed
        SinBoleto,    // the login has no ticket
        Pagado,       // the last ticket was paid
        Ganador,      // the last ticket is a winner to pay
        Retirado,     // the last ticket is a refund
        Corrida,      // the last ticket's race was already run
        Anulado,      // logged and deleted
        Rechazado,    // refused by the cancellation service for another reason (its message)
    };
    Resultado resultado = Resultado::SinBoleto;
    QString mensaje;
    QString titulo;
    dialogos::Icono icono = dialogos::Icono::Critico;
    QString codigo; // the ticket's code, when there is one
};

// Cancels the last ticket of `usuario`, who is also the acting login; the reason has no
// control characters. `marca`, when given, is recorded with the cancellation (see
// ganadores/operaciones.h). Throws odbc::ErrorBD; nothing is written then, unless the link
// broke while committing (then ask for the mark).
AnulacionTF anularUltimoTF(odbc::Conexion &cn, const QString &usuario, const QString &motivo,
                           const QString &marca = {});

} // namespace tablafija
