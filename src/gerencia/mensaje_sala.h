#pragma once

#include "subasta/mensaje_centro.h"

#include <QObject>

class CommandButton;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

// The console's message to the room, on its tab "Venta": the picture Image4 beside "Mensaje al
// Publico" opens the editor Frame_Mensaje with the centre's stored message; Image7 stores the
// typed text and closes it, Image6 clears the stored message, Image5 closes it without storing.
// A store or clear that fails says so and keeps the typed text.
namespace gerencia {

class ConsolaGerencia;

class MensajeSala : public QObject
{
    Q_OBJECT

public:
    explicit MensajeSala(ConsolaGerencia *consola);

    void Image4_Click();
    void Image7_Click();
    void Image6_Click();
    void Image5_Click();

    QLabel *Label14 = nullptr; // "Mensaje al Publico", Label14(1)
    CommandButton *Image4 = nullptr;
    QGroupBox *Frame_Mensaje = nullptr;
    QLabel *Label8 = nullptr;
    QPlainTextEdit *Text_Mensaje = nullptr;
    CommandButton *Image7 = nullptr;
    CommandButton *Image6 = nullptr;
    CommandButton *Image5 = nullptr;

private:
    void construir(ConsolaGerencia *consola);
    // Takes away what a paste or a key put beyond the box's length, before the cursor.
    void limitar();
    void fallo();
    void sinAcceso();

    subasta::MensajeCentro m_mensaje;
};

} // namespace gerencia
