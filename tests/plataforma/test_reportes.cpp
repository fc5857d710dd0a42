#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/reportes/definicion.h"
#include "plataforma/reportes/formato.h"
#include "plataforma/reportes/reporte.h"
#include "plataforma/reportes/visor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using odbc::Valor;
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

    void diario(const char *ch, double venta, QDate fecha, double premios)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO rpt_diario (ch, venta, fecha, premios) "
                                    "VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(ch), venta, fecha, premios});
    }
};

TEST_F(ReportesBD, GroupsAndTotalsAddExactly)
{
    // Staged out of order: groups come sorted by their field, rows inside a group in the
    // order they were staged.
    diario("Centro Sur", 971499510055.3, QDate(2026, 12, 1), 0.7);
    diario("Centro Norte", 1.0025, QDate(2026, 12, 2), 0.145);
    diario("Centro Sur", 9.9741, QDate(2026, 12, 2), 0.1);
    diario("Centro Norte", 1.0025, QDate(2026, 12, 1), 0.2);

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
        "02/12/2026 | 1,0025 | Bs 0,15 | 2",
        "01/12/2026 | 1,0025 | Bs 0,20 | 4",
        "Total Centro Norte | 2,0050 | Bs 0,35 | 2",
        "Centro Hípico: Centro Sur",
        "01/12/2026 | 971.499.510.055,3000 | Bs 0,70 | 1",
        "02/12/2026 | 9,9741 | Bs 0,10 | 3",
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
