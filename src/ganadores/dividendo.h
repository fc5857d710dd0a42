#pragma once

#include "core/reglas_dividendo.h"
#include "plataforma/decimal.h"

#include <array>
#include <optional>

// The centre dividend: how one centre's rule set maps the official dividend D of a race
// (the amount per unit on the winner) into what the centre pays. Plain functions, no
// database: the pay-out engine gathers the inputs and writes the outcome.
namespace ganadores {

// What the decision needs about the race and the centre.
struct EntradaDividendo
{
    Decimal dividendo;  // D, the official dividend
    int corredores = 0; // N: runners not withdrawn (4 counts as 8 when `ventas4` is 1)
    int favorito = 0;   // F: `favorito` of the winner's card row; only 1 counts
    // The centre's rule set; nothing when it has none for the race's racecourse.
    const dividendos::ReglasDividendo *reglas = nullptr;
    // Rules per racecourse (`modoventa` not 0): a rule set exists when its row does.
    // Otherwise the centre's own columns count only when their band values add up above 0.
    bool porHipodromo = false;
    int divopc = 0;                 // the centre's `divopc`
    int mododiv = 0;                // the centre's `mododiv`: not 0 = half-unit mode
    Decimal condicionadoCaballo;    // the centre's conditioned amount of the winner (0: none)
    bool condicionar = false;       // "Condicionar Dividendo" ticked
    Decimal montoCondicionado;      // `configuracion`.`monto_condicionado`
};

struct DecisionDividendo
{
    enum class Tipo {
        SinDividendo, // nothing is written for the centre
        Devolver,     // the whole race is refunded at the centre
        Pagar,        // the centre pays `dividendo`
        Ampliadas,    // the extended small-field rules decide (Calcular5ampliados)
    };
    Tipo tipo = Tipo::SinDividendo;
    Decimal dividendo;            // M, for Pagar
    bool usoCondicionado = false; // the centre-wide conditioned amount was paid

    friend bool operator==(const DecisionDividendo &, const DecisionDividendo &) = default;
};

// Calcular_Dividendo: the decision for one centre, step by step. A rule that gives nothing to
// pay (0 or less) gives no dividend: a winner is never paid 0, its tickets wait.
DecisionDividendo Calcular_Dividendo(const EntradaDividendo &e);

// The decision of paying M: no dividend when M is 0 or less.
DecisionDividendo pagoDe(const Decimal &m, bool usoCondicionado = false);
// A dead heat's dividend of a horse as paid: nothing when it is 0 or less.
std::optional<Decimal> dividendoPagable(const std::optional<Decimal> &d);

// One runner count's extended set of `dividendos_ampliados`: four bands [r1, r2], [r3, r4],
// [r5, r6] and from r7 up (ceiling r8), their amounts and options.
struct SetAmpliado
{
    std::array<Decimal, 8> r{};
    std::array<Decimal, 4> vr{};
    std::array<int, 4> op{};
};
// A centre's extended rules at a racecourse: the sets for 5, 6 and 7 runners.
struct ReglasAmpliadas
{
    std::array<SetAmpliado, 3> cab{};
};

// Calcular5ampliados: the centre dividend under the extended rules; 0 when no band applies
// or the runner count is not 5, 6 or 7 (the processing then pays nothing: pagoDe).
Decimal Calcular5ampliados(const ReglasAmpliadas &reglas, const Decimal &dividendo,
                           int corredores, const Decimal &topefavorito, int favorito);

// The dead heat's centre dividend of one of the two winning horses under a centre's tie
// rules (`empatemin` with `empate`, `empate1`..`empate5`, the bands `rango1`..`rango10`,
// `valor_r1` and the favourite's cap); nothing when the rule gives no dividend (option 1
// outside its bands, an option other than 1 to 4, or a dividend of 0 or less). The first and
// the second horse differ only where option 1 caps a value in band 5.
struct EntradaEmpate
{
    Decimal dividendo;  // the horse's official dividend
    bool segundo = false; // the second horse of the dead heat
    int favorito = 0;   // `favorito` of the first horse's card row; only 1 counts
    int mododiv = 0;    // the centre's `mododiv`: not 0 = half units
};
std::optional<Decimal> Calcular_Empate(const dividendos::ReglasDividendo &reglas,
                                       const EntradaEmpate &e);

// A dead heat's official dividend as typed: by `formatoamericano` (1: a comma is taken as the
// decimal point; otherwise a point is taken as the decimal comma) the whole text is one
// number of 0 or more; nothing for an empty text, anything else or a negative number.
std::optional<Decimal> leerDividendoEmpate(const QString &texto, int formatoamericano);

} // namespace ganadores
