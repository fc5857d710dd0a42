/*
 * Shows a seller's sales summary, for the operating day or for a chosen date and race, and prints
 * it. Totalizar_Dia fills the boxes on opening and buscar on request; each also records the date,
 * race, last race and confirmation that belong to the figures. imprimir takes the figures from the
 * boxes and their scope from that record, so whatever fills the boxes must update both.
 * OpcionesCuadre sets the number of boxes and whether there is a search row.
 */
#include "taquilla/frame_cuadre.h"

#include "taquilla/frame_listados.h"

#include "core/centrar.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace taquilla {

namespace {

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// Called inside the try blocks of its users, so a failure to give the connection is handled like a
// failed read.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

} // namespace

OpcionesCuadre OpcionesCuadre::deGanadores()
{
    OpcionesCuadre o;
    // The order is fixed by mostrarTotales, which writes sales, paid, to pay, balance and cash
    // into boxes 0 to 4; a label moved here would name another figure.
    o.filas = {QStringLiteral("Venta:"), QStringLiteral("Premios Pagados:"),
               QStringLiteral("Por Pagar"), QStringLiteral("Saldo:"),
               QStringLiteral("Monto en Caja:")};
    o.nombreImprimir = QStringLiteral("Bton_ImprimirRV");
    o.nombreSalir = QStringLiteral("Bton_SalirFEV");
    return o;
}

FrameCuadreFinal::FrameCuadreFinal(QWidget *parent, OpcionesCuadre opciones)
    : QFrame(parent), m_opciones(std::move(opciones))
{
    setObjectName(QStringLiteral("Frame_CuadreFinal"));
    setFrameShape(QFrame::Box);

    auto *titulo = etiqueta(QStringLiteral("Frame_CuadreFinal_titulo"),
                            QStringLiteral("RESUMEN DE VENTAS DEL DIA"), this);
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);

    auto *busqueda = new QHBoxLayout;
    // Combo3, DTPicker1 and bton_buscar are created only with this option, so abrir, Totalizar_Dia
    // and buscar need it set.
    if (m_opciones.busqueda) {
        Combo3 = new ComboBox(QStringLiteral("Combo3"), this);
        Combo3->addItems(listados::listaCarreras());
        // The whole day or a race number: nothing else can be typed.
        Combo3->lineEdit()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("TODAS|[0-9]{1,3}")), Combo3));
        DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), this);
        // The clock's date is only a start: Totalizar_Dia replaces it with the operating day from
        // the configuration.
        DTPicker1->setDate(reloj::hoy());
        bton_buscar = new CommandButton(QStringLiteral("bton_buscar"),
                                        QStringLiteral("BUSCAR"), this);
        bton_buscar->setToolTip(QStringLiteral("BUSCAR"));
        busqueda->addWidget(etiqueta(QStringLiteral("Label_CuadreCarrera"),
                                     QStringLiteral("Carrera"), this));
        busqueda->addWidget(Combo3);
        busqueda->addWidget(etiqueta(QStringLiteral("Label_CuadreFecha"),
                                     QStringLiteral("Fecha"), this));
        busqueda->addWidget(DTPicker1);
        busqueda->addWidget(bton_buscar);
    }

    Bton_ImprimirRV = new CommandButton(m_opciones.nombreImprimir, QStringLiteral("IMPRIMIR"),
                                        this);
    Bton_ImprimirRV->setToolTip(QStringLiteral("IMPRIMIR"));
    Bton_SalirFEV = new CommandButton(m_opciones.nombreSalir, QStringLiteral("SALIR"), this);
    Bton_SalirFEV->setToolTip(QStringLiteral("SALIR"));

    // The position in the list is the meaning of a box: 0 to 4 are amounts, 5 to 8 ticket counts,
    // 9 and 10 winners, 11 and 12 their dividends.
    for (int i = 0; i < m_opciones.cajas; ++i) {
        auto *t = new TextBox(QStringLiteral("Label_Resultados(%1)").arg(i), this);
        // The figures come from the database only: what is printed is what was read.
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        Label_Resultados.append(t);
    }
    // Each group is laid out only if its last box exists, index 8 or 12. With 5 boxes there are
    // amounts alone, with 9 also the counts, with 13 also the winners.
    const bool cantidades = m_opciones.cajas > 8;
    const bool ganadores = m_opciones.cajas > 12;
    if (cantidades) {
        Label_Resultados[5]->setToolTip(QStringLiteral("BOLETOS VENDIDOS"));
        Label_Resultados[6]->setToolTip(QStringLiteral("BOLETOS PAGOS"));
        Label_Resultados[7]->setToolTip(QStringLiteral("BOLETOS POR PAGAR"));
        Label_Resultados[8]->setToolTip(QStringLiteral("BOLETOS ANULADOS"));
    }

    auto *figuras = new QGridLayout;
    if (cantidades) {
        figuras->addWidget(etiqueta(QStringLiteral("Label_CuadreCantidad"),
                                    QStringLiteral("Cantidad"), this),
                           0, 2);
    }
    const QStringList &filas = m_opciones.filas;
    // Row 0 is left for the heading, so figure i goes in row i + 1. There must be at least as many
    // boxes as labels, up to five.
    for (int i = 0; i < filas.size() && i < 5; ++i) {
        figuras->addWidget(etiqueta(QStringLiteral("Label_CuadreFila(%1)").arg(i), filas[i],
                                    this),
                           i + 1, 0);
        figuras->addWidget(Label_Resultados[i], i + 1, 1);
        // A count sits beside its amount: box 6, tickets paid, is next to box 1, prizes paid. Box
        // 8, cancelled tickets, shares the balance row, and the cash row has no count.
        if (cantidades && i < 4)
            figuras->addWidget(Label_Resultados[i + 5], i + 1, 2);
    }
    // Rows 6 and 7 follow the five figure rows, which end at row 5.
    if (ganadores) {
        figuras->addWidget(etiqueta(QStringLiteral("Label_CuadreGanador"),
                                    QStringLiteral("Caballo Ganador:"), this),
                           6, 0);
        figuras->addWidget(Label_Resultados[9], 6, 1);
        figuras->addWidget(Label_Resultados[10], 6, 2);
        figuras->addWidget(etiqueta(QStringLiteral("Label_CuadreDividendo"),
                                    QStringLiteral("Dividendo Final:"), this),
                           7, 0);
        figuras->addWidget(Label_Resultados[11], 7, 1);
        figuras->addWidget(Label_Resultados[12], 7, 2);
    }

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Bton_ImprimirRV);
    botones->addWidget(Bton_SalirFEV);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    // Added even when it holds nothing: the layout was created without a parent, and capa takes
    // ownership of it here.
    capa->addLayout(busqueda);
    capa->addLayout(figuras);
    capa->addStretch();
    capa->addLayout(botones);

    if (m_opciones.busqueda) {
        // Taking the race box empties every figure, so none is read against another scope.
        alEnfocar(Combo3, [this] { vaciarCajas(); });
        connect(bton_buscar, &QPushButton::clicked, this, [this] { buscar(); });
    }
    connect(Bton_ImprimirRV, &QPushButton::clicked, this, [this] { imprimir(); });
    // The frame is already hidden when the window hears salir().
    connect(Bton_SalirFEV, &QPushButton::clicked, this, [this] {
        hide();
        emit salir();
    });
}

void FrameCuadreFinal::mostrarEn(QWidget *contenedor, int anchoTwips, int altoTwips)
{
    show();
    raise();
    // Resized before it is centred, as the position depends on the size. With neither a container
    // nor a parent it stays where it is.
    resize(twips(anchoTwips), twips(altoTwips));
    if (QWidget *c = contenedor ? contenedor : parentWidget())
        Centrar_FrameEnFrame(this, c);
}

// The figures loaded are those of the whole day even when the race box keeps its text; imprimir
// goes by the recorded scope, so that leftover race does not reach the paper.
void FrameCuadreFinal::abrir(QWidget *contenedor, bool vaciarCarrera)
{
    mostrarEn(contenedor, 7215, 6255);
    if (vaciarCarrera)
        Combo3->setEditText(QString());
    Totalizar_Dia();
}

void FrameCuadreFinal::vaciarCajas()
{
    // as_const keeps the loop from detaching, and so copying, a shared Qt list.
    for (TextBox *t : std::as_const(Label_Resultados))
        t->clear();
}

void FrameCuadreFinal::mostrarTotales(const TotalesTaquilla &t)
{
    const int mascara = Sesion::actual().Grupo_mascara;
    // Same order as the row labels and boxes 0 to 4. Balance and cash are worked out by the totals
    // object, not here.
    const Decimal dinero[] = {t.venta, t.pagado, t.porPagar, t.saldo(), t.caja()};
    for (int i = 0; i < 5 && i < Label_Resultados.size(); ++i) {
        Label_Resultados[i]->setText(m_opciones.segunMascara
                                         ? regional::montoSegunMascara(dinero[i], mascara)
                                         : regional::moneda(dinero[i]));
    }
    // Same order as the tooltips of boxes 5 to 8.
    const qint64 cantidades[] = {t.vendidos, t.pagados, t.porPagarCant, t.anulados};
    // The bound lets one function serve every size: with 5 boxes the first index, 5, is already
    // outside and no count is written; with 9 the four counts fill 5 to 8.
    for (int i = 0; i < 4 && 5 + i < Label_Resultados.size(); ++i)
        Label_Resultados[5 + i]->setText(QString::number(cantidades[i]));
}

void FrameCuadreFinal::mostrarGanadores(const std::optional<ResultadoCarrera> &r)
{
    // Every fill writes the four boxes, so that none keeps another race's winner or dividend.
    QStringList t(4);
    if (r) {
        t[0] = QString::number(r->ganador);
        t[1] = QString::number(r->ganador2);
        // A dividend that is absent leaves its box blank, so it cannot be taken for a dividend of
        // zero.
        if (r->dividendo)
            t[2] = regional::texto(*r->dividendo);
        if (r->dividendo2)
            t[3] = regional::texto(*r->dividendo2);
    }
    for (int i = 0; i < 4 && 9 + i < Label_Resultados.size(); ++i)
        Label_Resultados[9 + i]->setText(t[i]);
}

// The configuration, the totals and the last race are all read before anything is assigned. If one
// read fails, the boxes and the record behind them both keep the previous summary.
void FrameCuadreFinal::Totalizar_Dia()
{
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = servidor();
        const ConfigCuadre cfg = ConfigCuadre::leer(cn);
        CuadreTaquilla cuadre(cn, s.Sesion_usuario, s.Sesion_grupo);
        const TotalesTaquilla t = cuadre.totales(cfg.fecha, cfg.valorGanador, false);
        // A printout of what opening shows is of the whole operating day: its race line
        // counts that day's races, not those of an earlier search.
        const int ultima = cuadre.ultimaCarrera(cfg.fecha);
        m_config = cfg;
        m_confirmada = false;
        m_ultimaCarrera = ultima;
        m_fechaCifras = cfg.fecha;
        // An empty race stands for the whole day: imprimir then asks for no confirmation.
        m_carreraCifras.clear();
        mostrarTotales(t);
        mostrarGanadores({});
        // Moves the picker back to the operating day, so the next search starts from the day
        // shown.
        DTPicker1->setDate(cfg.fecha);
    } catch (const std::exception &) {
        // Only the connection is renewed; the totals are not read again until the frame is opened
        // once more or a search is made.
        s.Conectar_Servidor();
    }
}

void FrameCuadreFinal::buscar()
{
    // Withdrawn before anything can stop the search. If race 5 was confirmed and the next search
    // fails, its figures stay on show, but where the centre requires confirmation they cannot be
    // printed until a search succeeds.
    m_confirmada = false;
    const QString carrera = Combo3->currentText();
    const AlcanceCarrera alcance = alcanceDe(carrera);
    // A half-typed "TODAS" is no scope: nothing is searched, nothing changes.
    if (!alcance.valido)
        return;
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = servidor();
        const ConfigCuadre cfg = ConfigCuadre::leer(cn);
        // Kept even if the search then finds nothing, so that imprimir applies the latest setting
        // read.
        m_config = cfg;
        CuadreTaquilla cuadre(cn, s.Sesion_usuario, s.Sesion_grupo);
        const QDate fecha = DTPicker1->date();
        const std::optional<ResumenTaquilla> r = cuadre.buscar(cfg, fecha, alcance.carrera);
        // An earlier day whose card has no such race: the search ends there.
        if (!r)
            return;
        // Shown only once every statement answered: a failure changes nothing.
        m_ultimaCarrera = r->ultimaCarrera;
        m_confirmada = r->confirmada;
        m_fechaCifras = fecha;
        // The text searched for, not the later content of the box, is what imprimir treats as the
        // race of these figures.
        m_carreraCifras = carrera;
        mostrarGanadores(r->resultado);
        mostrarTotales(r->totales);
    } catch (const std::exception &) {
        s.Conectar_Servidor();
    }
}

void FrameCuadreFinal::imprimir()
{
    // The race the boxes were filled for, whatever the race box says now.
    const QString combo = m_fechaCifras.isValid() ? m_carreraCifras : Combo3->currentText();
    // "3" is a single race; an empty text and "TODAS" are the whole day. Until a first read
    // succeeds m_fechaCifras is an invalid date, and the race box itself is consulted.
    const bool unaCarrera = !combo.isEmpty() && combo != QLatin1String("TODAS");
    if (!m_config) {
        // Nothing was read yet: without the setting no single race may go out unchecked.
        try {
            m_config = ConfigCuadre::leer(servidor());
        } catch (const std::exception &) {
            // The setting could not be read, so nothing is printed and m_config stays empty: the
            // next click tries again.
            return;
        }
    }
    // All three conditions are needed to refuse: the setting at 1, a single race, and no
    // confirmation from the last search. A whole-day summary passes whatever the setting.
    if (m_config->rptTaquillaConfirmar == 1 && unaCarrera && !m_confirmada) {
        dialogos::MsgBox(QStringLiteral("No se puede imprimir el resumen de ventas hasta que "
                                        "se confirme la carrera"),
                         dialogos::Botones::Aceptar,
                         QStringLiteral("IMPRESION DE RESUME DE VENTAS"),
                         dialogos::Icono::Critico);
        return;
    }
    if (!impresionEncendida())
        return;
    // papel brings what does not depend on the scope; the date and the race are added here.
    PapelResumen p = papel();
    // Dated as the day whose figures it carries, also after the date picker moved on.
    p.fecha = regional::fechaPapel(m_fechaCifras.isValid() ? m_fechaCifras : m_config->fecha);
    p.carrera = carreraDelResumen(combo, m_ultimaCarrera);
    // The frame stays as it is whatever the printer does.
    avisarSiNoSeImprimio(
        imprimirSegunCanal([&] { return resumenCrudo(p); }, [&] { return resumenGrafico(p); }),
        QStringLiteral("EL RESUMEN NO SE PUDO IMPRIMIR"));
}

// Asked before the paper is put together, and it tells the seller itself, so a caller only has to
// stop on false.
bool FrameCuadreFinal::impresionEncendida()
{
    if (CanalImpresion::actual().activa())
        return true;
    avisarImpresionApagada(QStringLiteral("el resumen no se imprimió."));
    return false;
}

// Leaves the date and the race for the caller to fill. The hour is that of printing, not of the
// reading of the figures.
PapelResumen FrameCuadreFinal::papel() const
{
    const Sesion &s = Sesion::actual();
    PapelResumen p;
    p.centro = s.Sesion_ch;
    p.taquilla = s.Sesion_nombre;
    p.hora = regional::hora(reloj::hora());
    // Every box is copied in index order, blank ones too, so each figure keeps its position on the
    // paper. The texts are taken as shown, with no new query or formatting.
    for (const TextBox *t : std::as_const(Label_Resultados))
        p.cajas << t->text();
    return p;
}

} // namespace taquilla
