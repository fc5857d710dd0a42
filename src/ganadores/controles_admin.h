#pragma once

#include <QString>

#include <optional>

class ComboBox;
class QComboBox;
class QWidget;

// Pieces the frames of the race administration share.
namespace ganadores::administracion {

// Whether the session's level acts here; a level that only looks is told so.
bool puedeActuar();

// A horse chooser: "01" to the last number, then "TODOS" when asked.
ComboBox *selectorCaballos(const QString &nombre, QWidget *padre, int ultimo, bool conTodos);

// A chooser's number, when it names one: "05" is 5; empty, "TODAS", "TODOS" or a text that
// does not start with a digit name none.
std::optional<int> numeroElegido(const QString &texto);
// Whether a chooser's text means every item: empty, "TODOS" or "TODAS".
bool esTodos(const QString &texto);

// Fills a centre list from the shared centres list as it was last opened: the names (`ch`) or
// codes (`grupo`) of its centres, only those that sell Ganadores when asked, then "TODOS"
// when asked; the typed text stays, the background turns light yellow.
void llenarCentros(QComboBox *c, const char *columna, bool soloGanadores, bool conTodos);

// The centre a centre list's text names, by its exact name: nothing in `grupo` for every
// centre ("TODOS", empty). False, and the user told why (under `titulo`), for a name of no
// centre or a look-up that failed.
bool centroElegido(const QString &texto, std::optional<QString> &grupo, const QString &titulo);

} // namespace ganadores::administracion
