#pragma once

#include "taquilla/papel_venta.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

class ImpresoCrudo;
class ImpresoGrafico;

// The sale of a Tabla Fija ticket: a number of tables on one horse of the current race, each
// at the horse's table price. The checks run in their fixed order before the confirmation;
// after it they run again inside the recording's transaction, with the horse's race-card row
// locked, so that two sales at the same moment cannot together pass the horse's limit. The
// row and its code are written in that one transaction. No widgets: the window gives what its
// boxes hold and shows what this answers.
namespace tablafija {

// What the sale takes from the session.
struct ContextoVentaTF
{
    QString usuario;      // Sesion_usuario, the seller written into the row
    QString grupo;        // Sesion_grupo
    int cupoviptf = 0;    // Grupo_cupoviptf, when the centre's row cannot tell it now

    static ContextoVentaTF deSesion();
};

// The configuration values the sale reads.
struct ConfigVentaTF
{
    int ventaTf = 0;
    QDate fecha;
    int cabMax = 0;
    Decimal apuestaMaxTf;
    int carrera = 0;
    int cupoTfOpcion = 0;
    QString mensajetf;
    QString empresa;
    QString rif;
    int impresionDatos = 0;
    int idHipodromo = 0;

    // Reads the configuration row; throws odbc::ErrorBD.
    static ConfigVentaTF leer(odbc::Conexion &cn);
};

// What the entry frame holds.
struct JugadaTF
{
    QString tablas;  // Text_Monto
    QString caballo; // Text_datos_V1(1)
    QString carrera; // Text_datos_V1(0)
    QString cliente; // Text_cliente
};

// Which box takes the focus after a refusal.
enum class FocoTF { Ninguno, Tablas, Caballo };

struct RechazoTF
{
    QString texto;
    QString titulo;
    FocoTF foco = FocoTF::Ninguno;
};

// A play that passed the checks.
struct DatosTF
{
    qint64 tablas = 0;
    int caballo = 0;      // the horse number: its place in the race card
    int carrera = 0;
    QString nombre;       // the horse's name
    Decimal valor;        // price of one table
    Decimal monto;        // valor x tablas
    QString cliente;
};

// The confirmation question: "    t  TABLAS  AL CAB: h    POR: m  BSF".
QString preguntaConfirmacion(const DatosTF &d);

struct BoletoTF
{
    DatosTF datos;
    qint64 numero = 0;
    QString codigo;
    QDate fecha;       // the operating date
    QTime hora;
    ConfigVentaTF config;
};

struct ResultadoVentaTF
{
    // Incierto: the link broke while the ticket was being committed, so it may be recorded;
    // `boleto` holds what was being recorded (ask boletoRegistradoTF once reconnected).
    enum class Tipo { Valido, Rechazado, Vendido, Incierto };
    Tipo tipo = Tipo::Rechazado;
    RechazoTF rechazo;
    DatosTF datos;     // Valido: the play to confirm
    BoletoTF boleto;   // Vendido, Incierto
};

// CodigoBoleto of Tabla Fija: "2", month and day of the operating date (two digits each),
// then the row's `numero`.
QString codigoBoletoTF(const QDate &fecha, qint64 numero);

class VentaTablaFija
{
public:
    VentaTablaFija(odbc::Conexion &cn, ContextoVentaTF contexto);

    // The checks before the confirmation: Valido with the play, or the first refusal.
    // Throws odbc::ErrorBD.
    ResultadoVentaTF verificar(const JugadaTF &j);
    // After a Yes: reads the configuration again and records the ticket (row and code in one
    // transaction, every check repeated with the horse locked). Vendido, or the refusal of
    // the closed sale or of a check that no longer passes, or Incierto when the answer of
    // the commit was lost. Throws odbc::ErrorBD otherwise; nothing is recorded then.
    // `confirmada` is the play the seller was asked about: a table price changed since then
    // is refused, so that a ticket never costs other than what the seller said.
    ResultadoVentaTF registrar(const JugadaTF &j,
                               const std::optional<DatosTF> &confirmada = std::nullopt);

private:
    // The checks against a configuration; `bloquear` locks the horse's row.
    ResultadoVentaTF comprobar(const JugadaTF &j, const ConfigVentaTF &cfg, bool bloquear);
    ResultadoVentaTF registrarEn(const JugadaTF &j, const std::optional<DatosTF> &confirmada,
                                 std::optional<BoletoTF> &enCurso);

    odbc::Conexion &m_cn;
    ContextoVentaTF m_contexto;
};

// Whether the ticket `numero` of the seller `usuario` is recorded with its code: asked after
// the answer of the sale's commit was lost.
bool boletoRegistradoTF(odbc::Conexion &cn, qint64 numero, const QString &codigo,
                        const QString &usuario);

// What the ticket prints besides the sale: the session, the channel and the configuration.
taquilla::PapelVenta papelTF(const ConfigVentaTF &cfg, const QString &hipodromo);

// The lines in which the page of a sale ticket and the administration's copy of a ticket
// differ; the rest is the same page.
struct FormatoGraficoTF
{
    QString titulo;              // between the first two rules
    QStringList antesDelCodigo;  // after the last rule, before the barcode
    double codigoIzquierda = 0;  // the barcode's top left corner, in twips
    double codigoArriba = 0;
    QStringList pie;             // after the font size is set

    static FormatoGraficoTF venta(const BoletoTF &b, const taquilla::PapelVenta &p);
    static FormatoGraficoTF copia(const taquilla::PapelVenta &p);
};

ImpresoCrudo ticketCrudoTF(const BoletoTF &b, const taquilla::PapelVenta &p);
ImpresoGrafico ticketGraficoTF(const BoletoTF &b, const taquilla::PapelVenta &p);
ImpresoGrafico ticketGraficoTF(const BoletoTF &b, const taquilla::PapelVenta &p,
                               const FormatoGraficoTF &f);

// The configuration the Tabla Fija window shows and works with, read in one statement.
struct ConfigVentanaTF
{
    bool clientes = false;      // `carnet` not 0: client codes are asked
    bool anularUltimo = false;  // `anulartf` 1: the last-ticket cancellation is offered
    QString administrador;      // `nu_administrador`
    QString tecnico;            // `nu_tecnico`
    int cabMax = 0;             // `cab_max`
    bool ventaAbierta = false;  // `venta_tf` 1
    int carrera = 0;            // the current race
    QString mensaje;            // `mensajetf`
    QDate fecha;                // the operating date
    bool mostrar = false;       // `mostrartf` 1: prices and prize are shown
    bool premioDePrecios = false; // `pantalla_tf` 1: the prize is computed from the prices
    Decimal descuento;          // `por_tablafija`, per cent of the computed prize
    Decimal premioFijo;         // `valortablafija`
    int hipodromo = 0;          // `id_hipodromo`
};
// Throws odbc::ErrorBD, also when the configuration has no row.
ConfigVentanaTF leerConfigVentanaTF(odbc::Conexion &cn);

// One horse of the window's panel: its name, its table value and whether it was withdrawn.
struct CaballoPanelTF
{
    QString caballo;
    Decimal valor;
    bool retirado = false;
};

// The first `maximo` horses of a race on a date, in card order.
QList<CaballoPanelTF> caballosPanel(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                    int maximo);

// Whether the login's user is suspended (status "Baja").
bool usuarioDeBaja(odbc::Conexion &cn, const QString &usuario);

// The name of the client with that id; nothing when there is none.
std::optional<QString> nombreCliente(odbc::Conexion &cn, qint64 id);

} // namespace tablafija
