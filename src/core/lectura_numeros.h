#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/valor.h"

#include <QString>

#include <optional>

// How the configuration screens turn what a user typed into stored values, and stored values
// back into the texts of their lists. Every reading gives an exact Decimal; nothing is read
// through a double. A reading that cannot accept its text gives nothing: the caller then
// writes nothing and tells the user.
namespace lectura {

// The number at the start of a text: blanks are skipped, then an optional sign, digits and at
// most one "." as the decimal separator are taken; reading stops at the first other character
// (so a "," ends the number). A text that starts with no number gives 0.
// "2,5" -> 2, "30 dias" -> 30, "1.500" -> 1.5, " - 3" -> -3, "abc" -> 0, "" -> 0.
// A number too long for the decimal type gives 0 here and nothing in numeroInicialLeido.
Decimal numeroInicial(const QString &texto);
std::optional<Decimal> numeroInicialLeido(const QString &texto);

// ---- What a stored number may hold ---------------------------------------------------------
// Every number a screen saves is checked against what its column keeps before anything is
// written: a number the column or the decimal type cannot hold, a negative one where none is
// allowed, or more decimals than kept, is refused with a message naming the box.

struct Medida
{
    Decimal maximo;         // the largest magnitude kept
    bool negativos = false; // whether a number below 0 is allowed
    int decimales = 4;      // the decimals kept
    bool cero = true;       // whether 0 is allowed (a price, a count that must be there)

    // DECIMAL(18,4): up to 99,999,999,999,999.9999.
    static Medida decimal(bool negativos = false);
    // INT: whole numbers up to 2,147,483,647.
    static Medida entero(bool negativos = false);
    // Money: a DECIMAL(18,4) column that takes at most two decimals, never below 0.
    static Medida dinero();
};

enum class Rechazo {
    Ninguno,
    NoEsNumero, // the text is not a number
    Grande,     // beyond what the column (or the decimal type) keeps
    Negativo,   // below 0 where no negative number is allowed
    Decimales,  // more decimals than the column keeps
    Cero,       // 0 where the value must be above 0
};

// Whether a value fits; Ninguno when it does.
Rechazo revisar(Decimal valor, const Medida &medida);
// Why a text that a reading could not take was refused: Grande when the number it starts with
// has more whole digits than the decimal type holds (grouping marks aside), otherwise
// NoEsNumero.
Rechazo rechazoDeTexto(const QString &texto);
// The message that names the box (its label) and says what was refused; nothing of the
// save is written. Empty for Ninguno.
QString textoRechazo(Rechazo rechazo, const QString &etiqueta, const Medida &medida);

// A number rounded to a whole number, a half to the even neighbour: 2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2, 40000.6 -> 40001.
Decimal enteroMitadPar(Decimal numero);

// A race or other whole number typed in a box: the number at the start (numeroInicial),
// rounded by enteroMitadPar. "2.5" -> 2, "3.5" -> 4, "2,5" -> 2, "05" -> 5, "" -> 0.
int enteroInicial(const QString &texto);

// The whole text read in the installation's regional number format (by default decimal ",",
// grouping "."): an optional sign, digits with optional grouping marks in threes, an optional
// decimal part. Blanks around the number are allowed. Anything else, the empty text included,
// gives nothing. "10,5" -> 10.5, "1.250" -> 1250, "1.250,5" -> 1250.5, "1.5" -> nothing.
std::optional<Decimal> lecturaRegional(const QString &texto);

// Rule A (auction amounts, "Valor Ganador", "Cupo General de Ganadores"): a negative number at
// the start is the value ("-2,5" -> -2); otherwise the regional reading of the whole text
// (empty -> nothing).
std::optional<Decimal> reglaA(const QString &texto);

// Rule B of the general and Tabla Fija settings: a number at the start above 0 asks for the
// regional reading of the whole text, and so does one of 0 when the whole text is a regional
// number ("0,5" -> 0.5, ",5" -> 0.5); otherwise the number at the start is the value
// (empty -> 0, "abc" -> 0, "-3,5" -> -3).
std::optional<Decimal> reglaB(const QString &texto);

// Rule C (whole days and other counts): the number at the start ("30 dias" -> 30, "" -> 0);
// nothing for a number too long for the decimal type.
inline std::optional<Decimal> reglaC(const QString &texto) { return numeroInicialLeido(texto); }

// A rule box of a dividend rule set, as the text to store (point as decimal separator).
// When the number at the start (point as separator) is above 0 (0 or above for a dead-heat
// box, `cero` true) the whole text is read as one plain number with a comma or a point as
// decimal mark and written in its shortest form ("2,50" -> "2.5", "007" -> "7"); a text that
// is not such a number gives nothing. Otherwise the text is kept but for its commas turned
// into points ("0,5" -> "0.5", "-1" -> "-1", "" -> "").
std::optional<QString> textoRegla(const QString &texto, bool cero);

// The number at the start of a text after its commas became points ("2,5" -> 2.5,
// "" -> 0): the general dead-heat box, and every box under the American number format.
// Nothing for a number too long for the decimal type.
std::optional<Decimal> numeroInicialConComa(const QString &texto);

// "SI"/"NO" lists: the exact text "SI" (case included) is 1, any other text 0; a stored value
// of 1 shows "SI", any other value (none included) "NO".
int codigoSiNo(const QString &texto);
QString textoSiNo(const odbc::Valor &valor);

// Dividend band kinds: "Fijo" is 0, any other text 1; a stored 0 shows "Fijo", any other value
// "+ Casa".
int codigoFijo(const QString &texto);
QString textoFijo(const odbc::Valor &valor);

// Whether a stored value equals the whole number n (none is never equal).
bool valeEntero(const odbc::Valor &valor, int n);

} // namespace lectura
