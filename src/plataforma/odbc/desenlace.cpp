#include "desenlace.h"

#include <QDeadlineTimer>
#include <QThread>

namespace odbc {

bool sesionTerminada(Conexion &cn, qint64 idSesion)
{
    if (idSesion <= 0 || idSesion == cn.idSesion())
        return true;
    const qint64 vivas = cn.escalar(QStringLiteral("SELECT COUNT(*) FROM "
                                                   "information_schema.PROCESSLIST WHERE ID = ?"),
                                    {idSesion})
                             .aEntero();
    if (vivas == 0)
        return true;
    try {
        // KILL takes no parameter; the id is the server's own number.
        cn.ejecutar(QStringLiteral("KILL CONNECTION %1").arg(idSesion));
    } catch (const ErrorBD &e) {
        if (e.nativo() != 1094) // unknown thread: it ended meanwhile
            throw;
    }
    return false;
}

Desenlace averiguar(Conexion &cn, const std::function<bool(Conexion &)> &hecho, int plazoMs,
                    const std::function<void()> &esperando)
{
    const QDeadlineTimer plazo(plazoMs);
    const qint64 perdida = cn.sesionPerdida();
    for (int intento = 0;; ++intento) {
        try {
            if (sesionTerminada(cn, perdida))
                return hecho(cn) ? Desenlace::Hecho : Desenlace::NoHecho;
        } catch (const ErrorBD &) {
            // Still out of reach: try again after a pause.
        }
        if (plazo.hasExpired())
            return Desenlace::Desconocido;
        // A short pause first (a killed session ends at once), then a second between tries.
        const QDeadlineTimer pausa(qMin<qint64>(intento == 0 ? 100 : 1000,
                                                qMax<qint64>(0, plazo.remainingTime())));
        while (!pausa.hasExpired()) {
            if (esperando)
                esperando();
            QThread::msleep(quint64(qMin<qint64>(100, pausa.remainingTime())));
        }
        // The pause above let time pass: the deadline may have come since the check before it.
        // cppcheck-suppress identicalConditionAfterEarlyExit
        if (plazo.hasExpired() && intento > 0)
            return Desenlace::Desconocido;
    }
}

} // namespace odbc
