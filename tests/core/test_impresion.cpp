#include "core/impresion.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/impresion/sistema.h"
#include "soporte/dialogos_guion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using impresion::ServicioRegistro;
using Resultado = CanalImpresion::Resultado;

const QByteArray E("\x1b\x19\r\n", 4); // end of a raw line

QByteArray bytes(const char *literal, qsizetype largo)
{
    return QByteArray(literal, largo);
}

// A station with its own settings file and folder, scripted dialogs and recorded printing.
class Impresion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
        Ajustes::instancia().fijar(QStringLiteral("estacion/carpeta"),
                                   dir.filePath(QStringLiteral("estacion")));
        guion = &DialogosGuion::instalar();
        registro = &ServicioRegistro::instalar();
        CanalImpresion::reiniciar();
    }
    void TearDown() override
    {
        impresion::usar(nullptr);
        CanalImpresion::reiniciar();
    }

    void escribirVO2(const QByteArray &contenido)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("estacion")));
        QFile f(CanalImpresion::rutaArchivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    QByteArray leerVO2() const
    {
        QFile f(CanalImpresion::rutaArchivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static CanalImpresion &canal(const QString &puerto, qint16 activa = 1, qint16 tamano = 8)
    {
        CanalImpresion &c = CanalImpresion::actual();
        c.Impresion_puerto = puerto;
        c.Impresion_activa = activa;
        c.Impresion_tamletra = tamano;
        return c;
    }

    QTemporaryDir dir;
    DialogosGuion *guion = nullptr;
    ServicioRegistro *registro = nullptr;
};

TEST(ImpresoCrudo, ElementsGoOutAsTheTicketPrinterWantsThem)
{
    const struct
    {
        ImpresoCrudo impreso;
        QByteArray esperado;
    } casos[] = {
        {ImpresoCrudo().linea(QStringLiteral("BOLETO: 123")), "BOLETO: 123" + E},
        {ImpresoCrudo().titulo(QStringLiteral("--- PRUEBA ---")),
         "            --- PRUEBA ---" + E},
        {ImpresoCrudo().blanco(), E},
        {ImpresoCrudo().blanco(3), E + E + E},
        {ImpresoCrudo().blanco(0), QByteArray()},
        {ImpresoCrudo().lineaSimple(QStringLiteral("MONTO")), "MONTO\r\n"},
        {ImpresoCrudo().avance(), bytes("\x1b\x64\x01\x0d\x0a", 5)},
        {ImpresoCrudo().corte(), bytes("\x1b\x6d\x0d\x0a", 4)},
        {ImpresoCrudo().gaveta(), bytes("\x1b\x70\x00\x19\xfa\x0d\x0a", 7)},
        // Windows-1252, one byte a character; what the code page lacks becomes "?".
        {ImpresoCrudo().linea(QStringLiteral("AÑO €5 ★")), bytes("A\xd1O \x80" "5 ?", 8) + E},
        // Never wrapped.
        {ImpresoCrudo().linea(QString(100, u'x')), QByteArray(100, 'x') + E},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.impreso.datos(), c.esperado) << c.esperado.toHex(' ').toStdString();
}

TEST_F(Impresion, NothingIsSentWhilePrintingIsOffInAnyMode)
{
    registro->instaladas = {QStringLiteral("TICKETS")};
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    for (qint16 activa : {0, 2, -1}) {
        for (const QString &puerto :
             {QStringLiteral("LPT1:"), QStringLiteral("WINDOWS:"), QStringLiteral("WINDOWS2:"),
              dir.filePath(QStringLiteral("salida.txt"))}) {
            CanalImpresion &c = canal(puerto, activa);
            EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("X"))), Resultado::Apagado);
            EXPECT_EQ(c.imprimir(ImpresoGrafico().linea(QStringLiteral("X"))),
                      Resultado::Apagado);
            EXPECT_EQ(c.Impresion_puerto, puerto);
        }
    }
    EXPECT_TRUE(registro->trabajos.isEmpty());
    EXPECT_TRUE(registro->paginas.isEmpty());
    EXPECT_EQ(registro->paginasDescartadas, 0);
}

TEST_F(Impresion, RawPrintoutsGoToThePortAsOneJob)
{
    CanalImpresion &c = canal(QStringLiteral("LPT1:"));
    const ImpresoCrudo ticket =
        ImpresoCrudo().linea(QStringLiteral("A")).blanco(2).avance().corte();
    EXPECT_EQ(c.imprimir(ticket), Resultado::Impreso);
    ASSERT_EQ(registro->trabajos.size(), 1);
    EXPECT_EQ(registro->trabajos[0].puerto, QStringLiteral("LPT1:"));
    EXPECT_EQ(registro->trabajos[0].bytes, ticket.datos());

    // A port that cannot be opened ends that printout only; the next one goes out.
    registro->fallarCrudo = true;
    EXPECT_EQ(c.imprimir(ticket), Resultado::Fallo);
    registro->fallarCrudo = false;
    EXPECT_EQ(c.imprimir(ticket), Resultado::Impreso);
    EXPECT_EQ(registro->trabajos.size(), 2);

    // A fixed port, whatever the settings say (also with printing off).
    c.Impresion_activa = 0;
    EXPECT_TRUE(c.imprimirEn(QStringLiteral("LPT1:"), ticket));
    EXPECT_EQ(registro->trabajos.size(), 3);
}

TEST_F(Impresion, DefaultPrinterModeUsesTheShareOfTheDefaultPrinterForTheSession)
{
    registro->equipo = QStringLiteral("CAJA1");
    registro->instaladas = {QStringLiteral("Ticket 80"), QStringLiteral("Oficina")};
    registro->predeterminadaActual = QStringLiteral("Ticket 80");
    CanalImpresion &c = canal(QStringLiteral("WINDOWS:"));

    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("1"))), Resultado::Impreso);
    const QString recurso = QStringLiteral("\\\\CAJA1\\TICKET 80");
    EXPECT_EQ(c.Impresion_puerto, recurso);
    // Later printouts keep going to that printer, even after the default one changed.
    registro->predeterminadaActual = QStringLiteral("Oficina");
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("2"))), Resultado::Impreso);
    ASSERT_EQ(registro->trabajos.size(), 2);
    EXPECT_EQ(registro->trabajos[0].puerto, recurso);
    EXPECT_EQ(registro->trabajos[1].puerto, recurso);
    EXPECT_EQ(registro->trabajos[1].bytes, "2" + E);
}

TEST_F(Impresion, DefaultPrinterModeWithoutADefaultPrinterFailsAndTriesAgainLater)
{
    registro->instaladas = {QStringLiteral("TICKETS")};
    CanalImpresion &c = canal(QStringLiteral("WINDOWS:"));
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("1"))), Resultado::Fallo);
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("WINDOWS:"));
    EXPECT_TRUE(registro->trabajos.isEmpty());
    EXPECT_TRUE(guion->cajas().empty());

    registro->predeterminadaActual = QStringLiteral("TICKETS");
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("2"))), Resultado::Impreso);
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("\\\\CAJA1\\TICKETS"));
}

TEST_F(Impresion, EachKindOfPrintoutGoesOnlyToItsMode)
{
    registro->instaladas = {QStringLiteral("TICKETS")};
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    CanalImpresion &c = canal(QStringLiteral("WINDOWS2:"));
    EXPECT_TRUE(c.grafico());
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("X"))), Resultado::Fallo);
    c.Impresion_puerto = QStringLiteral("LPT1:");
    EXPECT_FALSE(c.grafico());
    EXPECT_EQ(c.imprimir(ImpresoGrafico().linea(QStringLiteral("X"))), Resultado::Fallo);
    EXPECT_TRUE(registro->trabajos.isEmpty());
    EXPECT_TRUE(registro->paginas.isEmpty());
}

TEST_F(Impresion, GraphicalPageStacksLinesInTheSettingsFont)
{
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    // The family is the settings' printer font.
    Ajustes::instancia().fijar(QStringLiteral("fuentes/impresora"), QStringLiteral("Monospace"));
    CanalImpresion &c = canal(QStringLiteral("WINDOWS2:"), 1, 9);
    ImpresoGrafico pagina;
    pagina.linea(QStringLiteral("TITULO"))
        .linea(QString())                    // takes no space
        .linea(QStringLiteral("A\r\nB"))     // two lines
        .tamano(12)
        .ImprimirLineas(QStringLiteral("C"), 10, 10)
        .tamano(0)                           // nothing printable: the usual size
        .linea(QStringLiteral("D"));
    EXPECT_EQ(c.imprimir(pagina), Resultado::Impreso);
    ASSERT_EQ(registro->paginas.size(), 1);
    const auto &textos = registro->paginas[0].textos;
    ASSERT_EQ(registro->paginas[0].lineas(),
              QStringList({"TITULO", "A", "B", "C", "D"}));
    const double alto9 = 9 * ServicioRegistro::TwipsPorPunto;
    const double alto12 = 12 * ServicioRegistro::TwipsPorPunto;
    const double y[] = {0, alto9, 2 * alto9, 3 * alto9, 3 * alto9 + alto12};
    const double puntos[] = {9, 9, 9, 12, ImpresoGrafico::TamanoPorDefecto};
    for (int i = 0; i < textos.size(); ++i) {
        EXPECT_EQ(textos[i].x, 0);
        EXPECT_DOUBLE_EQ(textos[i].y, y[i]) << i;
        EXPECT_EQ(textos[i].fuente, QStringLiteral("Monospace"));
        EXPECT_EQ(textos[i].puntos, puntos[i]) << i;
    }
    EXPECT_TRUE(registro->paginas[0].cajas.isEmpty());
}

TEST_F(Impresion, GraphicalPageDrawsBarcodesInTheScaleOfTheLastLines)
{
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    CanalImpresion &c = canal(QStringLiteral("WINDOWS2:"));
    ImpresoGrafico pagina;
    pagina.linea(QStringLiteral("BOLETO: 12"))
        .codigoBarras(QStringLiteral("128"), QStringLiteral("12"), 15, 900, 600, 2500);
    EXPECT_EQ(c.imprimir(pagina), Resultado::Impreso);
    ASSERT_EQ(registro->paginas.size(), 1);
    const auto &cajas = registro->paginas[0].cajas;
    // 211214 123221 223211 311123 2331112: three bars per symbol, four in the stop.
    ASSERT_EQ(cajas.size(), 16);
    // The scale's origin is (10, 10): (600, 2500) is 590, 2490 from the corner.
    EXPECT_EQ(cajas[0], QRectF(590, 2490, 30, 900));
    // Bar 2, space 1 (19.5), bar 1 after it.
    EXPECT_DOUBLE_EQ(cajas[1].x(), 590 + 30 + 19.5);
    EXPECT_EQ(cajas[1].width(), 15);
}

TEST_F(Impresion, AFailedGraphicalPrintoutThrowsItsPageAway)
{
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    CanalImpresion &c = canal(QStringLiteral("WINDOWS2:"));
    // A barcode that cannot be built (letters in 2 of 5) after a line was drawn.
    ImpresoGrafico malo;
    malo.linea(QStringLiteral("X"))
        .codigoBarras(QStringLiteral("2/5"), QStringLiteral("AB"), 15, 900, 600, 2500);
    EXPECT_EQ(c.imprimir(malo), Resultado::Fallo);
    EXPECT_TRUE(registro->paginas.isEmpty());
    EXPECT_EQ(registro->paginasDescartadas, 1);

    const ImpresoGrafico bueno = ImpresoGrafico().linea(QStringLiteral("Y"));
    registro->fallarFin = true;
    EXPECT_EQ(c.imprimir(bueno), Resultado::Fallo);
    registro->fallarFin = false;
    registro->fallarPagina = true;
    EXPECT_EQ(c.imprimir(bueno), Resultado::Fallo);
    registro->fallarPagina = false;
    registro->predeterminadaActual.clear();
    EXPECT_EQ(c.imprimir(bueno), Resultado::Fallo);
    EXPECT_TRUE(registro->paginas.isEmpty());
    EXPECT_TRUE(guion->cajas().empty());

    // The next page holds only its own lines.
    registro->predeterminadaActual = QStringLiteral("TICKETS");
    EXPECT_EQ(c.imprimir(bueno), Resultado::Impreso);
    ASSERT_EQ(registro->paginas.size(), 1);
    EXPECT_EQ(registro->paginas[0].lineas(), QStringList({"Y"}));
}

TEST_F(Impresion, DefaultPrinterNameAndSwitch)
{
    EXPECT_EQ(Impresora(), QString());
    registro->instaladas = {QStringLiteral("Ticket_80"), QStringLiteral("Oficina")};
    registro->predeterminadaActual = QStringLiteral("Ticket_80");
    EXPECT_EQ(Impresora(), QStringLiteral("TICKET_80"));

    EXPECT_TRUE(Impresora_Predeterminada(QStringLiteral("OFICINA")));
    EXPECT_EQ(registro->predeterminadaActual, QStringLiteral("Oficina"));
    EXPECT_TRUE(guion->cajas().empty());

    for (const QString &nombre : {QStringLiteral("NOHAY"), QString()}) {
        guion->limpiar();
        EXPECT_FALSE(Impresora_Predeterminada(nombre));
        ASSERT_EQ(guion->cajas().size(), 1u);
        const auto &caja = *guion->ultima();
        EXPECT_EQ(caja.texto, QStringLiteral("error: 1030\rDescription: La impresora \"%1\" "
                                             "no está instalada.")
                                  .arg(nombre));
        EXPECT_EQ(caja.titulo, QStringLiteral("Sistema Hípico"));
        EXPECT_EQ(caja.botones, dialogos::Botones::Aceptar);
        EXPECT_EQ(registro->predeterminadaActual, QStringLiteral("Oficina"));
    }
}

TEST_F(Impresion, SettingsFileIsOneLineAndReadsBack)
{
    CanalImpresion &c = canal(QStringLiteral("WINDOWS2:"), 1, 8);
    c.Impresion_codbarras = 1;
    ASSERT_TRUE(c.guardarArchivo(QStringLiteral("TICKETS")));
    const QByteArray linea = "\"WINDOWS2:\",1,1,8,\"TICKETS\"";
    EXPECT_EQ(linea.size(), 27);
    EXPECT_EQ(leerVO2(), linea + "\r\n");

    // Rewritten whole; texts in Windows-1252, quotes inside a text doubled.
    canal(QStringLiteral("C:\\TICKET \"A\".TXT"), 0, 12).Impresion_codbarras = 0;
    ASSERT_TRUE(c.guardarArchivo(QStringLiteral("IMPRESIÓN")));
    EXPECT_EQ(leerVO2(), QByteArray("\"C:\\TICKET \"\"A\"\".TXT\",0,0,12,\"IMPRESI\xd3N\"\r\n"));

    CanalImpresion::reiniciar();
    QString impresora;
    ASSERT_TRUE(c.leerArchivo(impresora));
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("C:\\TICKET \"A\".TXT"));
    EXPECT_EQ(c.Impresion_activa, 0);
    EXPECT_EQ(c.Impresion_codbarras, 0);
    EXPECT_EQ(c.Impresion_tamletra, 12);
    EXPECT_EQ(impresora, QStringLiteral("IMPRESIÓN"));
}

TEST_F(Impresion, ReadingStopsAtTheFirstValueItCannotRead)
{
    struct Valores
    {
        QString puerto;
        qint16 activa, codbarras, tamletra;
        QString impresora;
    };
    const Valores antes{QStringLiteral("ANTES"), 7, 7, 7, QStringLiteral("PREVIA")};
    const struct
    {
        const char *nombre;
        std::optional<QByteArray> contenido; // nothing: no file
        bool completo;
        Valores despues;
    } casos[] = {
        {"sin archivo", std::nullopt, false, antes},
        {"vacío", QByteArray(), false, antes},
        {"puerto y bandera", "\"LPT1:\",1\r\n", false, {"LPT1:", 1, 7, 7, "PREVIA"}},
        {"sin impresora", "\"LPT1:\",1,0,9\r\n", false, {"LPT1:", 1, 0, 9, "PREVIA"}},
        {"bandera ilegible", "\"LPT1:\",SI,0,9,\"X\"\r\n", false, {"LPT1:", 7, 7, 7, "PREVIA"}},
        {"bandera vacía", "\"LPT1:\",,0,9,\"X\"\r\n", false, {"LPT1:", 7, 7, 7, "PREVIA"}},
        {"tamaño fuera de rango", "\"COM2:\",1,0,40000,\"X\"\r\n", false,
         {"COM2:", 1, 0, 7, "PREVIA"}},
        {"sin comillas", "COM3:, 1 ,1,10,TICKETS\r\n", true, {"COM3:", 1, 1, 10, "TICKETS"}},
        {"números entre comillas", "\"COM3:\",\"1\",\"0\",\"6\",\"\"", true,
         {"COM3:", 1, 0, 6, ""}},
        {"en dos líneas", "\"COM4:\",1\r\n0,11,\"T\"\r\n", true, {"COM4:", 1, 0, 11, "T"}},
        {"sin fin de línea", "\"WINDOWS:\",1,0,8,\"T\"", true, {"WINDOWS:", 1, 0, 8, "T"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile::remove(CanalImpresion::rutaArchivo());
        if (caso.contenido)
            escribirVO2(*caso.contenido);
        CanalImpresion &c = canal(antes.puerto, antes.activa, antes.tamletra);
        c.Impresion_codbarras = antes.codbarras;
        QString impresora = antes.impresora;
        EXPECT_EQ(c.leerArchivo(impresora), caso.completo);
        EXPECT_EQ(c.Impresion_puerto, caso.despues.puerto);
        EXPECT_EQ(c.Impresion_activa, caso.despues.activa);
        EXPECT_EQ(c.Impresion_codbarras, caso.despues.codbarras);
        EXPECT_EQ(c.Impresion_tamletra, caso.despues.tamletra);
        EXPECT_EQ(impresora, caso.despues.impresora);
    }
}

TEST_F(Impresion, StartUpMakesTheMainPrinterTheDefaultOne)
{
    registro->instaladas = {QStringLiteral("TICKETS")};
    CanalImpresion &c = CanalImpresion::actual();

    // No file: printing stays off and nothing else happens.
    EXPECT_FALSE(c.cargarAlInicio());
    EXPECT_EQ(c.Impresion_puerto, QString());
    EXPECT_EQ(c.Impresion_activa, 0);
    EXPECT_TRUE(registro->predeterminadasPedidas.isEmpty());

    escribirVO2("\"WINDOWS2:\",1,1,8,\"\"\r\n");
    EXPECT_TRUE(c.cargarAlInicio());
    EXPECT_TRUE(registro->predeterminadasPedidas.isEmpty());

    escribirVO2("\"WINDOWS2:\",1,1,8,\"tickets\"\r\n");
    EXPECT_TRUE(c.cargarAlInicio());
    EXPECT_EQ(registro->predeterminadasPedidas, QStringList({"tickets"}));
    EXPECT_EQ(registro->predeterminadaActual, QStringLiteral("TICKETS"));

    // A printer that is not installed: its message, and the settings stay read.
    escribirVO2("\"LPT1:\",1,0,8,\"OTRA\"\r\n");
    EXPECT_TRUE(c.cargarAlInicio());
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("LPT1:"));
    EXPECT_EQ(guion->mensajes().size(), 1);
}

TEST_F(Impresion, SaveFailsWhenTheStationFolderCannotBeMade)
{
    // The station folder would have to be inside a file.
    QFile bloqueo(dir.filePath(QStringLiteral("bloqueo")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    Ajustes::instancia().fijar(QStringLiteral("estacion/carpeta"),
                               dir.filePath(QStringLiteral("bloqueo/estacion")));
    EXPECT_FALSE(canal(QStringLiteral("LPT1:")).guardarArchivo(QString()));
}

// The real services on a PC without a print server: every printer mode fails quietly.
TEST_F(Impresion, WithoutAPrintServerPrinterModesFailQuietly)
{
    impresion::usar(nullptr);
    if (!impresion::servicio().predeterminada().isEmpty())
        GTEST_SKIP() << "this PC has a default printer";
    CanalImpresion &c = canal(QStringLiteral("WINDOWS:"));
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("X"))), Resultado::Fallo);
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("WINDOWS:"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("WINDOWS:")));

    c.Impresion_puerto = QStringLiteral("WINDOWS2:");
    EXPECT_EQ(c.imprimir(ImpresoGrafico().linea(QStringLiteral("X"))), Resultado::Fallo);

    EXPECT_FALSE(Impresora_Predeterminada(QStringLiteral("TICKETS")));
    ASSERT_EQ(guion->mensajes().size(), 1);
    EXPECT_TRUE(guion->mensajes()[0].startsWith(QStringLiteral("error: ")));
    EXPECT_TRUE(guion->mensajes()[0].contains(QStringLiteral("\rDescription: ")));
}

// The real services writing a raw printout to a file: emptied and rewritten each time.
TEST_F(Impresion, RawPrintoutToAFileReplacesWhatTheFileHeld)
{
    impresion::usar(nullptr);
    const QString ruta = dir.filePath(QStringLiteral("ticket.prn"));
    CanalImpresion &c = canal(ruta);
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("PRIMERO LARGO"))),
              Resultado::Impreso);
    EXPECT_EQ(c.imprimir(ImpresoCrudo().linea(QStringLiteral("2")).corte()),
              Resultado::Impreso);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "2" + E + bytes("\x1b" "m\r\n", 4));
}

} // namespace
