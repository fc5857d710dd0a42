/*
 * Exercises the printing service at three levels: turning a port text into a destination, sending
 * raw bytes through the system service, and drawing pages. The fixture gives a test its own
 * temporary directory and settings file, and the tests change port settings before asking the
 * service to print. Pages are drawn first and closed with terminar(), on a real QPrinter writing a
 * PDF and on the recording service, which keeps jobs and pages in memory for inspection.
 */
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/impresion/sistema.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using impresion::Destino;

class ServicioImpresion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with paths
        // built from an invalid directory.
        ASSERT_TRUE(dir.isValid());
        Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    }

    QByteArray leer(const QString &ruta) const
    {
        QFile f(ruta);
        // A file that cannot be opened reads the same as an empty one, so only a comparison with
        // non-empty content also proves that the file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ServicioImpresion, PortTextsNameDevicesQueuesOrFiles)
{
    Ajustes &a = Ajustes::instancia();
    // The installation's defaults.
    EXPECT_EQ(a.texto(QStringLiteral("impresion/LPT1")), QStringLiteral("/dev/lp0"));
    // Device numbers start at zero while port numbers start at one, so LPT10 is lp9 and COM10 is
    // ttyS9.
    EXPECT_EQ(a.texto(QStringLiteral("impresion/LPT10")), QStringLiteral("/dev/lp9"));
    EXPECT_EQ(a.texto(QStringLiteral("impresion/COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(a.texto(QStringLiteral("impresion/COM10")), QStringLiteral("/dev/ttyS9"));
    // Differs from the default, so the LPT1 rows below pass only if the current setting is read.
    a.fijar(QStringLiteral("impresion/LPT1"), QStringLiteral("/dev/usb/lp0"));

    // Fields left as {} are null strings, which QString compares as equal to empty ones.
    const struct
    {
        QString puerto;
        Destino::Tipo tipo;
        QString ruta, equipo, cola;
    } casos[] = {
        {"LPT1:", Destino::Tipo::Archivo, "/dev/usb/lp0", {}, {}},
        {"lpt1", Destino::Tipo::Archivo, "/dev/usb/lp0", {}, {}},
        {"LPT10:", Destino::Tipo::Archivo, "/dev/lp9", {}, {}},
        {"COM3:", Destino::Tipo::Archivo, "/dev/ttyS2", {}, {}},
        {"COM10:", Destino::Tipo::Archivo, "/dev/ttyS9", {}, {}},
        // Not ports: taken as file names.
        {"LPT11:", Destino::Tipo::Archivo, "LPT11:", {}, {}},
        {"LPT0:", Destino::Tipo::Archivo, "LPT0:", {}, {}},
        {"COM1:X", Destino::Tipo::Archivo, "COM1:X", {}, {}},
        {"/tmp/ticket.txt", Destino::Tipo::Archivo, "/tmp/ticket.txt", {}, {}},
        {"", Destino::Tipo::Archivo, "", {}, {}},
        // Printer shares.
        {"\\\\CAJA1\\TICKET 80", Destino::Tipo::Cola, {}, "CAJA1", "TICKET 80"},
        {"\\\\CAJA1\\", Destino::Tipo::Cola, {}, "CAJA1", ""},
        {"\\\\CAJA1", Destino::Tipo::Cola, {}, "CAJA1", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto.toStdString());
        const Destino d = impresion::destinoDe(c.puerto);
        EXPECT_EQ(d.tipo, c.tipo);
        EXPECT_EQ(d.ruta, c.ruta);
        EXPECT_EQ(d.equipo, c.equipo);
        EXPECT_EQ(d.cola, c.cola);
    }
}

TEST_F(ServicioImpresion, RawBytesToPortsAndFiles)
{
    impresion::ServicioSistema s;
    const QString archivo = dir.filePath(QStringLiteral("salida.prn"));
    const QByteArray todos = [] {
        QByteArray b;
        // Covers zero, line ends and the high half, so any text conversion or stop at a zero byte
        // would show.
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    ASSERT_TRUE(s.escribirCrudo(archivo, todos));
    EXPECT_EQ(leer(archivo), todos);
    // A file is emptied before the next printout.
    ASSERT_TRUE(s.escribirCrudo(archivo, "corto"));
    // Without truncation, 251 of the 256 earlier bytes would remain after these five.
    EXPECT_EQ(leer(archivo), QByteArray("corto"));

    // A port goes to the device path of its setting, when the device is there...
    const QString dispositivo = dir.filePath(QStringLiteral("lp1"));
    Ajustes::instancia().fijar(QStringLiteral("impresion/LPT2"), dispositivo);
    EXPECT_FALSE(s.escribirCrudo(QStringLiteral("LPT2:"), "X"));
    EXPECT_FALSE(QFile::exists(dispositivo));
    {
        // Opening for writing creates an empty file that plays the part of the device.
        QFile f(dispositivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(s.escribirCrudo(QStringLiteral("LPT2:"), "X"));
    EXPECT_EQ(leer(dispositivo), QByteArray("X"));
    // ... while a path typed as the port is a file, created when missing (above).

    // What cannot be opened fails, and nothing is left behind.
    Ajustes::instancia().fijar(QStringLiteral("impresion/COM4"), QString());
    // In order: a directory, a file in a missing directory, an empty port, and a port whose
    // setting is empty.
    for (const QString &malo : {dir.path(), dir.filePath(QStringLiteral("no/existe.prn")),
                                QString(), QStringLiteral("COM4:")}) {
        EXPECT_FALSE(s.escribirCrudo(malo, "X")) << malo.toStdString();
    }
    // The name is relative to the working directory: a port with an empty setting must not fall
    // back to a file called after the port.
    EXPECT_FALSE(QFile::exists(QStringLiteral("COM4:")));
}

TEST_F(ServicioImpresion, WithoutAPrintServerThereAreNoPrinters)
{
    impresion::ServicioSistema s;
    // The expectations below hold only without a default printer, and leaving here also comes
    // before the attempt to change it.
    if (!s.predeterminada().isEmpty())
        GTEST_SKIP() << "this PC has a default printer";
    EXPECT_TRUE(s.impresoras().isEmpty());
    EXPECT_EQ(s.nuevaPagina(), nullptr);
    // Uses this computer's own name, first with a queue and then, below, with an empty queue name.
    EXPECT_FALSE(s.escribirCrudo(QStringLiteral("\\\\") + s.nombreEquipo() + "\\TICKETS", "X"));
    EXPECT_FALSE(s.escribirCrudo(QStringLiteral("\\\\") + s.nombreEquipo() + "\\", "X"));
    impresion::Error e;
    EXPECT_FALSE(s.hacerPredeterminada(QStringLiteral("TICKETS"), e));
    EXPECT_EQ(e.numero, 1030);
    EXPECT_FALSE(e.descripcion.isEmpty());
}

TEST_F(ServicioImpresion, PrinterPageDrawsAndEnds)
{
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(pdf);
    // The page takes ownership, so impresora is null from here on.
    impresion::PaginaImpresora pagina(std::move(impresora));
    ASSERT_TRUE(pagina.valida());
    pagina.fijarFuente(QStringLiteral("Sans Serif"), 8);
    const double alto8 = pagina.altoLinea();
    // About 1.2 times the size, 20 twips a point.
    EXPECT_GT(alto8, 8 * 20);
    // For 8 points the line must fall between 160 and 320 twips; 1.2 times the size would be 192.
    EXPECT_LT(alto8, 8 * 20 * 2);
    pagina.fijarFuente(QStringLiteral("Sans Serif"), 16);
    // Twice the size should give about twice the height; 1.5 leaves room for font metrics and
    // rounding.
    EXPECT_GT(pagina.altoLinea(), alto8 * 1.5);
    pagina.escribir(0, 0, QStringLiteral("--- PRUEBA ---"));
    pagina.superficie().rellenar(600, 2500, 30, 900);
    EXPECT_TRUE(pagina.terminar());
    // A page ends once: a second call reports failure.
    EXPECT_FALSE(pagina.terminar());
    EXPECT_TRUE(leer(pdf).startsWith("%PDF"));
}

TEST_F(ServicioImpresion, RecorderKeepsWhatItIsAskedToPrint)
{
    impresion::ServicioRegistro r;
    r.instaladas = {QStringLiteral("TICKETS")};
    EXPECT_TRUE(r.escribirCrudo(QStringLiteral("LPT1:"), "A"));
    // The queue matches the installed TICKETS despite its case, and the job keeps the port as it
    // was typed.
    EXPECT_TRUE(r.escribirCrudo(QStringLiteral("\\\\CAJA1\\tickets"), "B"));
    EXPECT_FALSE(r.escribirCrudo(QStringLiteral("\\\\CAJA1\\OTRA"), "C"));
    EXPECT_FALSE(r.escribirCrudo(QStringLiteral("\\\\CAJA1\\"), "D"));
    // The unknown queue and the empty one were refused without leaving a job.
    ASSERT_EQ(r.trabajos.size(), 2);
    EXPECT_EQ(r.trabajos[1].puerto, QStringLiteral("\\\\CAJA1\\tickets"));
    EXPECT_EQ(r.trabajos[1].bytes, QByteArray("B"));

    EXPECT_EQ(r.nuevaPagina(), nullptr); // no default printer yet
    r.predeterminadaActual = QStringLiteral("TICKETS");
    {
        auto p = r.nuevaPagina();
        ASSERT_NE(p, nullptr);
        p->escribir(0, 0, QStringLiteral("perdida"));
    }
    // The page went out of scope without terminar(), so it counts as discarded and does not appear
    // in paginas.
    EXPECT_EQ(r.paginasDescartadas, 1);
    auto p = r.nuevaPagina();
    p->fijarFuente(QStringLiteral("Sans Serif"), 10);
    // The recorder's height is exact: 10 points x 20 twips x 1.2 = 240.
    EXPECT_EQ(p->altoLinea(), 240);
    p->escribir(5, 7, QStringLiteral("hola"));
    p->superficie().rellenar(1, 2, 3, 4);
    EXPECT_TRUE(p->terminar());
    ASSERT_EQ(r.paginas.size(), 1);
    const auto &t = r.paginas[0].textos.at(0);
    EXPECT_EQ(t.texto, QStringLiteral("hola"));
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 7);
    EXPECT_EQ(t.fuente, QStringLiteral("Sans Serif"));
    EXPECT_EQ(t.puntos, 10);
    // The last two arguments of rellenar are width and height, as in QRectF, not a second corner.
    EXPECT_EQ(r.paginas[0].cajas, QList<QRectF>({QRectF(1, 2, 3, 4)}));
}

} // namespace
