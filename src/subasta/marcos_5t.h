#pragma once

#include "subasta/dia_impreso.h"
#include "subasta/impresos_5t.h"

#include <QDate>
#include <QObject>

class ComboBox;
class QDateEdit;
class QWidget;

namespace subasta {

class TableroRemate;

// The five-tanda board's race report frame: its race box and the settling buttons ("Imprimir
// Rpt Hoja", "Rpt Por Tickera", "Resumido Con Totales", "Resumido sin Totales", "A Repartir"),
// each a call of the widget-free printouts of impresos_5t with the race, date and centre the
// frame and the board give.
class ReportesCarrera5T : public QObject
{
    Q_OBJECT

public:
    ReportesCarrera5T(TableroRemate &tablero, QWidget *ventana);

    void boton_Impresion_Click();
    void Command6_Click() { reporte(Variante5T::PorTickera); }
    void Command4_Click() { reporte(Variante5T::ConTotales); }
    void Command5_Click() { reporte(Variante5T::SinTotales); }
    void Command8_Click() { reporte(Variante5T::ARepartir); }
    // "Rpt Tickets": the players' tickets of the frame's race; "Tickets Clientes" (F7): of
    // the configuration's current race, its prizes by the board's pool rule.
    void Command7_Click();
    void tc_menu_Click();
    // The day frame's reports on the ticket printer, with and without the race blocks.
    void Command9_Click() { dia(ReporteDia::CincoTandas); }
    void Command10_Click() { dia(ReporteDia::CincoTandasResumido); }

    // The race the frame asks for: the number at the start of the race box (0: none).
    int carreraElegida() const;
    QDate fechaCarrera() const;

    // What the last button settled.
    const Salida5T &ultima() const { return m_ultima; }

private:
    void reporte(Variante5T variante);
    PeticionCarrera5T peticion() const;
    void dia(ReporteDia reporte);

    TableroRemate &m_tablero;
    QWidget *m_ventana;
    QDateEdit *m_fecha = nullptr;
    ComboBox *m_carreras = nullptr;
    Salida5T m_ultima;
};

} // namespace subasta
