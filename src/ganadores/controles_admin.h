#pragma once

#include <QString>

#include <optional>

class ComboBox;
class QWidget;

// Pieces the frames of the race administration share.
namespace ganadores::admin {

// Whether the session's level acts here; a level that only looks is told so.
bool puedeActuar();

// A race chooser: "TODAS" (when asked), "01" to "16", "00", "201" to "216".
ComboBox *selectorCarreras(const QString &nombre, QWidget *padre, bool conTodas);
// A horse chooser: "01" to the last number, then "TODOS" when asked.
ComboBox *selectorCaballos(const QString &nombre, QWidget *padre, int ultimo, bool conTodos);

// A chooser's number, when it names one: "05" is 5; empty, "TODAS", "TODOS" or a text that
// does not start with a digit name none.
std::optional<int> numeroElegido(const QString &texto);
// Whether a chooser's text means every item: empty, "TODOS" or "TODAS".
bool esTodos(const QString &texto);

} // namespace ganadores::admin
