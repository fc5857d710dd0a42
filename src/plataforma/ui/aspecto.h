#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// The look of controls as the screens set it: background and text colours, and labels
// named by their control name.
namespace aspecto {

// Background of a control (a frame, a label, a text box's field).
void pintarFondo(QWidget *w, const QColor &fondo);
// Colour of a control's text.
void pintarTexto(QWidget *w, const QColor &texto);
// A centred label carrying its control name.
QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre);

} // namespace aspecto
