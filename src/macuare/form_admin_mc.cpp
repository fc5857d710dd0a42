/*
 * Builds and runs the Macuare administration window: entering winners and settling, paying,
 * cancelling, searching and modifying tickets. The constructor builds the widgets and wires their
 * signals, and `Form_Load` then fills them from the server. Paying, cancelling and modifying work
 * in two steps: a lookup stores its result in `m_cobro`, `m_anulacion` or `m_modificar`, and the
 * action works from that stored result. Editing the code box of the first two drops the stored
 * check, so what is acted on is what was last checked. Most read failures leave the screen as it
 * was.
 */
#include "macuare/form_admin_mc.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "taquilla/cuadre.h"
#include "taquilla/operaciones.h"
#include "taquilla/selectores.h"
#include "taquilla/verificacion.h"
#include "macuare/frame_cuadre_mc.h"
#include "plataforma/ajustes.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "macuare/listado_mc.h"
#include "macuare/ticket.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/pantallas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace macuare {

namespace {

const QColor Azul(16, 94, 146);
const QColor Rojo(255, 0, 0);
const QColor Verde(0, 160, 0);
const QColor AmarilloClaro(255, 255, 128);

using dialogos::Botones;
using dialogos::Icono;

CommandButton *boton(const QString &nombre, const QString &texto, const QString &tooltip,
                     QWidget *padre)
{
    auto *b = new CommandButton(nombre, texto, padre);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    return b;
}

// The name becomes the Qt object name, and the white background sets the frame off from the blue
// of the window.
QGroupBox *marco(const char *nombre, const QString &titulo, QWidget *padre)
{
    auto *g = new QGroupBox(titulo, padre);
    g->setObjectName(QLatin1String(nombre));
    pintarFondo(g, Qt::white);
    return g;
}

} // namespace

Form_Admin_MC::Form_Admin_MC(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("form_Admin_MC"));
    setWindowTitle(TituloVentanaMacuare);
    construir();
}

Form_Admin_MC::~Form_Admin_MC() = default;

// The frames are built before the signals are connected: `Command23` and `Frame_CuadreFinal` are
// used as pointers at connection time, so `construirOtros` has to run first. The lambdas read
// their frame members later, at the click.
void Form_Admin_MC::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pintarFondo(this, Azul);
    Frame_principal = marcoPrincipal(raiz, this, 14775, 9375);
    pintarFondo(Frame_principal, Azul);

    const QString destacada = Ajustes::instancia().fuente("pantalla_destacada");
    Label_Barner = etiquetaNombrada(QStringLiteral("Label_Barner"),
                                    QStringLiteral("CENTRO HÍPICO"), Frame_principal);
    Label_Barner->setFont(fuenteDe(destacada, 18, true));
    colorTexto(Label_Barner, Qt::white);
    Label_Barner->setAlignment(Qt::AlignCenter);
    Label_Barner->setGeometry(0, twips(120), Frame_principal->width(), twips(600));
    Label_estado = etiquetaNombrada(QStringLiteral("Label_estado"), QString(), Frame_principal);
    Label_estado->setFont(fuenteDe(destacada, 12, true));
    colorTexto(Label_estado, Qt::white);
    Label_estado->setAlignment(Qt::AlignCenter);
    Label_estado->setAutoFillBackground(true);
    pintarFondo(Label_estado, Azul);
    // Above the right-hand column, clear of the leg grid's frame.
    Label_estado->setGeometry(twips(12840), twips(1000), twips(1700), twips(375));
    for (const char *n : {"Frame2", "Frame3"}) {
        QFrame *f = marcoNombrado(QLatin1String(n), Frame_principal);
        pintarFondo(f, Verde);
        // `n[5]` is the digit of the name: "Frame2" goes to the left edge at 240 twips and
        // "Frame3" to the right one at 14295.
        f->setGeometry(twips(n[5] == '2' ? 240 : 14295), twips(240), twips(240), twips(240));
    }

    construirCaballos();
    construirOtros();
    construirCobro();
    construirAnular();

    // The right-hand column.
    auto *lado = new QWidget(Frame_principal);
    lado->setObjectName(QStringLiteral("Frame_botones"));
    lado->setGeometry(twips(12840), twips(1500), twips(1700), twips(5200));
    auto *columna = new QVBoxLayout(lado);
    Boton_Buscar = boton(QStringLiteral("Boton_Buscar"), QStringLiteral("Buscar"),
                         QStringLiteral("BUSCAR BOLETO"), lado);
    boton_cobrar = boton(QStringLiteral("boton_cobrar"), QStringLiteral("Cobrar"),
                         QStringLiteral("COBRAR BOLETO"), lado);
    Boton_modificar = boton(QStringLiteral("Boton_modificar"), QStringLiteral("Modificar"),
                            QStringLiteral("MODIFICAR MACUARE"), lado);
    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Combinaciones"), {}, lado);
    Command1 = boton(QStringLiteral("Command1"), QStringLiteral("Salir"),
                     QStringLiteral("SALIR"), lado);
    for (CommandButton *b : {Boton_Buscar, boton_cobrar, Boton_modificar, Command2, Command1})
        columna->addWidget(b);
    columna->addStretch();

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    connect(Timer1, &Temporizador::Timer, this, &Form_Admin_MC::Timer1_Timer);

    connect(Boton_Buscar, &QPushButton::clicked, this,
            [this] { abrirFrame(Frame5, 8895, 6135, Text_buscar); });
    connect(boton_cobrar, &QPushButton::clicked, this,
            [this] { abrirFrame(Frame_CobroBoleto, 6735, 3735 + 240, Text_boletoCobro); });
    connect(Boton_modificar, &QPushButton::clicked, this,
            [this] {
                // The limit is read again at every opening, so a change in the configuration
                // reaches `enterPata` without reopening the window. A failed read does not stop
                // the frame from opening.
                try {
                    m_cabMax = ConfigMacuare::leer(Sesion::actual().servidor()).cab_max;
                } catch (const std::exception &) {
                    // The boxes keep the highest horse number last read.
                }
                abrirFrame(Frame_Modificar, 11655, 4335, Text30);
            });
    connect(Command23, &QPushButton::clicked, Frame_CuadreFinal, &QWidget::hide);
    connect(Command2, &QPushButton::clicked, this,
            [] { pantallas::mostrar(QStringLiteral("Form_combinaciones")); });
    connect(Command1, &QPushButton::clicked, this, [this] { Unload(); });
}

void Form_Admin_MC::construirCaballos()
{
    Frame_Caballos = marco("Frame_Caballos", QStringLiteral("INGRESO DE LOS CABALLOS GANADORES"),
                           Frame_principal);
    Frame_Caballos->setGeometry(twips(600), twips(1000), twips(12000), twips(5700));
    auto *g = new QGridLayout(Frame_Caballos);
    const QFont caja = fuenteDe(Ajustes::instancia().fuente("pantalla_destacada"), 14, true);

    g->addWidget(etiquetaNombrada(QStringLiteral("Label_hipico"), QStringLiteral("HÍPICO"),
                                  Frame_Caballos),
                 0, 0);
    Combo14 = new ComboBox(QStringLiteral("Combo14"), Frame_Caballos);
    alEnfocar(Combo14, [this] { llenarCentros(Combo14, true); });
    g->addWidget(Combo14, 0, 1, 1, 4);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_carreras"), QStringLiteral("CARRERAS"),
                                  Frame_Caballos),
                 1, 0);
    auto *llegada = etiquetaNombrada(QStringLiteral("Label_llegada"),
                                     QStringLiteral("CABALLOS LLEGADA"), Frame_Caballos);
    llegada->setAlignment(Qt::AlignCenter);
    g->addWidget(llegada, 1, 1, 1, CajasPorPata);

    for (int k = 0; k < PatasLlegada; ++k) {
        g->addWidget(etiquetaNombrada(nombreEnArreglo("Label_carrera", k),
                                      QStringLiteral("%1º Carrera").arg(k + 1), Frame_Caballos),
                     k + 2, 0);
        for (int j = 0; j < CajasPorPata; ++j) {
            // The boxes form one flat list, race by race: the first box of race 2 comes right
            // after the last box of race 1. `Form_Load` fills the list and `liquidar` reads it in
            // this same order, so the formula, the stored arrivals and the settlement depend on
            // each other.
            const int i = k * CajasPorPata + j;
            auto *t = new TextBox(nombreEnArreglo("Text_ganadores", i), Frame_Caballos);
            t->setMaxLength(3);
            t->setFont(caja);
            t->setAlignment(Qt::AlignCenter);
            // The filter returns the key to accept, or 0 to swallow it. The digit filter runs
            // first, so `teclaGanadores` sees the key already reduced to what the box may take.
            t->setFiltro([this, i](int tecla) {
                const int filtrada = Solo_Numeros(tecla);
                return teclaGanadores(i, filtrada) ? filtrada : 0;
            });
            // Enter walks through the boxes in list order, passing from the end of one race to the
            // start of the next; in the last box it does nothing.
            connect(t, &QLineEdit::returnPressed, this, [this, i] {
                if (i < CajasLlegada - 1)
                    Text_ganadores[i + 1]->setFocus(Qt::OtherFocusReason);
            });
            Text_ganadores << t;
            g->addWidget(t, k + 2, j + 1);
        }
        // The first six races get a partial button. The button in row `k` settles up to race `k +
        // 1`, so "Vivos 3" (k = 2) runs `marcaHasta(3)`.
        if (k < 6) {
            auto *b = boton(QStringLiteral("Boton_C%1").arg(k + 1),
                            QStringLiteral("Vivos %1").arg(k + 1),
                            QStringLiteral("MARCAR LOS BOLETOS VIVOS HASTA LA CARRERA %1")
                                .arg(k + 1),
                            Frame_Caballos);
            connect(b, &QPushButton::clicked, this,
                    [this, k] { liquidar(PasoMacuare::marcaHasta(k + 1)); });
            Boton_C << b;
            g->addWidget(b, k + 2, CajasPorPata + 1);
        }
    }
    // The two final buttons settle alike: every ticket on its own legs, six or seven.
    const QString final = QStringLiteral("CALCULO FINAL: CADA BOLETO EN SUS CARRERAS");
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Calcular Final"), final,
                     Frame_Caballos);
    // Races sit in grid row `k + 2`, so row 7 is the sixth race and row 8 the seventh. This button
    // goes one column further right because "Vivos 6" already holds the nearer cell; in row 8 that
    // cell is free.
    g->addWidget(Command3, 7, CajasPorPata + 2);
    Boton_Calcular_Final = boton(QStringLiteral("Boton_Calcular_Final"),
                                 QStringLiteral("Calcular Final"), final, Frame_Caballos);
    g->addWidget(Boton_Calcular_Final, 8, CajasPorPata + 1);
    // Shows the text for 0 until `Form_Load` has read the last race from the server.
    Label_filas = etiquetaNombrada(QStringLiteral("Label_filas"), textoFilas(0), Frame_Caballos);
    Label_filas->setWordWrap(true);
    g->addWidget(Label_filas, PatasLlegada + 2, 0, 1, CajasPorPata + 3);
    g->setRowStretch(PatasLlegada + 3, 1);
    connect(Command3, &QPushButton::clicked, this, [this] { liquidar(PasoMacuare::finalDe(6)); });
    connect(Boton_Calcular_Final, &QPushButton::clicked, this,
            [this] { liquidar(PasoMacuare::finalDe(7)); });
}

namespace {

// A frame that acts on one ticket by its code: the code box (letters as capitals, no
// punctuation), the message, the action button (hidden until a check offers it), and the
// buttons that start over with an empty box and that close the frame.
struct MarcoCodigo
{
    QGroupBox *marco = nullptr;
    TextBox *caja = nullptr;
    QLabel *mensaje = nullptr;
    CommandButton *accion = nullptr;
    CommandButton *nuevo = nullptr;
    CommandButton *cerrar = nullptr;
};

MarcoCodigo marcoCodigo(QWidget *padre, const char *marcoNombre, const QString &titulo,
                        const std::array<const char *, 5> &nombres, const QString &textoAccion,
                        const QString &tooltipAccion, QLabel *extra = nullptr)
{
    // `nombres` is read by position: code box, message, action, new and close. The caller copies
    // the returned pointers into its members; the widgets themselves belong to the frame through
    // their Qt parent.
    MarcoCodigo m;
    m.marco = marco(marcoNombre, titulo, padre);
    auto *g = new QGridLayout(m.marco);
    g->addWidget(etiquetaNombrada(QLatin1String(nombres[0]) + QStringLiteral("_etiqueta"),
                                  QStringLiteral("CODIGO DEL BOLETO"), m.marco),
                 0, 0, 1, 3);
    m.caja = new TextBox(QLatin1String(nombres[0]), m.marco);
    m.caja->setMaxLength(30);
    m.caja->setFiltro(Solo_Letras);
    g->addWidget(m.caja, 1, 0, 1, 3);
    m.mensaje = etiquetaNombrada(QLatin1String(nombres[1]), QStringLiteral("MENSAJE"), m.marco);
    m.mensaje->hide();
    g->addWidget(m.mensaje, 2, 0, 1, 3);
    // The buttons go in row 3, or in row 4 when an extra label takes row 3. The extra label is
    // handed over to the frame here, so the caller can create it without a parent.
    int fila = 3;
    if (extra) {
        extra->setParent(m.marco);
        extra->hide();
        g->addWidget(extra, fila++, 0, 1, 3);
    }
    m.accion = boton(QLatin1String(nombres[2]), textoAccion, tooltipAccion, m.marco);
    m.accion->hide();
    m.nuevo = boton(QLatin1String(nombres[3]), QStringLiteral("Nuevo"),
                    QStringLiteral("NUEVO BOLETO"), m.marco);
    m.cerrar = boton(QLatin1String(nombres[4]), QStringLiteral("Cerrar"),
                     QStringLiteral("CERRAR"), m.marco);
    g->addWidget(m.accion, fila, 0);
    g->addWidget(m.nuevo, fila, 1);
    g->addWidget(m.cerrar, fila, 2);
    g->setRowStretch(fila + 1, 1);
    // `m` is captured by value because the local struct is gone when the click comes; the copied
    // pointers stay valid as long as the frame, which is also the context that ends the
    // connection. Clearing a filled box emits `textChanged`, and through it the caller's handler
    // drops the pending check. The action is hidden here as well, since an already empty box emits
    // nothing.
    QObject::connect(m.nuevo, &QPushButton::clicked, m.marco, [m] {
        m.caja->clear();
        m.caja->setFocus(Qt::OtherFocusReason);
        m.accion->hide();
    });
    QObject::connect(m.cerrar, &QPushButton::clicked, m.marco, &QWidget::hide);
    return m;
}

} // namespace

// Unlike the other frames, this one is not hidden after it is built: it is on screen from the
// start, and `Form_Load` puts the focus in its code box. Enter checks the ticket, and the cancel
// button appears if the check allows it.
void Form_Admin_MC::construirAnular()
{
    const MarcoCodigo m = marcoCodigo(
        Frame_principal, "Frame_AnularBoletos", QStringLiteral("ANULAR UN BOLETO"),
        {"Text_nu_ba", "Label_men_anu", "bt_anular_final", "Bton_NFAB", "Bton_SalirFAB"},
        QStringLiteral("Anular"), QStringLiteral("ANULAR BOLETO"));
    Frame_AnularBoletos = m.marco;
    Text_nu_ba = m.caja;
    Label_men_anu = m.mensaje;
    bt_anular_final = m.accion;
    Bton_NFAB = m.nuevo;
    Bton_SalirFAB = m.cerrar;
    colorTexto(Label_men_anu, Rojo);
    // Below the leg grid, over nothing else.
    Frame_AnularBoletos->setGeometry(twips(3000), twips(6840), twips(6735), twips(2400));
    Frame_AnularBoletos->raise();

    connect(Text_nu_ba, &QLineEdit::returnPressed, this, &Form_Admin_MC::verificarAnulacion);
    // Another code asks for a new check before anything is cancelled.
    connect(Text_nu_ba, &QLineEdit::textChanged, this, [this] {
        m_anulacion.reset();
        bt_anular_final->hide();
    });
    connect(bt_anular_final, &QPushButton::clicked, this, &Form_Admin_MC::anular);
}

void Form_Admin_MC::construirCobro()
{
    // Created without a parent because `marcoCodigo` takes it into the frame and hides it; it
    // shows the prize once a ticket proves payable.
    Label_PCB = etiquetaNombrada(QStringLiteral("Label_PCB"), QStringLiteral("MONTO"), nullptr);
    const MarcoCodigo m = marcoCodigo(Frame_principal, "Frame_CobroBoleto",
                                      QStringLiteral("COBRAR UN BOLETO"),
                                      {"Text_boletoCobro", "Label_MCB", "Boton_Cobrar_Boleto2",
                                       "Command12", "Command14"},
                                      QStringLiteral("Cobrar"), QStringLiteral("COBRAR BOLETO"),
                                      Label_PCB);
    Frame_CobroBoleto = m.marco;
    Text_boletoCobro = m.caja;
    Label_MCB = m.mensaje;
    Boton_Cobrar_Boleto2 = m.accion;
    Command12 = m.nuevo;
    Command14 = m.cerrar;
    Frame_CobroBoleto->hide();
    for (QLabel *l : {Label_MCB, Label_PCB})
        l->setFont(fuenteDe(Ajustes::instancia().fuente("pantalla_destacada"), 12, true));

    // Enter only looks the ticket up; paying needs the separate button that a payable result
    // brings up. Clearing the box from code also emits `textChanged`, so `pagar` relies on the
    // handler below to tidy the frame after a payment.
    connect(Text_boletoCobro, &QLineEdit::returnPressed, this, &Form_Admin_MC::verificarCobro);
    // Another code asks for a new check before anything is paid.
    connect(Text_boletoCobro, &QLineEdit::textChanged, this, [this] {
        m_cobro.reset();
        Label_MCB->hide();
        Label_PCB->hide();
        Boton_Cobrar_Boleto2->hide();
    });
    connect(Boton_Cobrar_Boleto2, &QPushButton::clicked, this, &Form_Admin_MC::pagar);
}

void Form_Admin_MC::construirOtros()
{
    construirBuscar();
    construirModificar();

    Frame_CuadreFinal = marco("Frame_CuadreFinal", QStringLiteral("RESUMEN DE VENTAS DEL DIA"),
                              Frame_principal);
    Frame_CuadreFinal->hide();
    Frame_CuadreFinal->setGeometry(twips(3000), twips(2000), twips(6000), twips(3000));
    auto *c = new QGridLayout(Frame_CuadreFinal);
    const QStringList filas = {QStringLiteral("Venta:"), QStringLiteral("Premios Pagados:"),
                               QStringLiteral("Monto en Caja:")};
    for (int i = 0; i < filas.size(); ++i) {
        c->addWidget(etiquetaNombrada(nombreEnArreglo("Label_fila", i), filas[i],
                                      Frame_CuadreFinal),
                     i, 0);
        auto *l = etiquetaNombrada(nombreEnArreglo("Label_Resultados", i), QString(),
                                   Frame_CuadreFinal);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The position in this list fixes the meaning: 0 is the sale, 1 the prizes paid and 2 the
        // cash. `Totalizar_Dia` writes by these indexes, so the row titles above must keep their
        // order.
        Label_Resultados << l;
        c->addWidget(l, i, 1);
    }
    Command23 = boton(QStringLiteral("Command23"), QStringLiteral("Cerrar"),
                      QStringLiteral("CERRAR"), Frame_CuadreFinal);
    c->addWidget(Command23, int(filas.size()), 1);
}

void Form_Admin_MC::construirBuscar()
{
    Frame5 = marco("Frame5", QStringLiteral("BUSCAR UN BOLETO"), Frame_principal);
    Frame5->hide();
    auto *g = new QGridLayout(Frame5);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_buscar"),
                                  QStringLiteral("CODIGO DEL BOLETO"), Frame5),
                 0, 0);
    Text_buscar = new TextBox(QStringLiteral("Text_buscar"), Frame5);
    Text_buscar->setMaxLength(30);
    Text_buscar->setFiltro(Solo_Letras);
    g->addWidget(Text_buscar, 1, 0);
    Command19 = boton(QStringLiteral("Command19"), QStringLiteral("INGRESADAS POR ESTE TERMINAL"),
                      {}, Frame5);
    g->addWidget(Command19, 1, 1);
    Command17 = boton(QStringLiteral("Command17"), QStringLiteral("Cerrar"),
                      QStringLiteral("CERRAR"), Frame5);
    g->addWidget(Command17, 1, 2);
    DataGrid2 = new GrillaDatos(QStringLiteral("DataGrid2"), Frame5);
    g->addWidget(DataGrid2, 2, 0, 1, 3);
    g->setRowStretch(2, 1);
    // Works as a typing delay: each change in the box restarts it and `buscar` turns it off, so a
    // fast typist causes one query at the pause instead of one per key.
    Timer_buscar = new Temporizador(QStringLiteral("Timer_buscar"), this, 250);

    connect(Command17, &QPushButton::clicked, Frame5, &QWidget::hide);
    connect(Text_buscar, &QLineEdit::textChanged, this, [this] {
        // Switching it off first makes the wait start over; enabling a timer that is already
        // running would not be a sure way to restart it.
        Timer_buscar->setEnabled(false);
        Timer_buscar->setEnabled(true);
    });
    connect(Timer_buscar, &Temporizador::Timer, this, &Form_Admin_MC::buscar);
    connect(Command19, &QPushButton::clicked, this, &Form_Admin_MC::listarCentro);
}

namespace {

// A grid listing in the data grid.
void mostrarTabla(GrillaDatos *grilla, const taquilla::listados::Tabla &t)
{
    // Copies title, alignment and width of each column into the grid's own column type; the rows
    // pass through unchanged, so both sides must agree on the column order.
    QList<GrillaDatos::Columna> columnas;
    for (const taquilla::listados::Columna &c : t.columnas)
        columnas.append({c.titulo, c.alineacion, c.anchoTwips});
    grilla->llenar(columnas, t.filas);
}

} // namespace

void Form_Admin_MC::buscar()
{
    // Stopping the timer makes it fire once per pause; left on, it would repeat the query at each
    // interval.
    Timer_buscar->setEnabled(false);
    try {
        odbc::Conexion &cn = Sesion::actual().servidor();
        // The search covers the operating date held by the server, not the date of this computer.
        // The date is read for each search, so a window left open follows the change of day.
        mostrarTabla(DataGrid2,
                     buscarBoletosMC(cn, Text_buscar->text(), EstadoMacuare::leer(cn).fecha));
    } catch (const std::exception &) {
        // The grid keeps the rows it showed.
    }
}

void Form_Admin_MC::listarCentro()
{
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        // Lists the tickets of the session's group for the operating date, in the same grid as the
        // search. It ignores the text box, and the next edit there replaces this listing with
        // search results.
        mostrarTabla(DataGrid2,
                     boletosDelCentroMC(cn, s.Sesion_grupo, EstadoMacuare::leer(cn).fecha));
    } catch (const std::exception &) {
        // The grid keeps the rows it showed.
    }
}

void Form_Admin_MC::construirModificar()
{
    Frame_Modificar = marco("Frame_Modificar", QStringLiteral("MODIFICAR MACUARE"),
                            Frame_principal);
    Frame_Modificar->hide();
    auto *g = new QGridLayout(Frame_Modificar);
    // The two lambdas give every plain box and label of this frame the same parent, which also
    // makes the frame their owner.
    auto caja = [this](const char *nombre, int largo) {
        auto *t = new TextBox(QLatin1String(nombre), Frame_Modificar);
        t->setMaxLength(largo);
        return t;
    };
    auto etiqueta = [this](const QString &nombre, const QString &texto) {
        return etiquetaNombrada(nombre, texto, Frame_Modificar);
    };

    Combo_grupo = new ComboBox(QStringLiteral("Combo_grupo"), Frame_Modificar);
    alEnfocar(Combo_grupo, [this] { llenarCentros(Combo_grupo, false); });
    g->addWidget(Combo_grupo, 0, 0, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Label_grupo"), QStringLiteral("CENTRO HÍPICO")), 0, 2,
                 1, 2);
    Bton_busultreg = boton(QStringLiteral("Bton_busultreg"), QStringLiteral("Ultimo Registro"),
                           {}, Frame_Modificar);
    g->addWidget(Bton_busultreg, 1, 0, 1, 2);

    Text30 = caja("Text30", 30);
    Text30->setFiltro(Solo_Letras);
    Text4 = caja("Text4", 18);
    Text4->setFiltro(Solo_Letras);
    g->addWidget(Text30, 2, 0, 1, 3);
    g->addWidget(Text4, 2, 3, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Label_codigo"), QStringLiteral("CODIGO DEL BOLETO")),
                 3, 0, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Label_numero"), QStringLiteral("NUMERO DEL BOLETO")),
                 3, 3, 1, 3);

    Text_nu = caja("Text_nu", 20);
    // Read-only because the number identifies the ticket: `guardarModificacion` and `reimprimir`
    // take it from `m_modificar`, not from this box.
    Text_nu->setReadOnly(true);
    Text_nm = caja("Text_nm", 30);
    Text_nombus = caja("Text_nombus", 45);
    Text_nombus->setFiltro(Solo_Letras);
    g->addWidget(etiqueta(QStringLiteral("Label_nu"), QStringLiteral("Nº")), 4, 0);
    g->addWidget(etiqueta(QStringLiteral("Label_nm"), QStringLiteral("BOLETO")), 4, 1);
    g->addWidget(etiqueta(QStringLiteral("Label_nombus"), QStringLiteral("NOMBRE")), 4, 2);
    g->addWidget(Text_nu, 5, 0);
    g->addWidget(Text_nm, 5, 1);
    g->addWidget(Text_nombus, 5, 2);
    // The names count from 1 while the list counts from 0: leg 1 is `Text_nv1m` at `Text_nvm[0]`.
    // The legs take grid columns 3 to 9, which leaves column 10 (3 + `MaxPatas`) for the buttons.
    for (int i = 0; i < MaxPatas; ++i) {
        auto *t = new TextBox(QStringLiteral("Text_nv%1m").arg(i + 1), Frame_Modificar);
        t->setMaxLength(2);
        t->setAlignment(Qt::AlignCenter);
        // `teclaPata` has a side effect, moving the focus back on a Backspace in an empty box, so
        // it has to be called for each key, even though it ends in the same digit test.
        t->setFiltro(
            [this, i](int tecla) { return teclaPata(i, tecla) ? Solo_Numeros(tecla) : 0; });
        connect(t, &QLineEdit::returnPressed, this, [this, i] { enterPata(i); });
        Text_nvm << t;
        g->addWidget(etiqueta(QStringLiteral("Label_nv%1m").arg(i + 1),
                              QStringLiteral("%1V").arg(i + 1)),
                     4, 3 + i);
        g->addWidget(t, 5, 3 + i);
    }
    // Stays hidden; `cargar` puts the stake of the loaded ticket in it as text.
    Text_monto_enc = caja("Text_monto_enc", 30);
    Text_monto_enc->hide();

    auto *botones = new QVBoxLayout;
    Btn_Sali_Modificar = boton(QStringLiteral("Btn_Sali_Modificar"), QStringLiteral("Cerrar"), {},
                               Frame_Modificar);
    bton_reimpboleto = boton(QStringLiteral("bton_reimpboleto"), QStringLiteral("Boleto"), {},
                             Frame_Modificar);
    Command25 = boton(QStringLiteral("Command25"), QStringLiteral("Modificar"), {},
                      Frame_Modificar);
    for (CommandButton *b : {Btn_Sali_Modificar, bton_reimpboleto, Command25})
        botones->addWidget(b);
    g->addLayout(botones, 0, 3 + MaxPatas, 6, 1);
    g->setRowStretch(6, 1);

    // The flag chooses the lookup: `Text30` searches by ticket code and `Text4` by ticket number.
    connect(Text30, &QLineEdit::returnPressed, this, [this] { buscarModificar(false); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { buscarModificar(true); });
    connect(Bton_busultreg, &QPushButton::clicked, this, &Form_Admin_MC::ultimoRegistro);
    connect(Text_nm, &QLineEdit::returnPressed, this,
            [this] { Text_nombus->setFocus(Qt::OtherFocusReason); });
    connect(Text_nombus, &QLineEdit::returnPressed, this,
            [this] { Text_nvm[0]->setFocus(Qt::OtherFocusReason); });
    connect(Btn_Sali_Modificar, &QPushButton::clicked, Frame_Modificar, &QWidget::hide);
    connect(Command25, &QPushButton::clicked, this, &Form_Admin_MC::guardarModificacion);
    connect(bton_reimpboleto, &QPushButton::clicked, this, &Form_Admin_MC::reimprimir);
}

// Without a ticket the boxes and `m_modificar` stay as they were, so a failed search does not lose
// the ticket being edited. `avisar` decides whether the user is told: the searches by code or
// number say so, the last-record button stays quiet.
void Form_Admin_MC::cargar(const std::optional<BoletoModificable> &b, bool avisar)
{
    if (!b) {
        if (avisar)
            dialogos::MsgBox(QStringLiteral("NO SE ENCONTRO EL CODIGO DEL BOLETO, INTENTE DE "
                                            "NUEVO"),
                             Botones::Aceptar, QStringLiteral("MODIFICACION DE MACUARE"),
                             Icono::Informacion);
        return;
    }
    // This copy is the ticket as it was read. Saving hands it to `guardarBoleto` next to the
    // contents of the boxes, so it must not be altered while the user types.
    m_modificar = b;
    Text_nu->setText(QString::number(b->numero));
    Text_nm->setText(b->boleto);
    Text_nombus->setText(b->nombre);
    for (int i = 0; i < MaxPatas; ++i)
        Text_nvm[i]->setText(QString::number(b->patas[size_t(i)]));
    Text_monto_enc->setText(b->monto.aTexto());
    Text_nvm[0]->setFocus(Qt::OtherFocusReason);
}

void Form_Admin_MC::buscarModificar(bool porNumero)
{
    std::optional<BoletoModificable> b;
    try {
        odbc::Conexion &cn = Sesion::actual().servidor();
        // Read before the ticket, so the limit used by `enterPata` is current when the leg boxes
        // are filled. If the ticket lookup then fails, the new limit stays in force.
        m_cabMax = ConfigMacuare::leer(cn).cab_max;
        b = porNumero ? boletoPorNumero(cn, Text4->text()) : boletoPorCodigo(cn, Text30->text());
    } catch (const std::exception &) {
        return; // the boxes keep what they held
    }
    cargar(b, true);
}

void Form_Admin_MC::ultimoRegistro()
{
    std::optional<BoletoModificable> b;
    try {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const ConfigMacuare config = ConfigMacuare::leer(cn);
        m_cabMax = config.cab_max;
        // The date comes from the configuration just read for the limit, so one query serves both.
        // The centre is the text of `Combo_grupo`, which is emptied each time that box takes the
        // focus and has to be chosen again.
        b = ultimoDelCentro(cn, Combo_grupo->currentText(), config.fecha);
    } catch (const std::exception &) {
        return;
    }
    cargar(b, false);
}

bool Form_Admin_MC::teclaPata(int i, int tecla)
{
    // Backspace in an empty box goes back to the control before it.
    if (tecla == 8 && Text_nvm[i]->text().isEmpty())
        (i == 0 ? Text_nm : Text_nvm[i - 1])->setFocus(Qt::OtherFocusReason);
    // Tells the filter whether the key may enter the box: a key that `Solo_Numeros` turns into 0
    // is refused.
    return Solo_Numeros(tecla) != 0;
}

void Form_Admin_MC::enterPata(int i)
{
    const int valor = Text_nvm[i]->text().toInt(); // digits only; empty is 0
    if (valor <= 0 || valor >= m_cabMax)
        return;
    // Enter goes from leg to leg, and from the seventh (i = 6) to the save button. It moves the
    // focus and stores nothing; the legs are judged when `guardarBoleto` runs.
    if (i < MaxPatas - 1)
        Text_nvm[i + 1]->setFocus(Qt::OtherFocusReason);
    else
        Command25->setFocus(Qt::OtherFocusReason);
}

void Form_Admin_MC::guardarModificacion()
{
    if (dialogos::MsgBox(QStringLiteral(" ¿Esta  seguro que los datos estan correctos?"),
                         Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                         dialogos::PorDefectoSi)
        != dialogos::Respuesta::Si)
        return;
    CambioBoleto c{Text_nm->text(), Text_nombus->text(), {}};
    // The legs go in as text and in order, so position 0 is C1. The rejection returned by
    // `guardarBoleto` uses the same positions, which is how the offending box is found further
    // down.
    for (TextBox *t : Text_nvm)
        c.patas << t->text();
    // With no ticket loaded there is nothing to save. The message appears only if some leg box
    // holds text; an untouched form closes the matter silently.
    if (!m_modificar) {
        bool vacias = true;
        for (const QString &p : c.patas)
            vacias = vacias && p.isEmpty();
        if (!vacias)
            dialogos::MsgBox(textoGuardado(Guardado::NoEncontrado), Botones::Aceptar,
                             tituloGuardado(Guardado::NoEncontrado), Icono::Critico);
        return;
    }
    Sesion &s = Sesion::actual();
    Guardado g;
    Rechazo pata;
    try {
        // `pata` is an output: it brings the message, the title and the leg for the two results
        // that reject a pick, and is read for those alone.
        g = guardarBoleto(s.servidor(), s.Sesion_nivel, *m_modificar, c, &pata);
    } catch (const odbc::ErrorBD &e) {
        dialogos::MsgBox(e.esTiempoAgotado() ? taquilla::textoSinRespuesta()
                                             : QStringLiteral("SE PERDIO LA CONEXION VUELVA A "
                                                              "INTENTARLO"),
                         Botones::Aceptar, tituloGuardado(Guardado::Cambiado), Icono::Critico);
        // The frame stays open with the boxes and `m_modificar` untouched, so the user can press
        // save again.
        return;
    }
    if (g == Guardado::Guardado) {
        // What the boxes hold is now the ticket as stored.
        try {
            // The ticket is read back by its number because the edit may have changed its code.
            // Without this, a later save or reprint from the same frame would start from the
            // values before the edit.
            m_modificar = boletoPorNumero(Sesion::actual().servidor(),
                                          QString::number(m_modificar->numero));
        } catch (const std::exception &) {
            // When the read back fails, the old copy no longer matches what was stored, so it is
            // dropped and the ticket has to be searched again before another save.
            m_modificar.reset();
        }
        Frame_Modificar->hide();
        return;
    }
    if (g == Guardado::PataRechazada || g == Guardado::Cupo) {
        dialogos::MsgBox(pata.texto, Botones::Aceptar, pata.titulo, Icono::Critico);
        // A leg outside the list, such as a negative one, means there is no box to point at; the
        // message is then shown without moving the focus.
        if (pata.pata >= 0 && pata.pata < Text_nvm.size())
            Text_nvm[pata.pata]->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString texto = textoGuardado(g);
    // An empty text means this result has nothing to tell the user, so no dialog opens.
    if (!texto.isEmpty())
        dialogos::MsgBox(texto, Botones::Aceptar, tituloGuardado(g), Icono::Critico);
}

void Form_Admin_MC::reimprimir()
{
    if (Text_nu->text().isEmpty() || !m_modificar)
        return;
    Sesion &s = Sesion::actual();
    // The boxes go along as they stand, and `reimpresion` answers with a state; anything but
    // `Lista` stops here with its own text. What gets printed comes from the ticket in the answer,
    // not from the boxes.
    CambioBoleto cajas{Text_nm->text(), Text_nombus->text(), {}};
    for (TextBox *t : Text_nvm)
        cajas.patas << t->text();
    ReimpresionMC r;
    CuerpoTicket c;
    try {
        odbc::Conexion &cn = s.servidor();
        // The ticket body carries the operating date from the server, while the time further down
        // is taken at the moment of reprinting.
        c.fecha = ConfigMacuare::leer(cn).fecha;
        r = reimpresion(cn, m_modificar->numero, cajas);
    } catch (const std::exception &) {
        return;
    }
    if (r.estado != ReimpresionMC::Estado::Lista) {
        dialogos::MsgBox(r.texto(), Botones::Aceptar, QStringLiteral("MODIFICACION DE MACUARE"),
                         Icono::Critico);
        return;
    }
    // The ticket as stored: its code, name, picks, stake and its own multiplier.
    const BoletoModificable &b = r.boleto;
    c.centro = QStringLiteral("CENTRO HIPICO ") + r.centro;
    c.hora = reloj::hora();
    c.codigo = b.boleto;
    c.nombre = b.nombre;
    c.veces = QString::number(b.veces);
    // Leg 1 with horse 3 becomes "C1(3)". All seven legs are written, so an unused one stored as 0
    // comes out as "C7(0)".
    for (int i = 0; i < MaxPatas; ++i)
        c.patas << QStringLiteral("C%1(%2)").arg(i + 1).arg(b.patas[size_t(i)]);
    c.monto = b.monto;
    // On the ticket printer of the print settings, as every ticket prints.
    const CanalImpresion &canal = CanalImpresion::actual();
    // Both forms of the ticket are passed as functions, so the channel can build the one it needs:
    // raw for a text printer or drawn with the barcode and letter size settings. A successful
    // print gives no message.
    const CanalImpresion::Resultado impreso = imprimirSegunCanal(
        [&] { return reimpresionCrudo(c); },
        [&] { return reimpresionGrafico(c, canal.Impresion_codbarras, canal.Impresion_tamletra); });
    if (impreso == CanalImpresion::Resultado::Apagado)
        avisarImpresionApagada(QStringLiteral("el boleto no se reimprimió."));
    else if (impreso == CanalImpresion::Resultado::Fallo)
        dialogos::MsgBox(QStringLiteral("NO SE PUDO IMPRIMIR EL BOLETO, REVISE LA IMPRESORA"),
                         Botones::Aceptar, QStringLiteral("MODIFICACION DE MACUARE"),
                         Icono::Critico);
}

void Form_Admin_MC::abrirFrame(QWidget *frame, int anchoTwips, int altoTwips, QWidget *foco)
{
    // The size is set before centring because the position is worked out from it. Raising brings
    // the frame above the leg grid and any other frame that is open.
    frame->show();
    frame->resize(twips(anchoTwips), twips(altoTwips));
    frame->raise();
    foco->setFocus(Qt::OtherFocusReason);
    Centrar_FrameEnFrame(frame, Frame_principal);
    // The right-hand column stays in sight: a frame that would reach it is centred in the room
    // left of it.
    const auto *lado = Frame_principal->findChild<QWidget *>(QStringLiteral("Frame_botones"),
                                                             Qt::FindDirectChildrenOnly);
    // In twips, the column starts at 12840, so `libre` is about 12780. The search frame, 8895 wide
    // in a window of 14775, ends near 11835 and stays centred. The modify frame, 11655 wide, would
    // end near 13215, so it moves left to (12780 - 11655) / 2, about 562. A frame wider than
    // `libre` is not moved, as its left edge would become negative.
    const int libre = lado ? lado->x() - twips(60) : 0;
    if (lado && frame->geometry().right() >= libre && frame->width() <= libre)
        frame->move((libre - frame->width()) / 2, frame->y());
}

void Form_Admin_MC::Form_Load()
{
    // The server is read last, so the window is laid out and usable even when the connection
    // fails; in that case the arrival boxes keep what they had and a reconnection is tried.
    Sesion &s = Sesion::actual();
    Combo14->setEditText(QStringLiteral("TODOS"));
    Label_Barner->setText(QStringLiteral("CENTRO HÍPICO ") + s.Sesion_ch);
    if (s.Config_centrarform == 1)
        Centrar_Frame(Frame_principal);
    Timer1->setEnabled(true);
    // The window opens in the cancellation frame's code box, so the chooser keeps "TODOS".
    Text_nu_ba->setFocus(Qt::OtherFocusReason);
    try {
        // Every leg as stored, the seventh included, so the grid settles what it shows.
        const std::vector<qint64> llegadas = leerLlegadas(s.servidor());
        // The stored arrivals use the same flat order as the boxes, race by race, so one index
        // serves both and the vector must hold at least `CajasLlegada` values.
        for (int i = 0; i < CajasLlegada; ++i)
            Text_ganadores[i]->setText(textoDeLlegada(llegadas[size_t(i)]));
        Label_filas->setText(
            textoFilas(ultimaCarrera(s.servidor(), ConfigMacuare::leer(s.servidor()).fecha)));
    } catch (const std::exception &) {
        s.Conectar_Servidor();
    }
}

bool Form_Admin_MC::Form_Unload()
{
    // Stopped first, so no further tick queries the server for a window that is closing.
    Timer1->setEnabled(false);
    // The main window gets back its caption with the centre's name, as every administration
    // gives it back.
    menu_principal::restaurar(menu_principal::Restaurar::Timer
                              | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

void Form_Admin_MC::Timer1_Timer()
{
    Sesion &s = Sesion::actual();
    try {
        // Only the value 1 counts as open; any other shows the red "CERRADO". While open, the
        // label is emptied and painted in the window's blue, which makes it disappear into the
        // background.
        if (EstadoMacuare::leer(s.servidor()).ventaMacuare == 1) {
            Label_estado->clear();
            pintarFondo(Label_estado, Azul);
        } else {
            Label_estado->setText(QStringLiteral("CERRADO"));
            pintarFondo(Label_estado, Rojo);
        }
    } catch (const std::exception &) {
        // The label keeps its last state and a reconnection is tried; the next tick reads again.
        s.Conectar_Servidor();
    }
}

QList<CentroLista> Form_Admin_MC::centrosDeSesion()
{
    QList<CentroLista> l;
    // Carries over the two values the settlement needs, the centre's name and its group, from the
    // list of the session.
    for (const taquilla::CentroDeSesion &c : taquilla::centrosDeSesion())
        l.append({c.ch, c.grupo});
    return l;
}

void Form_Admin_MC::llenarCentros(ComboBox *combo, bool nombres)
{
    rellenarCombo(combo, taquilla::listaDeCentros(nombres, false, nombres));
    // Filling a combo box can leave an entry selected, so the selection and the text are cleared
    // afterwards; the order matters. The user then has to choose on purpose, and a choice made
    // earlier is lost when the box takes the focus again.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    pintarFondo(combo, AmarilloClaro);
}

bool Form_Admin_MC::teclaGanadores(int i, int tecla)
{
    // Backspace in an empty box goes back to the box before it.
    if (tecla == 8 && Text_ganadores[i]->text().isEmpty()) {
        if (i > 0)
            Text_ganadores[i - 1]->setFocus(Qt::OtherFocusReason);
    }
    // The key arrives already filtered, so 0 means it was refused. Backspace itself still passes,
    // even when it has just moved the focus.
    return tecla != 0;
}

void Form_Admin_MC::liquidar(const PasoMacuare &paso)
{
    QStringList cajas;
    for (TextBox *t : Text_ganadores)
        cajas << t->text();
    const QString centro = Combo14->currentText();
    const QList<CentroLista> centros = centrosDeSesion();
    Sesion &s = Sesion::actual();
    taquilla::Aviso a;
    try {
        a = LiquidacionMacuare(s.servidor(), s.Sesion_nivel)
                .ejecutar(paso, cajas, centro, centros);
    } catch (const odbc::ErrorBD &e) {
        // Nothing was written, or (answer lost) all of it: a run again gives the same marks.
        QString texto = QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO");
        // The lost answer is tested first because it is the one case where the result is unknown,
        // and it asks for the calculation to be repeated.
        if (e.esRespuestaPerdida())
            texto = QStringLiteral("NO SE PUDO CONFIRMAR EL CALCULO, REPITALO");
        else if (e.esTiempoAgotado())
            texto = taquilla::textoSinRespuesta();
        a = taquilla::Aviso::error(texto, LiquidacionMacuare::Titulo);
    }
    a.mostrar();
}

namespace {

// How many days the centre's winners stay payable, as the server holds it now: the sale
// windows' payment reads it so too.
int duracionDelCentro(odbc::Conexion &cn)
{
    return taquilla::TaquillaCobro::deSesion(cn).duracionboletos;
}

} // namespace

void Form_Admin_MC::verificarCobro()
{
    Sesion &s = Sesion::actual();
    const QString codigo = Text_boletoCobro->text();
    std::optional<ConsultaCobroMC> c;
    try {
        odbc::Conexion &cn = s.servidor();
        c = CobroAdminMC(cn, s.Sesion_usuario, s.Sesion_nivel, duracionDelCentro(cn))
                .consultar(codigo);
    } catch (const std::exception &) {
        return; // the frame keeps what it showed
    }
    // Kept whether payable or not; `pagar` checks `pagable()` again before it uses it.
    m_cobro = c;
    Label_MCB->setText(c->mensaje);
    Label_MCB->setVisible(!c->mensaje.isEmpty());
    // The prize and the pay button appear together and only for a payable ticket, so a refused one
    // shows just its message.
    Label_PCB->setVisible(c->pagable());
    Boton_Cobrar_Boleto2->setVisible(c->pagable());
    if (c->pagable())
        Label_PCB->setText(regional::moneda(c->premio));
    // The focus returns to the code box, ready for the next code; paying takes a deliberate move
    // to the button.
    Text_boletoCobro->setFocus(Qt::OtherFocusReason);
}

void Form_Admin_MC::pagar()
{
    // Guards against a click with no valid check behind it, for instance after the code was
    // edited.
    if (!m_cobro || !m_cobro->pagable()) {
        Boton_Cobrar_Boleto2->hide();
        return;
    }
    Sesion &s = Sesion::actual();
    // A copy, because `m_cobro` is reset as soon as the code box changes, while the payment and
    // its messages need the ticket that was checked.
    const ConsultaCobroMC consulta = *m_cobro;
    // Made before the attempt so that the error path can look for the same mark; a new one is made
    // for each click, which keeps two attempts apart.
    const QString marca = taquilla::nuevaMarca();
    // Stays empty while there is no known outcome. Either the payment sets it or the check of the
    // mark does, and the code after the catch treats both alike.
    std::optional<PagoMC> r;
    try {
        odbc::Conexion &cn = s.servidor();
        r = CobroAdminMC(cn, s.Sesion_usuario, s.Sesion_nivel, duracionDelCentro(cn))
                .pagar(consulta, marca);
    } catch (const odbc::ErrorBD &e) {
        if (e.esRespuestaPerdida()) {
            // The answer of the commit was lost: the mark tells whether it was paid.
            switch (taquilla::verificarDesenlace(Label_MCB, [&](odbc::Conexion &cn) {
                return taquilla::operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                // The mark was found, so the payment did go through; it continues in the switch
                // below like a normal success.
                r = PagoMC::Pagado;
                break;
            case odbc::Desenlace::NoHecho:
                // Not recorded: `r` stays empty and the connection message below invites a new
                // try.
                break;
            case odbc::Desenlace::Desconocido:
                dialogos::MsgBox(QStringLiteral("NO SE PUDO CONFIRMAR EL COBRO DEL BOLETO ")
                                     + consulta.boleto->codigo
                                     + QStringLiteral(", VERIFIQUELO DE NUEVO"),
                                 Botones::Aceptar, QString(), Icono::Critico);
                // The outcome is unknown, so the method ends without claiming either result and
                // leaves the check and the button in place.
                return;
            }
        }
        if (!r) {
            dialogos::MsgBox(e.esTiempoAgotado() ? taquilla::textoSinRespuesta()
                                                 : QStringLiteral("SE PERDIO LA CONEXION VUELVA "
                                                                  "A INTENTARLO"),
                             Botones::Aceptar, QString(), Icono::Critico);
            return;
        }
    }
    switch (*r) {
    case PagoMC::Pagado:
        // Clearing the box fires its `textChanged` handler, which resets `m_cobro` and hides the
        // labels. That is why this case returns without the cleanup at the end.
        Text_boletoCobro->clear();
        Boton_Cobrar_Boleto2->hide();
        return;
    case PagoMC::YaCobrado:
        Label_MCB->setText(QStringLiteral("BOLETO YA COBRADO"));
        break;
    case PagoMC::Caducado:
        Label_MCB->setText(QStringLiteral("BOLETO CADUCADO"));
        break;
    case PagoMC::Cambiado:
        Label_MCB->setText(QStringLiteral("EL BOLETO CAMBIO, VERIFIQUELO DE NUEVO"));
        break;
    case PagoMC::SinAcceso:
        dialogos::MsgBox(QString::fromLatin1(comandos::SinAcceso), Botones::Aceptar, QString(),
                         Icono::Critico);
        Label_MCB->clear();
        break;
    }
    // Reached by the refusals. The check no longer describes the ticket, so it is dropped and the
    // button goes; the code stays in the box and Enter checks it again.
    m_cobro.reset();
    // Shows the reason of the refusal, or hides the label when there was no access, as the dialog
    // already gave that message.
    Label_MCB->setVisible(!Label_MCB->text().isEmpty());
    Label_PCB->hide();
    Boton_Cobrar_Boleto2->hide();
}

void Form_Admin_MC::verificarAnulacion()
{
    std::optional<ConsultaAnulacionMC> c;
    try {
        c = consultarAnulacion(Sesion::actual().servidor(), Text_nu_ba->text());
    } catch (const std::exception &) {
        return;
    }
    // Stored whatever the result, but the cancel button is shown for `Anulable` alone.
    m_anulacion = c;
    if (c->resultado == ConsultaAnulacionMC::Resultado::Anulable) {
        Label_men_anu->clear();
        Label_men_anu->hide();
        bt_anular_final->show();
        // The focus moves on to the cancel button, unlike the payment check, which returns it to
        // the code box.
        bt_anular_final->setFocus(Qt::OtherFocusReason);
    } else {
        Label_men_anu->setText(c->mensaje);
        Label_men_anu->show();
        bt_anular_final->hide();
    }
}

void Form_Admin_MC::anular()
{
    if (!m_anulacion) {
        bt_anular_final->hide();
        return;
    }
    Sesion &s = Sesion::actual();
    const ConsultaAnulacionMC consulta = *m_anulacion;
    // Identifies this attempt in the database, so that a lost answer can be settled by looking for
    // it.
    const QString marca = taquilla::nuevaMarca();
    taquilla::Aviso a;
    try {
        a = anularMC(s.servidor(), s.Sesion_usuario, s.Sesion_nivel, consulta, marca);
    } catch (const odbc::ErrorBD &e) {
        // Starts from the plain connection message; the checks below replace it when more is known
        // about the failure.
        a = taquilla::Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                                    tituloAnulacion());
        if (e.esTiempoAgotado())
            a.mensaje = taquilla::textoSinRespuesta();
        if (e.esRespuestaPerdida()) {
            switch (taquilla::verificarDesenlace(Label_men_anu, [&](odbc::Conexion &cn) {
                return taquilla::operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                // The mark proves the cancellation was committed, so the error notice gives way to
                // a success and the steps after the dialog follow the normal path.
                a = taquilla::Aviso::exito(QStringLiteral("BOLETO ANULADO CON EXITO"),
                                            tituloAnulacion());
                break;
            case odbc::Desenlace::NoHecho:
                // Nothing was recorded, so the connection message set above still holds.
                break;
            case odbc::Desenlace::Desconocido:
                a.mensaje = QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
                            + consulta.codigo + QStringLiteral(", VERIFIQUELO DE NUEVO");
                break;
            }
        }
    }
    a.mostrar();
    if (a.hecho) {
        // Clearing the box also drops `m_anulacion` through its `textChanged` handler; the focus
        // is then ready for the next ticket.
        Text_nu_ba->clear();
        Text_nu_ba->setFocus(Qt::OtherFocusReason);
        bt_anular_final->hide();
    } else if (a.titulo != QLatin1String("VERIFIQUE E INTENTE DE NUEVO")) {
        // Refused for what the ticket is now: a new check is needed.
        m_anulacion.reset();
        bt_anular_final->hide();
    }
}

void Form_Admin_MC::Totalizar_Dia()
{
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        const QDate fecha = EstadoMacuare::leer(cn).fecha;
        // The figures are computed before the first label is written, so a failed query leaves the
        // three old values together instead of mixing old and new.
        const taquilla::TotalesTaquilla t =
            taquilla::CuadreTaquilla(cn, s.Sesion_usuario, s.Sesion_grupo, tablasCuadre())
                .totales(fecha, Decimal(1), false);
        Label_Resultados[0]->setText(regional::moneda(t.venta));
        Label_Resultados[1]->setText(regional::moneda(t.pagado));
        Label_Resultados[2]->setText(regional::moneda(t.caja()));
    } catch (const std::exception &) {
        // The boxes keep what they showed.
    }
}

} // namespace macuare
