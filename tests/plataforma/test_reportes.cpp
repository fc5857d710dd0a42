#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "core/preparado.h"
#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/reportes/definicion.h"
#include "plataforma/reportes/formato.h"
#include "plataforma/reportes/plantilla.h"
#include "plataforma/reportes/reporte.h"
#include "plataforma/reportes/visor.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>

using odbc::Valor;
using reportes::Columna;
using reportes::Definicion;
using reportes::ErrorReporte;
using reportes::Formato;
using reportes::Reporte;

namespace {

// The text of a PDF file, page after page (pages end with a form feed).
QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << ruta.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

Reporte definir(const char *json)
{
    return Reporte(Definicion::desdeJson(QByteArray(json), QStringLiteral("prueba.rpt")));
}

} // namespace

TEST(ReportesDefinicion, AMissingFileIsToldApartFromABadDefinition)
{
    QTemporaryDir dir;
    try {
        Definicion::cargar(dir.filePath(QStringLiteral("no_existe.rpt")));
        FAIL() << "no error";
    } catch (const ErrorReporte &e) {
        EXPECT_TRUE(e.archivoNoEncontrado());
    }

    struct Caso
    {
        const char *json;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"{", "no es válida"},
        {"[]", "se esperaba un objeto"},
        {R"({"columnas": [{"campo": "a"}]})", "falta \"tabla\""},
        {R"({"tabla": "rpt_diario; DROP TABLE x", "columnas": [{"campo": "a"}]})",
         "no es un nombre de campo"},
        {R"({"tabla": "t"})", "no tiene columnas"},
        {R"({"tabla": "t", "columnas": [{"campo": "a b"}]})", "no es un nombre de campo"},
        {R"({"tabla": "t", "columnas": [{"campo": "a", "formato": "porcentaje"}]})",
         "formato desconocido"},
        {R"({"tabla": "t", "columnas": [{"campo": "a", "total": "promedio"}]})",
         "total desconocido"},
        {R"({"tabla": "t", "columnas": [{"campo": "a", "decimales": 6}]})", "decimales"},
        {R"({"tabla": "t", "filtro": [{"campo": "a", "op": "LIKE", "valor": 1}],
             "columnas": [{"campo": "a"}]})",
         "operador desconocido"},
        {R"({"tabla": "t", "filtro": [{"campo": "a", "op": "="}],
             "columnas": [{"campo": "a"}]})",
         "falta \"valor\""},
        {R"({"tabla": "t", "orden": ["a; DELETE FROM t"], "columnas": [{"campo": "a"}]})",
         "orden no válido"},
        {R"({"tabla": "t", "titulo": "{fecha:raro}", "columnas": [{"campo": "a"}]})",
         "marca no válida"},
        {R"({"tabla": "t", "subtitulos": ["{sin cerrar"], "columnas": [{"campo": "a"}]})",
         "marca no válida"},
        {R"({"tabla": "t", "pagina": {"tamano": "A0"}, "columnas": [{"campo": "a"}]})",
         "tamaño de página"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.json);
        try {
            Definicion::desdeJson(QByteArray(c.json), QStringLiteral("x.rpt"));
            ADD_FAILURE() << "accepted";
        } catch (const ErrorReporte &e) {
            EXPECT_EQ(e.tipo(), ErrorReporte::Tipo::DefinicionInvalida);
            EXPECT_TRUE(e.mensaje().contains(QString::fromUtf8(c.mensaje))) << e.what();
            EXPECT_TRUE(e.mensaje().contains(QStringLiteral("x.rpt"))) << e.what();
        }
    }
}

TEST(ReportesFormato, ValuesPrintThroughTheRegionalFormats)
{
    // The installation's default formats, whatever an earlier test of this process set.
    QTemporaryDir dir;
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    regional::recargar();
    struct Caso
    {
        Valor valor;
        Formato formato;
        int decimales;
        int mascara;
        const char *esperado;
    };
    const Caso casos[] = {
        {Valor(1234.5), Formato::Moneda, -1, 0, "Bs 1.234,50"},
        {Valor(-1234.5), Formato::Moneda, -1, 0, "-Bs 1.234,50"},
        {Valor(0.145), Formato::Moneda, -1, 0, "Bs 0,15"}, // 0.14499... as a double
        {Valor(1500.0), Formato::Dolares, -1, 0, "$1.500,00"},
        {Valor(1500.0), Formato::Monto, -1, 1, "$1.500,00"},
        {Valor(1500.0), Formato::Monto, -1, 0, "Bs 1.500,00"},
        {Valor(QStringLiteral("1500.5")), Formato::Monto, -1, 0, "Bs 1.500,50"},
        {Valor(7), Formato::Entero, -1, 0, "7"},
        {Valor(12.0), Formato::Entero, -1, 0, "12"},
        {Valor(2.5), Formato::Entero, -1, 0, "2,5"},
        {Valor(1234.5), Formato::Numero, -1, 0, "1234,5"},
        {Valor(1234.5), Formato::Numero, 2, 0, "1.234,50"},
        {Valor(2.675), Formato::Numero, 2, 0, "2,68"},
        {Valor(QDate(2026, 12, 5)), Formato::Fecha, -1, 0, "05/12/2026"},
        {Valor(QStringLiteral("2026-12-05")), Formato::Fecha, -1, 0, "05/12/2026"},
        {Valor(QStringLiteral("05-12-2026")), Formato::Fecha, -1, 0, "05/12/2026"},
        {Valor::fechaCero(), Formato::Fecha, -1, 0, ""},
        {Valor(QStringLiteral("mañana")), Formato::Fecha, -1, 0, "mañana"},
        {Valor(QTime(9, 5, 3)), Formato::Hora, -1, 0, "09:05:03"},
        {Valor(QStringLiteral("21:07:00")), Formato::Hora, -1, 0, "21:07:00"},
        {Valor(QStringLiteral("abc")), Formato::Texto, -1, 0, "abc"},
        {Valor(0.1 + 0.2), Formato::Texto, -1, 0, "0,3"},
        {Valor(QStringLiteral("x")), Formato::Moneda, -1, 0, "x"},
        {Valor(), Formato::Moneda, -1, 0, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(reportes::formatear(c.valor, c.formato, c.decimales, c.mascara),
                  QString::fromUtf8(c.esperado));
    }
}

class ReportesBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        regional::recargar();
        cargar(QStringLiteral("bd_reportes.sql"));
        reloj::fijar(QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0)));
    }

    void TearDown() override
    {
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    // Returns the row's id, as the server numbered it.
    qint64 diario(const char *ch, double venta, QDate fecha, double premios)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_diario (ch, venta, fecha, premios) "
                                    "VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(ch), venta, fecha, premios});
        return cn->ultimoId();
    }
};

TEST_F(ReportesBD, GroupsAndTotalsAddExactly)
{
    // Staged out of order: groups come sorted by their field, rows inside a group in the
    // order they were staged.
    const qint64 id1 = diario("Centro Sur", 971499510055.3, QDate(2026, 12, 1), 0.7);
    const qint64 id2 = diario("Centro Norte", 1.0025, QDate(2026, 12, 2), 0.145);
    const qint64 id3 = diario("Centro Sur", 9.9741, QDate(2026, 12, 2), 0.1);
    const qint64 id4 = diario("Centro Norte", 1.0025, QDate(2026, 12, 1), 0.2);
    ASSERT_TRUE(id1 < id2 && id2 < id3 && id3 < id4);
    const auto n = [](qint64 id) { return QString::number(id); };

    const Reporte r = definir(R"({
        "titulo": "VENTAS", "tabla": "rpt_diario",
        "grupos": [{"campo": "ch", "titulo": "Centro Hípico: {ch}", "pie": "Total {ch}"}],
        "columnas": [
            {"campo": "fecha", "titulo": "Fecha", "formato": "fecha"},
            {"campo": "venta", "titulo": "Venta", "formato": "numero", "decimales": 4,
             "total": "suma"},
            {"campo": "premios", "titulo": "Premios", "formato": "moneda", "total": "suma"},
            {"campo": "id_rpt", "titulo": "Filas", "formato": "entero", "total": "cuenta"}],
        "totalGeneral": "TOTAL GENERAL"})");
    const QStringList lineas = r.generar(*cn).lineas();
    const QStringList esperadas = {
        "VENTAS",
        "Fecha | Venta | Premios | Filas",
        "Centro Hípico: Centro Norte",
        "02/12/2026 | 1,0025 | Bs 0,15 | " + n(id2),
        "01/12/2026 | 1,0025 | Bs 0,20 | " + n(id4),
        "Total Centro Norte | 2,0050 | Bs 0,35 | 2",
        "Centro Hípico: Centro Sur",
        "01/12/2026 | 971.499.510.055,3000 | Bs 0,70 | " + n(id1),
        "02/12/2026 | 9,9741 | Bs 0,10 | " + n(id3),
        // Added as doubles these two would give 971499510065.2742.
        "Total Centro Sur | 971.499.510.065,2741 | Bs 0,80 | 2",
        "TOTAL GENERAL | 971.499.510.067,2791 | Bs 1,15 | 4",
        "Impreso el 16/12/2026 a las 10:30:00 | Página 1 de 1",
    };
    EXPECT_EQ(lineas, esperadas);
}

TEST_F(ReportesBD, LongReportsRepeatTheirHeadingsOnEveryPageAndLoseNoRow)
{
    const int filas = 150;
    for (int i = 1; i <= filas; ++i) {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_resultadostaqs (taquilla, jugado) "
                                    "VALUES (?, ?)"),
                     {QStringLiteral("taq%1").arg(i, 3, 10, QLatin1Char('0')), Valor(i * 10)});
    }
    const Reporte r = definir(R"({
        "titulo": "TAQUILLAS", "subtitulos": ["Fecha: {fecha}"], "tabla": "rpt_resultadostaqs",
        "columnas": [{"campo": "taquilla", "titulo": "Taquilla"},
                     {"campo": "jugado", "titulo": "Jugado", "formato": "moneda",
                      "total": "suma"}],
        "totalGeneral": "TOTAL"})");
    const reportes::Documento doc = r.generar(*cn);
    ASSERT_GE(doc.numeroPaginas(), 3);
    int detalle = 0;
    for (int p = 0; p < doc.numeroPaginas(); ++p) {
        SCOPED_TRACE(p);
        const QStringList l = doc.lineas(p);
        // Every page: the title and the headings; an empty subtitle is left out.
        EXPECT_EQ(l.value(0), QStringLiteral("TAQUILLAS"));
        EXPECT_EQ(l.value(1), QStringLiteral("Taquilla | Jugado"));
        EXPECT_EQ(l.last(),
                  QStringLiteral("Impreso el 16/12/2026 a las 10:30:00 | Página %1 de %2")
                      .arg(p + 1)
                      .arg(doc.numeroPaginas()));
        detalle += int(l.filter(QRegularExpression(QStringLiteral("^taq\\d{3} \\| "))).size());
        EXPECT_EQ(l.contains(QStringLiteral("TOTAL | Bs 113.250,00")),
                  p == doc.numeroPaginas() - 1);
    }
    EXPECT_EQ(detalle, filas);
    const QStringList todas = doc.lineas();
    EXPECT_EQ(todas.indexOf(QStringLiteral("taq001 | Bs 10,00")) + 1,
              todas.indexOf(QStringLiteral("taq002 | Bs 20,00")));

    // The PDF has the same pages.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("taquillas.pdf"));
    ASSERT_TRUE(doc.guardarPdf(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_EQ(texto.count(u'\f'), doc.numeroPaginas());
    EXPECT_TRUE(texto.contains(QStringLiteral("taq150")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Bs 1.500,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Bs 113.250,00")));
}

TEST_F(ReportesBD, FilterOrderParametersCodesAndEmptyColumns)
{
    struct Boleto
    {
        const char *boleto;
        double monto;
        int estatus;
        double ganadores;
    };
    for (const Boleto &b : {Boleto{"A-1", 50, 2, 0}, Boleto{"A-2", 300, 5, 0},
                            Boleto{"A-3", 120, 1, 4}, Boleto{"A-4", 75, 0, 0}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_jugadas (boleto, monto, estatus, ganadores) "
                                    "VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(b.boleto), b.monto, b.estatus, b.ganadores});
    }
    Reporte r = definir(R"({
        "titulo": "TICKETS", "tabla": "rpt_jugadas",
        "subtitulos": ["Marca [{Parametro1}] {Parametro2:entero}", "{grupo}"],
        "parametros": {"Parametro1": "valor inicial", "Parametro2": 0},
        "filtro": [{"campo": "estatus", "op": "<>", "valor": "{Parametro2}"},
                   {"campo": "boleto", "op": "<>", "valor": "{Parametro1}"}],
        "orden": ["monto desc"],
        "columnas": [
            {"campo": "boleto", "titulo": "Ticket"},
            {"campo": "monto", "titulo": "Monto", "formato": "moneda"},
            {"campo": "estatus", "titulo": "Estatus",
             "valores": {"1": "POR PAGAR", "2": "PAGADO", "5": "ANULADO"}},
            {"campo": "cobrado", "titulo": "Premio", "formato": "moneda", "ocultarSiCero": true},
            {"campo": "ganadores", "titulo": "Ganadores", "ocultarSiCero": true}]})");
    EXPECT_EQ(r.parametros(), QStringList({"Parametro1", "Parametro2"}));
    EXPECT_FALSE(r.fijarParametro(QStringLiteral("Otro"), Valor(1)));
    EXPECT_TRUE(r.fijarParametro(QStringLiteral("Parametro2"), Valor(5)));
    // A parameter is a bound value, never part of the statement.
    EXPECT_TRUE(
        r.fijarParametro(QStringLiteral("Parametro1"), Valor(QStringLiteral("A-1' OR '1"))));

    QStringList l = r.generar(*cn).lineas();
    l.removeLast(); // the page footer
    EXPECT_EQ(l, QStringList({"TICKETS", "Marca [A-1' OR '1] 5",
                              "Ticket | Monto | Estatus | Ganadores",
                              "A-3 | Bs 120,00 | POR PAGAR | 4", "A-4 | Bs 75,00 | 0 | 0",
                              "A-1 | Bs 50,00 | PAGADO | 0"}));

    // Without A-3, no row shown has ganadores: the column is left out.
    r.fijarParametro(QStringLiteral("Parametro1"), Valor(QStringLiteral("A-3")));
    r.fijarParametro(QStringLiteral("Parametro2"), Valor(0));
    l = r.generar(*cn).lineas();
    EXPECT_EQ(l.mid(2, 3), QStringList({"Ticket | Monto | Estatus", "A-2 | Bs 300,00 | ANULADO",
                                        "A-1 | Bs 50,00 | PAGADO"}));
}

// A wrapped field takes every line its text needs, broken between words and, where a word is
// wider than its column, inside the word; its row grows to hold the lines, the next row starts
// below them, and no character is left out or cut.
TEST_F(ReportesBD, AWrappedFieldPrintsEveryLineAndItsRowGrows)
{
    struct Caso
    {
        const char *texto;
        QStringList lineas; // empty: the pieces of one word too wide for its column
    };
    const Caso casos[] = {
        {"PEREZ", {"PEREZ"}},
        {"PEREZ LOPEZ", {"PEREZ", "LOPEZ"}},
        {"PEREZ LOPEZ GOMEZ", {"PEREZ", "LOPEZ", "GOMEZ"}},
        {"ZACARIASALEJANDRO", {}},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero, caballo, carrera) "
                                    "VALUES (?, ?, 7)"),
                     {++numero, QString::fromLatin1(c.texto)});
    }
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero, caballo, carrera) "
                                "VALUES (?, 'FIN', 7)"),
                 {++numero});
    // On a letter page (540 points across) the horse's column holds one of these words.
    const reportes::Documento doc = definir(R"({
        "titulo": "HOJA", "tabla": "rpt_diarioremate", "orden": ["numero"],
        "columnas": [{"campo": "numero", "titulo": "N", "formato": "entero", "ancho": 40},
                     {"campo": "caballo", "titulo": "Caballo", "ancho": 47, "ajustar": true},
                     {"campo": "carrera", "titulo": "Carrera", "formato": "entero",
                      "ancho": 453}]})")
                                            .generar(*cn);
    ASSERT_EQ(doc.numeroPaginas(), 1);

    // The rows, top to bottom, each one with its cells from left to right.
    QMap<qint64, std::vector<const reportes::Documento::Elemento *>> filas;
    for (const auto &e : doc.paginas[0].elementos) {
        if (e.tipo == reportes::Documento::Elemento::Tipo::Texto
            && e.estilo == reportes::Documento::Estilo::Detalle)
            filas[qRound64(e.caja.top() * 100)].push_back(&e);
    }
    ASSERT_EQ(filas.size(), numero);
    std::vector<std::vector<const reportes::Documento::Elemento *>> fila(filas.begin(),
                                                                         filas.end());
    for (auto &f : fila) {
        ASSERT_EQ(f.size(), 3u);
        std::sort(f.begin(), f.end(),
                  [](auto *a, auto *b) { return a->caja.left() < b->caja.left(); });
    }
    const double altoLinea = fila[0][1]->caja.height();
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.texto);
        const auto *celda = fila[i][1];
        const QStringList lineas = celda->texto.split(u'\n');
        if (c.lineas.isEmpty()) {
            EXPECT_GE(lineas.size(), 2);
            EXPECT_EQ(lineas.join(QString()), QString::fromLatin1(c.texto));
        } else {
            EXPECT_EQ(lineas, c.lineas);
        }
        // The row is as tall as its lines; its other cells start with it; the next row starts
        // below it.
        EXPECT_NEAR(celda->caja.height(), altoLinea * lineas.size(), 0.01);
        EXPECT_EQ(fila[i][0]->texto, QString::number(i + 1));
        EXPECT_NEAR(fila[i][0]->caja.top(), celda->caja.top(), 0.01);
        EXPECT_NEAR(fila[i + 1][0]->caja.top(), celda->caja.bottom(), 0.01);
    }
    EXPECT_EQ(fila.back()[1]->texto, QStringLiteral("FIN"));

    for (const int ppp : {1200, 600}) {
        QBuffer salida;
        salida.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&salida);
        pdf.setResolution(ppp);
        const QStringList cortados = doc.cortados(pdf);
        EXPECT_TRUE(cortados.isEmpty())
            << ppp << " dpi, cut: " << cortados.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(ReportesBD, FieldsTheTableLacksAndMissingTablesFail)
{
    const Reporte campo = definir(R"({"tabla": "rpt_diario",
        "subtitulos": ["{centro}"], "columnas": [{"campo": "ch"}]})");
    try {
        campo.generar(*cn);
        FAIL() << "no error";
    } catch (const ErrorReporte &e) {
        EXPECT_EQ(e.tipo(), ErrorReporte::Tipo::Datos);
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("\"centro\""))) << e.what();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("rpt_diario"))) << e.what();
    }
    const Reporte tabla = definir(R"({"tabla": "rpt_no_existe", "columnas": [{"campo": "ch"}]})");
    EXPECT_THROW(tabla.generar(*cn), odbc::ErrorBD);

    // An empty table gives a page with the headings and no totals.
    const Reporte vacio = definir(R"({"titulo": "VACIO", "tabla": "rpt_diario",
        "columnas": [{"campo": "ch", "titulo": "Centro"},
                     {"campo": "venta", "titulo": "Venta", "total": "suma",
                      "ocultarSiCero": true}],
        "totalGeneral": "TOTAL"})");
    const reportes::Documento d = vacio.generar(*cn);
    EXPECT_EQ(d.numeroPaginas(), 1);
    EXPECT_EQ(d.lineas().mid(0, 2), QStringList({"VACIO", "Centro | Venta"}));
    EXPECT_EQ(d.lineas().size(), 3);
}

TEST_F(ReportesBD, TheViewerPagesThroughAReportAndSavesItAsPdf)
{
    for (int i = 1; i <= 120; ++i) {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_dividendos (carrera, caballo, dividendo) "
                                    "VALUES (?, ?, ?)"),
                     {Valor(i), QStringLiteral("Caballo número %1").arg(i), Valor(i + 0.5)});
    }
    const Reporte r = definir(R"({"titulo": "DIVIDENDOS", "tabla": "rpt_dividendos",
        "columnas": [{"campo": "carrera", "titulo": "Carrera", "formato": "entero"},
                     {"campo": "caballo", "titulo": "Ganador", "ancho": 3},
                     {"campo": "dividendo", "titulo": "Dividendo", "formato": "numero",
                      "decimales": 2}]})");
    reportes::Visor visor;
    visor.resize(800, 600);
    visor.show();
    auto accion = [&](const char *nombre) {
        auto *a = visor.findChild<QAction *>(QLatin1String(nombre));
        EXPECT_NE(a, nullptr) << nombre;
        return a;
    };
    EXPECT_EQ(visor.documento(), nullptr);
    EXPECT_FALSE(accion("accionGuardarPdf")->isEnabled());

    visor.mostrar(r.generar(*cn));
    ASSERT_NE(visor.documento(), nullptr);
    const int paginas = visor.documento()->numeroPaginas();
    ASSERT_GE(paginas, 3);
    EXPECT_EQ(visor.paginaActual(), 1);
    accion("accionPaginaSiguiente")->trigger();
    EXPECT_EQ(visor.paginaActual(), 2);
    accion("accionUltimaPagina")->trigger();
    EXPECT_EQ(visor.paginaActual(), paginas);
    accion("accionPrimeraPagina")->trigger();
    EXPECT_EQ(visor.paginaActual(), 1);

    auto &dlg = DialogosGuion::actual();
    QTemporaryDir dir;
    // Cancelled: nothing written, nothing said.
    accion("accionGuardarPdf")->trigger();
    EXPECT_TRUE(dlg.mensajes().isEmpty());
    // The dialog opens in the user's documents folder (or home), named by the report.
    ASSERT_NE(dlg.ultima(), nullptr);
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString carpeta = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
    EXPECT_EQ(dlg.ultima()->inicial,
              QDir(carpeta).filePath(visor.documento()->titulo + QStringLiteral(".pdf")));
    EXPECT_TRUE(QFileInfo(dlg.ultima()->inicial).isAbsolute());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The extension is added when the name has none.
    dlg.elegirArchivo(dir.filePath(QStringLiteral("dividendos")));
    accion("accionGuardarPdf")->trigger();
    const QString pdf = dir.filePath(QStringLiteral("dividendos.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_EQ(texto.count(u'\f'), paginas);
    EXPECT_TRUE(texto.contains(QStringLiteral("DIVIDENDOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Caballo número 120")));
    EXPECT_TRUE(texto.contains(QStringLiteral("120,50")));
    EXPECT_TRUE(dlg.mensajes().isEmpty());

    // A file that cannot be written is reported.
    const QString imposible = dir.filePath(QStringLiteral("no/existe/x.pdf"));
    dlg.elegirArchivo(imposible);
    EXPECT_FALSE(visor.guardarPdf());
    ASSERT_EQ(dlg.mensajes().size(), 1);
    EXPECT_EQ(dlg.ultima()->texto, QStringLiteral("No se pudo guardar el archivo ") + imposible);
    EXPECT_EQ(dlg.ultima()->icono, dialogos::Icono::Critico);

    visor.limpiar();
    EXPECT_EQ(visor.documento(), nullptr);
    EXPECT_FALSE(accion("accionImprimir")->isEnabled());
    EXPECT_FALSE(visor.guardarPdf());
}

// Every report definition under Reportes/ prints the widest value each of its fields can
// hold whole: the report is laid out over one staged row that holds, in every column of its
// table, the longest value that column can get, and painting it must cut no text.
//
// The longest values:
// - a text: as many characters as its column of the local report database holds, fewer where
//   what is staged comes from something narrower (kCaracteres), as many as its source holds
//   where that is what is staged there (kOrigenes: a buyer as the auction board holds it),
//   written in capitals, which are wider than a name in small letters; a code (a login, a
//   centre code) is one word, a ticket code is digits. The row is staged as the program
//   stages its rows (a text longer than its column is cut to it), so a column narrower than
//   its source shows as a value not printed whole;
// - a date or a time held as text: "31-12-2026", "23:59:59";
// - money: Bs 9.999.999,99 (or the dollar mask's $9.999.999,99), wider than any amount of a
//   day, a total of a report included; -Bs 9.999.999,99 where an amount may be below zero
//   (kNegativos: balances, prizes less commissions, profits, client movements); any other
//   figure of a double column: 9.999.999,99;
// - a whole number: the largest its column holds, fewer digits where the number is typed
//   into a narrower box (kDigitos);
// - a code printed as a word: its longest word.
namespace {

struct Limite
{
    const char *campo; // "campo" or "tabla.campo"
    int largo;
};

// Texts staged from something narrower than their column.
const Limite kCaracteres[] = {
    {"taquilla", 10},       // the selling window's login: at most 10 characters typed
    {"usuario", 10},        // a login
    {"rpt_jugadas.ch", 10}, // the selling window's login
    {"grupo", 20},          // a centre code (grupos.grupo)
    {"boleto", 15},         // a ticket code: the bet kind, MMDD and the ticket number
    {"nu_boleto", 15},
};

// Texts staged whole from a source that holds more than a column of their own size would:
// the buyers of a race sheet, as the auction board holds them (carreras_remate.mesa1..5).
const Limite kOrigenes[] = {
    {"rpt_diarioremate.mesa1", 45}, {"rpt_diarioremate.mesa2", 45},
    {"rpt_diarioremate.mesa3", 45}, {"rpt_diarioremate.mesa4", 45},
    {"rpt_diarioremate.mesa5", 45},
};

// Codes: one word.
const char *const kCodigos[] = {"taquilla", "usuario", "rpt_jugadas.ch", "grupo"};
// Ticket codes: digits.
const char *const kBoletos[] = {"boleto", "nu_boleto"};

// Amounts that may be below zero.
const char *const kNegativos[] = {"saldo",    "total",     "premios",
                                  "premios2", "ganancia",  "ganancia2",
                                  "rpt_jugadas_clientes.monto"};

// Whole numbers typed into narrower boxes.
const Limite kDigitos[] = {
    {"carrera", 3}, // the race box takes at most 3 characters
    {"caballo", 2}, // a horse number takes at most 2
    {"num_cab", 2},
    {"num_cab2", 2},
    {"caballocasa", 2},
    {"v1", 2},
    {"v2", 2},
    {"v3", 2},
    {"v4", 2},
    {"v5", 2},
    {"v6", 2},
    {"v7", 2},
    {"rpt_diarioremate.numero", 2}, // a runner's place in its race
    {"rpt_caballos_tf.numero", 2},  // a horse number
};

template<size_t N>
int limite(const Limite (&tabla)[N], const QString &tablaRpt, const QString &campo)
{
    for (const Limite &l : tabla) {
        const QString nombre = QString::fromLatin1(l.campo);
        if (nombre == campo || nombre == tablaRpt + u'.' + campo)
            return l.largo;
    }
    return -1;
}

template<size_t N>
bool esta(const char *const (&lista)[N], const QString &tabla, const QString &campo)
{
    return std::any_of(std::begin(lista), std::end(lista), [&](const char *nombre) {
        const QString n = QString::fromLatin1(nombre);
        return n == campo || n == tabla + u'.' + campo;
    });
}

// A name in capitals of `largo` characters.
QString nombreLargo(int largo)
{
    const QString muestra = QStringLiteral("ZACARÍAS MONTENEGRO DE LA ROSA ");
    QString t;
    while (t.size() < largo)
        t += muestra;
    t.truncate(largo);
    if (t.endsWith(u' '))
        t[t.size() - 1] = u'Z';
    return t;
}

bool esDinero(Formato f)
{
    return f == Formato::Moneda || f == Formato::Dolares || f == Formato::Monto;
}

bool esNumerico(Formato f)
{
    return f == Formato::Entero || f == Formato::Numero || esDinero(f);
}

struct ColumnaTabla
{
    QString nombre;
    QString tipo; // varchar, char, int, double, date ...
    qint64 caracteres = 0;
    bool sinSigno = false;
    bool autoincremento = false;
};

} // namespace

namespace {

// The format a definition prints a field in: its column's, else that of a placeholder.
Formato formatoDe(const Definicion &d, const QString &campo)
{
    for (const Columna &c : d.columnas) {
        if (!c.campo.compare(campo, Qt::CaseInsensitive))
            return c.formato;
    }
    QStringList textos = d.subtitulos + d.resumen;
    textos << d.titulo << d.totalGeneral;
    for (const QString &t : std::as_const(textos)) {
        Formato f = Formato::Texto;
        bool hay = false;
        reportes::Plantilla::aplicar(t, [&](const QString &nombre, const Formato *formato) {
            if (!nombre.compare(campo, Qt::CaseInsensitive) && formato) {
                f = *formato;
                hay = true;
            }
            return QString();
        });
        if (hay)
            return f;
    }
    return Formato::Texto;
}

std::vector<ColumnaTabla> columnasDe(odbc::Conexion &cn, const QString &tabla)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COALESCE(CHARACTER_MAXIMUM_LENGTH, 0), "
                       "COLUMN_TYPE, EXTRA FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                       "ORDER BY ORDINAL_POSITION"),
        {tabla});
    std::vector<ColumnaTabla> l;
    for (const auto &f : r.filas) {
        ColumnaTabla c;
        c.nombre = f[0].aTexto();
        c.tipo = f[1].aTexto().toLower();
        c.caracteres = f[2].aEntero();
        c.sinSigno = f[3].aTexto().contains(QLatin1String("unsigned"));
        c.autoincremento = f[4].aTexto().contains(QLatin1String("auto_increment"));
        l.push_back(c);
    }
    return l;
}

const Columna *columnaDe(const Definicion &d, const QString &campo)
{
    for (const Columna &c : d.columnas) {
        if (!c.campo.compare(campo, Qt::CaseInsensitive))
            return &c;
    }
    return nullptr;
}

// The longest value of a column of `tabla` as definition `d` prints it.
Valor mayor(const Definicion &d, const QString &tabla, const ColumnaTabla &c)
{
    const Columna *col = columnaDe(d, c.nombre);
    if (col && !col->valores.isEmpty()) {
        QString clave;
        for (auto it = col->valores.begin(); it != col->valores.end(); ++it) {
            if (clave.isEmpty() || it.value().size() > col->valores.value(clave).size())
                clave = it.key();
        }
        return Valor(clave.toLongLong());
    }
    const Formato f = formatoDe(d, c.nombre);
    const bool entero = c.tipo.endsWith(QLatin1String("int"));
    if (c.tipo == QLatin1String("date"))
        return Valor(QDate(2026, 12, 31));
    if (c.tipo == QLatin1String("double") || c.tipo == QLatin1String("decimal"))
        return Valor(Decimal::desdeCentimos(
            esDinero(f) && esta(kNegativos, tabla, c.nombre) ? -999999999 : 999999999));
    if (entero || esNumerico(f)) {
        const int digitos = limite(kDigitos, tabla, c.nombre);
        if (digitos > 0)
            return Valor(qint64(std::pow(10, digitos)) - 1);
        if (!entero)
            return Valor(QString::number(std::numeric_limits<qint32>::max()));
        return Valor(c.sinSigno ? qint64(std::numeric_limits<quint32>::max())
                                : qint64(std::numeric_limits<qint32>::max()));
    }
    if (f == Formato::Fecha || c.nombre.startsWith(QLatin1String("fecha")))
        return Valor(QStringLiteral("31-12-2026"));
    if (f == Formato::Hora || c.nombre == QLatin1String("hora"))
        return Valor(QStringLiteral("23:59:59"));
    int largo = int(c.caracteres);
    if (const int origen = limite(kOrigenes, tabla, c.nombre); origen > 0)
        largo = origen;
    const int tope = limite(kCaracteres, tabla, c.nombre);
    if (tope > 0)
        largo = std::min(largo, tope);
    if (esta(kBoletos, tabla, c.nombre))
        return Valor(QString(largo, u'9'));
    if (esta(kCodigos, tabla, c.nombre))
        return Valor(nombreLargo(largo * 2).remove(u' ').left(largo));
    return Valor(nombreLargo(largo));
}

// The cells of the one row of a report's first page, from left to right, by the columns
// whose headings stand above them.
QStringList celdasDeLaFila(const reportes::Documento &doc)
{
    using E = reportes::Documento::Elemento;
    std::vector<const E *> encabezados;
    std::vector<const E *> detalle;
    for (const E &e : doc.paginas.front().elementos) {
        if (e.tipo != E::Tipo::Texto)
            continue;
        if (e.estilo == reportes::Documento::Estilo::Encabezado)
            encabezados.push_back(&e);
        else if (e.estilo == reportes::Documento::Estilo::Detalle)
            detalle.push_back(&e);
    }
    std::sort(encabezados.begin(), encabezados.end(),
              [](const E *a, const E *b) { return a->caja.left() < b->caja.left(); });
    QStringList l;
    for (const E *h : encabezados) {
        const auto celda = std::find_if(detalle.begin(), detalle.end(), [&](const E *e) {
            return qAbs(e->caja.left() - h->caja.left()) < 0.01;
        });
        l << (celda == detalle.end() ? QStringLiteral("(nothing)") : (*celda)->texto);
    }
    return l;
}

// The texts of a page whose boxes overlap another text's box, as "a / b".
QStringList solapados(const reportes::Documento &doc)
{
    QStringList l;
    for (const auto &p : doc.paginas) {
        std::vector<const reportes::Documento::Elemento *> textos;
        for (const auto &e : p.elementos) {
            if (e.tipo == reportes::Documento::Elemento::Tipo::Texto && !e.texto.isEmpty())
                textos.push_back(&e);
        }
        for (size_t i = 0; i < textos.size(); ++i) {
            for (size_t k = i + 1; k < textos.size(); ++k) {
                const QRectF comun = textos[i]->caja.intersected(textos[k]->caja);
                if (comun.width() > 0.01 && comun.height() > 0.01)
                    l << textos[i]->texto + QStringLiteral(" / ") + textos[k]->texto;
            }
        }
    }
    return l;
}

QString impreso(const Columna &c, const Valor &v, int mascara)
{
    if (!c.valores.isEmpty())
        return c.valores.value(v.aTexto());
    return reportes::formatear(v, c.formato, c.decimales, mascara);
}

} // namespace

TEST_F(ReportesBD, EveryFieldOfEveryReportPrintsItsWidestValueWhole)
{
    const QString base = servidor_prueba::fuentes() + QStringLiteral("/Reportes");
    QStringList archivos;
    QDirIterator it(base, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        archivos << it.next();
    archivos.sort();
    ASSERT_EQ(archivos.size(), 40);

    // The devices reports are painted on: the saved PDF and the viewer's printer.
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&salida);
    QBuffer salida600;
    salida600.open(QIODevice::WriteOnly);
    QPdfWriter pdf600(&salida600);
    pdf600.setResolution(600);

    for (const QString &archivo : std::as_const(archivos)) {
        const QString nombre = QDir(base).relativeFilePath(archivo);
        SCOPED_TRACE(nombre.toStdString());
        const Definicion d = Definicion::cargar(archivo);
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(odbc::Conexion::citar(d.tabla)));
        QStringList campos;
        odbc::Parametros valores;
        QHash<QString, Valor> fila;
        for (const ColumnaTabla &c : columnasDe(*cn, d.tabla)) {
            if (c.autoincremento)
                continue;
            campos << c.nombre;
            const Valor v = mayor(d, d.tabla, c);
            valores.push_back(v);
            fila.insert(c.nombre.toLower(), v);
        }
        preparado::insertar(*cn, d.tabla, campos, {valores});

        for (const int mascara : {0, 1}) {
            SCOPED_TRACE(mascara);
            reportes::Reporte r(d);
            r.setMascara(mascara);
            const reportes::Documento doc = r.generar(*cn);
            // The staged row is printed: every column shows its whole value, a long text on
            // as many lines as it takes, each line of it printed. The lines break between
            // words: a column is wide enough for the longest word of a name ("MONTENEGRO").
            const QStringList celdas = celdasDeLaFila(doc);
            ASSERT_EQ(celdas.size(), d.columnas.size());
            for (size_t i = 0; i < d.columnas.size(); ++i) {
                const Columna &c = d.columnas[i];
                const QString t = impreso(c, fila.value(c.campo.toLower()), mascara);
                EXPECT_EQ(QString(celdas[qsizetype(i)]).replace(u'\n', u' ').toStdString(),
                          t.toStdString())
                    << c.campo.toStdString();
            }
            // A row is as tall as its lines: no text runs into the row below it or into any
            // other text.
            for (const QString &s : solapados(doc))
                ADD_FAILURE() << "overlapping: " << s.toStdString();
            for (QPdfWriter *dispositivo : {&pdf, &pdf600}) {
                const QStringList cortados = doc.cortados(*dispositivo);
                EXPECT_TRUE(cortados.isEmpty())
                    << dispositivo->resolution() << " dpi, cut: \""
                    << cortados.join(QStringLiteral("\", \"")).toStdString() << '"';
            }
        }
    }
}
