#pragma once

#include <QString>

// Passwords and access codes kept in the database: salted argon2id hashes (libsodium). Older
// rows hold the scrambled form instead (Encriptar under the installation's scramble key);
// they still verify, and the caller replaces them by a hash after the first good check.
namespace claves {

// The longest password the users screen keeps and the login takes, the same for both: a
// longer one is refused with a message, never cut.
inline constexpr int LargoMaximo = 32;
inline bool largoAdmitido(const QString &clave) { return clave.size() <= LargoMaximo; }

// Hash of a typed password or code, to be stored as it is (ASCII, at most 127 characters).
// Throws std::runtime_error when the library cannot work (out of memory).
QString hash(const QString &clave);

// Whether a stored value is a hash (otherwise it is the scrambled form).
bool esHash(const QString &almacenado);

struct Comprobacion
{
    bool valida = false;     // the typed text matches
    bool reemplazar = false; // valid, and the stored value should be replaced by hash(typed)
};

// Checks a typed password or code against its stored value. A scrambled value is
// unscrambled with the installation's scramble key and addend.
Comprobacion comprobar(const QString &tecleada, const QString &almacenado);
// For a code that may also be set outside the program, stored as typed: a hash is verified,
// any other stored value is compared exactly (and should then be replaced by a hash).
Comprobacion comprobarPlano(const QString &tecleada, const QString &almacenado);
// The same as comprobar with an explicit scramble key and addend.
Comprobacion comprobar(const QString &tecleada, const QString &almacenado,
                       const QString &llave, int sumando);

} // namespace claves
