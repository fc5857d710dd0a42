#pragma once

#include "core/impresion.h"
#include "plataforma/decimal.h"
#include "subasta/filas_remate.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion.h"
#include "subasta/reglas_remate.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The players' tickets of a race, widget-free: one ticket per buyer of the tandas a board's
// button covers, in order of first appearance, with what the buyer owes and what it bought,
// on the ticket printer. Every board prints them through this one printout; what differs
// between the boards is a setting of `BoletosRemate`. The race's rows are read once, in one
// statement; nothing is written.
namespace subasta {

struct BoletosRemate
{
    // The figures under the horses bought.
    enum class Cifras {
        Ninguna,       // none
        Netos,         // "1T: " .. and "TOTAL: ": each tanda's sales less the rows' commission
        PremiosPropios, // "Premio T(k): " of the tandas the buyer bought in
        Premios        // "Premio T(k): " of every tanda, between two rules of hyphens
    };
    // The graphical page of a ticket.
    enum class Pagina {
        Boleto,  // "   BOLETO REMATE", date, race, time, one text a line
        Jugado,  // "   JUGADO REMATE ", date, time, race, the figures under the horses
        Lista    // "JUGADO REMATE", the buyer's debt and purchases on one line, "." lines
    };

    QString titulo = QStringLiteral("BOLETO REMATE"); // the raw title, from column 13
    std::vector<int> tandas{1, 2};   // the tanda columns (1 to 5), marked (1), (2).. in order
    bool casaSinBoleto = false;      // "999", "casa" and "CASA" get no ticket
    Cifras cifras = Cifras::Ninguna;
    // The prizes by the board's pool rule for each tanda in `tandas` (the centre's commission
    // and the tanda's deduction, never below 0); without it the prizes are the sales less
    // each row's own commission, with no deduction.
    std::optional<std::vector<ReglaPozo>> reglaTablero{};
    // The pools of every tanda as the race's settlement pays them, from its rows: the prizes
    // when it gives them (the race has its result), before `reglaTablero`.
    std::function<std::optional<std::vector<Decimal>>(const std::vector<FilaRemate> &)>
        premios{};
    bool compraConPremio = false;    // a purchase reads "(k) a ganar :" and the tanda's prize
    bool trabajoPorBoleto = false;   // each raw ticket a job of its own, ending with a cut
    Pagina pagina = Pagina::Boleto;
    int puntos = 3;                  // Lista: the "." lines closing a ticket
    // A race without rows says so.
    bool avisarSinFilas = true;
    bool reconectarEnFallo = false;  // a failed read reconnects to the central server
    // The figures of the race's own settlement instead (a board that settles its tables in
    // one place): from the rows, each tanda's figure and the total the tickets print.
    std::function<std::pair<std::vector<Decimal>, Decimal>(const std::vector<FilaRemate> &)>
        liquidacion{};
};

// The boards' settings. `tabla`: 0 the big table (tandas 1, 2), 1 the small one (3, 4).
BoletosRemate boletosDosTablas(int tabla);     // the two-table board
BoletosRemate boletos800(int tabla);           // the 800x600 board
BoletosRemate boletosInternacional(int tabla); // the international board
BoletosRemate boletosChica3T();                // three-tanda board, tandas 4 and 5
BoletosRemate boletosGrande3T();               // three-tanda board, tandas 1 to 3
// Four-tanda board: the prizes by the board's rule of each of its four tandas.
BoletosRemate boletos4T(const std::vector<ReglaPozo> &reglas);
// Five-tanda board: "Rpt Tickets" (prizes from the rows) or the menu's "Tickets Clientes"
// (prizes by the board's rule of each of its five tandas).
BoletosRemate boletos5T();
BoletosRemate boletos5TMenu(const std::vector<ReglaPozo> &reglas);

// The tickets of a race: one per buyer, and the figure of each tanda of the setting.
struct BoletoJugador
{
    Deuda deuda;          // buyer, amount owed, horses (or purchases) text
    unsigned tandas = 0;  // bit k: the buyer bought in the k-th tanda of the setting
};
struct BoletosCarrera
{
    std::vector<BoletoJugador> boletos;
    std::vector<Decimal> cifras; // per tanda of the setting: its net sales or its prize
    std::optional<Decimal> total{}; // the settlement's total, when the setting has one
};
BoletosCarrera calcularBoletos(const std::vector<FilaRemate> &filas, const BoletosRemate &b);

// One ticket in each form.
ImpresoCrudo boletoCrudo(const BoletosRemate &b, const EncabezadoImpreso &e,
                         const BoletosCarrera &c, const BoletoJugador &j);
ImpresoGrafico boletoGrafico(const BoletosRemate &b, const EncabezadoImpreso &e,
                             const BoletosCarrera &c, const BoletoJugador &j);

struct SalidaBoletos
{
    enum class Resultado { SinFilas, Apagado, Impresos, NoImpresos, Fallo };
    Resultado resultado = Resultado::Fallo;
    BoletosCarrera carrera;
};
// Reads the race's rows of the centre (the header's date and race), then prints the tickets
// by the channel: raw, all in one job or one job each; graphical, one document each.
SalidaBoletos imprimirBoletos(odbc::Conexion &cn, const QString &grupo,
                              const EncabezadoImpreso &e, const BoletosRemate &b);

} // namespace subasta
