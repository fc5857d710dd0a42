#pragma once

#include "taquilla/anulacion.h"
#include "taquilla/aviso.h"
#include "plataforma/odbc/conexion.h"

#include <QString>

// The administrator's tools on one ticket of today, addressed by its `numero`, for the bet
// kind whose tables are given: force-pay, force-refund and (Ganadores) writing the ticket
// code again. Each reads the ticket under a row lock, writes its log row and its change in
// one transaction, and changes the row only in the status it was read with. A paid ticket
// (status 2 or 3) is never refunded or paid again.
namespace taquilla {

class HerramientasBoleto
{
public:
    HerramientasBoleto(odbc::Conexion &cn, const QString &usuario,
                       TablasAnulacion tablas = TablasAnulacion{});

    // Marks the ticket paid: a refund to pay (4) becomes 3, a ticket of status 0 or 1
    // becomes 2, with `fecha_cobro` = the ticket's date; `cobrado` stays; the payment's log
    // row (operaciones.h) names this login as the one that paid. `prohibido`: a
    // reason that must never be stored (an access code of the place), refused as a reason.
    Aviso cobrar(qint64 numero, const QString &motivo,
                 const std::function<bool(const QString &)> &prohibido = {});
    // Makes the ticket a refund to pay (4): `cobrado` = its amount (Tabla Fija), or its units
    // x the unit value of now (Ganadores).
    Aviso retirar(qint64 numero);
    // Ganadores: writes the code again from the ticket's own date and centre, and its sale
    // keys with it, so the ticket stays payable.
    Aviso generarCodigo(qint64 numero);

    static const QString TituloMayusculas; // "ADMINISTRACION DEL SISTEMA"
    static const QString Titulo;           // "Administración del Sistema"

private:
    odbc::Conexion &m_cn;
    QString m_usuario;
    TablasAnulacion m_tablas;
};

} // namespace taquilla
