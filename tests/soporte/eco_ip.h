#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A plain HTTP server on the loopback that answers every request with one text (the public
// address echo services of the screens that record a client's movement).
class EcoIp : public QObject
{
public:
    explicit EcoIp(QByteArray cuerpo) : m_cuerpo(std::move(cuerpo))
    {
        m_servidor.listen(QHostAddress::LocalHost);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_leido[s] += s->readAll();
                    if (!m_leido[s].contains("\r\n\r\n"))
                        return;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                             "Content-Length: " + QByteArray::number(m_cuerpo.size()) + "\r\n\r\n"
                             + m_cuerpo);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort());
    }

private:
    QTcpServer m_servidor;
    QByteArray m_cuerpo;
    QHash<QTcpSocket *, QByteArray> m_leido;
};
