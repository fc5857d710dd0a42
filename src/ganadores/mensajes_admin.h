#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

// The general messages of the configuration row: `mensajetaq` to the ticket windows and the
// managers, `mensajeclientes` to the clients' boards.
namespace ganadores {

class MensajesAdmin
{
public:
    MensajesAdmin(odbc::Conexion &cn, QString nivel);

    // Sets the clients' message when `aClientes`, otherwise the windows' one; the other keeps
    // its value. Throws SinPermiso, odbc::ErrorBD.
    void enviar(const QString &texto, bool aClientes);
    // Empties both messages.
    void limpiar();

private:
    odbc::Conexion &m_cn;
    QString m_nivel;
};

} // namespace ganadores
