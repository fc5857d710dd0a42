#include "plataforma/ui/aspecto.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace aspecto {

void pintarFondo(QWidget *w, const QColor &fondo)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::Base, fondo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void pintarTexto(QWidget *w, const QColor &texto)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Text, texto);
    w->setPalette(p);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace aspecto
