#pragma once

#include "subasta/colores_remate.h"
#include "subasta/filas_remate.h"

#include <QColor>
#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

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

struct DisenoTablero
{
    QString pantalla;    // screen name, "Form_Subasta_2T"
    QString titulo;      // window caption
    int filas = 14;      // grid rows, one per horse in race-card order
    std::vector<TablaTablero> tablas; // [0] the big table, [1] the small one when there is one
    // Buyer texts that the board colours as the house's purchase.
    QStringList marcasCasa{QStringLiteral("casa"), QStringLiteral("Casa"), QStringLiteral("CASA"),
                           QStringLiteral("999")};
    // Buyer text that Enter turns into the house's mark, and the mark it becomes.
    QString atajoCasa = QStringLiteral("c");
    QString casa = QStringLiteral("casa");
    QString prefijoCarrera;   // before the race number in Label_carrera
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

    // Whether Enter in a price of the first tanda fills the next tanda's price and buyer,
    // given the centre's no_aut_3t and the table on screen.
    std::function<bool(int modo, int tabla)> precioAutomatico;

    int tandas() const;
    int numeroTablas() const { return int(tablas.size()); }
    const TablaTablero &tabla(int indice) const;
    // Every price and buyer column of every table (what clearing a row touches).
    QStringList columnasPrecio() const;
    QStringList columnasComprador() const;
};

// The two-table board: two tandas on the big table and two on the small one ("TABLITA").
const DisenoTablero &diseno2T();

// The race administration's auction grid over a centre of design `subastas` (grupos.subastas:
// 2 two-table, 3 three-tanda, 4 four-tanda, 5 five-tanda): three price and buyer columns,
// the big table ("Grande") and the small one ("Pequeña"), each tanda on the columns the
// design keeps it in; a column that the design does not have is read as empty and writes
// nothing. No house share and no invalidation; the automatic second price always applies.
DisenoTablero disenoGrillaAdmin(int subastas);

} // namespace subasta
