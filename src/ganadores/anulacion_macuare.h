#pragma once

#include "ganadores/aviso.h"
#include "plataforma/odbc/conexion.h"

#include <QString>

class QLabel;

// The race administration's cancellation of a Macuare ticket of today by its printed code,
// while Macuare sales are open. A winning ticket (status 1) or a paid one is never
// cancelled. The ticket is read under a row lock and deleted by its number and the status
// it was read with, together with its mark in the operations log, in one transaction. The
// combination's quota at a centre is the sum of its tickets there, so deleting the ticket
// frees its amount for that centre's next sale; the combination register keeps its status
// (a block stays a block until the combinations screen lifts it).
namespace ganadores {

// The refusals a screen words its own way; an empty text keeps the service's own.
struct TextosAnulacionMacuare
{
    QString noExiste;      // no ticket of that code (or not the number checked)
    QString pagado;        // a paid ticket
    QString ganador;       // a winning ticket
    QString cerrada;       // Macuare sales closed
    QString tituloCerrada; // the title of that refusal
};

class AnulacionMacuare
{
public:
    AnulacionMacuare(odbc::Conexion &cn, const QString &usuario,
                     TextosAnulacionMacuare textos = {});

    // Cancels the ticket with that code; `marca` is the operation's mark (empty: none);
    // `numero`, when not 0, the ticket's number as a check found it (another one is none).
    // Throws odbc::ErrorBD; nothing is written then, unless the link broke while committing
    // (then ask for the mark).
    Aviso anular(const QString &codigo, const QString &marca = {}, qint64 numero = 0);

    static const QString Titulo; // "Administración del Sistema"

private:
    odbc::Conexion &m_cn;
    QString m_usuario;
    TextosAnulacionMacuare m_textos;
};

// The dialog flow of the race administration: asks for the code, cancels on the session's
// connection as the session's login and shows the outcome; a lost answer is found out by
// the operation's mark before anything is said. Returns whether the ticket was cancelled.
bool anularMacuareInteractivo(QLabel *aviso = nullptr);

} // namespace ganadores
