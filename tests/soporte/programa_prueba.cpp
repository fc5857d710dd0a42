/*
 * Drives the program's event loop from a test, tears the program down afterwards and checks that
 * database sessions ended cleanly. Both correr and terminarYDescargar reset the program state, so
 * one run does not inherit from another.
 */
#include "programa_prueba.h"

#include "bd_prueba.h"

#include "plataforma/ui/formulario.h"
#include "plataforma/ui/pantallas.h"
#include "plataforma/ui/programa.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace programa_prueba {

int correr(const std::function<void()> &primero)
{
    programa::reiniciar();
    programa::setAccionTerminar({});
    // Only queued here; it runs once ejecutar starts the event loop.
    QTimer::singleShot(0, primero);
    // Being local, the watchdog dies on return and cannot end a later loop.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guarda.start(60000);
    return programa::ejecutar();
}

void terminarYDescargar()
{
    programa::End();
    for (Formulario *f : pantallas::abiertas())
        f->Unload();
    // Pending deleteLater calls are carried out here, since no event loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    programa::reiniciar();
}

::testing::AssertionResult sesionesDespedidas(const QList<qint64> &ids)
{
    const auto admin = servidor_prueba::conectar();
    QList<qint64> vivas = ids;
    // Up to 100 checks, 50 ms apart, wait about 5 seconds; an empty list skips the wait.
    for (int intento = 0; intento < 100 && !vivas.isEmpty(); ++intento) {
        if (intento > 0)
            QThread::msleep(50);
        vivas.removeIf([&](qint64 id) {
            return admin->escalar(QStringLiteral("SELECT COUNT(*) FROM "
                                                 "information_schema.PROCESSLIST WHERE ID = ?"),
                                  {id})
                       .aEntero()
                   == 0;
        });
    }
    // Read after the wait, so it includes what was logged meanwhile.
    QFile log(servidor_prueba::carpeta() + QStringLiteral("/mysqld.log"));
    if (!log.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "the server's log cannot be read";
    const QString texto = QString::fromUtf8(log.readAll());
    QStringList fallas;
    for (qint64 id : ids) {
        if (vivas.contains(id))
            fallas << QStringLiteral("the session %1 is still open").arg(id);
        // The blank after the id keeps 12 from matching a line about 123.
        if (texto.contains(QStringLiteral("Aborted connection %1 ").arg(id)))
            fallas << QStringLiteral("the session %1 was aborted").arg(id);
    }
    if (!fallas.isEmpty())
        return ::testing::AssertionFailure() << fallas.join(QStringLiteral("; ")).toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace programa_prueba
