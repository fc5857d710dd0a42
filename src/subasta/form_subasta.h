#pragma once

#include "plataforma/ui/formulario.h"
#include "subasta/tablazo.h"
#include "subasta/tablero.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QList>

#include <functional>

#include <vector>

class QAction;
class QDateEdit;
class QFrame;
class QLineEdit;
class QLabel;
class QMenuBar;
class ComboBox;
class Temporizador;
class TextBox;

namespace subasta {

// The auction board screen. One design of it serves every board; its settings (DisenoTablero)
// give the rows, tandas, tables, columns and colours, and the screen's name.
// The grid's rows are one per horse of the race in race-card order; each cell is written
// through to the race's auction row the moment it is left.
class Form_Subasta : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Subasta(const DisenoTablero &diseno, QWidget *parent = nullptr);
    ~Form_Subasta() override;

    TableroRemate &tablero() { return m_tablero; }

    // The board's procedures.
    void Cuadrar();
    void CargarCarrera();
    void CargarCarreraTablita();
    void MostrarCarrera(const std::vector<FilaRemate> &filas);
    void Act_Remate();
    void LIMPIAR();
    void LimpiarTG();
    void LimpiarTP();
    void Calcular();
    void Calcular_Tabla1();
    void Calcular_Tabla2();

    // Menu commands and controls around the grid.
    void cpm_Click();          // commission change
    void cal_menu_Click();     // calculator
    void dupli_menu_Click();   // every horse to the house
    void ammmenu_Click();      // minimum pay-out
    void tablazo_menu_Click();
    void Command11_Click();    // "Jugar"
    void Command12_Click();    // "VAL"
    void Btn_Left_Click();
    void Btn_Right_Click();
    void menu_vac_Click();     // previous race
    void vvc_Click();          // current race
    void ac_menu_Click();      // open a future race
    void Combo_Hipodromo_GotFocus();
    void Combo_Hipodromo_Click();
    void Bton_AbriC_Click();
    void Label_numero_Click(int i);
    void Label_numero_DblClick(int i);
    void Label2_Click();       // round the race total
    void Timer2_Timer();       // message banner poll
    void Image5_Click();       // close the banner
    void db_remate_Click();    // doubling the race's pot
    // A command of the design's own (DisenoTablero::comandosExtra), by its name.
    void comandoExtra(const QString &nombre);

private:
    // The screen's background while the centre's message is up, or the board's again.
    void fondoDelMensaje(bool mensaje);
    // A command changed the stored pot of a race: the race on screen shows it at once.
    void poteCambiado(int carrera, const QString &fecha = {});
    // The report frames' date follows the board's operating date when the board moves to a
    // new one; a date the user chose in a frame stays.
    void seguirFechaReportes();

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    struct Fila
    {
        QLabel *numero = nullptr;
        QLabel *caballo = nullptr;
        std::vector<TextBox *> precio;
        std::vector<TextBox *> comprador;
        TextBox *etiqueta = nullptr; // Text_ETI_RET, over the row
        TextBox *id = nullptr;
        TextBox *retirado = nullptr;
        TextBox *invalidado = nullptr;
        TextBox *tablacasa = nullptr;
    };

    void construir();
    void construirMenus(QMenuBar *barra);
    void disponer();
    QFont fuenteRol(const QString &rol) const;
    void construirMarcos();
    // What the design itself lays out: its menus, its report frames' buttons, the cover of a
    // table's missing columns, its controls' names; the automatic fills and buyer rule.
    void aplicarMenusDiseno(QMenuBar *barra);
    void construirReportesDiseno();
    void construirCubierta(int filaTotales);
    void aplicarNombresDiseno();
    void aplicarFilasYFuentes();
    void aplicarLlenados(int fila, int tanda, bool comprador);
    QString compradorTrasEnter(int tanda, QString texto) const;
    QFrame *marcoDiseno(const QString &nombre, int anchoTwips, int altoTwips);
    void celdaEscribible(TextBox *celda, std::function<bool()> escribir);
    void recordar(const QLineEdit *celda);
    void recordarTodo();
    void guardarCelda(const QLineEdit *celda);
    void guardarCeldaActiva();
    // The 10-second refresh: follows the configuration's race and date.
    void refrescar();
    // After a cell that stored nothing: the board shows what is stored.
    void mostrarLoGuardado();
    void construirImagenes(int fila, int columnas);
    void irACarrera(int carrera, bool cuadrarPrimero);
    void conectarFila(int i);
    // The board's background (the form's and the main frame's) and the text on it.
    void pintarFondoTablero(const QColor &color);
    void pintarLook(int tabla, bool hipodromoTambien);
    void pintarEstado(bool abierta, int tabla, bool carga = false);
    void bloquear(bool cerrada);
    void cargarTabla(int tabla);
    // The race card's withdrawal marks, row by row, on the rows on screen.
    void marcarRetirados(const std::vector<int> &retirados);
    std::vector<QString> precios(int tanda) const;
    void recalcularPozo(int tanda);
    void totalDesdePote();

    // Cell handlers.
    void enterPrecio(int fila, int tanda);
    void enterComprador(int fila, int tanda);
    void moverTrasComprador(int fila, int tanda);
    void cambioPrecio(int fila, int tanda);
    void cambioComprador(int fila, int tanda);
    void cambioRetirado(int fila);
    void cambioInvalidado(int fila);
    bool flecha(int fila, int columna, int tecla);
    void enfocar(const Celda &celda);
    void mostrarOverlay(int fila, const QString &texto, const QColor &color);
    qint64 idFila(int fila) const;
    bool marcado(const TextBox *caja) const;

    const DisenoTablero &m_diseno;
    TableroRemate m_tablero;

    QFrame *m_principal = nullptr;
    std::vector<Fila> m_filas;
    std::vector<TextBox *> m_totales; // text_total_t1, ...
    TextBox *m_pote = nullptr;
    TextBox *m_totalTabla = nullptr;
    QList<QLabel *> m_pintables; // the labels that take the table's look
    QLabel *m_barner1 = nullptr;
    QLabel *m_ec = nullptr;
    QLabel *m_carrera = nullptr;
    QLabel *m_hipodromo = nullptr;
    QLabel *m_estado = nullptr;
    QLabel *m_tablita = nullptr;
    QLabel *m_sinRemate = nullptr;
    // Each write-through cell's way to store itself, and its text as the board last loaded
    // or stored it: a cell is written when left only if its text changed.
    QHash<const QLineEdit *, std::function<bool()>> m_escritura;
    QHash<const QLineEdit *, QString> m_guardado; // why the grid takes no bid: the race has no rows here
    QFrame *m_frameTablaCasa = nullptr;
    QFrame *m_cubierta = nullptr; // Frame_P
    QFrame *m_frameReporteCarrera = nullptr;
    QFrame *m_frameDiario = nullptr;
    QDateEdit *m_dtpicker1 = nullptr;
    QDateEdit *m_dtpicker2 = nullptr;
    QDate m_fechaReportes; // the board's date the report frames were last set to
    QAction *m_ccc = nullptr;
    Temporizador *m_timer1 = nullptr;
    Temporizador *m_timer2 = nullptr;
    Temporizador *m_timer3 = nullptr;
    Temporizador *m_timer4 = nullptr;
    Temporizador *m_timer5 = nullptr;
    QFrame *m_frameOpenRace = nullptr;
    ComboBox *m_comboHipodromo = nullptr;
    ComboBox *m_comboCarrera = nullptr;
    QFrame *m_frameTablazo = nullptr;
    QLabel *m_tituloTablazo = nullptr;
    QList<QLabel *> m_caballosTablazo;
    QFrame *m_frameWin = nullptr;
    QLabel *m_ganadorTablazo = nullptr;
    SorteoTablazo m_sorteo;
    QFrame *m_frameMensaje = nullptr;
    TextBox *m_textoAtencion = nullptr;
    QLabel *m_textoMensaje = nullptr;
};

} // namespace subasta
