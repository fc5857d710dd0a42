/*
 * Shows and saves how tickets are printed: whether at all, on which port and, for the graphic
 * port, the letter size, barcode and printer. The shared CanalImpresion holds the settings:
 * loading reads its file and copies the fields into the lists, and saving copies the lists back
 * and writes the file. The test page uses the channel, not the lists, so a choice not yet saved
 * does not affect it. Picking a port only shows or hides the graphic options. A factory registered
 * under the form's name creates the screen.
 */
#include "form_confimpresion.h"

#include "core/centrar.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/impresion/servicio.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QString Si = QStringLiteral("SI");
const QString NoSeImprimioPrueba = QStringLiteral("LA PAGINA DE PRUEBA NO SE PUDO IMPRIMIR");
const QString No = QStringLiteral("NO");

QComboBox *nuevaLista(const QString &nombre, const QStringList &elementos, QWidget *padre)
{
    auto *lista = new ComboBox(nombre, padre);
    lista->addItems(elementos);
    // Nothing shown until the settings are read.
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
    return lista;
}

QLabel *nuevaEtiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

QStringList puertos()
{
    QStringList l;
    for (int i = 1; i <= 10; ++i)
        l.append(QStringLiteral("LPT%1:").arg(i));
    for (int i = 1; i <= 10; ++i)
        l.append(QStringLiteral("COM%1:").arg(i));
    // Combo2_Click compares with the exact text "WINDOWS2:", so a change to it has to be made in
    // both places.
    l << QStringLiteral("WINDOWS:") << QStringLiteral("WINDOWS2:");
    return l;
}

// A small drawing of a ticket printer for the test-page picture.
QPixmap dibujoImpresora()
{
    QPixmap p(48, 48);
    // A new pixmap has undefined contents until it is filled.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::black, 1.5));
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(14, 4, 20, 16));  // paper coming out
    pintor.setBrush(QColor(90, 90, 90));
    // Painted after the paper, whose lower end it covers, and before the ticket, which overlaps
    // its bottom edge; another order would change what appears in front.
    pintor.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(12, 32, 24, 12)); // ticket
    pintor.drawLine(QPointF(16, 37), QPointF(32, 37));
    pintor.drawLine(QPointF(16, 41), QPointF(28, 41));
    return p;
}

} // namespace

// Reads the number at the start of the text and ignores the rest: "10 pt" gives 10. Text with no
// leading number, empty text included, gives 0. Only a number outside the qint16 range gives
// nullopt, which guardar treats as a failure.
std::optional<qint16> tamanoDeTexto(const QString &texto)
{
    // The decimal mark is the point, so "9,5" stops at the comma and gives 9. The exponent is
    // optional as a whole, so "9e" is also 9.
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = numero.match(texto);
    if (!m.hasMatch())
        return qint16(0);
    // Rounds halves to the even neighbour (the default rounding mode).
    const double valor = std::nearbyint(m.captured(1).toDouble());
    using Limites = std::numeric_limits<qint16>;
    // Checked after rounding: 32767.4 becomes 32767 and passes, 32767.6 becomes 32768 and does
    // not. The check must come before the cast, because converting a double that is out of range
    // is undefined.
    if (!(valor >= Limites::min() && valor <= Limites::max()))
        return std::nullopt;
    return qint16(valor);
}

// Only builds and connects the controls; the settings arrive later, through Form_Load.
Form_ConfImpresion::Form_ConfImpresion(QWidget *parent)
    : Formulario(parent)
{
    setWindowTitle(QStringLiteral("CONFIGURACION DE IMPRESIÓN"));
    auto *rejilla = new QGridLayout(this);

    Combo1 = nuevaLista(QStringLiteral("Combo1"), {Si, No}, this);
    Combo2 = nuevaLista(QStringLiteral("Combo2"), puertos(), this);
    Combo3 = nuevaLista(QStringLiteral("Combo3"),
                        {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                         QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                         QStringLiteral("12")},
                        this);
    Combo4 = nuevaLista(QStringLiteral("Combo4"), {Si, No}, this);
    c_impresoras = nuevaLista(QStringLiteral("c_impresoras"), {}, this);
    c_impresoras->setMinimumWidth(twips(3600));

    // These three labels are kept in members because mostrarOpcionesGraficas hides them together
    // with their lists.
    Label3 = nuevaEtiqueta(QStringLiteral("Label3"), QStringLiteral("TAMAÑO LETRA"), this);
    Label4 = nuevaEtiqueta(QStringLiteral("Label4"), QStringLiteral("CODIGO DE BARRAS"), this);
    Label5 = nuevaEtiqueta(QStringLiteral("Label5"), QStringLiteral("IMPRESORA PRINCIPAL"), this);
    rejilla->addWidget(nuevaEtiqueta(QStringLiteral("Label1"),
                                     QStringLiteral("IMPRESIÓN DE TICKET"), this),
                       0, 0);
    rejilla->addWidget(Combo1, 0, 1);
    rejilla->addWidget(nuevaEtiqueta(QStringLiteral("Label2"), QStringLiteral("PUERTO"), this),
                       1, 0);
    rejilla->addWidget(Combo2, 1, 1);
    rejilla->addWidget(Label3, 2, 0);
    rejilla->addWidget(Combo3, 2, 1);
    rejilla->addWidget(Label4, 3, 0);
    rejilla->addWidget(Combo4, 3, 1);
    rejilla->addWidget(Label5, 4, 0);
    rejilla->addWidget(c_impresoras, 4, 1);

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setPixmap(dibujoImpresora());
    Image3->setCursor(Qt::PointingHandCursor);
    rejilla->addWidget(Image3, 5, 0);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Guardar Cambios"),
                                 this);
    rejilla->addWidget(Command1, 5, 1);

    // The graphic options stay hidden until cargarDatos or a picked port shows them.
    mostrarOpcionesGraficas(false);

    // activated is sent for the user's picks and not for setEditText, so cargarDatos has to set
    // the visibility itself.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Form_ConfImpresion::Command1_Click);
    // A QLabel has no click signal of its own; the Pulsable made for it supplies one.
    connect(new Pulsable(Image3), &Pulsable::Click, this, &Form_ConfImpresion::Image3_Click);
}

void Form_ConfImpresion::mostrarOpcionesGraficas(bool visibles)
{
    // The casts give the braced list a single element type, which the loop needs. Hiding a list
    // keeps its text, and guardar still reads it.
    for (QWidget *w : {static_cast<QWidget *>(Combo3), static_cast<QWidget *>(Combo4),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(c_impresoras),
                       static_cast<QWidget *>(Image3)}) {
        w->setVisible(visibles);
    }
}

void Form_ConfImpresion::Form_Load()
{
    Centrar_Form(this);
    // A file that cannot be read whole ends the load here, without a message.
    cargarDatos();
}

// Returns false before touching any control when the file cannot be read, so the screen keeps what
// it showed.
bool Form_ConfImpresion::cargarDatos()
{
    CanalImpresion &canal = CanalImpresion::actual();
    QString impresora;
    if (!canal.leerArchivo(impresora))
        return false;

    Combo2->setEditText(canal.Impresion_puerto);
    // Only 1 counts as on; any other stored value is shown as "NO".
    Combo1->setEditText(canal.Impresion_activa == 1 ? Si : No);
    if (canal.grafico()) {
        mostrarOpcionesGraficas(true);
        Combo3->setEditText(QString::number(canal.Impresion_tamletra));
        Combo4->setEditText(canal.Impresion_codbarras == 1 ? Si : No);
    } else {
        mostrarOpcionesGraficas(false);
    }

    // The names go in first: adding to an empty list selects its first element, which would
    // replace the stored printer if that were set earlier. The stored name is shown even when it
    // is not among those listed.
    c_impresoras->addItems(impresion::servicio().impresoras());
    c_impresoras->setEditText(impresora);
    return true;
}

void Form_ConfImpresion::Combo2_Click()
{
    // Follows the list rather than the saved channel, so the options appear as soon as the port is
    // picked.
    mostrarOpcionesGraficas(Combo2->currentText() == QLatin1String("WINDOWS2:"));
}

void Form_ConfImpresion::Command1_Click()
{
    // A failure (a size that does not fit, a file that cannot be written) ends the save
    // without a message; what was already assigned stays.
    if (!guardar())
        return;
    // A file or a raw port needs no printer: the default one changes only when one is named.
    if (!c_impresoras->currentText().isEmpty())
        Impresora_Predeterminada(c_impresoras->currentText());
    // Reached only after guardar has reported success.
    dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"),
                     dialogos::Botones::Aceptar, QStringLiteral("Configuración del Sistema"),
                     dialogos::Icono::Informacion);
}

// Copies the lists into the shared channel step by step, then writes the file. With a size such as
// "40000" it stops after the first two fields: the channel has the new activation and port, the
// old size and barcode flag, and the file is not written. Any text other than exactly "SI" is
// stored as 0.
bool Form_ConfImpresion::guardar()
{
    CanalImpresion &canal = CanalImpresion::actual();
    canal.Impresion_activa = Combo1->currentText() == Si ? 1 : 0;
    canal.Impresion_puerto = Combo2->currentText();
    const std::optional<qint16> tamano = tamanoDeTexto(Combo3->currentText());
    if (!tamano)
        return false;
    canal.Impresion_tamletra = *tamano;
    canal.Impresion_codbarras = Combo4->currentText() == Si ? 1 : 0;
    // The printer name travels as an argument, just as leerArchivo hands it back in cargarDatos.
    return canal.guardarArchivo(c_impresoras->currentText());
}

// Prints a test page with the channel's current settings. While printing is off it only moves the
// focus to the printer list and gives no message.
void Form_ConfImpresion::Image3_Click()
{
    c_impresoras->setFocus();
    CanalImpresion &canal = CanalImpresion::actual();
    if (!canal.activa())
        return;

    const Sesion &s = Sesion::actual();
    const QString fecha = QStringLiteral("FECHA: ") + regional::fechaPapel(reloj::hoy());
    const QString hora = QStringLiteral("HORA: ") + regional::hora(reloj::hora());
    // Both branches carry the same ticket data but need different document types: drawn lines for
    // the graphic channel, a raw ticket for the others.
    if (canal.grafico()) {
        ImpresoGrafico pagina;
        pagina.linea(QStringLiteral("--- PRUEBA ---"))
            .linea(QStringLiteral("CENTRO HIPICO ") + s.Sesion_ch)
            .linea(QStringLiteral("."))
            .linea(QStringLiteral("TAQUILLA: ") + s.Sesion_nombre)
            .linea(fecha)
            .linea(hora);
        avisarSiNoSeImprimio(canal.imprimir(pagina), NoSeImprimioPrueba);
    } else {
        ImpresoCrudo pagina;
        // The chained calls are in output order: gaveta, avance and corte follow the text, with
        // corte last.
        pagina.titulo(QStringLiteral("--- PRUEBA ---"))
            .blanco(2)
            .linea(QStringLiteral("CENTRO HIPICO ") + s.Sesion_ch)
            .linea(QStringLiteral("TAQUILLA ") + s.Sesion_nombre)
            .linea(fecha)
            .linea(hora)
            .gaveta()
            .blanco(2)
            .avance()
            .corte();
        avisarSiNoSeImprimio(canal.imprimir(pagina), NoSeImprimioPrueba);
    }
}

// Must run before the screen is requested by this name. The factory makes a new form without a
// parent on each call.
void registrarPantallasImpresion()
{
    pantallas::registrar(QStringLiteral("Form_ConfImpresion"),
                         [] { return new Form_ConfImpresion; });
}
