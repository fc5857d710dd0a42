#pragma once

#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "subasta/colores_remate.h"
#include "subasta/reglas_remate.h"

#include <QKeyEvent>
#include <QLabel>

#include <functional>

// Small pieces the auction grids' screens share: named centred labels, frames hidden until a
// command shows them, text colours and the arrow keys of a cell.
namespace subasta {

// The text a box would hold once a typed character (a key code from 32 up) replaced its
// selection or went in at the cursor.
inline QString textoTras(const QLineEdit *caja, int tecla)
{
    QString t = caja->text();
    const int inicio = caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
    t.replace(inicio, caja->selectedText().size(), QChar(tecla));
    return t;
}

// What an amount box's key filter lets through of the key `tecla` its own rule gave: a
// character that would leave a text the auction rows cannot store is refused (0).
inline int teclaMonto(const QLineEdit *caja, int tecla)
{
    if (tecla < 32 || montoGuardable(textoTras(caja, tecla)))
        return tecla;
    return 0;
}

// A buyer the grid copied into a cell is selected when the cell takes the focus, the cursor
// at its start: typing replaces it and Enter keeps it. Until then it looks like any other name.
constexpr char CompradorCopiado[] = "compradorCopiado";

inline void seleccionarCopia(QLineEdit *celda)
{
    celda->setProperty(CompradorCopiado, true);
}

// A buyer cell without the focus shows its name from the start (a narrow column shows the
// beginning of the name, not its tail) after a load, a copy or the auctioneer leaving it; a
// copied name is selected when the cell takes the focus. Hovering the cell shows the whole
// name, however narrow its column.
inline void compradorDesdeElInicio(TextBox *celda)
{
    QObject::connect(celda, &QLineEdit::textChanged, celda,
                     [celda](const QString &texto) { celda->setToolTip(texto); });
    QObject::connect(celda, &QLineEdit::textChanged, celda, [celda] {
        if (celda->window()->focusWidget() != celda) {
            celda->setProperty(CompradorCopiado, false);
            celda->setCursorPosition(0);
        }
    });
    QObject::connect(celda, &TextBox::LostFocus, celda, [celda] {
        celda->setProperty(CompradorCopiado, false);
        celda->setCursorPosition(0);
    });
    QObject::connect(celda, &TextBox::GotFocus, celda, [celda] {
        if (!celda->property(CompradorCopiado).toBool())
            return;
        celda->setProperty(CompradorCopiado, false);
        const int n = int(celda->text().size());
        celda->setSelection(n, -n);
    });
}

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
    // It shows over the board on demand: its own background hides what lies under it.
    f->setAutoFillBackground(true);
    diseno::marcarEmergente(f);
    f->hide();
    return f;
}

// The colour of a control's text: its caption, what its box or list shows, its buttons', and
// that of the controls in it that have none of their own.
inline void pintarTexto(QWidget *w, const QColor &texto)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(rol, texto);
    w->setPalette(p);
}

// The text that reads on a background: the control's own colour `propio` where it does, else
// the boards' light text (white) or their dark one (black), whichever reads better.
inline QColor textoSobre(const QColor &fondo, const QColor &propio = colores::Blanco)
{
    if (diseno::contraste(propio, fondo) >= diseno::kContrasteMinimo)
        return propio;
    const QColor claro = colores::Blanco;
    const QColor oscuro = Qt::black;
    return diseno::contraste(claro, fondo) >= diseno::contraste(oscuro, fondo) ? claro : oscuro;
}

// A control's background and the text that reads on it, for it and for what it holds.
inline void pintarFondoYTexto(QWidget *w, const QColor &fondo)
{
    pintarFondo(w, fondo);
    pintarTexto(w, textoSobre(fondo));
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
