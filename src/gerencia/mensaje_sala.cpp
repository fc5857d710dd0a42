/*
 * Puts a row with a label and a picture on the console's first tab, and over that tab a hidden
 * editor for the message of the session's centre. The widgets are built once, in the constructor;
 * after that the click handlers only show, fill, empty or hide them. Text passes between the box
 * and the stored message through m_mensaje alone: opening reads it, and storing or clearing first
 * asks whether the session's level may write. Each server step comes before the change on screen
 * that depends on it, so a failure leaves the editor as it was.
 */
#include "gerencia/mensaje_sala.h"

#include "core/sesion.h"
#include "gerencia/consola_gerencia.h"
#include "gerencia/cupos_gerencia.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/controles.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>

namespace gerencia {

namespace {

// Only the levels whose main menu reaches the console write the message.
bool puedeEscribir()
{
    // The level is looked up at the moment of the call, so the answer follows the session and not
    // the state at construction.
    return nivelesQueActuan(Variante::Consola).contains(Sesion::actual().Sesion_nivel);
}

} // namespace

// The session's group is read once, here, so the session must be open before this object is made;
// the right to write is handed over as a function. The console is the QObject parent and deletes
// this object with itself.
MensajeSala::MensajeSala(ConsolaGerencia *consola)
    : QObject(consola), m_mensaje(Sesion::actual().Sesion_grupo, &puedeEscribir)
{
    construir(consola);
}

// Needs the console's tab widget with its first page, and columnaVenta, to exist already.
void MensajeSala::construir(ConsolaGerencia *consola)
{
    QWidget *pagina = consola->SSTab1->widget(0);
    auto *fila = new QHBoxLayout;
    Label14 = etiquetaNombrada(QStringLiteral("Label14(1)"), QStringLiteral("Mensaje al Publico"),
                               pagina);
    Label14->setAutoFillBackground(true);
    Image4 = botonDibujo(QStringLiteral("Image4"), QStringLiteral("Enviar un Mensaje a la Sala"),
                         QStringLiteral("mail-send"), QStyle::SP_MessageBoxInformation, pagina);
    fila->addWidget(Label14);
    fila->addWidget(Image4);
    fila->addStretch(1);
    QVBoxLayout *columna = consola->columnaVenta;
    // The new row goes in before the column's last item: with five items it takes index 4 and the
    // old last one stays at the bottom.
    columna->insertLayout(columna->count() - 1, fila);

    // The editor lies over the tab, at its own place, hidden until Image4 opens it.
    Frame_Mensaje = nombrado<QGroupBox>(QStringLiteral("Frame_Mensaje"),
                                        QStringLiteral("Mensaje General por los monitores"),
                                        pagina);
    // The frame belongs to no layout of the page and overlaps its controls; without a filled
    // background they would show through.
    Frame_Mensaje->setAutoFillBackground(true);
    Frame_Mensaje->setGeometry(twips(120), twips(600), twips(7695), twips(4455));
    Frame_Mensaje->hide();
    auto *capa = new QVBoxLayout(Frame_Mensaje);
    Label8 = etiquetaNombrada(QStringLiteral("Label8"),
                              QStringLiteral("Mensaje General a la Sala"), Frame_Mensaje);
    capa->addWidget(Label8);
    Text_Mensaje = nombrado<QPlainTextEdit>(QStringLiteral("Text_Mensaje"), Frame_Mensaje);
    Text_Mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette rojo = Text_Mensaje->palette();
    rojo.setColor(QPalette::Text, colores::Rojo);
    Text_Mensaje->setPalette(rojo);
    capa->addWidget(Text_Mensaje, 1);
    auto *botones = new QHBoxLayout;
    Image7 = botonDibujo(QStringLiteral("Image7"), QStringLiteral("Enviar un Mensaje a la Sala"),
                         QStringLiteral("document-save"), QStyle::SP_DialogSaveButton,
                         Frame_Mensaje);
    Image6 = botonDibujo(QStringLiteral("Image6"), QStringLiteral("Limpiar Mensaje"),
                         QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton,
                         Frame_Mensaje);
    Image5 = botonDibujo(QStringLiteral("Image5"), QString(), QStringLiteral("window-close"),
                         QStyle::SP_DialogCloseButton, Frame_Mensaje);
    botones->addWidget(Image7);
    botones->addWidget(Image6);
    botones->addStretch(1);
    botones->addWidget(Image5);
    capa->addLayout(botones);

    connect(Text_Mensaje, &QPlainTextEdit::textChanged, this, &MensajeSala::limitar);
    connect(Image4, &QPushButton::clicked, this, &MensajeSala::Image4_Click);
    connect(Image7, &QPushButton::clicked, this, &MensajeSala::Image7_Click);
    connect(Image6, &QPushButton::clicked, this, &MensajeSala::Image6_Click);
    connect(Image5, &QPushButton::clicked, this, &MensajeSala::Image5_Click);
}

// Runs after every change of the text and cuts as many characters to the left of the cursor as
// exceed the limit. A paste that leaves the text 3 over the limit loses its own last 3, while the
// text after the cursor stays. The cut changes the text and so calls this method again; that call
// finds no excess and returns.
void MensajeSala::limitar()
{
    const int exceso = Text_Mensaje->toPlainText().size() - subasta::MensajeCentro::Largo;
    if (exceso <= 0)
        return;
    QTextCursor c = Text_Mensaje->textCursor();
    c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, exceso);
    c.removeSelectedText();
    // textCursor() gives a copy, so the box's own cursor has to be set from it after the cut.
    Text_Mensaje->setTextCursor(c);
}

// Shared by the failed read, store and clear; the user gets the same text for all three, without a
// reason.
void MensajeSala::fallo()
{
    dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                     QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Exclamacion);
}

void MensajeSala::sinAcceso()
{
    dialogos::MsgBox(QStringLiteral(" Usted no posee acceso a esta parte del sistema"),
                     dialogos::Botones::Aceptar, QString(), dialogos::Icono::Exclamacion);
}

// Opening makes no check of the level here; that comes when the text is stored or cleared.
void MensajeSala::Image4_Click()
{
    // The stored message, read again at every opening; a failed read opens nothing, so that
    // no stale text can be stored over the centre's message.
    const std::optional<QString> texto = m_mensaje.leer(Sesion::actual().servidor());
    if (!texto) {
        fallo();
        return;
    }
    Frame_Mensaje->setGeometry(twips(120), twips(600), twips(7695), twips(4455));
    // Widgets added to the page after the frame would otherwise lie on top of it.
    Frame_Mensaje->raise();
    Frame_Mensaje->show();
    Text_Mensaje->setPlainText(*texto);
    // setPlainText leaves the cursor at the start. At the end, typing continues the stored
    // message, and limitar has text to its left to cut.
    Text_Mensaje->moveCursor(QTextCursor::End);
    Text_Mensaje->setFocus(Qt::OtherFocusReason);
}

// The level is checked before the server is touched. Both refusals return before the frame is
// hidden, so the typed text stays there for another try.
void MensajeSala::Image7_Click()
{
    if (!m_mensaje.puedeEscribir()) {
        sinAcceso();
        return;
    }
    if (!m_mensaje.guardar(Sesion::actual().servidor(), Text_Mensaje->toPlainText())) {
        fallo();
        return;
    }
    Frame_Mensaje->hide();
}

// Clears the stored message at once, without asking first, and leaves the editor open so that a
// new text can be typed.
void MensajeSala::Image6_Click()
{
    if (!m_mensaje.puedeEscribir()) {
        sinAcceso();
        return;
    }
    // The box is emptied only once the stored message is.
    if (!m_mensaje.borrar(Sesion::actual().servidor())) {
        fallo();
        return;
    }
    Text_Mensaje->clear();
    dialogos::MsgBox(QStringLiteral("Mensaje Borrado"), dialogos::Botones::Aceptar,
                     QStringLiteral("Los cambios se han realizado con exito"),
                     dialogos::Icono::Informacion);
}

// The typed text stays in the hidden box until the next successful opening replaces it with the
// stored one.
void MensajeSala::Image5_Click()
{
    Frame_Mensaje->hide();
}

} // namespace gerencia
