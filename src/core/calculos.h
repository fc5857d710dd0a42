#pragma once

#include <QString>

// Key filters of the text boxes. They take the code of the typed key as a text box delivers
// it (8 Backspace, 13 Enter, otherwise the character's Windows-1252 code) and return the code
// to use instead; 0 discards the key.

// Backspace, Enter and digits.
int Solo_Numeros(int tecla);
// Backspace, Enter, digits, "," and "-".
int Solo_NumerosSigno(int tecla);
// Backspace, Enter, digits and ",".
int Solo_NumerosComa(int tecla);
// Every key, upper-cased: "a" -> "A", "ñ" -> "Ñ".
int Mayusculas(int tecla);
// Control codes, space, digits, the letters A-Z and a-z, "`", "¤", "¥" and "ÿ", upper-cased;
// everything else (punctuation, accented letters, "ñ", "Ñ") is discarded.
int Solo_Letras(int tecla);
// Solo_Letras for the boxes where people's names are typed: also the letters of Spanish names
// (á é í ó ú ü ñ and their capitals), upper-cased like the others: "josé peña" -> "JOSÉ PEÑA".
int Solo_LetrasNombre(int tecla);

// Rounds an amount to a whole number: the whole part (up to the first "." or ",") goes up by
// one when the other digits, read together as one number, are 5 or more: "12,4" -> "12",
// "12,5", "12,05" and "12,25" -> "13", "12,04" -> "12", "" -> "0", "1.234,5" -> "2".
// Throws std::overflow_error when the result leaves -32768..32767 and
// std::invalid_argument when the text is not a number.
QString Redondear(const QString &numero);
// A number is first written with the plain conversion of the regional formats (0.1 + 0.2
// becomes "0,3", so it rounds to 0).
QString Redondear(double numero);

// Redondear's digit rule on an exact amount, without the 16-bit range: 274.5 -> 275,
// 274.05 -> 275 (the fraction digits read together as 5), 274.04 -> 274, 40000.5 -> 40001.
class Decimal;
Decimal redondearDigitos(const Decimal &valor);
