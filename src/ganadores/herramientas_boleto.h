#pragma once

#include "taquilla/aviso.h"
#include "plataforma/odbc/conexion.h"

#include <QString>

// The administrator's tools on one Ganadores ticket of today, addressed by its `numero`:
// force-pay, force-refund and writing the ticket code again. Each reads the ticket under a
// row lock, writes its log row (`bitacora`) and its change in one transaction, and changes
// the row only in the status it was read with. A paid ticket (status 2 or 3) is never
// refunded or paid again.
namespace ganadores {

// Logs every ticket that a selection of `ma_principal` (aliased `m`) holds: `desde` is the
// statement's FROM and WHERE, `estatus` the logged status (a number or a column of `m`).
// Returns the rows logged.
qint64 Registrar_Bitacora_Seleccion(odbc::Conexion &cn, const QString &desde,
                                    const odbc::Parametros &parametros, const QString &estatus,
                                    const QString &motivo, const QString &usuario,
                                    const QString &tipoMotivo);

class HerramientasBoleto
{
public:
    HerramientasBoleto(odbc::Conexion &cn, const QString &usuario);

    // Marks the ticket paid: a refund to pay (4) becomes 3, a ticket of status 0 or 1
    // becomes 2, with `fecha_cobro` = the ticket's date; `cobrado` stays.
    taquilla::Aviso cobrar(qint64 numero, const QString &motivo);
    // Makes the ticket a refund to pay (4) with `cobrado` = units x the unit value of now.
    taquilla::Aviso retirar(qint64 numero);
    // Writes the code again from the ticket's own date and centre, and its sale keys with it,
    // so the ticket stays payable.
    taquilla::Aviso generarCodigo(qint64 numero);

    static const QString TituloMayusculas; // "ADMINISTRACION DEL SISTEMA"
    static const QString Titulo;           // "Administración del Sistema"

private:
    odbc::Conexion &m_cn;
    QString m_usuario;
};

} // namespace ganadores
