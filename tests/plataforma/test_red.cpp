#include "soporte/dialogos_guion.h"

#include "plataforma/ajustes.h"
#include "plataforma/red/red.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A plain HTTP server on the loopback that answers every request with one fixed response
// (or, with `callar`, accepts and never answers). Counts the requests it received.
class ServicioEco : public QObject
{
public:
    explicit ServicioEco(QByteArray cuerpo, int estado = 200, bool callar = false)
        : m_cuerpo(std::move(cuerpo)), m_estado(estado), m_callar(callar)
    {
        m_servidor.listen(QHostAddress::LocalHost);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] { atender(); });
    }

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort());
    }
    int pedidos() const { return m_pedidos; }

private:
    void atender()
    {
        while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                m_leido[s] += s->readAll();
                if (!m_leido[s].contains("\r\n\r\n"))
                    return;
                ++m_pedidos;
                if (m_callar)
                    return;
                QByteArray r = "HTTP/1.1 " + QByteArray::number(m_estado)
                               + (m_estado == 200 ? " OK" : " Not Found") + "\r\n";
                r += "Content-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(m_cuerpo.size()) + "\r\n\r\n" + m_cuerpo;
                s->write(r);
                s->disconnectFromHost();
            });
        }
    }

    QTcpServer m_servidor;
    QByteArray m_cuerpo;
    int m_estado;
    bool m_callar;
    int m_pedidos = 0;
    QHash<QTcpSocket *, QByteArray> m_leido;
};

// An address where nothing listens.
QString direccionMuerta()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 puerto = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(puerto);
}

} // namespace

TEST(Red, ValidarIpTakesFourDottedNumbersUpTo255)
{
    struct Caso
    {
        const char *texto;
        bool valida;
    } casos[] = {
        {"255.255.255.255", true}, {"0.0.0.0", true},       {"10.0.12.7", true},
        {"255.255.255.256", false}, {"1.2.3", false},       {"1.2.3.4.5", false},
        {"1.2..4", false},         {"a.b.c.d", false},     {"1.2.3.4x", false},
        {"-1.2.3.4", false},       {"", false},            {"1.2.3.4\n", false},
        {"<html>404</html>", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(red::Validar_IP(QString::fromLatin1(c.texto)), c.valida) << c.texto;
}

TEST(Red, GurlReturnsTheBodyAsWindows1252WithoutNuls)
{
    ServicioEco eco(QByteArray("Se\xf1or\0 \x80", 9));
    EXPECT_EQ(red::Gurl(eco.url(), 3000), QStringLiteral("Señor €"));
    // Nothing to read gives an empty text, never a failure.
    EXPECT_EQ(red::Gurl(direccionMuerta(), 3000), QString());
    EXPECT_EQ(red::Gurl(QStringLiteral("no es una dirección"), 3000), QString());
}

TEST(Red, GurlGivesUpAfterItsWait)
{
    ServicioEco mudo("", 200, true);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(red::Gurl(mudo.url(), 400), QString());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(mudo.pedidos(), 1);
}

TEST(Red, PublicIpTakesTheFirstValidAnswerAndAsksNoFurther)
{
    ServicioEco error("<html><body>Not Found</body></html>", 404);
    ServicioEco bueno("203.0.113.7\n");
    ServicioEco tercero("198.51.100.1");
    EXPECT_EQ(red::ipPublica({error.url(), bueno.url(), tercero.url()}, 3000),
              QStringLiteral("203.0.113.7"));
    EXPECT_EQ(error.pedidos(), 1);
    EXPECT_EQ(bueno.pedidos(), 1);
    EXPECT_EQ(tercero.pedidos(), 0);

    // An unreachable service is passed over.
    EXPECT_EQ(red::ipPublica({direccionMuerta(), tercero.url()}, 3000),
              QStringLiteral("198.51.100.1"));
}

TEST(Red, NoPublicIpSaysSoUnderUps)
{
    QTemporaryDir dir;
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    auto &dlg = DialogosGuion::instalar();
    ServicioEco error("fallo", 500);
    Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"),
                               QStringList{error.url(), direccionMuerta()});
    Ajustes::instancia().fijar(QStringLiteral("red/espera_ms"), 2000);

    EXPECT_EQ(red::Obtener_IP_Publica(), QString());
    ASSERT_NE(dlg.ultima(), nullptr);
    EXPECT_EQ(dlg.ultima()->texto,
              QStringLiteral("Checkee su internet por favor, parece que esta fallando."));
    EXPECT_EQ(dlg.ultima()->titulo, QStringLiteral("Ups!"));
    EXPECT_EQ(dlg.ultima()->icono, dialogos::Icono::Critico);

    // The default list holds the configured services in order.
    QTemporaryDir otro;
    Ajustes::usarArchivo(otro.filePath(QStringLiteral("hipico.ini")));
    EXPECT_EQ(red::serviciosIp().size(), 3);
}

TEST(Red, MacAddressIsEmptyOrSixHexGroups)
{
    const QString mac = red::Obtener_Mac();
    static const QRegularExpression forma(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"));
    EXPECT_TRUE(mac.isEmpty() || forma.match(mac).hasMatch()) << mac.toStdString();
}

TEST(Red, FixedConnectionStateAnswersUntilReleased)
{
    red::fijarConexion(false);
    EXPECT_FALSE(red::HayInternet());
    red::fijarConexion(true);
    EXPECT_TRUE(red::HayInternet());
    red::fijarConexion(std::nullopt);
}
