#pragma once

#include "reportes/marco.h"
#include "reportes/resumen_ventas.h"

namespace reportes {

// The sales summaries per centre and day of the report screens: the first processing button
// works on the centre chosen in the list (or every centre, or the user's own), the second one
// adds the three shares of each centre's balance and gives "Socio" its whole subgroup.
struct AjustesResumen
{
    FuentesVenta fuentes;
    QStringList nivelesLista;    // levels that work on the list's choice ("Socio" among them)
    QString rechazoHasta;        // first button: HASTA after the operating date is refused
    bool reduccion = false;      // first button: lowered by the session's Grupo_por_hdp
    bool releerConfiguracion2 = true; // second button re-reads the configuration row too
    bool periodoPropio = true;   // history of the own centre prints the period report
};

class ProcesoResumen : public ProcesoPantalla
{
public:
    explicit ProcesoResumen(AjustesResumen ajustes) : m_ajustes(std::move(ajustes)) {}

    // What a button reads, from the screen's controls and the session.
    PedidoResumen pedido(const PantallaReporte &pantalla, bool conPartes,
                         const QDate &operacion, const Decimal &valorUnidad) const;

    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    AjustesResumen m_ajustes;
};

// Form_RVC_WIN and Form_RVC_TF get their processing.
void registrarProcesosResumen();

} // namespace reportes
