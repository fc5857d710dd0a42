#include "ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

namespace {

std::unique_ptr<Ajustes> g_ajustes;

QString textoAleatorio(int largo)
{
    // Printable ASCII without blanks or quotes, so the value is easy to copy between PCs.
    static const char alfabeto[] =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789#$%&*+-=?@";
    QString s;
    for (int i = 0; i < largo; ++i)
        s += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto) - 1)]);
    return s;
}

// The program's data folder, ~/.local/share/hipico: the same for the program and its tools,
// whatever name the running binary gives itself.
QString carpetaDatos()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/hipico");
}

// Every setting the program knows, with its default. Values that must be the same on every
// PC sharing a central database (the scramble key and addend) are generated once per new
// installation; an installation joining an existing one copies them from its peers.
const std::vector<Ajustes::Defecto> &defectos()
{
    static const std::vector<Ajustes::Defecto> lista = {
        // Central server.
        {"servidor/driver", [] { return QVariant(QStringLiteral("MariaDB Unicode")); }},
        {"servidor/host", [] { return QVariant(QStringLiteral("127.0.0.1")); }},
        {"servidor/puerto", [] { return QVariant(3306); }},
        {"servidor/usuario", [] { return QVariant(QStringLiteral("hipico")); }},
        {"servidor/clave", [] { return QVariant(QString()); }},
        {"servidor/basedatos", [] { return QVariant(QStringLiteral("hipico")); }},
        // Longest wait for an answer of the central server, for a row another window holds
        // locked, and for finding out the outcome of a commit whose answer was lost (s).
        {"servidor/espera_respuesta_s", [] { return QVariant(20); }},
        {"servidor/espera_bloqueo_s", [] { return QVariant(5); }},
        {"servidor/plazo_verificacion_s", [] { return QVariant(30); }},
        // Local report database on this PC.
        {"local/driver", [] { return QVariant(QStringLiteral("MariaDB Unicode")); }},
        {"local/host", [] { return QVariant(QStringLiteral("localhost")); }},
        {"local/puerto", [] { return QVariant(3306); }},
        {"local/usuario", [] { return QVariant(QStringLiteral("hipico_reportes")); }},
        {"local/clave", [] { return QVariant(QString()); }},
        {"local/basedatos", [] { return QVariant(QStringLiteral("bd_reportes")); }},
        // The local server's administrative account: only used to create the account above.
        // None by default: the installation names one (and its password) when it wants the
        // program to create its local account itself.
        {"local/admin_usuario", [] { return QVariant(QString()); }},
        {"local/admin_clave", [] { return QVariant(QString()); }},
        // Server address kept in the local database's conf_local row.
        {"local/ip_secundaria", [] { return QVariant(QString()); }},
        // Access codes of the offer to create the local database (current / older layout):
        // hashes set with hipico-codigos; none by default.
        {"local/codigo_bd_actual", [] { return QVariant(QString()); }},
        {"local/codigo_bd_anterior", [] { return QVariant(QString()); }},
        // Management server.
        {"gestion/driver", [] { return QVariant(QStringLiteral("MariaDB Unicode")); }},
        {"gestion/host", [] { return QVariant(QStringLiteral("127.0.0.1")); }},
        {"gestion/puerto", [] { return QVariant(3306); }},
        {"gestion/usuario", [] { return QVariant(QStringLiteral("hipico")); }},
        {"gestion/clave", [] { return QVariant(QString()); }},
        {"gestion/basedatos", [] { return QVariant(QStringLiteral("admin_hipicos")); }},
        // Access code of the transfer of every centre to it (a hash set with hipico-codigos);
        // empty: no transfer.
        {"gestion/codigo_transferencia", [] { return QVariant(QString()); }},
        // Scramble of stored keys.
        {"seguridad/clave_encriptacion", [] { return QVariant(textoAleatorio(10)); }},
        {"seguridad/sumando",
         [] { return QVariant(QRandomGenerator::system()->bounded(1, 129)); }},
        // Regional formats.
        {"regional/locale", [] { return QVariant(QStringLiteral("es_VE")); }},
        // Station files (MD1.bin, VO2.bin, MD4.bin).
        {"estacion/carpeta", [] { return QVariant(carpetaDatos() + QStringLiteral("/estacion")); }},
        // Device paths of the printer ports "LPT1:".."LPT10:" and "COM1:".."COM10:".
        {"impresion/LPT1", [] { return QVariant(QStringLiteral("/dev/lp0")); }},
        {"impresion/LPT2", [] { return QVariant(QStringLiteral("/dev/lp1")); }},
        {"impresion/LPT3", [] { return QVariant(QStringLiteral("/dev/lp2")); }},
        {"impresion/LPT4", [] { return QVariant(QStringLiteral("/dev/lp3")); }},
        {"impresion/LPT5", [] { return QVariant(QStringLiteral("/dev/lp4")); }},
        {"impresion/LPT6", [] { return QVariant(QStringLiteral("/dev/lp5")); }},
        {"impresion/LPT7", [] { return QVariant(QStringLiteral("/dev/lp6")); }},
        {"impresion/LPT8", [] { return QVariant(QStringLiteral("/dev/lp7")); }},
        {"impresion/LPT9", [] { return QVariant(QStringLiteral("/dev/lp8")); }},
        {"impresion/LPT10", [] { return QVariant(QStringLiteral("/dev/lp9")); }},
        {"impresion/COM1", [] { return QVariant(QStringLiteral("/dev/ttyS0")); }},
        {"impresion/COM2", [] { return QVariant(QStringLiteral("/dev/ttyS1")); }},
        {"impresion/COM3", [] { return QVariant(QStringLiteral("/dev/ttyS2")); }},
        {"impresion/COM4", [] { return QVariant(QStringLiteral("/dev/ttyS3")); }},
        {"impresion/COM5", [] { return QVariant(QStringLiteral("/dev/ttyS4")); }},
        {"impresion/COM6", [] { return QVariant(QStringLiteral("/dev/ttyS5")); }},
        {"impresion/COM7", [] { return QVariant(QStringLiteral("/dev/ttyS6")); }},
        {"impresion/COM8", [] { return QVariant(QStringLiteral("/dev/ttyS7")); }},
        {"impresion/COM9", [] { return QVariant(QStringLiteral("/dev/ttyS8")); }},
        {"impresion/COM10", [] { return QVariant(QStringLiteral("/dev/ttyS9")); }},
        // Public-IP echo services (plain-text HTTP, asked in order) and the wait per request.
        {"red/servicios_ip", [] {
             return QVariant(QStringList{QStringLiteral("http://api.ipify.org"),
                                         QStringLiteral("http://ipv4.icanhazip.com"),
                                         QStringLiteral("http://checkip.amazonaws.com")});
         }},
        {"red/espera_ms", [] { return QVariant(5000); }},
        // Font families: generic ones ("Sans Serif", "Serif", "Monospace") that every system
        // maps to a font it has, or the name of an installed font.
        {"fuentes/pantalla", [] { return QVariant(QStringLiteral("Sans Serif")); }},
        {"fuentes/pantalla_destacada", [] { return QVariant(QStringLiteral("Serif")); }},
        {"fuentes/impresora", [] { return QVariant(QStringLiteral("Sans Serif")); }},
        {"fuentes/reportes", [] { return QVariant(QStringLiteral("Sans Serif")); }},
        // The calculator the auction boards start (a command line; empty: none).
        {"programas/calculadora", [] { return QVariant(QStringLiteral("gnome-calculator")); }},
    };
    return lista;
}

} // namespace

Ajustes::Ajustes(const QString &ruta)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    const bool nuevo = !QFile::exists(ruta);
    if (nuevo) {
        // Create it empty and private before anything secret goes in.
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.close();
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    m_settings = std::make_unique<QSettings>(ruta, QSettings::IniFormat);
    completarDefectos();
}

Ajustes::~Ajustes() = default;

void Ajustes::completarDefectos()
{
    bool cambio = false;
    for (const Defecto &d : defectos()) {
        const QString clave = QString::fromLatin1(d.clave);
        if (!m_settings->contains(clave)) {
            m_settings->setValue(clave, d.valor());
            cambio = true;
        }
    }
    if (cambio)
        m_settings->sync();
}

QString Ajustes::rutaPorDefecto()
{
    // ~/.config/hipico/hipico.ini for the program and every tool of it (the codes tool, the
    // demo data): the file does not follow the running binary's own name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/hipico/hipico.ini");
}

Ajustes &Ajustes::instancia()
{
    if (!g_ajustes)
        g_ajustes.reset(new Ajustes(rutaPorDefecto()));
    return *g_ajustes;
}

void Ajustes::usarArchivo(const QString &ruta)
{
    g_ajustes.reset(new Ajustes(ruta));
}

QString Ajustes::ruta() const
{
    const QMutexLocker cerrado(&m_cerrojo);
    return m_settings->fileName();
}

QVariant Ajustes::valor(const QString &clave) const
{
    const QMutexLocker cerrado(&m_cerrojo);
    return m_settings->value(clave);
}

QString Ajustes::texto(const QString &clave) const
{
    const QMutexLocker cerrado(&m_cerrojo);
    // A value written into the file by hand with commas and no quotes is read as a list
    // (a server's several addresses, say): it is the text as written.
    const QVariant v = m_settings->value(clave);
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QString Ajustes::textoDelArchivo(const QString &clave) const
{
    const QMutexLocker cerrado(&m_cerrojo);
    // sync() reads the file again when it changed on disk (and writes what is pending).
    m_settings->sync();
    return m_settings->value(clave).toString();
}

int Ajustes::entero(const QString &clave) const
{
    const QMutexLocker cerrado(&m_cerrojo);
    return m_settings->value(clave).toInt();
}

void Ajustes::fijar(const QString &clave, const QVariant &valor)
{
    const QMutexLocker cerrado(&m_cerrojo);
    m_settings->setValue(clave, valor);
    m_settings->sync();
}

int Ajustes::sumandoEncriptacion() const
{
    return qBound(1, entero(QStringLiteral("seguridad/sumando")), 128);
}
