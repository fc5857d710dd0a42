#pragma once

#include "plataforma/ui/formulario.h"

class CommandButton;
class ComboBox;
class Temporizador;
class TextBox;

namespace subasta {

// Form_Admin_Remate, "Ingresar Ganador del Remate": records the winning horse of a race's
// auction on the operating date and the house's amounts of both tables, for one centre or
// for all ("TODOS"). The rules and SQL live in ganador_remate.
class Form_Admin_Remate : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Admin_Remate(QWidget *parent = nullptr);

    void Boton_procesar_Click();
    void Combo14_GotFocus();

protected:
    void Form_Load() override;
    // Each opening starts on the current race with no winner and no amounts.
    void Form_Mostrar() override;

private:
    ComboBox *m_centro = nullptr;   // Combo14
    ComboBox *m_carrera = nullptr;  // Combo_Carreras
    ComboBox *m_caballo = nullptr;  // Combo_caballo
    TextBox *m_monto[2] = {};       // Text_datos(0), Text_datos(1)
    CommandButton *m_procesar = nullptr;
    CommandButton *m_salir = nullptr;
    Temporizador *m_timer1 = nullptr;
};

} // namespace subasta
