/*
 * Runs the window where a seller enters Tabla Fija plays, pays tickets, prints the day's report
 * and cancels the last ticket. The configuration read from the server goes through mostrarEstado
 * into the race box and the sale-status label; boton_procesar_Click then takes the boxes' texts as
 * a play, has it verified, asks the seller, records it and prints the ticket. One timer refreshes
 * that state, another the price panel, and a third polls the user's account while the sale is
 * closed. Anulacion_Permitida links the operations: a sale, a payment or a report print grants one
 * cancellation, and a successful cancellation uses it up. When a commit's answer is lost, the
 * server is asked for the outcome before the seller gets an answer.
 */
#include "tablafija/form_venta_tf.h"

#include "tablafija/admin_tf.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ui/colores.h"
#include "taquilla/operaciones.h"
#include "taquilla/consultas.h"
#include "taquilla/verificacion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/anulacion_tf.h"
#include "tablafija/cobro_tf.h"
#include "tablafija/venta_tf.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace tablafija {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// Asks the session at each use instead of keeping the reference, so that a query made after
// Conectar_Servidor goes to the connection the session holds by then.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}


// Works on a copy of the box's own palette and changes the Base role alone, so the text and
// selection colours stay as they were.
void fondoCaja(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// A reason as it may be logged: without control characters.
QString sinControles(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        // Line breaks and tabs belong to this category: "a", a line break and "b" become "ab". A
        // reason made up of nothing else comes out empty, and Anulacion_tf_Click refuses it.
        if (c.category() != QChar::Other_Control)
            r.append(c);
    }
    return r;
}

} // namespace

// 1 allows one cancellation, any other value refuses it. It is static, so it belongs to no single
// window: closing and reopening the window within the same run neither grants nor removes the
// permission.
int Form_Venta_TF::Anulacion_Permitida = 0;

// The menu has to be built before the rest, because construir ends by connecting the menu's
// actions. Nothing is asked of the server here; that waits for Form_Load.
Form_Venta_TF::Form_Venta_TF(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Venta_TF"));
    setWindowTitle(QStringLiteral("TABLA FIJA"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    construirMenu(raiz);
    construir(raiz);
}

void Form_Venta_TF::construirMenu(QVBoxLayout *raiz)
{
    QMenu *m = menuDeVentana(this, raiz, QStringLiteral("Opciones"),
                             QStringLiteral("Opciones_menu_tf"));
    // The bar is found by its object name among the window's children, so this must come after
    // menuDeVentana and gives null if no child has that name.
    menuBar = findChild<QMenuBar *>(QStringLiteral("menuBar"));
    struct Entrada
    {
        // The address of the member that will hold the action: the loop below writes through it,
        // so a new entry needs a member of its own, a row in the table and a connection in
        // construir.
        QAction **accion;
        const char *nombre;
        const char *texto;
        QKeySequence tecla;
    };
    const Entrada entradas[] = {
        {&win_menu_opciones, "win_menu_opciones", "Ganadores", Qt::Key_F1},
        {&mc_menu_opciones, "mc_menu_opciones", "Macuare", Qt::Key_F2},
        {&nv_menu, "nv_menu", "Nueva Jugada", Qt::Key_F5},
        {&co_menu_op, "co_menu_op", "Cobrar", Qt::Key_F6},
        {&rpt_menu_tsq, "rpt_menu_tsq", "Reporte Taquilla", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {&Anulacion_tf, "Anulacion_tf", "Anular Ultimo Ticket", Qt::Key_F8},
    };
    for (const Entrada &e : entradas)
        *e.accion = entradaMenu(this, m, e.nombre, QString::fromUtf8(e.texto), e.tecla);
}

// Creates the controls first, then the timers, and makes the connections last, since these use the
// pointers filled in above them.
void Form_Venta_TF::construir(QVBoxLayout *raiz)
{
    // The main frame.
    Frame_principal = marcoPrincipal(raiz, this, 11655, 7605);
    auto *principal = new QGridLayout(Frame_principal);

    const Ajustes &ajustes = Ajustes::instancia();
    Label_Barner = etiquetaNombrada(QStringLiteral("Label_Barner"),
                                    QStringLiteral("CENTRO HÍPICO"), Frame_principal);
    Label_Barner->setFont(fuenteDe(ajustes.fuente("pantalla_destacada"), 15.75, true));
    // The centre's name makes it as long as it is: it keeps to the frame's width.
    Label_Barner->setMinimumWidth(1);
    diseno::ajustarAlAncho(Label_Barner);
    Label_estado = etiquetaNombrada(QStringLiteral("Label_estado"), QString(), Frame_principal);
    principal->addWidget(Label_Barner, 0, 0, 1, 2);
    principal->addWidget(Label_estado, 0, 2);

    // The entry frame "VENTA".
    Frame1 = new QGroupBox(QStringLiteral("VENTA"), Frame_principal);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *venta = new QGridLayout(Frame1);
    const QFont entrada = fuenteDe(ajustes.fuente("pantalla_destacada"), 18, true);
    venta->addWidget(etiquetaNombrada(QStringLiteral("Label1"),
                                      QStringLiteral("VENTA TABLA FIJA"), Frame1),
                     0, 0, 1, 3);
    Label_codcliente = etiquetaNombrada(QStringLiteral("Label_codcliente"),
                                        QStringLiteral("COD CLIENTE"), Frame1);
    Text_cliente = new TextBox(QStringLiteral("Text_cliente"), Frame1);
    // Ten digits at most, up to 9999999999, which fits the 64-bit number Text_cliente_Enter
    // converts the text to.
    Text_cliente->setMaxLength(10);
    Text_cliente->setFont(entrada);
    Text_cliente->setFiltro(Solo_Numeros);
    Label_cliente = etiquetaNombrada(QStringLiteral("Label_cliente"), QString(), Frame1);
    Label_cliente->hide();
    venta->addWidget(Label_codcliente, 1, 0);
    venta->addWidget(Text_cliente, 2, 0);
    venta->addWidget(Label_cliente, 2, 1, 1, 2);

    Text_Monto = new TextBox(QStringLiteral("Text_Monto"), Frame1);
    Text_Monto->setFont(entrada);
    Text_Monto->setMaxLength(9);
    Text_Monto->setFiltroMonto(Solo_Numeros, TextBox::avisoMonto(false));
    // Index 0 is the race (up to 3 digits) and index 1 the horse (up to 2). The indexes do not
    // follow the places on screen: the horse goes in the middle column and the race in the right
    // one.
    for (int i = 0; i < 2; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos_V1", i), Frame1);
        t->setFont(entrada);
        t->setMaxLength(i == 1 ? 2 : 3);
        t->setFiltro([this, t](int tecla) {
            // Backspace in an empty box goes back to the tables.
            if (tecla == 8 && t->text().isEmpty())
                Text_Monto->setFocus(Qt::OtherFocusReason);
            // The key is filtered as usual even when the focus has just moved to the tables.
            return Solo_Numeros(tecla);
        });
        // Lets eventFilter see the focus changes of these boxes, which it needs to colour them.
        t->installEventFilter(this);
        Text_datos_V1.append(t);
    }
    // The race is not typed: mostrarEstado and nuevaJugada write it from the configuration.
    Text_datos_V1[0]->setReadOnly(true);
    Text_datos_V1[0]->setStyleSheet(
        QStringLiteral("color: white; background-color: rgb(64, 64, 64);"));
    venta->addWidget(etiquetaNombrada(QStringLiteral("Label3(0)"), QStringLiteral("Nº DE TABLAS"),
                                      Frame1),
                     3, 0);
    venta->addWidget(etiquetaNombrada(QStringLiteral("Label3(1)"),
                                      QStringLiteral("Nº DE CABALLO"), Frame1),
                     3, 1);
    venta->addWidget(etiquetaNombrada(QStringLiteral("Label3(2)"), QStringLiteral("Nº CARRERA"),
                                      Frame1),
                     3, 2);
    venta->addWidget(Text_Monto, 4, 0);
    venta->addWidget(Text_datos_V1[1], 4, 1);
    venta->addWidget(Text_datos_V1[0], 4, 2);
    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Nueva"), Frame1);
    Command4->setToolTip(QStringLiteral("NUEVA JUGADA"));
    boton_procesar = new CommandButton(QStringLiteral("boton_procesar"),
                                       QStringLiteral("Procesar"), Frame1);
    boton_procesar->setToolTip(QStringLiteral("PROCESAR JUGADA"));
    venta->addWidget(Command4, 5, 0);
    venta->addWidget(boton_procesar, 5, 2);
    principal->addWidget(Frame1, 1, 0, 1, 2);

    // The side buttons.
    auto *derecha = new QVBoxLayout;
    struct Lateral
    {
        // As in the menu's table, the address of the member to fill. The order of the rows is the
        // order of the buttons from top to bottom.
        CommandButton **boton;
        const char *nombre;
        const char *texto;
        const char *ayuda;
    };
    const Lateral laterales[] = {
        {&boton_pantallacliente, "boton_pantallacliente", "Pantalla", "PANTALLA CLIENTE"},
        {&Boton_Buscar, "Boton_Buscar", "Buscar", "BUSCAR UN BOLETO"},
        {&boton_cobrar, "boton_cobrar", "Cobrar", "COBRAR UN BOLETO"},
        {&boton_cuadrefinal, "boton_cuadrefinal", "Reporte", "REPORTE DEL DIA TAQUILLA"},
        {&boton_salir, "boton_salir", "Salir", "SALIR DEL SISTEMA"},
        // No chat button: this system has no chat with the server.
    };
    for (const Lateral &l : laterales) {
        *l.boton = new CommandButton(QLatin1String(l.nombre), QLatin1String(l.texto),
                                     Frame_principal);
        (*l.boton)->setToolTip(QLatin1String(l.ayuda));
        derecha->addWidget(*l.boton);
    }
    derecha->addStretch();
    principal->addLayout(derecha, 1, 2);

    Label_Mensaje = etiquetaNombrada(QStringLiteral("Label_Mensaje"), QString(),
                                     Frame_principal);
    Label_Mensaje->setWordWrap(true);
    Label_Mensaje->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Stays out of sight until mostrarEstado gets a message that is not empty.
    Label_Mensaje->hide();
    principal->addWidget(Label_Mensaje, 2, 0, 1, 3);
    // The contact numbers, at the bottom.
    auto *contactos = new QHBoxLayout;
    Label_administrador = etiquetaNombrada(QStringLiteral("Label_administrador"),
                                           QStringLiteral("Administrador"), Frame_principal);
    contactos->addWidget(Label_administrador, 2);
    Label_tecnico = etiquetaNombrada(QStringLiteral("Label_tecnico"), QStringLiteral("Tecnico"),
                                     Frame_principal);
    contactos->addWidget(Label_tecnico, 1);
    // Row 3 holds nothing and takes the spare height, which pushes the contacts in row 4 to the
    // bottom edge.
    principal->setRowStretch(3, 1);
    principal->addLayout(contactos, 4, 0, 1, 3);

    // The price panel.
    Frame_Valores = marcoNombrado(QStringLiteral("Frame_Valores"), Frame_principal);
    // The panel is a child of the main frame but is in none of its layouts, so it lies over the
    // sale controls; the painted background keeps them from showing through. The three shared
    // frames below are made the same way.
    pintarFondo(Frame_Valores, Qt::white);
    auto *tablero = new QGridLayout(Frame_Valores);
    Label_Carrera = etiquetaNombrada(QStringLiteral("Label_Carrera"), QString(), Frame_Valores);
    Image1 = new CommandButton(QStringLiteral("Image1"), QStringLiteral("X"), Frame_Valores);
    tablero->addWidget(Label_Carrera, 0, 0, 1, 2);
    tablero->addWidget(Image1, 0, 2);
    // The headings take grid row 0, so horse i goes in row 1 + i and the total in the row after
    // the last horse: with 14 horses, rows 1 to 14 and the total in row 15. The numbers are
    // written once here, and Limpiar_tablas leaves them alone.
    for (int i = 0; i < Caballos; ++i) {
        auto *n = new TextBox(nombreEnArreglo("Text_NCaballo", i), Frame_Valores);
        n->setText(QString::number(i + 1));
        auto *c = new TextBox(nombreEnArreglo("Text_Caballo", i), Frame_Valores);
        auto *v = new TextBox(nombreEnArreglo("Text_Valor", i), Frame_Valores);
        for (TextBox *t : {n, c, v})
            t->setReadOnly(true);
        Text_NCaballo.append(n);
        Text_Caballo.append(c);
        Text_Valor.append(v);
        tablero->addWidget(n, 1 + i, 0);
        tablero->addWidget(c, 1 + i, 1);
        tablero->addWidget(v, 1 + i, 2);
    }
    Text_Total_Dinm = new TextBox(QStringLiteral("Text_Total_Dinm"), Frame_Valores);
    Text_Total_Dinm->setReadOnly(true);
    tablero->addWidget(Text_Total_Dinm, 1 + Caballos, 2);
    Frame_Valores->hide();

    // The shared frames of the sale windows.
    Frame_CobroBoleto = new taquilla::FrameCobroBoleto(Frame_principal, opcionesCobroTF());
    pintarFondo(Frame_CobroBoleto, Qt::white);
    Frame_CobroBoleto->hide();
    Frame5 = new taquilla::FrameVentasPagos(Frame_principal, opcionesListasTF());
    pintarFondo(Frame5, Qt::white);
    Frame5->hide();
    Frame_CuadreFinal = new FrameCuadreTF(Frame_principal);
    pintarFondo(Frame_CuadreFinal, Qt::white);
    Frame_CuadreFinal->hide();

    // Intervals in milliseconds: the sale's state every 10 s, the price panel every 3 s and the
    // account every 60 s. Form_Load decides which of them run at the start.
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    Timer_Tablas = new Temporizador(QStringLiteral("Timer_Tablas"), this, 3000);
    Timer_Activo = new Temporizador(QStringLiteral("Timer_Activo"), this, 60000);

    // Events.
    connect(Timer1, &Temporizador::Timer, this, &Form_Venta_TF::Timer1_Timer);
    connect(Timer_Tablas, &Temporizador::Timer, this, &Form_Venta_TF::Cuadrar);
    connect(Timer_Activo, &Temporizador::Timer, this, &Form_Venta_TF::VerificarEstatus);
    connect(boton_pantallacliente, &QPushButton::clicked, this, [this] {
        Frame_Valores->show();
        Frame_Valores->adjustSize(); // its rows at the room they need
        Frame_Valores->raise();
        // The timer keeps the panel up to date while it is open; the direct call after it fills
        // the panel now instead of 3 s later.
        Timer_Tablas->setEnabled(true);
        Cuadrar();
    });
    // Closing the panel also stops its timer, so the prices are not queried every 3 s for a panel
    // nobody sees. Escape goes through this same button and therefore stops it too.
    connect(Image1, &QPushButton::clicked, this, [this] {
        Frame_Valores->hide();
        Timer_Tablas->setEnabled(false);
    });
    // Escape closes the panel on top as its close button does.
    emergente(Frame_Valores, [this] { Image1->click(); });
    emergente(Frame_CobroBoleto, [this] { Frame_CobroBoleto->Bto_SalirFCB->click(); });
    emergente(Frame5, [this] { Frame5->Command20->click(); });
    emergente(Frame_CuadreFinal, [this] { Frame_CuadreFinal->Bton_SalirFEV->click(); });
    connect(Text_cliente, &QLineEdit::returnPressed, this, &Form_Venta_TF::Text_cliente_Enter);
    // Enter in an empty box leaves the focus where it is, so the seller cannot pass to the horse
    // this way without having typed the tables.
    connect(Text_Monto, &QLineEdit::returnPressed, this, [this] {
        if (!Text_Monto->text().isEmpty())
            Text_datos_V1[1]->setFocus(Qt::OtherFocusReason);
    });
    // The index is captured by value, so each box reports its own number and not the loop's last
    // one.
    for (int i = 0; i < 2; ++i) {
        connect(Text_datos_V1[i], &QLineEdit::returnPressed, this,
                [this, i] { Text_datos_Enter(i); });
    }
    connect(boton_procesar, &QPushButton::clicked, this, &Form_Venta_TF::boton_procesar_Click);
    // The button and F5 share nuevaJugada but not its ending: the button passes true, which puts
    // the focus on the first box to fill and reloads the racetrack's name, while F5 passes false
    // and goes straight to the horse box.
    connect(Command4, &QPushButton::clicked, this, [this] { nuevaJugada(true); });
    connect(nv_menu, &QAction::triggered, this, [this] { nuevaJugada(false); });
    connect(boton_salir, &QPushButton::clicked, this, [this] { Unload(); });
    connect(win_menu_opciones, &QAction::triggered, this,
            [this] { cambiarA(QStringLiteral("Form_Venta_WIN")); });
    connect(mc_menu_opciones, &QAction::triggered, this,
            [this] { cambiarA(QStringLiteral("form_Venta_MC")); });
    const auto abrirCobro = [this] { Frame_CobroBoleto->abrir(Frame_principal); };
    connect(co_menu_op, &QAction::triggered, this, abrirCobro);
    connect(boton_cobrar, &QPushButton::clicked, this, abrirCobro);
    // The payment grants the cancellation through the static flag, so the lambda needs no window;
    // passing this as context still ends the connection when the window is destroyed.
    connect(Frame_CobroBoleto, &taquilla::FrameCobroBoleto::pagadoBoleto, this,
            [] { Anulacion_Permitida = 1; });
    connect(Boton_Buscar, &QPushButton::clicked, this, [this] { Frame5->abrir(Frame_principal); });
    connect(boton_cuadrefinal, &QPushButton::clicked, this,
            [this] { Frame_CuadreFinal->abrirBoton(Frame_principal); });
    connect(rpt_menu_tsq, &QAction::triggered, this,
            [this] { Frame_CuadreFinal->abrirMenu(Frame_principal); });
    connect(Frame_CuadreFinal, &FrameCuadreTF::impresionPedida, this,
            [] { Anulacion_Permitida = 1; });
    connect(Anulacion_tf, &QAction::triggered, this, &Form_Venta_TF::Anulacion_tf_Click);
}

// Only recolours the boxes as the focus comes and goes. The event then goes to the base class,
// whose answer decides whether it reaches the box.
bool Form_Venta_TF::eventFilter(QObject *objeto, QEvent *evento)
{
    // The horse box is light yellow while it has the focus; both boxes are white without it.
    for (int i = 0; i < Text_datos_V1.size(); ++i) {
        if (objeto != Text_datos_V1[i])
            continue;
        if (evento->type() == QEvent::FocusIn && i == 1)
            fondoCaja(Text_datos_V1[i], colores::AmarilloClaro);
        else if (evento->type() == QEvent::FocusOut)
            fondoCaja(Text_datos_V1[i], Qt::white);
    }
    return Formulario::eventFilter(objeto, evento);
}

void Form_Venta_TF::Form_Load()
{
    const Sesion &s = Sesion::actual();
    // A sale window fills the screen, however it is opened.
    setWindowState(windowState() | Qt::WindowMaximized);
    Timer1->setInterval(10000);
    Timer1->setEnabled(true);
    Timer_Tablas->setEnabled(true);
    // Must come before mostrarEstado, which turns this timer on when the sale is closed; set
    // afterwards, it would switch that poll off again.
    Timer_Activo->setEnabled(false);
    Label_Barner->setText(QStringLiteral("CENTRO HÍPICO ") + s.Sesion_ch
                          + QStringLiteral(" ::.. JUEGO TABLA FIJA ..::"));
    Centrar_Frame(Frame_principal);
    Frame_CuadreFinal->DTPicker1->setDate(reloj::hoy());
    try {
        const ConfigVentanaTF c = leerConfigVentanaTF(servidor());
        // Kept as 1 or 0 because LIMPIAR uses it later to choose the box that gets the focus. It
        // is read only when the window loads, so a change in the configuration shows at the next
        // load and not at the periodic refresh.
        m_clienteHabilitado = c.clientes ? 1 : 0;
        Anulacion_tf->setVisible(c.anularUltimo);
        // The race on sale and the sale's state from the first moment: a sale typed at once
        // is taken on the race the window shows.
        mostrarEstado(c);
    } catch (const std::exception &) {
        // The window opens empty; the status refresh tries again.
        m_clienteHabilitado = 0;
        // Without the configuration the cancellation is not offered and the client box stays
        // hidden. The timers are already running by now, so Timer1 fills in the race and the
        // sale's state at a later tick.
        Anulacion_tf->setVisible(false);
        Sesion::actual().Conectar_Servidor();
    }
    Text_cliente->setVisible(m_clienteHabilitado == 1);
    Label_codcliente->setVisible(m_clienteHabilitado == 1);
    win_menu_opciones->setVisible(nivelPermite(QStringLiteral("Form_Venta_WIN")));
    mc_menu_opciones->setVisible(nivelPermite(QStringLiteral("form_Venta_MC")));
}

// Decides both whether a menu entry is shown and whether cambiarA obeys its key. The refusals run
// from the widest to the narrowest: "TablaFija" gets neither window, "Taquilla2" loses only
// Form_Venta_WIN, and whatever is left goes to the main window's rule. So "Taquilla2" asking for
// form_Venta_MC passes both tests here and gets the answer of pantallaPermitida.
bool Form_Venta_TF::nivelPermite(const QString &pantalla)
{
    const QString &nivel = Sesion::actual().Sesion_nivel;
    if (nivel == QLatin1String("TablaFija"))
        return false;
    if (pantalla == QLatin1String("Form_Venta_WIN") && nivel == QLatin1String("Taquilla2"))
        return false;
    // Nor a window that the main window does not offer to the level.
    return menu_principal::pantallaPermitida(pantalla);
}

bool Form_Venta_TF::Form_Unload()
{
    // The timers stop before the main window is restored, so that no tick queries the server or
    // opens a message for a window being closed.
    Timer1->setEnabled(false);
    Timer_Tablas->setEnabled(false);
    Timer_Activo->setEnabled(false);
    menu_principal::restaurar(menu_principal::Restaurar::Timer | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

void Form_Venta_TF::Timer1_Timer()
{
    try {
        const ConfigVentanaTF c = leerConfigVentanaTF(servidor());
        // Returns to the 10 s rhythm after a success, since an earlier failure may have stretched
        // the interval to 50 s.
        Timer1->setInterval(10000);
        mostrarEstado(c);
    } catch (const std::exception &) {
        // The next attempt comes after 50 s.
        Timer1->setInterval(50000);
    }
}

// The sale's state as the configuration holds it: the contacts, open or "CERRADO", the race on
// sale in the race box, the message; the account poll runs only while the sale is closed.
void Form_Venta_TF::mostrarEstado(const ConfigVentanaTF &c)
{
    Label_administrador->setText(QStringLiteral("Admin: ") + c.administrador);
    Label_tecnico->setText(QStringLiteral("Técnico: ") + c.tecnico);
    // The highest horse number accepted by Text_datos_Enter; nuevaJugada renews it as well.
    m_cabMax = c.cabMax;
    if (c.ventaAbierta) {
        Label_estado->setText(QString());
        pintarFondo(Label_estado, colores::GrisOscuro);
        Text_datos_V1[0]->setText(QString::number(c.carrera));
        Timer_Activo->setEnabled(false);
    } else {
        Label_estado->setText(QStringLiteral("CERRADO"));
        pintarFondo(Label_estado, colores::Rojo);
        // An empty race box also tells boton_procesar_Click that the seller had no race in view,
        // and it then takes the one it has just read.
        Text_datos_V1[0]->clear();
        Timer_Activo->setEnabled(true);
    }
    Label_Mensaje->setText(c.mensaje);
    Label_Mensaje->setVisible(!c.mensaje.isEmpty());
}

// Empties names and prices only; the horse numbers and the total are not touched.
void Form_Venta_TF::Limpiar_tablas()
{
    for (int i = 0; i < Caballos; ++i) {
        Text_Caballo[i]->clear();
        Text_Valor[i]->clear();
    }
}

void Form_Venta_TF::Cuadrar()
{
    try {
        const ConfigVentanaTF cfg = leerConfigVentanaTF(servidor());
        const int carrera = cfg.carrera;
        const bool mostrar = cfg.mostrar;
        Label_Carrera->setText(QStringLiteral("C:  ") + QString::number(carrera));
        // The loop below writes only the rows that have a horse, and the prices only when
        // cfg.mostrar is set, so without this step names and prices of a longer card or of the
        // previous race would stay in view.
        Limpiar_tablas();
        // Asks for one horse more than there are rows, just enough to notice a card that does not
        // fit: with 14 rows, a fifteenth horse arrives with k = 14 and ends the refresh before the
        // prize is written.
        const QList<CaballoPanelTF> caballos =
            caballosPanel(servidor(), cfg.fecha, carrera, Caballos + 1);
        Decimal suma;
        for (int k = 0; k < int(caballos.size()); ++k) {
            // A card of more than 14 horses fills the panel and leaves the prize as it was.
            if (k >= Caballos)
                return;
            const CaballoPanelTF &c = caballos[k];
            Text_Caballo[k]->setText(c.retirado ? QStringLiteral(" R  E  T  I  R  A  D  O ")
                                                : c.caballo);
            if (mostrar) {
                Text_Valor[k]->setText(regional::texto(c.valor));
                // Adds the value of each horse listed, withdrawn ones included, as caballosPanel
                // gives it; premioDePrecios works from this sum.
                suma += c.valor;
            }
        }
        // Three cases: with the prices hidden the prize keeps its default value, with
        // premioDePrecios set it comes from the sum of the prices and the discount, and otherwise
        // it is the fixed amount of the configuration.
        Decimal premio;
        if (mostrar && cfg.premioDePrecios)
            premio = premioDePrecios(suma, cfg.descuento);
        else if (mostrar)
            premio = cfg.premioFijo;
        Text_Total_Dinm->setText(regional::texto(premio));
    } catch (const std::exception &) {
        // The panel keeps what it was filled with.
    }
}

// Called by Timer_Activo, which mostrarEstado keeps running only while the sale is closed, so an
// open sale is not interrupted by this poll. Only a clear answer from the server ends the session:
// a failed query counts as no answer.
void Form_Venta_TF::VerificarEstatus()
{
    try {
        if (!usuarioDeBaja(servidor(), Sesion::actual().Sesion_usuario))
            return;
    } catch (const std::exception &) {
        // Asked again at the next poll.
        return;
    }
    dialogos::MsgBox(QStringLiteral("Su Sistema se encuentra Suspendido, Comuniquese con el "
                                    "Administrador"),
                     Botones::Aceptar, QStringLiteral("Vigilia"), Icono::Critico);
    Sesion::actual().Terminar_Sesion();
}

void Form_Venta_TF::Totalizar_Dia()
{
    Frame_CuadreFinal->Totalizar_Dia();
}

// Empties the play but keeps the race and the client's code, then puts the focus on the first box
// to fill: the client if the configuration uses clients, the tables if not.
void Form_Venta_TF::LIMPIAR()
{
    Text_datos_V1[1]->clear();
    Text_Monto->clear();
    if (m_clienteHabilitado == 1)
        Text_cliente->setFocus(Qt::OtherFocusReason);
    else
        Text_Monto->setFocus(Qt::OtherFocusReason);
}

// Prepares the next play with the race and the horse limit read at that moment. If the read fails,
// the boxes keep what they had and the session reconnects.
void Form_Venta_TF::nuevaJugada(bool desdeBoton)
{
    try {
        const ConfigVentanaTF c = leerConfigVentanaTF(servidor());
        m_cabMax = c.cabMax;
        Text_datos_V1[0]->setText(QString::number(c.carrera));
        Text_datos_V1[1]->clear();
        Text_Monto->clear();
        // The menu entry ends here, with the focus on the horse; the rest is for the button alone.
        if (!desdeBoton) {
            Text_datos_V1[1]->setFocus(Qt::OtherFocusReason);
            return;
        }
        LIMPIAR();
        // The name is kept because boton_procesar_Click prints it on the ticket. When the server
        // gives none, the one from before stays.
        if (const auto nombre =
                taquilla::consultas::nombreHipodromo(servidor(), c.hipodromo))
            m_nombreHipodromo = *nombre;
    } catch (const std::exception &) {
        Sesion::actual().Conectar_Servidor();
    }
}

// Looks up the name only so that the seller can see it: the sale sends the code as typed. The
// focus moves on to the tables whether a name was found or not, and also after a failure.
void Form_Venta_TF::Text_cliente_Enter()
{
    try {
        if (const auto nombre = nombreCliente(servidor(), Text_cliente->text().toLongLong())) {
            Label_cliente->setText(*nombre);
            Label_cliente->show();
        }
    } catch (const std::exception &) {
        Sesion::actual().Conectar_Servidor();
    }
    Text_Monto->setFocus(Qt::OtherFocusReason);
}

// Checks a number when Enter is pressed. With m_cabMax at 12, horse 13 brings the message, horse
// 12 moves on to the Procesar button, and an empty box converts to 0 and does nothing. A click on
// Procesar does not pass through here, so that path depends on venta.verificar.
void Form_Venta_TF::Text_datos_Enter(int i)
{
    const qint64 v = Text_datos_V1[i]->text().toLongLong();
    if (v > m_cabMax) {
        dialogos::MsgBox(QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), Botones::Aceptar,
                         QStringLiteral("VALIDACION DE DATOS"), Icono::Critico);
        return;
    }
    if (v < 1)
        return;
    if (i == 0)
        Text_datos_V1[1]->setFocus(Qt::OtherFocusReason);
    else
        boton_procesar->setFocus(Qt::OtherFocusReason);
}

// An empty text gives the general message. The boxes are not cleared, so the seller can try the
// same play again from the horse box.
void Form_Venta_TF::falloVenta(const QString &texto)
{
    dialogos::MsgBox(texto.isEmpty() ? QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE "
                                                      "NUEVAMENTE ")
                                     : texto,
                     Botones::Aceptar, QStringLiteral("VERIFICACION DE LA CONEXION"),
                     Icono::Critico);
    Text_datos_V1[1]->setFocus(Qt::OtherFocusReason);
}

// A sale whose commit answer was lost is what the server says it is: the window asks it (for
// a bounded time) before it answers the seller. False when the seller was told it failed or
// that its outcome is unknown; a ticket of unknown outcome is named, so that it is checked
// before the play is sold again.
bool Form_Venta_TF::resolverIncierto(ResultadoVentaTF &r)
{
    const BoletoTF b = r.boleto;
    const QString usuario = Sesion::actual().Sesion_usuario;
    // The check runs on the connection it is handed, not on servidor(), and recognises the ticket
    // by its number, its code and the user who sold it.
    switch (taquilla::verificarDesenlace(nullptr, [&](odbc::Conexion &cn) {
        return boletoRegistradoTF(cn, b.numero, b.codigo, usuario);
    })) {
    case odbc::Desenlace::Hecho:
        // Only the type changes: the ticket already in r stays, and the caller prints from it as
        // after an ordinary sale.
        r.tipo = ResultadoVentaTF::Tipo::Vendido;
        return true;
    case odbc::Desenlace::NoHecho:
        falloVenta(taquilla::textoSinRespuesta());
        return false;
    case odbc::Desenlace::Desconocido:
        break;
    }
    falloVenta(QStringLiteral("NO SE PUDO CONFIRMAR LA VENTA DEL BOLETO ") + b.codigo
               + QStringLiteral(", VERIFIQUELO ANTES DE VENDER LA JUGADA DE NUEVO"));
    return false;
}

void Form_Venta_TF::boton_procesar_Click()
{
    // The sale goes by the race the seller saw in the race box. The state is read first, so
    // that a sale opened (or opened again) since the last refresh is not refused for an
    // empty race box, and a sale closed or a race changed since then shows at once.
    const QString carreraVista = Text_datos_V1[0]->text();
    try {
        mostrarEstado(leerConfigVentanaTF(servidor()));
    } catch (const std::exception &) {
        Sesion::actual().Conectar_Servidor();
        falloVenta();
        return;
    }
    const JugadaTF j{Text_Monto->text(), Text_datos_V1[1]->text(),
                     carreraVista.isEmpty() ? Text_datos_V1[0]->text() : carreraVista,
                     Text_cliente->text()};
    // Shows the refusal and takes the seller to the box that caused it; a refusal tied to neither
    // box leaves the focus alone. It serves both the verification and the recording, which can
    // refuse too.
    const auto rechazar = [this](const RechazoTF &r) {
        dialogos::MsgBox(r.texto, Botones::Aceptar, r.titulo, Icono::Critico);
        if (r.foco == FocoTF::Tablas)
            Text_Monto->setFocus(Qt::OtherFocusReason);
        else if (r.foco == FocoTF::Caballo)
            Text_datos_V1[1]->setFocus(Qt::OtherFocusReason);
    };
    ResultadoVentaTF r;
    try {
        VentaTablaFija venta(servidor(), ContextoVentaTF::deSesion());
        r = venta.verificar(j);
        if (r.tipo == ResultadoVentaTF::Tipo::Rechazado) {
            rechazar(r.rechazo);
            return;
        }
        if (dialogos::MsgBox(preguntaConfirmacion(r.datos), Botones::SiNo,
                             QStringLiteral("¿Los datos están Correctos?"), Icono::Pregunta,
                             dialogos::PorDefectoSi)
            != dialogos::Respuesta::Si) {
            // A play the seller does not confirm is emptied, but the client's code stays for the
            // next attempt.
            Text_datos_V1[1]->clear();
            Text_Monto->clear();
            Text_Monto->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Records with the data that verificar returned, the same that the seller has just
        // confirmed.
        r = venta.registrar(j, r.datos);
    } catch (const std::exception &) {
        Sesion::actual().Conectar_Servidor();
        falloVenta();
        return;
    }
    // The uncertain case has to be settled before the test below: a sale that the server confirms
    // becomes Vendido there and goes on to the printer, and in the other outcomes the seller has
    // already been told.
    if (r.tipo == ResultadoVentaTF::Tipo::Incierto && !resolverIncierto(r))
        return;
    if (r.tipo != ResultadoVentaTF::Tipo::Vendido) {
        rechazar(r.rechazo);
        return;
    }

    // The ticket is recorded: whatever the printer does, it is sold.
    const BoletoTF &b = r.boleto;
    LIMPIAR();
    // Granted before printing, so that a ticket that is recorded but fails to print can still be
    // cancelled.
    Anulacion_Permitida = 1;
    const taquilla::PapelVenta papel = papelTF(b.config, m_nombreHipodromo);
    // Both forms of the ticket are passed as functions, and imprimirSegunCanal picks the one for
    // the print channel. Only a Fallo brings the warning below; the sale is not undone in any
    // case.
    const CanalImpresion::Resultado impreso = imprimirSegunCanal(
        [&] { return ticketCrudoTF(b, papel); }, [&] { return ticketGraficoTF(b, papel); });
    if (impreso == CanalImpresion::Resultado::Fallo) {
        dialogos::MsgBox(QStringLiteral("EL BOLETO ") + b.codigo
                             + QStringLiteral(" FUE REGISTRADO PERO NO SE PUDO IMPRIMIR, "
                                              "NO LO VENDA DE NUEVO"),
                         Botones::Aceptar, QStringLiteral("VERIFICACION DE LA IMPRESORA"),
                         Icono::Critico);
    }
}

// Goes through the reason, the permission, any earlier cancellation still in doubt, and only then
// the new cancellation. Each step that fails ends the method with its own message.
void Form_Venta_TF::Anulacion_tf_Click()
{
    const QString motivo = sinControles(dialogos::InputBox(
        QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO "), QStringLiteral("INGRESE EL MOTIVO")));
    const QString verificacion = QStringLiteral("Verificación del Sistema");
    if (motivo.isEmpty()) {
        dialogos::MsgBox(QStringLiteral("No se puede realizar la operación sin un motivo"),
                         Botones::Aceptar, verificacion, Icono::Critico);
        return;
    }
    if (Anulacion_Permitida != 1) {
        dialogos::MsgBox(QStringLiteral("No se puede realizar esta operación"), Botones::Aceptar,
                         verificacion, Icono::Critico);
        return;
    }
    const QString administracion = QStringLiteral("Administración del Sistema");
    // The common ending of every cancellation known to be done, whether confirmed at once, after
    // asking the server, or on a later attempt. It uses up the permission, so another cancellation
    // needs a new sale, payment or report print.
    const auto anulado = [&] {
        m_anulacionDudosa.clear();
        Anulacion_Permitida = 0;
        dialogos::MsgBox(QStringLiteral("BOLETO ANULADO CON EXITO"), Botones::Aceptar,
                         administracion, Icono::Informacion);
    };
    // Leaves the permission and any doubtful mark as they are, so the seller can try again after
    // the reconnection.
    const auto perdida = [&] {
        Sesion::actual().Conectar_Servidor();
        dialogos::MsgBox(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         Botones::Aceptar, administracion, Icono::Critico);
    };
    try {
        // A cancellation of this window whose answer was lost earlier turned out done: that
        // was the cancellation this permission allowed.
        if (!m_anulacionDudosa.isEmpty()
            && taquilla::operacionRegistrada(servidor(), m_anulacionDudosa)) {
            anulado();
            return;
        }
    } catch (const std::exception &) {
        perdida();
        return;
    }
    AnulacionTF a;
    // Created before the call so that this window knows the mark even if no answer comes back: it
    // is what the server is asked for afterwards.
    const QString marca = taquilla::nuevaMarca();
    try {
        a = anularUltimoTF(servidor(), Sesion::actual().Sesion_usuario, motivo, marca);
    } catch (const std::exception &e) {
        const auto *bd = dynamic_cast<const odbc::ErrorBD *>(&e);
        // Only a lost answer leaves the outcome open and is worth asking about; any other error
        // goes straight to the reconnection message.
        if (bd && bd->esRespuestaPerdida()) {
            // The answer of the commit was lost: the server says whether it was done.
            switch (taquilla::verificarDesenlace(nullptr, [&](odbc::Conexion &cn) {
                return taquilla::operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                anulado();
                return;
            // Known not to be done: leaves the switch and ends as a lost connection, with the
            // permission intact for another attempt.
            case odbc::Desenlace::NoHecho:
                break;
            case odbc::Desenlace::Desconocido:
                // Remembered so that the next attempt first asks whether this one was done.
                // Without it, trying again after a cancellation that did go through could cancel a
                // second ticket.
                m_anulacionDudosa = marca;
                dialogos::MsgBox(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL ULTIMO "
                                                "BOLETO, VERIFIQUELO DE NUEVO"),
                                 Botones::Aceptar, administracion, Icono::Critico);
                return;
            }
        }
        perdida();
        return;
    }
    if (a.resultado == AnulacionTF::Resultado::Anulado) {
        anulado();
        return;
    }
    // The server answered and cancelled nothing, so no doubt remains. The permission is kept, and
    // the seller sees the reason that came with the answer.
    m_anulacionDudosa.clear();
    dialogos::MsgBox(a.mensaje, Botones::Aceptar, a.titulo, a.icono);
}

// F1 and F2: the other sale window, maximised; this one hides and keeps its state. The level
// that the menu hides an entry from is refused here too.
void Form_Venta_TF::cambiarA(const QString &pantalla)
{
    if (!nivelPermite(pantalla))
        return;
    Hide();
    // If no window comes back there is nothing to maximise, hence the test.
    if (Formulario *f = pantallas::mostrar(pantalla))
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

// The controls made in construir have a parent within the window, so Qt deletes them with it and
// nothing is freed by hand here.
Form_Venta_TF::~Form_Venta_TF() = default;

} // namespace tablafija
