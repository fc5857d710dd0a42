#include "bloqueos.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace bloqueos {

// InnoDB does not always list a waiting session as waiting: its statement is looked at.
bool esperaEn(odbc::Conexion &admin, qint64 id, const QString &sentencia)
{
    const QDeadlineTimer plazo(20000);
    while (!plazo.hasExpired()) {
        if (admin.escalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                         "WHERE ID = ? AND LEFT(INFO, ?) = ?"),
                          {id, int(sentencia.size()), sentencia})
                .aEntero()
            > 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

bool escalonar(odbc::Conexion &admin, const std::function<odbc::ConexionPtr()> &conectar,
               const std::vector<Paso> &pasos, const std::function<void()> &soltar)
{
    std::atomic<bool> bien = true;
    std::vector<odbc::ConexionPtr> conexiones;
    std::vector<std::thread> hilos;
    for (const Paso &p : pasos) {
        odbc::ConexionPtr cn = conectar();
        const qint64 id = cn->escalar(QStringLiteral("SELECT CONNECTION_ID()")).aEntero();
        conexiones.push_back(cn);
        hilos.emplace_back([&bien, cn, trabajo = p.trabajo] {
            try {
                trabajo(cn);
            } catch (const std::exception &) {
                bien = false;
            }
        });
        if (!esperaEn(admin, id, p.espera))
            bien = false;
    }
    soltar();
    for (std::thread &h : hilos)
        h.join();
    return bien;
}

} // namespace bloqueos
