#pragma once

#include "subasta/reportes_remate.h"

#include <QObject>
#include <QString>

class CommandButton;
class ComboBox;
class ListView;
class QDateEdit;
class QFrame;
class QWidget;

namespace subasta {

class TableroRemate;

// The race a report frame's race box names: its leading number (0 when it has none).
int carreraDelTexto(const QString &texto);

// The report frames of an auction board: the race report frame (date, race and one column
// of buttons per table), the day report frame and the on-screen report frame with its three
// lists. Their buttons and captions come from the board's design; the settlement and the
// day's sums are the widget-free ones of reportes_remate.
class MarcosReporteRemate : public QObject
{
    Q_OBJECT

public:
    // The board's frames, as the board made them (hidden), and its two date pickers.
    struct Marcos
    {
        QFrame *principal = nullptr;      // Frame_principal
        QFrame *reporteCarrera = nullptr; // Frame_ReporteCarrera
        QFrame *diario = nullptr;         // Frame_Diario
        QFrame *reporte = nullptr;        // Frame_Reporte
        QDateEdit *fecha1 = nullptr;      // DTPicker1
        QDateEdit *fecha2 = nullptr;      // DTPicker2
    };

    MarcosReporteRemate(TableroRemate &tablero, const Marcos &marcos, QObject *parent);

    // "Visualizar" of the big table (boton_Impresion) and of the small one (Command14):
    // settle the race and show one table's runners and totals.
    void boton_Impresion_Click() { visualizar(0); }
    void Command14_Click() { visualizar(1); }
    // "Visualizar" of the day report.
    void Command3_Click();

    void Limpiar_ListView1();
    void Limpiar_ListView2();
    void Limpiar_ListView3();

    // The race and the date the race report frame asks for.
    int carreraElegida() const;
    QDate fechaCarrera() const;
    QDate fechaDia() const;

    // A button of the frames by its control name (nullptr when the design has none).
    CommandButton *boton(const QString &nombre) const;

    // What the last race settlement and day report found (for the printouts).
    const LiquidacionCarrera &liquidacion() const { return m_liquidacion; }
    const ReporteDiaRemate &reporteDia() const { return m_dia; }
    // The centre and options a settlement of the board takes now.
    CentroRemate centro() const;
    OpcionesCarreraRemate opciones() const;

private:
    void construirCarrera();
    void construirDiario();
    void construirReporte();
    CommandButton *nuevoBoton(const QString &nombre, QWidget *padre);
    QString caption(const QString &nombre, const QString &otro = {}) const;
    const EntradaMenu *entrada(const QString &nombre) const;
    void visualizar(int tabla);
    void mostrarReporte();

    TableroRemate &m_tablero;
    Marcos m_marcos;
    ComboBox *m_carreras = nullptr;
    ListView *m_lista1 = nullptr;
    ListView *m_lista2 = nullptr;
    ListView *m_lista3 = nullptr;
    LiquidacionCarrera m_liquidacion;
    ReporteDiaRemate m_dia;
};

} // namespace subasta
