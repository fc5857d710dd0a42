#pragma once

#include "subasta/dia_impreso.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion_800.h"

#include <QObject>

class ComboBox;
class QDateEdit;
class QWidget;

namespace subasta {

class TableroRemate;

// The report frames and print icon of the 800x600 two-table board: the race sheet ("Imprimir
// Rpt Hoja"), each table's race report on the ticket printer, the players' tickets of each
// table and each table's day report on the ticket printer. Thin: each button is a setting of
// the widget-free printouts and of the race sheet.
class Reportes800 : public QObject
{
    Q_OBJECT

public:
    // Wires the buttons and the icon that the board's window holds.
    Reportes800(TableroRemate &tablero, QWidget *ventana);

    void boton_Impresion_Click();
    void Command6_Click() { ticketera(hoja800(0), false); }
    void Command8_Click() { ticketera(hoja800(1), false); }
    void Image3_Click();
    void Command7_Click() { boletos(0); }
    void Command9_Click() { boletos(1); }
    void Command4_Click() { dia(ReporteDia::Tablero800TG); }
    void Command5_Click() { dia(ReporteDia::Tablero800TP); }

    const SalidaHoja &ultimaHoja() const { return m_hoja; }
    const SalidaHoja800 &ultimaHojaCarrera() const { return m_carrera; }

private:
    int carrera() const;
    QDate fecha() const;
    CentroRemate centro() const;
    EncabezadoImpreso encabezado(const QDate &fecha, int carrera) const;
    // A table's report on the ticket printer: of the frame's race, or (the icon) of the race
    // and date given.
    void ticketera(const HojaLiquidacion &h, bool icono, QDate dia = {}, int numero = 0);
    void boletos(int tabla);
    void dia(ReporteDia reporte);

    TableroRemate &m_tablero;
    ComboBox *m_carreras = nullptr;
    QDateEdit *m_fecha1 = nullptr;
    QDateEdit *m_fecha2 = nullptr;
    SalidaHoja m_hoja;
    SalidaHoja800 m_carrera;
};

// The board's hook: builds the frames' handlers on the board's window.
void reportesTablero800(TableroRemate &tablero, QWidget *ventana);

} // namespace subasta
