#pragma once

#include "gerencia/monitor_gerencia.h"
#include "plataforma/ui/formulario.h"
#include "taquilla/refresco_panel.h"

#include <QList>
#include <QString>

class ComboBox;
class CommandButton;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class TextBox;
class Pulsable;

namespace ganadores {
class Frame_Condicionados;
class Frame_Descargas;
class Frame_Remate;
}

// The manager screens: the centre console `Form_Geren_Ganadores` and the subgroup desk
// `Form_Gerencia_Grupos`, one design with the scope and the differences as settings. Each tab
// is a frame; the tab "Venta" carries the live per-horse panel with its refresh, the others
// are the places the console's later operations fill.
namespace gerencia {

class CuadreGerencia;
class ParametrosGerencia;
class CuposPantalla;
class MarcoBoletos;
class MensajeSala;

struct Pestana
{
    const char *caption; // UTF-8
    const char *marco;   // the tab's frame
};

struct AjustesConsola
{
    const char *nombre;
    const char *caption; // UTF-8
    Variante variante;
    QList<Pestana> pestanas;
    int pestanaInicial; // shown on opening, without the tab switch's reaction
};

// The settings of each screen.
const AjustesConsola &ajustesConsola();
const AjustesConsola &ajustesMesa();

class ConsolaGerencia : public Formulario
{
    Q_OBJECT

public:
    explicit ConsolaGerencia(const AjustesConsola &ajustes);

    static constexpr int Lineas = taquilla::panel_caballos::Lineas;

    // The tab's frame by its name ("Frame8" is "Cuadre Caja").
    QWidget *marco(const QString &nombre) const;

    void Limpiar_ListView1();
    void Boton_Actualizar_Click();
    void Timer1_Timer();
    void Frame_Timer_Click();
    void Frame_Timer_DblClick();
    void SSTab1_Click(int pestana);
    void Combo_Carreras_Change();
    void Combo_Carreras_Click();
    void Combo_Taquilla_GotFocus();

    const MonitorGerencia &monitor() const { return m_monitor; }
    // The ticket visibility option the load read (the ticket searches use it).
    int visualBoletos() const { return m_visualBoletos; }

    QFrame *Frame_Principal = nullptr;
    QTabWidget *SSTab1 = nullptr;
    taquilla::RefrescoPanel *refresco = nullptr;
    QFrame *Frame_Timer = nullptr;
    Pulsable *pulsaTimer = nullptr;
    CommandButton *Boton_Actualizar = nullptr;
    CommandButton *boton_salir = nullptr;
    ComboBox *Combo_Taquilla = nullptr;
    ComboBox *Combo_Carreras = nullptr;
    QLabel *Label_Carrera = nullptr;
    QLabel *Label_estado = nullptr;
    QLabel *Label_Mensaje = nullptr;
    QLabel *Label_administrador = nullptr;
    QLabel *Label_tecnico = nullptr;
    QFrame *Frame2 = nullptr;
    QList<TextBox *> Text_Etiqueta; // by index: 0-3 headings, 5 the total line (4 is unused)
    QList<TextBox *> Text_NCaballo;
    QList<TextBox *> Text_Caballo;
    QList<TextBox *> Text_Win;
    QList<TextBox *> Text_MontoBsf;
    QList<TextBox *> Text_Cupo;
    QList<CommandButton *> Bton_Bloquear;
    QLabel *Label_Cupo = nullptr;
    TextBox *Text_Total_Ganadores = nullptr;
    TextBox *Text_TotalBs = nullptr;
    // Ticket cancellation controls, shown by the centre's switch.
    CommandButton *Command10 = nullptr; // console only
    CommandButton *Command11 = nullptr;
    QGroupBox *Frame_EliminarBoletos = nullptr;
    QLabel *Label9 = nullptr;
    TextBox *Text_anular = nullptr;
    CommandButton *Command1 = nullptr; // "Anular Tabla Fija", tab "Tabla Fija"
    CommandButton *Command5 = nullptr; // "Salir", tab "Tabla Fija"
    // Tab "Cuadre Caja": what the live refresh keeps on the current race.
    QLabel *Label_carrera2 = nullptr;
    QLabel *Label_estado2 = nullptr;
    ComboBox *Combo_Carreras2 = nullptr;
    CuadreGerencia *cuadre = nullptr; // the till balance of the tab "Cuadre Caja"
    // The ticket searches of the tabs "Boletos" and "Tabla Fija".
    MarcoBoletos *boletos = nullptr;
    MarcoBoletos *boletosTablaFija = nullptr;
    // The date pickers of the other tabs, set to the operating date on opening.
    QList<QDateEdit *> fechas;
    // The column beside the panel where the tab "Venta" takes its operations (quotas, day
    // totals, room message, lay-offs).
    QVBoxLayout *columnaVenta = nullptr;
    // The tab "Parametros".
    ParametrosGerencia *parametros = nullptr;
    // The quota actions and the day totals of the tab "Venta".
    CuposPantalla *cuposPantalla = nullptr;
    // The tab "Condicionados"; the lay-off frame over the first tab, the picture that opens
    // it, and the tab "Descargas".
    ganadores::Frame_Condicionados *condicionados = nullptr;
    QLabel *Image11 = nullptr;
    QFrame *Frame_Descagas = nullptr;
    ganadores::Frame_Descargas *descargas = nullptr;
    // The auction grid of the tab "Subasta" and the room message (the console only).
    ganadores::Frame_Remate *subasta = nullptr;
    MensajeSala *mensajeSala = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void construir();
    QWidget *construirVenta(QWidget *pagina);
    QFrame *construirPanel(QWidget *padre);
    void construirCuadre(QWidget *pagina);
    void construirTablaFija(QWidget *pagina);
    QDateEdit *fecha(const QString &nombre, QWidget *pagina);
    void cargar();
    void refrescar(Camino camino);
    void pintarEstado(int ventaGanadores);
    void mostrarMensaje(const QString &mensaje);
    void ponerCupos(const Diferencias &d, const QString &centro);

    const AjustesConsola &m_ajustes;
    MonitorGerencia m_monitor;
    QHBoxLayout *m_centrado = nullptr;
    int m_visualBoletos = 0;
    bool m_fijandoCarrera = false;
    // The texts the screen itself last put into the race choosers: while a chooser still holds
    // it, the refresh moves it on with the current race; a race the user picked stays.
    QString m_carreraPuesta;
    QString m_inicialPuesta;
};

void registrarPantallas();

} // namespace gerencia

void registrarPantallasGerencia();
