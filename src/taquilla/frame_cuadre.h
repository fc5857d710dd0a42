#pragma once

#include "taquilla/cuadre.h"

#include <QFrame>
#include <QList>
#include <QStringList>

#include <optional>

class CommandButton;
class QComboBox;
class QDateEdit;
class TextBox;

namespace taquilla {

// What differs between the day-summary frames of the sale windows.
struct OpcionesCuadre
{
    int cajas = 13;        // 5 amounts, then 4 counts, then 4 winner and dividend boxes
    bool busqueda = true;  // the race box, the date picker and the search button
    QStringList filas;     // the captions of the amount rows
    QString nombreImprimir;
    QString nombreSalir;
    // Amounts in the centre's money format (`Grupo_mascara`); otherwise always the system's
    // currency format.
    bool segunMascara = true;

    static OpcionesCuadre deGanadores();
};

// The frame `Frame_CuadreFinal` (its object name), "RESUMEN DE VENTAS DEL DIA", of the
// Ganadores sale window: the seller's own sales, prizes paid and to pay, balance, cash in the
// drawer and ticket counts for a day, whole or one race, with the race's winner and the
// dividend his centre paid; its print button prints what the boxes show on the ticket printer.
//
// The sale window creates it as a child of `Frame_principal`, opens it with abrir() from
// `boton_cuadrefinal` (which empties the race box) and from "Reporte Taquilla" (Ctrl+P, which
// leaves it), hides it on "Nueva Jugada", and puts the focus back in the entry on salir().
class FrameCuadreFinal : public QFrame
{
    Q_OBJECT

public:
    explicit FrameCuadreFinal(QWidget *parent = nullptr,
                              OpcionesCuadre opciones = OpcionesCuadre::deGanadores());

    // Shows the frame at its size, centred in the given frame (its parent when none),
    // empties the race box when asked, and fills boxes 0 to 8 with Totalizar_Dia.
    void abrir(QWidget *contenedor, bool vaciarCarrera);
    // Shows the frame at the size given, centred in the given frame (its parent when none).
    void mostrarEn(QWidget *contenedor, int anchoTwips, int altoTwips);

    // The till totals of the whole operating day of the session's seller into boxes 0 to 8;
    // the date picker goes to the operating date. Boxes 9 to 12 are emptied: the whole day
    // has no winner.
    virtual void Totalizar_Dia();
    // bton_buscar: the date of `DTPicker1` and the scope of `Combo3`.
    virtual void buscar();
    // Bton_ImprimirRV.
    virtual void imprimir();

    // Without a search row these three are null.
    QComboBox *Combo3 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    CommandButton *bton_buscar = nullptr;
    CommandButton *Bton_ImprimirRV = nullptr; // the print button, by the window's name
    CommandButton *Bton_SalirFEV = nullptr;   // the close button, by the window's name
    QList<TextBox *> Label_Resultados;

    // What the last fill holds for the printout.
    bool carreraConfirmada() const { return m_confirmada; }
    int ultimaCarrera() const { return m_ultimaCarrera; }

signals:
    // Bton_SalirFEV hid the frame.
    void salir();

protected:
    // Boxes 0 to 4 and, when the frame has them, the counts 5 to 8.
    void mostrarTotales(const TotalesTaquilla &t);
    // Boxes 9 to 12: the race's winners and dividends, empty where there is none.
    void mostrarGanadores(const std::optional<ResultadoCarrera> &r);
    void vaciarCajas();
    // The printout's common part: the centre, the seller, the time and the box texts.
    PapelResumen papel() const;
    // Whether printing is on; with it off the user is told that the summary was not printed.
    static bool impresionEncendida();

private:
    OpcionesCuadre m_opciones;

    std::optional<ConfigCuadre> m_config; // the configuration row as last read
    bool m_confirmada = false;
    int m_ultimaCarrera = 0;
    // What the boxes show, for the printout: the day and the race box's text of the fill
    // (empty: the whole day).
    QDate m_fechaCifras;
    QString m_carreraCifras;
};

} // namespace taquilla
