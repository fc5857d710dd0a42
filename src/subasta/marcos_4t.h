#pragma once

#include "subasta/impresos_4t.h"

#include <QObject>

class QWidget;

namespace subasta {

class TableroRemate;

// The race-report frame's settling buttons of the four-tanda board: "Rpt Por Tickera"
// (Command4), "Rpt Por Tickera Resumido" (Command6) and "Imprimir Rpt Hoja"
// (boton_Impresion), each a setting of the widget-free reports of impresos_4t with the date
// and race the frame gives and the centre's settings the board holds. The watching level
// ("Socio") neither prints nor stores anything.
class ReportesCuatroTandas : public QObject
{
    Q_OBJECT

public:
    ReportesCuatroTandas(TableroRemate &tablero, QWidget *principal);

    void Command4_Click() { reporte(true); }
    void Command6_Click() { reporte(false); }
    void boton_Impresion_Click();
    // "Tickets Clientes": the players' tickets of the frame's race.
    void Command7_Click();

    const SalidaReporte4T &ultimoReporte() const { return m_reporte; }
    const SalidaHoja4T &ultimaHoja() const { return m_hoja; }

    // Builds the frame's reports of a board (the design's hook).
    static void instalar(TableroRemate &tablero, QWidget *ventana);

private:
    void reporte(bool porCaballo);
    QDate fecha() const;
    int carrera() const;
    OpcionesCuatroTandas opciones() const;
    void fallo() const;

    TableroRemate &m_tablero;
    QWidget *m_principal;
    SalidaReporte4T m_reporte;
    SalidaHoja4T m_hoja;
};

} // namespace subasta
