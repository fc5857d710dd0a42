/*
 * Shows a public board of horses and prices in one of two designs, scaled to whatever window it
 * gets. construir places the controls at design size and records each one's rectangle and print;
 * ajustar always scales from that record, and encajar then shrinks texts that are too wide. Timer1
 * calls Cuadrar, which reads the board's data and passes it to mostrar, while Timer2 recolours the
 * message title as long as the message panel is up. The horizontal scale is kept between resizes
 * because mostrar sizes the withdrawn overlays with it.
 */
#include "tablafija/form_pant_tf.h"

#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tablafija {

namespace {

// Leaving out the background passes an invalid colour, which keeps the one the widget already has.
void colorear(QWidget *w, const QColor &texto, const QColor &fondo = QColor())
{
    colorTexto(w, texto);
    if (fondo.isValid())
        pintarFondo(w, fondo);
}

// Makes a label with no text and no place; the caller sets both. The print given here is the
// design size, which construir records and ajustar scales from.
QLabel *caja(const QString &nombre, QWidget *padre, const char *uso, double puntos,
             Qt::Alignment alineacion = Qt::AlignCenter)
{
    QLabel *l = etiquetaNombrada(nombre, QString(), padre);
    // Fonts are the generic families of the settings: "pantalla" for the board's sans-serif
    // texts, "pantalla_destacada" for its serif titles.
    l->setFont(fuenteDe(Ajustes::instancia().fuente(uso), puntos, true));
    l->setAlignment(alineacion);
    return l;
}

// All in twips. Row i starts at 840 + 480 * i, so the second row is at 1320; a row is 450 high,
// which leaves a gap of 30 before the next.
constexpr int AltoFila = 450;
constexpr int PasoFila = 480;
constexpr int PrimeraFila = 840;
constexpr int AnchoNumero = 495;
constexpr int AnchoPrecio = 1215;

} // namespace

// Returns a reference to one shared string, so what a caller assigns is seen by all boards. While
// it is empty, the reconnections on loading, clicking and closing are skipped.
QString &Grupo_conx_tf()
{
    static QString valor;
    return valor;
}

const DisenoPantallaTF &DisenoPantallaTF::tablas()
{
    // The values go in by position, so their order must follow the members of DisenoPantallaTF.
    // The static is built once and the reference stays good for the life of the program.
    static const DisenoPantallaTF d{
        "Form_Pant_TF", "TABLAS", "::.. TABLAS ..::", true, false,
        colores::AzulOscuro,   // window
        colores::AzulOscuro,   // board frame
        Qt::white, Qt::white, colores::AzulOscuro,
        QColor(0, 128, 128), Qt::white, true,
        QColor(192, 0, 0),
        120, 720, 9735, 11055,
        Qt::white, 18, 18,
    };
    return d;
}

const DisenoPantallaTF &DisenoPantallaTF::juegoTF()
{
    // The two QColor() values are invalid on purpose: construir tests for that and leaves the
    // number boxes without colours of their own.
    static const DisenoPantallaTF d{
        "Form_Pant_TF2", "JUEGO TABLA FIJA", "::.. TABLA FIJA ..::", false, true,
        Qt::white, colores::Amarillo,
        Qt::black, colores::AzulOscuro, colores::Amarillo,
        QColor(), QColor(), false,
        QColor(0, 128, 0),
        360, 960, 8775, 10095,
        Qt::black, 21.75, 21.75,
    };
    return d;
}

Form_Pant_TF::Form_Pant_TF(const DisenoPantallaTF &diseno, QWidget *parent)
    : Formulario(parent), m_diseno(diseno)
{
    setObjectName(QLatin1String(diseno.nombre));
    setWindowTitle(QString::fromUtf8(diseno.caption));
    construir();
    // A public board has no button of its own: Escape closes it.
    setAccionEscape([this] { Unload(); });
}

// Measures are the design's twips, turned to pixels control by control. The record for ajustar is
// taken at the end, so a control added after that step would neither move nor change its print
// with the window.
void Form_Pant_TF::construir()
{
    const DisenoPantallaTF &d = m_diseno;
    pintarFondo(this, d.ventanaDiseno);

    // Number column, name, price and a right margin of 240. For tablas that is 720 + 9735 + 1215 +
    // 240 = 11910 twips.
    const int anchoTablero = d.izquierdaNombre + d.anchoNombre + AnchoPrecio + 240;
    // The last 900 hold the total line: a gap of 120, boxes 600 high and 180 left below them.
    const int altoTablero = PrimeraFila + PasoFila * TableroPublico::Filas + 900;
    // The board frame hangs from the main frame when the design has one, otherwise straight from
    // the window.
    QWidget *contenedor = this;
    if (d.conMarcoPrincipal) {
        Frame_principal = marcoNombrado(QStringLiteral("Frame_principal"), this);
        pintarFondo(Frame_principal, d.marco);
        // 240 more than the board each way, which leaves a border of 120 on every side once
        // Frame_CAB is placed at 120, 120.
        Frame_principal->resize(twips(anchoTablero + 240), twips(altoTablero + 240));
        contenedor = Frame_principal;
    }
    Frame_CAB = nombrado<QFrame>(QStringLiteral("Frame_CAB"), contenedor);
    pintarFondo(Frame_CAB, d.marco);
    Frame_CAB->setGeometry(d.conMarcoPrincipal ? twips(120) : 0, twips(120),
                           twips(anchoTablero), twips(altoTablero));
    if (d.conMarcoPrincipal) {
        Frame_CAB->setFrameShape(QFrame::Box);
    } else {
        // Outlined by a red rectangle 2 wide, in its own colour whatever the window's (dark
        // blue around it while a message shows).
        Frame_CAB->setStyleSheet(
            QStringLiteral("#Frame_CAB { border: 2px solid red; background-color: %1; }")
                .arg(d.marco.name()));
    }
    // A click inside the board frame is not a click on the window or the main frame.
    Frame_CAB->setAttribute(Qt::WA_NoMousePropagation);

    Label_Barner = caja(QStringLiteral("Label_Barner"), Frame_CAB, "pantalla_destacada", 21.75);
    Label_Barner->setText(QString::fromUtf8(d.tituloDiseno));
    colorear(Label_Barner, d.textoTitulo);
    // The title leaves 1500 free at each end: the race number sits on the left and the sale state
    // on the right.
    Label_Barner->setGeometry(twips(1500), twips(60), twips(anchoTablero - 3000), twips(600));
    Label_Carrera = caja(QStringLiteral("Label_Carrera"), Frame_CAB, "pantalla_destacada", 26.25);
    colorear(Label_Carrera, d.textoCarrera);
    Label_Carrera->setGeometry(twips(120), twips(60), twips(1200), twips(700));
    Label_estado = caja(QStringLiteral("Label_estado"), Frame_CAB, "pantalla_destacada", 12);
    colorear(Label_estado, Qt::white, d.estadoAbierta);
    Label_estado->setGeometry(twips(anchoTablero - 1500), twips(240), twips(1380), twips(375));

    // The four labels of a row go into four lists at the same index, and mostrar and LIMPIAR
    // depend on that.
    for (int i = 0; i < TableroPublico::Filas; ++i) {
        const int arriba = twips(PrimeraFila + PasoFila * i);
        const int alto = twips(AltoFila);
        QLabel *numero = caja(nombreEnArreglo("Label_numero", i), Frame_CAB, "pantalla", 18);
        numero->setText(QString::number(i + 1));
        if (d.fondoNumeros.isValid())
            colorear(numero, d.textoNumeros, d.fondoNumeros);
        numero->setGeometry(twips(d.izquierdaNumero), arriba, twips(AnchoNumero), alto);
        QLabel *nombre = caja(nombreEnArreglo("Label_caballos", i), Frame_CAB, "pantalla", 18,
                              Qt::AlignLeft | Qt::AlignVCenter);
        colorear(nombre, Qt::black, Qt::white);
        nombre->setGeometry(twips(d.izquierdaNombre), arriba, twips(d.anchoNombre), alto);
        QLabel *precio = caja(nombreEnArreglo("Text_Puesto", i), Frame_CAB, "pantalla", 18);
        colorear(precio, Qt::black, Qt::white);
        precio->setGeometry(twips(d.izquierdaNombre + d.anchoNombre), arriba,
                            twips(AnchoPrecio), alto);
        QLabel *retirado = caja(nombreEnArreglo("Text_ETI_RET", i), Frame_CAB, "pantalla", 18);
        retirado->setText(QStringLiteral("RETIRADO"));
        colorear(retirado, Qt::white, d.fondoRetirado);
        // Starts out as wide as the name alone; ajustar and mostrar widen it to anchoRetirado so
        // that it reaches over the price.
        retirado->setGeometry(twips(d.izquierdaNombre), arriba, twips(d.anchoNombre), alto);
        retirado->hide();
        Label_numero << numero;
        Label_caballos << nombre;
        Text_Puesto << precio;
        Text_ETI_RET << retirado;
    }

    const int arribaTotal = twips(PrimeraFila + PasoFila * TableroPublico::Filas + 120);
    Label1 = caja(QStringLiteral("Label1"), Frame_CAB, "pantalla_destacada", d.puntosTotal,
                  Qt::AlignRight | Qt::AlignVCenter);
    Label1->setText(QStringLiteral("TOTAL A PAGAR:"));
    colorear(Label1, d.textoTotal);
    Label1->setGeometry(twips(d.izquierdaNombre), arribaTotal, twips(d.anchoNombre - 120),
                        twips(600));
    text_total = caja(QStringLiteral("text_total"), Frame_CAB, "pantalla", d.puntosCajaTotal);
    text_total->setText(QStringLiteral("0"));
    colorear(text_total, Qt::black, Qt::white);
    text_total->setGeometry(twips(d.izquierdaNombre + d.anchoNombre), arribaTotal,
                            twips(AnchoPrecio), twips(600));

    // The message panel covers the rows (Form_Pant_TF2) or the main frame (Form_Pant_TF).
    Frame_Mensaje = nombrado<QFrame>(QStringLiteral("Frame_Mensaje"),
                                     d.conMarcoPrincipal ? static_cast<QWidget *>(this)
                                                         : Frame_CAB);
    pintarFondo(Frame_Mensaje, colores::AzulOscuro);
    Frame_Mensaje->setAttribute(Qt::WA_NoMousePropagation);
    // The two message labels are placed by this layout, so the record below keeps only their print
    // and not a rectangle.
    auto *capa = new QVBoxLayout(Frame_Mensaje);
    Text1 = caja(QStringLiteral("Text1"), Frame_Mensaje, "pantalla", 26.25);
    Text1->setText(QStringLiteral("ATENCION PUBLICO APOSTADOR"));
    colorear(Text1, Qt::white);
    Text_Mensaje = caja(QStringLiteral("Text_Mensaje"), Frame_Mensaje, "pantalla", 26.25);
    Text_Mensaje->setWordWrap(true);
    colorear(Text_Mensaje, Qt::white);
    capa->addWidget(Text1);
    capa->addWidget(Text_Mensaje, 1);
    if (d.conMarcoPrincipal)
        Frame_Mensaje->resize(Frame_principal->size());
    else
        Frame_Mensaje->setGeometry(0, twips(PrimeraFila - 60), Frame_CAB->width(),
                                   twips(PasoFila * TableroPublico::Filas));
    Frame_Mensaje->hide();

    // Form_Load switches this timer on after the first reading, and Form_Unload stops it.
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 5000);
    connect(Timer1, &Temporizador::Timer, this, &Form_Pant_TF::Cuadrar);
    // Runs only while the message panel shows: mostrar turns it on and off.
    Timer2 = new Temporizador(QStringLiteral("Timer2"), this, 150);
    connect(Timer2, &Temporizador::Timer, this, &Form_Pant_TF::Timer2_Timer);

    // Any click that reaches the window or the main frame closes the board. Clicks inside
    // Frame_CAB or the message panel do not get that far, because those frames stop mouse
    // propagation.
    auto cierra = [this](QWidget *w, bool doble) {
        auto *p = new Pulsable(w);
        connect(p, &Pulsable::Click, this, &Form_Pant_TF::cerrarConClic);
        if (doble)
            connect(p, &Pulsable::DblClick, this, &Form_Pant_TF::cerrarConClic);
    };
    cierra(this, false);
    if (Frame_principal)
        cierra(Frame_principal, true);

    // The board as drawn, which ajustar scales to its window: the outer frame with a margin
    // of the board frame's own offset around it.
    QWidget *exterior = Frame_principal ? Frame_principal : Frame_CAB;
    // The main frame already includes its border, so only a bare board frame needs a margin around
    // it.
    const int margen = Frame_principal ? 0 : twips(120);
    exterior->move(margen, margen);
    // For tablas the width is 11910 + 240 = 12150 twips; for juegoTF it is 11190 plus 120 on each
    // side, 11430.
    m_tamanoDiseno = exterior->size() + QSize(2 * margen, 2 * margen);
    const QList<QWidget *> controles = findChildren<QWidget *>();
    for (QWidget *w : controles) {
        // Giving a rectangle to a control that sits in a layout would set ajustar against the
        // layout, so an empty one is stored and only its print gets scaled.
        const bool enCapa = w->parentWidget() && w->parentWidget()->layout();
        m_dibujo.append({w, enCapa ? QRect() : w->geometry(), w->font().pointSizeF()});
    }
    // Never larger than its screen: it gives way to any size, the print with it.
    setMinimumSize(m_tamanoDiseno / 4);
}

void Form_Pant_TF::resizeEvent(QResizeEvent *evento)
{
    // The base class handles the event first; the board is then fitted to the new size.
    Formulario::resizeEvent(evento);
    ajustar(evento->size());
}

void Form_Pant_TF::ajustar(const QSize &tamano)
{
    // The design size is empty until construir has finished, and the divisions below need it. An
    // empty window size has nothing to fit.
    if (m_tamanoDiseno.isEmpty() || tamano.isEmpty())
        return;
    // Width and height stretch separately, but the print follows the smaller factor so that
    // letters do not outgrow their box. A design of 800 x 600 in a window of 1600 x 900 gives 2
    // and 1.5, and 18 points become 27.
    const double sx = double(tamano.width()) / m_tamanoDiseno.width();
    const double sy = double(tamano.height()) / m_tamanoDiseno.height();
    const double letra = std::min(sx, sy);
    m_escalaX = sx;
    // Rounds the two edges and takes the width from them, so boxes that touch in the design still
    // touch. At 1.5, boxes at 1 and 2, each 1 wide, become 2 to 3 and 3 to 5; rounding the widths
    // would make the first 2 wide and overlap the second.
    const auto escalar = [&](const QRect &r) {
        const int x = int(std::lround(r.x() * sx));
        const int y = int(std::lround(r.y() * sy));
        return QRect(x, y, int(std::lround((r.x() + r.width()) * sx)) - x,
                     int(std::lround((r.y() + r.height()) * sy)) - y);
    };
    for (const Dibujado &d : std::as_const(m_dibujo)) {
        if (!d.control)
            continue;
        // Qt reports -1 points for a font set in pixels; such a font is left alone.
        if (d.puntos > 0) {
            QFont f = d.control->font();
            f.setPointSizeF(std::max(6.0, d.puntos * letra));
            d.control->setFont(f);
            // Keeps the scaled size before any shrinking, so encajar starts from it each time and
            // a short text gets its full print back.
            d.control->setProperty("hipico_puntos", f.pointSizeF());
        }
        if (d.lugar.isValid()) {
            // A minimum left on the control would stop setGeometry from making it smaller.
            d.control->setMinimumSize(0, 0);
            d.control->setGeometry(escalar(d.lugar));
        }
    }
    // The message panel covers the main frame, or the board frame across.
    if (Frame_principal)
        Frame_Mensaje->setGeometry(Frame_principal->geometry());
    else
        Frame_Mensaje->setGeometry(0, Frame_Mensaje->y(), Frame_CAB->width(),
                                   std::min(Frame_Mensaje->height(),
                                            Frame_CAB->height() - Frame_Mensaje->y()));
    // A withdrawn horse's overlay covers its name and its price.
    for (QLabel *r : std::as_const(Text_ETI_RET))
        r->resize(int(std::lround(twips(m_diseno.anchoRetirado) * sx)), r->height());
    // The boxes have changed size, so even the texts that did not change must be fitted again.
    encajar(true);
}

// Every number, name, price, total and the sale's status show whole: a text wider than its box
// (two digits in the room of one, a long name, a large total) takes a smaller print, in its box
// only.
void Form_Pant_TF::encajar(bool todas)
{
    QList<QLabel *> cajas = Label_numero + Label_caballos + Text_Puesto;
    cajas << text_total << Label_estado;
    for (QLabel *c : std::as_const(cajas)) {
        // A box keeps its print while its text and size are the ones it was fitted to.
        const QVariant encajado = c->property("hipico_encajado");
        // isValid tells a box that was never fitted from one fitted with an empty text, since both
        // would compare equal to an empty label.
        if (!todas && encajado.isValid() && encajado.toString() == c->text())
            continue;
        c->setProperty("hipico_encajado", c->text());
        // Zero means that no size has been stored yet; the current print then becomes the starting
        // size and is stored for the next fittings.
        const double puntos = c->property("hipico_puntos").toDouble();
        QFont f = c->font();
        if (puntos > 0)
            f.setPointSizeF(puntos);
        else
            c->setProperty("hipico_puntos", f.pointSizeF());
        // Half a space of room at the starting print, so the text does not touch the edge of its
        // box.
        const int margen = QFontMetrics(f).horizontalAdvance(QLatin1Char(' ')) / 2;
        // Goes down in half points: 18, 17.5, 17 and so on. It stops at the first print that fits,
        // or on reaching 6 points or just under.
        while (f.pointSizeF() > 6
               && QFontMetrics(f).horizontalAdvance(c->text()) + margen > c->width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        c->setFont(f);
    }
}

void Form_Pant_TF::Form_Load()
{
    // Only a design that asks for it, with a group set, gets a new connection, and it must come
    // before the first reading.
    if (m_diseno.reconecta && !Grupo_conx_tf().isEmpty())
        reconectar(false);
    // The first reading is made here so that the board does not wait a whole timer interval empty.
    Cuadrar();
    Timer1->setEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    // At the size it opens at, before the window system maximizes it.
    if (const QScreen *pantalla = screen()) {
        // The usable screen without the desktop's own bars, less the window's frame, because
        // resize sets the inside of the window only.
        const QSize libre = pantalla->availableGeometry().size().shrunkBy(
            diseno::marcoDeLaVentana(this));
        resize(libre);
        // Called directly because Qt holds back the resize event of a window that is not yet
        // visible.
        ajustar(libre);
    }
}

bool Form_Pant_TF::Form_Unload()
{
    // Both timers stop before the reconnection so that no tick reads the board or repaints a form
    // that is closing.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    menu_principal::restaurar(menu_principal::Restaurar::Timer);
    if (m_diseno.reconecta && !Grupo_conx_tf().isEmpty())
        reconectar(true);
    return true;
}

void Form_Pant_TF::cerrarConClic()
{
    // Clicks pass through here before closing; Escape goes straight to Unload, without this
    // reconnection.
    if (m_diseno.reconecta && !Grupo_conx_tf().isEmpty())
        reconectar(false);
    Unload();
}

// A new central connection with the configuration (and, when closing, the centres) read
// again on it. A failure to reach the server has been told by Conectar_Servidor.
void Form_Pant_TF::reconectar(bool conGrupos)
{
    Sesion &s = Sesion::actual();
    s.Conectar_Servidor();
    // A failed read is swallowed so that opening or closing the board goes on regardless.
    try {
        s.Abrir_Configuracion();
        if (conGrupos)
            s.Abrir_Grupos();
    } catch (const std::exception &) {
    }
}

void Form_Pant_TF::LIMPIAR()
{
    // The rows kept in m_ultimo are emptied along with the labels, so the two agree. Numbers,
    // total and headings are left as they are.
    m_ultimo.filas = {};
    for (int i = 0; i < TableroPublico::Filas; ++i) {
        Label_caballos[i]->clear();
        Text_Puesto[i]->clear();
        Text_ETI_RET[i]->hide();
    }
}

void Form_Pant_TF::Cuadrar()
{
    Sesion &s = Sesion::actual();
    try {
        // The reading is complete before mostrar touches a label, so a failed query cannot leave
        // the board half changed.
        mostrar(TableroPublico::leer(s.servidor(), s.Sesion_grupo));
    } catch (const std::exception &) {
        // What was shown stays; the next tick tries again.
        if (m_diseno.reconecta)
            s.Conectar_Servidor();
    }
}

void Form_Pant_TF::mostrar(const TableroPublico &t)
{
    Label_Carrera->setText(QString::number(t.carrera));
    Label_Barner->setText(t.juego);

    // The message panel, while the sale is closed and there is a message.
    if (t.panel) {
        Text_Mensaje->setText(t.mensaje);
        Frame_Mensaje->show();
        Frame_Mensaje->raise();
        // From the first reading on, the window is dark blue with a message and yellow without
        // one; the design's own window colour shows only until then.
        pintarFondo(this, colores::AzulOscuro);
        Timer2->setEnabled(true);
    } else {
        Frame_Mensaje->hide();
        Timer2->setEnabled(false);
        pintarFondo(this, colores::Amarillo);
    }

    if (t.abierta()) {
        Label_estado->clear();
        pintarFondo(Label_estado, m_diseno.estadoAbierta);
    } else {
        // The state is painted apart from the panel, so a closed sale with no message still shows
        // "CERRADO" over visible prices.
        Label_estado->setText(QStringLiteral("CERRADO"));
        pintarFondo(Label_estado, colores::Rojo);
    }

    // Must come before the copy into m_ultimo: it empties that object's rows and would wipe the
    // new ones.
    LIMPIAR();
    m_ultimo = t;
    for (int i = 0; i < TableroPublico::Filas; ++i) {
        const TableroPublico::Fila &f = t.filas[size_t(i)];
        // A race id of 0 marks an unused row, which stays blank as LIMPIAR left it.
        if (f.idCarrera == 0)
            continue;
        Label_caballos[i]->setText(f.caballo);
        Text_Puesto[i]->setText(f.precio);
        colorear(Text_Puesto[i], colores::TealOscuro,
                m_diseno.precioFondoAmarillo ? colores::Amarillo : QColor(Qt::white));
        // The overlay covers the name and the price of a withdrawn horse.
        if (f.retirado) {
            // Worked out from the design width and the last horizontal scale, the same sum as in
            // ajustar, so the overlay has the same width whichever of the two ran last.
            Text_ETI_RET[i]->resize(int(std::lround(twips(m_diseno.anchoRetirado) * m_escalaX)),
                                    Text_ETI_RET[i]->height());
            Text_ETI_RET[i]->show();
            Text_ETI_RET[i]->raise();
        }
    }
    text_total->setText(t.total);
    // Only texts that differ from the last fitted ones are measured again, which keeps each tick
    // cheap.
    encajar(false);
}

QColor Form_Pant_TF::colorPaleta(int n)
{
    static const QColor paleta[16] = {
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
        {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    // Out-of-range numbers are held to the ends: -1 gives black and 20 gives white.
    return paleta[qBound(0, n, 15)];
}

// A draw of 0.5 gives 7.5, which rounds to 8, the mid grey. The ends, 0 and 15, come up half as
// often as the others because only half an interval rounds to each.
void Form_Pant_TF::Timer2_Timer()
{
    // A random number in [0, 1) times 15, to the nearest whole number (halves to the even).
    const int n = int(std::nearbyint(QRandomGenerator::global()->generateDouble() * 15));
    colorear(Text1, colorPaleta(n));
}

} // namespace tablafija
