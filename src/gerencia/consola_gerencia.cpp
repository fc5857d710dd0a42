/*
 * Builds and runs the manager screen, one class for two designs: the centre console and the
 * subgroup desk, told apart by AjustesConsola and its variant. The constructor builds the tabs and
 * hooks the cancellations; Form_Load then reads the configuration and sets dates, labels and the
 * visibility of buttons. The timer, the refresh button and the race chooser all end in refrescar,
 * where diferencias() decides which steps apply to that path and variant. refrescar writes
 * runners, sales and totals, and leaves the quotas to ponerCupos. m_carreraPuesta, shared by
 * loading and refreshing, tells a race set by the screen from one picked by the user.
 */
#include "gerencia/consola_gerencia.h"
#include "gerencia/anulacion_gerencia.h"

#include "core/menuprincipal.h"
#include "gerencia/busqueda_gerencia.h"
#include "core/sesion.h"
#include "gerencia/cuadre_gerencia.h"
#include "gerencia/jugadas_gerencia.h"
#include "gerencia/parametros_gerencia.h"
#include "gerencia/cupos_pantalla.h"
#include "gerencia/mensaje_sala.h"
#include "gerencia/subasta_gerencia.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/listados.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>

namespace gerencia {

namespace pc = taquilla::panel_caballos;

namespace {

// Runs in the constructor's initialiser list, so the session must already hold the user's group or
// subgroup when the screen is created.
Alcance alcanceDe(Variante v)
{
    const Sesion &s = Sesion::actual();
    return v == Variante::Consola ? Alcance::centro(s.Sesion_grupo)
                                  : Alcance::subgrupo(s.Sesion_subgrupo);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    return etiquetaNombrada(nombre, texto, padre);
}

// A control the load or the refresh shows and hides keeps its place, so that the panel does
// not move under the manager's eyes.
void guardarLugar(QWidget *w)
{
    // sizePolicy() returns a copy, so the change takes effect only when it is set back on the
    // widget.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// A sale-state label: white text on the colour of the state.
QLabel *etiquetaEstado(const QString &nombre, QWidget *padre)
{
    QLabel *l = etiquetaNombrada(nombre, QString(), padre);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(twips(1500));
    l->setAutoFillBackground(true);
    colorTexto(l, colores::Blanco);
    pintarFondo(l, colores::AzulOscuro);
    return l;
}

// A box that only shows: a heading or a figure of the panel.
TextBox *caja(const QString &nombre, QWidget *padre, int anchoTwips)
{
    auto *t = new TextBox(nombre, padre);
    t->setReadOnly(true);
    t->setFixedWidth(twips(anchoTwips));
    return t;
}

// A box wide enough for its whole fixed text.
TextBox *rotulo(const QString &nombre, const QString &texto, QWidget *padre, int anchoTwips)
{
    TextBox *t = caja(nombre, padre, anchoTwips);
    t->setText(texto);
    t->setAlignment(Qt::AlignCenter);
    // caja has fixed the width, so minimumWidth() is that width and acts as the lower limit. A box
    // of 60 pixels with a text of 70 grows to 86, the text plus 16.
    t->setFixedWidth(qMax(t->minimumWidth(), t->fontMetrics().horizontalAdvance(texto) + 16));
    return t;
}

CommandButton *dibujo(const QString &nombre, const QString &tip, const QString &tema,
                      QStyle::StandardPixmap propio, QWidget *padre)
{
    auto *b = new CommandButton(nombre, QString(), padre);
    b->setToolTip(tip);
    ponerDibujo(b, tema, propio);
    return b;
}

// The race chooser of the panel: "TODAS", "01" to "16", "201" to "216".
ComboBox *selectorPanel(const QString &nombre, QWidget *padre)
{
    auto *c = new ComboBox(nombre, padre);
    c->addItems(taquilla::listados::listaCarreras());
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

const AjustesConsola &ajustesConsola()
{
    // The order of the tabs matters: construir takes pages 0 and 1 by position, and SSTab1_Click
    // reacts to indexes 0, 1 and 4. Those must stay the sales, cash and parameter pages in both
    // designs. The object is static because registrarPantallas keeps its address.
    static const AjustesConsola a{
        "Form_Geren_Ganadores",
        "GERENCIA CENTRO HIPICO",
        Variante::Consola,
        {{"Venta", "Frame9"},
         {"Cuadre Caja", "Frame8"},
         {"Boletos", "Frame4"},
         {"Tabla Fija", "Frame1"},
         {"Parametros", "Frame3"},
         {"Subasta", "Frame_Subasta"},
         {"Condicionados", "Frame6"},
         {"Descargas", "Frame16"}},
        0,
    };
    return a;
}

const AjustesConsola &ajustesMesa()
{
    // The desk has no Frame_Subasta, so its tabs after the parameters stand one place earlier than
    // the console's. It opens on index 1, the cash tab, where the console opens on 0.
    static const AjustesConsola a{
        "Form_Gerencia_Grupos",
        "GERENCIA HÍPICOS",
        Variante::Mesa,
        {{"Ventas", "Frame9"},
         {"Cuadre Caja", "Frame8"},
         {"Boletos", "Frame4"},
         {"Tabla Fija", "Frame1"},
         {"Parametros", "Frame3"},
         {"Condicionados", "Frame13"},
         {"Descargas", "Frame16"}},
        1,
    };
    return a;
}

ConsolaGerencia::ConsolaGerencia(const AjustesConsola &ajustes)
    : m_ajustes(ajustes),
      m_monitor(ajustes.variante, alcanceDe(ajustes.variante), Sesion::actual().Sesion_grupo)
{
    setObjectName(QString::fromLatin1(ajustes.nombre));
    setWindowTitle(QString::fromUtf8(ajustes.caption));
    setHijoMdi(true);
    construir();
    // Comes after construir() because it connects to controls made there. Command10 is the one it
    // allows to be null.
    conectarAnulacion(*this);
}

// Gives null for a tab that the variant does not have, which construir uses to decide whether to
// build the auction.
QWidget *ConsolaGerencia::marco(const QString &nombre) const
{
    return SSTab1->findChild<QWidget *>(nombre);
}

void ConsolaGerencia::construir()
{
    auto *raiz = new QVBoxLayout(this);
    Frame_Principal = marcoNombrado(QStringLiteral("Frame_Principal"), this);
    m_centrado = new QHBoxLayout;
    // With 0 on the left and 1 on the right the frame sits at the left edge. cargar raises the
    // left stretch to 1 when the configuration asks for a centred screen.
    m_centrado->addStretch(0);
    m_centrado->addWidget(Frame_Principal);
    m_centrado->addStretch(1);
    raiz->addLayout(m_centrado);
    auto *capa = new QVBoxLayout(Frame_Principal);
    SSTab1 = nombrado<QTabWidget>(QStringLiteral("SSTab1"), Frame_Principal);
    capa->addWidget(SSTab1);

    refresco = new taquilla::RefrescoPanel(this, 3000);
    connect(refresco->Timer1(), &Temporizador::Timer, this, &ConsolaGerencia::Timer1_Timer);

    for (const Pestana &p : m_ajustes.pestanas) {
        auto *pagina = marcoNombrado(QString::fromLatin1(p.marco), SSTab1);
        SSTab1->addTab(pagina, QString::fromUtf8(p.caption));
    }
    // The first two pages are taken by position, the others by the name of their frame.
    construirVenta(SSTab1->widget(0));
    cuposPantalla = new CuposPantalla(this, m_ajustes.variante);
    construirCuadre(SSTab1->widget(1));
    cuadre = new CuadreGerencia(this, m_ajustes.variante);
    // The picker must exist before the MarcoBoletos for this page is made, because it is looked up
    // by name and then moved into the filter row. construirTablaFija makes DTPicker2 for the other
    // ticket tab in the same way.
    fechas << fecha(QStringLiteral("DTPicke1"), marco(QStringLiteral("Frame4")));
    construirTablaFija(marco(QStringLiteral("Frame1")));
    // Reads the member at each call. cargar sets m_visualBoletos after the tabs are built, so a
    // plain number passed here would keep the value from before the load.
    const auto visual = [this] { return m_visualBoletos; };
    boletos = new MarcoBoletos(m_ajustes.variante, Apuesta::Ganadores,
                               marco(QStringLiteral("Frame4")),
                               findChild<QDateEdit *>(QStringLiteral("DTPicke1")), visual);
    boletosTablaFija = new MarcoBoletos(m_ajustes.variante, Apuesta::TablaFija,
                                        marco(QStringLiteral("Frame1")),
                                        findChild<QDateEdit *>(QStringLiteral("DTPicker2")),
                                        visual);
    // Only the console's design has this page. The auction brings its own date picker, which joins
    // `fechas` so that cargar sets it to the operation date along with the rest.
    if (QWidget *pagina = marco(QStringLiteral("Frame_Subasta"))) {
        subasta = new ganadores::Frame_Remate(pagina, {}, {}, disenoSubastaGerencia());
        fechas << subasta->DTPicker3;
    }
    if (m_ajustes.variante == Variante::Consola)
        mensajeSala = new MensajeSala(this);
    fechas << fecha(QStringLiteral("DTPicker_Descargas"), marco(QStringLiteral("Frame16")));
    parametros = new ParametrosGerencia(m_ajustes.variante, marco(QStringLiteral("Frame3")));
    construirJugadas(*this, m_ajustes.variante);

    // Opening on its first tab runs no tab switch.
    SSTab1->setCurrentIndex(m_ajustes.pestanaInicial);
    connect(SSTab1, &QTabWidget::currentChanged, this, &ConsolaGerencia::SSTab1_Click);
}

// Puts the picker at the top of the page. A page without a layout gets one that ends in a stretch,
// so the picker stays at the top and does not float in the middle.
QDateEdit *ConsolaGerencia::fecha(const QString &nombre, QWidget *pagina)
{
    QDateEdit *d = selectorFecha(nombre, pagina);
    auto *capa = qobject_cast<QBoxLayout *>(pagina->layout());
    if (!capa) {
        capa = new QVBoxLayout(pagina);
        capa->addStretch(1);
    }
    capa->insertWidget(0, d, 0, Qt::AlignLeft);
    return d;
}

QWidget *ConsolaGerencia::construirVenta(QWidget *pagina)
{
    auto *capa = new QVBoxLayout(pagina);

    // The race, its sale state, the refresh and the chooser.
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(etiqueta(QStringLiteral("Label1(1)"), QStringLiteral("Carrera"), pagina));
    Label_Carrera = etiqueta(QStringLiteral("Label_Carrera"), QString(), pagina);
    Label_Carrera->setMinimumWidth(twips(600));
    cabeza->addWidget(Label_Carrera);
    Combo_Carreras = selectorPanel(QStringLiteral("Combo_Carreras"), pagina);
    cabeza->addWidget(Combo_Carreras);
    Label_estado = etiquetaEstado(QStringLiteral("Label_estado"), pagina);
    cabeza->addWidget(Label_estado);
    Frame_Timer = marcoNombrado(QStringLiteral("Frame_Timer"), pagina);
    Frame_Timer->setFixedSize(twips(375), twips(375));
    pintarFondo(Frame_Timer, colores::VerdeVivo);
    cabeza->addWidget(Frame_Timer);
    Boton_Actualizar = dibujo(QStringLiteral("Boton_Actualizar"), QStringLiteral("Actualizar"),
                              QStringLiteral("view-refresh"), QStyle::SP_BrowserReload, pagina);
    cabeza->addWidget(Boton_Actualizar);
    Combo_Taquilla = new ComboBox(QStringLiteral("Combo_Taquilla"), pagina);
    Combo_Taquilla->setMinimumWidth(twips(1800));
    cabeza->addWidget(Combo_Taquilla);
    cabeza->addStretch(1);
    Label_administrador = etiqueta(QStringLiteral("Label_administrador"),
                                   QStringLiteral("Administrador"), pagina);
    Label_tecnico = etiqueta(QStringLiteral("Label_tecnico"), QStringLiteral("Tecnico"), pagina);
    cabeza->addWidget(Label_administrador);
    cabeza->addWidget(Label_tecnico);
    boton_salir = dibujo(QStringLiteral("boton_salir"), QStringLiteral("SALIR DEL SISTEMA"),
                         QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton,
                         pagina);
    cabeza->addWidget(boton_salir);
    capa->addLayout(cabeza);

    Label_Mensaje = etiqueta(QStringLiteral("Label_Mensaje"), QString(), pagina);
    Label_Mensaje->setWordWrap(true);
    Label_Mensaje->hide();
    capa->addWidget(Label_Mensaje);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(construirPanel(pagina), 0, Qt::AlignTop);
    columnaVenta = new QVBoxLayout;
    // Cancellation of a ticket by its code: hidden until the centre's switch shows it.
    auto *botones = new QHBoxLayout;
    // The desk gets no such button, so Command10 stays null there and is checked before each use.
    if (m_ajustes.variante == Variante::Consola) {
        Command10 = dibujo(QStringLiteral("Command10"), QStringLiteral("ANULAR BOLETO"),
                           QStringLiteral("edit-delete"), QStyle::SP_TrashIcon, pagina);
        Command10->hide();
        botones->addWidget(Command10);
    }
    Command11 = dibujo(QStringLiteral("Command11"), QStringLiteral("ANULAR BOLETO DE LOS MACUARES"),
                       QStringLiteral("edit-clear"), QStyle::SP_DialogDiscardButton, pagina);
    Command11->hide();
    botones->addWidget(Command11);
    botones->addStretch(1);
    columnaVenta->addLayout(botones);
    Frame_EliminarBoletos = nombrado<QGroupBox>(QStringLiteral("Frame_EliminarBoletos"), pagina);
    auto *eliminar = new QVBoxLayout(Frame_EliminarBoletos);
    Label9 = etiqueta(QStringLiteral("Label9"), QStringLiteral("Eliminar Boletos de Ganadores"),
                      Frame_EliminarBoletos);
    Label9->setAutoFillBackground(true);
    Text_anular = new TextBox(QStringLiteral("Text_anular"), Frame_EliminarBoletos);
    eliminar->addWidget(Label9);
    eliminar->addWidget(Text_anular);
    Frame_EliminarBoletos->setAutoFillBackground(true);
    Frame_EliminarBoletos->hide();
    columnaVenta->addWidget(Frame_EliminarBoletos);
    // The casts give the list a single element type, which the loop over a braced list needs.
    // These controls are shown and hidden by the load or a refresh, and keeping their space stops
    // the layout from jumping.
    for (QWidget *w : {static_cast<QWidget *>(Frame_EliminarBoletos),
                       static_cast<QWidget *>(Command11), static_cast<QWidget *>(Label_Mensaje)})
        guardarLugar(w);
    if (Command10)
        guardarLugar(Command10);
    columnaVenta->addStretch(1);
    cuerpo->addLayout(columnaVenta, 1);
    capa->addLayout(cuerpo, 1);
    pagina->setAutoFillBackground(true);

    pulsaTimer = new Pulsable(Frame_Timer);
    // The double click undoes what the click does: the click waits for the interval.
    pulsaTimer->setEsperarDobleClic(true);
    connect(pulsaTimer, &Pulsable::Click, this, &ConsolaGerencia::Frame_Timer_Click);
    connect(pulsaTimer, &Pulsable::DblClick, this, &ConsolaGerencia::Frame_Timer_DblClick);
    connect(Boton_Actualizar, &QPushButton::clicked, this,
            &ConsolaGerencia::Boton_Actualizar_Click);
    connect(boton_salir, &QPushButton::clicked, this, [this] { Unload(); });
    // editTextChanged also fires when the program sets the text. The flag keeps refrescar from
    // starting a second refresh inside itself, while cargar leaves it off so that its own change
    // of text fills the panel.
    connect(Combo_Carreras, &QComboBox::editTextChanged, this, [this] {
        if (!m_fijandoCarrera)
            Combo_Carreras_Change();
    });
    // A pick from the list that alters the text runs the change handler as well as this one. This
    // one adds the decision whether the timed refresh goes on.
    connect(Combo_Carreras, &QComboBox::activated, this, &ConsolaGerencia::Combo_Carreras_Click);
    // On the console, gaining the focus tints the box; leaving it restores white.
    alEnfocar(Combo_Taquilla, [this] { Combo_Taquilla_GotFocus(); },
              [this] { pintarFondo(Combo_Taquilla, colores::Blanco); });
    return pagina;
}

QFrame *ConsolaGerencia::construirPanel(QWidget *padre)
{
    Frame2 = marcoNombrado(QStringLiteral("Frame2"), padre);
    auto *g = new QGridLayout(Frame2);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(1);
    const struct
    {
        const char *texto;
        int ancho;
    } cabeza[] = {{"Nº", 450}, {"CABALLO", 2700}, {"GANADORES", 1400}, {"BOLIVARES", 1600}};
    for (int c = 0; c < 4; ++c) {
        Text_Etiqueta << rotulo(nombreEnArreglo("Text_Etiqueta", c),
                                QString::fromUtf8(cabeza[c].texto), Frame2, cabeza[c].ancho);
        g->addWidget(Text_Etiqueta.last(), 0, c);
    }
    Label_Cupo = etiqueta(QStringLiteral("Label_Cupo"), QStringLiteral("CUPO"), Frame2);
    Label_Cupo->setAlignment(Qt::AlignCenter);
    g->addWidget(Label_Cupo, 0, 4);
    // Row 0 holds the headings, so line i stands in grid row i + 1 and the totals in row Lineas +
    // 1. The lists are filled in step, so one index reaches the name, sales, amount, quota and
    // lock button of the same horse.
    for (int i = 0; i < Lineas; ++i) {
        auto *numero = caja(nombreEnArreglo("Text_NCaballo", i), Frame2, 450);
        numero->setText(QString::number(i + 1));
        numero->setAlignment(Qt::AlignCenter);
        Text_NCaballo << numero;
        Text_Caballo << caja(nombreEnArreglo("Text_Caballo", i), Frame2, 2700);
        Text_Win << caja(nombreEnArreglo("Text_Win", i), Frame2, 1400);
        Text_MontoBsf << caja(nombreEnArreglo("Text_MontoBsf", i), Frame2, 1600);
        Text_Cupo << caja(nombreEnArreglo("Text_Cupo", i), Frame2, 1100);
        Bton_Bloquear << dibujo(nombreEnArreglo("Bton_Bloquear", i), QStringLiteral("Bloquear"),
                                QStringLiteral("changes-prevent"), QStyle::SP_BrowserStop,
                                Frame2);
        for (TextBox *t : {Text_Win.last(), Text_MontoBsf.last(), Text_Cupo.last()})
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(numero, i + 1, 0);
        g->addWidget(Text_Caballo.last(), i + 1, 1);
        g->addWidget(Text_Win.last(), i + 1, 2);
        g->addWidget(Text_MontoBsf.last(), i + 1, 3);
        g->addWidget(Text_Cupo.last(), i + 1, 4);
        g->addWidget(Bton_Bloquear.last(), i + 1, 5);
        guardarLugar(Text_Cupo.last());
        guardarLugar(Bton_Bloquear.last());
    }
    // The null keeps list positions equal to control indexes, so the label named Text_Etiqueta(5)
    // is at position 5. Code that walks the whole list must skip it.
    Text_Etiqueta << nullptr; // index 4 is not used
    Text_Etiqueta << rotulo(QStringLiteral("Text_Etiqueta(5)"),
                            QStringLiteral("TOTAL  ") + QString(40, u'-'), Frame2, 3750);
    Text_Etiqueta.last()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->addWidget(Text_Etiqueta.last(), Lineas + 1, 0, 1, 2);
    Text_Total_Ganadores = caja(QStringLiteral("Text_Total_Ganadores"), Frame2, 1400);
    Text_TotalBs = caja(QStringLiteral("Text_TotalBs"), Frame2, 1600);
    for (TextBox *t : {Text_Total_Ganadores, Text_TotalBs})
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(Text_Total_Ganadores, Lineas + 1, 2);
    g->addWidget(Text_TotalBs, Lineas + 1, 3);
    // The desk shows the quotas only for a chosen centre.
    if (m_ajustes.variante == Variante::Mesa) {
        for (int i = 0; i < Lineas; ++i) {
            Text_Cupo[i]->hide();
            Bton_Bloquear[i]->hide();
        }
    }
    return Frame2;
}

// Builds only the head row of the cash tab. A refresh writes the current race into Label_carrera2,
// and on the console into Combo_Carreras2 while the user has not changed it; pintarEstado keeps
// Label_estado2 equal to the label on the sales tab.
void ConsolaGerencia::construirCuadre(QWidget *pagina)
{
    auto *capa = new QVBoxLayout(pagina);
    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta(QStringLiteral("Label1(2)"), QStringLiteral("Carrera"), pagina));
    Label_carrera2 = etiqueta(QStringLiteral("Label_carrera2"), QString(), pagina);
    Label_carrera2->setMinimumWidth(twips(600));
    fila->addWidget(Label_carrera2);
    Combo_Carreras2 = taquilla::selectorCarreras(QStringLiteral("Combo_Carreras2"), pagina, true);
    fila->addWidget(Combo_Carreras2);
    Label_estado2 = etiquetaEstado(QStringLiteral("Label_estado2"), pagina);
    fila->addWidget(Label_estado2);
    fila->addStretch(1);
    capa->addLayout(fila);
    capa->addStretch(1);
}

void ConsolaGerencia::construirTablaFija(QWidget *pagina)
{
    auto *capa = new QVBoxLayout(pagina);
    auto *fila = new QHBoxLayout;
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Anular Tabla Fija"),
                                 pagina);
    Command1->setToolTip(QStringLiteral("ANULAR TABLA FIJA"));
    // Hidden until cargar has read permitiranulartf, so a load that fails before that leaves the
    // button out of reach.
    Command1->hide();
    guardarLugar(Command1);
    fila->addWidget(Command1);
    Command5 = new CommandButton(QStringLiteral("Command5"), QStringLiteral("Salir"), pagina);
    connect(Command5, &QPushButton::clicked, this, [this] { Unload(); });
    fila->addWidget(Command5);
    fila->addStretch(1);
    capa->addLayout(fila);
    capa->addStretch(1);
    // Goes in above the button row for now; the MarcoBoletos built later in construir moves it
    // into its filter row.
    fechas << fecha(QStringLiteral("DTPicker2"), pagina);
}

void ConsolaGerencia::Form_Load()
{
    try {
        cargar();
    } catch (const odbc::ErrorBD &) {
        // The screen opens with what was set up so far; the desk reconnects.
        if (m_ajustes.variante == Variante::Mesa)
            Sesion::actual().Conectar_Servidor();
    }
}

void ConsolaGerencia::cargar()
{
    Sesion &s = Sesion::actual();
    // Must come first: the race, the date, the labels and the permission below are all read from
    // the record set it opens.
    s.Abrir_Configuracion();
    s.Abrir_Hipodromos();
    auto &rc = s.rs_configuracion;
    const ConfigPanel cfg = configDe(rc);
    for (QDateEdit *d : fechas)
        d->setDate(cfg.fecha);
    // The chooser's change fills the panel with the current race.
    m_carreraPuesta = QString::number(cfg.carrera);
    // The text now equals m_carreraPuesta, so later refreshes take it as the screen's own choice
    // and move it along with the current race.
    Combo_Carreras->setEditText(m_carreraPuesta);
    Label_administrador->setText(QStringLiteral("Admin: ") + cfg.nuAdministrador);
    Label_tecnico->setText(QStringLiteral("Técnico: ") + cfg.nuTecnico);
    // Stretches of 1 and 1 centre the frame; 0 and 1 keep it at the left.
    m_centrado->setStretch(0, s.Config_centrarform == 1 ? 1 : 0);
    pintarEstado(cfg.ventaGanadores);
    Command1->setVisible(rc[QStringLiteral("permitiranulartf")].aEntero() != 0);

    // Asks the server for the centre's own switches, after everything that needs only the
    // configuration. If this fails on opening, the quota boxes stay read-only and the cancellation
    // controls hidden, as they were built.
    const OpcionesCentro o = opcionesCentro(s.servidor(), s.Sesion_grupo);
    for (TextBox *t : Text_Cupo)
        t->setReadOnly(o.admincupo != 1);
    // Any value but 0 permits cancelling. The box, the Macuare button and, on the console,
    // Command10 are shown or hidden together, so no single one is left behind when the switch is
    // off.
    const bool anular = o.gerenteEliminar != 0;
    Frame_EliminarBoletos->setVisible(anular);
    Command11->setVisible(anular);
    if (Command10)
        Command10->setVisible(anular);
    m_visualBoletos = o.visualboletosgerente;

    if (m_ajustes.variante == Variante::Consola && s.Grupo_mascara == 1) {
        for (const char *nombre : {"Frame9", "Frame_EliminarBoletos", "Label14(0)", "Label14(1)",
                                   "Label9"}) {
            // Names without a matching control are passed over, so the list may hold labels that
            // this screen does not build.
            if (auto *w = findChild<QWidget *>(QLatin1String(nombre)))
                pintarFondo(w, colores::Naranja);
        }
    }
}

bool ConsolaGerencia::Form_Unload()
{
    menu_principal::restaurar(menu_principal::Restaurar::Timer
                              | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

void ConsolaGerencia::pintarEstado(int ventaGanadores)
{
    // Only the value 1 counts as open. Every other value shows "CERRADO" on red in both labels,
    // while an open sale leaves them empty on dark blue.
    const bool abierta = ventaGanadores == 1;
    for (QLabel *l : {Label_estado, Label_estado2}) {
        l->setText(abierta ? QString() : QStringLiteral("CERRADO"));
        pintarFondo(l, abierta ? colores::AzulOscuro : colores::Rojo);
    }
}

void ConsolaGerencia::mostrarMensaje(const QString &mensaje)
{
    Label_Mensaje->setText(mensaje);
    Label_Mensaje->setVisible(!mensaje.isEmpty());
}

// Empties names, units and amounts only. Totals are rewritten by refrescar, and the quota boxes
// belong to ponerCupos, which judges them by the names left on the panel.
void ConsolaGerencia::Limpiar_ListView1()
{
    for (int i = 0; i < Lineas; ++i) {
        Text_Caballo[i]->clear();
        Text_Win[i]->clear();
        Text_MontoBsf[i]->clear();
    }
}

void ConsolaGerencia::Timer1_Timer()
{
    refrescar(Camino::Reloj);
}

void ConsolaGerencia::Boton_Actualizar_Click()
{
    refrescar(Camino::Boton);
}

void ConsolaGerencia::Combo_Carreras_Change()
{
    refrescar(Camino::Selector);
}

void ConsolaGerencia::Combo_Carreras_Click()
{
    // The console runs its refresh for the current race and later ones, and stops it for an
    // earlier race, so that the chosen race stays on the panel.
    if (m_ajustes.variante == Variante::Consola) {
        const auto &rc = Sesion::actual().rs_configuracion;
        try {
            const int actual = int(rc[QStringLiteral("carrera")].aEntero());
            // With race 5 current, picking 3 stops the timed refresh, while picking 5 or 7 starts
            // it again.
            if (taquilla::listados::numeroInicial(Combo_Carreras->currentText()) < actual)
                refresco->detener();
            else
                refresco->reanudar();
        } catch (const odbc::ErrorBD &) {
            // Without a readable current race there is nothing to compare with, so the timer and
            // the panel are left as they are.
            return;
        }
    }
    refrescar(Camino::Selector);
}

void ConsolaGerencia::Combo_Taquilla_GotFocus()
{
    Sesion &s = Sesion::actual();
    try {
        if (m_ajustes.variante == Variante::Consola) {
            // The windows of the centre; what is typed stays the filter.
            const QStringList taquillas = m_monitor.alcance().taquillas(s.servidor());
            const QString texto = Combo_Taquilla->currentText();
            Combo_Taquilla->clear();
            Combo_Taquilla->addItems(taquillas);
            Combo_Taquilla->addItem(QStringLiteral("TODOS"));
            Combo_Taquilla->setEditText(texto);
            pintarFondo(Combo_Taquilla, colores::AmarilloClaro);
        } else {
            // The centres of the subgroup; the chooser starts empty (the whole subgroup).
            Combo_Taquilla->clear();
            Combo_Taquilla->addItems(m_monitor.alcance().nombresCentros(s.servidor()));
            // Filling the list selects its first centre, so index and text are cleared to go back
            // to the whole subgroup.
            Combo_Taquilla->setCurrentIndex(-1);
            Combo_Taquilla->setEditText(QString());
        }
    } catch (const odbc::ErrorBD &) {
        // The list stays as it was.
    }
}

void ConsolaGerencia::Frame_Timer_Click()
{
    pintarFondo(Frame_Timer, colores::Rojo);
    refresco->detener();
}

void ConsolaGerencia::Frame_Timer_DblClick()
{
    pintarFondo(Frame_Timer, colores::VerdeVivo);
    refresco->reanudar();
}

// The parameters (index 4) are loaded each time their tab is entered, not when the screen is
// built, so what they show dates from the latest visit. The index is the same in both designs.
void ConsolaGerencia::SSTab1_Click(int pestana)
{
    // The first tab runs the live refresh, "Cuadre Caja" stops it; the others leave it.
    if (pestana == 0)
        refresco->reanudar();
    else if (pestana == 1)
        refresco->detener();
    else if (pestana == 4)
        parametros->cargar();
}

void ConsolaGerencia::refrescar(Camino camino)
{
    // The differences between the clock, the button and the chooser, and between console and desk,
    // are gathered in this one value, so the steps below test its fields more than the variant
    // itself.
    const Diferencias d = diferencias(m_ajustes.variante, camino);
    Sesion &s = Sesion::actual();
    try {
        if (d.releeConfiguracion)
            s.Abrir_Configuracion();
        // When this path does not read the configuration again, the values are those of the last
        // opening of the record set.
        const ConfigPanel cfg = configDe(s.rs_configuracion);
        QString carrera = Combo_Carreras->currentText();
        // A refresh from the chooser leaves the current-race labels alone, because the race on the
        // panel may then be a different one.
        if (camino != Camino::Selector) {
            const QString actual = QString::number(cfg.carrera);
            Label_Carrera->setText(actual);
            if (d.carreraCuadre) {
                Label_carrera2->setText(actual);
                // The cash tab's chooser follows the same rule as the panel's: it moves to the new
                // race only while it still holds the text the screen put there, kept in
                // m_inicialPuesta.
                if (m_ajustes.variante == Variante::Consola
                    && Combo_Carreras2->currentText() == m_inicialPuesta) {
                    m_inicialPuesta = actual;
                    Combo_Carreras2->setEditText(actual);
                }
            }
            // A race the user picked stays on the panel; otherwise the panel follows the
            // current race. The refresh fills the panel itself: the chooser's own reaction is
            // not needed.
            if (carrera == m_carreraPuesta) {
                carrera = actual;
                m_carreraPuesta = actual;
                m_fijandoCarrera = true;
                Combo_Carreras->setEditText(carrera);
                m_fijandoCarrera = false;
            }
        }
        if (d.adminTecnico) {
            Label_administrador->setText(QStringLiteral("Admin: ") + cfg.nuAdministrador);
            Label_tecnico->setText(QStringLiteral("Técnico: ") + cfg.nuTecnico);
        }
        mostrarMensaje(cfg.mensajetaq);
        pintarEstado(cfg.ventaGanadores);

        odbc::Conexion &cn = s.servidor();
        // Read before the panel is emptied, so a failed query leaves the earlier figures on the
        // screen.
        const QList<pc::Caballo> carta = pc::carta(cn, cfg.fecha, carrera);
        if (d.vaciaPrimero)
            Limpiar_ListView1();
        // A chosen race without runners ends here, before the sales and quotas are queried. On the
        // clock and button paths an empty card goes on, and the lines without a horse are skipped
        // below.
        if (carta.isEmpty() && camino == Camino::Selector) {
            // The emptied panel totals nothing; the desk keeps what it showed.
            if (d.vaciaPrimero && d.totales) {
                // Built from empty lists so that the zero totals get the same text format as real
                // ones.
                const pc::Panel nada = pc::armar({}, {}, cfg.valorGanador, false);
                Text_Total_Ganadores->setText(nada.totalUnidades);
                Text_TotalBs->setText(nada.totalMonto);
            }
            return;
        }
        const QString elegido = Combo_Taquilla->currentText();
        const MonitorGerencia::Objetivo o = m_monitor.objetivo(cn, cfg, elegido);
        // The centre and window text was resolved into a filter just above, so the sales are those
        // of the chosen scope. A text that yields no race number is passed as 0.
        const auto ventas = taquilla::listados::ventasPorCaballo(
            cn, cfg.fecha, pc::numeroCarrera(carrera).value_or(0), o.filtro);
        const pc::Panel p = pc::armar(carta, ventas, cfg.valorGanador, d.marcaRetirados);
        for (int i = 0; i < Lineas; ++i) {
            const pc::Linea &l = p.lineas[size_t(i)];
            // A line without a horse is skipped, not cleared: its old text goes only when
            // vaciaPrimero has emptied the panel earlier in this refresh.
            if (!l.hayCaballo)
                continue;
            Text_Caballo[i]->setText(l.caballo);
            Text_Win[i]->setText(l.unidades);
            Text_MontoBsf[i]->setText(l.monto);
        }
        if (d.totales) {
            Text_Total_Ganadores->setText(p.totalUnidades);
            Text_TotalBs->setText(p.totalMonto);
        }
        // Comes after the names are written, because ponerCupos looks at Text_Caballo to learn
        // which lines need a quota.
        ponerCupos(d, o.centroCupos);
    } catch (const odbc::ErrorBD &) {
        // Cleared here as well, so that no failed refresh leaves the chooser's change handler
        // silenced.
        m_fijandoCarrera = false;
        // The refresh ends where it failed; the desk reconnects for the next one.
        if (d.reconecta)
            s.Conectar_Servidor();
    }
}

// Decides in steps whether the quotas need a query at all, since a refresh can come from the
// timer. Recorrer asks the server only when a horse has no quota on the panel; RecorrerYReleer
// walks the lines and then reads in any case; the remaining modes read without the walk.
void ConsolaGerencia::ponerCupos(const Diferencias &d, const QString &centro)
{
    using C = Diferencias::Cupos;
    if (d.cupos == C::Ninguno)
        return;
    bool leer = d.cupos != C::Recorrer;
    if (d.cupos == C::Recorrer || d.cupos == C::RecorrerYReleer) {
        for (int i = 0; i < Lineas; ++i) {
            // A line without a horse loses its quota text. The first horse with an empty quota box
            // settles the matter, and the walk stops there because one gap already requires the
            // read.
            if (Text_Caballo[i]->text().isEmpty()) {
                Text_Cupo[i]->clear();
            } else if (Text_Cupo[i]->text().isEmpty()) {
                leer = true;
                break;
            }
        }
    }
    if (d.muestraCupos) {
        // The desk shows the quotas while its chooser holds a text.
        const bool mostrar = !Combo_Taquilla->currentText().isEmpty();
        for (int i = 0; i < Lineas; ++i) {
            Text_Cupo[i]->setVisible(mostrar);
            if (d.muestraBloqueos)
                Bton_Bloquear[i]->setVisible(mostrar);
        }
        // With the boxes hidden there is nothing to fill, so the query is saved even when the walk
        // asked for one.
        if (!mostrar)
            return;
    }
    if (!leer)
        return;
    // One query brings the quotas of all lines. If it gives nothing, the boxes keep their present
    // text.
    const auto cupos = MonitorGerencia::cupos(Sesion::actual().servidor(), centro);
    if (!cupos)
        return;
    // Lines without a horse are left out, so a quota of the centre does not appear beside an empty
    // name.
    for (int i = 0; i < Lineas; ++i) {
        // The box the user is in is not replaced under the user's fingers (CuposPantalla::enUso).
        if (!Text_Caballo[i]->text().isEmpty() && !(cuposPantalla && cuposPantalla->enUso(i)))
            Text_Cupo[i]->setText(pc::cupo(*cupos, i));
    }
}

void registrarPantallas()
{
    // The lambda keeps only the address of the design. That holds because ajustesConsola() and
    // ajustesMesa() return references to static objects, which outlive the registration; a local
    // copy would not. Each call makes a new screen.
    for (const AjustesConsola *a : {&ajustesConsola(), &ajustesMesa()})
        pantallas::registrar(QString::fromLatin1(a->nombre),
                             [a] { return new ConsolaGerencia(*a); });
}

} // namespace gerencia

void registrarPantallasGerencia()
{
    gerencia::registrarPantallas();
}
