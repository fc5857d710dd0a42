#include "sistema.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QSysInfo>

#include <cups/cups.h>

namespace impresion {

// ---- The page ---------------------------------------------------------------------------

PaginaImpresora::PaginaImpresora(std::unique_ptr<QPrinter> impresora)
    : m_impresora(std::move(impresora))
{
    if (!m_impresora || !m_impresora->isValid() || !m_painter.begin(m_impresora.get()))
        return;
    m_puntosPorTwipX = m_impresora->logicalDpiX() / 1440.0;
    m_puntosPorTwipY = m_impresora->logicalDpiY() / 1440.0;
    m_superficie.emplace(m_painter, m_puntosPorTwipX);
    m_valida = true;
}

PaginaImpresora::~PaginaImpresora()
{
    if (m_valida && !m_terminada) {
        m_impresora->abort();
        m_painter.end();
    }
}

void PaginaImpresora::fijarFuente(const QString &familia, double puntos)
{
    QFont fuente(familia);
    fuente.setPointSizeF(puntos);
    m_painter.setFont(fuente);
}

double PaginaImpresora::altoLinea() const
{
    return QFontMetricsF(m_painter.font(), m_impresora.get()).height() / m_puntosPorTwipY;
}

void PaginaImpresora::escribir(double x, double y, const QString &texto)
{
    const QFontMetricsF metricas(m_painter.font(), m_impresora.get());
    m_painter.drawText(QPointF(x * m_puntosPorTwipX, y * m_puntosPorTwipY + metricas.ascent()),
                       texto);
}

bool PaginaImpresora::terminar()
{
    if (!m_valida || m_terminada)
        return false;
    m_terminada = true;
    return m_painter.end();
}

// ---- CUPS -------------------------------------------------------------------------------

namespace {

struct Destinos
{
    Destinos() { cantidad = cupsGetDests(&lista); }
    ~Destinos() { cupsFreeDests(cantidad, lista); }
    Destinos(const Destinos &) = delete;
    Destinos &operator=(const Destinos &) = delete;

    cups_dest_t *lista = nullptr;
    int cantidad = 0;
};

// One raw job of the bytes to a printer queue of the CUPS server reached through `http`.
bool trabajoCrudo(http_t *http, const QByteArray &cola, const QByteArray &bytes)
{
    const int trabajo = cupsCreateJob(http, cola.constData(), "Sistema Hipico", 0, nullptr);
    if (trabajo <= 0)
        return false;
    bool bien = cupsStartDocument(http, cola.constData(), trabajo, "ticket", CUPS_FORMAT_RAW, 1)
                == HTTP_STATUS_CONTINUE;
    if (bien && !bytes.isEmpty())
        bien = cupsWriteRequestData(http, bytes.constData(), size_t(bytes.size()))
               == HTTP_STATUS_CONTINUE;
    // The document is finished also after a failed write, so the connection is usable again.
    const ipp_status_t fin = cupsFinishDocument(http, cola.constData());
    bien = bien && fin < IPP_STATUS_REDIRECTION_OTHER_SITE;
    if (!bien)
        cupsCancelJob2(http, cola.constData(), trabajo, 1);
    return bien;
}

// A named port opens only a device that is there: a missing printer must not become a plain
// file that takes the ticket and reports success.
bool escribirArchivo(const QString &ruta, bool soloExistente, const QByteArray &bytes)
{
    if (ruta.isEmpty())
        return false;
    QFile archivo(ruta);
    QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Truncate;
    if (soloExistente)
        modo |= QIODevice::ExistingOnly;
    if (!archivo.open(modo))
        return false;
    const bool escrito = archivo.write(bytes) == bytes.size() && archivo.flush();
    archivo.close();
    return escrito && archivo.error() == QFileDevice::NoError;
}

} // namespace

QStringList ServicioSistema::impresoras()
{
    Destinos d;
    QStringList nombres;
    for (int i = 0; i < d.cantidad; ++i) {
        if (!d.lista[i].instance)
            nombres.append(QString::fromUtf8(d.lista[i].name));
    }
    return nombres;
}

QString ServicioSistema::predeterminada()
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    const QString nombre = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return nombre;
}

bool ServicioSistema::hacerPredeterminada(const QString &nombre, Error &error)
{
    Destinos d;
    cups_dest_t *elegido = nullptr;
    for (int i = 0; i < d.cantidad; ++i) {
        cups_dest_t &dest = d.lista[i];
        const QString nombreDest = QString::fromUtf8(dest.name);
        if (!dest.instance && nombre.compare(nombreDest, Qt::CaseInsensitive) == 0)
            elegido = &dest;
    }
    if (nombre.isEmpty() || !elegido) {
        error.numero = IPP_STATUS_ERROR_NOT_FOUND;
        error.descripcion = nombre.isEmpty()
                                ? QStringLiteral("No se indicó el nombre de la impresora.")
                                : QStringLiteral("La impresora \"%1\" no está instalada.")
                                      .arg(nombre);
        return false;
    }
    for (int i = 0; i < d.cantidad; ++i)
        d.lista[i].is_default = &d.lista[i] == elegido ? 1 : 0;
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, d.cantidad, d.lista) != 0) {
        error.numero = cupsLastError();
        error.descripcion = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    return true;
}

QString ServicioSistema::nombreEquipo()
{
    return QSysInfo::machineHostName();
}

bool ServicioSistema::escribirCrudo(const QString &puerto, const QByteArray &bytes)
{
    const Destino d = destinoDe(puerto);
    if (d.tipo == Destino::Tipo::Archivo)
        return escribirArchivo(d.ruta, d.puerto, bytes);

    if (d.cola.isEmpty())
        return false;
    const QByteArray cola = d.cola.toUtf8();
    if (d.equipo.compare(nombreEquipo(), Qt::CaseInsensitive) == 0)
        return trabajoCrudo(CUPS_HTTP_DEFAULT, cola, bytes);
    // A printer shared by another PC: its CUPS server.
    http_t *http = httpConnect2(d.equipo.toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC,
                                cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    const bool bien = trabajoCrudo(http, cola, bytes);
    httpClose(http);
    return bien;
}

std::unique_ptr<Pagina> ServicioSistema::nuevaPagina()
{
    const QString nombre = predeterminada();
    if (nombre.isEmpty())
        return nullptr;
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setPrinterName(nombre);
    impresora->setDocName(QStringLiteral("Sistema Hípico"));
    auto pagina = std::make_unique<PaginaImpresora>(std::move(impresora));
    if (!pagina->valida())
        return nullptr;
    return pagina;
}

} // namespace impresion
