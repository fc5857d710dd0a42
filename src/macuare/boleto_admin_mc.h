#pragma once

#include "taquilla/aviso.h"
#include "taquilla/cobro.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

#include <optional>

// One Macuare ticket at the administration window, by its printed code, of any centre and
// any selling window: the payment of a winner the final settlement confirmed, and the
// cancellation of a ticket that is not winning. The look-up says what the frame shows; the
// payment and the cancellation act only on the ticket the look-up found, by its number, and
// only while it still is what was found, each in one transaction (the sale windows' shared
// guarded payment, and the race administration's Macuare cancellation with this window's
// texts). No widgets.
namespace macuare {

struct ConsultaCobroMC
{
    enum class Resultado {
        NoGanador,  // "BOLETO NO GANADOR" (also a code that no ticket carries)
        YaCobrado,  // "BOLETO YA COBRADO"
        Caducado,   // "BOLETO CADUCADO"
        Ganador,    // "BOLETO GANADOR": payable, with its prize
        SinConfirmar, // alive after some legs, not confirmed by the final settlement
        Espera,     // confirmed, but its centre's day was opened again after the final
                    // result, or it has no prize: it waits, as the sale windows say
    };

    Resultado resultado = Resultado::NoGanador;
    QString mensaje;
    Decimal premio; // stake x multiplier, for a payable ticket
    std::optional<taquilla::BoletoCobro> boleto; // the ticket to pay, when payable
    QDate fechaOperacion; // the operating date the look-up read

    bool pagable() const { return resultado == Resultado::Ganador && boleto.has_value(); }
};

enum class PagoMC {
    Pagado,
    YaCobrado, // another window paid it first: "BOLETO YA COBRADO"
    Cambiado,  // no longer what was checked (or the day changed): check again
    Caducado,  // the operating date moved past its validity
    SinAcceso, // the level does not reach the Macuare administration
};

class CobroAdminMC
{
public:
    // `duracionboletos`: how many days a ticket stays payable at the paying centre.
    CobroAdminMC(odbc::Conexion &cn, const QString &usuario, const QString &nivel,
                 int duracionboletos);

    // Throws odbc::ErrorBD.
    ConsultaCobroMC consultar(const QString &codigo);
    // Pays the ticket a look-up found payable, with `marca` for its log row (see
    // ganadores/operaciones.h). Throws odbc::ErrorBD; nothing is changed then, unless the
    // link broke while committing (then ask for the mark).
    PagoMC pagar(const ConsultaCobroMC &consulta, const QString &marca = {});

    // Whether a ticket of `fecha` is past its validity on the operating date `hoy`.
    static bool caducado(const QDate &fecha, const QDate &hoy, int duracionboletos);

private:
    odbc::Conexion &m_cn;
    QString m_usuario;
    QString m_nivel;
    int m_duracion = 0;
};

// The cancellation frame's look-up and cancellation.
struct ConsultaAnulacionMC
{
    enum class Resultado {
        NoExiste,   // "BOLETO NO EXISTE"
        Anulable,   // status 0: the cancel button is offered
        NoAnulable, // "NO SE PUEDE ANULAR ESTE BOLETO"
    };
    Resultado resultado = Resultado::NoExiste;
    QString mensaje;
    QString codigo;
    qint64 numero = 0;
};

// The title of the cancellation's answers: "Administración del Sistema".
QString tituloAnulacion();
// Throws odbc::ErrorBD.
ConsultaAnulacionMC consultarAnulacion(odbc::Conexion &cn, const QString &codigo);
// Cancels the ticket a look-up found cancellable, as `usuario` at `nivel`; the answer is the
// message box to show. Throws odbc::ErrorBD as the cancellation does.
taquilla::Aviso anularMC(odbc::Conexion &cn, const QString &usuario, const QString &nivel,
                          const ConsultaAnulacionMC &consulta, const QString &marca = {});

} // namespace macuare
