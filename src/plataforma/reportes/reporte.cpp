/*
 * Runs a report: builds its query, reads the rows and lays them out as a document in points.
 * generar gets the SQL and its values from sentencia, runs them and passes the rows to componer,
 * which gives them to a Maquetador made for that one call. The Maquetador goes through the rows
 * once, opening and closing groups as their keys change, and keeps the current height on the page
 * in m_y. Its groups rely on rows sorted by the group fields, which is why sentencia puts those
 * fields first in the order.
 */
#include "reporte.h"

#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/reportes/formato.h"
#include "plataforma/reportes/plantilla.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <optional>

namespace reportes {
namespace {

using Estilo = Documento::Estilo;
using Elemento = Documento::Elemento;
using Fila = std::vector<odbc::Valor>;

constexpr double Relleno = 2.5; // points between a cell's edge and its text

// The width of a text in points, with a little to spare for the device's own metrics.
double medir(const QFont &fuente, const QString &texto)
{
    // Font metrics depend on the resolution of a device, and this one-pixel image stands in for a
    // 72-dot device. It is built once and kept, since texts are measured for many cells.
    static const QImage a72ppp = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(2835); // 72 dots per inch: a dot is a point
        i.setDotsPerMeterY(2835);
        return i;
    }();
    // The spare is 8 percent: a text measured at 100 points counts as 108.
    return QFontMetricsF(fuente, &a72ppp).horizontalAdvance(texto) * 1.08;
}

// Lays the rows of a report out on pages.
class Maquetador
{
public:
    // The report and the rows are held by reference and must outlive this object. Column names are
    // stored in lower case so that definitions may write them in any case; if two columns share a
    // name, the later one is found.
    Maquetador(const Reporte &reporte, const odbc::Resultado &filas)
        : m_reporte(reporte), m_def(reporte.definicion()), m_filas(filas.filas)
    {
        for (int i = 0; i < int(filas.columnas.size()); ++i)
            m_indice.insert(filas.columnas[size_t(i)].nombre.toLower(), i);
    }

    // Meant to be called once, since it moves the finished document out at the end. The columns,
    // title and subtitles have to be ready before the first nuevaPagina, which draws them at the
    // top of each page.
    Documento componer()
    {
        // This check comes before any field is read, because campo does not notice a name that is
        // missing.
        comprobarCampos();
        m_doc.diseno = m_def.pagina;
        m_doc.letra = m_def.letra;
        const QRectF area = m_def.pagina.paintRect(QPageLayout::Point);
        m_ancho = area.width();
        // Rows stop one and a half foot heights above the bottom. With rows of 8 points a foot is
        // 12 high: the limit lies 18 above the bottom edge, and the foot starts 6 below the limit
        // and ends at the edge.
        m_limite = area.height() - alto(Estilo::Pie) * 1.5;
        elegirColumnas();

        // Titles and the summary take their fields from the first row. Without rows the pointer is
        // null and texto leaves such fields at a default value.
        const Fila *primera = m_filas.empty() ? nullptr : &m_filas.front();
        m_titulo = texto(m_def.titulo, primera);
        for (const QString &s : m_def.subtitulos) {
            bool vacio = false;
            const QString t = texto(s, primera, &vacio);
            if (!vacio)
                m_subtitulos << t;
        }
        m_doc.titulo = m_titulo;
        nuevaPagina();

        const int niveles = int(m_def.grupos.size());
        // One set of sums per group level plus a last one for the whole report, which the row loop
        // does not reset.
        m_sumas.assign(size_t(niveles + 1), Acumulado(m_columnas.size()));
        std::vector<QString> claves(static_cast<size_t>(niveles));
        // The first row of each open group, kept because the group's foot is printed when the loop
        // is already at a later row.
        std::vector<const Fila *> inicio(size_t(niveles), nullptr);
        for (size_t i = 0; i < m_filas.size(); ++i) {
            const Fila &fila = m_filas[i];
            // The outermost level whose key changed; niveles means that none did. Grouped by
            // centre and then date, going from centre A to centre B gives 0, so the date group
            // closes too even if the date is the same.
            int cambia = niveles;
            for (int k = 0; k < niveles; ++k) {
                const QString clave = campo(fila, m_def.grupos[k].campo).aTexto();
                if (i == 0 || clave != claves[size_t(k)]) {
                    cambia = k;
                    break;
                }
            }
            // Feet are printed from the inner group outwards, and before the sums below are reset,
            // since they print those sums.
            if (i > 0) {
                for (int k = niveles - 1; k >= cambia; --k)
                    pieDeGrupo(k, *inicio[size_t(k)]);
            }
            // Headers open from the outer group inwards, each with its key, first row and sums
            // started afresh.
            for (int k = cambia; k < niveles; ++k) {
                claves[size_t(k)] = campo(fila, m_def.grupos[k].campo).aTexto();
                inicio[size_t(k)] = &fila;
                m_sumas[size_t(k)] = Acumulado(m_columnas.size());
                encabezadoDeGrupo(k, fila);
            }
            detalle(fila);
        }
        // No later row closes the last groups, so they are closed here. A report without rows gets
        // neither feet nor a grand total.
        if (!m_filas.empty()) {
            for (int k = niveles - 1; k >= 0; --k)
                pieDeGrupo(k, *inicio[size_t(k)]);
            if (!m_def.totalGeneral.isEmpty())
                totales(texto(m_def.totalGeneral, primera), m_sumas[size_t(niveles)],
                        m_reporte.mascara());
        }
        if (!m_def.resumen.isEmpty()) {
            m_y += alto(Estilo::Resumen) / 2;
            for (const QString &r : m_def.resumen) {
                asegurar(alto(Estilo::Resumen));
                textoLinea(texto(r, primera), Estilo::Resumen, 0, m_ancho, Qt::AlignLeft);
                m_y += alto(Estilo::Resumen);
            }
        }
        // Page feet come last because "de N" needs the final number of pages.
        piesDePagina();
        return std::move(m_doc);
    }

private:
    // Running totals of one group level or of the whole report. The sums follow the order of the
    // visible columns, and columns that are not summed simply keep their initial entry.
    struct Acumulado
    {
        explicit Acumulado(size_t columnas = 0) : sumas(columnas) {}
        std::vector<Decimal> sumas;
        qint64 filas = 0;
    };

    // A column that will be printed, with its left edge and width in points. It points into the
    // definition's list of columns, which must stay in place meanwhile.
    struct Visible
    {
        const Columna *columna;
        double x;
        double ancho;
    };

    // The height of one line of each style as a multiple of the row size: with 8 points a title
    // takes 19.2 and a row 12.4. Both the boxes and the steps of m_y come from here, so lines
    // neither overlap nor drift apart.
    double alto(Estilo e) const
    {
        const double l = m_def.letra;
        switch (e) {
        case Estilo::Titulo:
            return l * 2.4;
        case Estilo::Subtitulo:
            return l * 1.8;
        case Estilo::Encabezado:
            return l * 2.0;
        case Estilo::Grupo:
        case Estilo::Total:
            return l * 1.9;
        case Estilo::Pie:
            return l * 1.5;
        default:
            return l * 1.55;
        }
    }

    [[noreturn]] void faltaCampo(const QString &nombre) const
    {
        throw ErrorReporte(ErrorReporte::Tipo::Datos,
                           QStringLiteral("El reporte %1 usa el campo \"%2\", que la tabla %3 "
                                          "no tiene.")
                               .arg(m_def.origen, nombre, m_def.tabla));
    }

    // Parameter names are compared exactly, unlike field names, where case does not matter.
    bool esParametro(const QString &nombre) const
    {
        return m_reporte.parametros().contains(nombre);
    }

    // Every field the definition names must be a column of the rows.
    void comprobarCampos() const
    {
        // Collects the names used by columns, groups, titles, the summary and the centre. Fields
        // used only in the filter or the order are not looked at here, as they are read by the
        // query and not from the rows.
        QStringList nombres;
        for (const Columna &c : m_def.columnas)
            nombres << c.campo;
        for (const Grupo &g : m_def.grupos)
            nombres << g.campo << Plantilla::nombres(g.titulo) << Plantilla::nombres(g.pie);
        nombres << Plantilla::nombres(m_def.titulo) << Plantilla::nombres(m_def.totalGeneral);
        if (!m_def.centro.isEmpty())
            nombres << m_def.centro;
        for (const QString &s : m_def.subtitulos + m_def.resumen)
            nombres << Plantilla::nombres(s);
        for (const QString &n : std::as_const(nombres)) {
            if (!esParametro(n) && !m_indice.contains(n.toLower()))
                faltaCampo(n);
        }
    }

    const odbc::Valor &campo(const Fila &fila, const QString &nombre) const
    {
        // An unknown name would give index 0 and so quietly return the first column;
        // comprobarCampos has to run first.
        return fila[size_t(m_indice.value(nombre.toLower()))];
    }

    // A text of the definition with its placeholders filled from the parameters and `fila`.
    QString texto(const QString &plantilla, const Fila *fila, bool *vacio = nullptr,
                  std::optional<int> mascara = std::nullopt) const
    {
        return Plantilla::aplicar(
            plantilla,
            [&](const QString &nombre, const Formato *formato) {
                odbc::Valor v;
                // A parameter hides a field of the same name.
                if (esParametro(nombre))
                    v = m_reporte.parametro(nombre);
                else if (fila)
                    v = campo(*fila, nombre);
                Formato f = Formato::Texto;
                // A date without a format in its placeholder prints as a short date; other types
                // print as plain text.
                if (formato)
                    f = *formato;
                else if (v.tipo() == odbc::Valor::Tipo::Fecha)
                    f = Formato::Fecha;
                return formatear(v, f, -1, mascara.value_or(m_reporte.mascara()));
            },
            vacio);
    }

    // Columns left out when every row is empty or zero in them (only when there are rows),
    // and the place of the others across the page.
    void elegirColumnas()
    {
        double pesos = 0;
        for (const Columna &c : m_def.columnas) {
            // Without rows the test would hold for each such column and hide it, so an empty
            // report keeps all its headings.
            if (c.ocultarSiCero && !m_filas.empty()) {
                const bool todas = std::all_of(m_filas.begin(), m_filas.end(),
                                               [&](const Fila &f) {
                                                   return esVacioOCero(campo(f, c.campo));
                                               });
                if (todas)
                    continue;
            }
            m_columnas.push_back({&c, 0, 0});
            // Only visible columns add to the sum, so the space of a hidden one is shared out
            // among the rest.
            pesos += c.ancho;
        }
        double x = 0;
        for (Visible &v : m_columnas) {
            v.x = x;
            // With shares 3, 1 and 1 on a width of 500 points the columns get 300, 100 and 100. If
            // no column is visible the loop does not run and nothing is divided by zero.
            v.ancho = m_ancho * v.columna->ancho / pesos;
            x += v.ancho;
        }
    }

    bool cabe(const QString &t, Estilo estilo, double ancho) const
    {
        // Padding is taken off both sides, so a column of 60 points leaves 55 for the text and its
        // spare width.
        return medir(m_doc.fuente(estilo), t) <= ancho - 2 * Relleno;
    }

    // Places a text at the current height without moving m_y. The caller moves it once the whole
    // line is placed, which lets the cells of a row share one top.
    void textoLinea(const QString &t, Estilo estilo, double x, double ancho,
                    Qt::Alignment alineacion, double lineas = 1)
    {
        Elemento e;
        e.tipo = Elemento::Tipo::Texto;
        // A column narrower than its padding gets a box of zero width, not a negative one.
        e.caja = QRectF(x + Relleno, m_y, qMax(0.0, ancho - 2 * Relleno),
                        alto(estilo) * lineas);
        e.texto = t;
        e.alineacion = alineacion;
        e.estilo = estilo;
        m_doc.paginas.back().elementos.push_back(e);
    }

    void regla(double x, double ancho)
    {
        Elemento e;
        e.tipo = Elemento::Tipo::Linea;
        e.caja = QRectF(x, m_y, ancho, 0);
        m_doc.paginas.back().elementos.push_back(e);
    }

    // Title, subtitles and column headings on top of every page.
    void nuevaPagina()
    {
        // The page must exist before anything is placed, because textoLinea and regla add to the
        // last page.
        m_doc.paginas.emplace_back();
        m_y = 0;
        textoLinea(m_titulo, Estilo::Titulo, 0, m_ancho, Qt::AlignHCenter);
        m_y += alto(Estilo::Titulo);
        for (const QString &s : std::as_const(m_subtitulos)) {
            textoLinea(s, Estilo::Subtitulo, 0, m_ancho, Qt::AlignHCenter);
            m_y += alto(Estilo::Subtitulo);
        }
        m_y += alto(Estilo::Detalle) / 2;
        regla(0, m_ancho);
        // Headings too long for their column take two lines.
        const bool dosLineas = std::any_of(m_columnas.begin(), m_columnas.end(),
                                           [this](const Visible &v) {
                                               return !cabe(v.columna->titulo,
                                                            Estilo::Encabezado, v.ancho);
                                           });
        // One long heading makes the whole heading row taller, so the rule below stays straight.
        // With rows of 8 points it grows from 16 to 27.2 points.
        const double lineas = dosLineas ? 1.7 : 1;
        for (const Visible &v : m_columnas) {
            textoLinea(v.columna->titulo, Estilo::Encabezado, v.x, v.ancho,
                       v.columna->alineacion, lineas);
        }
        m_y += alto(Estilo::Encabezado) * lineas;
        regla(0, m_ancho);
        m_y += 2;
    }

    // Starts a new page unless `alto` more points fit on this one.
    void asegurar(double necesario)
    {
        // What is asked for goes whole onto one page: with a limit of 700, a row of 12.4 at height
        // 690 starts the next page.
        if (m_y + necesario > m_limite)
            nuevaPagina();
    }

    void encabezadoDeGrupo(int nivel, const Fila &fila)
    {
        const Grupo &g = m_def.grupos[nivel];
        if (g.titulo.isEmpty())
            return;
        // A group heading never stays alone at the bottom of a page.
        asegurar(alto(Estilo::Grupo) + alto(Estilo::Detalle));
        textoLinea(texto(g.titulo, &fila, nullptr, mascaraDeGrupo(nivel, fila)), Estilo::Grupo,
                   0, m_ancho, Qt::AlignLeft);
        m_y += alto(Estilo::Grupo);
    }

    void pieDeGrupo(int nivel, const Fila &primera)
    {
        // The mask is taken from the group's first row, so the label and the totals print money
        // alike.
        const int mascara = mascaraDeGrupo(nivel, primera);
        QString etiqueta = texto(m_def.grupos[nivel].pie, &primera, nullptr, mascara);
        // Also covers a label made only of placeholders that came out empty.
        if (etiqueta.isEmpty())
            etiqueta = QStringLiteral("Total");
        totales(etiqueta, m_sumas[size_t(nivel)], mascara);
    }

    // The mask option of a row: its centre's when the report names the field of centres.
    int mascaraDeFila(const Fila &fila) const
    {
        if (m_def.centro.isEmpty())
            return m_reporte.mascara();
        return m_reporte.mascaraDe(campo(fila, m_def.centro).aTexto());
    }

    // The mask option of a group's texts and totals: its centre's when it groups by centre.
    int mascaraDeGrupo(int nivel, const Fila &primera) const
    {
        // compare gives a non-zero result when the names differ. A group on another field may hold
        // rows of several centres, so its totals use the report's own mask.
        if (m_def.centro.isEmpty()
            || m_def.grupos[nivel].campo.compare(m_def.centro, Qt::CaseInsensitive)) {
            return m_reporte.mascara();
        }
        return mascaraDeFila(primera);
    }

    QString valorCelda(const Columna &c, const odbc::Valor &v, int mascara) const
    {
        // Words for codes take the place of the column's format. A code that is not in the list
        // goes on to be formatted as usual.
        if (!c.valores.isEmpty()) {
            // Codes are looked up as written in statements: "2", "2.5", or the text itself.
            const bool numero = v.tipo() == odbc::Valor::Tipo::Entero
                                || v.tipo() == odbc::Valor::Tipo::Decimal
                                || v.tipo() == odbc::Valor::Tipo::Doble;
            const auto it = c.valores.constFind(numero ? regional::sentencia(v.aDecimal())
                                                       : v.aTexto());
            if (it != c.valores.constEnd())
                return *it;
        }
        return formatear(v, c.formato, c.decimales, mascara);
    }

    // A text broken between words into lines that fit `ancho`, joined by line breaks. A
    // word wider than the column is broken where it reaches the column's edge, so every
    // character prints.
    QString partir(const QString &t, double ancho) const
    {
        // Lines are measured in the row style, the same style in which detalle prints them.
        const auto cabeLinea = [&](const QString &l) { return cabe(l, Estilo::Detalle, ancho); };
        QStringList lineas;
        QString linea;
        // Empty pieces are skipped, so several spaces in a row become one. The word is a copy
        // because the loop below cuts it down.
        for (QString palabra : t.split(u' ', Qt::SkipEmptyParts)) {
            const QString mas = linea.isEmpty() ? palabra : linea + u' ' + palabra;
            if (cabeLinea(mas)) {
                linea = mas;
                continue;
            }
            if (!linea.isEmpty())
                lineas << linea;
            // Each pass takes at least one character, so the loop ends even in a column narrower
            // than a letter. If three letters fit, "ABCDEFGH" gives "ABC" and "DEF", and "GH"
            // stays open for the next word to join.
            while (palabra.size() > 1 && !cabeLinea(palabra)) {
                qsizetype n = 1;
                while (n + 1 < palabra.size() && cabeLinea(palabra.left(n + 1)))
                    ++n;
                lineas << palabra.left(n);
                palabra.remove(0, n);
            }
            linea = palabra;
        }
        // The last line is still open when the words run out. A text of spaces alone ends up as
        // one empty line.
        lineas << linea;
        return lineas.join(u'\n');
    }

    void detalle(const Fila &fila)
    {
        // All texts are prepared before anything is placed, because the height of the row is known
        // only after the longest one is broken. That way a row is not split between two pages.
        std::vector<QString> textos;
        int lineas = 1;
        const int mascara = mascaraDeFila(fila);
        for (const Visible &v : m_columnas) {
            QString t = valorCelda(*v.columna, campo(fila, v.columna->campo), mascara);
            if (v.columna->ajustar && !cabe(t, Estilo::Detalle, v.ancho)) {
                t = partir(t, v.ancho);
                // Two line breaks mean three lines; the tallest cell sets the height of the row.
                lineas = std::max(lineas, int(t.count(u'\n')) + 1);
            }
            textos.push_back(t);
        }
        asegurar(alto(Estilo::Detalle) * lineas);
        for (size_t i = 0; i < m_columnas.size(); ++i) {
            const Visible &v = m_columnas[i];
            const odbc::Valor &valor = campo(fila, v.columna->campo);
            // Each box is as tall as its own lines, not as the row, so a short cell stays level
            // with the first line of a long neighbour.
            textoLinea(textos[i], Estilo::Detalle, v.x, v.ancho, v.columna->alineacion,
                       textos[i].count(u'\n') + 1);
            // The sum uses the stored value, not the printed text, and goes to the open groups and
            // the grand total together.
            if (v.columna->total == Total::Suma) {
                const Decimal d = valor.aDecimal();
                for (Acumulado &a : m_sumas)
                    a.sumas[i] += d;
            }
        }
        // Rows are counted whatever their cells hold, so a count column also counts rows where its
        // own field is empty.
        for (Acumulado &a : m_sumas)
            ++a.filas;
        m_y += alto(Estilo::Detalle) * lineas;
    }

    // A line of totals: the label in the columns before the first total, the totals under
    // their columns. Without total columns there is no line.
    void totales(const QString &etiqueta, const Acumulado &a, int mascara)
    {
        // Finds the first column with a total; its left edge is the room the label has.
        size_t primera = m_columnas.size();
        for (size_t i = 0; i < m_columnas.size(); ++i) {
            if (m_columnas[i].columna->total != Total::Ninguno) {
                primera = i;
                break;
            }
        }
        if (primera == m_columnas.size())
            return;
        const double hTotal = alto(Estilo::Total);
        const double desde = m_columnas[primera].x;
        // A label that does not fit before the first total goes on a line of its own.
        const bool etiquetaAparte = !cabe(etiqueta, Estilo::Total, desde);
        // Room for both lines is asked for at once, so a label is not parted from its amounts by a
        // page break.
        asegurar(hTotal * (etiquetaAparte ? 2 : 1));
        if (etiquetaAparte) {
            textoLinea(etiqueta, Estilo::Total, 0, m_ancho, Qt::AlignLeft);
            m_y += hTotal;
        }
        // The rule runs from the first total to the right edge and leaves the label without a line
        // above it.
        regla(desde, m_ancho - desde);
        if (!etiquetaAparte)
            textoLinea(etiqueta, Estilo::Total, 0, desde, Qt::AlignLeft);
        for (size_t i = primera; i < m_columnas.size(); ++i) {
            const Visible &v = m_columnas[i];
            QString t;
            if (v.columna->total == Total::Suma) {
                // Sums print in the format of their column, but with the mask of the group they
                // close.
                t = formatear(odbc::Valor(a.sumas[i]), v.columna->formato, v.columna->decimales,
                              mascara);
            } else if (v.columna->total == Total::Cuenta) {
                t = QString::number(a.filas);
            }
            if (!t.isEmpty())
                textoLinea(t, Estilo::Total, v.x, v.ancho, v.columna->alineacion);
        }
        m_y += hTotal;
    }

    void piesDePagina()
    {
        // Date and time are read once, so all pages carry the same moment.
        const QString impreso = QStringLiteral("Impreso el %1 a las %2")
                                    .arg(regional::fechaCorta(reloj::hoy()),
                                         regional::hora(reloj::hora()));
        const int n = m_doc.numeroPaginas();
        for (int p = 0; p < n; ++p) {
            auto &elementos = m_doc.paginas[size_t(p)].elementos;
            const double y = m_limite + alto(Estilo::Pie) * 0.5;
            const double h = alto(Estilo::Pie);
            Elemento izq;
            izq.caja = QRectF(Relleno, y, m_ancho / 2 - Relleno, h);
            izq.texto = impreso;
            izq.estilo = Estilo::Pie;
            elementos.push_back(izq);
            // The copy keeps style, height and width, and only its place, text and alignment
            // change. On a width of 500 it starts at 250 and ends at 497.5, leaving the same
            // padding as on the left.
            Elemento der = izq;
            der.caja.moveLeft(m_ancho / 2);
            der.texto = QStringLiteral("Página %1 de %2").arg(p + 1).arg(n);
            der.alineacion = Qt::AlignRight;
            elementos.push_back(der);
        }
    }

    const Reporte &m_reporte;
    const Definicion &m_def;
    const std::vector<Fila> &m_filas;
    // Place of each field in a row, by its name in lower case.
    QHash<QString, int> m_indice;
    Documento m_doc;
    std::vector<Visible> m_columnas;
    std::vector<Acumulado> m_sumas; // one per group level, then the grand totals
    QString m_titulo;
    QStringList m_subtitulos;
    double m_ancho = 0;
    // The lowest point, from the top of the printable area, that rows, totals and summary lines
    // may reach.
    double m_limite = 0;
    // Top of the next line on the last page, in points; nuevaPagina sets it back to 0.
    double m_y = 0;
};

} // namespace

// The current values start as a copy of the defaults. They are read from m_definicion because the
// argument has already been moved from, so m_definicion must stay declared before m_parametros.
Reporte::Reporte(Definicion definicion)
    : m_definicion(std::move(definicion)), m_parametros(m_definicion.parametros)
{}

Reporte Reporte::abrir(const QString &ruta)
{
    return Reporte(Definicion::cargar(ruta));
}

QStringList Reporte::parametros() const
{
    QStringList l;
    for (const auto &p : m_parametros)
        l << p.first;
    return l;
}

odbc::Valor Reporte::parametro(const QString &nombre) const
{
    for (const auto &p : m_parametros) {
        if (p.first == nombre)
            return p.second;
    }
    return {};
}

// Only parameters declared in the definition can be set. Another name gives false and changes
// nothing.
bool Reporte::fijarParametro(const QString &nombre, const odbc::Valor &valor)
{
    for (auto &p : m_parametros) {
        if (p.first == nombre) {
            p.second = valor;
            return true;
        }
    }
    return false;
}

// Builds the query and appends to `parametros` one value per "?", in the order of the conditions.
// The list should arrive empty, or the values would not line up with their marks.
QString Reporte::sentencia(odbc::Conexion &cn, odbc::Parametros &parametros) const
{
    using odbc::Conexion;
    const Definicion &d = m_definicion;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(Conexion::citar(d.tabla));
    QStringList condiciones;
    for (const Condicion &c : d.filtro) {
        condiciones << QStringLiteral("%1 %2 ?").arg(Conexion::citar(c.campo), c.operador);
        // A condition tied to a parameter takes its value at this moment, so parameters must be
        // set before the report is generated.
        parametros.push_back(c.parametro.isEmpty() ? c.valor : parametro(c.parametro));
    }
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    QStringList orden;
    QStringList vistos;
    auto agregar = [&](const QString &campo, bool descendente) {
        // The first mention of a field wins: a report grouped by "ch" with "ch desc" in its order
        // still sorts "ch" ascending.
        if (vistos.contains(campo, Qt::CaseInsensitive))
            return;
        vistos << campo;
        orden << Conexion::citar(campo) + (descendente ? QStringLiteral(" DESC") : QString());
    };
    // Group fields go first because the layout starts a new group whenever the key changes between
    // neighbouring rows. In another order one group would be printed in several pieces.
    for (const Grupo &g : d.grupos)
        agregar(g.campo, false);
    for (const Orden &o : d.orden)
        agregar(o.campo, o.descendente);
    // The primary key settles ties, so rows that are equal in the other fields come out in the
    // same order each time.
    for (const QString &k : cn.clavePrimaria(d.tabla))
        agregar(k, false);
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    return sql;
}

Documento Reporte::generar(odbc::Conexion &cn) const
{
    odbc::Parametros parametros;
    const QString sql = sentencia(cn, parametros);
    return componer(cn.consultar(sql, parametros));
}

// Rows from another source can be laid out too, provided they are already filtered and sorted by
// the group fields.
Documento Reporte::componer(const odbc::Resultado &filas) const
{
    return Maquetador(*this, filas).componer();
}

} // namespace reportes
