#pragma once

#include "subasta/boletos_remate.h"
#include "subasta/dia_impreso.h"
#include "subasta/impresos_remate.h"

#include <QObject>

class QWidget;

namespace subasta {

class MarcosReporteRemate;
class TableroRemate;

// "No se encontro Ningun registro" under " Busqueda ": a race or day without auction rows.
void avisarSinRegistros();

// The ticket printer of every board. Its buttons, pictures and menu entries start their
// printout only while printing is on: with printing off nothing is read, settled, written or
// printed, and the board says so ("La impresión está desactivada: no se liquidó ni se imprimió
// nada...").
void avisarTicketeraApagada();
// Whether printing is on; when it is off, says so.
bool ticketeraActivaOAviso();
// Connects a board's ticket-printer control (a button's clicked, a picture's Click, a menu
// entry's triggered) to its printout behind that check.
template <typename Emisor, typename Senal, typename Receptor>
void conectarTicketera(Emisor *emisor, Senal senal, Receptor *receptor,
                       void (Receptor::*accion)())
{
    QObject::connect(emisor, senal, receptor, [receptor, accion] {
        if (ticketeraActivaOAviso())
            (receptor->*accion)();
    });
}
// The centre a board's settlement takes (its deductions as the board last read them) and
// the header of a board's printout of a race.
CentroRemate centroDelTablero(const TableroRemate &tablero);
EncabezadoImpreso encabezadoDelTablero(const TableroRemate &tablero, const QDate &fecha,
                                       int carrera);
// A race's prize on each table as the board's race reports settle it, with the board's
// settings as it last read them: what its day reports sum (nothing: the race cannot be
// settled, or the board has no rule of its own).
PremioCarreraDia premioDiaDelTablero(const TableroRemate &tablero);
// The same race's gain on each table, likewise.
GananciaCarreraDia gananciaDiaDelTablero(const TableroRemate &tablero);

// The players' tickets of a race on the ticket printer by a board's setting, with the
// messages their outcome calls for: what every board's tickets buttons do.
SalidaBoletos boletosConAviso(const TableroRemate &tablero, const EncabezadoImpreso &e,
                              const BoletosRemate &b);
// The board's pool rule of its first `tandas` tandas, for the prizes on the tickets.
std::vector<ReglaPozo> reglasPozoDelTablero(const TableroRemate &tablero, int tandas);
// A tickets' setting with the prizes the board shows: those of the race's settlement once the
// race has its result, by the board's pool rule before.
BoletosRemate conPremiosDelTablero(const TableroRemate &tablero, BoletosRemate b);
// A day report of the board's centre on the ticket printer, for the date of the day frame,
// with the board's tablazo and auctioneer's percentage as it last read them, and the message
// its outcome calls for: every board's day-report buttons.
SalidaDia diaConAviso(const TableroRemate &tablero, const QDate &fecha, ReporteDia reporte);

// The printout buttons of the two-table report frames and the board's print icon: each one
// a setting of the widget-free printouts of impresos_remate, with the race, date and centre
// the frames and the board give, and the messages their outcome calls for.
class ImpresosReporte : public QObject
{
    Q_OBJECT

public:
    ImpresosReporte(MarcosReporteRemate &marcos, TableroRemate &tablero, QWidget *principal);

    // "Completo" and "Resumido" of each table, and the print icon (the table on screen).
    void Command6_Click() { hoja(hojaCompletaGrande(), false); }
    void Command_rpt_resumido_Click() { hoja(hojaResumidaGrande(), false); }
    void Command10_Click() { hoja(hojaCompletaChica(), false); }
    void Command8_Click() { hoja(hojaResumidaChica(), false); }
    void Image3_Click();
    // "Tickets" of each table.
    void Command7_Click() { boletos(0); }
    void Command9_Click() { boletos(1); }
    // The day reports of each table.
    void Command4_Click() { dia(ReporteDia::DosTablasTG); }
    void Command5_Click() { dia(ReporteDia::DosTablasTP); }

    // What the last sheet settled and printed.
    const SalidaHoja &ultimaHoja() const { return m_ultima; }

private:
    void hoja(const HojaLiquidacion &h, bool delTablero);
    void boletos(int tabla);
    void dia(ReporteDia reporte);
    EncabezadoImpreso encabezado(const QDate &fecha, int carrera) const;

    MarcosReporteRemate &m_marcos;
    TableroRemate &m_tablero;
    SalidaHoja m_ultima;
};

} // namespace subasta
