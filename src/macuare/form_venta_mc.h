#pragma once

#include "macuare/venta.h"
#include "plataforma/ui/formulario.h"

#include <QList>

#include <memory>
#include <optional>

class CommandButton;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class Temporizador;
class TextBox;

namespace taquilla {
class FrameCobroBoleto;
class FrameVentasPagos;
} // namespace taquilla

namespace macuare {

class FrameCuadreMC;

// form_Venta_MC, "MACUARE": the ticket window's screen for the Macuare bet. The seller types
// the horse of each leg (each checked against the race card on Enter), the player's name and
// the amount, and adds the ticket; the sale's rules live in VentaMacuare, this window only
// gathers what its boxes hold, shows the answer and prints the ticket.
class Form_Venta_MC : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Venta_MC(QWidget *parent = nullptr);
    ~Form_Venta_MC() override;

    // Empties the legs, the amount and the name.
    void LIMPIAR();

    // The centre's Macuare options read when the window opened.
    const CentroMacuare &centro() const { return m_centro; }

    QMenuBar *menuBar = nullptr;
    QAction *win_menu_opc = nullptr;
    QAction *tf_menu = nullptr;
    QAction *nv_menu = nullptr;
    QAction *co_menu = nullptr;
    QAction *tpd_menu = nullptr;

    QFrame *Frame_principal = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_estado = nullptr;
    QLabel *Label_administrador = nullptr;
    QLabel *Label_tecnico = nullptr;
    QGroupBox *Frame_Jugada = nullptr;
    QLabel *Label4 = nullptr;
    QList<TextBox *> Text_datos;
    TextBox *Text_nombre = nullptr;
    TextBox *Text_Monto = nullptr;
    CommandButton *Boton_Agregar = nullptr;
    CommandButton *Boton_nuevo = nullptr;
    // Shown while the window waits for the server or checks a sale's outcome.
    QLabel *Label_Espera = nullptr;

    CommandButton *boton_cobrar = nullptr;
    CommandButton *Boton_Buscar = nullptr;
    CommandButton *Boton_BRESUDIARIO = nullptr;
    CommandButton *Boton_RVC = nullptr;
    CommandButton *Btn_RptSemanal = nullptr;
    CommandButton *Command1 = nullptr;

    // The payment, the list of the day's tickets and the day summary.
    taquilla::FrameCobroBoleto *Frame_CobroBoleto = nullptr;
    taquilla::FrameVentasPagos *Frame5 = nullptr;
    FrameCuadreMC *Frame_CuadreFinal = nullptr;

    Temporizador *Timer1 = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    void construirEntrada();
    void Timer1_Timer();
    // The sale status from `venta_macuare`: empty on blue while open, "CERRADO" on red.
    void fijarEstado(int ventaMacuare);
    // Re-reads the configuration; nothing when it cannot be read.
    std::optional<ConfigMacuare> releerConfiguracion();
    bool Text_datos_Tecla(int i, int tecla);
    void verificarPata(int i);
    void nuevaJugada();
    void Boton_Agregar_Click();
    void vendido(const BoletoMacuare &b);
    void falloVenta(const QString &texto = {});
    void mostrarOtraVentana(const QString &nombre);
    static bool nivelPermite(const QString &pantalla);
    int patas() const { return m_centro.patas(); }

    CentroMacuare m_centro;
    std::unique_ptr<VentaMacuare> m_venta;
    std::optional<ConfigMacuare> m_config; // as last read
};

} // namespace macuare
