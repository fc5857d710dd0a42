#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ComboBox;
class QColor;
class QComboBox;
class QWidget;

// The race choosers the administration and report screens of every bet kind share.
namespace taquilla {

// The list of the race choosers: "01" to "16", "00", then "201" to "216".
QStringList listaDeCarreras();

// A race chooser: "TODAS" (when asked), then the list above, nothing chosen.
ComboBox *selectorCarreras(const QString &nombre, QWidget *padre, bool conTodas);

// A centre the session may work on: its name, its code and whether it sells Ganadores.
struct CentroDeSesion
{
    QString ch;
    QString grupo;
    bool ganadores = true;
};

// The session's centres as its login left them (no statement runs), in their order.
QList<CentroDeSesion> centrosDeSesion();

// One column of the centres above (`ch` names, or `grupo` codes), Ganadores centres only when
// asked, then "TODOS" when asked.
QStringList listaDeCentros(bool nombres, bool soloGanadores, bool conTodos);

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

// The colour of a horse's number in a race administration's grid by its sale state: teal on
// sale (0), dark red blocked (1), orange for the third state (2); any other keeps `actual`.
QColor colorEstadoCaballo(int estado, const QColor &actual);

} // namespace taquilla
