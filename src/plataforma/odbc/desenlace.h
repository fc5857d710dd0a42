#pragma once

#include "plataforma/odbc/conexion.h"

#include <functional>

// A unit of work whose commit was sent but whose answer never came back may or may not have
// taken effect. Before anything is said about it, the connection is opened again and the
// server asked; the lost session must be gone first, so that what is read is final: an idle
// one is ended at once, one still running its statement is watched for half the time allowed
// (it may commit meanwhile) and ended after that.
namespace odbc {

enum class Desenlace {
    Hecho,      // the server holds the work
    NoHecho,    // it does not, and the lost session is gone: it never will
    Desconocido // the server could not be asked within the time allowed
};

// Asks `hecho` on the connection until the server answers or `plazoMs` has passed; between
// attempts `esperando` is called every tenth of a second or so (to show a checking state).
Desenlace averiguar(Conexion &cn, const std::function<bool(Conexion &)> &hecho, int plazoMs,
                    const std::function<void()> &esperando = {});

// Whether the session of that id is gone from the server. Ends it when it is idle, or when
// `terminar` and it still runs a statement.
bool sesionTerminada(Conexion &cn, qint64 idSesion, bool terminar);

} // namespace odbc
