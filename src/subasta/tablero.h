#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/valor.h"
#include "subasta/diseno_tablero.h"
#include "subasta/filas_remate.h"
#include "subasta/mensaje_centro.h"
#include "subasta/reglas_remate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The widget-free auction board: which race it shows and in which state, the race's auction
// rows of the session's centre (created from the race card the first time), the cell
// writes, the pools and the cursor rules. A board screen of any design drives one of these.
namespace subasta {

// The session's values a board works with, given by its screen: the user's own session, or
// another centre's for a console's grid or a settlement runner. The board loads the centre's
// auction settings into it.
struct ContextoRemate
{
    QString grupo;    // Sesion_grupo, the centre's code
    QString ch;       // Sesion_ch, the centre's name
    QString nivel;    // Sesion_nivel
    QString usuario;  // Sesion_usuario
    int mascara = 0;  // Grupo_mascara
    int ccasarem = 0; // Grupo_ccasarem
    // The centre's auction settings (Remate_*), as the last load (or releerAjustes) read them.
    Decimal por_remate, por_rematador, tablazo, poted;
    std::array<Decimal, 4> tablaz{};
    int no_aut_3t = 0;
    std::function<odbc::Conexion &()> servidor;
    std::function<void()> reconectar;
    // The values are the user's session's: every load hands the settings back to it, where
    // the commands and printouts of the main window read them.
    bool deLaSesion = false;

    static ContextoRemate deSesion();
    void publicar() const;
};

// The board's variables. They live for the session: closing and reopening a board keeps
// the race, date and following mode it had.
struct EstadoTablero
{
    int Subasta_carrera = 0;         // race shown
    QString Subasta_fecha;           // operating date 'YYYY-MM-DD' of its rows
    int Subasta_carrera_elegida = 0; // 1: a race the user chose; 0: following the current race
    int Subasta_tablita = 0;         // table on screen: 0 big, 1 small
    int Subasta_cerrada = 0;         // 1: the race is closed for auction
    qint64 Subasta_version = 0;      // schema level (configuracion.version)
    int Subasta_redondear = 0;       // the centre's rounding switch
    int Subasta_auto_tabla2 = 0;     // the board itself is filling the next tanda's price
    int Subasta_auto_mesa2 = 0;      // ... or its buyer
    int Subasta_solo_recargar = 0;   // 1: loads no longer create the race's missing rows
};

// The state of a design's board for a centre and user; a new login starts from a fresh one.
EstadoTablero &estadoTablero(const QString &pantalla, const QString &grupo,
                             const QString &usuario);
// Forgets every board's state (tests).
void olvidarEstadosTablero();

// What following the current race found (Cuadrar). Fields after the first failure keep
// their defaults and `completo` is false.
struct Cuadre
{
    int carrera = 0;              // race number to show in Label_carrera
    bool tarjeta = false;         // the race card was read
    QString hipodromo;            // the race's racecourse name
    std::vector<int> retirados;   // per race-card row, its withdrawal mark
    bool abierta = false;         // the race is open for auction
    bool recargar = false;        // the current race or the date moved: load it
    bool completo = false;
};

// A race loaded into one table (CargarCarrera, CargarCarreraTablita).
struct Carga
{
    bool ok = false;      // false: a statement failed (the connection was replaced)
    int carrera = 0;
    bool abierta = false;
    std::vector<FilaRemate> filas;
    bool creadas = false; // the rows were created by this load
    // The race card has horses but the race has no rows at the centre, and this board's
    // level may not create them: nothing typed on it could be stored.
    bool sinPermiso = false;
};

// A place the cursor goes to.
struct Celda
{
    enum class Tipo { Precio, Comprador, Pote, TablaCasa } tipo = Tipo::Precio;
    int fila = 0;
    int tanda = 0;
    friend bool operator==(const Celda &, const Celda &) = default;
};

class TableroRemate
{
public:
    explicit TableroRemate(const DisenoTablero &diseno,
                           ContextoRemate contexto = ContextoRemate::deSesion());

    ContextoRemate &contexto() { return m_ctx; }
    const ContextoRemate &contexto() const { return m_ctx; }

    const DisenoTablero &diseno() const { return m_diseno; }
    EstadoTablero &estado() const;
    const TablaTablero &tablaEnPantalla() const;

    // The watching level ("Socio") writes nothing at all.
    bool puedeEscribir() const;

    // Follows the configuration's current race (or the chosen one) and its open state, and
    // reads the race card's withdrawals. Sets the race, date and closed state of the board;
    // a move of the current race or of the operating date asks for a load.
    Cuadre cuadrar();
    // Loads a table of the race shown (0 big, 1 small). Loading the big table reloads the
    // centre's auction parameters and creates the race's rows when it has none and this
    // board may create them; any failure replaces the central connection.
    Carga cargar(int tabla);

    // Creates a race's auction rows of a centre from the race card; returns how many it
    // created (0 when another board created them first).
    static qint64 crearFilas(odbc::Conexion &cn, const QString &grupo, const QString &fecha,
                             int carrera, Decimal porcentaje);

    // Writes of one cell of the table on screen; false when nothing was stored: the statement
    // failed, or the race loaded is no longer of the operating date (the board stays on a day
    // gone by until its refresh), which is never written. The watching level writes nothing
    // (and gets true).
    bool escribirPrecio(qint64 id, int tanda, Decimal precio, bool automatico = false);
    bool escribirComprador(qint64 id, int tanda, const QString &comprador);
    bool escribirTablaCasa(qint64 id, const QString &texto);
    bool escribirPote(Decimal pote);
    // One buyer in tandas `tandas` (of the table on screen) of the horses `ids`, in one
    // statement: a fill of the whole grid is stored as it is shown.
    bool escribirCompradores(const std::vector<qint64> &ids, const std::vector<int> &tandas,
                             const QString &comprador);
    // A withdrawn horse: every price 0 and every buyer empty, on both tables.
    bool limpiarRetirado(qint64 id);

    // The centre's new commission (authorised by the caller): stored, the session's, and
    // stamped on the race loaded, whose pools take it. Throws odbc::ErrorBD.
    void cambiarPorcentaje(Decimal porcentaje);

    // The race whose rows the last load read (before any load: the centre, the board's date
    // and race): every write goes to it.
    CarreraRemate seleccion() const;

    // A settlement of the centre's race stored its house amounts and pots: the screen that
    // shows this board is told, so that a pot set there shows at once and is never written
    // back from an older pot box.
    void liquidada(const QDate &fecha, int carrera) const;
    void alLiquidar(std::function<void(const QString &fecha, int carrera)> aviso)
    {
        m_alLiquidar = std::move(aviso);
    }

    // Invalidating a horse in the table on screen: its prices 0, its buyers "INV", no house
    // share, marked invalidated. Restoring it only removes the mark: its bids stay. Schema
    // levels without the marks write nothing. False when the statement failed.
    bool invalidar(qint64 id);
    bool restaurar(qint64 id);
    // Whether the horse's row holds a sale that invalidating it would wipe: a price above 0 or
    // a buyer (other than an invalidation's or a withdrawal's mark) in the tandas the
    // invalidation clears, as stored. True when the row cannot be read.
    bool tieneVenta(qint64 id) const;
    // Whether a price text and a buyer text of a cell pair are a sale.
    bool esVenta(const QString &precio, const QString &comprador) const;

    // The configuration's current race.
    std::optional<int> carreraActual();
    // How many horses the race card of the configuration's current race has.
    std::optional<int> caballosCarreraActual();

    // The racecourses offered for opening a race (estatus 1), in table order.
    QStringList hipodromosActivos();
    // The races of the operating date of a racecourse (by name; the last one of that name)
    // whose auction is open, in race-card order. Sets the board's date.
    QList<int> carrerasAbiertas(const QString &hipodromo);

    // The centre's message to the public, shown while the race is closed: nothing when it
    // is not to be shown (no message, the current race's auction open, or a failed read).
    std::optional<QString> mensajeCentro() const;
    // Clears the centre's message for every screen of the centre.
    bool borrarMensajeCentro();
    // The centre's message as this board reads and clears it.
    MensajeCentro mensajeDelCentro() const;

    // The pool rule of a tanda of the table on screen.
    ReglaPozo reglaPozo(int tanda) const;
    // The pools of the big table's tandas as the race's settlement pays them, from the rows
    // the last load read, once the race has its result (the design's rule); nothing before,
    // on the small table or on a design without the rule.
    std::optional<std::vector<Decimal>> pozosLiquidados() const;
    // The pot that settlement pays, under the same conditions.
    std::optional<Decimal> poteLiquidado() const;
    // The centre's settings a settlement of this board takes, as the last load (or the last
    // releerAjustes) read them.
    CentroRemate centro() const;
    // Reads again the centre's settings that enter a settlement or its printouts (the tanda
    // deductions, tablazo, auctioneer's percentage, pot rule and rounding): every route of the
    // board that settles or prints a race takes them as the race administration's settlement
    // does at that moment, whenever the board last loaded its race. A failed read keeps what
    // the board had (the settlement's own statements then fail and say so).
    void releerAjustes();
    // The automatic fills that apply now (centre's no_aut_3t, table on screen).
    std::vector<LlenadoAutomatico> llenados() const;
    // Whether Enter in a first-tanda price fills the next tanda.
    bool automaticoAplica() const;
    // The station's switches of the automatic fills, as the board last read or set them.
    InterruptoresEstacion &interruptores() { return m_interruptores; }

    // Where Enter in a buyer cell sends the cursor: the next row's price of the same tanda,
    // skipping one withdrawn or invalidated row; past the last horse of a tanda that is not
    // the last, the next tanda's first price; after the last tanda, the pot.
    Celda trasComprador(int fila, int tanda, const std::function<bool(int)> &saltar,
                        const std::function<bool(int)> &tieneCaballo) const;

private:
    bool escribir(const QString &columna, const odbc::Valor &valor, qint64 id, bool reconectar);
    bool conVersionNueva() const;
    // One statement on the rows of the race loaded, of the horse `id` (0: every horse), with
    // the assignments' values and a further condition with its own values; the rows it
    // matched. Throws ErrorBD.
    qint64 actualizar(const QStringList &asignaciones, std::vector<odbc::Valor> valores,
                      qint64 id, const QString &condicion = {},
                      std::vector<odbc::Valor> valoresCondicion = {});
    odbc::Conexion &servidor() const { return m_ctx.servidor(); }

    const DisenoTablero &m_diseno;
    ContextoRemate m_ctx;
    mutable EstadoTablero m_estadoPropio;
    InterruptoresEstacion m_interruptores;
    std::function<void(const QString &fecha, int carrera)> m_alLiquidar;
    // The commission of a loaded race that has its result or settlement: the board's pools
    // take it rather than the centre's current one.
    std::optional<Decimal> m_porcentajeCarrera;
    std::vector<FilaRemate> m_filasGrande; // the big table's rows as the last load read them
    std::vector<FilaRemate> m_filasChica;  // the small table's, likewise
    CarreraRemate m_cargada; // the race whose rows the last load read: every write goes there // a design whose state lives per opening
};

} // namespace subasta
