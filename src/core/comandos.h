#pragma once

#include "plataforma/decimal.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <span>

class Form_MenuPrincipal;

// The main window's menus and toolbar: how they are laid out, what each user level sees of
// them, and what each entry and button does when it is chosen. Everything that varies per
// entry, per button or per level is a row of a table below; the code only walks the tables.
namespace comandos {

// ---- Layout of the menu bar -------------------------------------------------------------

enum class TipoEntrada { Menu, Entrada, Separador };

struct EntradaMenu
{
    const char *control; // objectName of the QAction (for a menu, of its menuAction)
    const char *texto;
    const char *padre;   // control of the menu that holds it; nullptr: the menu bar itself
    TipoEntrada tipo;
    const char *atajo;   // key sequence, or nullptr
};

// Every menu, entry and separator, in display order.
std::span<const EntradaMenu> entradasMenu();
// Menus and entries hidden before the load decides anything.
QStringList ocultasAlInicio();

// ---- Visibility by level ----------------------------------------------------------------

// Levels in the order of the table columns; a level matching none of them (compared exactly,
// case included) takes the last column.
constexpr int ColumnasNivel = 13;
const QStringList &nivelesDeColumna();
int columnaDeNivel(const QString &nivel);

// One cell of the tables:
//   Si: shown; No: hidden; Apagado: shown but disabled; Menu: left as its menu leaves it;
//   TF: shown unless Tabla Fija is not allowed; TF1: shown only when permitir_tf is exactly 1;
//   MC: shown unless Macuare is not allowed; TFoMC: hidden only when neither is allowed;
//   ApagadoTF / ApagadoMC: disabled, and hidden when Tabla Fija / Macuare is not allowed.
enum class Celda : quint8 { Si, No, Apagado, Menu, TF, TF1, MC, TFoMC, ApagadoTF, ApagadoMC };

struct FilaNivel
{
    const char *control; // menu or entry control name, or "Toolbar1(i)"
    std::array<Celda, ColumnasNivel> celdas;
};

std::span<const FilaNivel> nivelesMenus();
std::span<const FilaNivel> nivelesToolbar();

// permitir_tf / permitir_mc of the configuration row; a null value counts as allowed.
struct Permisos
{
    std::optional<qint64> permitirTf;
    std::optional<qint64> permitirMc;
};

struct Estado
{
    bool visible = true;
    bool habilitado = true;
};

// The end state a cell gives, or nothing when the cell leaves the entry as it is.
std::optional<Estado> resolver(Celda celda, const Permisos &permisos);

// Whether a level reaches a menu entry or toolbar button in the menus and toolbar that the
// tables build: the entry and every menu above it shown and enabled.
bool alcanzable(const QString &control, const QString &nivel, const Permisos &permisos);

// ---- Toolbar ----------------------------------------------------------------------------

struct BotonToolbar
{
    int indice;         // 1-based, as the buttons are addressed
    const char *texto;
    bool creadoOculto;  // hidden and disabled from the start, no command
};

std::span<const BotonToolbar> botonesToolbar();
QString nombreBoton(int indice); // "Toolbar1(3)"

// ---- Commands ---------------------------------------------------------------------------

// The refusal of an entry whose level check fails.
inline constexpr char SinAcceso[] = " Usted no posee acceso a esta parte del sistema";

enum class Accion {
    Abrir,          // opens `pantalla`
    Subasta,        // the auction screen of the session's centre
    Salir,          // the exit question; Yes ends the program without any closing handler
    PantallaTF,     // one of the two Tabla Fija boards, by tipo_pantalla
    ImprimirTF,     // prints the current Tabla Fija race through the report viewer
    BorrarBDLocal,  // drops and re-creates the local report database
    CerrarVentana,  // closes the main window (its own closing question runs)
    Ninguna,
};

struct Comando
{
    const char *control;  // menu entry control name, or "Toolbar1(i)"
    const char *niveles;  // levels admitted, '|'-separated; nullptr: no check
    bool paraTimer;       // disables Timer_Activo before acting
    bool ocultaToolbar;   // hides Toolbar1 before acting
    Accion accion;
    const char *pantalla; // screen opened by Accion::Abrir
};

std::span<const Comando> comandosMenu();
std::span<const Comando> comandosToolbar();
const Comando *buscar(const QString &control);

// Whether the session's level passes the entry's own list (no list: always).
bool nivelAdmitido(const Comando &comando, const QString &nivel);

// Runs a menu entry or a toolbar button of the main window by its control name. Unknown
// names do nothing. The level is checked again here, whatever reached the command: the
// entry must be one the main window offers to the session's level, and the level must be
// in the entry's own list; otherwise the command refuses with SinAcceso and does nothing.
void ejecutar(Form_MenuPrincipal &menu, const QString &control);
void ejecutarBoton(Form_MenuPrincipal &menu, int indice);

// ---- Auction screen ---------------------------------------------------------------------

// The screen for a centre's grupos.subastas and rematetam; empty: none.
QString pantallaSubasta(qint64 subastas, qint64 rematetam);

// The session centre's auction parameters, reloaded from its row of grupos right before an
// auction screen opens; the auction screens read them. Remate_por_remate,
// Remate_por_rematador and Remate_no_aut_3t live in Sesion, the others here.
struct ParametrosRemate
{
    Decimal Remate_tablazo;
    Decimal Remate_tablaz1;
    Decimal Remate_tablaz2;
    Decimal Remate_tablaz3;
    Decimal Remate_tablaz4;
    Decimal Remate_poted;
};
ParametrosRemate &parametrosRemate();

// Re-opens the centres (and, from the toolbar, the configuration row), reloads the session
// centre's auction parameters and opens its auction screen. Any failure ends it silently.
void elegirSubasta(bool releerConfiguracion);

// A text read as a number: its leading numeric part, 0 when there is none.
qint64 numeroInicial(const QString &texto);

// ---- Links --------------------------------------------------------------------------------

// Opens an address in the default browser; only http and https addresses are opened.
bool abrirDireccion(const QString &direccion);

// Commands that later parts of the program provide (the current Tabla Fija race printout)
// register themselves here by the control name of their menu entry.
void registrarAccion(const QString &control, std::function<void()> accion);

} // namespace comandos
