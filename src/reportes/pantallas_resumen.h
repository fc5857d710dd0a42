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
    QStringList nivelesLista;    // levels that work on the list's choice
    bool propioFuera = true;     // the other levels get their own centre (false: nothing)
    bool listaSubgrupo = false;  // the list names a subgroup, not a centre
    QString rechazoHasta;        // first button: HASTA after the operating date is refused
    bool reduccion = false;      // first button: lowered by the session's Grupo_por_hdp
    bool partes1 = false;        // the first button stages the shares too
    bool releerConfiguracion1 = true; // first button re-reads the configuration row
    bool releerConfiguracion2 = true; // second button re-reads it too
    bool recuperarConfiguracion = false; // a configuration without a row: connect and re-read
    bool renovarConexion = false; // both buttons renew the central connection first (frame)
    bool periodoPropio = true;   // history of the own centre prints the period report
    int tipoDia = 1;             // tipo_reporte of a run without earlier days
};

class ProcesoResumen : public ProcesoPantalla
{
public:
    explicit ProcesoResumen(AjustesResumen ajustes) : m_ajustes(std::move(ajustes)) {}

    // What a button reads, from the screen's controls and the session.
    // `segundo`: the second button's run.
    PedidoResumen pedido(const PantallaReporte &pantalla, bool segundo, const QDate &operacion,
                         const Decimal &valorUnidad) const;

    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    AjustesResumen m_ajustes;
};

// The sales summaries of every bet kind get their processing: Form_RVC_WIN, Form_RVC_TF,
// Form_RVC_MC, Form_RVC_TD, Form_RVC_PT, Form_GanTF and Form_RVTF_SubGrupos.
void registrarProcesosResumen();

} // namespace reportes
