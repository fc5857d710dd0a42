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
// The connection may reach another address of its list than the one the answer was lost on;
// on a node of a cluster `hecho` reads what the whole cluster committed up to then
// (wsrep_sync_wait), not only what that node has applied so far.
Desenlace averiguar(Conexion &cn, const std::function<bool(Conexion &)> &hecho, int plazoMs,
                    const std::function<void()> &esperando = {});

// Whether the session of that id is gone from the server. Ends it when it is idle, or when
// `terminar` and it still runs a statement. `servidor` is the server the session was on
// (Conexion::servidorSesionPerdida; empty: the one the connection reaches now). When the
// connection now reaches another node of a cluster, that session cannot be seen from it: it
// counts as gone when its node refused it for want of quorum (`sinQuorum`: such a node
// commits nothing) or when `terminar`, the time a running statement has, is up.
bool sesionTerminada(Conexion &cn, qint64 idSesion, bool terminar, const QString &servidor = {},
                     bool sinQuorum = false);

} // namespace odbc
