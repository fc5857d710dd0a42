#pragma once

#include "plataforma/ui/controles.h"

#include <QKeyEvent>
#include <QLabel>

#include <functional>

// Small pieces the auction grids' screens share: named centred labels, frames hidden until a
// command shows them, text colours and the arrow keys of a cell.
namespace subasta {

inline QLabel *etiquetaCentrada(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = etiquetaNombrada(nombre, texto, padre);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A frame of the given size in twips, hidden until a command shows it.
inline QFrame *marcoOculto(const QString &nombre, QWidget *padre, int anchoTwips, int altoTwips)
{
    QFrame *f = marcoNombrado(nombre, padre);
    f->resize(twips(anchoTwips), twips(altoTwips));
    f->hide();
    return f;
}

inline void pintarTexto(QWidget *w, const QColor &texto)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Text, texto);
    w->setPalette(p);
}

// Calls a function for the arrow keys a box receives; it returns whether it moved.
class Flechas : public QObject
{
public:
    Flechas(QWidget *caja, std::function<bool(int)> accion)
        : QObject(caja), m_accion(std::move(accion))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla != Qt::Key_Left && tecla != Qt::Key_Right && tecla != Qt::Key_Up
            && tecla != Qt::Key_Down)
            return false;
        return m_accion(tecla);
    }

private:
    std::function<bool(int)> m_accion;
};

} // namespace subasta
