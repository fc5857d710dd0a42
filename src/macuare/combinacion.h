#pragma once

#include <QString>

#include <array>
#include <optional>

// The key of a Macuare combination, as `macuares`.`combinacion` and the register
// `combinaciones_general` store it. Every reader and writer of those columns builds and reads
// the key here and nowhere else.
//
// Each leg takes two digits, C1 first and an empty seventh leg written 00, so that no two
// different combinations share a key: legs 1, 12 give 01 12 and legs 11, 2 give 11 02. The
// fourteen digits are stored as the number they spell (a leading zero of C1 disappears there).
namespace macuare {

constexpr int MaxPatas = 7;
// The highest horse number one leg can carry in a key.
constexpr int MaxCaballo = 99;

using Patas = std::array<int, MaxPatas>;

// The key of the legs C1..C7 (0 for an empty seventh leg); nothing when a leg is below 0 or
// above MaxCaballo.
std::optional<qint64> claveCombinacion(const Patas &patas);

// The legs a key stands for; nothing when the value is no key (negative, more than 14 digits).
std::optional<Patas> patasDeClave(qint64 clave);

// The legs as the screens show them: "3-11-5-2-9-1", the seventh only when there is one.
QString textoCombinacion(const Patas &patas);

// Whether a ticket of these legs is a six-leg ticket (its seventh leg empty).
inline bool seisPatas(const Patas &patas)
{
    return patas[MaxPatas - 1] == 0;
}

} // namespace macuare
