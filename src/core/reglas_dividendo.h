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

// ---- The rule set as its editors show it ---------------------------------------------------
// Every rule-set editor (the configuration screen, the manager consoles, the subgroup desk)
// shows a rule set in the same boxes and lists and reads it back by the rules below.

// The texts of an editor's boxes and lists. Box i is `Text_datos_ganadores(i)`: 0 to 14 the
// five bands (lower limit, upper limit, value of band 1, then band 2 ...), 15 to 19 the
// bands' dead-heat additions, 20 the general one, 21 to 44 the small-field sets of 4, 5, 6
// and 7 runners (r1, r2, vr1, r3, r4, vr2 each).
struct TextosReglas
{
    static constexpr int Cajas = 45;
    std::array<QString, Cajas> cajas;
    // `Combo_TipoDiv1`..`Combo_TipoDiv4`, then `Combo22`..`Combo29` (4cabop1, 4cabop2,
    // 5cabop1, ... 7cabop2).
    std::array<QString, 12> tipos;
    QString empatemin;    // `ComboEmpateMin`
    QString rangos;       // `Combo_Rangos`
    QString topefavorito; // `Text_topefavorito`
    QString cupo;         // the quota box

    friend bool operator==(const TextosReglas &, const TextosReglas &) = default;
};

// The fixed lists of the editors' lists.
const QStringList &listaTipos();   // "Fijo", "+ Casa"
const QStringList &listaEmpates(); // "La Mitad", "General", "General + Minimo"
const QStringList &listaRangos();  // "2", "3", "4", "5"
// The control names of box i and of kind list i (the order of TextosReglas::tipos).
QString nombreCaja(int i);
QString nombreTipo(int i);
// The label a message gives box i.
QString etiquetaCaja(int i);

// The texts that show a rule set: numbers in the regional format, the kinds "Fijo" (0) or
// "+ Casa" (any other code), the dead-heat option by its code, and an empty option for a
// code outside the list, so that an editor never keeps the option of the set it showed
// before.
TextosReglas textos(const ReglasDividendo &r);

// How an editor's texts become numbers. Every mode writes an empty box as 0.
enum class Lectura {
    // The rule-set editors: a box whose number at the start (point as decimal mark) is above
    // 0 (0 or above for the bands' dead-heat additions) must be a number as a whole, with a
    // comma or a point as decimal mark ("2,50" 2.5, "007" 7); any other box is taken with its
    // commas as points ("0,5" 0.5, "-1" -1). The general dead-heat addition (box 20) is the
    // number at its start after commas became points.
    Editor,
    // A centre's own rules in the default number format: as Editor, but box 20 is read like
    // the bands' dead-heat additions.
    Centro,
    // A centre's own rules in the American number format: every box is the number at its
    // start after commas became points ("2,5" 2.5, "" 0, "abc" 0).
    Americano,
};

// The outcome of reading an editor's texts.
struct ReglasLeidas
{
    enum class Fallo {
        Ninguno,
        Caja,         // a box that is not a number: `etiqueta` names it
        OpcionEmpate, // the dead-heat option is none of the list
    };
    std::optional<ReglasDividendo> reglas; // without key (`ch`, `id_hipodromo`)
    Fallo fallo = Fallo::Ninguno;
    QString etiqueta;
    QString mensaje; // Caja: what was refused, naming the box
    // The quota box was empty: the rules carry no quota, and a save leaves the centre's
    // quotas as they are (a quota of 0 is written only when 0 is typed).
    bool sinCupo = false;
};
// Reads the boxes first, then the dead-heat option. The kinds are 0 for "Fijo" exactly and
// 1 for any other text; `rangos` must be a whole number (empty 0). Every number must fit its
// DECIMAL(18,4) column; the bands' limits, the favourite's cap and the quota are never below
// 0 (a band's value and a dead-heat addition may be).
ReglasLeidas leerTextos(const TextosReglas &t, Lectura lectura);

// The refusal of a dead-heat option outside the list, with its title.
extern const char *const OpcionEmpateIncorrecta; // "DEBE SELECCIONAR UNA OPCION ..."
extern const char *const TituloOpcionEmpate;     // "VERIFICAR SELECCION"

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
// The rule set of a centre (by its exact name) for a racecourse, with its quota; nothing
// when there is none.
std::optional<ReglasDividendo> leerDeHipodromo(odbc::Conexion &cn, const QString &ch,
                                                int idHipodromo);

// Writes the 60 rule columns into the `grupos` rows named `ch` (exactly, case included);
// returns the rows matched.
qint64 guardarEnCentro(odbc::Conexion &cn, const QString &ch, const ReglasDividendo &r);
// A centre's own rules and quota, in one transaction: the 60 rule columns into the `grupos`
// rows named `ch` (exactly) and, when `conCupo`, r.cupo into every horse of their
// `venta_cupo_ganadores` rows. Returns the codes of the centres written; none: nothing was
// written.
QStringList guardarEnCentroConCupo(odbc::Conexion &cn, const QString &ch,
                                   const ReglasDividendo &r, bool conCupo = true);
// Whether a centre of that exact name exists.
bool existeCentro(odbc::Conexion &cn, const QString &ch);

// Whether the centre (by its exact name) has a rule set for the racecourse.
bool existeEnHipodromo(odbc::Conexion &cn, const QString &ch, int idHipodromo);
// Creates the rule set of r.ch and r.id_hipodromo with its quota; `condicionado` and
// `veces_mc` take the columns' defaults. False when the pair has one already (also under
// a name that differs only in case): nothing was written.
bool crearEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r);
// Replaces the 60 rule columns and the quota of that rule set (one row at most);
// `condicionado` and `veces_mc` keep their values. Returns the rows matched.
qint64 modificarEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r);

// ---- A racecourse's rule set saved from an editor ------------------------------------------

// The racecourses' names, in table order.
QStringList nombresHipodromos(odbc::Conexion &cn);
// The name of a racecourse; nothing when it does not exist.
std::optional<QString> nombreHipodromo(odbc::Conexion &cn, qint64 id);
// The id of the first racecourse (by id) of that exact name, case included.
std::optional<qint64> idHipodromo(odbc::Conexion &cn, const QString &nombre);

// Where a rule-set editor saves: the racecourse it names (exactly, the first by id), the
// centre's name as its own row has it, and whether that centre has a rule set for the
// racecourse. Nothing when the racecourse or the centre (by its code) does not exist. One
// statement.
struct Destino
{
    QString grupo;
    QString ch;
    int idHipodromo = 0;
    bool existe = false;
};
std::optional<Destino> destinoEnHipodromo(odbc::Conexion &cn, const QString &grupo,
                                          const QString &hipodromo);

// What a save copies into the centre's own row when it replaces a rule set.
enum class CopiaCentro {
    Reglas,      // the 60 rule columns
    ReglasYCupo, // also the quota into each of the sixteen horses of its `venta_cupo_ganadores`
};
enum class Guardado {
    Hecho,
    SinCentro, // the centre no longer exists: nothing was written
    Cambiado,  // the centre was renamed, or the rule set created or removed, since `destino`
               // was read: nothing was written
};
// Saves `r` (without key) at `destino` in one transaction, with the centre's own row locked:
// creates the rule set with its quota when `destino.existe` is false; otherwise replaces
// its rule columns and quota and copies the rule columns into the centre's own row (by its
// code only, never another centre of the same name).
Guardado guardarEnHipodromo(odbc::Conexion &cn, const Destino &destino, ReglasDividendo r,
                            CopiaCentro copia);

// What a racecourse copy carries besides the 60 rule columns.
enum class Copia {
    Reglas,          // the rule columns only
    ReglasYCupos,    // also `veces_mc`, the quota (when above 0) into every horse of the
                     // centre's `venta_cupo_ganadores` row and the racecourse as the current
                     // one
};
// Copies the rule sets of a racecourse onto the `grupos` rows of their centres (matched by
// name), all in one transaction. Returns how many rule sets the racecourse has (0: nothing
// was written).
// `ultimo`, when given, receives the racecourse's rule set of the highest id (the one an
// editor shows after the copy).
int copiarDeHipodromo(odbc::Conexion &cn, int idHipodromo, Copia copia = Copia::Reglas,
                      ReglasDividendo *ultimo = nullptr);

} // namespace dividendos
