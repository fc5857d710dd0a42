#pragma once

#include "plataforma/ui/formulario.h"

class CommandButton;
class GrillaDatos;
class QFrame;
class QLabel;
class Temporizador;
class TextBox;

namespace macuare {

// Form_combinaciones, "COMBINACIONES": the day's Macuare combinations of every centre, reloaded
// every 5 s while the strip `Frame2` is green (a click stops it, a double click starts it
// again); a click on a row selects its code, which "BLOQUEAR" and "DESBLOQUEAR" act on; the
// print button stages the day's tickets and opens report 13.
class Form_combinaciones : public Formulario
{
    Q_OBJECT

public:
    explicit Form_combinaciones(QWidget *parent = nullptr);

    // One grid load (the timer's tick); a failure reconnects when `reconectar`.
    void cargar(bool reconectar = true);
    void bloquear(bool bloqueo);
    void imprimir();

    QFrame *Frame_Principal = nullptr;
    QFrame *Frame1 = nullptr;
    GrillaDatos *DataGrid2 = nullptr;
    QFrame *Frame2 = nullptr;
    TextBox *Text_codigo = nullptr;
    QLabel *Label2 = nullptr;
    CommandButton *boton_bloquear = nullptr;
    CommandButton *boton_desbloquear = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command9 = nullptr;
    Temporizador *Timer1 = nullptr;

protected:
    void Form_Load() override;

private:
    void refresco(bool activo);
};

} // namespace macuare
