#pragma once

#include "subasta/dia_remate.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QDateEdit;
class QWidget;

namespace odbc {
class Conexion;
}

namespace subasta {

class TableroRemate;

// The local report database of the session, connected first when the session has none (the
// auctioneer of a two-table centre logs in without it). Nothing when it cannot be reached.
odbc::Conexion *bdLocalDeSesion();
// The same, saying when it cannot be reached: "No se pudo conectar con la base de datos local
// de reportes: " and `queNo`, what was not done.
odbc::Conexion *bdLocalOAviso(const QString &queNo);

// Shows a sheet just prepared in the report viewer as report `reporte`: a viewer still open
// with an earlier report is closed first, so that it reads the new one. Its money takes the
// centre's format.
void mostrarHoja(int reporte);
// The same for a sheet of a board: its money takes the board's money format, the one of
// its TOTAL A PAGAR when the board fixes "$#,##0.00" (the international board), otherwise
// the centre's.
void mostrarHojaDelTablero(const TableroRemate &tablero, int reporte);

// Why a board's race sheet was not prepared, as the board tells it.
enum class HojaNoPreparada {
    Servidor,      // the central server refused the settlement: nothing kept
    Local,         // the local report database refused the sheet: nothing kept
    LocalLiquidada // the local report database refused the sheet after the settlement
};
// Tells it; after a refusal of the central server the board's connection is renewed.
void avisarHojaNoPreparada(const TableroRemate &tablero, HojaNoPreparada causa);

// The day sheet button of a board's day frame ("Imprimir Rpt Hoja", "Imprimir"): stages the
// day of the frame's date (DTPicker2) by the board's rules and shows it in the report viewer,
// report 10 or 4 ("Formato 1", Check1, asks for 4). Thin: the figures and the staging are
// prepararHojaDia's.
class HojaDiaTablero : public QObject
{
    Q_OBJECT

public:
    HojaDiaTablero(TableroRemate &tablero, QWidget *ventana, VarianteDia variante,
                   const QString &boton);

    void Click();

    const SalidaHojaDia &ultima() const { return m_ultima; }

private:
    TableroRemate &m_tablero;
    VarianteDia m_variante;
    QDateEdit *m_fecha = nullptr;
    QCheckBox *m_formato1 = nullptr;
    SalidaHojaDia m_ultima;
};

// A design's hook that wires its day sheet button.
std::function<void(TableroRemate &, QWidget *principal)> hojaDiaDelTablero(VarianteDia variante,
                                                                         const QString &boton);

} // namespace subasta
