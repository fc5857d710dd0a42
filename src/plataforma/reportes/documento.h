#pragma once

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace reportes {

// A report laid out on pages: texts and rules at positions in points (1/72 inch) from the
// top-left corner of the page's printable area. Painting turns points into device units.
class Documento
{
public:
    enum class Estilo { Titulo, Subtitulo, Encabezado, Detalle, Grupo, Total, Resumen, Pie };

    struct Elemento
    {
        enum class Tipo { Texto, Linea } tipo = Tipo::Texto;
        QRectF caja;               // a rule is drawn along the top of its box
        QString texto;             // a text broken into lines holds line breaks
        Qt::Alignment alineacion = Qt::AlignLeft;
        Estilo estilo = Estilo::Detalle;
    };

    struct Pagina
    {
        std::vector<Elemento> elementos;
    };

    QString titulo;
    QPageLayout diseno;
    double letra = 8.0; // point size of the rows; the other styles follow it
    std::vector<Pagina> paginas;

    int numeroPaginas() const { return int(paginas.size()); }

    // The texts of each printed line, page after page: the texts that share a line, from
    // left to right, joined by " | ".
    QStringList lineas() const;
    QStringList lineas(int pagina) const;

    // Draws every page on a device whose page layout is already set (a printer after its
    // dialog, a PDF writer); a new device page begins between pages. False when the
    // device cannot be painted on.
    bool pintar(QPagedPaintDevice &dispositivo) const;
    // Draws one page; `escala` turns points into the painter's units.
    void pintarPagina(QPainter &painter, int pagina, double escala) const;
    // Writes the document as a PDF file; false when the file cannot be written.
    bool guardarPdf(const QString &ruta) const;

    // The texts that painting on `dispositivo` would not show whole: a text (or a line of a
    // text broken into lines) cut with an ellipsis, a text broken into more lines than its
    // box is tall enough for, or a heading with a word wider than its column or more lines
    // than its box.
    QStringList cortados(const QPaintDevice &dispositivo) const;

    // The font of a style at the document's size.
    QFont fuente(Estilo estilo) const;
};

} // namespace reportes
