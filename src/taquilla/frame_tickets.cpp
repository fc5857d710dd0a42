/*
 * Searches tickets by day, centre, race, horse, window and kind, shows them in a grid with totals,
 * and lets the user void, pay or withdraw one. An options value fixes names, columns, tables and
 * rules for each window that uses the frame, and the methods branch on it. A search fills m_lista,
 * from which the grid, the totals and the local report data are made; a click on a row is
 * remembered in m_seleccion. The tools turn the text of the ticket box into a ticket through that
 * selection or the server, refuse one known to come from the history, and clear box and selection
 * when done.
 */
#include "taquilla/frame_tickets.h"

#include "core/bd_local.h"
#include "core/comandos.h"
#include "core/lectura_numeros.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/herramientas_boleto.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taquilla {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString TituloSistema = QStringLiteral("ADMINISTRACION DEL SISTEMA");

// Fetched at each use, so the frame holds no reference to a connection that the session may renew.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

CommandButton *boton(const QString &nombre, const QString &texto, QWidget *padre)
{
    return new CommandButton(nombre, texto, padre);
}

const Qt::Alignment Centro = Qt::AlignCenter;
const Qt::Alignment Izquierda = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Derecha = Qt::AlignRight | Qt::AlignVCenter;
using C = CampoBoleto;

// Gives the text of one grid cell. The switch has no default, so a compiler can warn when a new
// CampoBoleto value is not handled; the empty return after it covers values outside the
// enumeration.
QString campo(const FilaBoleto &t, CampoBoleto c)
{
    switch (c) {
    case C::Numero: return QString::number(t.numero);
    case C::Boleto: return t.nu_boleto;
    case C::Hora: return regional::hora(t.hora);
    case C::Carrera: return QString::number(t.carrera);
    case C::Caballo: return QString::number(t.caballo);
    case C::Tablas: return QString::number(t.tablas);
    case C::Apuesta: return regional::texto(t.apuesta);
    case C::Cobrado: return regional::texto(t.cobrado);
    case C::Estatus: return QString::number(t.estatus);
    case C::Taquilla: return t.ch;
    case C::Centro: return t.grupo;
    }
    return {};
}

} // namespace

OpcionesTickets OpcionesTickets::ganadores()
{
    OpcionesTickets o;
    // A function and not a value: the levels that may act are worked out when boton_anular_Click
    // calls it, not when the options are made.
    o.reglas = [] {
        return ReglasAnulacion::administracion(
            administracion::nivelesQueActuan(Juego::Ganadores), codigo_maestro::Codigo::Principal);
    };
    // Headings pair by position with the fields in campos below, so both lists need the same
    // length and order. The sixth heading, GANAD, for example, shows C::Apuesta.
    o.columnas = {{QStringLiteral(" Nº "), Centro, 500},
                  {QStringLiteral(" BOLETO "), Izquierda, 1200},
                  {QStringLiteral(" HORA "), Centro, 1200},
                  {QStringLiteral(" CAR "), Centro, 450},
                  {QStringLiteral(" CAB "), Derecha, 450},
                  {QStringLiteral(" GANAD "), Centro, 800},
                  {QStringLiteral(" COBRADO "), Centro, 1000},
                  {QStringLiteral(" ESTATUS "), Centro, 750},
                  {QStringLiteral(" TAQ "), Centro, 800},
                  {QStringLiteral(" CH "), Centro, 800}};
    o.campos = {C::Numero, C::Boleto,  C::Hora,     C::Carrera, C::Caballo,
                C::Apuesta, C::Cobrado, C::Estatus, C::Taquilla, C::Centro};
    o.leyenda = {QStringLiteral("1-Ganador  Por Pagar "), QStringLiteral("2-Ganador Pago"),
                 QStringLiteral("3-Retirado Pago"), QStringLiteral("4-Retirado Por Pagar")};
    // A click on a row puts its printed code in the box, as the Tabla Fija tab does; a number
    // may still be typed.
    o.codigoEnCaja = true;
    // With this on, a text that is no ticket's code is tried as a ticket number in boletoDeLaCaja.
    o.numeroEnCaja = true;
    return o;
}

// Starts from the defaults of OpcionesTickets and replaces what this game does differently;
// consolaTF builds on the result, so a change here reaches it too unless it sets the same field
// again.
OpcionesTickets OpcionesTickets::tablaFija()
{
    OpcionesTickets o;
    o.juego = Juego::TablaFija;
    o.tablas = TablasBoletos::tablaFija();
    o.anulacion = TablasAnulacion::tablaFija();
    o.reglas = [] {
        return ReglasAnulacion::administracionTF(
            administracion::nivelesQueActuan(Juego::TablaFija), false);
    };
    // Handed to the payment tool with the typed reason; it asks the server whether that text is a
    // blocking key.
    o.motivoProhibido = [](const QString &m) {
        return esClaveBloqueoTF(Sesion::actual().servidor(), m);
    };
    o.nombreCentros = QStringLiteral("Combo_grupo2");
    o.nombreCarreras = QStringLiteral("Combo2");
    o.nombreBuscar = QStringLiteral("bton_buscar");
    o.ultimoCaballo = 18;
    o.centrosSoloGanadores = false;
    o.nivelesTaquilla = nivelesTaquillaTF();
    // The window list is filled when Combo8 gets the focus instead of when a centre is chosen.
    o.taquillasAlEnfocar = true;
    // buscar then takes 1 as the unit value and does not read valor_ganador.
    o.valorGanador = false;
    // A centre text with no code on the server puts no limit on the search; with this off, the
    // text itself would be used as the code.
    o.centroDesconocidoEsTodos = true;
    o.tipoDebajo = true;
    o.codigoEnCaja = true;
    o.columnas = {{QStringLiteral(" Nº "), Centro, 500},
                  {QStringLiteral(" BOLETO "), Izquierda, 1100},
                  {QStringLiteral(" HORA "), Centro, 1200},
                  {QStringLiteral(" CAR "), Centro, 550},
                  {QStringLiteral(" CAB "), Derecha, 550},
                  {QStringLiteral(" TABLAS "), Centro, 800},
                  {QStringLiteral(" JUGADO "), Centro, 900},
                  {QStringLiteral(" COBRADO "), Centro, 900},
                  {QStringLiteral(" ESTATUS "), Centro, 900},
                  {QStringLiteral(" TAQ "), Centro, 600},
                  {QStringLiteral(" CH "), Centro, 600}};
    o.campos = {C::Numero,  C::Boleto,  C::Hora,    C::Carrera,  C::Caballo, C::Tablas,
                C::Apuesta, C::Cobrado, C::Estatus, C::Taquilla, C::Centro};
    // The places from left to right, by index in the totals: 0, 1, 3, 2 reads VENTA, PAGADO, POR
    // PAGAR, SALDO. Only the position changes; Text_datos2[2] still holds the balance.
    o.ordenTotales = {0, 1, 3, 2};
    // Shown in this order. The digit in each text is the status number, not the position, so the
    // third label explains status 4.
    o.leyenda = {QStringLiteral("1-Ganador  Por Pagar "), QStringLiteral("2-Ganador Pagado"),
                 QStringLiteral("4-Retirado Por Pagar"), QStringLiteral("3-Retirado Pagado")};
    o.reporte = 2;
    return o;
}

// A copy of the Tabla Fija options for a console that only lists: it is bound to the session's
// centre, takes a range of races and hides the ticket tools.
OpcionesTickets OpcionesTickets::consolaTF()
{
    OpcionesTickets o = tablaFija();
    // An empty function throws when called. That is acceptable here because sinHerramientas hides
    // boton_anular, whose click is what calls it; a console that showed the button would have to
    // supply rules.
    o.reglas = {};
    o.motivoProhibido = {};
    // Combo2 names the race box in tablaFija and the window box here, so the race name on the next
    // line has to change with it or two boxes would share a name.
    o.nombreTaquillas = QStringLiteral("Combo2");
    o.nombreCarreras = QStringLiteral("Combo1");
    o.nombreCarreraHasta = QStringLiteral("Combo3");
    o.nombreCaballos = QStringLiteral("Combo5");
    o.nombreTipos = QStringLiteral("Combo4");
    o.nombreImprimir = QStringLiteral("Command2");
    o.ultimoCaballo = 17;
    o.nivelesTaquilla = {QStringLiteral("TablaFija"), QStringLiteral("Total")};
    o.centroDeSesion = true;
    o.rangoCarreras = true;
    // The range has its own boxes and its own place for the kind list, so the tipoDebajo inherited
    // from tablaFija has no effect.
    o.tipos = tiposConsolaTF();
    o.tiposEditables = true;
    o.sinHerramientas = true;
    o.totalesEnMoneda = false;
    o.totalesPorReglas = true;
    o.preparaPorCobrar = false;
    o.codigoEnCaja = false;
    o.columnas = {{QStringLiteral(" Nº "), Centro, 600},
                  {QStringLiteral(" BOLETO "), Izquierda, 1500},
                  {QStringLiteral(" CAR "), Centro, 600},
                  {QStringLiteral(" CAB "), Centro, 600},
                  {QStringLiteral(" tablas "), Centro, 900},
                  {QStringLiteral(" MONTO "), Derecha, 850},
                  {QStringLiteral(" TAQUILLA "), Centro, 900},
                  {QStringLiteral(" CH "), Centro, 700},
                  {QStringLiteral(" COBRADO "), Derecha, 950},
                  {QStringLiteral(" ESTATUS "), Centro, 850}};
    o.campos = {C::Numero,  C::Boleto,   C::Carrera, C::Caballo, C::Tablas,
                C::Apuesta, C::Taquilla, C::Centro,  C::Cobrado, C::Estatus};
    return o;
}

Frame_Tickets::Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha,
                             OpcionesTickets opciones)
    : QFrame(parent), m_fecha(fecha), m_opciones(std::move(opciones))
{
    setObjectName(QStringLiteral("Frame_Tickets"));
    // Refers to the member, since the opciones argument has already been moved from.
    const OpcionesTickets &o = m_opciones;

    // Search controls.
    auto *b = new QGridLayout(botones);
    // Created even when the session's centre is used and the box is hidden: llenarTaquillas and
    // buscar read its text in both cases.
    Combo_Grupo2 = new ComboBox(o.nombreCentros, botones);
    Combo6 = selectorCarreras(o.nombreCarreras, botones, true);
    Combo9 = selectorCaballos(o.nombreCaballos, botones, o.ultimoCaballo, true);
    Combo8 = new ComboBox(o.nombreTaquillas, botones);
    Combo7 = new ComboBox(o.nombreTipos, botones);
    Combo7->setEditable(o.tiposEditables);
    Combo7->addItem(QStringLiteral("TODOS"));
    for (const auto &[texto, estatus] : o.tipos)
        Combo7->addItem(texto);
    // Qt selects the first item added to an empty list; -1 undoes that, so the box opens with no
    // kind chosen.
    Combo7->setCurrentIndex(-1);
    std::vector<std::pair<const char *, ComboBox *>> filtros;
    if (o.rangoCarreras) {
        CarreraHasta = selectorCarreras(o.nombreCarreraHasta, botones, true);
        Combo6->setEditText(QStringLiteral("CARRERA INICIAL"));
        CarreraHasta->setEditText(QStringLiteral("CARRERA FINAL"));
        // The boxes open on their prompts, which show whole.
        for (ComboBox *c : {Combo6, CarreraHasta})
            c->setMinimumContentsLength(int(QStringLiteral("CARRERA INICIAL").size()));
        filtros = {{"TAQ", Combo8}, {"CAR I.", Combo6}, {"CAR F.", CarreraHasta},
                   {"CAB", Combo9}, {"TIPO DE TICKET", Combo7}};
    } else {
        filtros = {{"HIPICO", Combo_Grupo2}, {"CARR", Combo6}, {"CAB", Combo9},
                   {"TAQ", Combo8}, {"TIPO DE TICKET", Combo7}};
    }
    if (o.centroDeSesion)
        Combo_Grupo2->hide();
    // Each pair takes one column, label in row 0 and box in row 1. A kind list that stands below
    // goes to rows 2 and 3 of column 0 and does not advance the counter.
    int columna = 0;
    for (const auto &[rotulo, combo] : filtros) {
        // The kind list may stand below the centre list.
        const bool debajo = combo == Combo7 && o.tipoDebajo && !o.rangoCarreras;
        QLabel *l = etiquetaNombrada(combo->objectName() + QStringLiteral("_rotulo"),
                                     QLatin1String(rotulo), botones);
        b->addWidget(l, debajo ? 2 : 0, debajo ? 0 : columna);
        b->addWidget(combo, debajo ? 3 : 1, debajo ? 0 : columna);
        if (!debajo)
            ++columna;
    }
    Command3 = boton(o.nombreBuscar, QStringLiteral("Buscar"), botones);
    Command4 = boton(o.nombreImprimir, QStringLiteral("Imprimir"), botones);
    Command4->hide();
    // Where the kind list stands below, "Imprimir" stands below "Buscar": shown after a search,
    // it takes no room from the lists beside them.
    const bool debajo = o.tipoDebajo && !o.rangoCarreras;
    // columna is now the first free column. With the kind list below it is 4, and the buttons
    // stand at rows 1 and 3 of column 4; with five boxes in a row it is 5, and they stand side by
    // side in columns 5 and 6.
    b->addWidget(Command3, 1, columna);
    b->addWidget(Command4, debajo ? 3 : 1, debajo ? columna : columna + 1);
    alEnfocar(Combo_Grupo2, [this] { Combo_Grupo2_GotFocus(); });
    alEnfocar(Combo8, [this] { Combo8_GotFocus(); });

    // Grid, totals and the status legend.
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    DataGrid_Tickets = new GrillaDatos(QStringLiteral("DataGrid_Tickets"), this);
    capa->addWidget(DataGrid_Tickets, 1);
    auto *totales = new QGridLayout;
    // The order matches the array of values in buscar: index i must mean the same total in both.
    const char *rotulos[] = {"VENTA", "PAGADO", "SALDO", "POR PAGAR"};
    for (int i = 0; i < 4; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos2", i), this);
        t->setReadOnly(true);
        Text_datos2.append(t);
    }
    // Label and box are placed together by the same index, so a caption cannot part from its value
    // whatever the order. An index missing from ordenTotales would leave its box outside the
    // layout.
    for (int lugar = 0; lugar < o.ordenTotales.size(); ++lugar) {
        const int i = o.ordenTotales[lugar];
        totales->addWidget(etiquetaNombrada(nombreEnArreglo("Label_datos2", i),
                                            QLatin1String(rotulos[i]), this),
                           0, lugar);
        totales->addWidget(Text_datos2[i], 1, lugar);
    }
    for (int i = 0; i < o.leyenda.size(); ++i)
        totales->addWidget(etiquetaNombrada(nombreEnArreglo("Label_estatus", i), o.leyenda[i],
                                            this),
                           2, i);
    capa->addLayout(totales);

    // The ticket box and its tools.
    m_herramientas = new QHBoxLayout;
    m_herramientas->addWidget(etiquetaNombrada(QStringLiteral("Label_boleto"),
                                               QStringLiteral("Boleto "), this));
    Text_boleto = new TextBox(QStringLiteral("Text_boleto"), this);
    m_herramientas->addWidget(Text_boleto);
    boton_anular = boton(QStringLiteral("boton_anular"), QStringLiteral("Anular"), this);
    boton_cobrar = boton(QStringLiteral("boton_cobrar"), QStringLiteral("Cobrar"), this);
    boton_retirado = boton(QStringLiteral("boton_retirado"), QStringLiteral("Retirar"), this);
    boton_anular->setToolTip(QStringLiteral("ANULAR BOLETO"));
    for (QWidget *w : {static_cast<QWidget *>(boton_anular), static_cast<QWidget *>(boton_cobrar),
                       static_cast<QWidget *>(boton_retirado)})
        m_herramientas->addWidget(w);
    capa->addLayout(m_herramientas);
    if (o.sinHerramientas) {
        // Hides what the row holds at this moment. A widget that agregarHerramienta adds
        // afterwards is not affected and would show. widget() is null for a layout item that is no
        // widget, hence the test.
        for (int i = 0; i < m_herramientas->count(); ++i) {
            if (QWidget *w = m_herramientas->itemAt(i)->widget())
                w->hide();
        }
    }

    // activated comes only from a choice by the user, so filling the list from code does not set
    // off the window list.
    connect(Combo_Grupo2, &QComboBox::activated, this, &Frame_Tickets::Combo_Grupo2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frame_Tickets::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frame_Tickets::Command4_Click);
    connect(DataGrid_Tickets, &GrillaDatos::Click, this, &Frame_Tickets::DataGrid_Tickets_Click);
    connect(boton_anular, &QPushButton::clicked, this, &Frame_Tickets::boton_anular_Click);
    connect(boton_cobrar, &QPushButton::clicked, this, &Frame_Tickets::boton_cobrar_Click);
    connect(boton_retirado, &QPushButton::clicked, this, &Frame_Tickets::boton_retirado_Click);
}

// Adds a widget at the end of the tool row, which takes it into this frame. permitirAcciones does
// not reach it; its owner has to enable or disable it.
void Frame_Tickets::agregarHerramienta(QWidget *w)
{
    m_herramientas->addWidget(w);
}

// Covers the ticket box and the three tools only, so a user who may not act can still search and
// print.
void Frame_Tickets::permitirAcciones(bool permitir)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Text_boleto, boton_anular, boton_cobrar,
                                                       boton_retirado})
        w->setEnabled(permitir);
}

void Frame_Tickets::Combo_Grupo2_GotFocus()
{
    llenarCentros(Combo_Grupo2, "ch", m_opciones.centrosSoloGanadores, true);
}

// Does nothing when the windows are filled on focus: Combo8_GotFocus will read the centre chosen
// here.
void Frame_Tickets::Combo_Grupo2_Click()
{
    if (!m_opciones.taquillasAlEnfocar)
        llenarTaquillas();
}

void Frame_Tickets::Combo8_GotFocus()
{
    if (m_opciones.taquillasAlEnfocar)
        llenarTaquillas();
    else
        pintarFondo(Combo8, colores::AmarilloClaro);
}

void Frame_Tickets::llenarTaquillas()
{
    // A typed window stays while the list is filled again on focus.
    const QString escrita = Combo8->currentText();
    // Also drops the text of the box, which is why it was saved above. setCurrentIndex(-1) further
    // down empties it once more, so the saved text goes back only after that.
    Combo8->clear();
    const QString texto = Combo_Grupo2->currentText();
    try {
        if (m_opciones.centroDeSesion) {
            Combo8->addItems(taquillasDeCentro(servidor(), Sesion::actual().Sesion_grupo,
                                               m_opciones.nivelesTaquilla));
        } else if (!esTodos(texto)) {
            if (const std::optional<QString> g = codigoDeCentro(servidor(), texto))
                Combo8->addItems(taquillasDeCentro(servidor(), *g, m_opciones.nivelesTaquilla));
        }
    } catch (const odbc::ErrorBD &) {
        // The list keeps "TODOS" alone.
    }
    Combo8->addItem(QStringLiteral("TODOS"));
    Combo8->setCurrentIndex(-1);
    if (m_opciones.taquillasAlEnfocar)
        Combo8->setEditText(escrita);
    pintarFondo(Combo8, colores::AmarilloClaro);
}

void Frame_Tickets::Command3_Click()
{
    buscar(true);
}

// Reads the configuration, turns the boxes into a filter, runs the search and spreads the result
// over grid, totals and local report data. avisarVacio is false when the list is renewed after a
// voiding, so that removing the last ticket brings no message.
void Frame_Tickets::buscar(bool avisarVacio)
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        // Without the row there is neither an operating date nor a unit value; the throw joins the
        // same path as a failed query and ends in the message below.
        if (rc.eof())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const Decimal valor = m_opciones.valorGanador
                                  ? rc[QStringLiteral("valor_ganador")].aDecimal()
                                  : Decimal(1);
        const QDate operacion = rc[QStringLiteral("fecha")].aFecha();

        // A field is filled only when its box limits the search; the ones left alone put no limit.
        FiltroBoletos f;
        f.fecha = m_fecha->date();
        const QString centro = Combo_Grupo2->currentText();
        if (m_opciones.centroDeSesion) {
            f.grupos << s.Sesion_grupo;
        } else if (!esTodos(centro)) {
            // Three outcomes: a known centre gives its code; an unknown one gives no limit when
            // centroDesconocidoEsTodos is set, and otherwise its own text, which then has to match
            // as a code.
            const std::optional<QString> g = codigoDeCentro(servidor(), centro);
            if (g || !m_opciones.centroDesconocidoEsTodos)
                f.grupos << g.value_or(centro);
        }
        const QString carrera = Combo6->currentText();
        if (m_opciones.rangoCarreras) {
            // The first race's all-word opens the range; the last race's text is its upper
            // end as it stands (a text that is no race reads as race 0).
            if (!carrera.isEmpty() && carrera != QLatin1String("TODAS")) {
                // First race 3 and last race 7 list races 3 to 7. The last box is read only when
                // the first one limits the search.
                f.carreraDesde = int(comandos::numeroInicial(carrera));
                f.carreraHasta = int(comandos::numeroInicial(CarreraHasta->currentText()));
            }
        } else if (!esTodos(carrera)) {
            // A single race is a range with equal ends: 5 gives 5 to 5.
            f.carreraDesde = f.carreraHasta = int(comandos::numeroInicial(carrera));
        }
        if (!esTodos(Combo9->currentText()))
            f.caballo = int(comandos::numeroInicial(Combo9->currentText()));
        if (!esTodos(Combo8->currentText()))
            f.taquilla = Combo8->currentText();
        f.estatus = estatusDeTipo(Combo7->currentText(), m_opciones.tipos);
        if (!f.estatus && !esTodos(Combo7->currentText()))
            f.estatus = -1; // a kind of no status lists nothing

        BuscarBoletos busqueda(servidor(), m_opciones.tablas);
        // m_lista is assigned only when the search returns, so after a failed query it still
        // matches the rows in the grid. ReglasTotales{} selects the overload whose totals follow
        // the rules.
        m_lista = m_opciones.totalesPorReglas
                      ? busqueda.buscar(f, operacion, valor, ReglasTotales{})
                      : busqueda.buscar(f, operacion, valor);
        // A row chosen from the other table no longer stands for anything.
        if (m_seleccion && m_seleccion->historial != m_lista.historial) {
            m_seleccion.reset();
            Text_boleto->clear();
        }
        const bool conTablas = m_opciones.tablas.conTablas;
        QList<QStringList> filas;
        filas.reserve(qsizetype(m_lista.filas.size()));
        // The cells follow the order of campos, which has to be that of the headings in columnas.
        for (const FilaBoleto &t : m_lista.filas) {
            QStringList fila;
            for (CampoBoleto c : m_opciones.campos)
                fila << campo(t, c);
            filas.append(fila);
        }
        DataGrid_Tickets->llenar(m_opciones.columnas, std::move(filas));
        const TotalesBoletos &t = m_lista.totales;
        // In the order of Text_datos2: sales, paid, balance, to pay. The balance is computed by
        // saldo() and not stored with the others.
        const Decimal valores[] = {t.venta, t.pagado, t.saldo(), t.porPagar};
        for (int i = 0; i < 4; ++i)
            Text_datos2[i]->setText(m_opciones.totalesEnMoneda ? regional::moneda(valores[i])
                                                               : regional::texto(valores[i]));

        PreparadoJugadas como{f.fecha.toString(QStringLiteral("dd-MM-yyyy")), valor};
        como.escalaApuesta = conTablas ? Decimal(0) : Decimal(1);
        como.conPorCobrar = m_opciones.preparaPorCobrar;
        // Uses the local database, not the server. The print button and m_buscado change only
        // after this step, so an error here leaves both as they were.
        BuscarBoletos::preparar(bd_local::conexion(), m_lista, como);
        m_buscado = true;
        if (m_lista.filas.empty()) {
            if (avisarVacio)
                dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"),
                                 Botones::Aceptar, QStringLiteral(" Busqueda "),
                                 Icono::Informacion);
            // Hidden again because an earlier search may have shown it; with no rows there is
            // nothing to print.
            Command4->hide();
        } else {
            Command4->show();
        }
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
    }
}

// The report number is shared state outside this class, so it is set before the screen is opened.
void Frame_Tickets::Command4_Click()
{
    visores::Reporte_numero = m_opciones.reporte;
    pantallas::mostrar(QStringLiteral("RPT_Jugadas"));
}

// The row number is used directly as an index into m_lista, so grid and list must hold the same
// rows in the same order.
void Frame_Tickets::DataGrid_Tickets_Click(int fila, int columna)
{
    if (fila < 0 || fila >= int(m_lista.filas.size()))
        return;
    const FilaBoleto &b = m_lista.filas[size_t(fila)];
    // The selection keeps its own copy of the ticket's data and does not point into m_lista, which
    // the next search replaces. The history flag lets the tools refuse the ticket later.
    m_seleccion = Seleccion{b.numero, b.nu_boleto, m_lista.historial, m_fecha->date()};
    // Without codigoEnCaja the box takes the clicked cell: a click on number 125 puts 125, a click
    // on the code column puts the code, which numeroDelBoleto recognises through the selection.
    Text_boleto->setText(m_opciones.codigoEnCaja ? b.nu_boleto
                                                 : DataGrid_Tickets->celda(fila, columna));
}

// Used where the box holds a number. The picked code is compared first, because a code that begins
// with digits would otherwise be read as a different ticket's number.
qint64 Frame_Tickets::numeroDelBoleto() const
{
    // The code of the row picked in the grid stands for that row's ticket.
    if (m_seleccion && !m_seleccion->codigo.isEmpty() && Text_boleto->text() == m_seleccion->codigo)
        return m_seleccion->numero;
    return lectura::numeroInicial(Text_boleto->text()).parteEntera();
}

// Tries the cheapest source first: the picked row, then a lookup by code for the date of the
// picker, then, if allowed, a plain number. Empty when the box is blank or nothing fits; a failed
// lookup throws to boletoDelDia.
std::optional<Frame_Tickets::Seleccion> Frame_Tickets::boletoDeLaCaja() const
{
    const QString codigo = Text_boleto->text().trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    if (m_seleccion && m_seleccion->codigo == codigo)
        return m_seleccion;
    const std::optional<BoletoPorCodigo> b =
        boletoPorCodigo(servidor(), m_opciones.tablas, codigo, m_fecha->date());
    if (b)
        return Seleccion{b->numero, codigo, b->historial, b->fecha};
    if (!m_opciones.numeroEnCaja)
        return std::nullopt;
    // Only numbers above 0 count as tickets: 125 becomes a selection with number 125, while a text
    // without a leading number ends here with none.
    const qint64 numero = lectura::numeroInicial(codigo).parteEntera();
    if (numero <= 0)
        return std::nullopt;
    // The empty code tells boton_anular_Click that the ticket was given by number, and false marks
    // it as not from the history.
    return Seleccion{numero, QString(), false, m_fecha->date()};
}

namespace {

void diaAnterior()
{
    dialogos::MsgBox(QStringLiteral("EL BOLETO ES DE UN DIA ANTERIOR, SOLO SE PUEDEN "
                                    "MODIFICAR LOS BOLETOS DEL DIA"),
                     Botones::Aceptar, TituloSistema, Icono::Critico);
}

} // namespace

// False means that the user has already been told why and the caller must stop. True with b empty
// means that no ticket was found, which the caller has to handle itself.
bool Frame_Tickets::boletoDelDia(std::optional<Seleccion> &b) const
{
    try {
        b = boletoDeLaCaja();
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         Botones::Aceptar, HerramientasBoleto::Titulo, Icono::Critico);
        return false;
    }
    if (b && b->historial) {
        diaAnterior();
        return false;
    }
    return true;
}

// An empty result means stop, since a message was shown. A 0 means no ticket and is passed on to
// the tool, so callers test the optional and not the number.
std::optional<qint64> Frame_Tickets::numeroDelDia() const
{
    if (m_opciones.codigoEnCaja) {
        // A code no ticket of today bears reads 0, which no ticket has.
        std::optional<Seleccion> b;
        if (!boletoDelDia(b))
            return std::nullopt;
        return b ? b->numero : 0;
    }
    // A picked history row blocks as long as the box has any text, even a number typed afterwards;
    // clearing the box or picking a row of the day lifts it.
    if (m_seleccion && m_seleccion->historial && !Text_boleto->text().isEmpty()) {
        diaAnterior();
        return std::nullopt;
    }
    return numeroDelBoleto();
}

// Guards paying and withdrawing. Voiding does not call it, because its rules already carry the
// levels that may act.
bool Frame_Tickets::puedeActuar() const
{
    if (administracion::nivelActua(Sesion::actual().Sesion_nivel, m_opciones.juego))
        return true;
    dialogos::MsgBox(administracion::textoSinAcceso(), Botones::Aceptar, QString(),
                     Icono::Critico);
    return false;
}

// Runs one action on the ticket tools and shows its notice. A lost connection becomes a notice
// too, so both outcomes take the same path. Box and selection are cleared only on success, leaving
// the user his ticket to try again.
bool Frame_Tickets::herramienta(const std::function<Aviso(HerramientasBoleto &)> &accion)
{
    Aviso a;
    try {
        HerramientasBoleto h(servidor(), Sesion::actual().Sesion_usuario, m_opciones.anulacion);
        a = accion(h);
    } catch (const odbc::ErrorBD &) {
        a = Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         HerramientasBoleto::Titulo);
    }
    a.mostrar();
    if (a.hecho) {
        Text_boleto->clear();
        m_seleccion.reset();
    }
    return a.hecho;
}

void Frame_Tickets::intenteNuevamente()
{
    dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar, TituloSistema,
                     Icono::Critico);
}

// Searches only if a search has been completed before; otherwise voiding a typed ticket would fill
// a list nobody asked for. It reads the filter boxes as they stand now.
void Frame_Tickets::buscarDeNuevo()
{
    if (m_buscado)
        buscar(false);
}

// Works in two ways: by the printed code when the box holds codes, otherwise by number alone. In
// both, box and selection are cleared only when anularInteractivo reports the ticket voided.
void Frame_Tickets::boton_anular_Click()
{
    if (m_opciones.codigoEnCaja) {
        // The ticket bearing the code, today's only: a row picked from the history is told so.
        const QString codigo = Text_boleto->text().trimmed();
        // Settled here from the selection alone, since boletoDelDia, which makes the same refusal,
        // is called only when numbers are accepted too.
        if (!codigo.isEmpty() && m_seleccion && m_seleccion->historial
            && m_seleccion->codigo == codigo) {
            diaAnterior();
            return;
        }
        DialogoAnulacion dialogo{.recortarCodigo = true, .codigo = codigo};
        if (m_opciones.numeroEnCaja) {
            // A text that is no ticket's code is read as today's ticket number (0 for none).
            std::optional<Seleccion> b;
            if (!boletoDelDia(b))
                return;
            // Typing 125 when no ticket bears that code gives a selection with an empty code, and
            // the dialog is replaced by one for number 125. A ticket found by its code keeps the
            // code dialog made above.
            if (!b || b->codigo.isEmpty())
                dialogo = {.numero = b ? b->numero : 0};
        }
        if (!anularInteractivo(m_opciones.reglas(), dialogo))
            return;
        Text_boleto->clear();
        m_seleccion.reset();
        // The list and its totals no longer hold the ticket.
        buscarDeNuevo();
        return;
    }
    // An empty optional has already been explained to the user by numeroDelDia.
    const std::optional<qint64> numero = numeroDelDia();
    if (!numero)
        return;
    if (anularInteractivo(m_opciones.reglas(), {.numero = *numero})) {
        Text_boleto->clear();
        m_seleccion.reset();
    }
}

// Level and ticket are checked before the reason is asked for, so nobody types a reason for a
// ticket that is then refused.
void Frame_Tickets::boton_cobrar_Click()
{
    if (!puedeActuar())
        return;
    const std::optional<qint64> numero = numeroDelDia();
    if (!numero)
        return;
    const QString motivo = dialogos::InputBox(QStringLiteral("MOTIVO DEL CAMBIO"),
                                              QStringLiteral("INGRESE EL MOTIVO"));
    // The lambda runs before herramienta returns, so holding numero and motivo by reference is
    // enough.
    herramienta([&](HerramientasBoleto &h) {
        return h.cobrar(*numero, motivo, m_opciones.motivoProhibido);
    });
}

// Same checks as paying, but without a reason. A number of 0, from a box that holds no ticket,
// still reaches retirar, whose notice is what the user sees.
void Frame_Tickets::boton_retirado_Click()
{
    if (!puedeActuar())
        return;
    const std::optional<qint64> numero = numeroDelDia();
    if (!numero)
        return;
    herramienta([&](HerramientasBoleto &h) { return h.retirar(*numero); });
}

} // namespace taquilla
