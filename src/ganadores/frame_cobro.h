#pragma once

#include "ganadores/cobro.h"

#include <QFrame>
#include <QHash>

#include <optional>

class CommandButton;
class QLabel;
class TextBox;

namespace ganadores {

// The frame `Frame_CobroBoleto` (its object name), "COBRAR UN BOLETO", of the Ganadores sale
// window: the seller types the ticket code, or a barcode scanner types it followed by Enter;
// Enter looks the ticket up and shows the amount or the reason it cannot be paid; the pay
// button (or a second Enter, which lands on it for a winner) pays it and prints the receipt
// when the centre asks for one.
//
// The sale window creates it as a child of `Frame_principal`, opens it with
// abrir(Frame_principal) from `boton_cobrar` and `cobrar_menu_opciones` (F6), hides it on
// "Nueva Jugada", and puts the focus in `Text_Monto` when salir() is emitted.
class FrameCobroBoleto : public QFrame
{
    Q_OBJECT

public:
    explicit FrameCobroBoleto(QWidget *parent = nullptr);

    // Shows the frame at its size, centred in the given frame (its parent when none), with
    // the focus in the code box. What the frame showed stays as it was.
    void abrir(QWidget *contenedor = nullptr);

    // The look-up (Enter in the code box) and the payment (the pay button).
    void buscar();
    void cobrar();

    TextBox *Text_boletoCobro = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label_PCB = nullptr;
    QLabel *Label_MCB = nullptr;
    CommandButton *Boton_Cobrar_Boleto2 = nullptr;
    CommandButton *Command5 = nullptr;
    CommandButton *Bto_SalirFCB = nullptr;

signals:
    // Bto_SalirFCB hid the frame; the window puts the focus in `Text_Monto`.
    void salir();

private:
    void limpiarResultado();
    void mostrar(const ConsultaCobro &c);
    void imprimirRecibo(const BoletoCobro &b, const QDate &fechaOperacion);
    void avisar(const QString &texto);
    // The ticket is paid by this window: the box is cleared and the receipt printed.
    void pagado(const BoletoCobro &boleto, const QDate &fechaOperacion, bool confirmadoDespues);

    // The payable ticket shown, until the code changes or it is paid.
    std::optional<BoletoCobro> m_boleto;
    QDate m_fechaOperacion;

    // Payments of this window whose outcome could not be found out, by code.
    struct CobroDudoso
    {
        QString marca;
        BoletoCobro boleto;
        QDate fechaOperacion;
    };
    QHash<QString, CobroDudoso> m_dudosos;
};

} // namespace ganadores
