#pragma once

#include <QString>

// The keyed character-add scramble of stored keys and ticket control keys, and its inverse.
// Characters are taken by their Windows-1252 code (0..255); a character outside the code page
// counts as "?". The result can hold any code 0..255, control codes and 0 included.
//
// The key position of the i-th character (from 1) is i while i <= the key's length L, and
// (i mod L) + 1 after that: with L = 10 the positions run 1..10, 2..10, 1, 2, ...
// An empty key leaves the text unchanged.

// Scrambles with the installation's addend (setting "seguridad/sumando").
QString Encriptar(const QString &texto, const QString &llave);
QString Desencriptar(const QString &texto, const QString &llave);

// The same with an explicit addend (1..128).
QString Encriptar(const QString &texto, const QString &llave, int sumando);
QString Desencriptar(const QString &texto, const QString &llave, int sumando);
