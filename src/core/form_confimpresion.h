#pragma once

#include "plataforma/ui/formulario.h"

#include <QString>

#include <optional>

class CommandButton;
class QComboBox;
class QLabel;

// The leading number of a text as the size box reads it: blanks, an optional sign, digits
// and a decimal point, an optional exponent; rounded to the nearest whole number with
// halves to the even one. 0 when the text does not begin with a number; nothing when the
// number does not fit a 16-bit integer.
std::optional<qint16> tamanoDeTexto(const QString &texto);

// The print settings window "CONFIGURACION DE IMPRESIÓN": shows and edits the station's
// print settings (VO2.bin), makes the main printer the default one and prints a test page.
class Form_ConfImpresion : public Formulario
{
    Q_OBJECT

public:
    explicit Form_ConfImpresion(QWidget *parent = nullptr);

protected:
    void Form_Load() override;

private:
    void Combo2_Click();
    void Command1_Click();
    void Image3_Click();
    // Shows or hides the settings of the graphical page.
    void mostrarOpcionesGraficas(bool visibles);
    bool cargarDatos();
    bool guardar();

    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo4 = nullptr;
    QComboBox *c_impresoras = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Image3 = nullptr;
    CommandButton *Command1 = nullptr;
};

// Registers the window with the screen registry under "Form_ConfImpresion".
void registrarPantallasImpresion();
