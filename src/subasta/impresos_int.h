#pragma once

#include "subasta/dia_impreso.h"
#include "subasta/impresos_remate.h"
#include "subasta/liquidacion_dos_tablas.h"

#include <QObject>

class QWidget;

namespace subasta {

class TableroRemate;

// The international board's race printouts: the race frame's settlement reports of each table
// ("Rpt Por Tickera", "Por Tickera Resumido"), its race sheet ("Imprimir Rpt Hoja") and the
// board's print icon. Each one a setting of the widget-free printouts and sheet, with the race,
// date and centre the frame and the board give, and the messages their outcome calls for.
class ImpresosINT : public QObject
{
    Q_OBJECT

public:
    ImpresosINT(TableroRemate &tablero, QWidget *principal);

    void Command6_Click() { reporte(0, true); }
    void Command10_Click() { reporte(1, true); }
    void Command_rpt_resumido_Click() { reporte(0, false); }
    void Command8_Click() { reporte(1, false); }
    // The big table of the configuration's current race, whatever race the board shows.
    void Image3_Click();
    void boton_Impresion_Click();
    // "Tickets TG" and "Tickets TP": the players' tickets of each table.
    void Command7_Click() { boletos(0); }
    void Command9_Click() { boletos(1); }
    // The day frame's reports of each table on the ticket printer.
    void Command4_Click() { dia(ReporteDia::InternacionalTG); }
    void Command5_Click() { dia(ReporteDia::InternacionalTP); }

    const SalidaHoja &ultimaHoja() const { return m_ultima; }
    const SalidaHojaCarrera &ultimaHojaCarrera() const { return m_hoja; }

private:
    void reporte(int tabla, bool completo);
    void boletos(int tabla);
    void imprimir(const HojaLiquidacion &h, const ReglaDosTablas &regla, const QDate &fecha,
                  int carrera);
    int carreraElegida() const;
    QDate fechaElegida() const;
    CentroRemate centro() const;
    bool redondear() const;
    bool marcas() const;
    void dia(ReporteDia reporte);

    TableroRemate &m_tablero;
    QWidget *m_principal;
    SalidaHoja m_ultima;
    SalidaHojaCarrera m_hoja;
};

// Puts the printouts on the board's frames and icon (the design's hook).
void instalarImpresosINT(TableroRemate &tablero, QWidget *principal);

} // namespace subasta
