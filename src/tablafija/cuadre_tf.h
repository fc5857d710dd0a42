#pragma once

#include "taquilla/cuadre.h"
#include "taquilla/frame_cuadre.h"
#include "taquilla/frame_listados.h"

#include <optional>

// The seller's own Tabla Fija business at the Tabla Fija window: the day summary (figures,
// search by date and race, printout) and the lists of sales and payments. Everything is read
// for the session's login only; nothing is written.
namespace tablafija {

taquilla::TablasCuadre tablasCuadreTF();

// The answer of a search of the summary.
struct ResumenTF
{
    taquilla::TotalesTaquilla totales;
    int ultimaCarrera = 0; // highest race of the searched date's card (0 when below 1)
};

// The search: the date's card must hold a race, else nothing; dates before the operating
// date read the history. Throws odbc::ErrorBD.
std::optional<ResumenTF> buscarResumenTF(odbc::Conexion &cn, const QString &usuario,
                                         const QString &grupo, const QDate &operacion,
                                         const QDate &fecha, std::optional<int> carrera);

// The printed summary: `p.fecha` is the date as shown, `p.carrera` the race line's text.
ImpresoCrudo resumenCrudoTF(const taquilla::PapelResumen &p);
ImpresoGrafico resumenGraficoTF(const taquilla::PapelResumen &p);

// The frame `Frame_CuadreFinal`, "RESUMEN DE VENTAS DEL DIA", of the Tabla Fija window:
// nine boxes (amounts in the system's currency format, counts), the race box and the date
// picker of the search, and the printout of what the boxes show.
class FrameCuadreTF : public taquilla::FrameCuadreFinal
{
    Q_OBJECT

public:
    explicit FrameCuadreTF(QWidget *parent = nullptr);

    // `boton_cuadrefinal`: shown at 7095 x 4695 twips with an empty race box; nothing is read.
    void abrirBoton(QWidget *contenedor);
    // "Reporte Taquilla" (Ctrl+P): shown at 7575 x 4455 twips and filled by Totalizar_Dia,
    // the whole operating day (its races are those the printout counts).
    void abrirMenu(QWidget *contenedor);

    void Totalizar_Dia() override;
    void buscar() override;
    void imprimir() override;

    int ultimaCarrera() const { return m_ultimaCarrera; }

signals:
    // The print button was pressed: the window allows one more last-ticket cancellation.
    void impresionPedida();

private:
    int m_ultimaCarrera = 0;
};

// The lists "VENTAS Y PAGOS" of the Tabla Fija window: the seller's tickets of the operating
// day, newest first, all or only the paid ones, as the server returns them.
taquilla::listados::Tabla listaTF(odbc::Conexion &cn, const QString &usuario,
                                   const QDate &fecha, taquilla::listados::Tipo tipo);
taquilla::OpcionesVentasPagos opcionesListasTF();

} // namespace tablafija
