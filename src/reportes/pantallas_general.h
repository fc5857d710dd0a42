#pragma once

#include "reportes/marco.h"
#include "reportes/reporte_general.h"

namespace reportes {

// What a general report screen's first button reads beyond the dates.
struct AjustesGeneral
{
    bool tablaFija = true;        // Tabla Fija and the lay-offs are read
    bool vivoEncontrado = false;  // processing the operating date counts as found
    bool modos = true;            // leaves tipo_reporte 13 (list empty) or 6
    bool todosSocio = false;      // "Socio" opens the screen with "TODOS" in the list
};

// The centres a run covers, from the list's text and the user's level: a named centre; the
// centres the list offers for "TODOS" or an empty text (the two administrators and
// "Supervisor" every Ganadores centre, "Socio" those of its subgroup, also when it names a
// centre outside it); the user's own centre for every other level. `nombrado` is set when the
// list names the centre the run covers.
struct AlcanceGeneral
{
    QList<CentroGeneral> centros;
    std::optional<Eleccion> nombrado;
};
AlcanceGeneral alcanceGeneral(const QString &textoLista);

// The centres of the session's shared list rs_grupos whose code is one of `codigos` (every
// centre with Ganadores when `codigos` is empty; of the subgroup when `subgrupo` is given), in
// the list's order. The list is put back on its first row.
QList<CentroGeneral> centrosGenerales(const QStringList &codigos,
                                      const std::optional<QString> &subgrupo = std::nullopt);

// The first processing button of Form_ReporteGeneral and of Form_RptSubasta_Fechas.
class ProcesoGeneral : public ProcesoPantalla
{
public:
    explicit ProcesoGeneral(AjustesGeneral ajustes) : m_ajustes(ajustes) {}

    void alCargar(PantallaReporte &pantalla) override;
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    AjustesGeneral m_ajustes;
};

// Registers the processing of both screens.
void registrarProcesosGeneral();

} // namespace reportes
