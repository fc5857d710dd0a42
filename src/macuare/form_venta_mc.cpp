#include "macuare/form_venta_mc.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ui/colores.h"
#include "taquilla/frame_cobro.h"
#include "taquilla/frame_listados.h"
#include "taquilla/verificacion.h"
#include "macuare/cobro.h"
#include "macuare/frame_cuadre_mc.h"
#include "macuare/listado_mc.h"
#include "macuare/ticket.h"
#include "plataforma/ajustes.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace macuare {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// A box's number as typed: digits only, an empty box is 0.
int numeroDeCaja(const QString &texto)
{
    return texto.trimmed().toInt();
}

CommandButton *botonLateral(const char *nombre, const char *tooltip, const QString &texto,
                            QWidget *padre)
{
    auto *b = new CommandButton(QLatin1String(nombre), texto, padre);
    if (tooltip)
        b->setToolTip(QString::fromUtf8(tooltip));
    return b;
}

} // namespace

Form_Venta_MC::Form_Venta_MC(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("form_Venta_MC"));
    setWindowTitle(TituloVentanaMacuare);
    construir();
}

Form_Venta_MC::~Form_Venta_MC() = default;

void Form_Venta_MC::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    // The menu "Opciones".
    QMenu *m = menuDeVentana(this, raiz, QStringLiteral("Opciones"),
                             QStringLiteral("menu_opciones"));
    menuBar = findChild<QMenuBar *>(QStringLiteral("menuBar"));
    win_menu_opc = entradaMenu(this, m, "win_menu_opc", QStringLiteral("Ganadores"), Qt::Key_F1);
    tf_menu = entradaMenu(this, m, "tf_menu", QStringLiteral("Tabla Fija"), Qt::Key_F3);
    nv_menu = entradaMenu(this, m, "nv_menu", QStringLiteral("Nueva Jugada"), Qt::Key_F5);
    co_menu = entradaMenu(this, m, "co_menu", QStringLiteral("Cobrar"), Qt::Key_F6);
    tpd_menu = entradaMenu(this, m, "tpd_menu", QStringLiteral("Reporte Ticket"),
                           QKeySequence(Qt::CTRL | Qt::Key_P));

    pintarFondo(this, colores::Azul);
    Frame_principal = nombrado<QFrame>(QStringLiteral("Frame_principal"), this);
    pintarFondo(Frame_principal, colores::Azul);
    Frame_principal->setFixedSize(twips(12000), twips(8000));
    auto *centro = new QHBoxLayout;
    centro->addWidget(Frame_principal, 0, Qt::AlignTop);
    centro->addStretch();
    raiz->addLayout(centro);
    raiz->addStretch();

    auto blanco = [](QLabel *l, double puntos, const char *uso = "pantalla_destacada") {
        l->setFont(fuenteDe(Ajustes::instancia().fuente(uso), puntos, true));
        colorTexto(l, Qt::white);
        return l;
    };
    Label_Barner = blanco(etiquetaNombrada(QStringLiteral("Label_Barner"),
                                           QStringLiteral("CENTRO HÍPICO"), Frame_principal),
                          18);
    Label_Barner->setAlignment(Qt::AlignCenter);
    Label_Barner->setGeometry(0, twips(120), Frame_principal->width(), twips(600));
    Label_estado = blanco(etiquetaNombrada(QStringLiteral("Label_estado"), QString(),
                                           Frame_principal),
                          12);
    Label_estado->setAlignment(Qt::AlignCenter);
    // Top right, over the button column: the entry frame, centred, never covers it.
    Label_estado->setGeometry(twips(10200), twips(800), twips(1560), twips(375));
    Label_administrador = blanco(etiquetaNombrada(QStringLiteral("Label_administrador"),
                                                  QStringLiteral("Administrador"),
                                                  Frame_principal),
                                 10, "pantalla");
    Label_administrador->setGeometry(twips(240), twips(7300), twips(4000), twips(300));
    Label_tecnico = blanco(etiquetaNombrada(QStringLiteral("Label_tecnico"),
                                            QStringLiteral("Tecnico"), Frame_principal),
                           10, "pantalla");
    Label_tecnico->setGeometry(twips(4500), twips(7300), twips(4000), twips(300));

    construirEntrada();

    // The side buttons.
    auto *lado = new QWidget(Frame_principal);
    lado->setObjectName(QStringLiteral("Frame_botones"));
    lado->setGeometry(twips(10200), twips(1400), twips(1560), twips(5600));
    auto *columna = new QVBoxLayout(lado);
    boton_cobrar = botonLateral("boton_cobrar", "COBRAR BOLETO", QStringLiteral("Cobrar"), lado);
    Boton_Buscar = botonLateral("Boton_Buscar", "BUSCAR BOLETO", QStringLiteral("Buscar"), lado);
    Boton_BRESUDIARIO = botonLateral("Boton_BRESUDIARIO", "REPORTE DEL DIA TAQUILLA",
                                     QStringLiteral("Resumen"), lado);
    Boton_RVC = botonLateral("Boton_RVC", "REPORTE DIARIO", QStringLiteral("Diario"), lado);
    Btn_RptSemanal = botonLateral("Btn_RptSemanal", "REPORTE SEMANAL", QStringLiteral("Semanal"),
                                  lado);
    Command1 = botonLateral("Command1", "SALIR DEL SISTEMA", QStringLiteral("Salir"), lado);
    for (CommandButton *b :
         {boton_cobrar, Boton_Buscar, Boton_BRESUDIARIO, Boton_RVC, Btn_RptSemanal, Command1})
        columna->addWidget(b);

    // The frames of the payment, the ticket list and the day summary, hidden until opened.
    Frame_CobroBoleto = new taquilla::FrameCobroBoleto(Frame_principal, opcionesCobro());
    Frame5 = new taquilla::FrameVentasPagos(Frame_principal, opcionesLista());
    Frame_CuadreFinal = new FrameCuadreMC(Frame_principal);
    for (QWidget *f : {static_cast<QWidget *>(Frame_CobroBoleto), static_cast<QWidget *>(Frame5),
                       static_cast<QWidget *>(Frame_CuadreFinal)}) {
        pintarFondo(f, Qt::white);
        f->hide();
    }

    // Escape closes the panel on top as its close button does.
    emergente(Frame_CobroBoleto, [this] { Frame_CobroBoleto->Bto_SalirFCB->click(); });
    emergente(Frame5, [this] { Frame5->Command20->click(); });
    emergente(Frame_CuadreFinal, [this] { Frame_CuadreFinal->Bton_SalirFEV->click(); });

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);

    // Events.
    auto cobrar = [this] { Frame_CobroBoleto->abrir(Frame_principal); };
    connect(co_menu, &QAction::triggered, this, cobrar);
    connect(boton_cobrar, &QPushButton::clicked, this, cobrar);
    connect(Frame_CobroBoleto, &taquilla::FrameCobroBoleto::salir, this,
            [this] { Text_Monto->setFocus(Qt::OtherFocusReason); });
    connect(Boton_Buscar, &QPushButton::clicked, this, [this] { Frame5->abrir(Frame_principal); });
    auto resumen = [this] { Frame_CuadreFinal->abrir(Frame_principal); };
    connect(tpd_menu, &QAction::triggered, this, resumen);
    connect(Boton_BRESUDIARIO, &QPushButton::clicked, this, resumen);
    connect(Timer1, &Temporizador::Timer, this, &Form_Venta_MC::Timer1_Timer);
    connect(Boton_Agregar, &QPushButton::clicked, this, &Form_Venta_MC::Boton_Agregar_Click);
    connect(Boton_nuevo, &QPushButton::clicked, this, &Form_Venta_MC::nuevaJugada);
    connect(nv_menu, &QAction::triggered, this, &Form_Venta_MC::nuevaJugada);
    connect(Command1, &QPushButton::clicked, this, [this] { Unload(); });
    connect(win_menu_opc, &QAction::triggered, this,
            [this] { mostrarOtraVentana(QStringLiteral("Form_Venta_WIN")); });
    connect(tf_menu, &QAction::triggered, this,
            [this] { mostrarOtraVentana(QStringLiteral("Form_Venta_TF")); });
    connect(Boton_RVC, &QPushButton::clicked, this,
            [] { pantallas::mostrar(QStringLiteral("Form_RVC_MC")); });
    // The same summary over the week that ends on the operating date: its "Procesar " gives
    // the Macuare weekly report.
    connect(Btn_RptSemanal, &QPushButton::clicked, this, [this] {
        const std::optional<ConfigMacuare> config = releerConfiguracion();
        Formulario *r = pantallas::mostrar(QStringLiteral("Form_RVC_MC"));
        auto *desde = r ? r->findChild<QDateEdit *>(QStringLiteral("DTPicker1")) : nullptr;
        auto *hasta = r ? r->findChild<QDateEdit *>(QStringLiteral("DTPicker2")) : nullptr;
        if (config && desde && hasta) {
            hasta->setDate(config->fecha);
            desde->setDate(config->fecha.addDays(-6));
        }
    });
}

void Form_Venta_MC::construirEntrada()
{
    Frame_Jugada = new QGroupBox(Frame_principal);
    Frame_Jugada->setObjectName(QStringLiteral("Frame_Jugada"));
    // Placed by the centring rule, it clears the banner above it and the button column at the
    // right.
    Frame_Jugada->resize(twips(8250), twips(4800));
    pintarFondo(Frame_Jugada, Qt::white);
    auto *g = new QGridLayout(Frame_Jugada);
    const QString destacada = Ajustes::instancia().fuente("pantalla_destacada");
    const QFont entrada = fuenteDe(destacada, 18, true);
    Label4 = etiquetaNombrada(QStringLiteral("Label4"), QStringLiteral("INGRESAR UN MACUARE"),
                              Frame_Jugada);
    Label4->setFont(fuenteDe(destacada, 15.75, true));
    Label4->setAlignment(Qt::AlignCenter);
    g->addWidget(Label4, 0, 0, 1, MaxPatas);

    auto resaltar = [](TextBox *t) {
        QObject::connect(t, &TextBox::GotFocus, t, [t] { pintarFondo(t, colores::AmarilloClaro); });
        QObject::connect(t, &TextBox::LostFocus, t, [t] { pintarFondo(t, Qt::white); });
    };
    for (int i = 0; i < MaxPatas; ++i) {
        auto *etiqueta = etiquetaNombrada(nombreEnArreglo("Label_C", i),
                                          QStringLiteral("C%1").arg(i + 1), Frame_Jugada);
        etiqueta->setAlignment(Qt::AlignCenter);
        auto *t = new TextBox(nombreEnArreglo("Text_datos", i), Frame_Jugada);
        t->setMaxLength(2);
        t->setFont(entrada);
        t->setAlignment(Qt::AlignCenter);
        t->setFiltro([this, i](int tecla) {
            Text_datos_Tecla(i, tecla);
            return Solo_Numeros(tecla);
        });
        connect(t, &QLineEdit::returnPressed, this, [this, i] { verificarPata(i); });
        resaltar(t);
        Text_datos << t;
        g->addWidget(etiqueta, 1, i);
        g->addWidget(t, 2, i);
    }

    Text_nombre = new TextBox(QStringLiteral("Text_nombre"), Frame_Jugada);
    Text_nombre->setMaxLength(100);
    Text_nombre->setFont(entrada);
    Text_nombre->setFiltro([this](int tecla) {
        // Backspace in the empty name box goes back to the seventh leg.
        if (tecla == 8 && Text_nombre->text().isEmpty())
            Text_datos[MaxPatas - 1]->setFocus(Qt::OtherFocusReason);
        return Solo_LetrasNombre(tecla);
    });
    connect(Text_nombre, &QLineEdit::returnPressed, this,
            [this] { Text_Monto->setFocus(Qt::OtherFocusReason); });
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_nombre"), QStringLiteral("NOMBRE"),
                                  Frame_Jugada),
                 3, 0, 1, 2);
    g->addWidget(Text_nombre, 4, 0, 1, 4);

    Text_Monto = new TextBox(QStringLiteral("Text_Monto"), Frame_Jugada);
    Text_Monto->setMaxLength(9);
    Text_Monto->setFont(entrada);
    Text_Monto->setFiltroMonto(Solo_Numeros, TextBox::avisoMonto(false));
    resaltar(Text_Monto);
    connect(Text_Monto, &QLineEdit::returnPressed, this,
            [this] { Boton_Agregar->setFocus(Qt::OtherFocusReason); });
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_monto"), QStringLiteral("MONTO"),
                                  Frame_Jugada),
                 3, 4, 1, 2);
    g->addWidget(Text_Monto, 4, 4, 1, 3);

    Boton_Agregar = new CommandButton(QStringLiteral("Boton_Agregar"), QStringLiteral("Agregar"),
                                      Frame_Jugada);
    Boton_Agregar->setToolTip(QStringLiteral("AGREGAR MACUARE"));
    Boton_nuevo = new CommandButton(QStringLiteral("Boton_nuevo"), QStringLiteral("Nueva"),
                                    Frame_Jugada);
    Boton_nuevo->setToolTip(QStringLiteral("NUEVA JUGADA"));
    g->addWidget(Boton_Agregar, 5, 4, 1, 2);
    g->addWidget(Boton_nuevo, 5, 6);
    auto *aviso = etiquetaNombrada(QStringLiteral("Label_verifique"),
                                   QStringLiteral("VERIFIQUE LOS DATOS ANTES DE AGREGAR"),
                                   Frame_Jugada);
    g->addWidget(aviso, 6, 0, 1, MaxPatas);
    Label_Espera = etiquetaNombrada(QStringLiteral("Label_Espera"), QString(), Frame_Jugada);
    Label_Espera->setWordWrap(true);
    Label_Espera->hide();
    g->addWidget(Label_Espera, 7, 0, 1, MaxPatas);
}

void Form_Venta_MC::Form_Load()
{
    Sesion &s = Sesion::actual();
    m_centro = CentroMacuare{};
    m_venta.reset();
    m_config.reset();
    // A sale window fills the screen, however it is opened.
    setWindowState(windowState() | Qt::WindowMaximized);
    Centrar_Frame(Frame_principal);
    Centrar_FrameEnFrame(Frame_Jugada, Frame_principal);
    Label_Barner->setText(QStringLiteral("CENTRO HÍPICO ") + s.Sesion_ch
                          + QStringLiteral(" ::..  MACUARE  ..::"));
    Timer1->setEnabled(true);
    try {
        m_config = ConfigMacuare::leer(s.servidor());
        Label_administrador->setText(QStringLiteral("Admin: ") + m_config->nu_administrador);
        Label_tecnico->setText(QStringLiteral("Técnico: ") + m_config->nu_tecnico);
        // The entries by level.
        tf_menu->setVisible(nivelPermite(QStringLiteral("Form_Venta_TF")));
        win_menu_opc->setVisible(nivelPermite(QStringLiteral("Form_Venta_WIN")));
        const std::optional<CentroMacuare> c = CentroMacuare::leer(s.servidor(), s.Sesion_grupo);
        if (!c)
            throw odbc::ErrorBD(QStringLiteral("El centro no tiene fila en grupos"));
        m_centro = *c;
        s.Grupo_duracionboletos = m_centro.duracionboletos;
    } catch (const std::exception &) {
        s.Conectar_Servidor();
    }
    // The seller types the play as soon as the window shows, in C1 with its focus colour.
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
    pintarFondo(Text_datos[0], colores::AmarilloClaro);
}

bool Form_Venta_MC::Form_Unload()
{
    Timer1->setEnabled(false);
    menu_principal::restaurar(menu_principal::Restaurar::Timer | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

std::optional<ConfigMacuare> Form_Venta_MC::releerConfiguracion()
{
    try {
        m_config = ConfigMacuare::leer(Sesion::actual().servidor());
        return m_config;
    } catch (const std::exception &) {
        Sesion::actual().Conectar_Servidor();
        return std::nullopt;
    }
}

void Form_Venta_MC::fijarEstado(int ventaMacuare)
{
    if (ventaMacuare == 1) {
        Label_estado->clear();
        pintarFondo(Label_estado, colores::Azul);
    } else {
        Label_estado->setText(QStringLiteral("CERRADO"));
        pintarFondo(Label_estado, colores::Rojo);
    }
}

void Form_Venta_MC::Timer1_Timer()
{
    const std::optional<ConfigMacuare> c = releerConfiguracion();
    if (!c)
        return;
    Label_administrador->setText(QStringLiteral("Admin: ") + c->nu_administrador);
    Label_tecnico->setText(QStringLiteral("Técnico: ") + c->nu_tecnico);
    fijarEstado(c->venta_macuare);
}

void Form_Venta_MC::LIMPIAR()
{
    for (TextBox *t : Text_datos)
        t->clear();
    Text_Monto->clear();
    Text_nombre->clear();
}

void Form_Venta_MC::nuevaJugada()
{
    LIMPIAR();
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
    if (const std::optional<ConfigMacuare> c = releerConfiguracion())
        fijarEstado(c->venta_macuare);
}

// Backspace in an empty leg box, but the first, goes back to the previous leg.
bool Form_Venta_MC::Text_datos_Tecla(int i, int tecla)
{
    if (tecla == 8 && i > 0 && Text_datos[i]->text().isEmpty()) {
        Text_datos[i - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// Enter in a leg box: the horse is checked against the race card of the leg's race; an
// accepted leg moves on to the next leg, or to the name after the last leg.
void Form_Venta_MC::verificarPata(int i)
{
    const int caballo = numeroDeCaja(Text_datos[i]->text());
    if (!m_config && !releerConfiguracion())
        return;
    if (caballo > m_config->cab_max)
        return;
    EstadoPata estado = EstadoPata::NoProgramado;
    try {
        estado = macuare::verificarPata(Sesion::actual().servidor(), m_config->fecha, patas(),
                                        i + 1, caballo);
    } catch (const std::exception &) {
        falloVenta();
        Sesion::actual().Conectar_Servidor();
        Text_datos[i]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (estado != EstadoPata::Aceptada) {
        dialogos::MsgBox(textoPata(estado), Botones::Aceptar, TituloPata, Icono::Critico);
        Text_datos[i]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (i + 1 < patas())
        Text_datos[i + 1]->setFocus(Qt::OtherFocusReason);
    else
        Text_nombre->setFocus(Qt::OtherFocusReason);
}

void Form_Venta_MC::falloVenta(const QString &texto)
{
    dialogos::MsgBox(texto.isEmpty() ? QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE "
                                                      "NUEVAMENTE ")
                                     : texto,
                     Botones::Aceptar, QStringLiteral("VERIFICACION DE LA CONEXION"),
                     Icono::Critico);
}

void Form_Venta_MC::Boton_Agregar_Click()
{
    Sesion &s = Sesion::actual();
    // 1. The configuration and the sale status.
    const std::optional<ConfigMacuare> c = releerConfiguracion();
    if (!c) {
        falloVenta();
        return;
    }
    fijarEstado(c->venta_macuare);
    // 2. The seller confirms.
    if (dialogos::MsgBox(QStringLiteral(" ¿Esta  seguro que los datos estan correctos?"),
                         Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                         dialogos::PorDefectoSi)
        != dialogos::Respuesta::Si)
        return;

    JugadaMacuare j;
    for (TextBox *t : Text_datos)
        j.patas << t->text();
    j.monto = Text_Monto->text();
    j.nombre = Text_nombre->text();
    if (!m_venta)
        m_venta = std::make_unique<VentaMacuare>(s.Conexion_Servidor, s.Sesion_usuario,
                                                 s.Sesion_grupo, m_centro);
    m_venta->setConexion(s.Conexion_Servidor);
    VentaMacuare &v = *m_venta;
    ResultadoVentaMC r = taquilla::conEspera(Label_Espera, [&] { return v.vender(j); });

    // A sale whose commit answer was lost is what the server says it is.
    if (r.tipo == ResultadoVentaMC::Tipo::Fallo && r.incierto) {
        const BoletoMacuare b = r.boleto;
        const odbc::Desenlace d = taquilla::verificarDesenlace(
            Label_Espera, [&](odbc::Conexion &) {
                v.setConexion(Sesion::actual().Conexion_Servidor);
                return v.confirmado(b.numero, b.codigo);
            });
        if (d == odbc::Desenlace::Hecho) {
            r.tipo = ResultadoVentaMC::Tipo::Vendido;
        } else if (d == odbc::Desenlace::Desconocido) {
            falloVenta(QStringLiteral("NO SE PUDO CONFIRMAR LA VENTA DEL BOLETO ") + b.codigo
                       + QStringLiteral(", VERIFIQUELO ANTES DE VENDER LA JUGADA DE NUEVO"));
            return;
        }
    }

    switch (r.tipo) {
    case ResultadoVentaMC::Tipo::Rechazado:
        dialogos::MsgBox(r.rechazo.texto, Botones::Aceptar, r.rechazo.titulo, Icono::Critico);
        if (r.rechazo.foco == Foco::Monto)
            Text_Monto->setFocus(Qt::OtherFocusReason);
        else if (r.rechazo.foco == Foco::Pata && r.rechazo.pata >= 0
                 && r.rechazo.pata < Text_datos.size())
            Text_datos[r.rechazo.pata]->setFocus(Qt::OtherFocusReason);
        break;
    case ResultadoVentaMC::Tipo::Fallo:
        falloVenta(r.sinRespuesta ? taquilla::textoSinRespuesta() : QString());
        s.Conectar_Servidor();
        break;
    case ResultadoVentaMC::Tipo::Vendido:
        vendido(r.boleto);
        break;
    }
}

// The ticket is recorded: it prints, the entry empties and the next play starts at C1. A
// printout that fails leaves the ticket recorded and says so.
void Form_Venta_MC::vendido(const BoletoMacuare &b)
{
    LIMPIAR();
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
    if (!CanalImpresion::actual().activa())
        return;
    taquilla::PapelVenta papel = taquilla::PapelVenta::deSesion(
        b.config.impresion_datos, b.config.empresa, b.config.rif, QString());
    papel.duracionboletos = b.duracionboletos;
    const CanalImpresion::Resultado impreso = imprimirSegunCanal(
        [&] { return ticketCrudo(b, papel, m_centro.mensajemc); },
        [&] { return ticketGrafico(b, papel, m_centro.mensajemc); });
    if (impreso == CanalImpresion::Resultado::Fallo) {
        dialogos::MsgBox(QStringLiteral("EL BOLETO ") + b.codigo
                             + QStringLiteral(" QUEDO REGISTRADO PERO NO SE PUDO IMPRIMIR"),
                         Botones::Aceptar, QStringLiteral("VERIFICACION DE LA IMPRESORA"),
                         Icono::Exclamacion);
    }
}

bool Form_Venta_MC::nivelPermite(const QString &pantalla)
{
    const QString &nivel = Sesion::actual().Sesion_nivel;
    if (pantalla == QLatin1String("Form_Venta_TF") && nivel == QLatin1String("Taquilla"))
        return false;
    if (pantalla == QLatin1String("Form_Venta_WIN") && nivel == QLatin1String("Taquilla2"))
        return false;
    // Nor a window that the main window does not offer to the level.
    return menu_principal::pantallaPermitida(pantalla);
}

// F1 and F3: the other sale window, maximised; this one hides and keeps its state. The level
// that the menu hides an entry from is refused here too.
void Form_Venta_MC::mostrarOtraVentana(const QString &nombre)
{
    const bool esTF = nombre == QLatin1String("Form_Venta_TF");
    if (!nivelPermite(nombre))
        return;
    if (esTF)
        Hide();
    if (Formulario *f = pantallas::mostrar(nombre))
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
    if (!esTF)
        Hide();
}

} // namespace macuare
