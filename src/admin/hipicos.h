#pragma once

#include "admin/registro.h"
#include "plataforma/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Centres (rows of `grupos`): how the centres screen reads its boxes, what saving, changing
// and deleting a centre write, the listings of the screen, and the copies of centres kept on
// the management server.
namespace hipicos {

// ---- Reading the boxes ---------------------------------------------------------------------
// Amounts are the number at the start of a box (lectura::numeroInicial: "12,5" reads 12) and
// percentages follow rule B (lectura::reglaB: "12,5" reads 12.5), as on the configuration
// screens.

// The auction size of the five boxes "2 TABLAS" .. "10 TABLAS": the first ticked; 0 none.
int tamanoSubasta(const std::array<bool, 5> &marcadas);
// The box of an auction size (-1 for any other value).
int casillaSubasta(qint64 subastas);

// ---- Writes --------------------------------------------------------------------------------

struct Centro
{
    QString ch;
    QString contacto;
    QString telefono;
    QString grupo; // the centre code, key of the row
    QString name_empresa;
    QString rif_empresa;
    QString direccion_empresa;
    QString correo;
    QString encargado;
    QString telefono_enc;
    QDate fecha_ingreso;
    int subastas = 0; // 0: no auction size
    Decimal por_remate;
    Decimal por_rematador;
    Decimal tablazo;
    std::array<Decimal, 4> tablaz{};
    Decimal por_ch;
    Decimal por_casa;
    Decimal por_admin;
    int ganadores = 0;
    int tablafija = 0;
    int macuare = 0;
    Decimal cupoviptf;
    QString subgrupo = QStringLiteral("N/A"); // subgroup code
    int ticket_cobro = 0;
};

// The days a new centre's tickets stay payable (`duracionboletos`), as the demo centre's;
// the configuration's "Subasta y CH" tab changes it.
inline constexpr int DuracionBoletos = 3;

// Levels that may create, change and delete centres (the others only look).
bool puedeEditar(const QString &nivel);

// The subgroup code of what the "Grupo" box holds: a subgroup's name (exactly, capitals
// included) or its code (as the codes compare); "N/A" for an empty box, "TODOS" or "N/A"
// (no subgroup). Nothing for any other text: the centre is not written then.
std::optional<QString> codigoSubgrupo(odbc::Conexion &cn, const QString &texto);
// The name of a subgroup code; empty when there is none.
QString nombreSubgrupo(odbc::Conexion &cn, const QString &codigo);
// Subgroup names, for the two subgroup lists.
QStringList nombresSubgrupos(odbc::Conexion &cn);

// A new centre with its two default quota rows and the default ticket life, in one
// transaction. Duplicado when the code is taken, Incompleto when it is empty.
registro::Resultado guardar(odbc::Conexion &cn, const Centro &c);
// Writes the centre's fields over the centre with its code (never changing the code or
// the quota rows). NoExiste when no centre has that code.
registro::Resultado modificar(odbc::Conexion &cn, const Centro &c);
// Deletes the centre with that code, one quota row of each kind, its users and its
// dividend rules (by the stored name of the centre), in one transaction.
registro::Resultado eliminar(odbc::Conexion &cn, const QString &grupo);

// ---- Listings ------------------------------------------------------------------------------

// Every centre, by name.
registro::Tabla grilla(odbc::Conexion &cn);
// The centres whose name, contact, code or telephone contain the text (all when empty).
registro::Tabla buscar(odbc::Conexion &cn, const QString &texto);
// The centres of the subgroups whose name contains the text; "TODOS" lists every centre.
registro::Tabla buscarSubgrupo(odbc::Conexion &cn, const QString &texto);

// ---- Management server ---------------------------------------------------------------------

// Whether the installation names a management server (host and database set).
bool gestionConfigurada();

enum class Copia { NoConfigurada, Hecha, Fallida };

// The configuration's `conexion` text: how the management server is reached.
QString conexionConfigurada(odbc::Conexion &cn);

// Copies a new centre to the management server (connecting it first); `conexion` is the
// configuration's conexion text. A failure is answered, not thrown: the centre stays saved.
Copia copiarAGestion(const Centro &c, const QString &conexion, QString *error = nullptr);

// The transfer access code of the installation (a setting holding its hash): whether one is
// set, and whether the typed text is it.
bool hayCodigoTransferencia();
bool codigoTransferenciaValido(const QString &tecleado);

// What a transfer did: the centres copied, and those left out with the reason.
struct Transferencia
{
    int enviados = 0;
    QStringList noEnviados; // "CODE (name): reason"
};

// Copies every centre to the management server in one transaction there. A centre there is
// this installation's when its code and its `conexion` are this installation's: those rows
// are updated, and a centre without one gets a row. A code that the management server holds
// only for another installation leaves that row alone: the centre is not sent, and is named.
// Throws odbc::ErrorBD when the server fails (nothing is kept then).
Transferencia transferir(odbc::Conexion &central, const QString &conexion);

// Texts of the screen.
inline constexpr char MsgDuplicado[] = " El Centro Hípico ya exíste";
inline constexpr char MsgFallo[] = "El número del código no es valido o ya existe ";
inline constexpr char MsgNoExiste[] = " El Centro Hípico no existe";
inline constexpr char MsgSinSubgrupo[] =
    "El grupo \"%1\" no existe: escoja un grupo de la lista o escriba su código; no se guardó "
    "ningún cambio.";
inline constexpr char MsgNumero[] = " El porcentaje escrito no es un número válido";
inline constexpr char MsgCopiado[] =
    "Los datos fueron almacenados satisfactoriamente y enviados al servidor de gestión";
inline constexpr char MsgCopiaFallida[] =
    "El Centro Hípico quedó guardado, pero no se pudo enviar al servidor de gestión: ";
inline constexpr char PreguntaTransferir[] =
    " ¿Esta usted querer transferir los hipicos al Vigilia?";
inline constexpr char PideClave[] = "Ingrese la clave de seguridad ";
inline constexpr char TituloSeguridad[] = "Seguridad del Sistema";
inline constexpr char MsgTransferidos[] = "Hipicos Transferidos con exito";
inline constexpr char MsgSinCodigo[] =
    " La transferencia no tiene clave de seguridad configurada";
inline constexpr char MsgSinGestion[] = " No hay un servidor de gestión configurado";
inline constexpr char TituloGestion[] = "Servidor de Gestión";
inline constexpr char MsgNoEnviados[] =
    "No se enviaron estos centros, porque su código ya es de otra instalación en el servidor "
    "de gestión (su fila allí quedó como estaba):";
inline constexpr char MsgTransferenciaFallida[] =
    "No se pudo transferir los hipicos al servidor de gestión: ";

} // namespace hipicos
