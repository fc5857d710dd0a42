#pragma once

#include <QString>

namespace odbc {
class Conexion;
}

// The local report database of this PC: report screens stage their rows in its tables and
// the report viewer reads them. Its name is the setting local/basedatos (bd_reportes).
//
// The program reaches the local server with its own account (settings local/usuario and
// local/clave), which holds every privilege on that one database and nothing else, so it can
// create and drop it. When the server refuses that account, the routines below create it
// (or reset its password) through the local server's administrative account (settings
// local/admin_usuario and local/admin_clave), generating and saving a password when
// local/clave is empty; the administrative account is used for nothing else.
namespace bd_local {

// Name of the local report database (setting local/basedatos).
QString nombre();

// The session's connection to it, for a report that stages its rows there. The login opens it
// for the managing levels only; for the others (the sellers' own reports) it is opened here,
// when a report first needs it. Throws odbc::ErrorBD when this PC's database cannot be opened.
odbc::Conexion &conexion();

// Drops the database; nothing happens when it does not exist. Throws odbc::ErrorBD.
void Borrar_BDLocal();
// Creates the database in the current layout with its conf_local row. Fails (ErrorBD) when
// the database exists already; a creation that fails half way drops what it created.
void Crear_BDLocal();
// The same in the older layout (three report tables with fewer columns).
void Crear_BDLocal_Anterior();

// Brings a database made in an earlier release up to the current widths: the race sheet's
// buyer columns (rpt_diarioremate.mesa1..mesa10) hold a buyer as the auction board does (45
// characters), so the sheets print it whole. Rows and defaults stay. A database that already
// has them, or refuses the change, is left as it is (its sheets then cut a longer buyer).
void ampliarCompradores(odbc::Conexion &local);

// The offer to create the database, made by the login: asks for confirmation and an access
// code (masked). The first access code (setting local/codigo_bd_actual) creates the current
// layout, the second (local/codigo_bd_anterior) replaces the database by the older layout.
// Then it confirms and connects the session's local connection. Any other answer changes
// nothing and shows nothing. A failure is shown to the user. Returns whether the database
// was created and connected.
bool Crear_Credenciales_Reportes();

// Menu entry "Borrar BD Local": after confirmation drops the database, creates it again in the
// current layout and connects the session's local connection. A failure is shown to the user.
// Returns whether the database was created and connected.
bool bdlocalmenu_Click();

} // namespace bd_local
