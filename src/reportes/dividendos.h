#pragma once

#include "plataforma/odbc/conexion.h"
#include "reportes/marco.h"

#include <QDate>
#include <QString>

namespace reportes {

// The official results of a day's races, from the race cards (common to every centre): one
// row of `rpt_dividendos` per distinct result of a race number that has a dividend, in the
// order of the day's card, with the winner's name found by its position in the race.
class Dividendos
{
public:
    // Reads the day's results and the winners' names with one statement, then replaces the
    // rows of `rpt_dividendos` by them under the centre name `ch`. Returns how many rows were
    // staged. Throws odbc::ErrorBD; the local table then keeps what it held.
    static int preparar(odbc::Conexion &central, odbc::Conexion &local, const QDate &fecha,
                        const QString &ch);
};

// The Procesar of Form_Rpt_Dividendos.
class ProcesoDividendos : public ProcesoPantalla
{
public:
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;
};

// Form_Rpt_Dividendos gets its processing.
void registrarProcesoDividendos();

} // namespace reportes
