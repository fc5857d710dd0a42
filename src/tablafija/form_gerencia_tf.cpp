/*
 * Builds a three-page console and keeps its sales board in step with the configuration row that
 * the session holds open. The constructor makes the pages first and the refresher last, because
 * the refresher needs a frame from the first page. On loading, writing the race into its box
 * triggers a first fill with names and money; each timer tick then reads the row again and
 * rebuilds the board with tables and total. Both routes query the race card and the sales, combine
 * them in one panel and end in mostrarTablero. The handlers that use the database catch its errors
 * themselves, so a failed query does not close the window.
 */
#include "tablafija/form_gerencia_tf.h"

#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/buscar_boletos.h"
#include "taquilla/frame_tickets.h"
#include "taquilla/grilla_caballos.h"
#include "taquilla/listados.h"
#include "taquilla/monitor_ventas.h"
#include "taquilla/panel_caballos.h"
#include "taquilla/refresco_panel.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tablafija {

namespace {

namespace panel = taquilla::panel_caballos;

// The connection is asked of the session at each call and not kept, so a query made after
// Conectar_Servidor uses whatever connection the session then holds.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

// Open-sale colour used by the timer alone; loading and a change of race paint dark blue, so the
// colour of Label_estado also tells which route painted it last.
const QColor VerdeOscuro(2, 70, 4);

// Makes a display-only cell of fixed width. The caller must still put it in a layout; the Qt
// parent owns it.
TextBox *caja(const QString &nombre, QWidget *padre, int anchoTwips)
{
    auto *t = new TextBox(nombre, padre);
    t->setReadOnly(true);
    t->setFixedWidth(twips(anchoTwips));
    return t;
}

// The sums per horse of the race at the session's centre, for one window (a login) or all.
QList<taquilla::listados::VentaCaballo> ventas(const QDate &fecha, int carrera,
                                               const QString &taquilla)
{
    // An empty usuario means no single window is asked for. A blank name arrives here empty
    // whichever way esTodos answers, which Combo_Carreras_Change relies on when it passes
    // QString().
    return taquilla::listados::ventasPorCaballo(
        servidor(), fecha, carrera,
        {.usuario = taquilla::esTodos(taquilla) ? QString() : taquilla,
         .grupos = {Sesion::actual().Sesion_grupo},
         .subgrupo = {},
         .sinAnulados = false,
         .sinDevoluciones = false,
         .tablaFija = true});
}

} // namespace

// The order matters: the pages create the widgets, then the refresher is tied to Frame_Timer,
// which construirVenta makes. No data is read here; that waits for Form_Load.
Form_GerenciaTF::Form_GerenciaTF(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_GerenciaTF"));
    setWindowTitle(QStringLiteral("GER. TABLA FIJA"));
    setHijoMdi(true);
    QHBoxLayout *centrado = nullptr;
    Frame_Principal = taquilla::grilla::marcoPrincipal(this, centrado);
    // Only a setting of exactly 1 gives the layout's first item a stretch; with another value it
    // gets none.
    centrado->setStretch(0, Sesion::actual().Config_centrarform == 1 ? 1 : 0);
    auto *capa = new QVBoxLayout(Frame_Principal);
    SSTab1 = new QTabWidget(Frame_Principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    capa->addWidget(SSTab1);
    SSTab1->addTab(construirVenta(), QStringLiteral("VENTA"));
    SSTab1->addTab(construirCuadre(), QStringLiteral("CUADRE CAJA"));
    SSTab1->addTab(construirBoletos(), QStringLiteral("BOLETOS"));
    // Connected after the pages are added because QTabWidget emits currentChanged when its first
    // page goes in. At that moment refresco is still null and SSTab1_Click would use it.
    connect(SSTab1, &QTabWidget::currentChanged, this, &Form_GerenciaTF::SSTab1_Click);

    // The first tick is set at 3000 ms; Timer1_Timer lengthens the interval itself once it has
    // read the configuration.
    refresco = new taquilla::RefrescoPanel(this, 3000);
    refresco->marcoDeEstado(Frame_Timer);
    connect(refresco->Timer1(), &Temporizador::Timer, this, &Form_GerenciaTF::Timer1_Timer);
}

Form_GerenciaTF::~Form_GerenciaTF() = default;

// Lays out the page as a header row over a body, with the board grid on the left and the day's
// totals on the right. In the grid, row 0 holds the headings, rows 1 to 14 the horses and row 15
// the total.
QWidget *Form_GerenciaTF::construirVenta()
{
    auto *pagina = new QWidget(SSTab1);
    pagina->setObjectName(QStringLiteral("Frame_Venta"));
    auto *capa = new QVBoxLayout(pagina);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Carrera"), pagina));
    Combo_Carreras = new ComboBox(QStringLiteral("Combo_Carreras"), pagina);
    Combo_Carreras->setFixedWidth(twips(900));
    arriba->addWidget(Combo_Carreras);
    Label_Carrera = etiquetaNombrada(QStringLiteral("Label_Carrera"), QString(), pagina);
    Label_Carrera->setMinimumWidth(twips(600));
    arriba->addWidget(Label_Carrera);
    Label_estado = etiquetaNombrada(QStringLiteral("Label_estado"), QString(), pagina);
    Label_estado->setMinimumWidth(twips(1200));
    Label_estado->setAlignment(Qt::AlignCenter);
    // A QLabel does not fill its background from the palette by default, and the state is told by
    // colour as much as by text.
    Label_estado->setAutoFillBackground(true);
    arriba->addWidget(Label_estado);
    arriba->addWidget(new QLabel(QStringLiteral("Taquilla"), pagina));
    Combo_Taquilla = new ComboBox(QStringLiteral("Combo_Taquilla"), pagina);
    Combo_Taquilla->setMinimumWidth(twips(1500));
    arriba->addWidget(Combo_Taquilla);
    Frame_Timer = marcoNombrado(QStringLiteral("Frame_Timer"), pagina);
    Frame_Timer->setFixedSize(twips(255), twips(255));
    arriba->addWidget(Frame_Timer);
    arriba->addStretch(1);
    boton_salir = taquilla::grilla::imagen(QStringLiteral("boton_salir"),
                                           QStringLiteral("SALIR DEL SISTEMA"),
                                           QStringLiteral("system-shutdown"),
                                           QStyle::SP_DialogCloseButton, pagina);
    arriba->addWidget(boton_salir);
    capa->addLayout(arriba);

    auto *cuerpo = new QHBoxLayout;
    auto *tablero = new QGridLayout;
    tablero->setVerticalSpacing(1);
    // Widths in twips. The row loop below repeats the same four numbers, so a change here must be
    // made there too or the headings stop matching their columns.
    const std::pair<const char *, int> cabeceras[] = {
        {"Nº", 500}, {"CABALLO", 3300}, {"TABLAS", 1200}, {"MONTO", 1800}};
    for (int c = 0; c < 4; ++c) {
        TextBox *t = caja(nombreEnArreglo("Text_Etiqueta", c), pagina, cabeceras[c].second);
        t->setText(QString::fromUtf8(cabeceras[c].first));
        t->setAlignment(Qt::AlignCenter);
        Text_Etiqueta << t;
        tablero->addWidget(t, 0, c);
    }
    // Index i goes to grid row i + 1 and shows the number i + 1: the first horse, i = 0, sits in
    // row 1 under the headings. The four lists grow together because mostrarTablero uses one index
    // for them all.
    for (int i = 0; i < Filas; ++i) {
        TextBox *n = caja(nombreEnArreglo("Text_NCaballo", i), pagina, 500);
        // Written once and not touched again: mostrarTablero clears the other three columns, so
        // the numbers stay even on rows with no horse.
        n->setText(QString::number(i + 1));
        n->setAlignment(Qt::AlignCenter);
        Text_NCaballo << n;
        Text_Caballo << caja(nombreEnArreglo("Text_Caballo", i), pagina, 3300);
        Text_puesto << caja(nombreEnArreglo("Text_puesto", i), pagina, 1200);
        Text_MontoBsf << caja(nombreEnArreglo("Text_MontoBsf", i), pagina, 1800);
        Text_puesto.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_MontoBsf.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        int c = 0;
        for (TextBox *t : {n, Text_Caballo.back(), Text_puesto.back(), Text_MontoBsf.back()})
            tablero->addWidget(t, i + 1, c++);
    }
    Label_Total = etiquetaNombrada(QStringLiteral("Label_Total"),
                                   QStringLiteral("TOTAL  ") + QString(40, QLatin1Char('-')),
                                   pagina);
    // Spans the first three columns so that the total box lands in column 3, under the amounts it
    // adds up.
    tablero->addWidget(Label_Total, Filas + 1, 0, 1, 3);
    Text_TotalBs = caja(QStringLiteral("Text_TotalBs"), pagina, 1800);
    Text_TotalBs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tablero->addWidget(Text_TotalBs, Filas + 1, 3);
    cuerpo->addLayout(tablero);

    auto *dia = new QVBoxLayout;
    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Total Día"), pagina);
    dia->addWidget(Command4);
    list_resume_diario = new QListWidget(pagina);
    list_resume_diario->setObjectName(QStringLiteral("list_resume_diario"));
    list_resume_diario->setMinimumWidth(twips(4200));
    list_resume_diario->setMaximumHeight(twips(1400));
    dia->addWidget(list_resume_diario);
    dia->addStretch(1);
    cuerpo->addLayout(dia);
    cuerpo->addStretch(1);
    capa->addLayout(cuerpo);
    capa->addStretch(1);

    // editTextChanged fires for typing, for picking from the list and for setEditText. Form_Load
    // depends on the last to fill the board, and Timer1_Timer has to block it.
    connect(Combo_Carreras, &QComboBox::editTextChanged, this,
            &Form_GerenciaTF::Combo_Carreras_Change);
    // The windows are queried when the box gets the focus, not while the page is built, so
    // construction needs no connection for them.
    alEnfocar(Combo_Taquilla, [this] { Combo_Taquilla_GotFocus(); });
    connect(Command4, &QPushButton::clicked, this, &Form_GerenciaTF::Command4_Click);
    connect(new Pulsable(boton_salir), &Pulsable::Click, this,
            &Form_GerenciaTF::boton_salir_Click);
    return pagina;
}

// This console balances no till: each Tabla Fija window balances its own in its day summary.
void Form_GerenciaTF::sinCuadreCaja(bool imprimir)
{
    // Only the first words depend on imprimir. Nothing is read or changed, which is why the method
    // can be static and both controls can call it from a lambda without using the form.
    dialogos::MsgBox(QString::fromUtf8(imprimir ? "Esta consola no imprime el cuadre de caja: "
                                                : "Esta consola no hace el cuadre de caja: ")
                         + QString::fromUtf8("cada taquilla de Tabla Fija cuadra e imprime su "
                                             "caja del día, por carrera o completa, en su "
                                             "\"Reporte Taquilla\" (Ctrl+P) de la ventana de "
                                             "venta. La pestaña VENTA muestra lo vendido por "
                                             "taquilla y \"Total Día\" los totales del centro."),
                     dialogos::Botones::Aceptar, QStringLiteral("CUADRE CAJA"),
                     dialogos::Icono::Informacion);
}

QWidget *Form_GerenciaTF::construirCuadre()
{
    auto *pagina = new QWidget(SSTab1);
    pagina->setObjectName(QStringLiteral("Frame_Cuadre"));
    auto *capa = new QVBoxLayout(pagina);
    auto *g = new QGridLayout;
    Label_carrera2 = etiquetaNombrada(QStringLiteral("Label_carrera2"), QString(), pagina);
    Label_carrera2->setMinimumWidth(twips(900));
    Label_estado2 = etiquetaNombrada(QStringLiteral("Label_estado2"), QString(), pagina);
    Label_estado2->setMinimumWidth(twips(1200));
    Label_estado2->setAlignment(Qt::AlignCenter);
    Label_estado2->setAutoFillBackground(true);
    // Makes a race box with nothing chosen. Adding items to an empty QComboBox selects the first
    // one, so the index is put back to -1 afterwards.
    const auto carreras = [&](const char *nombre) {
        auto *c = new ComboBox(QLatin1String(nombre), pagina);
        c->addItems(taquilla::listaDeCarreras());
        c->setCurrentIndex(-1);
        c->setFixedWidth(twips(900));
        return c;
    };
    Combo_Carreras2 = carreras("Combo_Carreras2");
    Combo_Carreras3 = carreras("Combo_Carreras3");
    g->addWidget(Label_carrera2, 0, 0);
    g->addWidget(Label_estado2, 0, 1);
    g->addWidget(Combo_Carreras2, 0, 2);
    g->addWidget(Combo_Carreras3, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Car. Actual"), pagina), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Car. Inicial"), pagina), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Car. Final"), pagina), 1, 3);
    // "Procesar" and the print picture say where a window's Tabla Fija till is balanced.
    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("Procesar"), pagina);
    g->addWidget(Command3, 0, 4);
    Image8 = taquilla::grilla::imagen(QStringLiteral("Image8"),
                                      QStringLiteral("IMPRIMIR RESUMEN DEL DIA"),
                                      QStringLiteral("document-print"), QStyle::SP_FileIcon,
                                      pagina);
    taquilla::grilla::bordeAlPulsar(Image8);
    g->addWidget(Image8, 0, 5);
    connect(Command3, &QPushButton::clicked, this, [] { sinCuadreCaja(false); });
    connect(new Pulsable(Image8), &Pulsable::Click, this, [] { sinCuadreCaja(true); });
    // Column 6 is empty and takes the spare width, which keeps the controls together on the left.
    g->setColumnStretch(6, 1);
    capa->addLayout(g);
    capa->addStretch(1);
    return pagina;
}

// The date picker and the button frame are made before Frame_Tickets because its constructor
// receives both. The picker gets its date later, in Form_Load.
QWidget *Form_GerenciaTF::construirBoletos()
{
    auto *pagina = new QWidget(SSTab1);
    auto *capa = new QVBoxLayout(pagina);
    Frame4 = marcoNombrado(QStringLiteral("Frame4"), pagina);
    capa->addWidget(Frame4);
    auto *capa4 = new QVBoxLayout(Frame4);
    // The page's own layout already leaves a margin, so the inner one is removed to avoid doubling
    // it.
    capa4->setContentsMargins(0, 0, 0, 0);
    auto *arriba = new QHBoxLayout;
    auto *vista = nombrado<QGroupBox>(QStringLiteral("Frame_Visualizar"),
                                      QStringLiteral("VISUALIZAR "), Frame4);
    auto *v = new QVBoxLayout(vista);
    DTPicke1 = selectorFecha(QStringLiteral("DTPicke1"), vista);
    v->addWidget(DTPicke1);
    v->addWidget(new QLabel(QStringLiteral("FECHA"), vista));
    arriba->addWidget(vista);
    auto *botones = marcoNombrado(QStringLiteral("Frame_botones"), Frame4);
    arriba->addWidget(botones, 1);
    capa4->addLayout(arriba);
    Frame_Tickets = new taquilla::Frame_Tickets(Frame4, botones, DTPicke1,
                                                taquilla::OpcionesTickets::consolaTF());
    capa4->addWidget(Frame_Tickets, 1);
    return pagina;
}

// Opening and closing.

void Form_GerenciaTF::Form_Load()
{
    // The configuration must be open before the race box is written, because Combo_Carreras_Change
    // reads the open recordset and does not open it. With no configuration row the form stays
    // blank.
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        // The ticket search starts on the operating day from the configuration, not on the
        // computer's date.
        DTPicke1->setDate(rc[QStringLiteral("fecha")].aFecha());
        // The change of the race box fills the board's names and amounts.
        Combo_Carreras->setEditText(rc[QStringLiteral("carrera")].aTexto());
        // Paints the state directly as well, since a blank race text leaves the box unchanged and
        // sends no signal. Label_estado2 is left alone in this call.
        pintarEstado(rc[QStringLiteral("venta_tf")].aEntero() == 1, colores::AzulOscuro, false);
    } catch (const odbc::ErrorBD &) {
        // The console stays open with what was set so far.
    }
}

bool Form_GerenciaTF::Form_Unload()
{
    // The menu is restored before any reconnection, so a database failure cannot prevent it.
    menu_principal::restaurar(menu_principal::Restaurar::Timer
                              | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    Sesion &s = Sesion::actual();
    // With a group set, the session connects again and then reads the configuration and the
    // groups, in that order, because both reads need the new connection. An empty group skips all
    // of it.
    if (!s.Grupo_conx_tf.isEmpty()) {
        try {
            s.Conectar_Servidor();
            s.Abrir_Configuracion();
            s.Abrir_Grupos();
        } catch (const odbc::ErrorBD &) {
            // The next screen reconnects.
        }
    }
    // True is returned whether or not the reconnection worked.
    return true;
}

void Form_GerenciaTF::boton_salir_Click()
{
    Unload();
}

// The board.

void Form_GerenciaTF::pintarEstado(bool abierta, const QColor &abiertaColor, bool ambos)
{
    // A closed sale shows "CERRADO" on red; an open one shows a blank label in colour. Only
    // Label_estado takes abiertaColor: on a timer tick with the sale open it turns dark green
    // while Label_estado2 turns dark blue.
    QList<QLabel *> etiquetas{Label_estado};
    if (ambos)
        etiquetas << Label_estado2;
    for (QLabel *l : etiquetas) {
        l->setText(abierta ? QString() : QStringLiteral("CERRADO"));
        pintarFondo(l, abierta ? (l == Label_estado ? abiertaColor : colores::AzulOscuro)
                               : colores::Rojo);
    }
}

void Form_GerenciaTF::mostrarTablero(const taquilla::panel_caballos::Panel &p, bool tablas)
{
    // Clearing comes first so that a row without a horse in the new race does not keep the horse
    // of the previous one. The total box is not touched here; Timer1_Timer writes it.
    for (const QList<TextBox *> *columna : {&Text_Caballo, &Text_puesto, &Text_MontoBsf}) {
        for (TextBox *t : *columna)
            t->clear();
    }
    for (int i = 0; i < Filas; ++i) {
        // The panel must have at least Filas lines, since the index is not checked against its
        // size.
        const panel::Linea &l = p.lineas[size_t(i)];
        if (!l.hayCaballo)
            continue;
        Text_Caballo[i]->setText(l.caballo);
        if (tablas)
            Text_puesto[i]->setText(l.unidades);
        Text_MontoBsf[i]->setText(l.monto);
    }
}

void Form_GerenciaTF::Timer1_Timer()
{
    // Reads the configuration again on each tick, so a race, day or sale state changed elsewhere
    // reaches this screen without reopening it.
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        // Set only after the configuration opens: if the very first read fails, the timer keeps
        // its 3 s pace and tries again sooner.
        refresco->Timer1()->setInterval(10000);
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        const QString carrera = rc[QStringLiteral("carrera")].aTexto();
        const QDate fecha = rc[QStringLiteral("fecha")].aFecha();
        Label_Carrera->setText(carrera);
        Label_carrera2->setText(carrera);
        {
            // The board is built below for this race: the box's own fill is not needed.
            const QSignalBlocker quieto(Combo_Carreras);
            Combo_Carreras->setEditText(carrera);
        }
        // No signal of this box is connected in the form, so it needs no blocker.
        Combo_Carreras2->setEditText(carrera);
        // The box is read as it stands at the tick, so a newly chosen window takes effect at the
        // next refresh. Blank text asks for every window.
        const QString taquilla = Combo_Taquilla->currentText();
        pintarEstado(rc[QStringLiteral("venta_tf")].aEntero() == 1, VerdeOscuro, true);

        // Both queries finish before mostrarTablero clears a row. If one fails, the old rows and
        // total stay, although the race labels and the state may already be new.
        const QList<panel::Caballo> carta = panel::cartaTF(servidor(), fecha, carrera);
        // The card takes the race as text and the sales take a number. Text that yields no number
        // becomes race 0 instead of stopping the refresh.
        const auto v = ventas(fecha, panel::numeroCarrera(carrera).value_or(0), taquilla);
        // A race of more than 14 horses shows its first 14; the total counts them all.
        const panel::Panel p = panel::armarTF(carta, v, true);
        mostrarTablero(p, true);
        Text_TotalBs->setText(p.totalMonto);
    } catch (const odbc::ErrorBD &) {
        // Connects again for the next tick; this one is not repeated.
        s.Conectar_Servidor();
    }
}

void Form_GerenciaTF::Combo_Carreras_Change()
{
    // Works on the recordset that is already open, so each keystroke costs the two board queries
    // but no new configuration read. A race typed by hand lasts until the next tick, which writes
    // the current race back.
    Sesion &s = Sesion::actual();
    try {
        auto &rc = s.rs_configuracion;
        // The box can change before the configuration has been opened, or when it has no row; then
        // there is no date to query with.
        if (!rc.abierto() || rc.eof())
            return;
        pintarEstado(rc[QStringLiteral("venta_tf")].aEntero() == 1, colores::AzulOscuro, true);
        const QDate fecha = rc[QStringLiteral("fecha")].aFecha();
        const QString carrera = Combo_Carreras->currentText();
        const QList<panel::Caballo> carta = panel::cartaTF(servidor(), fecha, carrera);
        // The empty name asks for every window, whatever Combo_Taquilla shows.
        const auto v = ventas(fecha, panel::numeroCarrera(carrera).value_or(0), QString());
        // Names and money only, for every window; the tables and the total wait for the
        // refresh.
        mostrarTablero(panel::armarTF(carta, v, false), false);
    } catch (const odbc::ErrorBD &) {
        // The board keeps what it showed; the next refresh tries again.
    }
}

void Form_GerenciaTF::Combo_Taquilla_GotFocus()
{
    // The list is rebuilt at each focus, which also drops the earlier choice. Until another is
    // picked the text is blank, and a tick in between shows every window.
    Combo_Taquilla->clear();
    Combo_Taquilla->setEditText(QString());
    try {
        Combo_Taquilla->addItems(taquilla::taquillasDeCentro(
            servidor(), Sesion::actual().Sesion_grupo,
            {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("TablaFija"),
             QStringLiteral("Taquilla2")}));
    } catch (const odbc::ErrorBD &) {
        // The list keeps "TODOS" alone.
    }
    // Added outside the try so that it is offered even when the query fails.
    Combo_Taquilla->addItem(QStringLiteral("TODOS"));
    // Undoes the selection Qt makes when the first item enters an empty box, so no window is
    // chosen on the user's behalf.
    Combo_Taquilla->setCurrentIndex(-1);
    Combo_Taquilla->setEditText(QString());
    pintarFondo(Combo_Taquilla, colores::AmarilloClaro);
}

void Form_GerenciaTF::Command4_Click()
{
    // Sums the whole centre for the operating day, whatever race or window the board is showing.
    Sesion &s = Sesion::actual();
    list_resume_diario->clear();
    // A single blank line replaces the old totals while the query runs. It stays if there is no
    // configuration row or the query fails, so old figures are not taken for new ones.
    list_resume_diario->addItem(QString());
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        const taquilla::SumasDia sumas = taquilla::monitor::sumasDia(
            servidor(), rc[QStringLiteral("fecha")].aFecha(), {s.Sesion_grupo},
            taquilla::Juego::TablaFija);
        list_resume_diario->clear();
        list_resume_diario->addItems(taquilla::monitor::lineasTotalDia(sumas));
    } catch (const odbc::ErrorBD &) {
        // The connection is renewed but the totals are not asked for again; the button has to be
        // pressed once more.
        s.Conectar_Servidor();
    }
}

// Page 0 is "VENTA" only because the constructor adds it first. Changing the order of the tabs
// means changing this test.
void Form_GerenciaTF::SSTab1_Click(int pestana)
{
    // The board refreshes only while it is shown; the status frame keeps its colour.
    if (pestana == 0)
        refresco->reanudar();
    else
        refresco->detener();
}

} // namespace tablafija
