#pragma once

#include "taquilla/cobro.h"

#include "core/impresion.h"

#include <QFrame>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class CommandButton;
class QLabel;
class TextBox;

namespace taquilla {

// What differs between the payment frames of the sale windows.
struct OpcionesCobro
{
    // The payment of the window's bet kind, on the connection given.
    std::function<std::unique_ptr<Cobro>(odbc::Conexion &)> cobro;
    // The receipt, raw and on the printer page.
    std::function<ImpresoCrudo(const ReciboCobro &)> reciboCrudo;
    std::function<ImpresoGrafico(const ReciboCobro &)> reciboGrafico;
    // Amounts in the centre's money format (`Grupo_mascara`); otherwise always the system's
    // currency format.
    bool segunMascara = true;
    // Where the focus goes after a payable look-up.
    enum class Foco {
        Boton,              // the pay button: a second Enter pays
        BotonSalvoRetirado, // the pay button, except for a refund
        Codigo,             // the code box: the pay button must be clicked
    };
    Foco foco = Foco::BotonSalvoRetirado;
    int altoTwips = 4575; // the frame's height (its width is 7815)

    // The Ganadores window's payment.
    static OpcionesCobro deGanadores();
};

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
    explicit FrameCobroBoleto(QWidget *parent = nullptr,
                              OpcionesCobro opciones = OpcionesCobro::deGanadores());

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
    // A ticket was paid by this window.
    void pagadoBoleto();

private:
    std::unique_ptr<Cobro> nuevoCobro();
    // The look-up of a code: what to show, or nothing when it has been dealt with (a
    // failure, or a payment of this window confirmed at last).
    std::optional<ConsultaCobro> consultar(const QString &codigo);
    // One payment of the ticket: its result, or nothing when the failure has been dealt
    // with on the frame.
    std::optional<ResultadoPago> intentarPago(const BoletoCobro &boleto, const QString &marca);
    QString monto(const Decimal &valor) const;

    OpcionesCobro m_opciones;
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

} // namespace taquilla
