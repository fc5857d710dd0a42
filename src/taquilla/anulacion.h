#pragma once

#include "core/codigo_maestro.h"
#include "core/resultados_carreras.h"
#include "plataforma/decimal.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// The one cancellation of tickets, of every bet kind. Every place that cancels a ticket (the
// sale windows' F7 and "Anular Ultimo Ticket", the manager's "Anular Ticket", the race control
// screens, the ticket maintenance, the race administration's Macuare cancellation) calls
// AnulacionBoletos with its own rules: the bet kind's tables, whose tickets it reaches, which
// race, whether sales must be open, whether a master code may override a processed race.
//
// A cancellation copies the ticket into the log `bitacora` (status 5, the reason, the acting
// login, the kind "ANULADO"), records its mark in the operations log, gives a client whose
// account paid for the ticket the money back with a movement of its own and deletes the
// ticket, all in one transaction with the ticket's row locked: the log row exists if and only if
// the ticket was deleted, and two users cancelling the same ticket log it once. A paid
// ticket is never cancelled. A Macuare ticket has no race and no log row: it is deleted with
// its mark, which frees its amount in its centre's quota on the combination (the quota is
// the sum of the centre's tickets); the combination register keeps its status. Asking the user (code, reason, master code, confirmation) is
// the screen's business; anularInteractivo below is the dialog flow the screens share.
namespace taquilla {

// The columns of a ticket that its log row keeps.
struct BoletoBitacora
{
    qint64 numero = 0;
    int carrera = 0;
    int caballo = 0;
    Decimal ganadores;
    QString ch;    // selling login, logged as `taquilla`
    QString grupo;
    QTime hora;
    QDate fecha;
    QString nu_boleto;
    Decimal cobrado;
    qint64 tablas = 0; // Tabla Fija: the tables; `ganadores` then holds the ticket's amount
};

// The tables of a bet kind that a cancellation works on: Ganadores unless said otherwise.
struct TablasAnulacion
{
    QString boletos = QStringLiteral("ma_principal");
    QString bitacora = QStringLiteral("bitacora");
    QString monto = QStringLiteral("ganadores");       // the ticket's stake column
    QString venta = QStringLiteral("venta_ganadores"); // configuracion: 1 while sales are open
    // carreras: not 0 once the result is in; empty: the kind's result is known by what its
    // processing records (`registro`) alone.
    QString resultado = QStringLiteral("win_ganadores");
    // What the kind's processing records of a race: a race with a result recorded is never
    // cancelled from, at any place and whatever its sale switch says, unless the place's code
    // lets it (ReglasAnulacion::claveSaltaProcesada, claveBloqueo).
    std::optional<resultados::Juego> registro = resultados::Juego::Ganadores;
    // The ticket holds `tablas` and `monto`, and so does its log row (`bitacora_tf`).
    bool conTablas = false;
    // A Macuare ticket: found by its code `boleto`, no race and no log row; open only in
    // status 0, a winner from status 1 on, paid in status 2 or with a payment date.
    bool macuare = false;
    // The kind of account movement (`jugadas_clientes`.`tipo_operacion`) by which a sale of
    // this kind charged the ticket's client (`id_cliente`); 0: its sales charge no client.
    int movimientoCliente = 8;

    static TablasAnulacion tablaFija();
    static TablasAnulacion deMacuare();
};

// Registrar_Bitacora: inserts the log row of a ticket into its bet kind's log (`bitacora`, or
// `bitacora_tf` with the tables and the amount), every column in table order.
void Registrar_Bitacora(odbc::Conexion &cn, const BoletoBitacora &b, int estatus,
                        const QString &motivo, const QString &usuario,
                        const QString &tipoMotivo, const TablasAnulacion &tablas = {});

// What differs between the places that cancel.
struct ReglasAnulacion
{
    enum class Alcance {
        Taquilla, // the acting login's own tickets (`ch`)
        Centro,   // the tickets of one centre (`grupo`, given by the request)
        Todos,    // any centre's tickets
        Centros,  // the tickets of a list of centres (`grupos`, given by the request)
    };
    Alcance alcance = Alcance::Todos;
    // Levels that may cancel here (compared exactly); empty: the place decides alone.
    QStringList niveles;
    bool soloCarreraActual = false; // only tickets of the configuration's current race
    bool soloVentaAbierta = false;  // nothing happens while Ganadores sales are closed
    bool rechazaRetirados = false;  // a refund (status 4) is refused
    bool motivoEnBlanco = true;     // a reason of blanks only counts as a reason
    bool exigeCentro = false;       // a ticket whose centre has no `grupos` row is not found
    TablasAnulacion tablas;
    // The acting login's last ticket (its highest `numero`), whatever the code asked for.
    bool ultimoBoleto = false;
    // A ticket of another day than the operating date counts as an earlier race.
    bool soloFechaOperacion = false;
    // The ticket's status is judged before its race: paid, a winner to pay (Ganador), a
    // refund where refused.
    bool estatusPrimero = false;
    // The master code that lets a processed race's ticket go.
    codigo_maestro::Codigo maestro = codigo_maestro::Codigo::Ninguno;
    // Whether an accepted master code lets a processed race's ticket (or an unpaid winner)
    // go; otherwise it only marks the reason "ELIMINADO POR EL ADMIN" and every check holds.
    bool claveSaltaProcesada = true;
    // Whether the race's card counts: a race without card rows fails, a race with a result on
    // its card and an unpaid winner are refused. Without it any unpaid ticket of a race whose
    // result is not recorded goes.
    bool revisaResultado = true;
    // Switches that must still be on where the cancellation runs (empty: none): a column of
    // the acting user's own centre row in `grupos` (PedidoAnulacion::grupo) and a column of
    // the configuration row. A missing row counts as off.
    QString interruptorCentro;
    QString interruptorConfiguracion;
    // What stops a race's tickets: an expression over `carreras` that is not 0 on a stopped
    // race; empty: the bet kind's result was entered.
    QString bloqueo;
    // A winner to pay (status 1) counts as a ticket of a processed race.
    bool ganadorProcesado = true;
    // The race-lock code of the configuration (`codbqtf`) also lets a stopped race's ticket
    // go; the reason is then logged as typed.
    bool claveBloqueo = false;
    // The dialog of a stopped race: a notice shown first (empty: none), the masked box's
    // prompt and title, and what a wrong or empty code gives (empty: the service's refusal).
    QString avisoBloqueo;
    QString preguntaClave = QStringLiteral("LA CARRERA YA FUE PROCESADA. INGRESE LA CLAVE "
                                           "MAESTRA PARA ANULAR EL BOLETO");
    QString tituloClave = QStringLiteral("CLAVE MAESTRA");
    QString textoClaveErrada;
    QString tituloClaveErrada;
    // Whether the place offers the masked box of a code (a master code, the race-lock code):
    // a code typed as the reason is told to go there; elsewhere it is told it cannot be one.
    bool casillaClave() const
    {
        return maestro != codigo_maestro::Codigo::Ninguno || claveBloqueo;
    }
    // Said when the confirmation is not answered Yes (empty: nothing).
    QString textoNoConfirmado = QStringLiteral("EL BOLETO NO SE ANULO");
    // Texts that differ between the places.
    QString textoNoEncontrado;
    QString textoCarreraPosterior;
    QString textoCarreraAnterior = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR");
    QString textoFallo; // any failure, a race without card rows included
    QString textoPagado = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO");
    QString textoVentaCerrada; // said when sales are closed (empty: nothing is said)
    QString tituloVentaCerrada = QStringLiteral("Validación del Sistema");
    QString textoGanador = QStringLiteral("EL BOLETO ES GANADOR, NO SE PUEDE ANULAR");

    // The sale window's "Anular Boleto" (F7): own tickets, current race, sales open (closed
    // sales are said), no refund, a blank reason refused.
    static ReglasAnulacion ventanilla();
    // The main window's "Anular Ticket": "Gerente" and "Administrador", own centre, current
    // race, no master code.
    static ReglasAnulacion gerencia();
    // The race control screens and the ticket maintenance: any centre and race of the day;
    // `niveles` the levels that act there; `maestro` the code of that place.
    static ReglasAnulacion administracion(QStringList niveles, codigo_maestro::Codigo maestro);
    // The Tabla Fija window's "Anular Ultimo Ticket": the login's last Tabla Fija ticket, only
    // while Tabla Fija sales are open, the ticket still unpaid, not a winner or a refund, of
    // the operating day's current race before its result.
    static ReglasAnulacion tablaFija();
    // The race administration's cancellation of a Macuare ticket of today by its printed
    // code, while Macuare sales are open: no reason is asked, the screen checks the level.
    static ReglasAnulacion macuare();

    // The manager screens (the centre console and the subgroup desk), each for the levels
    // that reach it and the centres of its scope (Alcance::Centro or Alcance::Centros).
    // Ganadores: current race, sales open, a processed race refused, a refund goes.
    static ReglasAnulacion gerenciaGanadores(Alcance alcance, QStringList niveles);
    // Tabla Fija: own centre, current race, sales open, any unpaid ticket of a race without
    // its Tabla Fija result; the master code only marks the reason.
    static ReglasAnulacion gerenciaTablaFija(QStringList niveles);
    // Macuare: the scope's unpaid tickets that are not winners, while sales are open.
    static ReglasAnulacion gerenciaMacuare(Alcance alcance, QStringList niveles);
    // The Tabla Fija race administration: any centre's ticket of today, by its number
    // ("Anular") or its code (`porCodigo`); a race closed for Tabla Fija (`bloqueotf` 1) lets
    // a ticket go only with the race-lock code or the master code of that place, typed in
    // the masked box.
    static ReglasAnulacion administracionTF(QStringList niveles, bool porCodigo);
};

// One request to cancel.
struct PedidoAnulacion
{
    QString codigo;       // `nu_boleto` as typed (used without numero)
    std::optional<qint64> numero; // or the ticket's `numero` (the ticket maintenance)
    QString motivo;       // as typed; control characters are taken out
    QString claveMaestra; // typed in its own masked box; empty: none
    QString usuario;      // acting login (Alcance::Taquilla: also the selling login)
    QString nivel;        // acting level, checked against ReglasAnulacion::niveles
    QString grupo;        // Alcance::Centro: the centre code; the acting user's centre
    QStringList grupos;   // Alcance::Centros: the centre codes (empty: none)
    QString marca;        // the operation's mark (see operaciones.h); empty: none
};

struct Anulacion
{
    enum class Resultado {
        SinAcceso,        // the level may not cancel here: nothing was read
        SinMotivo,        // the reason is empty: nothing was read
        MotivoEsCodigo,   // the reason is a code: refused, never stored
        ClaveIncorrecta,  // the typed master code is not this place's code
        VentaCerrada,     // Ganadores sales are closed: nothing happens, nothing is said
        NoEncontrado,     // no such ticket within reach
        CarreraAnterior,  // an earlier race than the current one
        CarreraPosterior, // a later race than the current one
        SinCarrera,       // the ticket's race has no card rows
        Procesada,        // the race's result was entered (a master code may override);
                          // Macuare: the day's final result, or a result marked on
                          // one of the ticket's legs
        Pagado,           // the ticket was paid: never cancelled
        Retirado,         // the ticket is a refund
        Desaparecido,     // the ticket looked at before is gone: someone else acted first
        Revisado,         // revisar(): the ticket may be cancelled
        Anulado,          // logged and deleted
        Ganador,          // a winner still to pay, where the status is judged first
    };
    Resultado resultado = Resultado::NoEncontrado;
    // The message box to show; empty text for VentaCerrada and Revisado.
    QString mensaje;
    QString titulo;
    dialogos::Icono icono = dialogos::Icono::Critico;
    // The ticket, once found (also on a refusal after the look-up).
    BoletoBitacora boleto;
    QString centro;          // the name of the ticket's centre (`grupos`.`ch`)
    bool conClave = false;   // the master code was typed and accepted
    bool conTablas = false;  // a Tabla Fija ticket: `boleto.tablas` counts
};

class AnulacionBoletos
{
public:
    AnulacionBoletos(odbc::Conexion &cn, ReglasAnulacion reglas);

    const ReglasAnulacion &reglas() const { return m_reglas; }

    // Whether the level may cancel here.
    bool permite(const QString &nivel) const;
    // Whether the typed reason counts as none.
    bool sinMotivo(const QString &motivo) const;

    // Every check, without writing: the ticket and its centre for the screen's confirmation.
    // Gives Revisado when the ticket may be cancelled. Throws odbc::ErrorBD.
    Anulacion revisar(const PedidoAnulacion &p);
    // Cancels: checks everything again inside the transaction, then logs and deletes.
    // `esperado`: the `numero` the screen confirmed; when that ticket is gone meanwhile the
    // result is Desaparecido. Throws odbc::ErrorBD; nothing is written then, unless the
    // link broke while committing (then ask for the mark).
    Anulacion anular(const PedidoAnulacion &p, qint64 esperado = 0);

    // The failure message of this place.
    Anulacion fallo() const;
    // The message of a result, with this place's texts.
    Anulacion resultado(Anulacion::Resultado r) const;

private:
    Anulacion ejecutar(const PedidoAnulacion &p, qint64 esperado, bool escribir);
    Anulacion ejecutarMacuare(const PedidoAnulacion &p, bool escribir);

    odbc::Conexion &m_cn;
    ReglasAnulacion m_reglas;
};

// Whether the text is the Tabla Fija race-lock code of the configuration (`codbqtf`); an
// empty code matches nothing. Throws odbc::ErrorBD.
bool esClaveBloqueoTF(odbc::Conexion &cn, const QString &texto);

// The confirmation the race control screens ask before they cancel, made of the ticket's
// centre, stake (Tabla Fija: its tables), horse and race, lines broken by a carriage return.
QString textoConfirmacion(const Anulacion &a);

// The sale window's cancellation as one call: the window's own ticket of the current race
// sold by `usuario`, who is also the acting login. Throws odbc::ErrorBD.
Anulacion Anular_Boleto(odbc::Conexion &cn, const QString &usuario, const QString &codigo,
                        const QString &motivo, const QString &marca = {});

// How a screen asks for a cancellation by code.
struct DialogoAnulacion
{
    bool recortarCodigo = false; // blanks around the typed code are taken out
    bool confirmar = false;      // the Yes/No box with the ticket's data before cancelling
    // The ticket's number the screen already holds (the ticket maintenance): no code is
    // asked, and the reason's prompt names the number.
    std::optional<qint64> numero{};
    // The code the screen already holds (typed into its own box): no code is asked.
    std::optional<QString> codigo{};
    // The code's dialog.
    QString textoCodigo = QStringLiteral("INGRESE EL CODIGO DEL BOLETO");
    QString tituloCodigo = QStringLiteral("CODIGO DEL BOLETO");
    // When the reason is asked: always, as the configuration's `pedir_motivo` says (1: asked;
    // otherwise the reason is "ANULADO"), or never (a Macuare ticket has no log row).
    enum class Motivo { Siempre, SegunConfiguracion, Nunca };
    Motivo motivo = Motivo::Siempre;
    // The masked master-code box is offered right after the reason (an empty box skips it),
    // not only once a processed race is refused.
    bool claveTrasMotivo = false;
    // The centre codes of Alcance::Centros.
    QStringList grupos{};
};

// The dialog flow every screen shares: checks the level first, asks for the code and the
// reason, asks for the master code in a masked box when the race was processed and the
// place has one, confirms when asked to, cancels on the session's connection as the
// session's login and shows the outcome. When the answer of the cancellation is lost, the
// outcome is found out before anything is said (`aviso` shows that it checks); when it
// cannot be, the ticket is named, and asking again for the same code tells this user's
// cancellation from a refusal. Returns whether the ticket was cancelled.
bool anularInteractivo(const ReglasAnulacion &reglas, const DialogoAnulacion &dialogo,
                       QLabel *aviso = nullptr);

// The configuration's `pedir_motivo` is 1: the managers' Ganadores cancellation asks a
// reason. Throws odbc::ErrorBD.
bool pideMotivo(odbc::Conexion &cn);

// The entry "Anular Boleto" (F7) of the sale window. Does nothing unless the session's
// centre allows cancellations at the window (Grupo_anular_boleto_win).
void anularBoletoInteractivo(QWidget *ventana = nullptr, QLabel *aviso = nullptr);

// The main window's "Anular Ticket": a ticket of the session's centre and of the current
// race, for the levels "Gerente" and "Administrador".
void anularTicketGerencia();

} // namespace taquilla
