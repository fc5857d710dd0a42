#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class ImpresoCrudo;
class ImpresoGrafico;

// Cobrar_Boleto: payment of a ticket by its code, the same for every bet kind sold at the
// ticket window. The look-up finds the ticket in today's table, else in the history (the most
// recent ticket of that code), checks the owner, the status and the age (and, for Ganadores,
// the control keys of a row of today's table), and says what the window shows. The payment
// then changes that very row, and only from the status that was checked, together with the
// day totals of an archived ticket's day and the payment's log row, in one transaction.
namespace taquilla {

// The tables and columns of one bet kind that the payment reads and changes. Today's table
// is keyed by `numero`, the history by `id`; both carry `grupo`, `estatus`, `cobrado`,
// `fecha` and `fecha_cobro`.
struct TablasCobro
{
    QString dia;       // today's tickets
    QString historial; // archived tickets (earlier days, or the day before it was created)
    QString general;   // day totals per centre, moved by a payment of an archived ticket
    QString codigo;    // the code column
    QString vendedor;  // the selling login's column
    // Today's row counts only when this column is above 0 (a row without a stake does not:
    // the history may hold the ticket).
    QString cuenta;
    // Column that is 1 once a winner is confirmed for payment; empty: every winner is.
    QString confirmacion;
    // The payable winner's message.
    QString textoGanador;
    // The race and horse columns ("0" where the tickets have none).
    QString carrera = QStringLiteral("carrera");
    QString caballo = QStringLiteral("caballo");
    // What settles a ticket's result: its race's result of a bet kind, or its centre's
    // Macuare day. While that waits again (the race cleared or opened again once processed,
    // or processed without a dividend for the ticket's centre), a ticket of the operating
    // date that is not paid nor a refund is not paid: the window says `textoEspera`.
    enum class Liquidacion { Ninguna, Ganadores, TablaFija, Macuare };
    Liquidacion liquidacion = Liquidacion::Ninguna;
    QString textoEspera = QStringLiteral("LA CARRERA ESPERA SU RESULTADO");

    static TablasCobro deGanadores();
};

// The window that pays: its login, its centre and how many days its tickets stay payable.
struct TaquillaCobro
{
    QString usuario;
    QString grupo;
    int duracionboletos = 0;

    // The session's login and centre, and the centre's ticket life as the server holds it
    // now (a change on the configuration screen holds from the next look-up); the session's
    // copy when the centre's row is gone. One statement.
    static TaquillaCobro deSesion(odbc::Conexion &cn);
};

// A ticket as the payment needs it.
struct BoletoCobro
{
    bool historial = false; // from the archive (ventas_ganadores, ...)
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
    bool confirmado = true; // a winner confirmed for payment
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
        Espera,          // its result waits again, or a winner has nothing to pay (never
                         // paid 0): the kind's `textoEspera`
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
    Pagado,   // the ticket changed to paid (and its day's totals, for an archived one)
    YaPagado, // another window paid it first: nothing changed
    Cambiado, // the row is no longer what was looked up (changed or gone): nothing changed
};

QString tituloSeguridad(); // "Seguridad del Sistema"

// The payment of one bet kind, as the payment frame uses it.
class Cobro
{
public:
    virtual ~Cobro() = default;
    // Looks a code up (leading blanks are ignored). Throws odbc::ErrorBD.
    virtual ConsultaCobro consultar(const QString &codigo) = 0;
    // Pays a ticket a look-up found payable, with the payment date given. The row changes
    // only while it still holds the status and amount that were looked up; the payment's
    // log row with `marca` (see operaciones.h) is written with it. Throws odbc::ErrorBD;
    // nothing is changed then, unless the link broke while committing (then ask for the
    // mark).
    virtual ResultadoPago pagar(const BoletoCobro &boleto, const QDate &fechaPago,
                                const QString &marca = {}) = 0;
};

// What a found ticket means to the paying window: `c.boleto` (or its absence) and
// `c.fechaOperacion` are read, the outcome and its message are set.
void clasificar(ConsultaCobro &c, const TaquillaCobro &taquilla, const QString &textoGanador);

// Whether a new look-up found in the archive, payable as it was, the ticket that a payment
// looked up in today's table and no longer found there: "Crear Dia" archived it meanwhile,
// so it is paid where it now is.
bool archivadoComoEstaba(const BoletoCobro &mostrado, const ConsultaCobro &ahora);

// The guarded payment of a ticket of the given tables (see Cobro::pagar).
ResultadoPago pagarBoleto(odbc::Conexion &cn, const TablasCobro &tablas, const QString &usuario,
                          const BoletoCobro &b, const QDate &fechaPago, const QString &marca);

// The payment of a bet kind without control keys (Tabla Fija, Macuare).
class CobroBoleto : public Cobro
{
public:
    CobroBoleto(odbc::Conexion &cn, TaquillaCobro taquilla, TablasCobro tablas);

    ConsultaCobro consultar(const QString &codigo) override;
    ResultadoPago pagar(const BoletoCobro &boleto, const QDate &fechaPago,
                        const QString &marca = {}) override;

    // The ticket of exactly this code, whoever sold it: today's row that counts, else the
    // most recent of the history. Throws odbc::ErrorBD.
    std::optional<BoletoCobro> buscar(const QString &codigo);

protected:
    // A look-up's outcome, once classified, becomes Espera when the ticket's result waits.
    void esperar(ConsultaCobro &c);
    // The most recent ticket of the code in the history.
    std::optional<BoletoCobro> delHistorial(const QString &codigo);
    // The columns of a ticket row as read, after its id.
    QString columnas() const;

    odbc::Conexion &m_cn;
    TaquillaCobro m_taquilla;
    TablasCobro m_tablas;
};

// The Ganadores payment: the look-up also checks the control keys of today's row.
class CobroGanadores : public CobroBoleto
{
public:
    CobroGanadores(odbc::Conexion &cn, TaquillaCobro taquilla);

    ConsultaCobro consultar(const QString &codigo) override;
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

} // namespace taquilla
