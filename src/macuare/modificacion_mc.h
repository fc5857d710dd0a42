#pragma once

#include "macuare/combinacion.h"
#include "macuare/venta.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The correction of one Macuare ticket at the administration: its look-ups (by code, by
// number, the last one of a centre), the guarded save of its code, name and picks with the
// combination rebuilt as the sale builds it, and what its reprint prints. No widgets.
namespace macuare {

// A ticket as the modification frame loads it.
struct BoletoModificable
{
    qint64 numero = 0;
    QString boleto;
    QString nombre;
    Patas patas{};
    Decimal monto;
    int veces = 0;
    QDate fecha;
    QString grupo;
};

// The ticket whose code is exactly `codigo` (capitals, blanks count), of any centre and date
// the live table holds; the oldest when several carry it. Throws odbc::ErrorBD.
std::optional<BoletoModificable> boletoPorCodigo(odbc::Conexion &cn, const QString &codigo);
// The ticket whose number is the one `texto` begins with (0 without digits).
std::optional<BoletoModificable> boletoPorNumero(odbc::Conexion &cn, const QString &texto);
// The highest-numbered ticket of centre `grupo` on `fecha`.
std::optional<BoletoModificable> ultimoDelCentro(odbc::Conexion &cn, const QString &grupo,
                                                 const QDate &fecha);

// What the frame's boxes hold when the save is asked for.
struct CambioBoleto
{
    QString boleto;
    QString nombre;
    QStringList patas; // the texts of the seven leg boxes
};

// The save's answer; every refusal wrote nothing.
enum class Guardado {
    Guardado,
    SinPatas,      // every leg box empty: nothing to save, no message
    SinCodigo,     // the code box empty
    PatasInvalidas, // a pick empty (but the seventh), 0, or above the highest horse
    SinAcceso,     // the level does not reach the Macuare administration
    Cerrada,       // the Macuare sale is closed
    NoModificable, // winning, alive or paid: only a ticket with status 0 changes
    Bloqueada,     // the new combination is blocked
    PataRechazada, // the new picks are not the centre's legs, or a horse is withdrawn or off
                   // the card (the refusal says which)
    Cupo,          // the new combination has no room for the ticket's stake at its centre
                   // (the refusal says how much is left)
    FinalCalculado, // the final result of the ticket's centre is recorded
    Marcado,       // a new pick on a leg its centre's tickets were already marked alive on
    NoEncontrado,  // no ticket of the operating date with that number any more
    Cambiado,      // the ticket is no longer as it was loaded
    CodigoRepetido, // the new code is another ticket's, live or archived
    CodigoReservado, // the new code is of the sale's form and not the ticket's own
};

// The message of a refusal (empty for Guardado and SinPatas) and its title.
QString textoGuardado(Guardado g);
QString tituloGuardado(Guardado g);

// Saves the boxes over the ticket `cargado` (as it was loaded) in one transaction, with the
// level `nivel` checked, the sale switch and the operating date read inside it. New picks
// are checked as the sale checks them (the legs of the ticket's centre, each horse on the
// card and not withdrawn: `rechazo` then says which leg); a new combination gets its
// register row as the sale makes it, a blocked one is refused, and the ticket's stake must fit
// in its centre's quota on it as a sale's does (`rechazo` then says what is left); a quota it
// reaches blocks the combination. A ticket whose centre has its final result recorded does
// not change, nor a pick of a leg its centre's tickets are marked alive on: its status would
// no longer say what its picks do. Throws odbc::ErrorBD (nothing written).
Guardado guardarBoleto(odbc::Conexion &cn, const QString &nivel,
                       const BoletoModificable &cargado, const CambioBoleto &cambio,
                       Rechazo *rechazo = nullptr);

// The name of centre `grupo` (empty when it has none). Throws odbc::ErrorBD.
QString nombreCentro(odbc::Conexion &cn, const QString &grupo);

// What the reprint of ticket `numero` prints: the ticket as stored now, with its centre's
// name, only while the boxes still hold what is stored (a reprint is a copy of the ticket
// that is paid, never of picks, a code or a name that were not saved) and the ticket is
// still there. Throws odbc::ErrorBD.
struct ReimpresionMC
{
    enum class Estado {
        Lista,        // `boleto` and `centro` are what prints
        SinGuardar,   // the boxes differ from the stored ticket: nothing prints
        NoEncontrado, // the ticket is gone (cancelled): nothing prints
    };
    Estado estado = Estado::NoEncontrado;
    BoletoModificable boleto;
    QString centro;

    // The message of a refusal (empty for Lista).
    QString texto() const;
};
ReimpresionMC reimpresion(odbc::Conexion &cn, qint64 numero, const CambioBoleto &cajas);

} // namespace macuare
