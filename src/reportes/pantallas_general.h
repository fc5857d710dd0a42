#pragma once

#include "reportes/marco.h"
#include "reportes/reporte_general.h"

class QComboBox;

namespace reportes {

// What a general report screen's first button reads beyond the dates.
struct AjustesGeneral
{
    bool tablaFija = true;        // Tabla Fija and the lay-offs are read
    bool vivoEncontrado = false;  // processing the operating date counts as found
    bool modos = true;            // leaves tipo_reporte 13 (list empty) or 6
    bool todosSocio = false;      // "Socio" opens the screen with "TODOS" in the list
    bool exportar = false;        // the screen exports the staged rows (Command2) and its
                                  // second button reports with the sibling bet kinds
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

// The centres the reports with the sibling bet kinds cover (the second "Procesar" of
// Form_ReporteGeneral and Form_ReporteGeneralC): for the two administrators and "Socio",
// "TODOS" or an empty text gives every centre of the session's list whose subgroup is the
// user's, a name its centre ("Socio": one of its subgroup, else the subgroup's centres), a name
// of no centre nothing; every other level gets its own centre.
QList<CentroGeneral> alcanceVarios(const QString &textoLista);

// The centres whose code is one of `codigos` (every centre with Ganadores when `codigos` is
// empty; of the subgroup when `subgrupo` is given), in the order of their names, with their
// settings as the server holds them when the report runs.
QList<CentroGeneral> centrosGenerales(const QStringList &codigos,
                                      const std::optional<QString> &subgrupo = std::nullopt);

// The first processing button of Form_ReporteGeneral and of Form_RptSubasta_Fechas.
class ProcesoGeneral : public ProcesoPantalla
{
public:
    explicit ProcesoGeneral(AjustesGeneral ajustes) : m_ajustes(ajustes) {}

    void construir(PantallaReporte &pantalla) override;
    void alCargar(PantallaReporte &pantalla) override;
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    // The second "Procesar": every centre of the scope, with the sibling bet kinds.
    Corrida procesarVarios(PantallaReporte &pantalla);
    // "Exportar a TXT": the staged rows to the text file the user names.
    void exportar();

    AjustesGeneral m_ajustes;
    QString m_ultimoArchivo; // the file of the last export while the screen stays open
};

// The processing of Form_ReporteGeneralC: one day's general report over a range of races.
class ProcesoGeneralCarreras : public ProcesoPantalla
{
public:
    void construir(PantallaReporte &pantalla) override;
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

    QComboBox *Combo1() const { return m_inicial; }
    QComboBox *Combo2() const { return m_final; }

private:
    QComboBox *m_inicial = nullptr;
    QComboBox *m_final = nullptr;
};

// Registers the processing of both screens.
void registrarProcesosGeneral();

} // namespace reportes
