#include "servidor_bench.h"

#include <QFile>
#include <QProcess>

namespace bench {

Servidor::Servidor(const QString &carpeta, const QString &basedatos)
    : m_carpeta(QStringLiteral(HIPICO_BINARIOS_DIR "/") + carpeta), m_basedatos(basedatos)
{}

void Servidor::arrancar() const
{
    QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-start.sh"), {m_carpeta});
}

void Servidor::detener() const
{
    QProcess::execute(QStringLiteral(HIPICO_FUENTES_DIR "/scripts/db-stop.sh"), {m_carpeta});
}

QString Servidor::leer(const QString &archivo) const
{
    QFile f(m_carpeta + QLatin1Char('/') + archivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

odbc::ConexionPtr Servidor::conectar(const QString &basedatos) const
{
    odbc::CadenaConexion c;
    c.agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("TCPIP"), QStringLiteral("1"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), leer(QStringLiteral("port")))
        .agregar(QStringLiteral("UID"), QStringLiteral("hipico_admin"))
        .agregar(QStringLiteral("PWD"), leer(QStringLiteral("admin.pass")))
        .agregar(QStringLiteral("CHARSET"), QStringLiteral("utf8mb4"))
        .agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
    if (!basedatos.isEmpty())
        c.agregar(QStringLiteral("DATABASE"), basedatos);
    auto cn = std::make_shared<odbc::Conexion>();
    cn->abrir(c.texto());
    return cn;
}

} // namespace bench
