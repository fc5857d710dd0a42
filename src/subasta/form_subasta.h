#pragma once

#include "plataforma/ui/formulario.h"
#include "subasta/tablero.h"

#include <QList>

#include <vector>

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QMenuBar;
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
    void conectarFila(int i);
    void pintarLook(int tabla, bool hipodromoTambien);
    void pintarEstado(bool abierta, int tabla);
    void bloquear(bool cerrada);
    void cargarTabla(int tabla);
    void recalcularPozo(int tanda);
    void totalDesdePote();

    // Cell handlers.
    void enterPrecio(int fila, int tanda);
    void enterComprador(int fila, int tanda);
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
    QFrame *m_frameTablaCasa = nullptr;
    QFrame *m_frameReporteCarrera = nullptr;
    QFrame *m_frameDiario = nullptr;
    QDateEdit *m_dtpicker1 = nullptr;
    QDateEdit *m_dtpicker2 = nullptr;
    QAction *m_ccc = nullptr;
    Temporizador *m_timer1 = nullptr;
    Temporizador *m_timer2 = nullptr;
};

} // namespace subasta
