#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace reportes {

// Where a bet kind keeps its sales: the day totals of earlier days (one row per centre and
// day) and the operating day's live tickets, with the column that holds a ticket's stake and
// the status codes of its prizes.
struct FuentesVenta
{
    QString historia;        // day totals: grupo, fecha, venta, premios, saldo, monto_porpagar
    QString vivo;            // live tickets: grupo, fecha, estatus, cobrado and the stake;
                             // empty: the kind has no live tickets here
    QString apuesta;         // stake column of a live ticket
    bool enUnidades = false; // the stake is in units worth the configuration's unit value
    QList<int> pagados;      // estatus of a prize paid
    QList<int> porPagar;     // estatus of a prize still to pay
    // A live ticket's prize as the paid and owed figures count it.
    QString premio = QStringLiteral("cobrado");

    static FuentesVenta ganadores();
    static FuentesVenta tablaFija();
    static FuentesVenta macuare();
    // The sibling kinds: Tabla Dinamica over the Tabla Fija tables; Puestos from its day
    // totals only, as this system keeps no Puestos tickets.
    static FuentesVenta tablaDinamica();
    static FuentesVenta puestos();
};

// The centres a summary reads.
struct Alcance
{
    enum class Tipo {
        Ninguno,  // nothing: the statements are not run
        Todos,    // every centre
        Centro,   // the centre `codigo`
        Subgrupo, // every centre of the subgroup `codigo`
        SubgrupoNombre, // every centre of the subgroups named `codigo`
    };
    Tipo tipo = Tipo::Ninguno;
    QString codigo;
};

// The heading of a report that lists every centre the user's level reaches.
QString encabezadoTodos();

// The scope's condition on the `grupo` of a source (" AND ..."), its values added to `p`.
QString condicion(const Alcance &a, odbc::Parametros &p);
// x less `por` per cent of it.
Decimal reducir(const Decimal &x, const Decimal &por);

// A centre's reduction: the per cent taken off the figures of that centre only, never off
// another centre's nor off a sum over several.
struct Reduccion
{
    QString grupo; // the centre's code
    Decimal por;   // 0: none
    // The per cent for a row of the centre of that code (empty: a sum over the scope).
    Decimal de(const QString &grupoFila) const
    {
        return !grupo.isEmpty() && grupoFila == grupo ? por : Decimal();
    }
};
// A sum that is not above 0 counts as 0.
Decimal noNegativo(const Decimal &d);

// A centre as the summaries name it and share out its balance.
struct Centro
{
    QString ch;
    Decimal por_ch;
    Decimal por_casa;
    Decimal por_admin;
};

// The centres by code, from the session's shared list; a code that list lacks is read from
// `grupos` (one statement for all of them).
class Centros
{
public:
    // From rs_grupos as its last opener left it; the list is put back on its first row.
    static Centros deLaSesion();
    void agregar(const QString &grupo, const Centro &centro) { m_centros.insert(grupo, centro); }
    // Reads the codes not known yet. Throws odbc::ErrorBD.
    void completar(odbc::Conexion &central, const QStringList &grupos);
    // The centre of the code; a code that no centre has is named by the code itself.
    Centro de(const QString &grupo) const;

private:
    QHash<QString, Centro> m_centros;
};

// What one summary run reads.
struct PedidoResumen
{
    FuentesVenta fuentes;
    Alcance alcance;
    QDate desde;
    QDate hasta;
    QDate operacion;            // the operating date
    Decimal valorUnidad = 1;    // money of one unit (stakes in units)
    bool agrupado = true;       // day totals summed per centre and day; false: every row
    bool conPartes = false;     // the balance shared out by the centre's three percentages
    Reduccion reduccion;        // taken off the centre's sales, balance and prizes paid
    QString chipico;            // the heading name of every row
};

// One row of `rpt_diario`.
struct FilaDiario
{
    QString grupo; // not staged: the centre whose figures the row holds
    QString ch;
    Decimal venta;
    QDate fecha;
    QString chipico;
    QString fecha_inicio;
    QString fecha_final;
    Decimal saldo;
    Decimal premios;
    Decimal monto_porpagar;
    Decimal por_ch;
    Decimal por_casa;
    Decimal por_admin;

    friend bool operator==(const FilaDiario &, const FilaDiario &) = default;
};

// The sales summary per centre and day of a bet kind: the days before the operating date from
// the day totals, the operating date from the live tickets, read with one grouped statement
// per source for every centre of the scope.
class ResumenVentas
{
public:
    // Whether each source is read: day totals when DESDE is before the operating date, live
    // tickets when HASTA is the operating date (the day totals then stop the day before).
    static bool leeHistoria(const PedidoResumen &p) { return p.desde < p.operacion; }
    static bool leeVivo(const PedidoResumen &p)
    {
        return p.hasta == p.operacion && !p.fuentes.vivo.isEmpty();
    }

    // The rows of the run: the day totals' rows first, then the live rows, each by centre and
    // day. Nothing is read for an empty scope. Throws odbc::ErrorBD.
    static std::vector<FilaDiario> leer(odbc::Conexion &central, const PedidoResumen &p,
                                        Centros centros);

    // Replaces the rows of `rpt_diario` by these. Throws odbc::ErrorBD.
    static void preparar(odbc::Conexion &local, const std::vector<FilaDiario> &filas);
};

} // namespace reportes
