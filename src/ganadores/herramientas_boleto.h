#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

// The log rows of many Ganadores tickets at once, for the whole-race refunds and the audit.
// The tools on one ticket are taquilla::HerramientasBoleto.
namespace ganadores {

// Logs every ticket that a selection of `ma_principal` (aliased `m`) holds: `desde` is the
// statement's FROM and WHERE, `estatus` the logged status (a number or a column of `m`).
// Returns the rows logged.
qint64 Registrar_Bitacora_Seleccion(odbc::Conexion &cn, const QString &desde,
                                    const odbc::Parametros &parametros, const QString &estatus,
                                    const QString &motivo, const QString &usuario,
                                    const QString &tipoMotivo);

} // namespace ganadores
