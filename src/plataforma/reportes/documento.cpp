/*
 * Turns a laid-out document into text lines, painted pages or a PDF file. Boxes are kept in points
 * and multiplied by a scale, the device's dots per inch over 72, when they are painted or
 * measured. guardarPdf prepares a PDF writer and hands it to pintar, which draws the pages one by
 * one through pintarPagina. cortados goes through the same fonts, flags and cutting without
 * painting anything, so a change in how pintarPagina draws a text has to be made there as well.
 */
#include "documento.h"

#include "plataforma/ajustes.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace reportes {
namespace {

// Headings may take two lines, broken between words; any other text takes one line.
constexpr int FlagsEncabezado = Qt::AlignBottom | Qt::TextWordWrap;
constexpr int FlagsLinea = Qt::AlignVCenter | Qt::TextSingleLine;

QRectF aDispositivo(const QRectF &caja, double escala)
{
    return QRectF(caja.left() * escala, caja.top() * escala, caja.width() * escala,
                  caja.height() * escala);
}

// A line too long for its box is cut with an ellipsis.
QString ajustar(const QFontMetrics &metricas, const QString &texto, double ancho)
{
    // The width is cut to whole units, so a box 99.8 units wide counts as 99. Painting and the
    // check in cortados both come through here and so agree on what gets cut.
    return metricas.elidedText(texto, Qt::ElideRight, int(ancho));
}

} // namespace

QStringList Documento::lineas() const
{
    QStringList l;
    for (int i = 0; i < numeroPaginas(); ++i)
        l << lineas(i);
    return l;
}

QStringList Documento::lineas(int pagina) const
{
    if (pagina < 0 || pagina >= numeroPaginas())
        return {};
    // Line tops in hundredths of a point, so equal positions compare equal.
    QMap<qint64, std::vector<const Elemento *>> porLinea;
    // Tops of 12.341 and 12.344 points both give the key 1234 and so share a line. The map hands
    // its keys back in ascending order, which puts the lines from top to bottom.
    for (const Elemento &e : paginas[size_t(pagina)].elementos) {
        if (e.tipo == Elemento::Tipo::Texto && !e.texto.isEmpty())
            porLinea[qRound64(e.caja.top() * 100)].push_back(&e);
    }
    QStringList l;
    for (auto &linea : porLinea) {
        // Elements are stored in the order they were laid out, not by position. Two texts with the
        // same left edge keep that order because the sort is stable.
        std::stable_sort(linea.begin(), linea.end(), [](const Elemento *a, const Elemento *b) {
            return a->caja.left() < b->caja.left();
        });
        QStringList textos;
        for (const Elemento *e : linea)
            textos << e->texto;
        l << textos.join(QStringLiteral(" | "));
    }
    return l;
}

QFont Documento::fuente(Estilo estilo) const
{
    // The family comes from the settings and only the size and weight depend on the style. With
    // rows of 8 points a title gets 13, a subtitle 9 and a page foot 7; the bold styles other than
    // the title stay at 8.
    QFont f(Ajustes::instancia().fuente("reportes"));
    f.setStyleHint(QFont::SansSerif);
    double tamano = letra;
    switch (estilo) {
    case Estilo::Titulo:
        tamano = letra + 5;
        f.setBold(true);
        break;
    case Estilo::Subtitulo:
        tamano = letra + 1;
        break;
    case Estilo::Encabezado:
    case Estilo::Grupo:
    case Estilo::Total:
        f.setBold(true);
        break;
    case Estilo::Pie:
        tamano = letra - 1;
        break;
    default:
        break;
    }
    f.setPointSizeF(tamano);
    return f;
}

void Documento::pintarPagina(QPainter &painter, int pagina, double escala) const
{
    if (pagina < 0 || pagina >= numeroPaginas())
        return;
    // Pen and font change from element to element, so the caller's own are put back at the end.
    painter.save();
    for (const Elemento &e : paginas[size_t(pagina)].elementos) {
        const QRectF caja = aDispositivo(e.caja, escala);
        if (e.tipo == Elemento::Tipo::Linea) {
            painter.setPen(QPen(Qt::black, 0.6 * escala));
            painter.drawLine(caja.topLeft(), caja.topRight());
            continue;
        }
        painter.setPen(Qt::black);
        painter.setFont(fuente(e.estilo));
        if (e.estilo == Estilo::Encabezado) {
            painter.drawText(caja, int(e.alineacion) | FlagsEncabezado, e.texto);
            continue;
        }
        // A text broken into lines paints each line in its share of the box.
        const QStringList lineas = e.texto.split(u'\n');
        // The split gives at least one piece even for an empty text, so the division holds. A box
        // 24.8 units high with two lines gives each of them 12.4.
        const double alto = caja.height() / lineas.size();
        for (int i = 0; i < lineas.size(); ++i) {
            const QRectF linea(caja.left(), caja.top() + i * alto, caja.width(), alto);
            painter.drawText(linea, int(e.alineacion) | FlagsLinea,
                             ajustar(painter.fontMetrics(), lineas[i], caja.width()));
        }
    }
    painter.restore();
}

QStringList Documento::cortados(const QPaintDevice &dispositivo) const
{
    // This must be the scale pintar uses, or the answer would describe another size of print.
    const double escala = dispositivo.logicalDpiX() / 72.0;
    QStringList l;
    for (const Pagina &p : paginas) {
        for (const Elemento &e : p.elementos) {
            if (e.tipo != Elemento::Tipo::Texto || e.texto.isEmpty())
                continue;
            const QFont f = fuente(e.estilo);
            const QRectF caja = aDispositivo(e.caja, escala);
            bool entero = true;
            if (e.estilo == Estilo::Encabezado) {
                const QFontMetricsF m(f, &dispositivo);
                const QStringList palabras = e.texto.split(u' ', Qt::SkipEmptyParts);
                // Wrapping breaks only between words, so a single wide word would stick out of its
                // column. Each word is measured alone first, then the height of the wrapped
                // heading is compared with its box.
                for (const QString &palabra : palabras)
                    entero = entero && m.horizontalAdvance(palabra) <= caja.width();
                entero = entero
                         && m.boundingRect(caja, int(e.alineacion) | FlagsEncabezado, e.texto)
                                    .height()
                                <= caja.height();
            } else {
                // Whole-unit metrics are used here because painter.fontMetrics() gives the same
                // kind when the text is painted.
                const QFontMetrics m(f, &dispositivo);
                const QStringList lineas = e.texto.split(u'\n');
                for (const QString &linea : lineas)
                    entero = entero && ajustar(m, linea, caja.width()) == linea;
                // Lines squeezed into a box too short for them run into each other.
                entero = entero
                         && (lineas.size() == 1 || caja.height() / lineas.size() >= m.height());
            }
            if (!entero)
                l << e.texto;
        }
    }
    // A long name cut on several rows or pages is reported once.
    l.removeDuplicates();
    return l;
}

bool Documento::pintar(QPagedPaintDevice &dispositivo) const
{
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    const double escala = dispositivo.logicalDpiX() / 72.0;
    for (int i = 0; i < numeroPaginas(); ++i) {
        // Beginning to paint already opens the first page, so three pages need two calls. A call
        // before page 0 would leave a blank sheet in front.
        if (i > 0)
            dispositivo.newPage();
        pintarPagina(painter, i, escala);
    }
    return painter.end();
}

bool Documento::guardarPdf(const QString &ruta) const
{
    {
        // QPdfWriter does not tell when it cannot create its file.
        QFile prueba(ruta);
        // Opening for writing creates the file or empties an existing one. The inner block closes
        // it again before the PDF writer opens the same path.
        if (!prueba.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter pdf(ruta);
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("Sistema Hípico"));
    // The page layout has to be in place before pintar starts, because the first page opens with
    // it.
    pdf.setPageLayout(diseno);
    return pintar(pdf);
}

} // namespace reportes
