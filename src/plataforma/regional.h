#pragma once

#include "plataforma/decimal.h"

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Regional formats: every number, amount, date and time the program shows, prints or reads
// from the user goes through here. The separators come from the installation's locale
// (setting "regional/locale", default "es_VE": decimal ",", grouping "."); the currency
// symbol and the date and time formats may be set with "regional/moneda" ("Bs "),
// "regional/fecha_corta" ("dd/MM/yyyy") and "regional/hora" ("HH:mm:ss").
namespace regional {

struct Formato
{
    QChar decimal = u',';
    QChar grupo = u'.';
    QString moneda = QStringLiteral("Bs ");            // written before the number
    QString fechaCorta = QStringLiteral("dd/MM/yyyy");
    QString hora = QStringLiteral("HH:mm:ss");
    // Month and day names (date pickers, calendars): always Spanish.
    QLocale idioma = QLocale(QLocale::Spanish, QLocale::Venezuela);
};

// The formats in use; read from the settings the first time.
const Formato &formato();
// Reads the settings again (after they changed, or after a test pointed them elsewhere).
void recargar();
// Uses the given formats until the next recargar().
void usar(const Formato &f);
// The formats of a locale name ("es_VE", "en_US"...), with the defaults above for the rest.
Formato formatoDeLocale(const QString &locale);

// The locale of the controls that draw dates and numbers themselves (date pickers,
// calendars): Spanish month and day names, whatever the PC's language; the territory is the
// installation's when its locale is a Spanish one, else Venezuela (formato().idioma).
QLocale locale();
// Makes that locale the default of every control the program creates from now on. The
// program does this once at start, before its first window.
void usarEnControles();

// Plain conversion of a number to text: up to 15 significant digits, no grouping, no trailing
// zeros, the locale's decimal separator: 1234.5 -> "1234,5", 0.1 + 0.2 -> "0,3".
// Magnitudes from 1e15 up, or below 1e-4, are written with an exponent: "1E+15".
QString texto(double valor);
// The same for an exact decimal (all its significant decimals, never an exponent).
QString texto(Decimal valor);

// Grouping and a fixed number of decimals: numero(1234.5, 2) -> "1.234,50".
QString numero(double valor, int decimales);
QString numero(Decimal valor, int decimales);

// The system's currency format: "Bs 1.234,50", "-Bs 1.234,50".
QString moneda(Decimal valor);
// The format "$#,##0.00": a dollar sign, grouping and two decimals, with the locale's marks:
// "$1.500,00", "-$1.500,00".
QString dolares(Decimal valor);
// Reads back what dolares() writes, under the same locale ("$1.217,50", "-$87,00"); nothing
// for any other text.
std::optional<Decimal> leerDolares(const QString &texto);
// The money format of a centre: "$#,##0.00" when its mask option (grupos.mascara) is 1,
// the system's currency format otherwise.
QString montoSegunMascara(Decimal valor, int mascara);

// The form of numbers in statements and control keys: point, no grouping, no trailing
// zeros ("2.5", "5").
QString sentencia(Decimal valor);
// For a double, at most 15 significant digits: sentencia(0.1 + 0.2) -> "0.3".
QString sentencia(double valor);

// Short date ("dd/MM/yyyy") and time ("HH:mm:ss").
QString fechaCorta(const QDate &fecha);
QString hora(const QTime &hora);
// Date as the server takes it: 'YYYY-MM-DD'.
QString fechaServidor(const QDate &fecha);
// Date as printed on paper: DD-MM-YYYY.
QString fechaPapel(const QDate &fecha);
// Reads a short date (an invalid QDate when the text is not one).
QDate leerFechaCorta(const QString &texto);

// Reads an amount typed by a user: optional sign, digits, a decimal comma or point and,
// optionally, grouping: "1234,5", "1234.5", "1.234,50", "1,500.00", "1.234.567".
// With both marks, the last one is the decimal separator; a mark that appears more than
// once is grouping; one mark alone is the decimal separator. Grouping must come in threes.
// Returns nothing for empty or malformed text. Decimals beyond the fourth are rounded.
std::optional<Decimal> leerMonto(const QString &texto);

} // namespace regional
