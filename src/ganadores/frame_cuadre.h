#pragma once

#include "ganadores/cuadre.h"

#include <QFrame>
#include <QList>

#include <optional>

class CommandButton;
class QComboBox;
class QDateEdit;
class TextBox;

namespace ganadores {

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
    explicit FrameCuadreFinal(QWidget *parent = nullptr);

    // Shows the frame at its size, centred in the given frame (its parent when none),
    // empties the race box when asked, and fills boxes 0 to 8 with Totalizar_Dia.
    void abrir(QWidget *contenedor, bool vaciarCarrera);

    // The till totals of the whole operating day of the session's seller into boxes 0 to 8;
    // the date picker goes to the operating date. Boxes 9 to 12 stay as they are.
    void Totalizar_Dia();
    // bton_buscar: the date of `DTPicker1` and the scope of `Combo3`.
    void buscar();
    // Bton_ImprimirRV.
    void imprimir();

    // Boxes of the figures: 0 to 4 money, 5 to 8 counts, 9 to 12 winners and dividends.
    static constexpr int Cajas = 13;

    QComboBox *Combo3 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    CommandButton *bton_buscar = nullptr;
    CommandButton *Bton_ImprimirRV = nullptr;
    CommandButton *Bton_SalirFEV = nullptr;
    QList<TextBox *> Label_Resultados;

    // What the last fill holds for the printout.
    bool carreraConfirmada() const { return m_confirmada; }
    int ultimaCarrera() const { return m_ultimaCarrera; }

signals:
    // Bton_SalirFEV hid the frame.
    void salir();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarTotales(const TotalesTaquilla &t);
    void vaciarCajas();

    std::optional<ConfigCuadre> m_config; // the configuration row as last read
    bool m_confirmada = false;
    int m_ultimaCarrera = 0;
};

} // namespace ganadores
