#pragma once

#include "ganadores/panel_carrera.h"
#include "plataforma/decimal.h"
#include "plataforma/ui/formulario.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CommandButton;
class Pulsable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TextBox;

namespace taquilla {
class Monitor_Admin;
}

namespace ganadores {

class Frame_Procesar;
class Frame_Remate;
class Frame_Tickets;
class Frame_Condicionados;
class Frame_Descargas;

// Form_Admin_Win, "ADMINISTRACION DE CARRERAS": the race administration of the Ganadores bet.
// The panel "CARRERA ACTUAL" opens and closes the current race per bet kind; the race view
// "VISUALIZAR " shows any race of any date in the horse grid, whose rows block and withdraw
// horses and set the per-horse maxima and the per-centre quotas; the icon panel posts the
// general messages, cancels a Macuare ticket by its code and opens the compact and simulcast
// screens; Command8 cancels a Ganadores ticket by its code. The tabs and frames of the
// ticket tools, the auction grid, the conditioned dividends, the lay-offs, the result
// processing and the sales monitor are in place for their own parts. The level "Supervisor"
// looks but cannot act: its action controls are hidden or disabled and every action checks
// the level where it runs. The rules and SQL live in CarreraActual, Retiros, Cupos,
// MensajesAdmin, AnulacionBoletos and AnulacionMacuare.
class Form_Admin_Win : public Formulario, public panel::ControlesCarrera
{
    Q_OBJECT

public:
    explicit Form_Admin_Win(QWidget *parent = nullptr);
    ~Form_Admin_Win() override;

    static constexpr int Filas = 16;

    // Public procedures of the screen.
    void LIMPIAR();
    void MostrarCupoIndividualCH();

    // Handlers, by their controls.
    void Bton_GuardarCambios_Click();  // "Abrir"
    void Bton_GuardarCambios2_Click(); // "Cerrar"
    void Label_numero_Click(int i);    // withdrawal
    void Label_numero_DblClick(int i); // its reversal
    void Bton_Bloquear_Click(int i);
    void Bton_Bloquear_DblClick(int i);
    void Text_maxventa_LostFocus(int i);
    void Text_mv_Enter();
    void Text_maxventaII_LostFocus(int i);
    void Text_Cupo2_Enter();
    void Combo2_GotFocus();
    void Combo2_Click();
    void Combo2_Change();
    void Image4_Click();
    void Command15_Click(); // "Enviar"
    void Image6_Click();    // "Limpiar Mensaje"
    void Image7_Click();
    void Command8_Click(); // a Ganadores ticket cancelled by its code
    void Image10_Click();  // a Macuare ticket cancelled by its code
    void Image12_Click();
    void Bton_Salir_Click();

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    QWidget *construirMonitor();
    QWidget *construirDerecha();
    QWidget *construirGeneral();
    QWidget *construirGrilla();
    QWidget *construirMensajes(QWidget *padre);
    void llenarGrilla(bool desdeLista);
    void mostrarRetirado(int i);
    void mostrarEstado(int i);
    void cambiarCarrera(bool abrir);
    void retiro(int i, bool retirar);
    void fijarEstado(int i, int estado);
    void mostrarCupos(bool vaciar);
    bool puedeActuar();
    // What a bulk box holds, after the level check; nothing (and a message) when refused.
    std::optional<Decimal> valorMasivo(const QString &texto);
    // A write after the level check: a refused level is told so, a failed write ends
    // silently. Whether it was done.
    bool actuar(const std::function<void()> &escritura);
    // A limit or quota write, by actuar.
    void conCupos(const std::function<void(taquilla::Cupos &)> &escritura);
    void sinAcceso();
    bool hayCaballo(int i) const;

    bool m_aExpress = false;

public:
    // Controls, by their names.
    QFrame *Frame_Principal = nullptr;
    QHBoxLayout *m_centrado = nullptr;

    // Sales monitor (left column) and its covers.
    QFrame *Frame_Monitor = nullptr;
    QGroupBox *Frame_VentaCarrera = nullptr;
    QListWidget *Listado = nullptr;
    QListWidget *List_total = nullptr;
    QListWidget *list_resume_diario = nullptr;
    QLabel *Bton_Bloquear_Frame1 = nullptr; // Bton_Bloquear_Frame1(0)
    QLabel *Bton_Bloquear_frame2 = nullptr;
    QFrame *Frame_Bloqueo = nullptr;
    QFrame *Frame_bloqueo2 = nullptr;

    // Race view and current race (right column).
    QGroupBox *Frame_Visualizar = nullptr;
    QComboBox *Combo1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QGroupBox *Frame_Carrera = nullptr;
    QComboBox *Combo_Carreras = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    // Check6, Check2, Check3, Check4, Frame_Abrir and the two buttons: ControlesCarrera.
    CommandButton *Command8 = nullptr;
    CommandButton *Bton_Procesar = nullptr;
    CommandButton *Bton_Salir = nullptr;

    // Tabs.
    QTabWidget *SSTab1 = nullptr;
    QWidget *Frame_General = nullptr;
    QLabel *Label_caa = nullptr;
    QFrame *Frame_Caballo = nullptr;
    QList<QLabel *> Label_numero;
    QList<QLabel *> Label_caballos;
    QList<TextBox *> Text_IdCaballo;
    QList<TextBox *> Text_retirado;
    QList<TextBox *> Text_estado;
    QList<TextBox *> Text_maxventa;
    QList<QLabel *> Bton_Bloquear;
    QList<QLabel *> Text_ETI_RET;
    QList<Pulsable *> m_numeros;
    QList<Pulsable *> m_bloqueos;
    QCheckBox *Check_RetRemate = nullptr;
    TextBox *Text_mv = nullptr;
    QFrame *Frame_OpcionTFCupo = nullptr;
    QList<TextBox *> Text_maxventaII;
    TextBox *Text_Cupo2 = nullptr;
    QComboBox *Combo2 = nullptr;
    QFrame *Frame_Iconos = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Image11 = nullptr;
    QLabel *Image7 = nullptr;
    QLabel *Image10 = nullptr;
    QLabel *Image12 = nullptr;
    QLabel *Label_hip = nullptr;
    QLabel *Label_tecnico = nullptr;
    ganadores::Frame_Procesar *Frame_Procesar = nullptr; // "Premio del Caballo"
    QFrame *Frame_Descagas = nullptr;
    QFrame *Frame_Mensaje = nullptr;
    TextBox *Text_Mensaje = nullptr;
    QCheckBox *Check7 = nullptr;
    CommandButton *Command15 = nullptr;
    QComboBox *Combo_Plantillas = nullptr;
    QLabel *Image6 = nullptr;
    QLabel *Image5 = nullptr;

    QFrame *Frame4 = nullptr;        // TICKETS
    QFrame *Frame_botones = nullptr;
    ganadores::Frame_Tickets *Frame_Tickets = nullptr;
    QFrame *Frame8 = nullptr;        // REMATE
    Frame_Remate *Remate = nullptr;  // its auction grid
    QFrame *Frame9 = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QFrame *Frame11 = nullptr;       // CUADRE DE CAJA
    QLabel *Image2 = nullptr;        // help picture of CUADRE DE CAJA
    QFrame *Frame12 = nullptr;       // CONDICIONADOS
    QFrame *Frame16 = nullptr;       // DESCARGAS
    QDateEdit *DTPicker_Descargas = nullptr;
    ganadores::Frame_Condicionados *Tab_Condicionados = nullptr;
    ganadores::Frame_Descargas *Tab_Descargas = nullptr;
    taquilla::Monitor_Admin *Panel_Monitor = nullptr;
};

} // namespace ganadores
