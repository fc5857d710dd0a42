#pragma once

#include "admin/registro.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Users and their levels: which levels each user may give, which users it may manage, and
// the writes of the users screen. Passwords are stored as the project's password hash and
// never read back.
namespace usuarios {

// The user working the screen.
struct Actor
{
    QString usuario;
    QString nivel;
    QString grupo; // its centre code
};

// Levels that may work the users screen at all.
bool puedeAdministrar(const QString &nivel);

// Levels offered in the level list to a creator, in list order.
QStringList nivelesOfrecidos(const QString &creador);
// Whether a creator may give a level (typed or chosen): the offered levels, plus
// "Administrador Oculto" for an "Administrador Oculto" only. Compared exactly.
bool nivelPermitido(const QString &creador, const QString &nivel);

// Whether a user of that level and centre is one the actor may list and manage:
// an "Administrador Oculto" every user, an "Administrador" every user but the hidden
// administrators, a "Gerente" the users of its own centre other than the administrators
// and "AdminTF"; nobody else any.
bool enAlcance(const Actor &actor, const QString &nivel, const QString &grupo);

// The users the actor may browse, into the shared set rs_usuarios of the session.
void abrirConjunto(const Actor &actor);

// Re-opens rs_usuarios as the one user with that login, when the actor manages it.
// Returns whether it was found.
bool abrirUno(const Actor &actor, const QString &login);

// The grid of a centre's users (by the centre's name), each followed by its centre's row.
// `trasAccion`: the list shown after "Suspender", "Activar" or "Limpiar".
registro::Tabla grilla(odbc::Conexion &cn, const Actor &actor, const QString &nombreCentro,
                       bool trasAccion = false);

// The fields of the screen.
struct Datos
{
    QString usuario;
    QString clave; // typed; empty on a change keeps the stored password
    QString estatus;
    QString grupo;
    QString nombre;
    QString nivel;
    QDate fecha; // last login shown by the screen (changes only)
};

// Which required fields a save found empty.
struct Faltantes
{
    bool usuario = false;
    bool clave = false;
    bool estatus = false;
    bool grupo = false;
    bool nivel = false;
    bool alguno() const { return usuario || clave || estatus || grupo || nivel; }
};

// A new user: checks the login is free, the level allowed, the centre the actor's when it
// is a "Gerente", the required fields and the password's length; inserts the row with the PC's date as its last
// login and empty session data. `version`: the configuration's schema level (above 27000
// the row has its thirteenth value).
registro::Resultado guardar(odbc::Conexion &cn, const Actor &actor, const Datos &d,
                            qint64 version, const QDate &hoy, Faltantes *faltantes = nullptr);

// Changes the user with the login of `d`: status, centre, name, level, last-login date and,
// when one was typed, the password. The user must be one the actor manages; its level must
// be allowed or the one it already has.
registro::Resultado modificar(odbc::Conexion &cn, const Actor &actor, const Datos &d);

// Deletes the user with that login; never the actor itself.
registro::Resultado eliminar(odbc::Conexion &cn, const Actor &actor, const QString &login);

// What a centre list of the users screen offers: the centres' names (`ch`) or codes
// (`grupo`); every centre, in name order, when `todos`, otherwise only the centre `grupo`.
QStringList centros(odbc::Conexion &cn, bool nombres, bool todos, const QString &grupo);

// The configuration's schema level (`version`).
qint64 versionEsquema(odbc::Conexion &cn);

enum class AccionCentro { Suspender, Activar, Limpiar };

// Acts on every user of a centre (by its name) that the actor manages: suspends ("Baja";
// never the actor itself), activates ("Activo") or clears the one-PC session data.
registro::Resultado accionCentro(odbc::Conexion &cn, const Actor &actor,
                                 const QString &nombreCentro, AccionCentro accion);

// Texts of the screen.
inline constexpr char MsgDuplicado[] = "  Ya exíste en otro usuario con este grupo";
inline constexpr char MsgNivel[] = " Este Nivel no se puede crear";
inline constexpr char TituloDenegado[] = "PETICION DENEGADA";
inline constexpr char MsgNoModificado[] = "no se pudo modificar el registro ";
inline constexpr char MsgNoGuardado[] = "no se pudo guardar el registro ";
inline constexpr char MsgNoExiste[] = " El usuario no existe";
inline constexpr char MsgFueraDeAlcance[] = " Usted no posee acceso a este usuario";
inline constexpr char MsgMismoUsuario[] = " Usted no puede suspenderse ni eliminarse a sí mismo";
inline constexpr char MsgClaveLarga[] =
    "La contraseña no puede tener más de %1 caracteres; no se guardó ningún cambio.";
inline constexpr char MsgLimpieza[] = "Los cambios se han realizado con exito";
inline constexpr char TituloLimpieza[] = "Limpieza de Usuarios";

} // namespace usuarios
