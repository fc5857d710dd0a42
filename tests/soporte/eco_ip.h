#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// A plain HTTP server on the loopback that answers every request with one text (the public
// address echo services of the screens that record a client's movement). It serves from a
// thread of its own, so it answers also while the screen's thread waits for an operation.
class EcoIp
{
public:
    explicit EcoIp(QByteArray cuerpo)
    {
        m_servidor = new Servidor(std::move(cuerpo));
        m_servidor->moveToThread(&m_hilo);
        m_hilo.start();
        QMetaObject::invokeMethod(m_servidor, [this] { m_puerto = m_servidor->escuchar(); },
                                  Qt::BlockingQueuedConnection);
    }
    ~EcoIp()
    {
        QMetaObject::invokeMethod(m_servidor, [this] { delete m_servidor; },
                                  Qt::BlockingQueuedConnection);
        m_hilo.quit();
        m_hilo.wait();
    }
    EcoIp(const EcoIp &) = delete;
    EcoIp &operator=(const EcoIp &) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_puerto); }

private:
    class Servidor : public QObject
    {
    public:
        explicit Servidor(QByteArray cuerpo) : m_cuerpo(std::move(cuerpo)) {}
        quint16 escuchar()
        {
            auto *servidor = new QTcpServer(this);
            servidor->listen(QHostAddress::LocalHost);
            connect(servidor, &QTcpServer::newConnection, this, [this, servidor] {
                while (QTcpSocket *s = servidor->nextPendingConnection()) {
                    connect(s, &QTcpSocket::readyRead, s, [this, s] {
                        m_leido[s] += s->readAll();
                        if (!m_leido[s].contains("\r\n\r\n"))
                            return;
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                 "Connection: close\r\nContent-Length: "
                                 + QByteArray::number(m_cuerpo.size()) + "\r\n\r\n" + m_cuerpo);
                        s->disconnectFromHost();
                    });
                }
            });
            return servidor->serverPort();
        }

    private:
        QByteArray m_cuerpo;
        QHash<QTcpSocket *, QByteArray> m_leido;
    };

    QThread m_hilo;
    Servidor *m_servidor = nullptr;
    quint16 m_puerto = 0;
};
