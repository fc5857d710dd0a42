#pragma once

#include <QString>

#include "taquilla/selectores.h"

#include <optional>

class ComboBox;
class QComboBox;
class QWidget;

// Pieces the frames of the race administration share.
namespace ganadores::administracion {

// Whether the session's level acts here; a level that only looks is told so.
bool puedeActuar();

// The choosers' helpers every race administration shares.
using taquilla::esTodos;
using taquilla::llenarCentros;
using taquilla::numeroElegido;
using taquilla::selectorCaballos;

// The centre a centre list's text names, by its exact name: nothing in `grupo` for every
// centre ("TODOS", empty). False, and the user told why (under `titulo`), for a name of no
// centre or a look-up that failed.
bool centroElegido(const QString &texto, std::optional<QString> &grupo, const QString &titulo);

} // namespace ganadores::administracion
