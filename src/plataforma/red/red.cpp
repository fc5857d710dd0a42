/*
 * Answers whether the PC has a connection, fetches short texts over HTTP and finds the PC's
 * addresses. The public address comes from asking each configured service through Gurl until
 * Validar_IP accepts an answer. Gurl blocks its caller in a local event loop, so these calls look
 * synchronous though the network classes work by signals. The one shared state is the fixed
 * connection answer, which HayInternet consults first.
 */
#include "red.h"

#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/texto1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace red {

namespace {

// While empty, HayInternet asks the system.
std::optional<bool> g_conexionFija;

bool interfazConectada()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto banderas = i.flags();
        // Loopback is skipped because it is up even on a PC with no network.
        if (!banderas.testFlag(QNetworkInterface::IsUp)
            || !banderas.testFlag(QNetworkInterface::IsRunning)
            || banderas.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool HayInternet()
{
    if (g_conexionFija)
        return *g_conexionFija;
    // The instance exists only once a backend is loaded, hence this test first. Without a backend,
    // or with an Unknown state, the adapters decide; Local or Site reachability counts as not
    // connected.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto alcance = QNetworkInformation::instance()->reachability();
        if (alcance != QNetworkInformation::Reachability::Unknown)
            return alcance == QNetworkInformation::Reachability::Online;
    }
    return interfazConectada();
}

void fijarConexion(std::optional<bool> conectado)
{
    g_conexionFija = conectado;
}

QString Gurl(const QString &direccion, int msEspera)
{
    // The 500 ms floor applies only to the setting: a setting of 200 waits 500, while an explicit
    // 200 stays 200.
    if (msEspera <= 0)
        msEspera = qMax(500, Ajustes::instancia().entero(QStringLiteral("red/espera_ms")));
    const QUrl url(direccion);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};

    QNetworkAccessManager gestor;
    gestor.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                        QNetworkRequest::AlwaysNetwork);
    // This limit restarts whenever data moves, so a slow trickle could outlast it; the timer below
    // bounds the whole wait.
    pedido.setTransferTimeout(msEspera);
    pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("hipico"));

    QNetworkReply *respuesta = gestor.get(pedido);
    QByteArray cuerpo;
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(respuesta, &QNetworkReply::readyRead, &bucle,
                     [&] { cuerpo += respuesta->readAll(); });
    // Either signal ends the loop: the reply finishing or the time running out.
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    limite.start(msEspera);
    if (!respuesta->isFinished())
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Whatever arrived counts, also an error page or a body cut short by the time limit.
    cuerpo += respuesta->readAll();
    // The last bytes are taken first; then abort ends a transfer that the time limit left running.
    respuesta->abort();
    delete respuesta;
    cuerpo.replace('\0', QByteArray());
    return texto1252::decodificar(cuerpo);
}

bool Validar_IP(const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (const QString &p : partes) {
        // Splitting keeps empty parts, so "1..2.3" has four parts and fails here.
        if (p.isEmpty() || p.size() > 3)
            return false;
        // Digits are checked one by one because toInt would also take a sign, as in "+12".
        for (const QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

QStringList serviciosIp()
{
    return Ajustes::instancia().valor(QStringLiteral("red/servicios_ip")).toStringList();
}

QString ipPublica(const QStringList &servicios, int msEspera)
{
    for (const QString &servicio : servicios) {
        // Each service gets its own wait, so the total can reach msEspera times the number of
        // services. An error page fails the address check and the next service is asked.
        const QString respuesta = Gurl(servicio, msEspera).trimmed();
        if (Validar_IP(respuesta))
            return respuesta;
    }
    return {};
}

QString Obtener_IP_Publica()
{
    const QString ip = ipPublica(serviciosIp());
    if (ip.isEmpty())
        avisarSinInternet();
    return ip;
}

void avisarSinInternet()
{
    dialogos::MsgBox(QStringLiteral("Checkee su internet por favor, parece que esta fallando."),
                     dialogos::Botones::Aceptar, QStringLiteral("Ups!"), dialogos::Icono::Critico);
}

QString Obtener_Mac()
{
    QString mac;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto banderas = i.flags();
        if (!banderas.testFlag(QNetworkInterface::IsUp)
            || banderas.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (i.addressEntries().isEmpty() || i.hardwareAddress().isEmpty())
            continue;
        // There is no early exit: each match replaces the one before, so the last adapter wins.
        mac = i.hardwareAddress().toUpper();
    }
    return mac;
}

} // namespace red
