#pragma once

#include "plataforma/odbc/conexion.h"
#include "plataforma/odbc/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

// The widget-free part of the master-data record form shared by the users and the centres
// screens: walking the browse set, the grid listing, the outcome of a write and the texts
// both screens show.
namespace registro {

enum class Movimiento { Primero, Previo, Proximo, Ultimo };

// Moves the browse set. Past the end it stays on the last row, before the start on the
// first. False (nothing moved) when the set is closed or empty.
bool mover(odbc::Recordset &rs, Movimiento movimiento);

// What a save, change, delete or centre action came to.
enum class Resultado {
    Hecho,
    NoExiste,      // no row matched (nothing written)
    Duplicado,     // the key is taken already
    Incompleto,    // required fields are empty
    NivelDenegado, // the level may not be given by this user
    FueraDeAlcance,// the row is not one the acting user may manage
    SinAcceso,     // the acting user's level may not run the action at all
    MismoUsuario,  // the acting user would act on itself
    ClaveLarga,    // the password is longer than the screens take (nothing written)
};

// A grid listing: captions, widths in twips (0 hides a column) and the rows as text.
struct Columna
{
    QString campo;
    QString titulo;
    int anchoTwips = 1000;
};

struct Tabla
{
    QList<Columna> columnas;
    QList<QStringList> filas;
};

// The listing of a query: the given columns when there are any (read by their field names),
// otherwise every column of the result headed by its name.
Tabla tabla(const odbc::Resultado &resultado, const QList<Columna> &columnas = {});

// Texts of both screens.
inline constexpr char TituloSistema[] = "Información del Sistema";
inline constexpr char MsgGuardado[] = "Los datos fueron almacenados satisfactoriamente";
inline constexpr char MsgModificado[] = "Los datos fueron Modificados satisfactoriamente";
inline constexpr char MsgEliminado[] = "El Registro fue Eliminado Satisfactoriamente";
inline constexpr char PreguntaBorrar[] = " ¿Esta usted seguro de querer borrar este registro?";
inline constexpr char TituloConfirmar[] = "confirmar";
inline constexpr char MsgRequeridos[] = " Debe llenar los registros en Amarillo necesariamennte";
inline constexpr char TituloRequeridos[] = "Informacion del Sistema";
inline constexpr char SinAcceso[] = " Usted no posee acceso a esta parte del sistema";

bool esAdministrador(const QString &nivel);

} // namespace registro
