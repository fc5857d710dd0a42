#pragma once

#include "plataforma/decimal.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QTime>

class QLabel;
class QWidget;

// Anular_Boleto: a window cancels one of its own Ganadores tickets of the current race
// before the race is processed. A copy of the ticket goes into the log `bitacora` with the
// status 5, the reason, the acting login and the kind word, and the ticket is deleted, both
// in one transaction. A paid ticket, a refund and a winner are never cancelled.
namespace ganadores {

// The columns of a ticket that its log row keeps.
struct BoletoBitacora
{
    qint64 numero = 0;
    int carrera = 0;
    int caballo = 0;
    Decimal ganadores;
    QString ch;    // selling login, logged as `taquilla`
    QString grupo;
    QTime hora;
    QDate fecha;
    QString nu_boleto;
    Decimal cobrado;
};

// Registrar_Bitacora: inserts the log row of a ticket (all 15 columns, in table order).
void Registrar_Bitacora(odbc::Conexion &cn, const BoletoBitacora &b, int estatus,
                        const QString &motivo, const QString &usuario,
                        const QString &tipoMotivo);

struct Anulacion
{
    enum class Resultado {
        SinMotivo,       // the reason is empty: nothing was read
        VentaCerrada,    // Ganadores sales are closed: nothing happens, nothing is said
        NoSePuede,       // an earlier race, another window's code, or no such ticket
        Procesada,       // the race's result was entered
        Pagado,          // the ticket was paid
        Retirado,        // the ticket is a refund
        NoEncontrado,    // a later race
        Anulado,         // logged and deleted
    };
    Resultado resultado = Resultado::NoSePuede;
    // The message box to show; empty text for VentaCerrada.
    QString mensaje;
    QString titulo;
    dialogos::Icono icono = dialogos::Icono::Critico;
};

// Cancels the ticket of the code sold by `usuario`, who is also the acting login. Control
// characters never reach the log: they are taken out of the reason. The cancellation's row
// in the operations log carries `marca` (see operaciones.h). Throws odbc::ErrorBD; nothing
// is written then, unless the link broke while committing (then ask for the mark).
Anulacion Anular_Boleto(odbc::Conexion &cn, const QString &usuario, const QString &codigo,
                        const QString &motivo, const QString &marca = {});

// The entry "Anular Boleto" (F7) of the sale window: asks for the code and the reason, cancels
// on the session's connection as the session's login, and shows the outcome. Does nothing
// unless the session's centre allows cancellations at the window (Grupo_anular_boleto_win).
// When the answer of the cancellation is lost, the outcome is found out before anything is
// said (`aviso` shows that it checks); when it cannot be, the ticket is named, and asking
// again for the same code tells this window's cancellation from a refusal.
void anularBoletoInteractivo(QWidget *ventana = nullptr, QLabel *aviso = nullptr);

} // namespace ganadores
