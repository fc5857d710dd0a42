#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

// A dividend rule set: how a centre turns the official dividend of a Ganadores race into the
// dividend it pays. The same rule columns live in a centre's own row of `grupos` (the rules
// in force) and in `dividendos`, one row per centre name and racecourse. This is the one
// place that reads and writes them; the pay-out engine and the rule editors use it.
namespace dividendos {

// A band of a small-field set (races of 4, 5, 6 or 7 runners): band A [r1, r2] pays vr1,
// band B (from r3 up) pays vr2 cut to r4; op 0 pays the value ("Fijo"), any other value the
// official dividend plus it ("+ Casa").
struct SetCaballos
{
    Decimal r1, r2, r3, r4;
    Decimal vr1, vr2;
    int op1 = 0;
    int op2 = 0;

    friend bool operator==(const SetCaballos &, const SetCaballos &) = default;
};

struct ReglasDividendo
{
    // Key of a `dividendos` row: the centre's NAME and the racecourse.
    QString ch;
    int id_hipodromo = 0;

    int rangos = 0;                   // bands the editor shows (2 to 5); not read by the pay-out
    std::array<Decimal, 10> rango{};  // rango1..rango10: bands 1-4 [lower, upper], top band
    std::array<Decimal, 5> valor_r{}; // valor_r1..valor_r5
    std::array<int, 4> opciondiv{};   // opciondiv1..opciondiv4: 0 "Fijo", other "+ Casa"
    Decimal empate;                   // general dead-heat addition
    std::array<Decimal, 5> empates{}; // empate1..empate5
    int empatemin = 0;                // 1 "La Mitad", 2 "General", 3 "General + Minimo"
    std::array<SetCaballos, 4> cab{}; // sets for 4, 5, 6 and 7 runners
    Decimal topefavorito;

    // Not copied with the rules: 1 = pay the configuration's conditioned amount.
    int condicionado = 0;
    int veces_mc = 0; // the centre's Macuare multiplier
    Decimal cupo;     // the centre's default per-horse quota (`dividendos` only)

    // The small-field set for a number of runners (4 to 7).
    const SetCaballos &setDe(int caballos) const { return cab[size_t(caballos - 4)]; }
    // A centre's own rules are in use when the five band values add up to more than 0.
    bool valoresEnUso() const;

    friend bool operator==(const ReglasDividendo &, const ReglasDividendo &) = default;
};

// A stored rule set that cannot be read (a missing or non-numeric value).
class ReglasIlegibles : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The 60 rule columns that `grupos` and `dividendos` share (what a copy carries), in a fixed
// order; `condicionado`, `veces_mc` and `cupo` are not among them.
const QStringList &columnasReglas();
// Those columns quoted and prefixed by a table alias ("g.`rango1`, ..."), followed by
// `condicionado` and `veces_mc`: what leer() reads.
QString seleccion(const QString &alias);
// Number of fields seleccion() yields.
int camposSeleccion();
// Reads the fields of seleccion() starting at `desde`; throws ReglasIlegibles.
ReglasDividendo leer(const std::vector<odbc::Valor> &fila, size_t desde);

// A centre's own rule set, by its code; nothing when the centre does not exist.
std::optional<ReglasDividendo> leerDeCentro(odbc::Conexion &cn, const QString &grupo);
// The rule set of a centre (by name) for a racecourse, with its quota; nothing when there
// is none.
std::optional<ReglasDividendo> leerDeHipodromo(odbc::Conexion &cn, const QString &ch,
                                                int idHipodromo);

// Writes the 60 rule columns into the `grupos` rows named `ch`; returns the rows matched.
qint64 guardarEnCentro(odbc::Conexion &cn, const QString &ch, const ReglasDividendo &r);

// Whether the centre (by name) has a rule set for the racecourse.
bool existeEnHipodromo(odbc::Conexion &cn, const QString &ch, int idHipodromo);
// Creates the rule set of r.ch and r.id_hipodromo with its quota; `condicionado` and
// `veces_mc` take the columns' defaults.
void crearEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r);
// Replaces the 60 rule columns and the quota of that rule set (one row at most);
// `condicionado` and `veces_mc` keep their values. Returns the rows matched.
qint64 modificarEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r);

// What a racecourse copy carries besides the 60 rule columns.
enum class Copia {
    Reglas,          // the rule columns only
    ReglasYCupos,    // also `veces_mc`, the quota into every horse of the centre's
                     // `venta_cupo_ganadores` row and the racecourse as the current one
};
// Copies the rule sets of a racecourse onto the `grupos` rows of their centres (matched by
// name), all in one transaction. Returns how many rule sets the racecourse has (0: nothing
// was written).
int copiarDeHipodromo(odbc::Conexion &cn, int idHipodromo, Copia copia = Copia::Reglas);

} // namespace dividendos
