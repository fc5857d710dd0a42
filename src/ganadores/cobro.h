#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class ImpresoCrudo;
class ImpresoGrafico;

// Cobrar_Boleto: payment of a Ganadores ticket by its code. The look-up finds the ticket in
// today's table, else in the history (the most recent ticket of that code), checks the
// control keys of a row of today's table, the owner, the status and the age, and says what
// the window shows. The payment then changes that very row, and only from the status that
// was checked, together with the day totals of an earlier day, in one transaction.
namespace ganadores {

// The window that pays: its login, its centre and how many days its tickets stay payable.
struct TaquillaCobro
{
    QString usuario;
    QString grupo;
    int duracionboletos = 0;

    // The session's login, centre and centre option.
    static TaquillaCobro deSesion();
};

// A ticket as the payment needs it.
struct BoletoCobro
{
    bool historial = false; // from ventas_ganadores (an earlier day)
    qint64 id = 0;          // ma_principal.numero, or ventas_ganadores.id
    QString codigo;         // nu_boleto
    QString ch;             // selling login
    QString grupo;          // centre code of the ticket
    int carrera = 0;
    int caballo = 0;
    Decimal ganadores;
    int estatus = 0;
    Decimal cobrado;
    QDate fecha;            // sale date
};

// What a look-up found and what the window shows for it.
struct ConsultaCobro
{
    enum class Resultado {
        Alterado,        // a control key does not match: a message box, nothing else
        NoEncontrado,    // "VERIFIQUE EL NUMERO DEL BOLETO"
        OtraTaquilla,    // "EL BOLETO NO PERTENECE A ESTA TAQUILLA"
        NoGanador,       // "BOLETO NO GANADOR"
        Caducado,        // "BOLETO CADUCADO"
        Ganador,         // payable winner of today: "CABALLO GANADOR"
        GanadorAnterior, // payable winner of an earlier day: the warning, in red
        Retirado,        // payable refund: "CABALLO RETIRADO"
        YaPagado,        // "BOLETO YA PAGADO"
        Desconocido,     // a status the window does not know: nothing is shown
    };

    Resultado resultado = Resultado::NoEncontrado;
    // Alterado: the text of the message box (title TituloSeguridad, error icon);
    // otherwise the text of the message label (empty for Desconocido).
    QString mensaje;
    // The row the outcome is about; for a payable outcome, the row to pay.
    std::optional<BoletoCobro> boleto;
    // The operating date read by the look-up; it becomes the payment date.
    QDate fechaOperacion;

    bool pagable() const
    {
        return resultado == Resultado::Ganador || resultado == Resultado::GanadorAnterior
               || resultado == Resultado::Retirado;
    }
    // The earlier-day warning is shown in red.
    bool aviso() const { return resultado == Resultado::GanadorAnterior; }
};

enum class ResultadoPago {
    Pagado,   // the ticket changed to paid (and the day totals, for an earlier day)
    YaPagado, // another window paid it first: nothing changed
    Cambiado, // the row is no longer what was looked up (changed or gone): nothing changed
};

QString tituloSeguridad(); // "Seguridad del Sistema"

class CobroGanadores
{
public:
    CobroGanadores(odbc::Conexion &cn, TaquillaCobro taquilla);

    // Looks a code up (leading blanks are ignored). Throws odbc::ErrorBD.
    ConsultaCobro consultar(const QString &codigo);
    // Pays a ticket a look-up found payable, with the payment date given. The row changes
    // only while it still holds the status and amount that were looked up; the payment's
    // log row with `marca` (see operaciones.h) is written with it. Throws odbc::ErrorBD;
    // nothing is changed then, unless the link broke while committing (then ask for the
    // mark).
    ResultadoPago pagar(const BoletoCobro &boleto, const QDate &fechaPago,
                        const QString &marca = {});

private:
    odbc::Conexion &m_cn;
    TaquillaCobro m_taquilla;
};

// The payment receipt.
struct ReciboCobro
{
    QString centro;   // Sesion_ch
    QString taquilla; // Sesion_nombre (graphical receipt only)
    QDate fecha;      // the operating date
    QTime hora;       // the PC's time
    QString codigo;
    QString monto;    // the amount in the centre's money format
};
ImpresoCrudo reciboCrudo(const ReciboCobro &r);
ImpresoGrafico reciboGrafico(const ReciboCobro &r);

} // namespace ganadores
