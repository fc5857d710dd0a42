/*
 * Sells Ganadores tickets: it takes the stake, the horse and, where used, the client, has the play
 * recorded and prints the ticket. Text_caballo_Enter looks the horse up and enables Procesar;
 * Boton_Procesar_Click hands the boxes to VentaGanadores, and the result leads to a message, to
 * the authorisation panel or to venta_Vendido. m_estado carries the racecourse, unit and horse
 * from one handler to the next, and m_pendiente a play that waits for its code. With
 * Config_modoventa 0 the race comes from the configuration, refreshed by the timer; otherwise it
 * is the one in the race box. After most server errors the handlers reconnect and leave the retry
 * to the next action or tick.
 */
#include "ganadores/form_venta_win.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ui/colores.h"
#include "taquilla/anulacion.h"
#include "taquilla/cobro.h"
#include "taquilla/consultas.h"
#include "ganadores/ticket_venta.h"
#include "taquilla/verificacion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/red/red.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

using taquilla::FrameCobroBoleto;
using taquilla::FrameCuadreFinal;
using taquilla::FrameVentaCarrera;
using taquilla::FrameVentasPagos;
using taquilla::anularBoletoInteractivo;
using taquilla::conEspera;
namespace listados = taquilla::listados;
using taquilla::textoSinRespuesta;
using taquilla::verificarDesenlace;

namespace ganadores {

namespace {

// Keeps a panel placed by hand inside its container whenever the container changes size (the
// window maximised, resized or its fonts changed while the panel is open).
class DentroAlCambiar : public QObject
{
public:
    // The panel is the filter's QObject parent, so the filter dies with the panel it points to.
    // The panel needs a parent widget at this moment, since the filter is installed on it and
    // watches its size, not the panel's own.
    explicit DentroAlCambiar(QWidget *panel) : QObject(panel), m_panel(panel)
    {
        panel->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        // A hidden panel is skipped; MostrarFrameClave fits it again when it is next shown.
        if (evento->type() == QEvent::Resize && m_panel->isVisible())
            dentroDelContenedor(m_panel);
        // False lets the event go on to the container, whose own layout has to react to the same
        // resize.
        return false;
    }

private:
    QWidget *m_panel;
};

using dialogos::Botones;
using dialogos::Icono;

void pintar(QWidget *w, const QColor &color)
{
    pintarFondo(w, color);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    return etiquetaNombrada(nombre, texto, padre);
}

QFrame *marco(const QString &nombre, QWidget *padre)
{
    return marcoNombrado(nombre, padre);
}

QString indice(const char *nombre, int i)
{
    return nombreEnArreglo(nombre, i);
}

// Sizes arrive in twips, twentieths of a point, and are converted before the widget gets them.
void tamanoTwips(QWidget *w, int ancho, int alto)
{
    w->resize(twips(ancho), twips(alto));
}

// Text that is not a whole number gives 0: " 12 " gives 12, while an empty box and "1a" give 0.
// Text_caballo_Enter relies on this to stop at an empty box.
int numeroDeCaja(const QString &texto)
{
    return texto.trimmed().toInt();
}

// Asked of the session on each call and never kept, so the first call after a reconnection works
// with the session's present connection.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

} // namespace

Form_Venta_WIN::Form_Venta_WIN(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Venta_WIN"));
    setWindowTitle(QStringLiteral("GANADORES"));
    construir();
}

Form_Venta_WIN::~Form_Venta_WIN() = default;

// Panels shown on demand are children of Frame_principal or Frame1 but are not added to their
// grids. They therefore take no room in the layout and are placed by hand and raised when they are
// opened.
void Form_Venta_WIN::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    // The menu "Opciones".
    QMenu *opciones = menuDeVentana(this, raiz, QStringLiteral("Opciones"),
                                    QStringLiteral("menu_opciones"));
    // menuDeVentana returns the menu alone, so its bar is fetched by object name; the pointer is
    // null if no child carries that name.
    menuBar = findChild<QMenuBar *>(QStringLiteral("menuBar"));
    const auto accion = [&](const char *nombre, const QString &texto,
                            const QKeySequence &tecla) {
        return entradaMenu(this, opciones, nombre, texto, tecla);
    };
    mc_menu_opciones = accion("mc_menu_opciones", QStringLiteral("Macuare"), Qt::Key_F2);
    nv_menu_opciones = accion("nv_menu_opciones", QStringLiteral("Nueva Jugada"), Qt::Key_F5);
    cobrar_menu_opciones = accion("cobrar_menu_opciones", QStringLiteral("Cobrar"), Qt::Key_F6);
    jmbs = accion("jmbs", QStringLiteral("Jugada en Ganadores"), Qt::Key_F4);
    jugadabsf = accion("jugadabsf", QStringLiteral("Jugada en Bs"), Qt::Key_F8);
    tpt_menu_opciones = accion("tpt_menu_opciones", QStringLiteral("Reporte Taquilla"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    anular_boleto_menu = accion("anular_boleto_menu", QStringLiteral("Anular Boleto"),
                                Qt::Key_F7);
    // Stays hidden until Form_Load has seen the group's permission. The visibility doubles as the
    // permission itself, since anular_boleto_menu_Click refuses to work while the entry is hidden.
    anular_boleto_menu->setVisible(false);
    clientes_menu_opciones = accion("clientes_menu_opciones", QStringLiteral("Modulo Clientes"),
                                    Qt::Key_F9);

    // The main frame.
    Frame_principal = marcoPrincipal(raiz, this, 11655, 7605);

    auto *principal = new QGridLayout(Frame_principal);
    Label_Barner = etiqueta(QStringLiteral("Label_Barner"), QStringLiteral("CENTRO HÍPICO"),
                            Frame_principal);
    Label_Barner->setFont(
        fuenteDe(Ajustes::instancia().fuente("pantalla_destacada"), 15.75, true));
    Label_estado = etiqueta(QStringLiteral("Label_estado"), QString(), Frame_principal);
    pintar(Label_estado, colores::Naranja);
    principal->addWidget(Label_Barner, 0, 0, 1, 2);
    principal->addWidget(Label_estado, 0, 2);

    auto *botones = new QHBoxLayout;
    // One button for each racecourse the window can offer, all hidden; Form_Load gives name, id
    // and visibility to as many as it needs. The handler captures i by value, so each button
    // reports its own index.
    for (int i = 0; i < Hipodromos; ++i) {
        auto *b = new CommandButton(indice("Bton_Hipodromos", i), QString(), Frame_principal);
        tamanoTwips(b, 1492, 600);
        // The size is also set as the minimum, because the row's layout could otherwise shrink the
        // button below it.
        b->setMinimumSize(b->size());
        pintar(b, colores::Celeste);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { Bton_Hipodromos_Click(i); });
        Bton_Hipodromos.append(b);
        botones->addWidget(b);
    }
    botones->addStretch();
    principal->addLayout(botones, 1, 0, 1, 3);

    // The race column.
    FrameCarreras = marco(QStringLiteral("FrameCarreras"), Frame_principal);
    pintar(FrameCarreras, colores::Azul);
    auto *columna = new QVBoxLayout(FrameCarreras);
    Label23 = etiqueta(QStringLiteral("Label23"), QStringLiteral("Carrera"), FrameCarreras);
    columna->addWidget(Label23);
    auto *rejillaCarreras = new QGridLayout;
    // Frame and label are separate because MostrarCC colours the frame and writes the number in
    // the label. Both start hidden and are shown or hidden together.
    for (int i = 0; i < Carreras; ++i) {
        QFrame *f = marco(indice("Frame_Gan", i), FrameCarreras);
        auto *l = etiqueta(indice("LabelCarreras", i), QString(), f);
        auto *lf = new QHBoxLayout(f);
        lf->setContentsMargins(2, 2, 2, 2);
        lf->addWidget(l);
        f->hide();
        l->hide();
        Frame_Gan.append(f);
        LabelCarreras.append(l);
        // Eleven cells to a column, filled downwards: index 13 goes to row 2 of column 1.
        rejillaCarreras->addWidget(f, i % 11, i / 11);
    }
    columna->addLayout(rejillaCarreras);
    FrameCarreras->hide();
    principal->addWidget(FrameCarreras, 2, 0, 3, 1);

    // The entry frame "VENTA".
    Frame1 = new QGroupBox(QStringLiteral("VENTA"), Frame_principal);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *venta = new QGridLayout(Frame1);
    const Ajustes &ajustes = Ajustes::instancia();
    const QFont entrada = fuenteDe(ajustes.fuente("pantalla_destacada"), 18, true);
    const QFont pantalla = fuenteDe(ajustes.fuente("pantalla"), 12, true);
    Label1_0 = etiqueta(QStringLiteral("Label1(0)"), QStringLiteral("VENTA DE GANADORES"), Frame1);
    venta->addWidget(Label1_0, 0, 0, 1, 4);

    Text_carrera = new TextBox(QStringLiteral("Text_datos_V1(0)"), Frame1);
    // The race is not typed here. The timer, the racecourse buttons and the new-play commands fill
    // the box, and in racecourse mode the lookup and the panels read the number back from it.
    Text_carrera->setReadOnly(true);
    Text_carrera->setMaxLength(3);
    Text_carrera->setFont(entrada);
    Text_carrera->setStyleSheet(
        QStringLiteral("color: white; background-color: rgb(16, 94, 146);"));
    Text_carrera->setFiltro(Solo_Numeros);
    venta->addWidget(etiqueta(QStringLiteral("Label3(2)"), QStringLiteral("Nº CARRERA"), Frame1),
                     1, 0);
    venta->addWidget(Text_carrera, 2, 0);

    Text_cliente = new TextBox(QStringLiteral("Text_cliente"), Frame1);
    Text_cliente->setMaxLength(10);
    Text_cliente->setFont(entrada);
    Text_cliente->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    Label3_cliente = etiqueta(QStringLiteral("Label3(1)"), QStringLiteral("CLIENTE"), Frame1);
    Label_cliente = etiqueta(QStringLiteral("Label_cliente"), QString(), Frame1);
    venta->addWidget(Label3_cliente, 1, 1);
    venta->addWidget(Text_cliente, 2, 1);
    venta->addWidget(Label_cliente, 2, 2, 1, 2);

    Label_tipomoneda = etiqueta(QStringLiteral("Label_tipomoneda"), QStringLiteral("BS"), Frame1);
    Text_Monto = new TextBox(QStringLiteral("Text_Monto"), Frame1);
    Text_Monto->setFont(entrada);
    Text_Monto->setFiltroMonto(Solo_NumerosSigno, TextBox::avisoMonto(true));
    Text_caballo = new TextBox(QStringLiteral("Text_datos_V1(2)"), Frame1);
    Text_caballo->setMaxLength(2);
    Text_caballo->setFont(entrada);
    Text_caballo->setFiltro([this](int tecla) {
        // Backspace in an empty horse box goes back to the amount.
        if (tecla == 8 && Text_caballo->text().isEmpty())
            Text_Monto->setFocus(Qt::OtherFocusReason);
        return Solo_Numeros(tecla);
    });
    venta->addWidget(etiqueta(QStringLiteral("Label3(0)"), QStringLiteral("MONTO DE LA JUGADA"),
                              Frame1),
                     3, 1);
    venta->addWidget(etiqueta(QStringLiteral("Label3(5)"), QStringLiteral("Nº DE CABALLO"),
                              Frame1),
                     3, 2);
    venta->addWidget(Label_tipomoneda, 4, 0);
    venta->addWidget(Text_Monto, 4, 1);
    venta->addWidget(Text_caballo, 4, 2);

    Label_Monto = etiqueta(QStringLiteral("Label_Monto"), QString(), Frame1);
    Label_caballo = etiqueta(QStringLiteral("Label_caballo"), QString(), Frame1);
    Label_Retirado = etiqueta(QStringLiteral("Label_Retirado"), QStringLiteral("RETIRADO"),
                              Frame1);
    for (QLabel *l : {Label_Monto, Label_caballo, Label_Retirado})
        l->setFont(pantalla);
    venta->addWidget(Label_Monto, 5, 1);
    venta->addWidget(Label_caballo, 5, 2);
    venta->addWidget(Label_Retirado, 6, 2);
    Label_Espera = etiqueta(QStringLiteral("Label_Espera"), QString(), Frame1);
    Label_Espera->setWordWrap(true);
    // Hidden until a wait begins: the sale, the authorisation, the check of an uncertain sale and
    // the cancellation all use this one label.
    Label_Espera->hide();
    venta->addWidget(Label_Espera, 6, 0, 1, 2);

    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Nueva"), Frame1);
    Command4->setToolTip(QStringLiteral("NUEVA JUGADA"));
    Boton_Procesar = new CommandButton(QStringLiteral("Boton_Procesar"),
                                       QStringLiteral("Procesar"), Frame1);
    Boton_Procesar->setToolTip(QStringLiteral("PROCESAR JUGADA"));
    // Only Text_caballo_Enter enables this button. Whatever makes the horse found no longer valid,
    // such as a new play, another racecourse or a failed sale, disables it, which forces a new
    // lookup.
    Boton_Procesar->setEnabled(false);
    venta->addWidget(Command4, 7, 0);
    venta->addWidget(Boton_Procesar, 7, 3);

    // The authorisation frame, over the entry.
    Frame_Clave = marco(QStringLiteral("Frame_Clave"), Frame1);
    pintar(Frame_Clave, Qt::white);
    auto *clave = new QGridLayout(Frame_Clave);
    clave->addWidget(etiqueta(QStringLiteral("Label_Clave"),
                              QStringLiteral("INGRESE LA CLAVE DE AUTORIZACIÓN"), Frame_Clave),
                     0, 0, 1, 2);
    Text_Clave = new TextBox(QStringLiteral("Text_Clave"), Frame_Clave);
    Text_Clave->setEchoMode(QLineEdit::Password);
    // The property takes a character code; 42 is the asterisk.
    Text_Clave->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    clave->addWidget(Text_Clave, 1, 0, 1, 2);
    Label_cab = etiqueta(QStringLiteral("Label_cab"), QString(), Frame_Clave);
    Label_win = etiqueta(QStringLiteral("Label_win"), QString(), Frame_Clave);
    clave->addWidget(etiqueta(QStringLiteral("Label9"), QStringLiteral("Caballo:"), Frame_Clave),
                     2, 0);
    clave->addWidget(Label_cab, 2, 1);
    clave->addWidget(etiqueta(QStringLiteral("Label7"), QStringLiteral("Ganadores:"), Frame_Clave),
                     3, 0);
    clave->addWidget(Label_win, 3, 1);
    Frame_Clave->hide();
    principal->addWidget(Frame1, 2, 1);

    // The right-hand column.
    auto *derecha = new QVBoxLayout;
    // Each call appends its button to the column, so the order of the calls below is the order on
    // the screen from top to bottom.
    auto boton = [&](const char *nombre, const QString &texto, const QString &ayuda) {
        auto *b = new CommandButton(QLatin1String(nombre), texto, Frame_principal);
        b->setToolTip(ayuda);
        derecha->addWidget(b);
        return b;
    };
    boton_informacion = boton("boton_informacion", QStringLiteral("Venta"),
                              QStringLiteral("VENTA DE LA CARRERA"));
    boton_cobrar = boton("boton_cobrar", QStringLiteral("Cobrar"),
                         QStringLiteral("COBRAR UN BOLETO"));
    Boton_Buscar = boton("Boton_Buscar", QStringLiteral("Buscar"),
                         QStringLiteral("BUSCAR UN BOLETO"));
    boton_cuadrefinal = boton("boton_cuadrefinal", QStringLiteral("Reporte"),
                              QStringLiteral("REPORTE DEL DIA TAQUILLA"));
    boton_pantallacliente = boton("boton_pantallacliente", QStringLiteral("Pantalla"),
                                  QStringLiteral("PANTALLA CLIENTE"));
    boton_salir = boton("boton_salir", QStringLiteral("Salir"), QStringLiteral("SALIR"));
    derecha->addStretch();
    principal->addLayout(derecha, 2, 2);

    Label_Mensaje = etiqueta(QStringLiteral("Label_Mensaje"), QString(), Frame_principal);
    Label_Mensaje->setWordWrap(true);
    principal->addWidget(Label_Mensaje, 3, 1, 1, 2);
    Label_administrador = etiqueta(QStringLiteral("Label_administrador"),
                                   QStringLiteral("Admin: "), Frame_principal);
    Label_tecnico = etiqueta(QStringLiteral("Label_tecnico"), QStringLiteral("Técnico: "),
                             Frame_principal);
    principal->addWidget(Label_administrador, 5, 0, 1, 2);
    principal->addWidget(Label_tecnico, 5, 2);
    principal->setRowStretch(4, 1);

    // Frames shown on demand, over the others.
    Frame_Valores = marco(QStringLiteral("Frame_Valores"), Frame_principal);
    pintar(Frame_Valores, Qt::white);
    auto *tablero = new QGridLayout(Frame_Valores);
    tablero->addWidget(etiqueta(QStringLiteral("Frame_Valores_titulo"),
                                QStringLiteral("PROGRAMACIÓN DE LA CARRERA"), Frame_Valores),
                       0, 0, 1, 2);
    Label_Carrera = etiqueta(QStringLiteral("Label_Carrera"), QString(), Frame_Valores);
    Image2 = etiqueta(QStringLiteral("Image2"), QStringLiteral("X"), Frame_Valores);
    tablero->addWidget(Label_Carrera, 1, 0);
    tablero->addWidget(Image2, 0, 3);
    // Eight horses to a block, each with a number box and a name box side by side: i = 10 stands
    // in row 4, columns 2 and 3, and shows number 11.
    for (int i = 0; i < Caballos; ++i) {
        auto *n = new TextBox(indice("Text_NCaballo", i), Frame_Valores);
        n->setText(QString::number(i + 1));
        n->setReadOnly(true);
        auto *c = new TextBox(indice("Text_Caballo", i), Frame_Valores);
        c->setReadOnly(true);
        Text_NCaballo.append(n);
        Text_Caballo.append(c);
        tablero->addWidget(n, 2 + i % 8, (i / 8) * 2);
        tablero->addWidget(c, 2 + i % 8, (i / 8) * 2 + 1);
    }
    Frame_Valores->hide();

    Frame_venta = new FrameVentaCarrera(Frame_principal);
    pintar(Frame_venta, Qt::white);
    // Image1 and Listado are second names for controls that belong to Frame_venta; they are not
    // created or destroyed here.
    Image1 = Frame_venta->Image1;
    Listado = Frame_venta->Listado;
    // Given as a function and not as a text, so the panel gets the racecourse chosen at the time
    // it asks.
    Frame_venta->nombreHipodromo = [this] { return m_estado.Venta_hipodromo_nombre; };
    Frame_venta->hide();

    // Installs a QVBoxLayout with the title as its first item. The cast made further down on the
    // layout of Frame2 depends on that type.
    auto frameTitulado = [&](const char *nombre, const QString &titulo) {
        QFrame *f = marco(QLatin1String(nombre), Frame_principal);
        pintar(f, Qt::white);
        auto *l = new QVBoxLayout(f);
        l->addWidget(etiqueta(QLatin1String(nombre) + QStringLiteral("_titulo"), titulo, f));
        f->hide();
        return f;
    };
    Frame_CobroBoleto = new FrameCobroBoleto(Frame_principal);
    pintar(Frame_CobroBoleto, Qt::white);
    Frame_CobroBoleto->hide();
    Frame5 = new FrameVentasPagos(Frame_principal);
    pintar(Frame5, Qt::white);
    Frame5->hide();
    Frame_CuadreFinal = new FrameCuadreFinal(Frame_principal);
    pintar(Frame_CuadreFinal, Qt::white);
    Frame_CuadreFinal->hide();

    Frame2 = frameTitulado("Frame2", QStringLiteral("JUGADA REALIZADA"));
    auto *jugada = new QGridLayout;
    const QStringList titulos = {QStringLiteral("Carrera:"), QStringLiteral("Caballo:"),
                                 QStringLiteral("Monto en Ganadores:"),
                                 QStringLiteral("Monto en Bs:"), QStringLiteral("Nº Boleto")};
    for (int i = 0; i < titulos.size(); ++i) {
        jugada->addWidget(etiqueta(indice("Label_infotitulo", i), titulos[i], Frame2), i, 0);
        auto *v = etiqueta(indice("Label_info", i), QString(), Frame2);
        Label_info.append(v);
        jugada->addWidget(v, i, 1);
    }
    // Valid only because frameTitulado gave Frame2 a QVBoxLayout; with another layout class there,
    // this cast would be undefined behaviour.
    static_cast<QVBoxLayout *>(Frame2->layout())->addLayout(jugada);
    BtonCerrarFramVB = new CommandButton(QStringLiteral("BtonCerrarFramVB"),
                                         QStringLiteral("Cerrar"), Frame2);
    Frame2->layout()->addWidget(BtonCerrarFramVB);

    // Each of these shows only when it has something to say: the centre's message, the money unit,
    // a withdrawn horse or the client.
    for (QLabel *l : {Label_Mensaje, Label_tipomoneda, Label_Retirado, Label_cliente,
                      Label3_cliente})
        l->hide();
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);

    // Events.
    connect(Timer1, &Temporizador::Timer, this, &Form_Venta_WIN::Timer1_Timer);
    connect(Command4, &QPushButton::clicked, this, &Form_Venta_WIN::Command4_Click);
    connect(Boton_Procesar, &QPushButton::clicked, this, &Form_Venta_WIN::Boton_Procesar_Click);
    connect(Text_Monto, &QLineEdit::returnPressed, this, &Form_Venta_WIN::Text_Monto_Enter);
    // A corrected amount shows at once where the amount of the play is shown.
    connect(Text_Monto, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // An empty label means that no horse has been looked up and the unit value may not be
        // known yet, so typing the first amount shows nothing. Once an unreadable or refused
        // amount empties it, it stays empty until the next lookup.
        if (Label_Monto->text().isEmpty())
            return;
        if (const std::optional<Decimal> monto = regional::leerMonto(texto))
            mostrarMonto(*monto);
        else
            Label_Monto->clear();
    });
    connect(Text_caballo, &QLineEdit::returnPressed, this, &Form_Venta_WIN::Text_caballo_Enter);
    connect(Text_cliente, &QLineEdit::returnPressed, this, &Form_Venta_WIN::Text_cliente_Enter);
    connect(Text_Clave, &QLineEdit::returnPressed, this, &Form_Venta_WIN::Text_Clave_Enter);
    connect(mc_menu_opciones, &QAction::triggered, this,
            [this] { cambiarA(QStringLiteral("form_Venta_MC")); });
    connect(nv_menu_opciones, &QAction::triggered, this, &Form_Venta_WIN::nuevaJugadaMenu);
    // The client accounts screen opens beside the window, which stays as it is.
    connect(clientes_menu_opciones, &QAction::triggered, this,
            [] { pantallas::mostrar(QStringLiteral("Form_IngresoJugadas")); });
    // The argument is the unit kept in Venta_unidad and in the station's file: 0 sells in
    // Ganadores, 1 in money.
    connect(jmbs, &QAction::triggered, this, [this] { cambiarUnidad(0); });
    connect(jugadabsf, &QAction::triggered, this, [this] { cambiarUnidad(1); });
    connect(cobrar_menu_opciones, &QAction::triggered, this, &Form_Venta_WIN::abrirCobro);
    connect(boton_cobrar, &QPushButton::clicked, this, &Form_Venta_WIN::abrirCobro);
    // Leaving the payment frame goes back to the stake of the next play.
    connect(Frame_CobroBoleto, &FrameCobroBoleto::salir, this,
            [this] { Text_Monto->setFocus(Qt::OtherFocusReason); });
    connect(anular_boleto_menu, &QAction::triggered, this,
            &Form_Venta_WIN::anular_boleto_menu_Click);
    // The day summary: the button empties its race box, the menu entry leaves it as it was.
    connect(tpt_menu_opciones, &QAction::triggered, this,
            [this] { Frame_CuadreFinal->abrir(Frame_principal, false); });
    connect(boton_cuadrefinal, &QPushButton::clicked, this,
            [this] { Frame_CuadreFinal->abrir(Frame_principal, true); });
    connect(Frame_CuadreFinal, &FrameCuadreFinal::salir, this,
            [this] { Text_Monto->setFocus(Qt::OtherFocusReason); });
    connect(Boton_Buscar, &QPushButton::clicked, this,
            [this] { mostrarFrameEnPrincipal(Frame5, 7215, 4935); });
    connect(boton_informacion, &QPushButton::clicked, this, [this] {
        // The panel is shown before its list is read, so it is open even when the server does not
        // answer.
        mostrarFrameEnPrincipal(Frame_venta, 4335, 4935);
        Calcular_VentasCaballos();
    });
    connect(boton_pantallacliente, &QPushButton::clicked, this, [this] {
        // This panel has a fixed place inside Frame_principal instead of being centred, and
        // Cuadrar fills it once it is visible.
        Frame_Valores->setGeometry(twips(1560), twips(1200), twips(7695), twips(4335));
        Frame_Valores->show();
        Frame_Valores->raise();
        Cuadrar();
    });
    connect(boton_salir, &QPushButton::clicked, this, [this] { Unload(); });
    connect(new Pulsable(Image1), &Pulsable::Click, Frame_venta, &QWidget::hide);
    connect(new Pulsable(Image2), &Pulsable::Click, Frame_Valores, &QWidget::hide);
    // The last play's panel closes onto the amount of the next one.
    connect(BtonCerrarFramVB, &QPushButton::clicked, this, [this] {
        Frame2->hide();
        Text_Monto->setFocus(Qt::OtherFocusReason);
    });
    // Escape closes the panel on top as its close button does; the authorisation code that
    // was being asked is dropped with its panel.
    new DentroAlCambiar(Frame_Clave);
    emergente(Frame_Clave, [this] {
        Text_Clave->clear();
        m_pendiente.reset();
        Frame_Clave->hide();
    });
    emergente(Frame_Valores, [this] { Frame_Valores->hide(); });
    emergente(Frame_venta, [this] { Frame_venta->hide(); });
    // Goes through the panel's own close button instead of hiding it, so whatever that button does
    // on leaving also happens on Escape. For Frame2 that is putting the focus back on the amount.
    emergente(Frame_CobroBoleto, [this] { Frame_CobroBoleto->Bto_SalirFCB->click(); });
    emergente(Frame5, [this] { Frame5->Command20->click(); });
    emergente(Frame_CuadreFinal, [this] { Frame_CuadreFinal->Bton_SalirFEV->click(); });
    emergente(Frame2, [this] { BtonCerrarFramVB->click(); });
}

// Creates the seller object at first use and gives it the session's connection and context on
// every call, because either may have changed since the last one. The reference is good until
// Form_Load resets m_venta.
VentaGanadores &Form_Venta_WIN::venta()
{
    if (!m_venta)
        m_venta = std::make_unique<VentaGanadores>(Sesion::actual().Conexion_Servidor,
                                                   ContextoVenta::deSesion());
    m_venta->setConexion(Sesion::actual().Conexion_Servidor);
    m_venta->setContexto(ContextoVenta::deSesion());
    return *m_venta;
}


// Called from the catch blocks. The step that failed is not repeated; the next action or tick runs
// on whatever connection the session then has.
void Form_Venta_WIN::reconectar()
{
    Sesion::actual().Conectar_Servidor();
}

// The single source of the path, so the file that Form_Load reads is the one that cambiarUnidad
// writes.
QString Form_Venta_WIN::rutaMD1()
{
    return QDir(Ajustes::instancia().texto(QStringLiteral("estacion/carpeta")))
        .filePath(QStringLiteral("MD1.bin"));
}

// The client comes before the amount where the group works with clients; elsewhere its box is
// hidden and the play starts with the amount.
void Form_Venta_WIN::enfocarEntrada()
{
    if (m_estado.Venta_con_cliente)
        Text_cliente->setFocus(Qt::OtherFocusReason);
    else
        Text_Monto->setFocus(Qt::OtherFocusReason);
}

void Form_Venta_WIN::Form_Load()
{
    Sesion &s = Sesion::actual();
    // The same window object can be loaded again, so everything kept from earlier use goes first.
    // Dropping m_pendiente means that a play left waiting for its code cannot be authorised after
    // a reload.
    m_estado = Estado();
    m_venta.reset();
    m_pendiente.reset();
    // A sale window fills the screen, however it is opened.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Set again because a failed tick may have left the interval at 50 s.
    Timer1->setInterval(10000);
    // Started before the server is read: if the load fails below, the ticks still run and bring
    // the administrators' numbers, the race and the message later.
    Timer1->setEnabled(true);
    try {
        // 1. The configuration, this PC's MAC address.
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        // Kept in the session and not in m_estado, because the whole window asks it there. Two
        // values are told apart: 0 for the current race of the configuration and 3 for one button
        // per racecourse; some tests only ask whether it is 0.
        s.Config_modoventa = cfg.modoventa;
        m_estado.Venta_mac = red::Obtener_Mac();

        // 2. Racecourse mode: one button per active racecourse, the last one chosen.
        if (s.Config_modoventa == 3) {
            FrameCarreras->show();
            const QList<consultas::Hipodromo> lista = consultas::hipodromosActivos(servidor());
            // Checked before any button is touched. The loop would index past the buttons with a
            // longer list, and an empty one has no last racecourse to choose; both end in the
            // catch as a failed load.
            if (lista.isEmpty() || lista.size() > Hipodromos)
                throw std::out_of_range("hipódromos activos");
            for (int n = 0; n < lista.size(); ++n) {
                Bton_Hipodromos[n]->setText(lista[n].nombre);
                // The id travels with the button, and Bton_Hipodromos_Click reads it back from
                // this property.
                Bton_Hipodromos[n]->setProperty("tag", lista[n].id);
                Bton_Hipodromos[n]->show();
            }
            QPushButton *ultimo = Bton_Hipodromos[lista.size() - 1];
            pintar(ultimo, colores::Amarillo);
            m_estado.Venta_hipodromo_nombre = ultimo->text();
            m_estado.Venta_hipodromo = lista.last().id;
        }

        // 3 to 5.
        Label_administrador->setText(QStringLiteral("Admin: ") + cfg.nuAdministrador);
        Label_tecnico->setText(QStringLiteral("Técnico: ") + cfg.nuTecnico);
        // Decides more than the visibility of the box: enfocarEntrada puts the focus on the client
        // or on the amount by this flag.
        m_estado.Venta_con_cliente = s.Grupo_clientes == 1;
        Text_cliente->setVisible(m_estado.Venta_con_cliente);
        Label3_cliente->setVisible(m_estado.Venta_con_cliente);
        anular_boleto_menu->setVisible(s.Grupo_anular_boleto_win == 1);
        mc_menu_opciones->setVisible(menu_principal::pantallaPermitida(
            QStringLiteral("form_Venta_MC")));

        // 6. The sale unit of this station.
        // A station without the file (a new PC) or with an unreadable one sells in units, and
        // the load goes on: the dollar centre's settings below must apply all the same.
        QFile md1(rutaMD1());
        int unidad = 0;
        if (md1.open(QIODevice::ReadOnly)) {
            bool ok = false;
            // Trimming removes the line end that cambiarUnidad writes, so "1\r\n" reads as 1. Text
            // that is no number leaves ok false and the unit at 0.
            unidad = QString::fromLatin1(md1.readLine()).trimmed().toInt(&ok);
            if (!ok)
                unidad = 0;
        }
        m_estado.Venta_unidad = unidad;
        if (unidad == 1)
            Label_tipomoneda->show();

        // 7. A dollar centre sells in money.
        if (s.Grupo_mascara == 1) {
            for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame1),
                               static_cast<QWidget *>(Label_administrador),
                               static_cast<QWidget *>(Label_tecnico),
                               static_cast<QWidget *>(FrameCarreras),
                               static_cast<QWidget *>(Label23)})
                pintar(w, colores::VerdeDolar);
            // With both unit entries hidden, cambiarUnidad refuses to run, so a dollar centre
            // cannot leave unit 1.
            jmbs->setVisible(false);
            jugadabsf->setText(QStringLiteral("Jugada en $"));
            jugadabsf->setVisible(false);
            // Replaces the unit read from the station's file for this window only; the file itself
            // is not rewritten.
            m_estado.Venta_unidad = 1;
            Label_tipomoneda->setText(QStringLiteral("$"));
            Label_tipomoneda->show();
        } else {
            Label_tipomoneda->setText(QStringLiteral("BS"));
        }

        // 8, 9.
        Centrar_Frame(Frame_principal);
        Label_Barner->setText(QStringLiteral("CENTRO HÍPICO") + QStringLiteral(" ") + s.Sesion_ch
                              + QStringLiteral(" ") + QStringLiteral("::.. GANADORES ..::"));
    } catch (const std::exception &) {
        // Steps after the one that failed are not done, so permissions, unit or colours may still
        // be those set before the load. The seller gets the focus and the timer goes on.
        reconectar();
        enfocarEntrada();
        return;
    }
    // In current-race mode the racecourse and the race come from the timer; run it once now,
    // so the window sells from the moment it opens instead of after its first tick.
    if (Sesion::actual().Config_modoventa == 0)
        Timer1_Timer();
    // The seller types the play as soon as the window shows.
    enfocarEntrada();
}

bool Form_Venta_WIN::Form_Unload()
{
    // The ticks end before the main window gets its own timer, toolbar and caption back.
    Timer1->setEnabled(false);
    menu_principal::restaurar(menu_principal::Restaurar::Timer | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

// Any value other than 1 counts as closed. An open race does not enable Procesar, because that
// needs a horse looked up; a closed one disables it at once, so a race that closes while a play is
// being typed stops it at the next tick.
void Form_Venta_WIN::fijarEstadoCarrera(int ventaGanadores, int carrera)
{
    if (ventaGanadores == 1) {
        Label_estado->setText(QString());
        pintar(Label_estado, colores::Azul);
        Text_carrera->setText(QString::number(carrera));
    } else {
        Label_estado->setText(QStringLiteral("CERRADO"));
        pintar(Label_estado, colores::Rojo);
        Text_carrera->clear();
        Boton_Procesar->setEnabled(false);
    }
}

// Refreshes what other stations may have changed. With mode 0 the race and racecourse are taken
// from the configuration on each tick; in the other modes only the colours and numbers of the race
// column change, and the race box is left alone.
void Form_Venta_WIN::Timer1_Timer()
{
    try {
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        Label_administrador->setText(QStringLiteral("Admin: ") + cfg.nuAdministrador);
        Label_tecnico->setText(QStringLiteral("Técnico: ") + cfg.nuTecnico);
        if (Sesion::actual().Config_modoventa != 0) {
            MostrarCC();
        } else {
            m_estado.Venta_hipodromo = cfg.idHipodromo;
            fijarEstadoCarrera(cfg.ventaGanadores, cfg.carrera);
        }
        // An empty message hides the label, so a message withdrawn by the administration
        // disappears at the next tick.
        Label_Mensaje->setText(cfg.mensajetaq);
        Label_Mensaje->setVisible(!cfg.mensajetaq.isEmpty());
    } catch (const std::exception &) {
        // A failed tick: the next ones come every 50 s until the window is loaded again.
        Timer1->setInterval(50000);
        reconectar();
    }
}

void Form_Venta_WIN::Bton_Hipodromos_Click(int i)
{
    // Every button goes back to the plain colour before the chosen one is painted, so there is no
    // need to remember which was chosen before.
    for (QPushButton *b : std::as_const(Bton_Hipodromos))
        pintar(b, colores::Celeste);
    pintar(Bton_Hipodromos[i], colores::Amarillo);
    m_estado.Venta_hipodromo = Bton_Hipodromos[i]->property("tag").toInt();
    m_estado.Venta_hipodromo_nombre = Bton_Hipodromos[i]->text();
    // A horse already looked up belongs to the previous racecourse; the seller has to enter it
    // again before the play can be processed.
    Boton_Procesar->setEnabled(false);
    enfocarEntrada();
    try {
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        const int carrera = consultas::primeraCarreraAbierta(servidor(), cfg.fecha,
                                                             m_estado.Venta_hipodromo);
        // A result of 0 or less means that no race of this racecourse is open, and the box is left
        // empty instead of showing a zero.
        Text_carrera->setText(carrera > 0 ? QString::number(carrera) : QString());
        MostrarCC();
    } catch (const std::exception &) {
        // The race box keeps what it had; the next tick tries the column again.
    }
}

// Paints the column for the racecourse in m_estado. It catches nothing itself: the timer answers
// an error by slowing down and reconnecting, a racecourse button by ignoring it.
void Form_Venta_WIN::MostrarCC()
{
    const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
    const QList<consultas::EstadoCarrera> lista
        = consultas::columnaCarreras(servidor(), cfg.fecha, m_estado.Venta_hipodromo);
    // With no races the column keeps what it shows.
    if (lista.isEmpty())
        return;
    for (int k = 0; k < Carreras; ++k) {
        const bool hay = k < lista.size();
        if (hay) {
            LabelCarreras[k]->setText(QString::number(lista[k].carrera));
            // Only a venta of 0 is painted as closed; any other value gets the open colour.
            pintar(Frame_Gan[k], lista[k].venta == 0 ? colores::RojoOscuro : colores::Verde);
        }
        // Runs for every cell and not only for the filled ones, so cells left over from a longer
        // day disappear: after 12 races, a list of 9 hides cells 9 to 11.
        LabelCarreras[k]->setVisible(hay);
        Frame_Gan[k]->setVisible(hay);
    }
    // Thrown only after the loop, so the races that fit are already on the screen when the caller
    // handles the error.
    if (lista.size() > Carreras)
        throw std::out_of_range("más de 21 carreras");
}

void Form_Venta_WIN::Limpiar_tablas()
{
    for (TextBox *t : std::as_const(Text_Caballo))
        t->clear();
}

void Form_Venta_WIN::Cuadrar()
{
    try {
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        // The names are cleared after the first read has succeeded, so a server that does not
        // answer leaves the old board. Short lists then leave no names of the previous race.
        Limpiar_tablas();
        int carrera = 0;
        if (Sesion::actual().Config_modoventa != 0) {
            carrera = numeroDeCaja(Text_carrera->text());
        } else {
            carrera = cfg.carrera;
            m_estado.Venta_hipodromo = cfg.idHipodromo;
        }
        Label_Carrera->setText(QStringLiteral("C:  ") + QString::number(carrera));
        const QStringList caballos = consultas::tableroCarrera(servidor(), cfg.fecha, carrera,
                                                               m_estado.Venta_hipodromo);
        // Name k goes beside the fixed number k + 1, so the list's order decides the number a
        // horse is shown with. The second limit keeps a longer list inside the boxes.
        for (int k = 0; k < caballos.size() && k < Caballos; ++k)
            Text_Caballo[k]->setText(caballos[k]);
        // As in MostrarCC, the rows that fit are filled first and the excess is reported
        // afterwards.
        if (caballos.size() > Caballos)
            throw std::out_of_range("más de 16 caballos");
    } catch (const std::exception &) {
        reconectar();
    }
}

// Empties the play after a sale without asking the server anything. The race box and the client's
// name label are not touched; venta_Vendido hides that label itself once the ticket is printed.
void Form_Venta_WIN::LIMPIAR()
{
    Text_cliente->clear();
    Text_caballo->clear();
    Text_Monto->clear();
    Label_Monto->clear();
    Label_caballo->clear();
    Text_Monto->setFocus(Qt::OtherFocusReason);
    Label_Retirado->hide();
    m_estado.Venta_tipo_cliente = 0;
    Boton_Procesar->setEnabled(false);
}

void Form_Venta_WIN::Command4_Click()
{
    try {
        // Read before anything changes, so without the server the play on the screen stays whole.
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        Boton_Procesar->setEnabled(false);
        enfocarEntrada();
        Label_cliente->hide();
        Label_Mensaje->setText(cfg.mensajetaq);
        Label_Mensaje->setVisible(!cfg.mensajetaq.isEmpty());
        QString carrera;
        if (Sesion::actual().Config_modoventa != 0) {
            const int c = consultas::primeraCarreraAbierta(servidor(), cfg.fecha,
                                                           m_estado.Venta_hipodromo);
            if (c > 0)
                carrera = QString::number(c);
        } else {
            carrera = QString::number(cfg.carrera);
            m_estado.Venta_hipodromo = cfg.idHipodromo;
            // When the lookup finds no name the previous one stays, since this name is what the
            // ticket and the sales panel show.
            if (const auto nombre = taquilla::consultas::nombreHipodromo(servidor(), cfg.idHipodromo))
                m_estado.Venta_hipodromo_nombre = *nombre;
            fijarEstadoCarrera(cfg.ventaGanadores, cfg.carrera);
        }
        Text_carrera->setText(carrera);
        // The typed boxes are emptied last: an error while the race was being looked for leaves
        // them filled.
        Text_cliente->clear();
        Text_caballo->clear();
        Text_Monto->clear();
        Label_caballo->clear();
        Label_Monto->clear();
        Label_Retirado->hide();
        m_estado.Venta_tipo_cliente = 0;
    } catch (const std::exception &) {
        // The new play stops silently.
    }
}

// Besides emptying the play, it closes the payment, sales, search and report panels, which
// Command4_Click leaves open. The configuration is read first, so an error changes nothing on the
// screen.
void Form_Venta_WIN::nuevaJugadaMenu()
{
    try {
        const consultas::ConfigVentana cfg = consultas::configVentana(servidor());
        Text_carrera->setText(QString::number(cfg.carrera));
        Text_cliente->clear();
        Text_caballo->clear();
        Text_Monto->clear();
        Label_cliente->hide();
        m_estado.Venta_tipo_cliente = 0;
        Frame_CobroBoleto->hide();
        for (QWidget *f : std::initializer_list<QWidget *>{Frame_venta, Frame5,
                                                          Frame_CuadreFinal})
            f->hide();
        Text_Monto->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception &) {
        reconectar();
    }
}

void Form_Venta_WIN::abrirCobro()
{
    // The code box, the message and the amount stay as they were when it was closed.
    Frame_CobroBoleto->abrir(Frame_principal);
}

void Form_Venta_WIN::anular_boleto_menu_Click()
{
    // Only a centre that allows cancellations at the window sees the entry; an entry that is
    // hidden or disabled does nothing, also when it is triggered from code.
    if (!anular_boleto_menu->isVisible() || !anular_boleto_menu->isEnabled())
        return;
    anularBoletoInteractivo(this, Label_Espera);
}

void Form_Venta_WIN::cambiarUnidad(int unidad)
{
    // The visible entry is the permission to change the unit. A dollar centre has both hidden, and
    // the test holds even if the method is reached in another way.
    QAction *entrada = unidad == 1 ? jugadabsf : jmbs;
    if (!entrada->isVisible())
        return;
    const QString pregunta
        = unidad == 1
              ? QStringLiteral(" ¿Esta usted seguro de querer cambiar la unidad de venta a "
                               "BOLIVARES?")
              : QStringLiteral(" ¿Esta usted seguro de querer cambiar la unidad de venta a "
                               "GANADORES?");
    if (dialogos::MsgBox(pregunta, Botones::SiNo, QStringLiteral("Confirmar el Cambio"),
                         Icono::Pregunta, dialogos::PorDefectoSi)
        != dialogos::Respuesta::Si)
        return;
    // The window changes unit before the file is written, so the choice counts for the next plays
    // even when it cannot be saved. In that case the success message does not appear.
    m_estado.Venta_unidad = unidad;
    Label_tipomoneda->setVisible(unidad == 1);
    // A play already looked up shows what it is worth in the new unit, which the sale takes.
    m_estado.Venta_valor_unidad = unidad == 0 ? m_estado.Venta_valor_ganador : Decimal(1);
    // A filled label means that a play has been looked up. Its amount is kept as typed and its
    // worth worked out again, because the same figure means something else in the other unit.
    if (!Label_Monto->text().isEmpty()) {
        if (const std::optional<Decimal> monto = regional::leerMonto(Text_Monto->text()))
            mostrarMonto(*monto);
        else
            Label_Monto->clear();
    }
    Text_Monto->setFocus(Qt::OtherFocusReason);
    // Opening a file does not create its folder, which a new station may not have.
    QDir().mkpath(QFileInfo(rutaMD1()).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a write cut
    // short leaves the previous unit readable.
    QSaveFile md1(rutaMD1());
    if (!md1.open(QIODevice::WriteOnly))
        return;
    md1.write(QByteArray::number(unidad) + "\r\n");
    if (!md1.commit())
        return;
    dialogos::MsgBox(QStringLiteral(" Los cambios se hicierón con exíto"), Botones::Aceptar,
                     QStringLiteral("Parametros de Venta"), Icono::Informacion);
}

// The Macuare sale window (F2), maximised; this one hides and keeps its state.
void Form_Venta_WIN::cambiarA(const QString &pantalla)
{
    // Only a window that the main window offers to the level.
    if (!menu_principal::pantallaPermitida(pantalla))
        return;
    Hide();
    // mostrar can return null, in which case there is no window to maximise.
    if (Formulario *f = pantallas::mostrar(pantalla))
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
    // The window is hidden by now; the state applies when it is shown again, so it comes back
    // maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Form_Venta_WIN::mostrarFrameEnPrincipal(QWidget *frame, int anchoTwips, int altoTwips)
{
    // The size has to be set before centring, which works from it. Raising comes last because the
    // panel shares its parent with the controls that it must cover.
    tamanoTwips(frame, anchoTwips, altoTwips);
    Centrar_FrameEnFrame(frame, Frame_principal);
    frame->show();
    frame->raise();
}

void Form_Venta_WIN::Calcular_VentasCaballos()
{
    try {
        odbc::Conexion &cn = servidor();
        const listados::ConfigListados cfg = listados::leerConfig(cn);
        // Current-race mode keeps this value from the configuration; racecourse mode replaces it
        // with the race box.
        int carrera = cfg.carrera;
        if (Sesion::actual().Config_modoventa != 0) {
            // Racecourse mode sells the race of the race box. Tickets carry no racecourse:
            // the same race number of every racecourse of the day counts together.
            carrera = listados::numeroInicial(Text_carrera->text());
        } else {
            m_estado.Venta_hipodromo = cfg.idHipodromo;
            Label_Carrera->setText(QStringLiteral("C:  ") + QString::number(carrera));
        }
        Frame_venta->listarCarrera(cn, cfg, carrera);
    } catch (const std::exception &) {
        // The list keeps what it showed.
        reconectar();
    }
}

// The amount of the play in money, as the sale will take it; an amount the sale refuses
// shows no figure.
void Form_Venta_WIN::mostrarMonto(const Decimal &monto)
{
    const std::optional<Decimal> dinero = montoEnDinero(monto, m_estado.Venta_valor_unidad);
    // Two tests, because a money sale needs both: the amount must give a valid sum, and that sum
    // must also convert into units at the value of one Ganador. In units the first test is enough.
    if (!dinero
        || (m_estado.Venta_unidad == 1
            && !unidadesDeDinero(*dinero, m_estado.Venta_valor_ganador))) {
        Label_Monto->clear();
        return;
    }
    // Changed only after both tests, so a refused amount empties the label but leaves the last
    // accepted sum in the state.
    m_estado.Venta_monto = *dinero;
    Label_Monto->setText(
        regional::montoSegunMascara(m_estado.Venta_monto, Sesion::actual().Grupo_mascara));
}

void Form_Venta_WIN::Text_Monto_Enter()
{
    // Looks only for an empty box. Whether the amount can be read is decided when the horse is
    // entered, with the unit value at hand.
    if (Text_Monto->text().isEmpty())
        return;
    Text_caballo->setEnabled(true);
    Text_caballo->setFocus(Qt::OtherFocusReason);
}

// Turns the typed horse into a play that can be processed. It reads the configuration, values the
// amount, finds the horse's row, stores it in m_estado and only then decides on the button. Each
// Enter repeats all of it, so a change of value, withdrawal or closing made meanwhile is seen.
void Form_Venta_WIN::Text_caballo_Enter()
{
    // The name shown belongs to the horse found now, never to the previous one.
    Label_caballo->clear();
    // Empty, zero and unreadable text all arrive as 0 and end here, before the server is asked.
    const int caballo = numeroDeCaja(Text_caballo->text());
    if (caballo <= 0)
        return;
    try {
        const Sesion &s = Sesion::actual();
        const ConfigVenta cfg = ConfigVenta::leer(servidor());
        m_estado.Venta_tipo_cupo = cfg.tipoDeCupo;
        const int carrera = s.Config_modoventa != 0 ? numeroDeCaja(Text_carrera->text())
                                                    : cfg.carrera;
        const std::optional<Decimal> monto = regional::leerMonto(Text_Monto->text());
        if (!monto)
            return;
        // Both values must be in the state before mostrarMonto runs, since it works from them. In
        // money one unit is worth 1, so the amount is taken as it stands.
        m_estado.Venta_valor_unidad = m_estado.Venta_unidad == 0 ? cfg.valorGanador : Decimal(1);
        m_estado.Venta_valor_ganador = cfg.valorGanador;
        mostrarMonto(*monto);
        const std::optional<FilaCaballo> fila
            = venta().buscarCaballo(cfg.fecha, carrera, caballo, m_estado.Venta_hipodromo);
        // An unknown horse keeps the focus in its box for a correction, with the button disabled
        // in case an earlier horse had enabled it.
        if (!fila) {
            Boton_Procesar->setEnabled(false);
            Text_caballo->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_estado.Venta_caballo = fila->caballo;
        m_estado.Venta_retirado = fila->retirado;
        m_estado.Venta_apuesta_max = fila->apuestaMaxWin;
        m_estado.Venta_estado = fila->estado;
        // In racecourse mode the horse's row tells whether its race is still on sale; other modes
        // do not test it here.
        if (s.Config_modoventa == 3 && fila->venta == 0) {
            dialogos::MsgBox(
                QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA"),
                Botones::Aceptar, QStringLiteral("Validación del Sistema"), Icono::Critico);
            Boton_Procesar->setEnabled(false);
        } else {
            Boton_Procesar->setEnabled(true);
            Boton_Procesar->setFocus(Qt::OtherFocusReason);
        }
        Label_caballo->setText(m_estado.Venta_caballo);
        // Comes after the button was enabled above and must stay after it: a withdrawn horse in an
        // open race passes the first test and is stopped only by this one.
        if (m_estado.Venta_retirado == 1) {
            Label_Retirado->show();
            Boton_Procesar->setEnabled(false);
            Text_caballo->setFocus(Qt::OtherFocusReason);
        } else {
            Label_Retirado->hide();
        }
    } catch (const std::exception &e) {
        // Said as the sale says it: a play whose horse was never looked up is not sold on.
        const auto *bd = dynamic_cast<const odbc::ErrorBD *>(&e);
        // The cast gives null for an error that did not come from the database. Only a timeout or
        // a lost or absent connection gets the text about the server; the rest get the general
        // one.
        const bool sinServidor = bd
                                 && (bd->esTiempoAgotado() || bd->esConexionPerdida()
                                     || bd->esSinConexion());
        falloVenta(sinServidor ? textoSinRespuesta() : QString());
    }
}

void Form_Venta_WIN::Text_cliente_Enter()
{
    const QString codigo = Text_cliente->text();
    if (codigo.isEmpty())
        return;
    try {
        const std::optional<Cliente> c = venta().buscarCliente(codigo);
        // Name and type are taken before the status is judged, so a client with estatus 0 still
        // shows its name behind the message.
        if (c) {
            Label_cliente->setText(c->cliente);
            Label_cliente->show();
            m_estado.Venta_tipo_cliente = c->tipoCliente;
        }
        // An unknown client and one with status 0 get the same answer, and the focus returns to
        // the client's box.
        if (!c || c->estatus == QLatin1String("0")) {
            dialogos::MsgBox(QStringLiteral("El Cliente no existe, hablar con administración"),
                             Botones::Aceptar, QStringLiteral("Alerta"), Icono::Critico);
            Text_cliente->setFocus(Qt::OtherFocusReason);
        } else {
            Text_Monto->setFocus(Qt::OtherFocusReason);
        }
    } catch (const std::exception &) {
        reconectar();
    }
}

// An empty text stands for the general message. Disabling the button forces the horse to be looked
// up again before another attempt.
void Form_Venta_WIN::falloVenta(const QString &texto)
{
    dialogos::MsgBox(texto.isEmpty() ? QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE NUEVAMENTE ")
                                     : texto,
                     Botones::Aceptar, QStringLiteral("VERIFICACION DE LA CONEXION"),
                     Icono::Critico);
    enfocarEntrada();
    Boton_Procesar->setEnabled(false);
}

// A sale whose commit answer was lost is what the server says it is: the window asks it
// (for a bounded time, showing that it checks) before it answers the seller. Returns the
// message to show when the sale failed; a ticket of unknown outcome is named, so that it is
// checked before the play is sold again.
QString Form_Venta_WIN::resolverVenta(ResultadoVenta &r)
{
    // Changes r as well as returning a text, so callers must run it before they look at r.tipo. A
    // sale that did not fail passes through unchanged with an empty text.
    if (r.tipo != ResultadoVenta::Tipo::Fallo)
        return {};
    // Without incierto the failure is certain and nothing has to be asked: either the server did
    // not answer or, with an empty text, falloVenta shows its general message.
    if (!r.incierto)
        return r.sinRespuesta ? textoSinRespuesta() : QString();
    VentaGanadores &v = venta();
    const BoletoVendido b = r.boleto;
    const odbc::Desenlace d = verificarDesenlace(Label_Espera, [&](odbc::Conexion &) {
        // The connection is handed over at each question, since the session may hold a new one
        // since the sale failed.
        v.setConexion(Sesion::actual().Conexion_Servidor);
        return v.confirmado(b.numero, b.codigo);
    });
    switch (d) {
    case odbc::Desenlace::Hecho:
        // The ticket is in the database after all: turning the result into a sale makes the caller
        // print it like any other.
        r.tipo = ResultadoVenta::Tipo::Vendido;
        return {};
    case odbc::Desenlace::NoHecho:
        // The ticket was not recorded, so the play may be sold again and the seller only hears
        // that the server did not answer.
        return textoSinRespuesta();
    case odbc::Desenlace::Desconocido:
        break;
    }
    return QStringLiteral("NO SE PUDO CONFIRMAR LA VENTA DEL BOLETO ") + b.codigo
           + QStringLiteral(", VERIFIQUELO ANTES DE VENDER LA JUGADA DE NUEVO");
}

void Form_Venta_WIN::Boton_Procesar_Click()
{
    // The boxes are taken as they read now, not as they were when the horse was looked up. An
    // amount corrected in between goes into the sale.
    Jugada j;
    j.carrera = Text_carrera->text();
    j.caballo = Text_caballo->text();
    j.monto = Text_Monto->text();
    j.cliente = Text_cliente->text();
    j.unidad = m_estado.Venta_unidad;
    j.hipodromo = m_estado.Venta_hipodromo;
    j.tipoCliente = m_estado.Venta_tipo_cliente;
    j.mac = m_estado.Venta_mac;
    // A new attempt replaces any play still waiting for its code; only the latest one can be
    // authorised.
    m_pendiente.reset();

    // A client's play records the PC's public address, asked only while the play is being
    // recorded (a refused play or one waiting for the authorisation code asks nothing), at
    // most once, and for at most the wait of each echo service.
    std::optional<QString> ip;
    // The first answer is kept in ip, even an empty one, so a second request does not ask the
    // services again. Since ip is captured by reference, the function must not be used after this
    // handler returns.
    j.pedirIpPublica = [&ip] {
        if (!ip)
            ip = red::ipPublica(red::serviciosIp());
        return *ip;
    };

    VentaGanadores &v = venta();
    ResultadoVenta r = conEspera(Label_Espera, [&] { return v.vender(j); });
    // Has to come before every test of r.tipo, because it can turn a failure into a sale.
    const QString textoFallo = resolverVenta(r);
    // A failed sale leaves the racecourse as it was; a sale or a refusal takes the one the result
    // reports.
    if (r.tipo != ResultadoVenta::Tipo::Fallo)
        m_estado.Venta_hipodromo = r.hipodromo;
    // The sale read the horse's row again, and that row is newer than the one from the lookup. A
    // result without a horse leaves the stored data alone.
    if (r.caballo) {
        m_estado.Venta_caballo = r.caballo->caballo;
        m_estado.Venta_retirado = r.caballo->retirado;
        m_estado.Venta_estado = r.caballo->estado;
        m_estado.Venta_apuesta_max = r.caballo->apuestaMaxWin;
    }

    switch (r.tipo) {
    case ResultadoVenta::Tipo::Rechazado:
        dialogos::MsgBox(r.rechazo.texto, Botones::Aceptar, r.rechazo.titulo, Icono::Critico);
        // The refusal names the box to correct. Ninguno leaves the focus where it is.
        switch (r.rechazo.foco) {
        case Foco::Monto:
            Text_Monto->setFocus(Qt::OtherFocusReason);
            break;
        case Foco::Caballo:
            Text_caballo->setFocus(Qt::OtherFocusReason);
            break;
        case Foco::Cliente:
            Text_cliente->setFocus(Qt::OtherFocusReason);
            break;
        case Foco::Ninguno:
            break;
        }
        break;
    case ResultadoVenta::Tipo::PedirClave:
        m_pendiente = r.pendiente;
        // The racecourse can change while the code is being typed, so its name is kept with the
        // play and printed on the authorised ticket.
        m_pendienteHipodromo = m_estado.Venta_hipodromo_nombre;
        Frame_Clave->show();
        MostrarFrameClave();
        Label_win->setText(regional::texto(r.pendiente.unidades));
        Label_cab->setText(QString::number(r.pendiente.caballo));
        Text_Clave->setFocus(Qt::OtherFocusReason);
        break;
    case ResultadoVenta::Tipo::Fallo:
        falloVenta(textoFallo);
        break;
    case ResultadoVenta::Tipo::Vendido:
        venta_Vendido(r.boleto, false);
        break;
    }
    // No echo service answered while the play was recorded: the sale is finished, then the
    // window says so and closes.
    if (ip && ip->isEmpty()) {
        red::avisarSinInternet();
        Unload();
    }
}

// Finishes a sale that is already recorded: whatever goes wrong here concerns the paper and not
// the ticket. With autorizada the summary panel is skipped and the name kept with the waiting play
// is printed.
void Form_Venta_WIN::venta_Vendido(const BoletoVendido &b, bool autorizada)
{
    const Sesion &s = Sesion::actual();
    // Comes first because it puts the focus on the amount; the summary below then moves it to its
    // close button, so Enter or Escape leads on to the next play.
    LIMPIAR();
    if (!autorizada && s.Grupo_verboletostaq != 0) {
        Frame2->setGeometry(twips(3120), twips(600), twips(4935), twips(5535));
        // The figures come from the recorded ticket, as the boxes have just been emptied.
        Label_info[0]->setText(QString::number(b.datos.carrera));
        Label_info[1]->setText(QString::number(b.datos.caballo));
        Label_info[2]->setText(regional::texto(b.datos.unidades));
        Label_info[3]->setText(regional::texto(b.datos.dinero));
        Label_info[4]->setText(b.codigo);
        Frame2->show();
        Frame2->raise();
        BtonCerrarFramVB->setFocus(Qt::OtherFocusReason);
    }
    taquilla::PapelVenta papel = taquilla::PapelVenta::deSesion(
        b.datos.config.impresionDatos, b.datos.config.empresa, b.datos.config.rif,
        autorizada ? m_pendienteHipodromo : m_estado.Venta_hipodromo_nombre);
    // The days the ticket says it stays payable are those its payment applies: the centre's
    // as the server holds them now.
    if (autorizada) {
        try {
            // Asks the server because the session's copy may be older than a change in the
            // centre's settings. If the read fails, papel keeps the value it was created with.
            papel.duracionboletos = taquilla::TaquillaCobro::deSesion(servidor()).duracionboletos;
        } catch (const std::exception &) {
            // The session's copy.
        }
    }
    // A failed printout leaves the ticket recorded, and says so.
    avisarSiNoSeImprimio(
        imprimirSegunCanal(
            [&] { return autorizada ? ticketAutorizadoCrudo(b, papel) : ticketCrudo(b, papel); },
            [&] {
                return autorizada ? ticketAutorizadoGrafico(b, papel) : ticketGrafico(b, papel);
            }),
        QStringLiteral("EL BOLETO ") + b.codigo
            + QStringLiteral(" QUEDO REGISTRADO PERO NO SE PUDO IMPRIMIR"));
    Label_cliente->hide();
    Boton_Procesar->setEnabled(false);
    // The horse's name is dropped at the very end, when the printing is over.
    m_estado.Venta_caballo.clear();
}

// Gives the panel its full size first and then lets dentroDelContenedor fit it into the entry
// frame, so a reduction made for a small window does not carry over to the next showing.
void Form_Venta_WIN::MostrarFrameClave()
{
    Frame_Clave->setGeometry(0, 0, twips(7815), twips(4455));
    dentroDelContenedor(Frame_Clave);
    Frame_Clave->raise();
}

void Form_Venta_WIN::Text_Clave_Enter()
{
    // Hidden before anything else because the panel lies over the entry frame, where the waiting
    // text appears.
    Frame_Clave->hide();
    // With no play waiting there is nothing to authorise, so the code is refused without being
    // compared.
    if (!m_pendiente) {
        dialogos::MsgBox(QStringLiteral("La Clave Fue Incorrecta"), Botones::Aceptar,
                         QStringLiteral("Permiso de Venta Negado"), Icono::Critico);
        return;
    }
    VentaGanadores &v = venta();
    const QString clave = Text_Clave->text();
    // A copy, so that nothing that resets m_pendiente can change the play while it is being
    // authorised.
    const DatosBoleto pendiente = *m_pendiente;
    ResultadoVenta r = conEspera(Label_Espera, [&] { return v.autorizar(clave, pendiente); });
    // Settles an uncertain outcome before the switch, so an authorised ticket that was recorded in
    // spite of a lost answer is printed too.
    const QString textoFallo = resolverVenta(r);
    switch (r.tipo) {
    case ResultadoVenta::Tipo::Vendido:
        // Only a completed sale clears the code and the waiting play, so that the same play cannot
        // be authorised twice.
        Text_Clave->clear();
        m_pendiente.reset();
        venta_Vendido(r.boleto, true);
        break;
    case ResultadoVenta::Tipo::Rechazado:
        dialogos::MsgBox(r.rechazo.texto, Botones::Aceptar, r.rechazo.titulo, Icono::Critico);
        break;
    // Every result other than a sale or a refusal is treated as a failure, and Procesar is
    // disabled until the horse is entered again.
    default:
        falloVenta(textoFallo);
        break;
    }
}

} // namespace ganadores
