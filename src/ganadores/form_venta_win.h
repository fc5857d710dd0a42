#pragma once

#include "taquilla/frame_cobro.h"
#include "taquilla/frame_cuadre.h"
#include "taquilla/frame_listados.h"
#include "ganadores/venta.h"
#include "plataforma/ui/formulario.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CommandButton;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class Temporizador;
class TextBox;

namespace ganadores {

// Form_Venta_WIN, "GANADORES": the ticket window's screen for the Ganadores bet. The seller
// types a stake and a horse (in racecourse mode the racecourse buttons choose the racecourse
// and the race box holds its lowest open race) and presses the process button; the sale's
// rules live in VentaGanadores, this window only gathers what its boxes hold, shows the answer
// and prints the ticket.
class Form_Venta_WIN : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Venta_WIN(QWidget *parent = nullptr);
    ~Form_Venta_WIN() override;

    // The window state the sale reads.
    struct Estado
    {
        int Venta_unidad = 0;          // 1 = the amount box takes money
        int Venta_hipodromo = 0;
        QString Venta_hipodromo_nombre;
        QString Venta_mac;
        bool Venta_con_cliente = false;
        int Venta_tipo_cliente = 0;
        QString Venta_caballo;
        int Venta_retirado = 0;
        int Venta_estado = 0;
        Decimal Venta_apuesta_max;
        int Venta_tipo_cupo = 0;
        Decimal Venta_monto;
        Decimal Venta_valor_unidad = 1; // money per unit when the horse was looked up
        Decimal Venta_valor_ganador;    // `valor_ganador` when the horse was looked up
    };
    const Estado &estado() const { return m_estado; }

    // Public procedures of the window.
    void LIMPIAR();
    void Cuadrar();
    void Limpiar_tablas();
    void MostrarCC();
    void MostrarFrameClave();
    // Fills `Listado` of `Frame_venta` with the units sold per horse of the current race.
    void Calcular_VentasCaballos();

    // MD1.bin, the sale unit of this station.
    static QString rutaMD1();

    // The racecourse buttons, the race column and the board hold this many.
    static constexpr int Hipodromos = 7;
    static constexpr int Carreras = 21;
    static constexpr int Caballos = 16;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    void Timer1_Timer();
    void Bton_Hipodromos_Click(int indice);
    void Command4_Click();
    void Boton_Procesar_Click();
    void Text_Monto_Enter();
    void mostrarMonto(const Decimal &monto);
    void Text_caballo_Enter();
    void Text_cliente_Enter();
    void Text_Clave_Enter();
    void nuevaJugadaMenu();
    void abrirCobro();
    void anular_boleto_menu_Click();
    void cambiarUnidad(int unidad);
    void cambiarA(const QString &pantalla);
    void mostrarFrameEnPrincipal(QWidget *frame, int anchoTwips, int altoTwips);
    void falloVenta(const QString &texto = {});
    QString resolverVenta(ResultadoVenta &r);
    void venta_Vendido(const BoletoVendido &b, bool autorizada);
    void fijarEstadoCarrera(int ventaGanadores, int carrera);
    void enfocarEntrada();
    void reconectar();
    VentaGanadores &venta();

    Estado m_estado;
    std::unique_ptr<VentaGanadores> m_venta;
    std::optional<DatosBoleto> m_pendiente; // the play waiting for the authorisation code
    QString m_pendienteHipodromo;

public:
    // Controls, by their names.
    QMenuBar *menuBar = nullptr;
    QAction *mc_menu_opciones = nullptr;
    QAction *nv_menu_opciones = nullptr;
    QAction *cobrar_menu_opciones = nullptr;
    QAction *clientes_menu_opciones = nullptr; // "Modulo Clientes" (F9)
    QAction *jmbs = nullptr;
    QAction *jugadabsf = nullptr;
    QAction *tpt_menu_opciones = nullptr;
    QAction *anular_boleto_menu = nullptr;

    QFrame *Frame_principal = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_estado = nullptr;
    QList<QPushButton *> Bton_Hipodromos;
    QFrame *FrameCarreras = nullptr;
    QLabel *Label23 = nullptr;
    QList<QFrame *> Frame_Gan;
    QList<QLabel *> LabelCarreras;

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1_0 = nullptr;
    TextBox *Text_carrera = nullptr; // Text_datos_V1(0)
    TextBox *Text_caballo = nullptr; // Text_datos_V1(2)
    TextBox *Text_cliente = nullptr;
    TextBox *Text_Monto = nullptr;
    QLabel *Label3_cliente = nullptr; // Label3(1)
    QLabel *Label_cliente = nullptr;
    QLabel *Label_tipomoneda = nullptr;
    QLabel *Label_Monto = nullptr;
    QLabel *Label_caballo = nullptr;
    QLabel *Label_Retirado = nullptr;
    CommandButton *Command4 = nullptr;
    CommandButton *Boton_Procesar = nullptr;
    QFrame *Frame_Clave = nullptr;
    TextBox *Text_Clave = nullptr;
    QLabel *Label_cab = nullptr;
    QLabel *Label_win = nullptr;

    CommandButton *boton_informacion = nullptr;
    CommandButton *boton_cobrar = nullptr;
    CommandButton *Boton_Buscar = nullptr;
    CommandButton *boton_cuadrefinal = nullptr;
    CommandButton *boton_pantallacliente = nullptr;
    CommandButton *boton_salir = nullptr;

    QLabel *Label_Mensaje = nullptr;
    // Shown while the window waits for the server or checks an operation's outcome.
    QLabel *Label_Espera = nullptr;
    QLabel *Label_administrador = nullptr;
    QLabel *Label_tecnico = nullptr;

    QFrame *Frame_Valores = nullptr;
    QLabel *Label_Carrera = nullptr;
    QLabel *Image2 = nullptr;
    QList<TextBox *> Text_NCaballo;
    QList<TextBox *> Text_Caballo;
    taquilla::FrameVentaCarrera *Frame_venta = nullptr;
    QListWidget *Listado = nullptr;
    QLabel *Image1 = nullptr;
    taquilla::FrameCobroBoleto *Frame_CobroBoleto = nullptr;
    taquilla::FrameVentasPagos *Frame5 = nullptr;
    taquilla::FrameCuadreFinal *Frame_CuadreFinal = nullptr;
    QFrame *Frame2 = nullptr;
    QList<QLabel *> Label_info;
    CommandButton *BtonCerrarFramVB = nullptr;

    Temporizador *Timer1 = nullptr;
};

} // namespace ganadores
