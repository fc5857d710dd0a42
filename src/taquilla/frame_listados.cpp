#include "frame_listados.h"

#include "taquilla/consultas.h"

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

namespace listados {

namespace {

const Qt::Alignment Centro = Qt::AlignCenter;
const Qt::Alignment Derecha = Qt::AlignRight | Qt::AlignVCenter;

QString guiones(int cuantos)
{
    return QString(cuantos, u'-');
}

QString lineaCaballo(const VentaCaballo &v)
{
    return QStringLiteral("Caballo: ") + QString::number(v.caballo) + QStringLiteral("  = ")
           + regional::texto(v.unidades);
}

} // namespace

ConfigListados leerConfig(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = consultas::filaConfiguracion(
        cn, QStringLiteral("fecha, carrera, id_hipodromo, valor_ganador"));
    return {f[0].aFecha(), int(f[1].aEntero()), int(f[2].aEntero()), f[3].aDecimal()};
}

Tabla boletos(odbc::Conexion &cn, const QString &usuario, const QDate &fecha,
              Decimal valorGanador, const OpcionesListado &opciones)
{
    // Only the sales listing shows the ticket codes, and only when the centre allows it.
    const bool conCodigos = opciones.tipo == Tipo::Ventas && opciones.verBoletos;
    const bool enDinero = opciones.mascara == 1;
    QString sql = conCodigos
                      ? QStringLiteral("SELECT carrera, nu_boleto, caballo, ganadores, cobrado, "
                                       "estatus, hora FROM ma_principal ")
                      : QStringLiteral("SELECT carrera, caballo, ganadores, hora, estatus, "
                                       "cobrado FROM ma_principal ");
    sql += QStringLiteral("WHERE ch = ? AND fecha = ? ");
    if (opciones.tipo == Tipo::Pagos)
        sql += QStringLiteral("AND estatus IN (2, 3) ");
    sql += QStringLiteral("ORDER BY numero DESC");
    const odbc::Resultado r = cn.consultar(sql, {usuario, fecha});

    Tabla t;
    const auto numero = [](const odbc::Valor &v) { return regional::texto(v.aDecimal()); };
    const auto hora = [](const odbc::Valor &v) { return regional::hora(v.aHora()); };
    if (conCodigos) {
        t.columnas = {{QStringLiteral(" CARRERA "), Centro, 900},
                      {QStringLiteral(" BOLETO "), Centro, 1200},
                      {QStringLiteral(" CAB "), Centro, 500},
                      {QStringLiteral(" GANADORES "), Centro, 1200},
                      {QStringLiteral(" COBRADO "), Derecha, 1000},
                      {QStringLiteral(" ESTATUS "), Centro, 900},
                      {QStringLiteral(" HORA "), Derecha, 1250}};
        for (const auto &f : r.filas)
            t.filas.append({f[0].aTexto(), f[1].aTexto(), f[2].aTexto(), numero(f[3]),
                            numero(f[4]), f[5].aTexto(), hora(f[6])});
        return t;
    }
    t.columnas = {{QStringLiteral(" CARRERA "), Centro, 900},
                  {QStringLiteral(" CAB "), Centro, 500},
                  {enDinero ? QStringLiteral(" DOLARES ") : QStringLiteral(" GANADORES "),
                   Centro, 1200},
                  {QStringLiteral(" HORA "), Derecha, 1250},
                  {QStringLiteral(" ESTATUS "), Centro, 900},
                  {QStringLiteral(" COBRADO "), Derecha, 1000}};
    for (const auto &f : r.filas) {
        const Decimal unidades = f[2].aDecimal();
        t.filas.append({f[0].aTexto(), f[1].aTexto(),
                        regional::texto(enDinero ? unidades * valorGanador : unidades),
                        hora(f[3]), f[4].aTexto(), numero(f[5])});
    }
    return t;
}

Tabla tablaDe(const odbc::Resultado &r, const QList<Columna> &columnas)
{
    Tabla t;
    t.columnas = columnas;
    for (const auto &f : r.filas) {
        QStringList fila;
        for (const odbc::Valor &v : f)
            fila.append(v.aTexto());
        t.filas.append(fila);
    }
    return t;
}

QString condicionGrupos(const QStringList &grupos, odbc::Parametros &p)
{
    if (grupos.isEmpty())
        return {};
    QStringList marcas;
    for (const QString &g : grupos) {
        marcas << QStringLiteral("?");
        p.push_back(g);
    }
    return QStringLiteral(" AND grupo IN (%1)").arg(marcas.join(QLatin1Char(',')));
}

QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QString &usuario,
                                     const QDate &fecha, int carrera, bool sinAnulados,
                                     const QStringList &grupos)
{
    QString sql = QStringLiteral("SELECT caballo, SUM(ganadores) AS venta FROM ma_principal "
                                 "WHERE carrera = ? AND fecha = ?");
    odbc::Parametros p{carrera, fecha};
    if (!usuario.isEmpty()) {
        sql += QStringLiteral(" AND ch = ?");
        p.push_back(usuario);
    }
    sql += condicionGrupos(grupos, p);
    if (sinAnulados)
        sql += QStringLiteral(" AND estatus <> 5");
    sql += QStringLiteral(" GROUP BY caballo ORDER BY caballo");
    const odbc::Resultado r = cn.consultar(sql, p);
    QList<VentaCaballo> lista;
    for (const auto &f : r.filas)
        lista.append({int(f[0].aEntero()), f[1].aDecimal()});
    return lista;
}

QString encabezadoLista()
{
    return QStringLiteral("        CABALLO          VENTA");
}

QStringList lineasLista(const QList<VentaCaballo> &ventas, Decimal valorGanador, int mascara)
{
    QStringList lineas{encabezadoLista(), QString()};
    for (const VentaCaballo &v : ventas) {
        const Decimal venta = mascara == 1 ? v.unidades * valorGanador : v.unidades;
        // Horse 9 takes the shorter runs of the two-digit horses.
        const bool corto = v.caballo >= 9;
        lineas.append(QString(corto ? 11 : 12, u' ') + QString::number(v.caballo)
                      + QString(corto ? 23 : 25, u' ') + regional::texto(venta));
    }
    return lineas;
}

QStringList listaCarreras()
{
    QStringList l{QStringLiteral("TODAS")};
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

int numeroInicial(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    int fin = i;
    while (fin < texto.size() && texto[fin] >= u'0' && texto[fin] <= u'9')
        ++fin;
    bool ok = false;
    const int n = texto.mid(i, fin - i).toInt(&ok);
    return ok ? n : 0;
}

ImpresoCrudo hojaCruda(const HojaCarrera &h)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("-- VENTA POR CARRERA --"))
        .linea(QStringLiteral("CENTRO HIPICO ") + h.centro)
        .linea(QStringLiteral("TAQUILLA ") + h.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(h.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(h.hora))
        .linea(QStringLiteral("HIPODROMO: ") + h.hipodromo)
        .linea(QStringLiteral("CARRERA: ") + QString::number(h.carrera))
        .linea(guiones(33));
    for (const VentaCaballo &v : h.ventas)
        p.linea(lineaCaballo(v));
    p.linea(guiones(33)).blanco(3).avance().corte();
    return p;
}

ImpresoGrafico hojaGrafica(const HojaCarrera &h)
{
    ImpresoGrafico p;
    p.linea(guiones(61))
        .linea(QString(21, u' ') + QStringLiteral("VENTA GANADORES"))
        .linea(guiones(61))
        .linea(QStringLiteral("CENTRO HIPICO ") + h.centro)
        .linea(QStringLiteral("TAQUILLA: ") + h.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(h.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(h.hora))
        .linea(QStringLiteral("HIPODROMO: ") + h.hipodromo)
        .linea(QStringLiteral("CARRERA: ") + QString::number(h.carrera))
        .linea(guiones(61));
    for (const VentaCaballo &v : h.ventas)
        p.linea(lineaCaballo(v));
    p.linea(guiones(61))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."));
    return p;
}

} // namespace listados

namespace {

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
    o.listar = [](odbc::Conexion &cn, listados::Tipo tipo) {
        const Sesion &s = Sesion::actual();
        const listados::ConfigListados cfg = listados::leerConfig(cn);
        return listados::boletos(cn, s.Sesion_usuario, cfg.fecha, cfg.valorGanador,
                                 {tipo, s.Grupo_verboletostaq != 0, s.Grupo_mascara});
    };
    return o;
}

FrameVentasPagos::FrameVentasPagos(QWidget *parent, OpcionesVentasPagos opciones)
    : QFrame(parent), m_opciones(std::move(opciones))
{
    setObjectName(QStringLiteral("Frame5"));
    setFrameShape(QFrame::Box);

    Label_titulo = titulo(QStringLiteral("Frame5_titulo"), m_opciones.titulo, this);
    Command19 = new CommandButton(QStringLiteral("Command19"), m_opciones.textoVentas, this);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Pagos"), this);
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

void FrameVentasPagos::abrir(QWidget *contenedor)
{
    resize(twips(m_opciones.anchoTwips), twips(m_opciones.altoTwips));
    if (QWidget *c = contenedor ? contenedor : parentWidget())
        Centrar_FrameEnFrame(this, c);
    show();
    raise();
}

void FrameVentasPagos::listar(listados::Tipo tipo)
{
    Sesion &s = Sesion::actual();
    try {
        mostrar(m_opciones.listar(servidor(), tipo));
    } catch (const std::exception &) {
        s.Conectar_Servidor();
    }
}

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
        const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                              cabecera);
        const int ancho =
            cabecera->fontMetrics().horizontalAdvance(col.titulo.trimmed()) + margen;
        DataGrid2->setColumnWidth(c, std::max(twips(col.anchoTwips), ancho));
        // A column of width 0 is not shown.
        DataGrid2->setColumnHidden(c, col.anchoTwips == 0);
    }
    for (int f = 0; f < t.filas.size(); ++f) {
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
    CanalImpresion &canal = CanalImpresion::actual();
    if (!canal.activa())
        return;
    canal.resolverPuerto();
    hoja.centro = s.Sesion_ch;
    hoja.taquilla = s.Sesion_nombre;
    hoja.hora = reloj::hora();
    hoja.hipodromo = nombreHipodromo ? nombreHipodromo() : QString();
    // A failed printout ends it without a message, as every printout of the channel does.
    imprimirSegunCanal([&] { return listados::hojaCruda(hoja); },
                       [&] { return listados::hojaGrafica(hoja); });
}

} // namespace taquilla
