#pragma once

#include "subasta/boletos_remate.h"
#include "subasta/dia_impreso.h"
#include "subasta/impresos_3t.h"

#include <QObject>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace odbc {
class Conexion;
}

namespace subasta {

class TableroRemate;

// The three-tanda board's race printout buttons in its race report frame, each one a setting
// of the widget-free printouts of impresos_3t, with the date, race and centre the frame and
// the board give, and the messages their outcome calls for. A watching level ("Socio")
// prints and stores nothing.
class Reportes3T : public QObject
{
    Q_OBJECT

public:
    Reportes3T(QWidget &ventana, TableroRemate &tablero);

    // The small table's "Por Tickera" and "Por Tickera Resumido", the big table's "Por
    // Tickera " and "Por Tickera Resumido".
    void Command10_Click() { reporte(reporteChica3T(true)); }
    void Command11_Click() { reporte(reporteChica3T(false)); }
    void Command6_Click() { reporte(reporteGrande3T(true)); }
    void Command_rpt_resumido_Click() { reporte(reporteGrande3T(false)); }
    // "A Repartir" of the small table and of the big one.
    void Command4_Click();
    void Command8_Click();
    // "Por Hoja Grande" of the big table, and of both tables: the sheet in the report viewer.
    void boton_Impresion_Click();
    void Command12_Click();
    // The players' tickets of the small table (" Tickets") and of the big one ("Tickets").
    void Command5_Click();
    void Command7_Click();
    // The day frame's reports on the ticket printer: the small table race by race, each
    // table's totals only, the big table race by race.
    void Command13_Click() { dia(ReporteDia::TresTandasTP); }
    void Command14_Click() { dia(ReporteDia::TresTandasResumidoTG); }
    void Command15_Click() { dia(ReporteDia::TresTandasResumidoTP); }
    void Command9_Click() { dia(ReporteDia::TresTandasTG); }

    // What the last button settled and printed.
    const SalidaRemate3T &ultima() const { return m_ultima; }

private:
    PeticionRemate3T peticion() const;
    void reporte(const Reporte3T &r);
    void reparto(const Tabla3T &tabla, const QString &titulo);
    // The local report database for a sheet (nothing for the watching level, or when it
    // cannot be reached, which is said), and what a failed sheet says.
    odbc::Conexion *bdLocalDeLaHoja() const;
    void falloHoja(bool local) const;
    void boletos(const BoletosRemate &b);
    void dia(ReporteDia reporte);

    TableroRemate &m_tablero;
    QDateEdit *m_fecha = nullptr;    // DTPicker1
    QComboBox *m_carreras = nullptr; // Combo_Carreras
    SalidaRemate3T m_ultima;
    QDateEdit *m_fechaDia = nullptr; // DTPicker2
};

} // namespace subasta
