/*
 * Drives the print settings window as a user would, with mouse and keyboard, and checks the boxes,
 * the settings in memory, the station's settings file and the printed test page. The fixture gives
 * each test a temporary folder, scripted dialogs, a fixed clock and a printing service that
 * records jobs instead of printing them. Tests usually write the file with escribirVO2, open the
 * window with abrir, act on its controls and compare. The file is read when the window opens, so
 * it must be written before abrir, and reopening requires unloading the old window first.
 */
#include "core/form_confimpresion.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/pantallas.h"
#include "soporte/dialogos_guion.h"
#include "soporte/raton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using impresion::ServicioRegistro;

const QString Nombre = QStringLiteral("Form_ConfImpresion");
// Closes the lines of the expected raw page; used alone it stands for a blank line.
const QByteArray E("\x1b\x19\r\n", 4);

// Fixture for the window. Settings, session, clock, dialogs and printing service are shared by the
// process, so SetUp installs its own and TearDown removes or resets most of them, which keeps one
// test's data out of the next.
class ConfImpresion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must come before the next statement, which stores the station folder: the value has to
        // land in the temporary file and not in the settings used before.
        Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
        Ajustes::instancia().fijar(QStringLiteral("estacion/carpeta"),
                                   dir.filePath(QStringLiteral("estacion")));
        regional::recargar();
        guion = &DialogosGuion::instalar();
        registro = &ServicioRegistro::instalar();
        // The printer box lists these names in this order.
        registro->instaladas = {QStringLiteral("TICKETS"), QStringLiteral("Oficina")};
        CanalImpresion::reiniciar();
        Sesion::reiniciar();
        Sesion::actual().Sesion_ch = QStringLiteral("HIPODROMO CENTRAL");
        Sesion::actual().Sesion_nombre = QStringLiteral("MARÍA PÉREZ");
        // The test page prints date and time, so its bytes can be compared only while the clock
        // stands still.
        reloj::fijar(QDateTime(QDate(2026, 12, 5), QTime(14, 30, 5)));
        registrarPantallasImpresion();
    }
    void TearDown() override
    {
        // The window goes first, while the services and settings it may use are still in place.
        // Its deferred delete is delivered by hand because no event loop runs here.
        pantallas::descargar(Nombre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reloj::fijar(QDateTime());
        impresion::usar(nullptr);
        CanalImpresion::reiniciar();
        Sesion::reiniciar();
    }

    void escribirVO2(const QByteArray &contenido)
    {
        // SetUp only names the station folder; it is created here. That is why a test without this
        // call starts with no file.
        QDir().mkpath(dir.filePath(QStringLiteral("estacion")));
        QFile f(CanalImpresion::rutaArchivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    // Returns empty bytes when the file cannot be opened, so a missing file and an empty one look
    // the same to the caller.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Keeps the window in form, which the helpers below dereference. Call it before them, and
    // again after the window has been unloaded, because the old pointer is then no longer valid.
    Formulario *abrir()
    {
        form = pantallas::mostrar(Nombre);
        return form;
    }
    QComboBox *combo(const QString &nombre) const
    {
        return form->findChild<QComboBox *>(nombre);
    }
    QWidget *control(const QString &nombre) const
    {
        return form->findChild<QWidget *>(nombre);
    }
    QString texto(const QString &nombre) const { return combo(nombre)->currentText(); }
    static QStringList elementos(QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l.append(c->itemText(i));
        return l;
    }
    // The user picks an item from the list.
    void elegir(const QString &nombre, const QString &elemento)
    {
        QComboBox *c = combo(nombre);
        // Chosen with the mouse, so the window reacts as it does to a user. A failed assertion
        // here leaves this helper alone; the test that called it goes on.
        ASSERT_TRUE(elegirConRaton(c, elemento));
        ASSERT_EQ(c->currentText(), elemento);
    }
    // The user types over the box's text.
    void escribir(const QString &nombre, const QString &t)
    {
        QLineEdit *edicion = combo(nombre)->lineEdit();
        edicion->setFocus();
        // The old text is selected and deleted first, otherwise the typed characters would be
        // added to it.
        edicion->selectAll();
        QTest::keyClick(edicion, Qt::Key_Delete);
        QTest::keyClicks(edicion, t);
    }
    void guardar()
    {
        QTest::mouseClick(form->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    }
    void paginaPrueba() { QTest::mouseClick(control(QStringLiteral("Image3")), Qt::LeftButton); }
    // Visibility of the settings of the graphical page.
    QList<bool> opcionesGraficas() const
    {
        QList<bool> v;
        for (const char *n : {"Combo3", "Combo4", "Label3", "Label4", "Label5", "c_impresoras",
                              "Image3"})
            v.append(!control(QString::fromLatin1(n))->isHidden());
        return v;
    }
    // The length has to match the seven controls listed in opcionesGraficas; adding one there
    // without changing it makes the comparisons fail.
    static QList<bool> todas(bool v) { return QList<bool>(7, v); }

    QTemporaryDir dir;
    DialogosGuion *guion = nullptr;
    ServicioRegistro *registro = nullptr;
    Formulario *form = nullptr;
};

// The raw test page of the session above, on 05-12-2026 at 14:30:05.
QByteArray paginaCruda()
{
    // The array with the zero byte needs its length of 7, since a plain literal would end at that
    // zero. The name is split after its first escape because a hexadecimal escape swallows the
    // hexadecimal digits that follow, and the next letter is an "A". Accented letters take one
    // byte each on this page.
    return "            --- PRUEBA ---" + E + E + E + "CENTRO HIPICO HIPODROMO CENTRAL" + E
           + "TAQUILLA MAR\xcd" "A P\xc9REZ" + E + "FECHA: 05-12-2026" + E
           + "HORA: 14:30:05" + E + QByteArray("\x1b\x70\x00\x19\xfa\r\n", 7) + E + E
           + "\x1b\x64\x01\r\n" + "\x1b\x6d\r\n";
}

TEST_F(ConfImpresion, LoadShowsTheGraphicalSettingsAndThePrinters)
{
    // The fields are port, printing on, bar codes, letter size and main printer, in that order.
    escribirVO2("\"WINDOWS2:\",1,1,9,\"TICKETS\"\r\n");
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("CONFIGURACION DE IMPRESIÓN"));

    // Builds the 22 expected ports: LPT1 to LPT10, COM1 to COM10 and the two Windows modes.
    QStringList puertos;
    for (int i = 1; i <= 10; ++i)
        puertos << QStringLiteral("LPT%1:").arg(i);
    for (int i = 1; i <= 10; ++i)
        puertos << QStringLiteral("COM%1:").arg(i);
    puertos << "WINDOWS:" << "WINDOWS2:";
    EXPECT_EQ(elementos(combo("Combo2")), puertos);
    EXPECT_EQ(elementos(combo("Combo1")), QStringList({"SI", "NO"}));
    EXPECT_EQ(elementos(combo("Combo3")), QStringList({"6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(elementos(combo("Combo4")), QStringList({"SI", "NO"}));
    QStringList etiquetas;
    for (const char *n : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        etiquetas << form->findChild<QLabel *>(n)->text();
    EXPECT_EQ(etiquetas, QStringList({"IMPRESIÓN DE TICKET", "PUERTO", "TAMAÑO LETRA",
                                      "CODIGO DE BARRAS", "IMPRESORA PRINCIPAL"}));
    EXPECT_EQ(form->findChild<QPushButton *>("Command1")->text(),
              QStringLiteral("Guardar Cambios"));

    EXPECT_EQ(texto("Combo1"), QStringLiteral("SI"));
    EXPECT_EQ(texto("Combo2"), QStringLiteral("WINDOWS2:"));
    EXPECT_EQ(texto("Combo3"), QStringLiteral("9"));
    EXPECT_EQ(texto("Combo4"), QStringLiteral("SI"));
    EXPECT_EQ(texto("c_impresoras"), QStringLiteral("TICKETS"));
    EXPECT_EQ(elementos(combo("c_impresoras")), QStringList({"TICKETS", "Oficina"}));
    EXPECT_EQ(opcionesGraficas(), todas(true));

    const CanalImpresion &c = CanalImpresion::actual();
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("WINDOWS2:"));
    EXPECT_EQ(c.Impresion_activa, 1);
    EXPECT_EQ(c.Impresion_codbarras, 1);
    EXPECT_EQ(c.Impresion_tamletra, 9);
    EXPECT_TRUE(guion->cajas().empty());
}

TEST_F(ConfImpresion, ARawPortHidesTheGraphicalSettingsUntilWindows2IsChosen)
{
    escribirVO2("\"LPT1:\",0,1,9,\"TICKETS\"\r\n");
    abrir();
    EXPECT_EQ(texto("Combo1"), QStringLiteral("NO"));
    EXPECT_EQ(texto("Combo2"), QStringLiteral("LPT1:"));
    // The file does hold a size of 9 and a bar code flag of 1, but with a raw port those two boxes
    // stay empty. The printer box is filled all the same.
    EXPECT_EQ(texto("Combo3"), QString());
    EXPECT_EQ(texto("Combo4"), QString());
    EXPECT_EQ(texto("c_impresoras"), QStringLiteral("TICKETS"));
    EXPECT_EQ(opcionesGraficas(), todas(false));

    elegir(QStringLiteral("Combo2"), QStringLiteral("WINDOWS2:"));
    EXPECT_EQ(opcionesGraficas(), todas(true));
    elegir(QStringLiteral("Combo2"), QStringLiteral("COM1:"));
    EXPECT_EQ(opcionesGraficas(), todas(false));
    // Choosing changes no setting.
    EXPECT_EQ(CanalImpresion::actual().Impresion_puerto, QStringLiteral("LPT1:"));
}

TEST_F(ConfImpresion, AFileThatCannotBeReadWholeEndsTheLoadQuietly)
{
    const struct
    {
        const char *nombre;
        // No value means that there is no file at all.
        std::optional<QByteArray> contenido;
        QString puerto;
        // Expected values in memory after the load, where 7 marks a setting that was not reached.
        // With "COM2:" and 1 in the file, port and flag are assigned and the other two keep their
        // 7.
        qint16 activa, codbarras, tamletra;
    } casos[] = {
        {"sin archivo", std::nullopt, QStringLiteral("ANTES"), 7, 7, 7},
        {"puerto y bandera", "\"COM2:\",1\r\n", QStringLiteral("COM2:"), 1, 7, 7},
        {"sin impresora", "\"WINDOWS2:\",1,1,9\r\n", QStringLiteral("WINDOWS2:"), 1, 1, 9},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Removes the file of the previous case, which the case without a file would otherwise
        // read.
        QFile::remove(CanalImpresion::rutaArchivo());
        if (caso.contenido)
            escribirVO2(*caso.contenido);
        CanalImpresion &c = CanalImpresion::actual();
        // Recognisable values set just before opening, so that each setting shows whether the load
        // assigned it.
        c.Impresion_puerto = QStringLiteral("ANTES");
        c.Impresion_activa = c.Impresion_codbarras = c.Impresion_tamletra = 7;
        abrir();
        EXPECT_EQ(c.Impresion_puerto, caso.puerto);
        EXPECT_EQ(c.Impresion_activa, caso.activa);
        EXPECT_EQ(c.Impresion_codbarras, caso.codbarras);
        EXPECT_EQ(c.Impresion_tamletra, caso.tamletra);
        // The boxes stay unfilled and the printer list empty.
        for (const char *n : {"Combo1", "Combo2", "Combo3", "Combo4", "c_impresoras"})
            EXPECT_EQ(texto(QString::fromLatin1(n)), QString()) << n;
        // Even the last case, where four of the five values were read, fills no box: settings are
        // assigned as they are read, but the window is filled only after a complete read.
        EXPECT_EQ(combo("c_impresoras")->count(), 0);
        EXPECT_EQ(opcionesGraficas(), todas(false));
        EXPECT_TRUE(guion->cajas().empty());
        // The load runs when the window opens, so the next case needs a new one.
        pantallas::descargar(Nombre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ConfImpresion, SaveRewritesTheFileAndMakesTheMainPrinterTheDefault)
{
    escribirVO2("\"WINDOWS2:\",1,1,9,\"TICKETS\"\r\n");
    abrir();
    elegir(QStringLiteral("Combo3"), QStringLiteral("11"));
    elegir(QStringLiteral("Combo4"), QStringLiteral("NO"));
    elegir(QStringLiteral("c_impresoras"), QStringLiteral("Oficina"));
    guardar();

    // Port and first flag were not touched and are written back as read; NO becomes 0, and the
    // size is written without quotes.
    EXPECT_EQ(leer(CanalImpresion::rutaArchivo()),
              QByteArray("\"WINDOWS2:\",1,0,11,\"Oficina\"\r\n"));
    const CanalImpresion &c = CanalImpresion::actual();
    EXPECT_EQ(c.Impresion_tamletra, 11);
    EXPECT_EQ(c.Impresion_codbarras, 0);
    // The list records the requests, so it also shows that the default printer was changed just
    // once.
    EXPECT_EQ(registro->predeterminadasPedidas, QStringList({"Oficina"}));
    EXPECT_EQ(registro->predeterminadaActual, QStringLiteral("Oficina"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    const auto &caja = *guion->ultima();
    EXPECT_EQ(caja.texto, QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(caja.titulo, QStringLiteral("Configuración del Sistema"));
    EXPECT_EQ(caja.icono, dialogos::Icono::Informacion);

    // The next time the window opens it shows what was saved.
    pantallas::descargar(Nombre);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clears the settings in memory, so that the values shown next can come only from the file.
    CanalImpresion::reiniciar();
    abrir();
    EXPECT_EQ(texto("Combo3"), QStringLiteral("11"));
    EXPECT_EQ(texto("Combo4"), QStringLiteral("NO"));
    EXPECT_EQ(texto("c_impresoras"), QStringLiteral("Oficina"));
}

TEST_F(ConfImpresion, SaveWritesHiddenBoxesAsTheyStand)
{
    // No file: nothing is filled. The user types the port and turns printing on.
    abrir();
    escribir(QStringLiteral("Combo2"), QStringLiteral("LPT1:"));
    elegir(QStringLiteral("Combo1"), QStringLiteral("SI"));
    guardar();
    // The size and bar code boxes were never filled. An empty size is written as 0, an empty bar
    // code box as 0 and an empty printer as an empty quoted text.
    EXPECT_EQ(leer(CanalImpresion::rutaArchivo()), QByteArray("\"LPT1:\",1,0,0,\"\"\r\n"));
    const CanalImpresion &c = CanalImpresion::actual();
    EXPECT_EQ(c.Impresion_puerto, QStringLiteral("LPT1:"));
    EXPECT_EQ(c.Impresion_activa, 1);
    EXPECT_EQ(c.Impresion_tamletra, 0);
    EXPECT_EQ(c.Impresion_codbarras, 0);
    // No main printer named: the default printer stays as it is and only the confirmation
    // is shown.
    EXPECT_TRUE(registro->predeterminadasPedidas.isEmpty());
    EXPECT_EQ(guion->mensajes(), QStringList({"Los cambios se han realizado con exito"}));
}

TEST(TamanoDeTexto, LeadingNumberRoundedHalfToEven)
{
    const struct
    {
        QString texto;
        // No value means that the number does not fit in a qint16, as with 99999; 32767 still
        // fits. Text without a leading number is not an error and gives 0.
        std::optional<qint16> tamano;
    } casos[] = {
        {"8", 8},       {" 9", 9},      {"7.5", 8},   {"6.5", 6},    {"10 PUNTOS", 10},
        {"+7", 7},      {"-3", -3},     {".5", 0},    {"1e1", 10},   {"7,5", 7},
        {"ABC", 0},     {"", 0},        {"32767", 32767},
        {"99999", std::nullopt},        {"1e10", std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tamanoDeTexto(c.texto), c.tamano) << c.texto.toStdString();
}

TEST_F(ConfImpresion, AFailedSaveKeepsWhatWasAssignedAndSaysNothing)
{
    const QByteArray original = "\"WINDOWS2:\",0,1,9,\"TICKETS\"\r\n";
    escribirVO2(original);
    abrir();
    CanalImpresion &c = CanalImpresion::actual();

    // A size that does not fit: the flag and the port were assigned before it.
    elegir(QStringLiteral("Combo1"), QStringLiteral("SI"));
    escribir(QStringLiteral("Combo3"), QStringLiteral("99999"));
    guardar();
    EXPECT_EQ(c.Impresion_activa, 1);
    // The size is still the 9 from the file, and the save stopped before writing, although the
    // flag has already changed in memory.
    EXPECT_EQ(c.Impresion_tamletra, 9);
    EXPECT_EQ(leer(CanalImpresion::rutaArchivo()), original);

    // A station folder that cannot be written.
    QFile bloqueo(dir.filePath(QStringLiteral("bloqueo")));
    // An ordinary file stands where a folder would be needed, so the station folder below it
    // cannot be created, whatever rights the user has.
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    Ajustes::instancia().fijar(QStringLiteral("estacion/carpeta"),
                               dir.filePath(QStringLiteral("bloqueo/estacion")));
    escribir(QStringLiteral("Combo3"), QStringLiteral("12"));
    guardar();
    // The size is assigned before the file is written, so memory keeps the 12 even though the
    // write fails.
    EXPECT_EQ(c.Impresion_tamletra, 12);

    // Covers both failed saves: neither shows a box nor asks for a default printer.
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_TRUE(registro->predeterminadasPedidas.isEmpty());
}

TEST_F(ConfImpresion, TestPageGoesRawToAFileWithTheSettingsInMemory)
{
    impresion::usar(nullptr); // the real services: a file receives the bytes
    const QString salida = dir.filePath(QStringLiteral("prueba.prn"));
    // The path of a file serves as the port, which lets the test read back exactly the bytes that
    // were sent.
    escribirVO2("\"" + salida.toLocal8Bit() + "\",1,0,8,\"\"\r\n");
    abrir();
    // The picture shows only with "WINDOWS2:" in the box; the page follows the settings.
    elegir(QStringLiteral("Combo2"), QStringLiteral("WINDOWS2:"));
    paginaPrueba();
    // Clicking the picture also moves the focus to the printer box.
    EXPECT_EQ(form->focusWidget(), control(QStringLiteral("c_impresoras")));
    EXPECT_EQ(leer(salida), paginaCruda());
    EXPECT_TRUE(guion->cajas().empty());
}

// A port that cannot be opened (a folder that does not exist) prints nothing and says so.
TEST_F(ConfImpresion, ATestPageThatCannotBeWrittenSaysSo)
{
    impresion::usar(nullptr);
    // Its folder is never created, so opening the port fails.
    const QString salida = dir.filePath(QStringLiteral("no-existe/prueba.prn"));
    escribirVO2("\"" + salida.toLocal8Bit() + "\",1,0,8,\"\"\r\n");
    abrir();
    elegir(QStringLiteral("Combo2"), QStringLiteral("WINDOWS2:"));
    paginaPrueba();
    EXPECT_FALSE(QFile::exists(salida));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("LA PAGINA DE PRUEBA NO SE PUDO IMPRIMIR"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
}

TEST_F(ConfImpresion, TestPageInEachMode)
{
    registro->instaladas.append(QStringLiteral("Ticket80"));
    // This mode names no printer in the file, so the job goes to whichever one is the default.
    registro->predeterminadaActual = QStringLiteral("Ticket80");

    // "WINDOWS:": the same bytes to the default printer's share, kept for the session.
    escribirVO2("\"WINDOWS:\",1,0,8,\"\"\r\n");
    abrir();
    elegir(QStringLiteral("Combo2"), QStringLiteral("WINDOWS2:"));
    paginaPrueba();
    ASSERT_EQ(registro->trabajos.size(), 1);
    // The share carries the printer's name in upper case.
    EXPECT_EQ(registro->trabajos[0].puerto, QStringLiteral("\\\\CAJA1\\TICKET80"));
    EXPECT_EQ(registro->trabajos[0].bytes, paginaCruda());
    // The setting in memory now holds the share itself instead of "WINDOWS:". The file is
    // rewritten before the next window opens, so this does not affect the second part.
    EXPECT_EQ(CanalImpresion::actual().Impresion_puerto, QStringLiteral("\\\\CAJA1\\TICKET80"));
    pantallas::descargar(Nombre);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // "WINDOWS2:": the lines of the page, no blank ones, in the settings' font.
    escribirVO2("\"WINDOWS2:\",1,0,10,\"\"\r\n");
    abrir();
    paginaPrueba();
    ASSERT_EQ(registro->paginas.size(), 1);
    const auto &pagina = registro->paginas[0];
    // The text is not the same as on the raw page: there is a line with a single full stop, and a
    // colon follows TAQUILLA.
    EXPECT_EQ(pagina.lineas(),
              QStringList({"--- PRUEBA ---", "CENTRO HIPICO HIPODROMO CENTRAL", ".",
                           "TAQUILLA: MARÍA PÉREZ", "FECHA: 05-12-2026", "HORA: 14:30:05"}));
    for (const auto &t : pagina.textos) {
        EXPECT_EQ(t.fuente, QStringLiteral("Sans Serif"));
        // Taken from the fourth field of the file, so the size box does not have to be touched.
        EXPECT_EQ(t.puntos, 10);
    }
    EXPECT_TRUE(pagina.cajas.isEmpty());
    pantallas::descargar(Nombre);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Printing off: nothing in any mode.
    registro->limpiar();
    for (const QByteArray puerto : {"WINDOWS2:", "WINDOWS:", "LPT1:"}) {
        // The second field is 0, which turns printing off whatever the port.
        escribirVO2("\"" + puerto + "\",0,0,10,\"\"\r\n");
        abrir();
        // For the other two ports the picture is hidden after loading, and this choice brings it
        // up so that it can be clicked. The settings in memory keep the port of the file.
        elegir(QStringLiteral("Combo2"), QStringLiteral("WINDOWS2:"));
        paginaPrueba();
        pantallas::descargar(Nombre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked once after the loop: the recorder is not cleared between the ports, so a job from
    // any of the three would still be there.
    EXPECT_TRUE(registro->trabajos.isEmpty());
    EXPECT_TRUE(registro->paginas.isEmpty());
    EXPECT_TRUE(guion->cajas().empty());
}

} // namespace
