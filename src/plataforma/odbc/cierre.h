#pragma once

// The end of the program's connections.
namespace odbc {

// Closes every connection of the program still open, wherever it is held, and gives back the
// driver's handles: what the program does when it ends. A connection left open until the
// process ends is cut without a goodbye, and the server counts and logs it as aborted. A
// connection closed here opens again only through Conexion::abrir.
void cerrarTodas();
// How many connections are open now.
int conexionesAbiertas();

} // namespace odbc
