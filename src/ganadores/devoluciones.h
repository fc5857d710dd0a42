#pragma once

#include "taquilla/buscar_boletos.h"

#include "taquilla/aviso.h"
#include "plataforma/odbc/conexion.h"

#include <QString>
#include <QStringList>

#include <optional>

// Whole-race refunds of the operating day: a race cancelled in one centre or in all
// ("Anular Carrera"), an invalidated horse ("Retirar Cab Invalidado"), and the plays of a
// four-runner race in the centres whose rules return them ("Devolver Jugada 4cab"). The
// tickets of the selection that are sold or winners to pay (status 0 or 1) become refunds to
// pay (4) worth their units x the unit value of now; paid tickets and refunds keep what they
// have. Each refund is logged ("RETIRADO") in the same transaction as the change, one
// statement each for the whole selection. A race or horse refunded whole refunds its
// lay-offs too, in the same transaction and at the same value, and no later result, clearing
// or withdrawal reversal takes that refund away; the four-runner refund, like the
// processing's own, leaves the lay-offs to the result.
namespace ganadores {

class DevolucionesCarrera
{
public:
    DevolucionesCarrera(odbc::Conexion &cn, const QString &usuario);

    // `grupo` empty: every centre.
    taquilla::Aviso anularCarrera(int carrera, const std::optional<QString> &grupo);
    taquilla::Aviso retirarCaballo(int carrera, int caballo, const std::optional<QString> &grupo);
    taquilla::Aviso devolverCuatroCaballos(int carrera);

    static const QString Titulo;      // "Administración de Carreras"
    static const QString TituloVerificar; // "Verifique la Información"

private:
    // `descargas`: the selection's lay-offs are refunded too.
    taquilla::Aviso devolver(const QString &union_, const QString &condiciones, odbc::Parametros p,
                   const QString &motivo, bool descargas);

    odbc::Conexion &m_cn;
    QString m_usuario;
};

using taquilla::codigoDeCentro;

// The ticket-window logins of a centre that sell Ganadores.
inline QStringList taquillasDeCentro(odbc::Conexion &cn, const QString &grupo)
{
    return taquilla::taquillasDeCentro(cn, grupo, taquilla::nivelesTaquillaGanadores());
}

} // namespace ganadores
