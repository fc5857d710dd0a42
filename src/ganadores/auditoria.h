#pragma once

#include "plataforma/odbc/conexion.h"

#include <QTime>

// The ticket audit of one race of the operating day. The snapshot (`ventas_auditoria`) keeps
// a copy of each ticket once, by its identity (`numero` and date); a press compares every
// snapshot row with the live ticket of the same identity. A ticket whose race, horse, stake,
// seller, centre or time differs from its copy, or that is gone without the log row of its
// cancellation, is altered. Altered tickets still carrying a prize or a refund to pay become
// non-winning with nothing to pay, each with its log row; a paid ticket keeps its payment.
// With the configuration's `modificar` at 0 the press also adds the race's tickets that the
// snapshot does not hold yet, so later sales are compared from then on. Everything is
// set-based: a few statements whatever the number of tickets, in one transaction.
namespace ganadores {

struct ResultadoAuditoria
{
    qint64 copiados = 0;   // tickets added to the snapshot
    qint64 alterados = 0;  // altered tickets found
    qint64 anulados = 0;   // of them, tickets made non-winning (each logged)
};

class Auditoria
{
public:
    Auditoria(odbc::Conexion &cn, const QString &usuario);

    // Audits race `carrera` of the operating date; `hora` is stamped on the copies.
    ResultadoAuditoria auditar(int carrera, const QTime &hora);

    static const QString Mensaje; // "Boletos Alterados Encontrados"
    static const QString Titulo;  // "Auditoria del Sistema"

private:
    odbc::Conexion &m_cn;
    QString m_usuario;
};

} // namespace ganadores
