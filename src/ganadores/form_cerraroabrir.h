#pragma once

#include "plataforma/ui/formulario.h"

#include <QList>

class CommandButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class Temporizador;

namespace ganadores {

// Form_CerraroAbrir, "Cerrar ó Abrir una Carrera  de la Simulcast": the board of the
// simulcast races. For one racetrack it shows every race of the operating date with the
// sale state of Ganadores, Subasta and Tabla Fija (redrawn every 10 s, keeping the race the
// user chose), and opens or closes the ticked kinds of one race on that racetrack's race
// cards. The configuration row is never touched.
class Form_CerraroAbrir : public Formulario
{
    Q_OBJECT

public:
    explicit Form_CerraroAbrir(QWidget *parent = nullptr);
    ~Form_CerraroAbrir() override;

    static constexpr int Filas = 15;

    // Public procedures of the screen.
    void LIMPIAR();
    void VericarCarreras();

    // Handlers, by their controls.
    void Combo_Hipodromo_GotFocus();
    void Combo_Hipodromo_Click();
    void Bton_AbriC_Click(); // "Abrir"
    void Command1_Click();   // "Cerrar"
    void Timer1_Timer();

    QComboBox *Combo_Hipodromo = nullptr;
    QComboBox *Combo_C_hip = nullptr;
    QCheckBox *Check6 = nullptr; // Ganadores
    QCheckBox *Check2 = nullptr; // Subasta
    QCheckBox *Check4 = nullptr; // Tabla Fija
    CommandButton *Bton_AbriC = nullptr;
    CommandButton *Command1 = nullptr;
    QFrame *Frame_Abrir0 = nullptr; // Frame_Abrir(0)
    QFrame *Frame_Abrir1 = nullptr; // Frame_Abrir(1)
    QFrame *Frame_Abrir3 = nullptr; // Frame_Abrir(3)
    QList<QLabel *> LabelCarreras;
    QList<QFrame *> Frame_Gan;
    QList<QFrame *> Frame_Sub;
    QList<QFrame *> Frame_TF;
    Temporizador *Timer1 = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    // Redraws the board; `llenarCarreras` also rebuilds the race chooser's list.
    void dibujar(bool llenarCarreras);
    int idHipodromo() const;
    void cambiar(int valor);
};

} // namespace ganadores
