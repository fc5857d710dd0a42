#pragma once

#include <QString>

// The installation's master cancellation codes. An administrator types one of them, in a
// masked box of its own, to cancel a ticket that the ordinary rules refuse (a race whose
// result was entered). Each is an installation setting holding an argon2id hash; none has a
// default, and until one is set it matches nothing. A code is never written into a reason
// or a log row.
namespace codigo_maestro {

enum class Codigo {
    Ninguno,  // the place that cancels has no override
    Principal, // the race control screens and the ticket maintenance
    Segundo,   // the race administration's cancellation by code
};

// The setting that holds the code's hash.
QString ajuste(Codigo codigo);
// Stores the hash of a new code.
void fijar(Codigo codigo, const QString &nuevo);
// Whether the typed text is that code (compared exactly, case included); false for an empty
// text, for Codigo::Ninguno and while the code is not set.
bool valido(Codigo codigo, const QString &tecleado);
// Whether the text is any of the configured codes (a reason must never be one).
bool esAlguno(const QString &texto);

// Any installation code kept as a hash in the setting named (the master codes, the day-cycle
// codes, the local database's and the transfer's codes). An old settings file may still hold
// the plain code: it is compared as stored once and replaced by its hash when it matches.
void fijarEn(const QString &ajuste, const QString &nuevo);
bool validoEn(const QString &ajuste, const QString &tecleado);
// Whether a code is set in that setting.
bool fijadoEn(const QString &ajuste);

// The setting of the Tabla Fija administration's password for opening an earlier race.
inline constexpr char AjusteReabrirTF[] = "seguridad/clave_reabrir_tf";

// The reason a cancellation made with a master code records in place of the typed one.
QString motivoAdmin();

} // namespace codigo_maestro
