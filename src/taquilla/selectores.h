#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ComboBox;
class QColor;
class QDateEdit;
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

// A date chooser of the administration screens: "dd/MM/yyyy" with its calendar.
QDateEdit *selectorFecha(const QString &nombre, QWidget *padre);

// The colour of a horse's number in a race administration's grid by its sale state: teal on
// sale (0), dark red blocked (1), orange for the third state (2); any other keeps `actual`.
QColor colorEstadoCaballo(int estado, const QColor &actual);

} // namespace taquilla
