/*
 * Finds a client by name or grid row, takes a movement kind, an amount and a date, and records the
 * movement on that client's account with a receipt. Typing refills the search grid; Enter or a
 * click leads to elegir, which sets m_idCliente, the value that booking, history and report work
 * with, 0 meaning no client. A kind button, or Enter in the amount box, enables Bton_Procesar once
 * client, kind and amount are present. Form_Load has to run before a search, since it builds
 * m_clientes. The history panel lies over the same window, which grows to hold it and shrinks back
 * on closing.
 */
#include "admin/form_ingresojugadas.h"

#include "core/bd_local.h"
#include "core/calculos.h"
#include "core/centrar.h"
#include "core/menuprincipal.h"
#include "core/reportes_visor.h"
#include "core/saldo_clientes.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/red/red.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/filtroteclas.h"
#include "plataforma/ui/pantallas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using dialogos::Icono;
// Heads the refusals that leave the entry on screen to be corrected: no client picked, or not
// enough balance.
const QString TituloVerifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
// Heads both messages shown once a movement is stored, whether or not its receipt printed.
const QString TituloRegistro = QStringLiteral("Registro de Jugada");
// The history panel's own size.
constexpr QSize TamanoOperaciones(twips(9675), twips(9315));

// One-button message; the reply of MsgBox is dropped because there is nothing to choose.
void mensaje(const QString &texto, const QString &titulo, Icono icono)
{
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, titulo, icono);
}

// A cell as the shop reads numbers: an amount with the regional decimal mark.
QString celda(const odbc::Valor &v)
{
    // Decimal and Doble values go through the regional format. Other types keep their plain text,
    // which lets DataGrid2_Click read a client code back with toLongLong.
    if (v.tipo() == odbc::Valor::Tipo::Decimal || v.tipo() == odbc::Valor::Tipo::Doble)
        return regional::texto(v.aDecimal());
    return v.aTexto();
}

// Shows a result in a grid: every column captioned by its name.
void llenar(QTableWidget *grid, const odbc::Resultado &r)
{
    // clear drops the items and captions but keeps the dimensions, so both counts are set from the
    // new result before a cell is placed. A result without rows leaves just the captions.
    grid->clear();
    grid->setColumnCount(int(r.columnas.size()));
    grid->setRowCount(int(r.filas.size()));
    QStringList cabeceras;
    for (const auto &c : r.columnas)
        cabeceras << c.nombre;
    // This creates a header item for each column; Text_Bus2_Change relies on those items when it
    // replaces the captions.
    grid->setHorizontalHeaderLabels(cabeceras);
    // The table owns the items it is given and deletes them at the next clear, so nothing is freed
    // here.
    for (int f = 0; f < int(r.filas.size()); ++f) {
        for (int c = 0; c < int(r.columnas.size()); ++c)
            grid->setItem(f, c, new QTableWidgetItem(celda(r.filas[f][c])));
    }
}

// Cells are read-only for a reason beyond looks: DataGrid2_Click takes the client code from the
// cell's text, so an edited cell would pick a different client.
QTableWidget *grid(const QString &nombre, QWidget *padre)
{
    auto *g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// A framed label that serves as a button. QLabel has no click signal, so the constructor wraps
// each of these in a Pulsable to get one.
QLabel *imagen(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = etiquetaNombrada(nombre, texto, padre);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Builds and connects the controls; the dates, the client list and the start of the timer wait for
// Form_Load.
Form_IngresoJugadas::Form_IngresoJugadas(QWidget *parent)
    : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_IngresoJugadas"));
    setWindowTitle(QStringLiteral("Control de Clientes"));
    auto *capa = new QVBoxLayout(this);
    Frame_principal = marcoNombrado(QStringLiteral("Frame_principal"), this);
    capa->addWidget(Frame_principal);
    auto *g = new QGridLayout(Frame_principal);

    g->addWidget(new QLabel(QStringLiteral("BUSCAR CLIENTE"), Frame_principal), 0, 0);
    Text_Bus2 = new TextBox(QStringLiteral("Text_Bus2"), Frame_principal);
    g->addWidget(Text_Bus2, 0, 1, 1, 3);
    DataGrid2 = grid(QStringLiteral("DataGrid2"), Frame_principal);
    g->addWidget(DataGrid2, 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("CLIENTE :"), Frame_principal), 2, 0);
    Label_Cliente = etiquetaNombrada(QStringLiteral("Label_Cliente"), {}, Frame_principal);
    g->addWidget(Label_Cliente, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("SALDO :"), Frame_principal), 2, 2);
    Label_Saldo = etiquetaNombrada(QStringLiteral("Label_Saldo"), {}, Frame_principal);
    g->addWidget(Label_Saldo, 2, 3);

    // Two columns of kind buttons: plays and the fund on the left, the rest on the right.
    auto *tipos = new QGridLayout;
    // Grid position of each kind by its index: kind 7 goes to column 1, row 4, below kinds 8 and
    // 9, and kind 10 to column 0, row 5. Both tables hold 11 entries, so a longer tiposMovimiento
    // needs them extended first.
    const int columna[11] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
    const int fila[11] = {0, 1, 2, 3, 4, 0, 1, 4, 2, 3, 5};
    for (int i = 0; i < int(tiposMovimiento().size()); ++i) {
        auto *b = new CommandButton(nombreEnArreglo("Bton_SelJuego", i),
                                    QString::fromUtf8(tiposMovimiento()[size_t(i)].caption),
                                    Frame_principal);
        connect(b, &QPushButton::clicked, this, [this, i] { Bton_SelJuego_Click(i); });
        // Appended in table order, so that one index serves tiposMovimiento, this list and
        // m_indiceTipo.
        Bton_SelJuego << b;
        tipos->addWidget(b, fila[i], columna[i]);
    }
    g->addLayout(tipos, 3, 0, 1, 4);

    g->addWidget(new QLabel(QStringLiteral("Monto "), Frame_principal), 4, 0);
    Text_Monto = new TextBox(QStringLiteral("Text_Monto"), Frame_principal);
    g->addWidget(Text_Monto, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha"), Frame_principal), 4, 2);
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), Frame_principal);
    g->addWidget(DTPicker1, 4, 3);

    auto *botones = new QHBoxLayout;
    Bton_Procesar = new CommandButton(QStringLiteral("Bton_Procesar"),
                                      QStringLiteral("Ingresar la Jugada"), Frame_principal);
    Command13 = new CommandButton(QStringLiteral("Command13"), QStringLiteral("Cancelar"),
                                  Frame_principal);
    Command4 = new CommandButton(QStringLiteral("Command4"),
                                 QStringLiteral("Registrar un Cliente"), Frame_principal);
    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("Ver Operaciones"),
                                 Frame_principal);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Salir"),
                                 Frame_principal);
    for (QWidget *b : {static_cast<QWidget *>(Bton_Procesar), static_cast<QWidget *>(Command13),
                       static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command3),
                       static_cast<QWidget *>(Command1)})
        botones->addWidget(b);
    g->addLayout(botones, 5, 0, 1, 4);

    // The history frame: a panel over the screen, placed when it opens.
    Frame_Operaciones = marcoNombrado(QStringLiteral("Frame_Operaciones"), this);
    // Without a filled background the controls of Frame_principal would show through the panel.
    Frame_Operaciones->setAutoFillBackground(true);
    auto *o = new QGridLayout(Frame_Operaciones);
    o->addWidget(new QLabel(QStringLiteral("Depositos y Operaciones"), Frame_Operaciones), 0, 0,
                 1, 4);
    o->addWidget(new QLabel(QStringLiteral("DESDE"), Frame_Operaciones), 1, 0);
    DTPicker3 = selectorFecha(QStringLiteral("DTPicker3"), Frame_Operaciones);
    o->addWidget(DTPicker3, 1, 1);
    o->addWidget(new QLabel(QStringLiteral("HASTA"), Frame_Operaciones), 1, 2);
    DTPicker4 = selectorFecha(QStringLiteral("DTPicker4"), Frame_Operaciones);
    o->addWidget(DTPicker4, 1, 3);
    Image3 = imagen(QStringLiteral("Image3"), QStringLiteral("Ver"), Frame_Operaciones);
    Command2 = imagen(QStringLiteral("Command2"), QStringLiteral("Reporte"), Frame_Operaciones);
    Image4 = imagen(QStringLiteral("Image4"), QStringLiteral("Cerrar"), Frame_Operaciones);
    o->addWidget(Image3, 2, 0);
    o->addWidget(Command2, 2, 1);
    o->addWidget(Image4, 2, 3);
    DataGrid3 = grid(QStringLiteral("DataGrid3"), Frame_Operaciones);
    o->addWidget(DataGrid3, 3, 0, 1, 4);
    Frame_Operaciones->hide();
    // The callback is the same method that Image4 runs, so the window's size is restored by one
    // path.
    emergente(Frame_Operaciones, [this] { cerrarOperaciones(); });

    Timer_Activo = new Temporizador(QStringLiteral("Timer_Activo"), this, 60000);

    // Fires for changes made by code as well, such as the clear in LIMPIAR.
    connect(Text_Bus2, &QLineEdit::textChanged, this, &Form_IngresoJugadas::Text_Bus2_Change);
    // Enter picks the client as a side effect; the key itself is handed back unchanged, as are the
    // others.
    Text_Bus2->setFiltro([this](int tecla) {
        if (tecla == 13)
            Text_Bus2_Enter();
        return tecla;
    });
    Text_Monto->setFiltroMonto([this](int tecla) { return Text_Monto_KeyPress(tecla); },
                               TextBox::avisoMonto(false));
    connect(DataGrid2, &QTableWidget::cellClicked, this, &Form_IngresoJugadas::DataGrid2_Click);
    connect(Bton_Procesar, &QPushButton::clicked, this,
            &Form_IngresoJugadas::Bton_Procesar_Click);
    connect(Command13, &QPushButton::clicked, this, &Form_IngresoJugadas::LIMPIAR);
    connect(Command1, &QPushButton::clicked, this, [this] { Unload(); });
    connect(Command4, &QPushButton::clicked, this, &Form_IngresoJugadas::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_IngresoJugadas::Command3_Click);
    connect(new Pulsable(Image3), &Pulsable::Click, this, &Form_IngresoJugadas::Image3_Click);
    connect(new Pulsable(Command2), &Pulsable::Click, this,
            &Form_IngresoJugadas::Command2_Click);
    connect(new Pulsable(Image4), &Pulsable::Click, this,
            &Form_IngresoJugadas::cerrarOperaciones);
    // The error is caught inside the slot because an exception must not travel out into Qt's event
    // loop.
    connect(Timer_Activo, &Temporizador::Timer, this, [] {
        try {
            Sesion::actual().Abrir_Configuracion();
        } catch (const odbc::ErrorBD &) {
            // The next tick tries again.
        }
    });
}

Form_IngresoJugadas::~Form_IngresoJugadas() = default;

// Prepares the screen so that it opens even when the database fails: the configuration and the
// client list are read in separate try blocks, and a failure in one does not stop the other.
void Form_IngresoJugadas::Form_Load()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The timer re-reads it.
    }
    Centrar_Frame(Frame_principal);
    const QDate hoy = reloj::hoy();
    DTPicker1->setDate(hoy);
    DTPicker3->setDate(hoy);
    DTPicker4->setDate(hoy);
    pintarTipos();
    Bton_Procesar->setEnabled(false);
    try {
        // Two failures look different afterwards: if the construction throws, m_clientes stays
        // null, and if cargarLista throws, the object exists but its list may be empty. That is
        // why the handlers test both the pointer and lista().empty().
        m_clientes = std::make_unique<Clientes>(s.servidor(), AlcanceClientes::deSesion());
        m_clientes->cargarLista();
    } catch (const odbc::ErrorBD &) {
        mensaje(QStringLiteral("No se pudo cargar la lista de clientes"), {}, Icono::Critico);
    }
    // Enabled even after a failed first read, since the ticks are what repeat it.
    Timer_Activo->setEnabled(true);
}

bool Form_IngresoJugadas::Form_Unload()
{
    // Stopped first, so that no tick rereads the configuration for a screen that is closing.
    Timer_Activo->setEnabled(false);
    using R = menu_principal::Restaurar;
    menu_principal::restaurar(R::Timer | R::Toolbar | R::Caption);
    return true;
}

// Reruns the search and keeps the two things Enter will need: whether anything matched, and the
// name on the first row.
void Form_IngresoJugadas::Text_Bus2_Change()
{
    if (!m_clientes)
        return;
    try {
        const odbc::Resultado r = m_clientes->buscar(Text_Bus2->text());
        llenar(DataGrid2, r);
        m_sinResultado = r.filas.empty();
        // With no rows m_primerNombre still holds the name of an earlier search. Text_Bus2_Enter
        // tests m_sinResultado before using it, and that order must stay.
        if (!m_sinResultado)
            m_primerNombre = r.filas.front()[1].aTexto();
        // Widths in twips and captions for the first three columns, replacing the column names set
        // by llenar. The loop also stops at the grid's own count, so a result of two columns gets
        // two captions.
        const int anchos[3] = {800, 3000, 5000};
        const char *titulos[3] = {" CODIGO ", " CLIENTE", " OBSERVACION "};
        for (int c = 0; c < 3 && c < DataGrid2->columnCount(); ++c) {
            DataGrid2->horizontalHeaderItem(c)->setText(QString::fromLatin1(titulos[c]));
            anchoColumna(DataGrid2, c, anchos[c]);
        }
    } catch (const odbc::ErrorBD &) {
        // The grid and the last outcome stay.
    }
}

// Picks the first row of the last search, not the typed text: with AN typed and ANA on the first
// row, it is ANA that is looked up.
void Form_IngresoJugadas::Text_Bus2_Enter()
{
    // A movement is never booked on a client other than the one shown: a name that picks no
    // client drops the one picked before.
    const auto sinCliente = [this](const QString &nombre) {
        Label_Cliente->setText(nombre);
        Label_Saldo->clear();
        m_idCliente = 0;
        // The type goes with the id: Bton_Procesar_Click uses it to decide whether the balance is
        // tested, so it must not outlive the client it came from.
        m_tipoCliente = 0;
    };
    // Nothing matched, so the typed text is shown as the name with no client behind it. The id
    // stays 0, and choosing a kind then sends the focus back to the search.
    if (m_sinResultado) {
        sinCliente(Text_Bus2->text());
        Text_Monto->setFocus();
        return;
    }
    const std::optional<FichaCliente> c = m_clientes ? m_clientes->porNombre(m_primerNombre)
                                                     : std::nullopt;
    if (c) {
        elegir(*c);
        return;
    }
    sinCliente(m_primerNombre);
    // An empty list stays quiet, because after a failed load Form_Load has already told the user.
    if (m_clientes && !m_clientes->lista().empty())
        mensaje(QStringLiteral("No se encuentra el cliente"), {}, Icono::Critico);
    Text_Monto->setFocus();
}

void Form_IngresoJugadas::DataGrid2_Click(int fila, int columna)
{
    // A click on any cell of a row (the name, the code, the remark) picks that row's client.
    Q_UNUSED(columna);
    // The code is read from column 0 whichever cell was clicked. A missing item or a text that is
    // not a whole number leaves numero false, and the click is ignored.
    const QTableWidgetItem *item = DataGrid2->item(fila, 0);
    bool numero = false;
    const qint64 k = item ? item->text().trimmed().toLongLong(&numero) : 0;
    if (!numero || !m_clientes || m_clientes->lista().empty())
        return;
    // An unknown code only shows the message; the client picked before stays, unlike in
    // Text_Bus2_Enter.
    if (const std::optional<FichaCliente> c = m_clientes->porCodigo(k))
        elegir(*c);
    else
        mensaje(QStringLiteral("No se encuentra el cliente"), {}, Icono::Critico);
}

// The one place that sets m_idCliente from a client record. Name, id and type are assigned
// together so that the label and the account to be charged agree.
void Form_IngresoJugadas::elegir(const FichaCliente &c)
{
    Label_Cliente->setText(c.cliente);
    m_idCliente = c.idCliente;
    m_tipoCliente = c.tipoCliente;
    // The pick is already complete here, so a failed balance query does not undo it.
    try {
        const std::optional<Decimal> suma = saldo_clientes::sumaMovimientos(
            Sesion::actual().servidor(), c.idCliente);
        // No sum at all gives an empty label, which keeps it apart from a balance of zero.
        Label_Saldo->setText(suma ? regional::moneda(*suma) : QString());
    } catch (const odbc::ErrorBD &) {
        return;
    }
    Text_Monto->setFocus();
}

// registrar decides the outcome and this method words it. A new client is not picked: the focus
// goes to the search box, and the client has to be chosen there like the others.
void Form_IngresoJugadas::Command4_Click()
{
    if (!m_clientes)
        return;
    const QString nombre = dialogos::InputBox(QStringLiteral("Ingrese el nombre del cliente"));
    QString codigo;
    switch (m_clientes->registrar(nombre, reloj::hoy(), &codigo)) {
    case Clientes::Registro::Duplicado:
        mensaje(QStringLiteral(" El cliente ya exíste en otro registro"),
                QStringLiteral("Información"), Icono::Critico);
        return;
    case Clientes::Registro::NombreVacio:
        mensaje(QStringLiteral(" Debe ingresar un nombre para el cliente"),
                QStringLiteral("Informacion del Sistema"), Icono::Critico);
        return;
    case Clientes::Registro::Fallo:
        mensaje(QStringLiteral("El usuario ya existe "), QStringLiteral("Información"),
                Icono::Critico);
        return;
    case Clientes::Registro::Guardado:
        Text_Bus2->setFocus();
        // The code the seller types in the Winners window's client box.
        mensaje(QStringLiteral("Los datos fueron almacenados satisfactoriamente\n"
                               "Código del cliente para la taquilla: ")
                    + codigo,
                QStringLiteral("Información del Sistema"), Icono::Informacion);
        return;
    }
}

// Repainting all the buttons before one is highlighted keeps a single kind marked, without
// remembering which was marked before.
void Form_IngresoJugadas::pintarTipos()
{
    for (CommandButton *b : std::as_const(Bton_SelJuego))
        pintarFondo(b, colores::Celeste);
}

// Marks the kind, then moves to the first thing still missing: the client, then the amount. With
// both present it enables the booking button and puts the focus on it, so the next key press can
// confirm.
void Form_IngresoJugadas::Bton_SelJuego_Click(int indice)
{
    pintarTipos();
    pintarFondo(Bton_SelJuego[indice], colores::Amarillo);
    m_indiceTipo = indice;
    if (m_idCliente == 0) {
        Text_Bus2->setFocus();
    } else if (Text_Monto->text().isEmpty()) {
        Text_Monto->setFocus();
    } else {
        Bton_Procesar->setEnabled(true);
        Bton_Procesar->setFocus();
    }
}

// Runs for each key in the amount box. Solo_Numeros filters the key first, and the result is both
// tested for Enter and returned to the box.
int Form_IngresoJugadas::Text_Monto_KeyPress(int tecla)
{
    tecla = Solo_Numeros(tecla);
    if (tecla == 13 && !Text_Monto->text().isEmpty()) {
        // Text that cannot be read as an amount becomes 0 and so fails the test below, just like a
        // typed 0; the button then stays as it was.
        const Decimal a = regional::leerMonto(Text_Monto->text()).value_or(Decimal(0));
        if (m_idCliente != 0 && a > Decimal(0) && m_indiceTipo >= 0) {
            Bton_Procesar->setEnabled(true);
            Bton_Procesar->setFocus();
        }
    }
    return tecla;
}

// Checks the entry, looks at the balance, finds the public address, records, prints and clears, in
// that order. Each return before LIMPIAR leaves client, kind and amount on the screen, so the user
// can correct them or press again.
void Form_IngresoJugadas::Bton_Procesar_Click()
{
    // Guards the index below: -1 turned into size_t would be a huge position.
    if (m_indiceTipo < 0)
        return;
    const TipoMovimiento &tipo = tiposMovimiento()[size_t(m_indiceTipo)];
    const std::optional<Decimal> leido = regional::leerMonto(Text_Monto->text());
    if (Text_Monto->text().isEmpty() || !leido)
        return;
    Movimiento m;
    m.tipo = tipo.codigo;
    m.monto = *leido;
    m.fecha = DTPicker1->date();
    m.mac = red::Obtener_Mac();
    if (tipo.pideMotivo) {
        m.motivo = dialogos::InputBox(QStringLiteral("Ingrese el motivo del premio o el dinero"),
                                      QStringLiteral("Dinero Positivo del Cliente"));
    }
    // Tested before the first query, so that id 0 never reaches the balance or the recording.
    if (m_idCliente == 0) {
        mensaje(QStringLiteral("Debe seleccionar un cliente"), TituloVerifique, Icono::Critico);
        Text_Bus2->setFocus();
        return;
    }
    Sesion &s = Sesion::actual();
    m.idCliente = m_idCliente;
    m.grupo = s.Sesion_grupo;
    m.idUsuario = s.Sesion_id_usuario;
    // Used by the early test and by the recording, each passing the balance it found itself, so
    // the message shows the figure that caused the refusal.
    auto refusal = [&](const Decimal &saldo) {
        mensaje(saldo_clientes::mensajeInsuficiente(saldo), TituloVerifique, Icono::Critico);
        Text_Monto->setFocus();
    };
    try {
        // A first look at the balance spares the address lookup of a play that cannot pass;
        // the recording tests it again with the client's row locked.
        const Decimal saldo = saldo_clientes::saldo(s.servidor(), m_idCliente);
        // Credits add money and clients of type 1 are exempt, so neither is measured against the
        // balance here.
        if (!esCredito(m.tipo) && m_tipoCliente != 1
            && saldo_clientes::insuficiente(saldo, m.monto)) {
            refusal(saldo);
            return;
        }
    } catch (const odbc::ErrorBD &) {
        return;
    }
    m.ipPublica = red::ipPublica(red::serviciosIp());
    // An empty address does not stop the booking: the movement is recorded without it, and the
    // window is closed at the end. The result is kept in a flag because LIMPIAR comes in between.
    const bool sinDireccion = m.ipPublica.isEmpty();
    if (sinDireccion)
        mensaje(QStringLiteral("Checkee su conexion a internet por favor, parece que esta "
                               "fallando."),
                QStringLiteral("Ups!"), Icono::Critico);
    // Read after the address lookup and its message, so the time they take is not missing from the
    // stored hour. The date comes from the picker instead.
    m.hora = reloj::hora();
    ResultadoMovimiento r;
    try {
        r = registrarMovimiento(s.servidor(), m);
    } catch (const odbc::ErrorBD &) {
        return;
    }
    // The balance may have dropped since the first look, so r.saldo is shown and not the earlier
    // figure.
    if (r.estado == ResultadoMovimiento::Estado::SaldoInsuficiente) {
        refusal(r.saldo);
        return;
    }
    if (r.estado == ResultadoMovimiento::Estado::ClienteInexistente) {
        mensaje(QStringLiteral("No se encuentra el cliente"), {}, Icono::Critico);
        return;
    }
    // Takes date and time from m, so that the paper agrees with the stored movement; reading the
    // clock again could give a later time.
    const Recibo recibo{s.Sesion_ch, m.fecha, m.hora, QString::fromUtf8(tipo.caption), m.monto};
    if (imprimirRecibo(recibo) == CanalImpresion::Resultado::Fallo) {
        // The movement stays stored: the screen is cleared so that it is not recorded twice.
        mensaje(QStringLiteral("La jugada fue guardada, pero el recibo no se pudo imprimir"),
                TituloRegistro, Icono::Exclamacion);
    } else {
        mensaje(QStringLiteral("Los datos fueron guardados satisfactoriamente"), TituloRegistro,
                Icono::Informacion);
    }
    LIMPIAR();
    if (sinDireccion)
        Unload();
}

// Returns to no client, no kind and no amount, after a booking and from Cancelar alike. The date
// pickers are not touched, so several movements can be entered for the same day.
void Form_IngresoJugadas::LIMPIAR()
{
    m_indiceTipo = -1;
    Bton_Procesar->setEnabled(false);
    Text_Monto->clear();
    // If the box held text, this runs Text_Bus2_Change, and the grid is refilled for an empty
    // search.
    Text_Bus2->clear();
    Label_Cliente->clear();
    Label_Saldo->clear();
    pintarTipos();
    Text_Bus2->setFocus();
    m_tipoCliente = 0;
    m_idCliente = 0;
}

void Form_IngresoJugadas::Command3_Click()
{
    if (m_idCliente == 0) {
        mensaje(QStringLiteral("Debe seleccionar un cliente"), TituloVerifique, Icono::Critico);
        Text_Bus2->setFocus();
        return;
    }
    // The window grows to hold the panel whole, as far as its screen lets it.
    const QSize necesario = TamanoOperaciones.grownBy(layout()->contentsMargins());
    // Each dimension grows on its own: if 660 by 640 is needed and the window is 800 by 500, it
    // becomes 800 by 640. With the panel already open the block is skipped, since otherwise the
    // grown size would be saved as the original one.
    if (Frame_Operaciones->isHidden() && necesario.expandedTo(size()) != size()) {
        m_tamanoSinPanel = size();
        resize(necesario.expandedTo(size()));
        diseno::dentroDeLaPantalla(this);
        // Read back from the window, because the size reached may differ from the one asked for,
        // and cerrarOperaciones compares against the real one.
        m_tamanoConPanel = size();
    }
    // resizeEvent skips a hidden panel, so the resize above did not place it; it is placed here
    // before it is shown.
    colocarOperaciones();
    Frame_Operaciones->raise();
    Frame_Operaciones->show();
}

// The panel at its own size in the middle of the window, within the window's margins; where the
// window is smaller the panel takes what there is and the list gives way.
void Form_IngresoJugadas::colocarOperaciones()
{
    const QRect sitio = rect().marginsRemoved(layout()->contentsMargins());
    // boundedTo takes the smaller value of each dimension: a 640 by 620 panel in a 600 by 700
    // space becomes 600 by 620, then is centred.
    QRect r(QPoint(), TamanoOperaciones.boundedTo(sitio.size()));
    r.moveCenter(sitio.center());
    Frame_Operaciones->setGeometry(r);
}

// Hides the panel, its list and dates kept; the window goes back to its size unless the user
// has sized it since.
void Form_IngresoJugadas::cerrarOperaciones()
{
    // Hidden before the window is resized, so that resizeEvent does not lay out a panel that is
    // going away.
    Frame_Operaciones->hide();
    // An invalid size means that the window did not have to grow. A size other than
    // m_tamanoConPanel means the user has changed it, and that choice wins.
    if (m_tamanoSinPanel.isValid() && size() == m_tamanoConPanel)
        resize(m_tamanoSinPanel);
    // Both go back to the invalid size, so the next opening starts with no memory of this one.
    m_tamanoSinPanel = {};
    m_tamanoConPanel = {};
}

void Form_IngresoJugadas::resizeEvent(QResizeEvent *evento)
{
    Formulario::resizeEvent(evento);
    // The pointer is tested because it is null until the constructor has built the panel.
    if (Frame_Operaciones && !Frame_Operaciones->isHidden())
        colocarOperaciones();
}

void Form_IngresoJugadas::Image3_Click()
{
    try {
        // historial is evaluated before llenar clears the grid, so an error leaves the old rows in
        // place.
        llenar(DataGrid3, historial(Sesion::actual().servidor(), m_idCliente, DTPicker3->date(),
                                    DTPicker4->date()));
    } catch (const odbc::ErrorBD &) {
        // The list keeps what it showed.
    }
}

// Prepares the report rows for the picked client and the panel's two dates, using both the server
// and the local connection, and opens the viewer only if there are any.
void Form_IngresoJugadas::Command2_Click()
{
    Sesion &s = Sesion::actual();
    int filas = 0;
    try {
        filas = prepararReporte(s.servidor(), bd_local::conexion(), m_idCliente,
                                DTPicker3->date(), DTPicker4->date());
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
        return;
    }
    if (filas == 0) {
        mensaje(QStringLiteral("No se encontro Ningun registro"), QStringLiteral(" Busqueda "),
                Icono::Informacion);
        return;
    }
    // Shared state outside this form, so the number has to be set before the viewer is shown.
    visores::Reporte_numero = 39;
    pantallas::mostrar(QStringLiteral("RPT_Diario_WIN"));
}

} // namespace admin
