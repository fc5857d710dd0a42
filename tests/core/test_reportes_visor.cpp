#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/reportes/definicion.h"
#include "plataforma/reportes/visor.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>

namespace {

const QString kDiario = QStringLiteral("RPT_Diario_WIN");
const QString kJugadas = QStringLiteral("RPT_Jugadas");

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

// Two rows for a staging table, and texts that every report over that table shows.
struct Staging
{
    const char *tabla;
    const char *sql;
    QStringList muestra;
};

const Staging kStaging[] = {
    {"rpt_diario",
     "INSERT INTO rpt_diario (ch, venta, fecha, chipico, fecha_inicio, fecha_final, saldo, "
     "premios, monto_porpagar, por_ch, por_casa, por_admin) VALUES "
     "('Centro Norte', 1234.5, '2026-12-14', 'Oriente', '14-12-2026', '15-12-2026', 1000, "
     "200, 34.5, 500, 300, 200), "
     "('Centro Sur', 980.25, '2026-12-15', 'Oriente', '14-12-2026', '15-12-2026', 900, 80.25, "
     "0, 450, 270, 180)",
     {"Centro Norte", "Centro Sur", "Bs 1.234,50", "Bs 980,25"}},
    {"rpt_general",
     "INSERT INTO rpt_general (fecha, ch, ganadores, tablafija, remate, descargas, "
     "fecha_inicio, fecha_final) VALUES "
     "('2026-12-14', 'Centro Norte', 1500.75, 300, 250.5, 10, '14-12-2026', '15-12-2026'), "
     "('2026-12-15', 'Centro Norte', 320.1, 0, 99.9, 0, '14-12-2026', '15-12-2026')",
     {"14/12/2026", "15/12/2026"}},
    {"rpt_resultadoscarreras",
     "INSERT INTO rpt_resultadoscarreras (ch, fecha, carrera, jugado, cobrado, total, "
     "monto_porpagar) VALUES ('Centro Norte', '14-12-2026', 3, 450.75, 100, 350.75, 0), "
     "('Centro Norte', '14-12-2026', 7, 1200, 300, 850, 50)",
     {"Bs 450,75", "Bs 1.200,00"}},
    {"rpt_resultadostaqs",
     "INSERT INTO rpt_resultadostaqs (ch, fecha, jugado, cobrado, total, taquilla, "
     "monto_porpagar) VALUES ('Centro Norte', '14-12-2026', 310.5, 100, 210.5, 'taq01', 0), "
     "('Centro Norte', '14-12-2026', 95.25, 0, 95.25, 'taq02', 0)",
     {"taq01", "taq02", "Bs 310,50", "Bs 95,25"}},
    {"rpt_dividendos",
     "INSERT INTO rpt_dividendos (fecha, caballo, num_cab, dividendo, ch, carrera) VALUES "
     "('2026-12-14', 'Relámpago', 4, 12.4375, 'Centro Norte', 1), "
     "('2026-12-14', 'Tormenta', 2, 3.1, 'Centro Norte', 2)",
     {"Relámpago", "Tormenta", "12,4375"}},
    {"rpt_bitacora",
     "INSERT INTO rpt_bitacora (numero, carrera, caballo, ganadores, taquilla, grupo, hora, "
     "fecha, nu_boleto, cobrado, motivo, usuario, tipo_motivo, fecha_inicio, fecha_final, "
     "estatus, monto, tablas) VALUES "
     "(15, 2, 4, 3, 'taq01', 'A', '10:15:00', '2026-12-14', '1121400015', 0, "
     "'Error de taquilla', 'admin', 'ANULADO', '14-12-2026', '14-12-2026', 5, 30, 1), "
     "(16, 3, 1, 1, 'taq02', 'A', '11:02:30', '2026-12-14', '1121400016', 0, "
     "'Cliente desistio', 'admin', 'ANULADO', '14-12-2026', '14-12-2026', 5, 10, 1)",
     {"1121400015", "1121400016"}},
    {"rpt_jugadas",
     "INSERT INTO rpt_jugadas (numero, boleto, monto, carrera, caballo, tablas, ganadores, "
     "fecha, ch, grupo, cobrado, estatus, porcobrar, cobradoreal) VALUES "
     "(21, '1121400021', 40, 1, 5, 2, 2, '14-12-2026', 'taq01', 'A', 0, 0, 75, 120), "
     "(22, '1121400022', 120.5, 2, 3, 1, 6, '14-12-2026', 'taq01', 'A', 120, 2, 75, 120)",
     {"1121400021", "1121400022", "Bs 120,50"}},
    {"rpt_macuare",
     "INSERT INTO rpt_macuare (numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
     "taquilla, grupo, estatus, veces, nombre, ch) VALUES "
     "(31, '512140031', 1, 2, 3, 4, 5, 6, 7, 20, '14-12-2026', 'taq01', 'A', 0, '1', "
     "'José', 'Centro Norte'), "
     "(32, '512140032', 1, 2, 3, 4, 5, 6, 7, 40, '14-12-2026', 'taq02', 'A', 0, '2', "
     "'Ana', 'Centro Norte')",
     {"512140031", "512140032"}},
    {"rpt_caballos_tf",
     "INSERT INTO rpt_caballos_tf (carrera, numero, caballo, valor, valor_tabla, ch, fecha) "
     "VALUES (5, 1, 'Relámpago', 25, 1000, 'Centro Norte', '14-12-2026'), "
     "(5, 2, 'Tormenta', 40, 1000, 'Centro Norte', '14-12-2026')",
     {"Relámpago", "Tormenta", "Bs 25,00"}},
    {"rpt_jugadas_clientes",
     "INSERT INTO rpt_jugadas_clientes (monto, monto_tipo, tipo_operacion, fecha, hora, "
     "cliente, banco, nu_operacion, motivo) VALUES "
     "(500, 'Bs', 'DEPOSITO', '2026-12-14', '09:00:00', 'Luis Pérez', 'Banco Aurora', 7781, "
     "'abono'), "
     "(-120.5, 'Bs', 'JUGADA', '2026-12-14', '10:00:00', 'Luis Pérez', 'Banco Sierra', 7782, "
     "'jugada')",
     {"Banco Aurora", "Banco Sierra", "Bs 500,00"}},
    {"rpt_diarioremate",
     "INSERT INTO rpt_diarioremate (numero, carrera, fecha, caballo, tabla1, mesa1, tabla2, "
     "mesa2, pote, porcentaje, centrohipico, porfinal1, t1) VALUES "
     "(1, 4, '14-12-2026', 'Relámpago', 150, 'Pedro', 60, 'CASA', 0, 20, 'Centro Norte', 46, "
     "184), "
     "(2, 4, '14-12-2026', 'Tormenta', 80.5, 'Juan', 0, '', 0, 20, 'Centro Norte', 46, 184)",
     {"Relámpago", "Tormenta", "Bs 150,00", "Bs 80,50"}},
    {"rpt_diariorematefinal",
     "INSERT INTO rpt_diariorematefinal (carrera, fecha, venta, porcentaje, ganancia, "
     "centrohipico) VALUES (1, '2026-12-14', 3000, 600, 450, 'Centro Norte'), "
     "(2, '2026-12-14', 1250.5, 250.1, 125, 'Centro Norte')",
     {"Bs 3.000,00", "Bs 1.250,50"}},
};

const Staging &staging(const QString &tabla)
{
    for (const Staging &s : kStaging) {
        if (tabla == QLatin1String(s.tabla))
            return s;
    }
    throw std::logic_error("no staging for " + tabla.toStdString());
}

struct Caso
{
    const char *visor;
    int numero;
    const char *caption;
    const char *tabla;
};

const Caso kCasos[] = {
    {"RPT_Diario_WIN", 1, "REPORTE VENTA GANADORES", "rpt_diario"},
    {"RPT_Diario_WIN", 2, "REPORTE VENTA TABLA FIJA", "rpt_diario"},
    {"RPT_Diario_WIN", 3, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 4, "REPORTE FINAL - SUBASTA", "rpt_diariorematefinal"},
    {"RPT_Diario_WIN", 5, "REPORTE DIVIDENDOS", "rpt_dividendos"},
    {"RPT_Diario_WIN", 6, "REPORTE GENERAL", "rpt_general"},
    {"RPT_Diario_WIN", 7, "REPORTE RESULTADOS CARRERAS", "rpt_resultadoscarreras"},
    {"RPT_Diario_WIN", 8, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 9, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 10, "REPORTE FINAL - SUBASTA", "rpt_diariorematefinal"},
    {"RPT_Diario_WIN", 11, "REPORTE FINAL - SUBASTA", "rpt_general"},
    {"RPT_Diario_WIN", 12, "REPORTE FINAL - GANADORES", "rpt_general"},
    {"RPT_Diario_WIN", 13, "REPORTE COMBINACIONES MACUARE", "rpt_macuare"},
    {"RPT_Diario_WIN", 16, "TICKETS - GANADORES", "rpt_bitacora"},
    {"RPT_Diario_WIN", 17, "REPORTE GENERAL - GANADORES", "rpt_diario"},
    {"RPT_Diario_WIN", 18, "RESUMEN VENTA TAQUILLAS - GANADORES", "rpt_resultadostaqs"},
    {"RPT_Diario_WIN", 19, "RESUMEN GENERAL - TABLA FIJA", "rpt_diario"},
    {"RPT_Diario_WIN", 20, "RESUMEN VENTA TAQUILLAS - TABLA FIJA", "rpt_resultadostaqs"},
    {"RPT_Diario_WIN", 21, "REPORTE RESULTADOS CARRERAS TABLA FIJA", "rpt_resultadoscarreras"},
    {"RPT_Diario_WIN", 22, "TICKETS - TABLA FIJA ", "rpt_bitacora"},
    {"RPT_Diario_WIN", 23, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 24, "REPORTE POR CARRERA - TABLA FIJA", "rpt_caballos_tf"},
    {"RPT_Diario_WIN", 25, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 26, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 27, "RESUMEN GANANCIA - TABLA FIJA", "rpt_diario"},
    {"RPT_Diario_WIN", 28, "RESUMEN GANANCIA - TABLA FIJA", "rpt_diario"},
    {"RPT_Diario_WIN", 29, "REPORTE GENERAL VARIOS", "rpt_general"},
    {"RPT_Diario_WIN", 30, "REPORTE VENTA TABLA DINAMICA", "rpt_diario"},
    {"RPT_Diario_WIN", 31, "RESUMEN GENERAL - TABLA DINAMICA", "rpt_diario"},
    {"RPT_Diario_WIN", 32, "REPORTE VENTA PUESTOS", "rpt_diario"},
    {"RPT_Diario_WIN", 33, "RESUMEN GENERAL - PUESTOS", "rpt_diario"},
    {"RPT_Diario_WIN", 34, "REPORTE RESULTADOS CARRERAS", "rpt_resultadoscarreras"},
    {"RPT_Diario_WIN", 35, "REPORTE POR CARRERA - SUBASTA", "rpt_diarioremate"},
    {"RPT_Diario_WIN", 36, "REPORTE VENTA MACUARE", "rpt_diario"},
    {"RPT_Diario_WIN", 37, "REPORTE VENTA MACUARE", "rpt_diario"},
    {"RPT_Diario_WIN", 38, "REPORTE VENTA SUBASTA", "rpt_general"},
    {"RPT_Diario_WIN", 39, "REPORTE JUGADAS DEL CLIENTE", "rpt_jugadas_clientes"},
    {"RPT_Diario_WIN", 40, "REPORTE SEMANAL POR TAQUILLA", "rpt_resultadostaqs"},
    {"RPT_Jugadas", 1, "JUGADAS DEL DIA", "rpt_jugadas"},
    {"RPT_Jugadas", 2, "JUGADAS DEL DIA", "rpt_jugadas"},
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.visor << ' ' << c.numero;
}

} // namespace

// A test database with the local report tables, reached by the session as the local report
// database, and the viewers registered.
class VisorReportesBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        regional::recargar();
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        Sesion::actual().Conectar_BDLocal();
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
        visores::fijarMascaraMoneda({});
    }

    void TearDown() override
    {
        pantallas::descargar(kDiario);
        pantallas::descargar(kJugadas);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        visores::fijarCarpetaPrograma({});
        visores::fijarMascaraMoneda({});
        PruebaBD::TearDown();
    }

    void preparar(const QString &tabla)
    {
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(tabla));
        cn->ejecutar(QString::fromUtf8(staging(tabla).sql));
    }

    VisorReportes *mostrar(const QString &visor, int numero)
    {
        visores::Reporte_numero = qint16(numero);
        return qobject_cast<VisorReportes *>(pantallas::mostrar(visor));
    }

    void cerrar(const QString &visor)
    {
        EXPECT_TRUE(pantallas::descargar(visor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A copy of the report folder the test may change.
    QString copiaDeReportes()
    {
        const QString origen = servidor_prueba::fuentes() + QStringLiteral("/Reportes");
        QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString archivo = it.next();
            const QString destino = dir.filePath(QStringLiteral("Reportes")
                                                 + archivo.mid(origen.size()));
            QDir().mkpath(QFileInfo(destino).path());
            EXPECT_TRUE(QFile::copy(archivo, destino));
        }
        visores::fijarCarpetaPrograma(dir.path());
        return dir.filePath(QStringLiteral("Reportes"));
    }

    void escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
};

class CadaReporte : public VisorReportesBD, public ::testing::WithParamInterface<Caso>
{};

// Every report number opens its own file and shows the rows staged in its table, on screen
// and in the PDF it saves.
TEST_P(CadaReporte, ShowsTheRowsStagedInItsTable)
{
    const Caso &c = GetParam();
    const QString visor = QString::fromLatin1(c.visor);
    const auto &tabla = visor == kDiario ? visores::tablaRPT_Diario_WIN()
                                         : visores::tablaRPT_Jugadas();
    const auto entrada = std::find_if(tabla.begin(), tabla.end(),
                                      [&](const auto &e) { return e.numero == c.numero; });
    ASSERT_NE(entrada, tabla.end());
    const QString archivo = QDir(servidor_prueba::fuentes()).filePath(entrada->archivo);
    EXPECT_EQ(reportes::Definicion::cargar(archivo).tabla, QLatin1String(c.tabla));

    preparar(QString::fromLatin1(c.tabla));
    VisorReportes *f = mostrar(visor, c.numero);
    ASSERT_NE(f, nullptr);
    auto &dlg = DialogosGuion::actual();
    EXPECT_TRUE(dlg.mensajes().isEmpty()) << dlg.mensajes().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_NE(f->crViewer()->documento(), nullptr);
    const QString lineas = f->crViewer()->documento()->lineas().join(u'\n');

    const QString pdf = dir.filePath(QStringLiteral("reporte.pdf"));
    dlg.elegirArchivo(pdf);
    ASSERT_TRUE(f->crViewer()->guardarPdf());
    const QString texto = textoPdf(pdf);
    for (const QString &muestra : staging(QString::fromLatin1(c.tabla)).muestra) {
        EXPECT_TRUE(lineas.contains(muestra)) << muestra.toStdString() << "\n"
                                              << lineas.toStdString();
        EXPECT_TRUE(texto.contains(muestra)) << muestra.toStdString() << "\n"
                                             << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Numeros, CadaReporte, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.visor) + "_"
                                    + std::to_string(i.param.numero);
                         });

TEST(VisorReportesArchivos, ThereIsOneDefinitionAtEveryPathOfTheTablesAndNoOther)
{
    const QString base = servidor_prueba::fuentes();
    QSet<QString> esperados;
    for (const auto *tabla : {&visores::tablaRPT_Diario_WIN(), &visores::tablaRPT_Jugadas()}) {
        for (const visores::EntradaReporte &e : *tabla)
            esperados << e.archivo;
    }
    EXPECT_EQ(esperados.size(), 40);
    QSet<QString> presentes;
    QDirIterator it(base + QStringLiteral("/Reportes"), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (!ruta.endsWith(QLatin1String(".gitkeep")))
            presentes << QDir(base).relativeFilePath(ruta);
    }
    EXPECT_EQ(presentes, esperados);
}

TEST_F(VisorReportesBD, AMissingFileSaysSoAndLeavesTheViewerEmpty)
{
    const QString reportes = copiaDeReportes();
    ASSERT_TRUE(QFile::remove(reportes + QStringLiteral("/Macuare/diario.rpt")));
    preparar(QStringLiteral("rpt_diario"));

    VisorReportes *f = mostrar(kDiario, 36);
    ASSERT_NE(f, nullptr);
    auto &dlg = DialogosGuion::actual();
    ASSERT_EQ(dlg.mensajes().size(), 1);
    EXPECT_EQ(dlg.ultima()->texto,
              QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de "
                             "instalación"));
    EXPECT_EQ(dlg.ultima()->titulo, dialogos::tituloPorDefecto());
    EXPECT_EQ(dlg.ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(dlg.ultima()->botones, dialogos::Botones::Aceptar);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("REPORTE VENTA MACUARE"));
    EXPECT_EQ(f->crViewer()->documento(), nullptr);

    // The other report of the same table is still there.
    cerrar(kDiario);
    f = mostrar(kDiario, 37);
    EXPECT_EQ(dlg.mensajes().size(), 1);
    ASSERT_NE(f->crViewer()->documento(), nullptr);
}

TEST_F(VisorReportesBD, OtherFailuresShowTheirOwnDescription)
{
    const QString reportes = copiaDeReportes();
    const QString diario = reportes + QStringLiteral("/Ganadores/diario.rpt");
    preparar(QStringLiteral("rpt_diario"));
    struct Caso
    {
        const char *que;
        std::function<void()> preparar;
        const char *fragmento;
    };
    const Caso casos[] = {
        {"not a definition", [&] { escribir(diario, "{ esto no es json"); }, "no es válida"},
        {"a field the table lacks",
         [&] { escribir(diario, R"({"tabla": "rpt_diario", "columnas": [{"campo": "zona"}]})"); },
         "\"zona\""},
        {"no local report database", [] { Sesion::actual().Conexion_BDLocal.reset(); },
         "no está conectada"},
        {"no staging table",
         [&] {
             Sesion::actual().Conectar_BDLocal();
             escribir(diario, R"({"tabla": "rpt_ninguna", "columnas": [{"campo": "ch"}]})");
         },
         "rpt_ninguna"},
    };
    auto &dlg = DialogosGuion::actual();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        dlg.limpiar();
        c.preparar();
        VisorReportes *f = mostrar(kDiario, 1);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(dlg.mensajes().size(), 1);
        EXPECT_TRUE(dlg.ultima()->texto.contains(QString::fromUtf8(c.fragmento)))
            << dlg.ultima()->texto.toStdString();
        EXPECT_EQ(dlg.ultima()->icono, dialogos::Icono::Critico);
        EXPECT_EQ(dlg.ultima()->titulo, dialogos::tituloPorDefecto());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->crViewer()->documento(), nullptr);
        cerrar(kDiario);
    }
}

TEST_F(VisorReportesBD, TheViewerSetsTheTwoParameterFieldsAndLeavesOthersAlone)
{
    const QString reportes = copiaDeReportes();
    preparar(QStringLiteral("rpt_jugadas"));
    // Parametro2 is 0 when the report opens: only the ticket with estatus 0 passes.
    escribir(reportes + QStringLiteral("/Ganadores/Jugadas.rpt"), R"({
        "titulo": "LISTA", "tabla": "rpt_jugadas",
        "subtitulos": ["[{Parametro1}] [{Parametro2}] [{Otro}]"],
        "parametros": {"Parametro1": "por omisión", "Parametro2": 7, "Otro": "queda"},
        "filtro": [{"campo": "estatus", "op": "=", "valor": "{Parametro2}"}],
        "columnas": [{"campo": "boleto", "titulo": "Ticket"}]})");
    VisorReportes *f = mostrar(kJugadas, 1);
    ASSERT_NE(f->crViewer()->documento(), nullptr);
    const QStringList l = f->crViewer()->documento()->lineas();
    EXPECT_EQ(l.mid(0, 4), QStringList({"LISTA", "[] [0] [queda]", "Ticket", "1121400021"}));
    EXPECT_EQ(l.size(), 5);
}

TEST_F(VisorReportesBD, ShowingAnOpenViewerAgainKeepsItsReportUntilItIsClosed)
{
    preparar(QStringLiteral("rpt_diario"));
    VisorReportes *f = mostrar(kDiario, 1);
    const QString titulo = f->crViewer()->documento()->titulo;

    EXPECT_EQ(mostrar(kDiario, 19), f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("REPORTE VENTA GANADORES"));
    EXPECT_EQ(f->crViewer()->documento()->titulo, titulo);

    cerrar(kDiario);
    VisorReportes *g = mostrar(kDiario, 19);
    EXPECT_EQ(g->windowTitle(), QStringLiteral("RESUMEN GENERAL - TABLA FIJA"));
    EXPECT_NE(g->crViewer()->documento()->titulo, titulo);
}

TEST_F(VisorReportesBD, TheTwoViewersAreIndependentAndReadNumbersTheirOwnWay)
{
    preparar(QStringLiteral("rpt_diario"));
    preparar(QStringLiteral("rpt_jugadas"));
    VisorReportes *ventas = mostrar(kDiario, 1);
    VisorReportes *tickets = mostrar(kJugadas, 1);
    ASSERT_NE(ventas, tickets);
    EXPECT_TRUE(ventas->isVisible());
    EXPECT_TRUE(tickets->isVisible());
    EXPECT_EQ(tickets->windowTitle(), QStringLiteral("JUGADAS DEL DIA"));
    EXPECT_TRUE(ventas->crViewer()->documento()->lineas().join(u'\n').contains(
        QStringLiteral("Centro Norte")));
    EXPECT_TRUE(tickets->crViewer()->documento()->lineas().join(u'\n').contains(
        QStringLiteral("1121400021")));
}

TEST_F(VisorReportesBD, ANumberOutsideTheTableLeavesTheViewerEmpty)
{
    for (const auto &[visor, numero, caption] :
         {std::tuple{kDiario, 14, "REPORTE DE VENTAS DIARIAS"},
          std::tuple{kDiario, 41, "REPORTE DE VENTAS DIARIAS"},
          std::tuple{kJugadas, 3, "JUGADAS DEL DIA"}}) {
        SCOPED_TRACE(numero);
        VisorReportes *f = mostrar(visor, numero);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(f->crViewer()->documento(), nullptr);
        EXPECT_TRUE(DialogosGuion::actual().mensajes().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        cerrar(visor);
    }
}

TEST_F(VisorReportesBD, AmountsFollowTheCentresMoneyMask)
{
    preparar(QStringLiteral("rpt_diario"));
    visores::fijarMascaraMoneda([] { return 1; });
    VisorReportes *f = mostrar(kDiario, 1);
    const QString l = f->crViewer()->documento()->lineas().join(u'\n');
    EXPECT_TRUE(l.contains(QStringLiteral("$1.234,50"))) << l.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("Bs ")));
}
