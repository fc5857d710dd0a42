#pragma once

#include "macuare/combinacion.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// The sale of a Macuare ticket: the checks of one play in their fixed order, the centre's
// quota on the combination and the register `combinaciones_general`, read and kept under a
// lock inside the sale's transaction, and the recording of the ticket with its code. No
// widgets: the sale window gives it what its boxes hold and shows what it answers.
namespace macuare {

// The centre's Macuare options (its `grupos` row), read when the sale window opens.
struct CentroMacuare
{
    int veces_mc = 0;
    Decimal apuesta_max_mc;
    Decimal cupo_mc;
    QString mensajemc;
    int duracionboletos = 0;
    int mc6 = 0;

    // Six legs when `mc6` is 1; any other value is taken as seven legs, for the leg races and
    // the keyboard flow alike.
    int patas() const { return mc6 == 1 ? 6 : 7; }

    // The centre's row; nothing when the centre has none. Throws odbc::ErrorBD.
    static std::optional<CentroMacuare> leer(odbc::Conexion &cn, const QString &grupo);
};

// What the Macuare windows read of the configuration row.
struct ConfigMacuare
{
    int venta_macuare = 0;
    QDate fecha;
    int cab_max = 0;
    QString empresa;
    QString rif;
    int impresion_datos = 0;
    QString nu_administrador;
    QString nu_tecnico;

    bool abierta() const { return venta_macuare == 1; }

    // The first configuration row. Throws odbc::ErrorBD (also when there is none).
    static ConfigMacuare leer(odbc::Conexion &cn);
};

// What the entry frame holds when the sale is asked for.
struct JugadaMacuare
{
    QStringList patas; // the texts of C1..C7 (missing boxes are empty)
    QString monto;
    QString nombre;
};

// Which entry box receives the focus after a refusal.
enum class Foco { Ninguno, Monto, Pata };

struct Rechazo
{
    QString texto;
    QString titulo;
    Foco foco = Foco::Ninguno;
    int pata = -1; // with Foco::Pata: the leg box (0 for C1)
};

// A recorded ticket, as it is printed.
struct BoletoMacuare
{
    qint64 numero = 0;
    QString codigo;       // "5" + MMDD of the operating date + numero
    Patas patas{};
    qint64 combinacion = 0;
    Decimal monto;
    int veces = 0;
    QString nombre;       // as stored: the name typed, or the code when none was typed
    QDate fecha;          // operating date
    QTime hora;
    int duracionboletos = 0; // days it stays payable: the centre's setting at the sale
    ConfigMacuare config; // the configuration the sale read
};

struct ResultadoVentaMC
{
    enum class Tipo {
        Vendido,   // `boleto` holds the recorded ticket
        Rechazado, // `rechazo` says why; nothing was written
        Fallo      // a statement failed; nothing was recorded (unless `incierto`)
    };
    Tipo tipo = Tipo::Fallo;
    Rechazo rechazo;
    BoletoMacuare boleto;
    QString detalle;
    // The link broke while the ticket was being committed: it may be recorded. `boleto`
    // holds what was being recorded; ask `confirmado` after reconnecting.
    bool incierto = false;
    // The server did not answer in time (a held lock, a silent link); nothing was recorded.
    bool sinRespuesta = false;
};

class VentaMacuare
{
public:
    VentaMacuare(odbc::ConexionPtr cn, QString usuario, QString grupo, CentroMacuare centro);

    // The sale of one play, after the seller confirmed it: every check in order, then the
    // ticket, its code and the register, in one transaction.
    ResultadoVentaMC vender(const JugadaMacuare &jugada);

    // Whether a ticket is recorded with its code (after a lost connection while recording).
    bool confirmado(qint64 numero, const QString &codigo);

    void setConexion(odbc::ConexionPtr cn) { m_cn = std::move(cn); }
    const CentroMacuare &centro() const { return m_centro; }

private:
    ResultadoVentaMC venderEn(const Patas &patas, const Decimal &monto, const QString &nombre,
                              const ConfigMacuare &config);

    odbc::ConexionPtr m_cn;
    QString m_usuario;
    QString m_grupo;
    CentroMacuare m_centro;
    std::optional<BoletoMacuare> m_enCurso;
};

// A box that takes digits only: an empty box is 0; anything else that is no whole number of
// at most nine digits (blanks around it aside) is no number.
std::optional<qint64> cajaNumerica(const QString &texto);

// The sale's refusal of a blocked combination.
inline const QString TextoBloqueada =
    QStringLiteral("NO SE PUEDE VENDER MAS PARA ESTA COMBINACIÓN");
inline const QString TituloBloqueada = QStringLiteral("VENTA");
// The sale's refusal at a centre whose Macuare the final result has settled.
inline const QString TextoFinalCalculado =
    QStringLiteral("EL MACUARE DE ESTE CENTRO YA TIENE SU CALCULO FINAL, NO SE PUEDE VENDER");
// The sale's refusal once a leg of the play has its result marked at the centre.
inline const QString TextoPataMarcada =
    QStringLiteral("EL MACUARE DE ESTE CENTRO YA TIENE CARRERAS CON RESULTADO, NO SE PUEDE "
                   "VENDER");

// The register step of a sale, inside the caller's transaction: the register row of the
// combination `clave` on `fecha` is made when there is none (with the quota `cupo`), then
// locked until the transaction ends. True when the combination is blocked. Throws
// odbc::ErrorBD.
bool registrarCombinacion(odbc::Conexion &cn, qint64 clave, const Decimal &cupo,
                          const QDate &fecha);

// The quota step of a sale, inside the caller's transaction once registrarCombinacion holds
// the register row: the tickets of centre `grupo` on combination `clave` and `fecha`, with
// `monto` more, may reach the centre's quota `cupo`, never pass it. Throws odbc::ErrorBD.
struct CupoCombinacion
{
    std::optional<Rechazo> rechazo; // "EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: ..."
    bool alcanzado = false; // accepted and the quota is reached: cerrarCombinacion then
};
CupoCombinacion revisarCupo(odbc::Conexion &cn, qint64 clave, const QDate &fecha,
                            const QString &grupo, const Decimal &cupo, const Decimal &monto);
// Blocks the combination for every centre, once a centre reached its quota on it.
void cerrarCombinacion(odbc::Conexion &cn, qint64 clave, const QDate &fecha);

// The leg check of the entry: the horse of a leg against the race card.
enum class EstadoPata { Aceptada, Retirado, NoProgramado };

// The highest race of the operating date (0 when the day has no race card).
int ultimaCarrera(odbc::Conexion &cn, const QDate &fecha);
// The race of leg `pata` (1 to 7) when the last race is `ultima` and the ticket has `patas`
// legs.
inline int carreraDePata(int ultima, int patas, int pata)
{
    return ultima - patas + pata;
}
// Leg `pata` (1 to 7) of a centre with `patas` legs, horse `caballo`. Throws odbc::ErrorBD.
EstadoPata verificarPata(odbc::Conexion &cn, const QDate &fecha, int patas, int pata,
                         int caballo);
// The message of a refused leg.
QString textoPata(EstadoPata e);
// The title of the leg messages.
inline const QString TituloPata = QStringLiteral("Verifique la Informacion");

// The legs of a play as the sale records it, inside the caller's transaction: as many as the
// centre's `patas` (a seven-leg centre's C7 filled, a six-leg centre's C7 empty), each horse
// on the race card of its leg's race and not withdrawn. The card rows read stay under a
// shared lock until the transaction ends, so a withdrawal made meanwhile waits for the sale.
// The first leg refused, or nothing. Throws odbc::ErrorBD.
std::optional<Rechazo> revisarPatas(odbc::Conexion &cn, const QDate &fecha, int patas,
                                    const Patas &p);

} // namespace macuare
