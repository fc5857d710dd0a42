#pragma once

#include "taquilla/listados.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class CommandButton;
class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace taquilla {

// What differs between the ticket lists of the sale windows.
struct OpcionesVentasPagos
{
    QString titulo;       // the frame's caption
    QString textoVentas;  // the caption of `Command19`
    bool conPagos = true; // `Command1` lists the paid tickets
    QString nombreCerrar; // the close button's name
    int anchoTwips = 0;
    int altoTwips = 0;
    // The listing of the session's seller, on the connection given. Throws odbc::ErrorBD.
    std::function<listados::Tabla(odbc::Conexion &, listados::Tipo)> listar;

    static OpcionesVentasPagos deGanadores();
};

// The frame `Frame5`, "VENTAS Y PAGOS", of the Ganadores sale window: `Command19` lists the
// seller's tickets of the day and `Command1` his paid tickets into the grid `DataGrid2`;
// `Command20` hides the frame. The grid keeps its last listing while the frame is hidden.
// The window opens it from `Boton_Buscar` and hides it on "Nueva Jugada".
class FrameVentasPagos : public QFrame
{
    Q_OBJECT

public:
    explicit FrameVentasPagos(QWidget *parent = nullptr,
                              OpcionesVentasPagos opciones = OpcionesVentasPagos::deGanadores());

    // Shows the frame at its size, centred in the given frame (its parent when none).
    void abrir(QWidget *contenedor = nullptr);

    // The two listings. A failure reconnects to the central server and leaves the grid as
    // it was, without a message.
    void listar(listados::Tipo tipo);

    QLabel *Label_titulo = nullptr;
    CommandButton *Command19 = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command20 = nullptr;
    QTableWidget *DataGrid2 = nullptr;

private:
    void mostrar(const listados::Tabla &t);

    OpcionesVentasPagos m_opciones;
};

// The frame `Frame_venta`, "VENTA DE LA CARRERA", of the Ganadores sale window: the units
// the seller sold per horse of a race in `Listado`. The window fills it for its current race
// when `boton_informacion` opens it (Calcular_VentasCaballos); `Command7` lists the race
// chosen in `Combo1`, `Command2` prints the current race's sheet and `Image1` hides it.
class FrameVentaCarrera : public QFrame
{
    Q_OBJECT

public:
    explicit FrameVentaCarrera(QWidget *parent = nullptr);

    // Lists the race into `Listado` with the date and unit value given. When reading the
    // sales fails, the list keeps what it showed and the error reaches the caller.
    void listarCarrera(odbc::Conexion &cn, const listados::ConfigListados &cfg, int carrera);

    // Click of `Command7`: the race at the start of `Combo1`'s text ("TODAS" lists nothing).
    void buscar();
    // Click of `Command2`: prints the current race's sales per horse. The window's
    // racecourse name goes on the sheet.
    void imprimir();
    // The window's racecourse name (Venta_hipodromo_nombre) at the time of printing.
    std::function<QString()> nombreHipodromo;

    QLabel *Label_titulo = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label22 = nullptr;
    QComboBox *Combo1 = nullptr;
    CommandButton *Command7 = nullptr;
    CommandButton *Command2 = nullptr;
    QListWidget *Listado = nullptr;
};

} // namespace taquilla
