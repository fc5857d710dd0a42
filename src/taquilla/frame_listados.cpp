/*
 * Fills two frames with a seller's figures for the operating day: a grid of his sold or paid
 * tickets, and a list of his sales per horse in one race, which can also be printed. The seller
 * and the server connection come from the session, and the day's configuration is read anew for
 * each query. Data is read in full before a widget is touched, so a failed reading leaves the old
 * listing on screen and makes the session reconnect. The grid frame gets its query through its
 * options and knows only the table that comes back.
 */
#include "taquilla/frame_listados.h"

#include "core/centrar.h"
#include "core/sesion.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace taquilla {

namespace {

// QLabel gives its font read-only, so a copy is made bold and handed back; without setFont the
// caption would stay plain. The parent owns the label.
QLabel *titulo(const QString &nombre, const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Asked of the session at each use and not kept in the frames, because Conectar_Servidor may have
// renewed the connection since the last click.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

} // namespace

OpcionesVentasPagos OpcionesVentasPagos::deGanadores()
{
    OpcionesVentasPagos o;
    o.titulo = QStringLiteral("VENTAS Y PAGOS");
    o.textoVentas = QStringLiteral("Ventas");
    o.nombreCerrar = QStringLiteral("Command20");
    o.anchoTwips = 7215;
    o.altoTwips = 4935;
    // Runs at each listing, so a change of operating date, unit value or session settings shows at
    // the next click without building the frame again.
    o.listar = [](odbc::Conexion &cn, listados::Tipo tipo) {
        const Sesion &s = Sesion::actual();
        const listados::ConfigListados cfg = listados::leerConfig(cn);
        return listados::boletos(cn, s.Sesion_usuario, cfg.fecha, cfg.valorGanador,
                                 {tipo, s.Grupo_verboletostaq != 0, s.Grupo_mascara});
    };
    return o;
}

// The body reads m_opciones, not opciones: the argument has already been moved from when the body
// starts.
FrameVentasPagos::FrameVentasPagos(QWidget *parent, OpcionesVentasPagos opciones)
    : QFrame(parent), m_opciones(std::move(opciones))
{
    setObjectName(QStringLiteral("Frame5"));
    setFrameShape(QFrame::Box);

    Label_titulo = titulo(QStringLiteral("Frame5_titulo"), m_opciones.titulo, this);
    Command19 = new CommandButton(QStringLiteral("Command19"), m_opciones.textoVentas, this);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Pagos"), this);
    // Without paid tickets the button is hidden but still created, so Command1 is a valid pointer
    // for callers; the layout gives no room to a hidden widget.
    if (!m_opciones.conPagos)
        Command1->hide();
    Command20 = new CommandButton(m_opciones.nombreCerrar, QStringLiteral("X"), this);
    DataGrid2 = new QTableWidget(this);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid2->verticalHeader()->hide();

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Command19);
    arriba->addWidget(Command1);
    arriba->addStretch();
    arriba->addWidget(Command20);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label_titulo);
    capa->addLayout(arriba);
    capa->addWidget(DataGrid2, 1);

    connect(Command19, &QPushButton::clicked, this, [this] { listar(listados::Tipo::Ventas); });
    connect(Command1, &QPushButton::clicked, this, [this] { listar(listados::Tipo::Pagos); });
    connect(Command20, &QPushButton::clicked, this, &QWidget::hide);
}

// The size is set before centring, which depends on it, and raise() brings the frame above its
// siblings. With neither a container nor a parent it is shown where it stands.
void FrameVentasPagos::abrir(QWidget *contenedor)
{
    resize(twips(m_opciones.anchoTwips), twips(m_opciones.altoTwips));
    if (QWidget *c = contenedor ? contenedor : parentWidget())
        Centrar_FrameEnFrame(this, c);
    show();
    raise();
}

// The query runs as the argument of mostrar, so an exception leaves before the grid is cleared.
void FrameVentasPagos::listar(listados::Tipo tipo)
{
    Sesion &s = Sesion::actual();
    try {
        mostrar(m_opciones.listar(servidor(), tipo));
    } catch (const std::exception &) {
        s.Conectar_Servidor();
    }
}

// Rebuilds the grid from nothing. The counts are set before the items, since setItem ignores a
// cell outside them; the grid then owns each item.
void FrameVentasPagos::mostrar(const listados::Tabla &t)
{
    DataGrid2->clear();
    DataGrid2->setColumnCount(int(t.columnas.size()));
    DataGrid2->setRowCount(int(t.filas.size()));
    for (int c = 0; c < t.columnas.size(); ++c) {
        const listados::Columna &col = t.columnas[c];
        auto *encabezado = new QTableWidgetItem(col.titulo);
        encabezado->setTextAlignment(col.alineacion);
        DataGrid2->setHorizontalHeaderItem(c, encabezado);
        // The column is at least as wide as its heading, whatever the screen font.
        QHeaderView *cabecera = DataGrid2->horizontalHeader();
        // The style's header margin stands on both sides of the text, hence twice.
        const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                              cabecera);
        const int ancho =
            cabecera->fontMetrics().horizontalAdvance(col.titulo.trimmed()) + margen;
        // The larger width wins: a heading that needs 60 pixels over a column of 45 gets 60. The
        // hidden flag below is set both ways, because clear() would leave a column hidden by the
        // previous listing hidden in this one.
        DataGrid2->setColumnWidth(c, std::max(twips(col.anchoTwips), ancho));
        // A column of width 0 is not shown.
        DataGrid2->setColumnHidden(c, col.anchoTwips == 0);
    }
    for (int f = 0; f < t.filas.size(); ++f) {
        // A row may be shorter than the headings: with 8 headings and 6 texts, the last two cells
        // stay empty. Surplus texts are left out.
        for (int c = 0; c < t.columnas.size() && c < t.filas[f].size(); ++c) {
            auto *item = new QTableWidgetItem(t.filas[f][c]);
            item->setTextAlignment(t.columnas[c].alineacion);
            DataGrid2->setItem(f, c, item);
        }
    }
}

FrameVentaCarrera::FrameVentaCarrera(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame_venta"));
    setFrameShape(QFrame::Box);

    Label_titulo = titulo(QStringLiteral("Frame_venta_titulo"),
                          QStringLiteral("VENTA DE LA CARRERA"), this);
    Image1 = new QLabel(QStringLiteral("X"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label22 = new QLabel(QStringLiteral("Carrera"), this);
    Label22->setObjectName(QStringLiteral("Label22"));
    Combo1 = new ComboBox(QStringLiteral("Combo1"), this);
    Combo1->addItems(listados::listaCarreras());
    // The buddy lets a shortcut in the label's text move the focus to the race box.
    Label22->setBuddy(Combo1);
    Command7 = new CommandButton(QStringLiteral("Command7"), QStringLiteral("Buscar"), this);
    Command7->setToolTip(QStringLiteral("Buscar"));
    Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Imprimir"), this);
    Command2->setToolTip(QStringLiteral("HOJA DEL DIA"));
    Listado = new QListWidget(this);
    Listado->setObjectName(QStringLiteral("Listado"));
    // The lines are laid out with runs of blanks for the list's ordinary proportional font,
    // in which they fit the frame's width.

    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(Label_titulo, 1);
    cabeza->addWidget(Image1);
    auto *carrera = new QHBoxLayout;
    carrera->addWidget(Label22);
    carrera->addWidget(Combo1, 1);
    carrera->addWidget(Command7);
    carrera->addWidget(Command2);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(cabeza);
    capa->addLayout(carrera);
    capa->addWidget(Listado, 1);

    connect(Command7, &QPushButton::clicked, this, &FrameVentaCarrera::buscar);
    connect(Command2, &QPushButton::clicked, this, &FrameVentaCarrera::imprimir);
}

// The sales are read before the list is cleared; in the other order an exception would leave the
// user with an empty list.
void FrameVentaCarrera::listarCarrera(odbc::Conexion &cn, const listados::ConfigListados &cfg,
                                      int carrera)
{
    const Sesion &s = Sesion::actual();
    // No race (0, as "TODAS" reads) has no tickets: only the header is shown.
    const QList<listados::VentaCaballo> ventas
        = carrera > 0 ? listados::ventasPorCaballo(cn, s.Sesion_usuario, cfg.fecha, carrera)
                      : QList<listados::VentaCaballo>();
    Listado->clear();
    Listado->addItems(listados::lineasLista(ventas, cfg.valorGanador, s.Grupo_mascara));
}

void FrameVentaCarrera::buscar()
{
    // Only the number read from the text reaches the statement.
    const int carrera = listados::numeroInicial(Combo1->currentText());
    try {
        odbc::Conexion &cn = servidor();
        listarCarrera(cn, listados::leerConfig(cn), carrera);
    } catch (const std::exception &) {
        // The list keeps what it showed; the next click tries again on a new connection.
        Sesion::actual().Conectar_Servidor();
    }
}

// Prints the race of the configuration row, not the one chosen in Combo1. The sheet is gathered
// whole inside the try block, and the printer is touched only after that.
void FrameVentaCarrera::imprimir()
{
    Sesion &s = Sesion::actual();
    listados::HojaCarrera hoja;
    try {
        odbc::Conexion &cn = servidor();
        const listados::ConfigListados cfg = listados::leerConfig(cn);
        hoja.fecha = cfg.fecha;
        hoja.carrera = cfg.carrera;
        hoja.ventas = listados::ventasPorCaballo(cn, s.Sesion_usuario, cfg.fecha, cfg.carrera,
                                                 true);
    } catch (const std::exception &) {
        // Nothing is printed on a partial reading.
        s.Conectar_Servidor();
        return;
    }
    // With the channel off the method ends without a message; the port is resolved only when
    // something will be printed.
    CanalImpresion &canal = CanalImpresion::actual();
    if (!canal.activa())
        return;
    canal.resolverPuerto();
    hoja.centro = s.Sesion_ch;
    hoja.taquilla = s.Sesion_nombre;
    hoja.hora = reloj::hora();
    // The function is optional, and calling an empty std::function throws, so a frame without one
    // prints a blank name.
    hoja.hipodromo = nombreHipodromo ? nombreHipodromo() : QString();
    // The raw and the graphic form are handed over as functions that build from the same hoja.
    // They hold it by reference, so they must not be kept beyond this call.
    avisarSiNoSeImprimio(imprimirSegunCanal([&] { return listados::hojaCruda(hoja); },
                                            [&] { return listados::hojaGrafica(hoja); }),
                         QStringLiteral("EL LISTADO NO SE PUDO IMPRIMIR"));
}

} // namespace taquilla
