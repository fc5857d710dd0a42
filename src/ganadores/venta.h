#pragma once

#include "taquilla/llaves.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

// The sale of a Ganadores ticket: the checks of one play, in their fixed order, and the
// recording of the ticket (row, code, control keys, client movement) as one transaction.
// No widgets: the sale window gives it what its boxes hold and shows what it answers.
namespace ganadores {

// What a sale takes from the session: the seller, the centre and the centre's options.
struct ContextoVenta
{
    QString usuario;          // Sesion_usuario, the seller written into the row
    QString grupo;            // Sesion_grupo
    qint64 idUsuario = 0;     // Sesion_id_usuario
    int modoventa = 0;        // Config_modoventa
    int mascara = 0;          // Grupo_mascara
    Decimal minBs;            // Grupo_min_bs
    Decimal minDol;           // Grupo_min_dol
    int apuestaMaxWin = 0;    // Grupo_apuesta_maxwin
    Decimal cuatroCaballos;   // Grupo_4cabvr2
    int clientes = 0;         // Grupo_clientes

    static ContextoVenta deSesion();
};

// The configuration values a sale reads at its start.
struct ConfigVenta
{
    QDate fecha;
    int carrera = 0;
    int idHipodromo = 0;
    int ventaGanadores = 0;
    Decimal valorGanador;
    int cabMax = 0;
    Decimal cupoWinxJugador;
    Decimal cupoVip;
    int inicialboleto = 0;
    int pedirclave = 0;
    int adminCupo = 0;
    int opcionCupoWin = 0;
    int tipoDeCupo = 0;
    QString empresa;
    QString rif;
    int impresionDatos = 0;
    // All of the above as the server writes them (`firma_venta`), and the row's id: the sale's
    // locked step compares both with the row as it is then.
    QString firma;
    int idConfiguracion = 0;

    // Reads the configuration row; throws odbc::ErrorBD.
    static ConfigVenta leer(odbc::Conexion &cn);
    // The columns leer reads, in its order, and the row they come back in.
    static QString columnas();
    static constexpr size_t NumColumnas = 18;
    static ConfigVenta deFila(const std::vector<odbc::Valor> &fila);
    // Whether two reads agree on what a sale locks and sums with.
    bool mismosBloqueos(const ConfigVenta &otra) const;
};

// What the entry of the sale window holds when the process button is pressed.
struct Jugada
{
    QString carrera;      // the race box (used in racecourse mode)
    QString caballo;      // the horse box
    QString monto;        // the amount box
    QString cliente;      // the client box; empty or 0 is the walk-in player "1"
    int unidad = 0;       // Venta_unidad: 1 = the amount is money, anything else units
    int hipodromo = 0;    // Venta_hipodromo
    int tipoCliente = 0;  // Venta_tipo_cliente, set by confirming a client in its box
    QString ipPublica;    // the PC's public address, for a client's movement
    // When set, asked for the public address instead, only while a client's movement is being
    // recorded (every check passed).
    std::function<QString()> pedirIpPublica;
    QString mac;          // Venta_mac
};

// One horse of a race card (`carreras`).
struct FilaCaballo
{
    QString caballo;
    int retirado = 0;
    int estado = 0;
    Decimal apuestaMaxWin;
    int venta = 0;
};

// The amount of a play in money, as the sale takes it: the amount typed times the value of
// its unit (1 when the amount is money, `valor_ganador` when it is in units). Nothing when
// the money has more than the two decimals money keeps: the sale refuses such an amount.
std::optional<Decimal> montoEnDinero(Decimal monto, Decimal valorUnidad);
// The stake in units of an amount typed in money. Nothing when no stake in units (of the four
// decimals a stake keeps) is worth exactly that money, or the unit has no value: the ticket
// would record, print and charge another amount than the one typed, and the sale refuses it.
std::optional<Decimal> unidadesDeDinero(Decimal dinero, Decimal valorGanador);

// Which entry box receives the focus after a refusal.
enum class Foco { Ninguno, Monto, Caballo, Cliente };

struct Rechazo
{
    QString texto;
    QString titulo;
    Foco foco = Foco::Ninguno;
};

// A play that passed every check, as it is recorded and printed.
struct DatosBoleto
{
    int carrera = 0;
    int hipodromo = 0;
    int caballo = 0;
    Decimal unidades;
    Decimal dinero;
    QString nombreCaballo;
    qint64 idCliente = 0;
    ConfigVenta config;
};

// A recorded ticket.
struct BoletoVendido
{
    DatosBoleto datos;
    qint64 numero = 0;
    QString codigo;
    taquilla::LlavesVenta llaves;
    QTime hora;
};

struct ResultadoVenta
{
    enum class Tipo {
        Vendido,     // `boleto` holds the recorded ticket
        Rechazado,   // `rechazo` says why
        PedirClave,  // the stake reaches the per-player quota: `pendiente` waits for the code
        Fallo        // a statement failed or a value could not be read; nothing was recorded
    };
    Tipo tipo = Tipo::Fallo;
    Rechazo rechazo;
    BoletoVendido boleto;
    DatosBoleto pendiente;
    QString detalle;             // what failed (Fallo)
    // Fallo while the link broke during the recording: the ticket may have been committed.
    // `boleto` then holds what was being recorded; ask `confirmado` after reconnecting.
    bool incierto = false;
    // Fallo because the server did not answer in time (a held lock, a silent link) before
    // anything could be recorded.
    bool sinRespuesta = false;
    int hipodromo = 0;           // Venta_hipodromo after the sale
    std::optional<FilaCaballo> caballo; // the horse row the sale found
};

// A client of the centre (`clientes`).
struct Cliente
{
    qint64 idCliente = 0;
    QString cliente;
    int tipoCliente = 0;
    QString estatus;
};

class VentaGanadores
{
public:
    VentaGanadores(odbc::ConexionPtr cn, ContextoVenta contexto);

    // The sale of one play: every check in order, then the recording. A refusal writes
    // nothing, except the refunds of the four-runner rule. A failure writes nothing.
    ResultadoVenta vender(const Jugada &jugada);

    // The sale authorised beyond the per-player quota: the code is checked against the
    // configuration's authorisation code, then the pending play is sold without a client
    // through every check and the locked recording of `vender` but the per-player quota:
    // a horse withdrawn, a race closed or a limit reached meanwhile is refused.
    ResultadoVenta autorizar(const QString &clave, const DatosBoleto &pendiente);

    // Whether a ticket is recorded with its code (after a lost connection while recording).
    bool confirmado(qint64 numero, const QString &codigo);

    // The horse of a race card, or nothing.
    std::optional<FilaCaballo> buscarCaballo(const QDate &fecha, int carrera, int caballo,
                                             int hipodromo);

    // The client box: the first client with that code (in this centre unless the code is 1).
    std::optional<Cliente> buscarCliente(const QString &codigo);

    // Venta_cupos: the per-centre quotas last loaded, entries 1 to 16.
    const std::array<Decimal, 21> &cupos() const { return m_cupos; }

    void setConexion(odbc::ConexionPtr cn)
    {
        m_cn = std::move(cn);
        m_caballos.clear();
    }
    void setContexto(ContextoVenta contexto)
    {
        m_ctx = std::move(contexto);
        m_caballos.clear();
    }
    const ContextoVenta &contexto() const { return m_ctx; }

    static QString codigoCliente(const QString &caja);

private:
    // What the sale's last, locked step checks again: the horse's row as the checks saw it,
    // the room the limit left and the prepaid client's balance.
    struct CierreVenta
    {
        int hipodromo = 0;
        QString firma; // the configuration the checks used (ConfigVenta::firma)
        int idConfiguracion = 0;
        FilaCaballo caballo;
        int suma = 0;        // 0 no limit, 1 the centre's sold sum, 2 the login's
        Decimal umbral;      // a sold sum up to this counts as nothing
        Decimal escala;      // the sold sum times this...
        Decimal holgura;     // ...may be at most this
        odbc::Valor cupo;    // the centre's quota of the horse the limit used, null none
        qint64 cliente = 0;  // the prepaid client, 0 none
        Decimal saldo;       // the least balance left
    };

    // The sale with its starts over; `autorizada` is the authorised play, or null. Throws.
    ResultadoVenta venderHastaCerrar(const Jugada &jugada, const DatosBoleto *autorizada);
    // One pass of the checks and the recording; `leerVendido`: read the sum sold of the
    // horse (a start over after the limit may have refused the play).
    ResultadoVenta venderEn(const Jugada &jugada, const ConfigVenta &previa,
                            const DatosBoleto *autorizada, bool leerVendido);
    BoletoVendido grabar(const DatosBoleto &d, bool movimiento, const Jugada &j,
                         const CierreVenta &c);
    // The client's movement, the code and the keys of the ticket the transaction's opening
    // inserted with `numero`.
    BoletoVendido insertar(const DatosBoleto &d, bool movimiento, const QString &ip,
                           const QString &mac, const QTime &hora, qint64 numero);
    ResultadoVenta fallo(const std::exception &e, bool conexionPerdida);
    // Runs a step of a sale; what it throws becomes a Fallo.
    ResultadoVenta sinExcepciones(const std::function<ResultadoVenta()> &paso);

    odbc::ConexionPtr m_cn;
    ContextoVenta m_ctx;
    std::array<Decimal, 21> m_cupos{};
    std::optional<BoletoVendido> m_enCurso; // recorded in the open transaction
    std::optional<ConfigVenta> m_config;    // as the last sale read it
    // A horse's row on a racecourse and the centre's quota of it, as the last read of the
    // checks found them, with the configuration they were read with. A later play of that
    // horse is checked with them and no read: the locked step compares them with the rows as
    // they are then, and when anything differs the sale starts over with a read.
    struct CaballoLeido
    {
        QString firma;
        int idConfiguracion = 0;
        FilaCaballo fila;
        odbc::Valor cupo;
    };
    std::map<std::tuple<QDate, int, int, int>, CaballoLeido> m_caballos;
};

// Reads of the sale window.
namespace consultas {

// What the sale window shows of the configuration row.
struct ConfigVentana
{
    int modoventa = 0;
    QString nuAdministrador;
    QString nuTecnico;
    int carrera = 0;
    int idHipodromo = 0;
    int ventaGanadores = 0;
    QString mensajetaq;
    QDate fecha;
};
ConfigVentana configVentana(odbc::Conexion &cn);

struct Hipodromo
{
    int id = 0;
    QString nombre;
};
// The active racecourses (`estatus` 1), in the table's order.
QList<Hipodromo> hipodromosActivos(odbc::Conexion &cn);
// The lowest race of a racecourse on a date whose sale is open; 0 when there is none.
int primeraCarreraAbierta(odbc::Conexion &cn, const QDate &fecha, int hipodromo);

struct EstadoCarrera
{
    int carrera = 0;
    int venta = 0;
};
// The races of a racecourse on a date with their sale switch, by race.
QList<EstadoCarrera> columnaCarreras(odbc::Conexion &cn, const QDate &fecha, int hipodromo);
// The horses of a race in card order: the name, or " R  E  T  I  R  A  D  O " when withdrawn.
QStringList tableroCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera, int hipodromo);

} // namespace consultas

} // namespace ganadores
