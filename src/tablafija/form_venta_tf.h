#pragma once

#include "taquilla/frame_cobro.h"
#include "taquilla/frame_listados.h"
#include "plataforma/ui/formulario.h"
#include "tablafija/cuadre_tf.h"
#include "tablafija/venta_tf.h"

#include <QList>
#include <QString>

class CommandButton;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class Temporizador;
class TextBox;
class QVBoxLayout;

namespace tablafija {

// Form_Venta_TF, "TABLA FIJA": the ticket window's screen for Tabla Fija. The seller types
// the number of tables and the horse (and a client code where the installation uses them)
// and presses the process button; the sale's rules live in VentaTablaFija, the payment, the
// lists and the day summary in the shared frames of the sale windows.
class Form_Venta_TF : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Venta_TF(QWidget *parent = nullptr);
    ~Form_Venta_TF() override;

    // Anulacion_Permitida: one cancellation of the last ticket after each sale, payment or
    // summary print; it belongs to the program's run, not to one load of the window.
    static int Anulacion_Permitida;

    // Public procedures of the window.
    void LIMPIAR();
    void Cuadrar();
    void Limpiar_tablas();
    void VerificarEstatus();
    void Totalizar_Dia();

    // The window's racecourse name, set by `Command4`.
    const QString &nombreHipodromo() const { return m_nombreHipodromo; }

    static constexpr int Caballos = 14;

protected:
    void Form_Load() override;
    bool Form_Unload() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construirMenu(QVBoxLayout *raiz);
    void construir(QVBoxLayout *raiz);
    void Timer1_Timer();
    void mostrarEstado(const ConfigVentanaTF &c);
    void nuevaJugada(bool desdeBoton);
    void boton_procesar_Click();
    void Text_cliente_Enter();
    void Text_datos_Enter(int indice);
    void Anulacion_tf_Click();
    void cambiarA(const QString &pantalla);
    // Whether the session's level may switch to that sale window from here.
    static bool nivelPermite(const QString &pantalla);
    void falloVenta(const QString &texto = {});
    bool resolverIncierto(ResultadoVentaTF &r);

    int m_clienteHabilitado = 0;
    int m_cabMax = 0;
    QString m_nombreHipodromo;
    // The mark of a cancellation whose answer was lost and could not be found out.
    QString m_anulacionDudosa;

public:
    // Controls, by their names.
    QMenuBar *menuBar = nullptr;
    QAction *win_menu_opciones = nullptr;
    QAction *mc_menu_opciones = nullptr;
    QAction *nv_menu = nullptr;
    QAction *co_menu_op = nullptr;
    QAction *rpt_menu_tsq = nullptr;
    QAction *Anulacion_tf = nullptr;

    QFrame *Frame_principal = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_estado = nullptr;
    QLabel *Label_Mensaje = nullptr;
    QLabel *Label_administrador = nullptr;
    QLabel *Label_tecnico = nullptr;

    QGroupBox *Frame1 = nullptr;
    QLabel *Label_codcliente = nullptr;
    TextBox *Text_cliente = nullptr;
    QLabel *Label_cliente = nullptr;
    TextBox *Text_Monto = nullptr;
    QList<TextBox *> Text_datos_V1; // 0: race, 1: horse
    CommandButton *boton_procesar = nullptr;
    CommandButton *Command4 = nullptr;

    QFrame *Frame_Valores = nullptr;
    QList<TextBox *> Text_NCaballo;
    QList<TextBox *> Text_Caballo;
    QList<TextBox *> Text_Valor;
    TextBox *Text_Total_Dinm = nullptr;
    QLabel *Label_Carrera = nullptr;
    CommandButton *Image1 = nullptr;

    CommandButton *boton_pantallacliente = nullptr;
    CommandButton *Boton_Buscar = nullptr;
    CommandButton *boton_cobrar = nullptr;
    CommandButton *boton_cuadrefinal = nullptr;
    CommandButton *boton_salir = nullptr;

    taquilla::FrameCobroBoleto *Frame_CobroBoleto = nullptr;
    taquilla::FrameVentasPagos *Frame5 = nullptr;
    FrameCuadreTF *Frame_CuadreFinal = nullptr;

    Temporizador *Timer1 = nullptr;
    Temporizador *Timer_Tablas = nullptr;
    Temporizador *Timer_Activo = nullptr;
};

} // namespace tablafija
