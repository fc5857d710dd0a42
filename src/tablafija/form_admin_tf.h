#pragma once

#include "plataforma/decimal.h"
#include "plataforma/ui/formulario.h"
#include "tablafija/admin_tf.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ComboBox;
class CommandButton;
class Pulsable;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TextBox;

namespace taquilla {
class Frame_Tickets;
class Monitor_Admin;
struct VentaCarrera;
}

namespace tablafija {

// Form_Admin_TF, "ADMINISTRACION DE CARRERAS": the Tabla Fija race administration. The frame
// "VISUALIZAR " shows any race of any date in the 18-row horse grid, whose cells set each
// horse's price of a table, maximum, sale state and withdrawal; under the grid "TOTAL" sums
// the prices and "A PAGAR" holds the prize per winning table. The frame "CARRERA ACTUAL"
// opens ("SI") and closes ("NO") the Tabla Fija sale, switches the prices shown to the
// windows ("MOSTRAR"), opens the result frame "Premio del Caballo" and cancels a ticket by its
// code. The tab "TICKETS" searches the day's tickets, cancels, pays or refunds one of today
// and reprints one. The left column is the live monitor of the race's and the day's sales,
// which also writes each horse's risk into the grid; with quotas per centre the quota column
// ("CUPO") lies over the maximum column for the centre chosen in "HÍPICO"; the message frame
// sends and clears the Tabla Fija windows' message. The rules and SQL live in PreciosTF,
// ResultadoTF and the shared taquilla::CarreraActual, Retiros, Cupos, MensajesAdmin, the
// monitor and the ticket tab with the Tabla Fija rules.
class Form_Admin_TF : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Admin_TF(QWidget *parent = nullptr);
    ~Form_Admin_TF() override;

    static constexpr int Filas = 18;

    // Public procedures of the screen.
    void LIMPIAR();
    void Cargar_CaballosTF();

    // Handlers, by their controls.
    void Combo_Carreras_Click();
    void Combo_Mostrar_Click();
    void Bton_GuardarCambios_Click();  // "SI"
    void Bton_GuardarCambios2_Click(); // "NO"
    void Label_numero_Click(int i);    // withdrawal
    void Label_numero_DblClick(int i); // reinstatement
    void Bton_Bloquear_Click(int i);
    void Bton_Bloquear_DblClick(int i);
    void Text_valor_tf_LostFocus(int i);
    void Text_maxventa_LostFocus(int i);
    void Text_mv_Enter();
    void Text_apagar_LostFocus();
    void Bton_Procesar_Click();
    void Boton_procesar_Click(); // "Procesar"
    void Command12_Click();      // "Salir" of the result frame
    void Command8_Click();       // cancellation by ticket code
    void Command2_Click();       // "Reimprimir"
    void Bton_Salir_Click();
    void Combo11_GotFocus();
    void Combo11_Click();
    void Text_maxventaII_LostFocus(int i);
    void Text_Cupo2_Enter();
    void Image4_Click();   // opens the message frame
    void Command15_Click(); // "Enviar"
    void Image5_Click();   // closes it
    void Image6_Click();   // "Limpiar Mensaje"

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    QWidget *construirMonitor();
    QWidget *construirDerecha();
    QWidget *construirGeneral();
    QWidget *construirGrilla(QWidget *padre);
    QWidget *construirProcesar(QWidget *padre);
    QWidget *construirMensajes(QWidget *padre);
    // Writes each horse's risk for the race the grid shows.
    void mostrarRiesgo(int carrera, const taquilla::VentaCarrera &venta, bool delReloj);
    // The code of the centre named in "HÍPICO"; empty for no centre.
    QString centroCupos();
    int carreraVista() const;
    bool hayCaballo(int i) const;
    bool retirado(int i) const;
    // Sums the price cells into "TOTAL"; nothing when a cell is not a number.
    std::optional<Decimal> recalcularTotal();
    // Shows a prize in "A PAGAR" without storing it.
    void mostrarPremio(const Decimal &premio);
    // Shows and stores the prize; whether it was stored.
    bool guardarPremio(const Decimal &premio);
    enum class PremioTecleado { Guardado, NoEsNumero, Rechazado, SinPermiso, Fallo };
    // Stores a prize typed in "A PAGAR" and not stored yet; one that is not stored stays
    // waiting, so that "Procesar" tries it again.
    PremioTecleado guardarPremioTecleado();
    void retiro(int i, bool retirar);
    void fijarEstado(int i, int estado);
    void cambiarVenta(bool abrir);
    void seguirCarreraActual();
    void pintarVenta(bool abierta);
    // Runs a write: a level that may not act is told so, a failed write ends silently.
    bool escribir(const std::function<void()> &escritura);
    void sinAcceso();

    ConfigAdminTF m_config;
    bool m_premioTecleado = false;
    QList<bool> m_precioTecleado;
    QList<bool> m_cupoTecleado;

public:
    // Controls, by their names.
    QFrame *Frame_Principal = nullptr;
    QHBoxLayout *m_centrado = nullptr;

    // Left column: the live monitor (its own controls, with the status frames Frame5 and
    // Frame6, are Panel_Monitor's).
    QFrame *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QListWidget *Listado = nullptr;
    QListWidget *List_total = nullptr;
    QListWidget *list_resume_diario = nullptr;
    taquilla::Monitor_Admin *Panel_Monitor = nullptr;

    // Right column.
    QGroupBox *Frame7 = nullptr; // "VISUALIZAR "
    ComboBox *Combo1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QGroupBox *Frame_Carrera = nullptr;
    ComboBox *Combo_Carreras = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    CommandButton *Bton_GuardarCambios = nullptr;  // "SI"
    CommandButton *Bton_GuardarCambios2 = nullptr; // "NO"
    QComboBox *Combo_Mostrar = nullptr;
    CommandButton *Bton_Procesar = nullptr;
    CommandButton *Command8 = nullptr;
    CommandButton *Bton_Salir = nullptr;

    // Tabs.
    QTabWidget *SSTab1 = nullptr;
    QWidget *Frame_CAB = nullptr; // GENERAL
    QLabel *Label_caa = nullptr;
    QLabel *Label_tecnico = nullptr;
    QFrame *Frame_Caballo = nullptr;
    QList<QLabel *> Label_numero;
    QList<QLabel *> Label_caballos;
    QList<QLabel *> Label_riesgo;
    QList<QLabel *> Text_ETI_RET;
    QList<TextBox *> Text_valor_tf;
    QList<TextBox *> Text_maxventa;
    QList<QLabel *> Bton_Bloquear;
    QList<TextBox *> Text_IdCaballo;
    QList<TextBox *> Text_retirado;
    QList<TextBox *> Text_estado;
    QList<Pulsable *> m_numeros;
    QList<Pulsable *> m_bloqueos;
    TextBox *Text_Total = nullptr;
    TextBox *Text_apagar = nullptr;
    TextBox *Text_mv = nullptr;
    QFrame *Frame_OpcionTFCupo = nullptr; // the quota column
    QList<TextBox *> Text_maxventaII;
    TextBox *Text_Cupo2 = nullptr;
    QComboBox *Combo11 = nullptr;
    QLabel *Label_hipico = nullptr; // "HÍPICO"
    QLabel *Image4 = nullptr; // "Enviar un Mensaje General"
    QFrame *Frame_Mensaje = nullptr;
    QPlainTextEdit *Text_Mensaje = nullptr;
    CommandButton *Command15 = nullptr; // "Enviar"
    QLabel *Image5 = nullptr;
    QLabel *Image6 = nullptr; // "Limpiar Mensaje"

    // The result frame "Premio del Caballo".
    QFrame *Frame_Procesar = nullptr;
    ComboBox *Combo6 = nullptr;
    QList<TextBox *> Text_datos;
    CommandButton *Boton_procesar = nullptr;
    CommandButton *Command12 = nullptr;

    QFrame *Frame4 = nullptr; // TICKETS
    QFrame *Frame_botones2 = nullptr;
    taquilla::Frame_Tickets *Frame_Tickets = nullptr;
    CommandButton *Command2 = nullptr; // "Reimprimir"
};

} // namespace tablafija
