#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tablafija {

// The Tabla Fija board of the current race, printed from the main menu ("Imprimir Pantalla
// Carrera Actual"): every horse of the race with the price of one table on it, the prize of a
// winning table, the race, the date and the centre, staged in the local report table
// `rpt_caballos_tf` for report 24 of RPT_Diario_WIN.
class TableroActual
{
public:
    // What the configuration row says of the board.
    struct Configuracion
    {
        int carrera = 0;
        QDate fecha;
        qint64 mostrartf = 0; // 1 while the prices are published
        Decimal valortablafija;
    };

    // Re-reads the session's configuration row. Throws ErrorBD.
    static Configuracion leerConfiguracion();

    // Empties `rpt_caballos_tf` on the local connection and stages one row per horse of the
    // current race (the `carreras` rows of the operating date and the race, whatever their
    // racecourse or withdrawal) read on the central connection, under the centre name `ch`.
    // Returns how many horses were staged. Throws ErrorBD; the table is then left as the
    // failure found it.
    static int preparar(odbc::Conexion &central, odbc::Conexion &local,
                        const Configuracion &config, const QString &ch);
};

// Click of the main menu's `imp_tfactual`: stages the board and shows report 24, or says why
// not ("Todavia no hay ninguna información disponible" while the prices are not published,
// "No se encontro Ningun registro" when the race has no horses). A failed statement ends it
// with "INTENTE NUEVAMENTE " and no report. It tests no level and leaves the main window's
// timer and toolbar alone.
void imp_tfactual_Click();

} // namespace tablafija
