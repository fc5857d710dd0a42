#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The listings of a seller's own business of the operating day: his tickets, his paid
// tickets and the units he sold per horse of a race (also, for the live panel, those of
// some centres). They read `configuracion` and `ma_principal` only, and write nothing.
namespace taquilla::listados {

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

// The Ganadores units sold on one horse of a race (Tabla Fija: its tables and their money).
struct VentaCaballo
{
    int caballo = 0;
    Decimal unidades; // sum of `ganadores` (Tabla Fija: of `tablas`)
    Decimal monto{};  // Tabla Fija: sum of `monto`
};

// Units sold on each horse of a race on the date, by horse number: the seller's (`usuario`;
// empty: every seller's) at the centres of `grupos` (empty: every centre). The race printout
// leaves out the rows with `estatus` 5.
QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QString &usuario,
                                     const QDate &fecha, int carrera, bool sinAnulados = false,
                                     const QStringList &grupos = {});

// Which tickets the sums per horse take.
struct FiltroVentas
{
    QString usuario;          // the selling login (`ch`); empty: every seller
    QStringList grupos;       // centre codes; empty: every centre (unless `subgrupo`)
    QString subgrupo;         // a subgroup code: only its centres
    bool sinAnulados = false; // leave out status 5
    bool sinDevoluciones = false; // leave out status 3 and 4 (refunds of withdrawn horses)
    bool tablaFija = false;   // the Tabla Fija tickets (`tablafija`), tables and money
};
QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                     const FiltroVentas &filtro);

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

} // namespace taquilla::listados
