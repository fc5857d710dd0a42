#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class CommandButton;
class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace taquilla {

// The listings of a seller's own business of the operating day: his tickets, his paid
// tickets and the units he sold per horse of a race. They read `configuracion` and
// `ma_principal` only, always for one seller (`ma_principal`.`ch`), and write nothing.
namespace listados {

// What the listings take from the configuration row.
struct ConfigListados
{
    QDate fecha;          // operating date
    int carrera = 0;      // current race
    int idHipodromo = 0;  // current racecourse
    Decimal valorGanador; // money value of one unit
};
ConfigListados leerConfig(odbc::Conexion &cn);

enum class Tipo { Ventas, Pagos };

struct Columna
{
    QString titulo;
    Qt::Alignment alineacion;
    int anchoTwips = 0;
};

// A grid listing: its columns and its rows as shown.
struct Tabla
{
    QList<Columna> columnas;
    QList<QStringList> filas;
};

// The rows of a query as the server returns them, under the given columns.
Tabla tablaDe(const odbc::Resultado &r, const QList<Columna> &columnas);

struct OpcionesListado
{
    Tipo tipo = Tipo::Ventas;
    bool verBoletos = false; // Grupo_verboletostaq not 0: the sales listing shows the codes
    int mascara = 0;         // Grupo_mascara 1: stakes in money, headed " DOLARES "
};

// The seller's tickets of the date, newest first ("Ventas"), or only those paid, winners
// and refunds ("Pagos").
Tabla boletos(odbc::Conexion &cn, const QString &usuario, const QDate &fecha,
              Decimal valorGanador, const OpcionesListado &opciones);

// The Ganadores units sold on one horse of a race.
struct VentaCaballo
{
    int caballo = 0;
    Decimal unidades; // sum of `ganadores`
};

// Units sold on each horse of a race on the date, by horse number: the seller's (`usuario`;
// empty: every seller's) at the centres of `grupos` (empty: every centre). The race printout
// leaves out the rows with `estatus` 5.
QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QString &usuario,
                                     const QDate &fecha, int carrera, bool sinAnulados = false,
                                     const QStringList &grupos = {});

// The condition " AND grupo IN (?, ...)" for the centres of `grupos`, their codes added to
// `p`; nothing for an empty list.
QString condicionGrupos(const QStringList &grupos, odbc::Parametros &p);

// The header of the race list.
QString encabezadoLista();
// The lines of the race list: the header, an empty line and one line per horse with its
// units, or their money (units times the unit value) when the centre's mask is 1.
QStringList lineasLista(const QList<VentaCaballo> &ventas, Decimal valorGanador, int mascara);

// The number at the start of a text, as the race boxes are read ("03" -> 3, "201" -> 201,
// "TODAS" -> 0). Leading blanks are skipped; no digits, or too many, give 0.
int numeroInicial(const QString &texto);

// The fixed list of the race boxes: the whole day ("TODAS"), races "01" to "16" and 201 to 216.
QStringList listaCarreras();

// The race sales sheet ("HOJA DEL DIA") of the ticket printer.
struct HojaCarrera
{
    QString centro;    // Sesion_ch
    QString taquilla;  // Sesion_nombre
    QDate fecha;       // operating date
    QTime hora;        // the PC's time
    QString hipodromo; // the window's racecourse name
    int carrera = 0;
    QList<VentaCaballo> ventas;
};
ImpresoCrudo hojaCruda(const HojaCarrera &h);
ImpresoGrafico hojaGrafica(const HojaCarrera &h);

} // namespace listados

// What differs between the ticket lists of the sale windows.
struct OpcionesVentasPagos
{
    QString titulo;       // the frame's caption
    QString textoVentas;  // the caption of `Command19`
    bool conPagos = true; // `Command1` lists the paid tickets
    QString nombreCerrar; // the close button's name
    int anchoTwips = 0;
    int altoTwips = 0;
    // The listing of the session's seller, on the connection given. Throws odbc::ErrorBD.
    std::function<listados::Tabla(odbc::Conexion &, listados::Tipo)> listar;

    static OpcionesVentasPagos deGanadores();
};

// The frame `Frame5`, "VENTAS Y PAGOS", of the Ganadores sale window: `Command19` lists the
// seller's tickets of the day and `Command1` his paid tickets into the grid `DataGrid2`;
// `Command20` hides the frame. The grid keeps its last listing while the frame is hidden.
// The window opens it from `Boton_Buscar` and hides it on "Nueva Jugada".
class FrameVentasPagos : public QFrame
{
    Q_OBJECT

public:
    explicit FrameVentasPagos(QWidget *parent = nullptr,
                              OpcionesVentasPagos opciones = OpcionesVentasPagos::deGanadores());

    // Shows the frame at its size, centred in the given frame (its parent when none).
    void abrir(QWidget *contenedor = nullptr);

    // The two listings. A failure reconnects to the central server and leaves the grid as
    // it was, without a message.
    void listar(listados::Tipo tipo);

    QLabel *Label_titulo = nullptr;
    CommandButton *Command19 = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command20 = nullptr;
    QTableWidget *DataGrid2 = nullptr;

private:
    void mostrar(const listados::Tabla &t);

    OpcionesVentasPagos m_opciones;
};

// The frame `Frame_venta`, "VENTA DE LA CARRERA", of the Ganadores sale window: the units
// the seller sold per horse of a race in `Listado`. The window fills it for its current race
// when `boton_informacion` opens it (Calcular_VentasCaballos); `Command7` lists the race
// chosen in `Combo1`, `Command2` prints the current race's sheet and `Image1` hides it.
class FrameVentaCarrera : public QFrame
{
    Q_OBJECT

public:
    explicit FrameVentaCarrera(QWidget *parent = nullptr);

    // Lists the race into `Listado` with the date and unit value given. When reading the
    // sales fails, the list keeps what it showed and the error reaches the caller.
    void listarCarrera(odbc::Conexion &cn, const listados::ConfigListados &cfg, int carrera);

    // Click of `Command7`: the race at the start of `Combo1`'s text ("TODAS" lists nothing).
    void buscar();
    // Click of `Command2`: prints the current race's sales per horse. The window's
    // racecourse name goes on the sheet.
    void imprimir();
    // The window's racecourse name (Venta_hipodromo_nombre) at the time of printing.
    std::function<QString()> nombreHipodromo;

    QLabel *Label_titulo = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label22 = nullptr;
    QComboBox *Combo1 = nullptr;
    CommandButton *Command7 = nullptr;
    CommandButton *Command2 = nullptr;
    QListWidget *Listado = nullptr;
};

} // namespace taquilla
