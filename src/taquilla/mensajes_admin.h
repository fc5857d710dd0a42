#pragma once

#include "plataforma/odbc/conexion.h"
#include "taquilla/admin_carreras.h"

#include <QString>

// The general messages of the configuration row that a race administration sends: its bet
// kind's windows' message (Ganadores `mensajetaq`, to the windows and the managers; Tabla Fija
// `mensajetf`) and `mensajeclientes`, to the clients' boards. Each write touches only these
// columns.
namespace taquilla {

class MensajesAdmin
{
public:
    MensajesAdmin(odbc::Conexion &cn, QString nivel, Juego juego = Juego::Ganadores);

    // Sets the clients' message when `aClientes`, otherwise the windows' one; the other keeps
    // its value. Throws SinPermiso, odbc::ErrorBD.
    void enviar(const QString &texto, bool aClientes);
    // Empties the windows' message and the clients' one.
    void limpiar();

private:
    QLatin1String columna() const;

    odbc::Conexion &m_cn;
    QString m_nivel;
    Juego m_juego;
};

} // namespace taquilla
