#pragma once

#include "subasta/colores_remate.h"
#include "subasta/filas_remate.h"
#include "subasta/liquidacion.h"
#include "subasta/reglas_remate.h"

#include <QColor>
#include <QKeySequence>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

// The settings that make one auction board out of the common board: how many rows and
// tandas, which columns of carreras_remate each table shows, the deductions of its pools,
// its colours and captions, and the few rules in which the designs differ. Every design is
// one of these plus its own rules; none copies the board.
namespace subasta {

// One tanda column of a table: the tanda's price and buyer columns tabla<n> and mesa<n>
// (`columna` n from 1 to 5; 0: a column the table does not have, read as empty and never
// written) and the fixed deduction of its pool (1 to 4: Remate_tablaz1 to Remate_tablaz4;
// 0: none).
struct TandaTabla
{
    int columna = 0;
    int deduccion = 0;

    QString precio() const;
    QString comprador() const;
    Decimal precioDe(const FilaRemate &f) const;
    QString compradorDe(const FilaRemate &f) const;
};

// One table of a race ("Tabla Grande", "TABLITA"): its tandas on the board's columns from
// left to right and its own pot, house share and invalidation columns: the big table's
// (`pote`, `tablacasa`, `invalidado`) or the small one's (`pote2`, ...).
struct TablaTablero
{
    std::vector<TandaTabla> tandas;
    bool chica = false;         // the small table's columns
    bool conTablaCasa = true;   // the house share is on the board
    bool conInvalidado = true;  // horses can be invalidated on it
    // Background of the table's look: [0] when the centre's mascara is 1, [1] otherwise.
    QColor look[2];

    // The column names (empty: the table has none).
    QString pote() const;
    QString tablacasa() const;
    QString invalidado() const;
    Decimal poteDe(const FilaRemate &f) const;
    Decimal tablacasaDe(const FilaRemate &f) const;
    int invalidadoDe(const FilaRemate &f) const;
};

// A menu entry or a report-frame button as a design names it: control name, caption
// exactly as shown, shortcut (none: empty).
// An entry with an empty name is a separator line. `comando` names the board's own command
// the entry runs (empty: its own name; "Cerrar" hides the frame the button lies in). A
// report-frame button lies in the frame `marco`; an entry there whose name begins with
// "Frame" is a titled box for the buttons that name it, one with "Combo" a list with its
// caption as label, one with "Check" a check box.
struct EntradaMenu
{
    QString nombre;
    QString caption;
    QKeySequence tecla{};
    // The board's command it runs when its name is not the command's own ("abrir_menu" runs
    // "ac_menu"); an entry without a name is a separator line.
    QString comando{};
    QString marco{};
    bool oculto = false;
    // Four-tanda board: the fixed entries of a report frame's list (editable when it has any).
    QStringList lista{};
    // A report-frame button's tooltip (none: empty).
    QString ayuda{};
};

struct MenuTablero
{
    QString nombre;
    QString caption;
    std::vector<EntradaMenu> entradas;
};

// A frame the board shows on a command, its size in twips.
struct MarcoTablero
{
    QString nombre;
    int anchoTwips = 0;
    int altoTwips = 0;
    // Where the command shows it in the main frame (-1: centred in it).
    int izquierdaTwips = -1;
    int arribaTwips = -1;
};

// A font of the board by what it is used for ("numero", "caballo", "celda", "pote", ...).
struct FuenteTablero
{
    QString rol;
    QString familia;
    double puntos = 0;
    bool negrita = true;
    // The controls that take it on a board that lays itself out, by name; an array's name
    // ("Label_numero") stands for every element of it.
    QStringList controles{};
};

// Where the design puts the board, in twips: the main frame, the grid's row pitch, the
// strip laid over a withdrawn or invalidated row, the frames and the fonts by role.
struct DisposicionTablero
{
    int anchoPrincipal = 14655;
    int altoPrincipal = 10575;
    int altoFila = 480;
    int anchoOverlay = 13575;
    std::vector<MarcoTablero> marcos;
    std::vector<FuenteTablero> fuentes;
    // The screen the design was laid out for (the 800x600 board fits that screen).
    QSize pantallaMinima{1024, 768};
    // Where each control stands, by name, in twips inside its parent (the main frame or one
    // of its frames), with the font role it takes. Empty: the board lays itself out.
    struct Lugar
    {
        QString nombre;
        int izquierda = 0;
        int arriba = 0;
        int ancho = 0;
        int alto = 0;
        QString fuente{}; // role in `fuentes` (none: the screen's font)
    };
    std::vector<Lugar> lugares;
    // The window's client area under the menus, in twips (0: the whole screen).
    int anchoCliente = 0;
    int altoCliente = 0;
    // The controls of the main frame the design does not have (hidden).
    QStringList sinControles;

    const MarcoTablero *marco(const QString &nombre) const;
};

// The automatic fill of a later tanda from an earlier one (Enter in a price or a buyer).
struct LlenadoAutomatico
{
    int desde = 0;                 // tanda typed (0-based, in the table on screen)
    int hacia = 1;                 // tanda filled
    bool mitad = true;             // price: half of it (mitadAutomatica); false: the same
    bool copiarComprador = true;   // the buyer is copied too
    bool escribirAlInstante = true; // written at once; false: when the filled cell is left
    int fuente = -1;               // tanda whose price is halved or copied (-1: `desde`)
    bool compradorConPrecio = false; // Enter in the price copies fuente's buyer too
    bool ceroSinPrecio = false;    // a source price not above 0 (or empty) fills 0 (else nothing)
    bool conPrecio = true;         // false: Enter in the price only copies fuente's buyer
};

// The station's two switches of the automatic fills ("Tercera Tabla Automatica", "Todas las
// Tandas al Mismo Precio"), kept per PC.
struct InterruptoresEstacion
{
    int tercera = 0;
    int mismo = 0;
};

// How Enter finishes a buyer: its text lower-cased (first tanda only, every tanda or none)
// and the shortcut that becomes the house's mark.
struct ReglaComprador
{
    enum class Minusculas { Nunca, PrimeraTanda, Todas };
    Minusculas minusculas = Minusculas::PrimeraTanda;
    QString atajo = QStringLiteral("c");
    QString casa = QStringLiteral("casa");
    bool atajoSinMayusculas = true; // "C" is the shortcut too (after the first tanda)
    bool atajoSoloPrimeraTanda = false; // the shortcut works in the first tanda only
};

// How invalidating a horse marks its row, and how restoring lifts the mark.
struct ReglaInvalidacion
{
    QString marcaComprador = QStringLiteral("INV"); // every buyer of the table on screen
    bool porRetirado = false;   // the mark is `retirado` = 2 instead of `invalidado`
    bool limpiaTablaCasa = true;
    bool restauraPujas = false; // restoring also empties the "INV" buyers
    bool todasLasTablas = false;  // every tanda of every table, not the table on screen
    QString codigo = QStringLiteral("1"); // the row's Text_Invalidado after a click
    qint64 versionMinima = 26001; // schema level from which the marks exist
    // Below that level the horse's prices, buyers and house share are wiped all the same,
    // without a mark (false: nothing is written there).
    bool sinMarcaTambien = false;
    // The flag columns the mark sets to 1 and restoring sets back to 0 (empty: the table on
    // screen's own invalidation column).
    QStringList banderas;
};

// Where Enter in a buyer sends the cursor.
struct ReglaCursor
{
    int filasSaltadas = 1;          // withdrawn or invalidated rows skipped in one step
    bool ultimaFilaAlPote = true;   // after the last row of the last tanda: the pot
    // Per tanda, where Enter past the last row goes (empty: the next tanda, the pot after
    // the last): a tanda's first price, or one of these. AlPoteDesdeUltima: the pot from the
    // grid's last row; past it by skipping a withdrawn row, on as from a row without a horse.
    enum { AlPote = -1, SeQueda = -2, AlPoteDesdeUltima = -3 };
    std::vector<int> trasUltimaFila;
    // The invalidation marks (Text_Invalidado) whose rows Enter skips like a withdrawn one.
    std::vector<int> marcasSaltadas{1};
};

class TableroRemate;

// The hooks in which the designs differ: each a small strategy over the board's state.
struct GanchosTablero
{
    // The automatic fills that apply for the centre's no_aut_3t on the table on screen.
    std::function<std::vector<LlenadoAutomatico>(int modo, int tabla)> llenado;
    ReglaComprador comprador;
    ReglaCursor cursor;
    ReglaInvalidacion invalidacion;
    bool enterConCarreraCerrada = false; // a closed grid still moves the cursor on Enter
    // The fills by the centre's no_aut_3t, the table on screen and the station's switches;
    // when set it stands for `llenado`.
    std::function<std::vector<LlenadoAutomatico>(int modo, int tabla, InterruptoresEstacion)>
        llenadoEstacion;
    // Runs when the board opens (reads the station's switches) and for the design's own
    // menu entries (comandosExtra) by name.
    std::function<void(TableroRemate &)> alAbrir;
    std::function<void(TableroRemate &, const QString &nombre)> comando;
    // "REDONDEAR REMATE": the typed amount taken whole, and the new pot stored at once
    // (false: when the pot box is next confirmed or left).
    bool poteFinalEntero = true;
    bool poteFinalGuarda = true;
    // ... and taken whole with a half to the even neighbour (false: away from zero).
    bool poteFinalMitadPar = false;
    // The colour of the tablazo's title at each draw (empty: one of the 16-colour palette).
    std::function<QColor()> colorTituloTablazo;
    // Boards whose report frames have buttons of their own (the 800x600, three-tanda,
    // four-tanda, five-tanda and international boards): wires them and the print icon once
    // the board is built and laid out (the main frame holds the report frames and the icon).
    std::function<void(TableroRemate &, QWidget *principal)> reportes;
};

// A control's colours as a design paints them (an invalid colour leaves that one alone): once
// when the board is built, or, `porLook`, at every change of the table on screen: `fondo`
// with the big table, `fondoTablita` with the small one, and `texto` with either. A control
// painted by look does not take the table's look as the other labels do.
struct ColorControl
{
    QString nombre;
    QColor fondo;
    QColor texto{};
    bool porLook = false;
    QColor fondoTablita{};
};

struct DisenoTablero
{
    using Formato = FormatoTotal;                      // TOTAL A PAGAR's money format
    enum class Redondeo { Centro, Nunca };            // commission rounding by `redondear`
    enum class Vida { Sesion, Apertura };             // board state per session or opening
    enum class Pote { PrimeraFila, UltimaFila };      // the row whose pot the board shows
    enum class Look { Mascara, Fijo };                // looks by `mascara` or fixed

    QString pantalla;    // screen name, "Form_Subasta_2T"
    QString titulo;      // window caption
    int filas = 14;      // grid rows, one per horse in race-card order
    std::vector<TablaTablero> tablas; // [0] the big table, [1] the small one when there is one
    // Buyer texts that the board colours as the house's purchase.
    QStringList marcasCasa{QStringLiteral("casa"), QStringLiteral("Casa"), QStringLiteral("CASA"),
                           QStringLiteral("999")};
    QString prefijoCarrera;   // before the race number in Label_carrera
    bool tituloConCentro = false; // " C.H. " and the centre's name follow the caption
    // Names of the column headings, per tanda: the price's and the buyer's.
    std::vector<std::pair<QString, QString>> encabezados;
    QKeySequence teclaTablita{Qt::Key_F9};
    QKeySequence teclaTablaGrande{Qt::Key_F11};
    // Withdrawn horses: the columns a withdrawal clears (prices to 0, buyers emptied).
    QStringList preciosRetiro;
    QStringList compradoresRetiro;

    QColor colorCerrado = colores::Cerrado;
    QColor colorRetirado = colores::Retirado;
    QColor colorInvalidado = colores::Invalidado;
    QColor colorCasa = colores::AmarilloClaro;
    // Row numbers: background and text per row (empty: the board's default).
    std::vector<std::pair<QColor, QColor>> coloresNumero;
    // The text of row numbers without colours of their own, which lie on the table's look as
    // the other captions do: white reads on every look, the small table's dark blue included.
    QColor textoNumero = colores::Blanco;

    DisposicionTablero disposicion;
    Look look = Look::Mascara;
    Formato formatoTotal = Formato::Mascara;
    Redondeo redondeo = Redondeo::Centro;
    // Rounding takes each pool's net whole (the two-table race reports' rule), not its
    // commission.
    bool redondeoNeto = false;
    Vida vida = Vida::Sesion;
    Pote pote = Pote::UltimaFila;
    // What closing the board gives back to the main window: menu_principal::Restaurar bits
    // (1 its timer, 2 its toolbar, 4 its caption).
    int restaura = 0;
    // F5 loads without creating the race's missing rows from then on.
    bool actualizarSinCrear = false;
    // F5 also brings the big table's look back.
    bool actualizarConLook = true;
    // F5 goes back to following the configuration's current race (false: it keeps the mode
    // and reloads the race on screen).
    bool actualizarVuelveActual = true;
    // Price cells take the decimal comma too (false: digits only).
    bool preciosConComa = true;
    // Loading the small table reads the centre's automatic mode (no_aut_3t) and rounding
    // switch (redondear) too (false: only loading the big table does).
    bool tablitaConModos = false;
    // A stored buyer that is a number of 0 or less shows as an empty cell.
    bool compradorCeroVacio = false;
    // The menu entry "Ver Carrera Anterior" (F12) by its control name.
    QString accionCarreraAnterior = QStringLiteral("menu_vac");
    std::vector<MenuTablero> menus;
    std::vector<EntradaMenu> botonesReporte; // the race and day report frames' buttons
    // The report frames are the two-table board's race and day reports (false: the frames only
    // lay out the buttons above, for the design's own reports).
    bool reportesDosTablas = true;
    std::vector<EntradaMenu> comandosExtra;  // commands of this design only
    QString captionTotal = QStringLiteral("TOTAL A PAGAR:"); // Label1(0)
    QStringList carrerasAbrir; // what Combo_C_hip offers before a racecourse is chosen
    // A "CERRADO" shown by loading the small table takes this background (invalid: the
    // closed colour), until the next refresh paints it.
    QColor colorCerradoTablita;
    // A load shows an open race's state on its table's colour for a centre whose mascara is
    // not 1, whatever the centre's (false: by the centre's mascara).
    bool estadoCargaSinMascara = false;
    // "Compartir un Caballo con la Casa" is offered whatever the centre's ccasarem.
    bool tablaCasaSiempre = false;
    // Controls of the common board renamed for this design (old name, new name), and the
    // ones it does not show.
    std::vector<std::pair<QString, QString>> renombrados;
    QStringList ocultos;
    // Tandas of the table on screen that "para la casa" fills (0: all of them).
    int casaTandas = 2;
    // The board's background while the centre's message shows (invalid: unchanged).
    QColor fondoMensaje;
    // Labels of this design only in the main frame: name and caption.
    std::vector<std::pair<QString, QString>> etiquetasExtra;
    // Colours of the common board's controls that this design paints its own way.
    std::vector<ColorControl> coloresControles;

    GanchosTablero ganchos;

    int tandas() const;
    int numeroTablas() const { return int(tablas.size()); }
    const TablaTablero &tabla(int indice) const;
    // Every price and buyer column of every table (what clearing a row touches).
    QStringList columnasPrecio() const;
    QStringList columnasComprador() const;
    // Whether a grid column (tanda) of a table is covered: no input, no write.
    bool cubierta(int tabla, int tanda) const;
    // The look of a table for the centre's mascara.
    QColor colorLook(int tabla, int mascara) const;

    // Boards with a day sheet for the report viewer: wires its button in the day frame once
    // the board is built (the main frame holds the frame).
    std::function<void(TableroRemate &, QWidget *principal)> hojaDia;
    // A race's prize on table `tabla` (0 big, 1 small) as the board's race reports settle it,
    // from the centre's settings as the board last read them, the race's rows in race-card
    // order, the schema's invalidation marks and the board's rounding: what the day reports
    // sum. Nothing when the settlement cannot settle the race.
    std::function<std::optional<Decimal>(const CentroRemate &centro,
                                         const std::vector<FilaRemate> &filas, int tabla,
                                         bool marcas, bool redondear)>
        premioCarrera;
    // The same race's gain on table `tabla` ("GANANCIA" of its race report): what the day
    // reports print and sum, and the auctioneer's share is taken from.
    std::function<std::optional<Decimal>(const CentroRemate &centro,
                                         const std::vector<FilaRemate> &filas, int tabla,
                                         bool marcas, bool redondear)>
        gananciaCarrera;
    // The tanda pools of a race of one table as its settlement pays them, once the race has
    // its result (nothing before): the board's pool boxes and the players' tickets show
    // them, so that every route gives the race's one settlement.
    std::function<std::optional<std::vector<Decimal>>(const CentroRemate &centro,
                                                      const std::vector<FilaRemate> &filas,
                                                      bool marcas)>
        pozosLiquidados;
    // The same for the small table, from its rows (none: it shows its board's pools).
    std::function<std::optional<std::vector<Decimal>>(const CentroRemate &centro,
                                                      const std::vector<FilaRemate> &filas,
                                                      bool marcas)>
        pozosLiquidadosChica;
    // The pot the same settlement pays (0 when it forfeits it), once the race has its result:
    // the board's pot box and its total show it, without writing it.
    std::function<std::optional<Decimal>(const CentroRemate &centro,
                                         const std::vector<FilaRemate> &filas, bool marcas)>
        poteLiquidado;
    // What the board's race reports write on a race: each table's house amount, and its pot
    // where they write one (`filaRechazada` set, or LiquidacionImposible: nothing). The race
    // administration's auction settlement of a centre with this board writes the same.
    std::function<LiquidacionCentro(const CentroRemate &centro,
                                    const std::vector<FilaRemate> &filas, bool marcas,
                                    bool redondear)>
        liquidacionCarrera;
};

// The two-table board: two tandas on the big table and two on the small one ("TABLITA").
const DisenoTablero &diseno2T();
// The same board laid out for 800x600 screens.
const DisenoTablero &diseno2T800();
// Three tandas on the big table, two on the small one (its third column covered).
const DisenoTablero &diseno3T();
// One table of four tandas; one of five.
const DisenoTablero &diseno4T();
const DisenoTablero &diseno5T();
// The international board: 16 runners, two tables of two tandas, fixed number colours.
const DisenoTablero &disenoINT();

// The race administration's auction grid over a centre of design `subastas` (grupos.subastas:
// 2 two-table, 3 three-tanda, 4 four-tanda, 5 five-tanda): three price and buyer columns,
// the big table ("Grande") and the small one ("Pequeña"), each tanda on the columns the
// design keeps it in; a column that the design does not have is read as empty and writes
// nothing. No house share and no invalidation; the automatic second price always applies.
DisenoTablero disenoGrillaAdmin(int subastas);
// The manager console's auction grid of its own centre: two price and buyer columns, the big
// table ("Grande": tandas 1 and 2, pot `pote`, deductions tablaz1 and tablaz2) and the small
// one ("Pequeña": tandas 3 and 4, pot `pote2`, deductions tablaz3 and tablaz4), whatever the
// centre's design.
DisenoTablero disenoGrillaGerencia(int subastas = 2);

// Every board design by its screen name (the administration grid's is not a screen).
const std::vector<const DisenoTablero *> &disenosTablero();

// A report frame's button (or caption, list, titled box) of a design's `botonesReporte`: in
// frame `marco`, running `comando` ("Cerrar" hides the frame).
EntradaMenu botonReporte(const char *marco, const char *nombre, const QString &caption,
                         const char *comando = "");

// The grid's fonts by role on a board that lays itself out: the row numbers ("numero"), the
// horses' names ("caballo"), the cells and the band over a row ("celda"), the pot and the
// totals ("pote"), each on the controls it names.
std::vector<FuenteTablero> fuentesTablero();

} // namespace subasta
