#pragma once

#include "macuare/boleto_admin_mc.h"
#include "macuare/liquidacion_mc.h"
#include "macuare/modificacion_mc.h"
#include "plataforma/ui/formulario.h"

#include <QList>

#include <optional>

class CommandButton;
class GrillaDatos;
class ComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class Temporizador;
class TextBox;

namespace macuare {

// form_Admin_MC, "MACUARE": the Macuare administration. The leg grid with its centre chooser
// and the buttons that store the arrivals and mark the day's tickets (LiquidacionMacuare),
// the open/closed indicator of the Macuare sale, and the frames that pay and cancel one
// ticket (CobroAdminMC, anularMC). The window only gathers what its boxes hold and shows
// the answers.
class Form_Admin_MC : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Admin_MC(QWidget *parent = nullptr);
    ~Form_Admin_MC() override;

    // The day summary of the session's login into Label_Resultados (no control calls it).
    void Totalizar_Dia();
    // The centres of the chooser's list, as the session's centres recordset holds them.
    static QList<CentroLista> centrosDeSesion();

    QFrame *Frame_principal = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_estado = nullptr;

    QGroupBox *Frame_Caballos = nullptr;
    QLabel *Label_filas = nullptr; // which races of the day the grid's rows are
    QList<TextBox *> Text_ganadores;
    ComboBox *Combo14 = nullptr;
    QList<CommandButton *> Boton_C; // Boton_C1 .. Boton_C6
    CommandButton *Command3 = nullptr;
    CommandButton *Boton_Calcular_Final = nullptr;

    QGroupBox *Frame_AnularBoletos = nullptr;
    TextBox *Text_nu_ba = nullptr;
    QLabel *Label_men_anu = nullptr;
    CommandButton *bt_anular_final = nullptr;
    CommandButton *Bton_NFAB = nullptr;
    CommandButton *Bton_SalirFAB = nullptr;

    QGroupBox *Frame_CobroBoleto = nullptr;
    TextBox *Text_boletoCobro = nullptr;
    QLabel *Label_MCB = nullptr;
    QLabel *Label_PCB = nullptr;
    CommandButton *Boton_Cobrar_Boleto2 = nullptr;
    CommandButton *Command12 = nullptr;
    CommandButton *Command14 = nullptr;

    QGroupBox *Frame5 = nullptr;
    TextBox *Text_buscar = nullptr;
    CommandButton *Command19 = nullptr;
    GrillaDatos *DataGrid2 = nullptr;
    CommandButton *Command17 = nullptr;
    // The search runs when typing pauses, with the text as it then stands.
    Temporizador *Timer_buscar = nullptr;

    QGroupBox *Frame_Modificar = nullptr;
    ComboBox *Combo_grupo = nullptr;
    CommandButton *Bton_busultreg = nullptr;
    TextBox *Text30 = nullptr;
    TextBox *Text4 = nullptr;
    TextBox *Text_nu = nullptr;
    TextBox *Text_nm = nullptr;
    TextBox *Text_nombus = nullptr;
    QList<TextBox *> Text_nvm; // Text_nv1m .. Text_nv7m
    TextBox *Text_monto_enc = nullptr;
    CommandButton *Btn_Sali_Modificar = nullptr;
    CommandButton *bton_reimpboleto = nullptr;
    CommandButton *Command25 = nullptr;

    QGroupBox *Frame_CuadreFinal = nullptr;
    QList<QLabel *> Label_Resultados;
    CommandButton *Command23 = nullptr;

    CommandButton *Boton_Buscar = nullptr;
    CommandButton *boton_cobrar = nullptr;
    CommandButton *Boton_modificar = nullptr;
    CommandButton *Command2 = nullptr;
    CommandButton *Command1 = nullptr;

    Temporizador *Timer1 = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    void construirCaballos();
    void construirAnular();
    void construirCobro();
    void construirOtros();
    void construirBuscar();
    void construirModificar();
    void buscar();
    void listarCentro();
    void cargar(const std::optional<BoletoModificable> &b, bool avisar);
    void buscarModificar(bool porNumero);
    void ultimoRegistro();
    bool teclaPata(int i, int tecla);
    void enterPata(int i);
    void guardarModificacion();
    void reimprimir();
    void abrirFrame(QWidget *frame, int anchoTwips, int altoTwips, QWidget *foco);
    void Timer1_Timer();
    void llenarCentros(ComboBox *combo, bool nombres);
    bool teclaGanadores(int i, int tecla);
    void liquidar(const PasoMacuare &paso);
    void verificarCobro();
    void pagar();
    void verificarAnulacion();
    void anular();

    std::optional<ConsultaCobroMC> m_cobro;         // the last payment check
    std::optional<ConsultaAnulacionMC> m_anulacion; // the last cancellation check
    std::optional<BoletoModificable> m_modificar;    // the ticket the frame loaded
    int m_cabMax = 0; // the highest horse number, as the frame last read it
};

} // namespace macuare
