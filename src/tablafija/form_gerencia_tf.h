#pragma once

#include "plataforma/ui/formulario.h"
#include "taquilla/panel_caballos.h"

#include <QList>

class ComboBox;
class CommandButton;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QTabWidget;
class TextBox;

namespace taquilla {
class Frame_Tickets;
class RefrescoPanel;
}

namespace tablafija {

// Form_GerenciaTF, "GER. TABLA FIJA": a centre manager's Tabla Fija console over the session's
// centre and the operating day. "VENTA" shows the current race's tables and money per horse
// (by the Tabla Fija horse number, withdrawn horses marked), for every window of the centre
// or the one chosen, refreshed 3 s after opening and then every 10 s while the tab is shown,
// and the day's totals ("Total Día"); "CUADRE CAJA" shows the current race and its sale
// state; "BOLETOS" searches the centre's tickets with the shared ticket tab. The per-horse
// panel, the sums and the search live in taquilla.
class Form_GerenciaTF : public Formulario
{
    Q_OBJECT

public:
    explicit Form_GerenciaTF(QWidget *parent = nullptr);
    ~Form_GerenciaTF() override;

    static constexpr int Filas = 14;

    void Timer1_Timer();
    void Combo_Carreras_Change();
    void Combo_Taquilla_GotFocus();
    void Command4_Click(); // "Total Día"
    void SSTab1_Click(int pestana);
    void boton_salir_Click();

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    QWidget *construirVenta();
    QWidget *construirCuadre();
    QWidget *construirBoletos();
    void pintarEstado(bool abierta, const QColor &abiertaColor, bool ambos);
    // Empties the rows, then writes each line's name and money (and tables when asked).
    void mostrarTablero(const taquilla::panel_caballos::Panel &p, bool tablas);

public:
    QFrame *Frame_Principal = nullptr;
    QTabWidget *SSTab1 = nullptr;

    // "VENTA"
    QList<TextBox *> Text_Etiqueta;
    QList<TextBox *> Text_NCaballo;
    QList<TextBox *> Text_Caballo;
    QList<TextBox *> Text_puesto;
    QList<TextBox *> Text_MontoBsf;
    QLabel *Label_Total = nullptr;
    TextBox *Text_TotalBs = nullptr;
    QLabel *Label_Carrera = nullptr;
    QLabel *Label_estado = nullptr;
    ComboBox *Combo_Carreras = nullptr;
    ComboBox *Combo_Taquilla = nullptr;
    QFrame *Frame_Timer = nullptr; // a click stops the refresh, a double click starts it
    taquilla::RefrescoPanel *refresco = nullptr;
    CommandButton *Command4 = nullptr; // "Total Día"
    QListWidget *list_resume_diario = nullptr;
    QLabel *boton_salir = nullptr;

    // "CUADRE CAJA"
    QLabel *Label_carrera2 = nullptr;
    QLabel *Label_estado2 = nullptr;
    ComboBox *Combo_Carreras2 = nullptr;
    ComboBox *Combo_Carreras3 = nullptr;
    CommandButton *Command3 = nullptr; // "Procesar"
    QLabel *Image8 = nullptr;
    // "Procesar" and the print picture of "CUADRE CAJA": why the console balances no till.
    static void sinCuadreCaja(bool imprimir);

    // "BOLETOS"
    QFrame *Frame4 = nullptr;
    QDateEdit *DTPicke1 = nullptr;
    taquilla::Frame_Tickets *Frame_Tickets = nullptr;
};

} // namespace tablafija
