#pragma once

#include <QStringList>

class ComboBox;
class QWidget;

// The race choosers the administration and report screens of every bet kind share.
namespace taquilla {

// The list of the race choosers: "01" to "16", "00", then "201" to "216".
QStringList listaDeCarreras();

// A race chooser: "TODAS" (when asked), then the list above, nothing chosen.
ComboBox *selectorCarreras(const QString &nombre, QWidget *padre, bool conTodas);

} // namespace taquilla
