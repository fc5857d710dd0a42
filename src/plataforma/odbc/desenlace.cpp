#include "desenlace.h"

#include <QDeadlineTimer>
#include <QThread>

namespace odbc {

bool sesionTerminada(Conexion &cn, qint64 idSesion, bool terminar, const QString &servidor,
                     bool sinQuorum)
{
    if (idSesion <= 0)
        return true;
    // The id of the link that asks comes with the answer. Ids are unique while the server
    // runs: the lost id on the new link means the server started again, without the session.
    // An account sees its own sessions only, and a session inside a routine that runs as its
    // definer counts as the definer's: the routines the program calls run as their caller.
    const Resultado r = cn.consultar(
        QStringLiteral("SELECT CONNECTION_ID(), (SELECT COMMAND FROM "
                       "information_schema.PROCESSLIST WHERE ID = ?)"),
        {idSesion});
    if (r.filas.empty())
        throw ErrorBD(QStringLiteral("El servidor no dijo qué sesiones siguen abiertas"));
    // Ids repeat across the nodes of a cluster: on another node the lost one says nothing.
    if (!servidor.isEmpty() && !cn.servidor().isEmpty() && cn.servidor() != servidor)
        return sinQuorum || terminar;
    const std::vector<Valor> &f = r.filas.front();
    if (f[0].aEntero() == idSesion || f[1].esNulo())
        return true;
    // An idle session does nothing more: what it did is final, and ending it only rolls back
    // a transaction it left open. One still running a statement (waiting for a row another
    // window holds, say) may yet commit: it is ended only when the caller says so.
    const QString orden = f[1].aTexto();
    if (orden == QLatin1String("Killed") || (orden != QLatin1String("Sleep") && !terminar))
        return false;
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
    // A lost session still running its statement has half the time to end by itself.
    const QDeadlineTimer paciencia(plazoMs / 2);
    const qint64 perdida = cn.sesionPerdida();
    const QString servidor = cn.servidorSesionPerdida();
    const bool sinQuorum = cn.perdidaSinQuorum();
    for (int intento = 0;; ++intento) {
        bool alcanzado = false;
        try {
            const bool terminada =
                sesionTerminada(cn, perdida, paciencia.hasExpired(), servidor, sinQuorum);
            alcanzado = true;
            if (terminada)
                return leerAlDia(cn, hecho) ? Desenlace::Hecho : Desenlace::NoHecho;
            // From another node the work is seen once done, while its session is not.
            if (!servidor.isEmpty() && cn.servidor() != servidor && leerAlDia(cn, hecho))
                return Desenlace::Hecho;
        } catch (const ErrorBD &) {
            // Still out of reach: try again after a pause.
        }
        if (plazo.hasExpired())
            return Desenlace::Desconocido;
        // A short pause while the server answers (the lost session is watched until it is
        // gone), a second between attempts to reach it.
        const qint64 ms = intento == 0 || alcanzado ? 100 : 1000;
        const QDeadlineTimer pausa(qMin<qint64>(ms, qMax<qint64>(0, plazo.remainingTime())));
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
