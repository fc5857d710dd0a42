/*
 * Builds three frames of a board, for the race report, the day report and the lists that show
 * their figures, and runs the two on-screen reports. The design's entries decide which buttons
 * exist and what they say, so each lookup may yield null. A race report settles the race through
 * Liquidar_Carrera_Remate and fills the second and third lists; a day report reads the day's lines
 * into the first. Both share one report frame, so each hides the other's lists first, and the
 * frame is shown only when there is something to see.
 */
#include "subasta/marcos_reporte.h"

#include "core/centrar.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/listview.h"
#include "subasta/impresos_marcos.h"
#include "subasta/tablero.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// The buttons of each table's column in the race report frame: "Visualizar", "Completo",
// "Resumido", "Tickets".
const QStringList BotonesTabla[2] = {
    {QStringLiteral("boton_Impresion"), QStringLiteral("Command6"),
     QStringLiteral("Command_rpt_resumido"), QStringLiteral("Command7")},
    {QStringLiteral("Command14"), QStringLiteral("Command10"), QStringLiteral("Command8"),
     QStringLiteral("Command9")}};

QLabel *titulo(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = etiquetaNombrada(nombre, texto, padre);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The total lines of a table, label and figure.
QList<std::pair<QString, Decimal>> lineasTotales(const CifrasTabla &c)
{
    // The order here is the order on screen. PORCENTAJE shows the commission amount, not a rate.
    return {{QStringLiteral("TOTAL VENTA"), c.venta},
            {QStringLiteral("PORCENTAJE"), c.comision},
            {QStringLiteral("999 O CASA"), c.compraCasa},
            {QStringLiteral("TOTAL A COBRAR"), c.porCobrar},
            {QStringLiteral("POTE"), c.pote},
            {QStringLiteral("PARA LA CASA"), c.montoCasa},
            {QStringLiteral("PREMIO"), c.premio},
            {QStringLiteral("TABLAZO"), c.tablazo},
            {QStringLiteral("GANANCIA"), c.ganancia}};
}

const QString Busqueda = QStringLiteral(" Busqueda ");
const QString NingunRegistro = QStringLiteral("No se encontro Ningun registro");

} // namespace

MarcosReporteRemate::MarcosReporteRemate(TableroRemate &tablero, const Marcos &marcos,
                                         QObject *parent)
    : QObject(parent), m_tablero(tablero), m_marcos(marcos)
{
    // The frames are built before ImpresosReporte is created, because it receives this object and
    // the buttons must already exist to be found through it.
    setObjectName(QStringLiteral("MarcosReporte"));
    construirCarrera();
    construirDiario();
    construirReporte();
    new ImpresosReporte(*this, tablero, marcos.principal);
}

const EntradaMenu *MarcosReporteRemate::entrada(const QString &nombre) const
{
    // The first entry with the name wins. The pointer refers into the design's own list, so it
    // must not outlive that list or a change to it.
    for (const EntradaMenu &e : m_tablero.diseno().botonesReporte) {
        if (e.nombre == nombre)
            return &e;
    }
    return nullptr;
}

QString MarcosReporteRemate::caption(const QString &nombre, const QString &otro) const
{
    const EntradaMenu *e = entrada(nombre);
    // The fallback applies only when the entry is missing; an entry with an empty caption returns
    // that empty text.
    return e ? e->caption : otro;
}

CommandButton *MarcosReporteRemate::nuevoBoton(const QString &nombre, QWidget *padre)
{
    const EntradaMenu *e = entrada(nombre);
    // A design leaves a button out by having no entry for it or an empty caption. Callers must
    // therefore test the result before placing or connecting it.
    if (!e || e->caption.isEmpty())
        return nullptr;
    auto *b = new CommandButton(nombre, e->caption, padre);
    b->setToolTip(e->ayuda);
    return b;
}

CommandButton *MarcosReporteRemate::boton(const QString &nombre) const
{
    // The frames are searched in this order and the first match is returned, so a button name has
    // to be unique across the three frames.
    for (QFrame *f : {m_marcos.reporteCarrera, m_marcos.diario, m_marcos.reporte}) {
        if (auto *b = f->findChild<CommandButton *>(nombre))
            return b;
    }
    return nullptr;
}

void MarcosReporteRemate::construirCarrera()
{
    QFrame *f = m_marcos.reporteCarrera;
    auto *g = new QGridLayout(f);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(2);
    g->addWidget(titulo(QStringLiteral("Label_ReporteCarrera"),
                        caption(f->objectName(), QStringLiteral("REPORTE POR CARRERA")), f),
                 0, 0, 1, 5);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_FechaCarrera"), QStringLiteral("Fecha"),
                                  f),
                 1, 0);
    // The date picker comes ready-made with the frames; adding it to the layout places it here and
    // makes it a child of this frame.
    g->addWidget(m_marcos.fecha1, 1, 1);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Carrera"), QStringLiteral("Carrera"), f),
                 1, 2);
    m_carreras = new ComboBox(QStringLiteral("Combo_Carreras"), f);
    m_carreras->setEditable(true);
    QStringList items;
    // The entries are 01 to 16 with a leading zero, then 00, then 201 to 216. Being editable, the
    // box also accepts other text, which carreraDelTexto reduces to a number.
    for (int i = 1; i <= 16; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    items << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        items << QString::number(i);
    m_carreras->addItems(items);
    g->addWidget(m_carreras, 1, 3, 1, 2);

    // BotonesTabla has two entries, so a design with more tables must be cut to two or the loop
    // would read past the array.
    const int tablas = std::min(m_tablero.diseno().numeroTablas(), 2);
    for (int t = 0; t < tablas; ++t) {
        const QString nombre = QStringLiteral("Label_Tabla(%1)").arg(t);
        QLabel *l = titulo(nombre,
                           caption(nombre, t == 0 ? QStringLiteral("TABLA GRANDE")
                                                  : QStringLiteral("TABLA PEQUEÑA")),
                           f);
        // The small board's frame is narrow: the heading's font gives way first.
        diseno::ajustarAlAncho(l);
        g->addWidget(l, 2 + t, 0);
        // The column follows from the button's position b, so an omitted button leaves its cell
        // empty and those after it stay lined up with the other table's row.
        for (int b = 0; b < BotonesTabla[t].size(); ++b) {
            if (CommandButton *boton = nuevoBoton(BotonesTabla[t][b], f))
                g->addWidget(boton, 2 + t, 1 + b);
        }
    }
    // Only the first button of each table is connected in this method. It is looked up again by
    // name, and is null when the design omits it or the board has no second table.
    if (CommandButton *b = boton(BotonesTabla[0][0]))
        connect(b, &QPushButton::clicked, this, &MarcosReporteRemate::boton_Impresion_Click);
    if (CommandButton *b = boton(BotonesTabla[1][0]))
        connect(b, &QPushButton::clicked, this, &MarcosReporteRemate::Command14_Click);
    if (CommandButton *cerrar = nuevoBoton(QStringLiteral("Command1"), f)) {
        g->addWidget(cerrar, 4, 4);
        connect(cerrar, &QPushButton::clicked, f, &QWidget::hide);
    }
    g->setRowStretch(5, 1);
    // Called last, when the frame's buttons have been created.
    diseno::botonesAlTexto(f);
}

void MarcosReporteRemate::construirDiario()
{
    QFrame *f = m_marcos.diario;
    auto *g = new QGridLayout(f);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(2);
    g->addWidget(titulo(QStringLiteral("Label_ReporteDiario"),
                        caption(f->objectName(), QStringLiteral("REPORTE DIARIO")), f),
                 0, 0, 1, 4);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_FechaDiario"), QStringLiteral("Fecha"),
                                  f),
                 1, 0);
    g->addWidget(m_marcos.fecha2, 1, 1);
    // Nothing reads the format choice; it stays as the auctioneer knows it.
    auto *check = new QCheckBox(QStringLiteral("Formato 1"), f);
    check->setObjectName(QStringLiteral("Check1"));
    g->addWidget(check, 1, 2, 1, 2);
    // Unlike in the race frame, the column advances only when a button was created, so omitted
    // ones leave no gap.
    int columna = 0;
    for (const char *nombre : {"Command3", "Command4", "Command5", "Command2"}) {
        if (CommandButton *b = nuevoBoton(QLatin1String(nombre), f))
            g->addWidget(b, 2, columna++);
    }
    if (CommandButton *b = boton(QStringLiteral("Command3")))
        connect(b, &QPushButton::clicked, this, &MarcosReporteRemate::Command3_Click);
    if (CommandButton *b = boton(QStringLiteral("Command2")))
        connect(b, &QPushButton::clicked, f, &QWidget::hide);
    g->setRowStretch(3, 1);
    diseno::botonesAlTexto(f);
}

void MarcosReporteRemate::construirReporte()
{
    QFrame *f = m_marcos.reporte;
    // The report takes the board's main frame but a margin.
    const QSize principal = m_marcos.principal->size();
    f->resize(principal.width() - 20, principal.height() - 20);
    auto *v = new QVBoxLayout(f);
    v->setContentsMargins(6, 4, 6, 6);
    auto *arriba = new QHBoxLayout;
    arriba->addStretch(1);
    if (CommandButton *x = nuevoBoton(QStringLiteral("Command13"), f)) {
        arriba->addWidget(x);
        connect(x, &QPushButton::clicked, f, &QWidget::hide);
    }
    v->addLayout(arriba);

    m_lista1 = new ListView(QStringLiteral("ListView1"), f);
    const auto derecha = Qt::AlignRight;
    // One text column and twelve figures, matching the arrays of twelve values in the day's lines.
    // Por1 to Por4 have width 0 and are not seen, but they must stay: value number c is written to
    // column c + 1, and removing them would shift the figures after them.
    m_lista1->ponerColumnas({{QStringLiteral("Carrera"), 1000, Qt::AlignLeft},
                             {QStringLiteral("Venta"), 1500, derecha},
                             {QStringLiteral("Porcentaje"), 1500, derecha},
                             {QStringLiteral("Por1"), 0, derecha},
                             {QStringLiteral("Por2"), 0, derecha},
                             {QStringLiteral("Por3"), 0, derecha},
                             {QStringLiteral("Por4"), 0, derecha},
                             {QStringLiteral("999 ó Casa"), 1500, derecha},
                             {QStringLiteral("Premios"), 1500, derecha},
                             {QStringLiteral("Para la Casa"), 1500, derecha},
                             {QStringLiteral("Tablazo"), 1500, derecha},
                             {QStringLiteral("Potes"), 1500, derecha},
                             {QStringLiteral("Ganancia"), 1500, derecha}});
    m_lista1->hide();
    v->addWidget(m_lista1, 3);
    m_lista2 = new ListView(QStringLiteral("ListView2"), f);
    v->addWidget(m_lista2, 3);
    m_lista3 = new ListView(QStringLiteral("ListView3"), f);
    m_lista3->ponerColumnas({{QStringLiteral("TOTALES"), 2500, Qt::AlignLeft},
                             {QString(), 1000, Qt::AlignRight}});
    // The width is that of the two columns, 2500 + 1000 twips, plus the list's border on both
    // sides and 4 pixels to spare.
    m_lista3->setFixedWidth(twips(3500) + 2 * m_lista3->frameWidth() + 4);
    v->addWidget(m_lista3, 2);
}

// ---- Lists ------------------------------------------------------------------------------

void MarcosReporteRemate::Limpiar_ListView1()
{
    m_lista1->limpiar();
}

void MarcosReporteRemate::Limpiar_ListView2()
{
    m_lista2->limpiar();
}

void MarcosReporteRemate::Limpiar_ListView3()
{
    m_lista3->limpiar();
}

// ---- The race report ----------------------------------------------------------------------

int carreraDelTexto(const QString &texto)
{
    // The leading digits of the race box; a text that starts otherwise is race 0.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}"));
    const QRegularExpressionMatch m = digitos.match(texto);
    // The pattern takes nine digits at most, so toInt cannot overflow. "05" gives 5, "201 x" gives
    // 201, and an empty box gives 0.
    return m.hasMatch() ? m.captured().toInt() : 0;
}

int MarcosReporteRemate::carreraElegida() const
{
    return carreraDelTexto(m_carreras->currentText());
}

QDate MarcosReporteRemate::fechaCarrera() const
{
    return m_marcos.fecha1->date();
}

QDate MarcosReporteRemate::fechaDia() const
{
    return m_marcos.fecha2->date();
}

CentroRemate MarcosReporteRemate::centro() const
{
    return centroDelTablero(m_tablero);
}

OpcionesCarreraRemate MarcosReporteRemate::opciones() const
{
    OpcionesCarreraRemate o;
    // The options hold a pointer to the board's design, not a copy, so they must not be kept
    // longer than the board.
    o.diseno = &m_tablero.diseno();
    // Two conditions must hold: the design leaves rounding to the centre, and the centre's setting
    // is exactly 1. Another value of the setting counts as off.
    o.redondear = m_tablero.diseno().redondeo == DisenoTablero::Redondeo::Centro
                  && m_tablero.estado().Subasta_redondear == 1;
    return o;
}

void MarcosReporteRemate::visualizar(int tabla)
{
    // Settings are re-read first, since the centre, the options and the write permission used
    // below all come from the board.
    m_tablero.releerAjustes();
    m_lista1->hide();
    m_lista2->show();
    m_lista3->show();
    Limpiar_ListView2();
    Limpiar_ListView3();

    const TablaTablero &t = m_tablero.diseno().tabla(tabla);
    QList<ListView::Columna> columnas{{QStringLiteral("Nº"), 500, Qt::AlignLeft},
                                      {QStringLiteral("CAB"), 2000, Qt::AlignLeft}};
    // Each tanda shown takes two columns, price and buyer, and one with columna 0 takes none.
    // Tandas with columna 1 and 2 give seven columns: Nº, CAB, Tabla 1, Mesa, Tabla 2, Mesa and
    // Total.
    for (const TandaTabla &tanda : t.tandas) {
        if (tanda.columna == 0)
            continue;
        columnas.append({QStringLiteral("Tabla %1").arg(tanda.columna), 1500, Qt::AlignCenter});
        columnas.append({QStringLiteral("Mesa"), 2500, Qt::AlignCenter});
    }
    columnas.append({QStringLiteral("Total"), 2000, Qt::AlignCenter});
    m_lista2->ponerColumnas(columnas);

    // The result is kept in the member and l refers to it, so a new settlement would change what l
    // shows. The last argument says whether the board may write.
    m_liquidacion = Liquidar_Carrera_Remate(m_tablero.contexto().servidor(), centro(),
                                            fechaCarrera(), carreraElegida(), opciones(),
                                            m_tablero.puedeEscribir());
    const LiquidacionCarrera &l = m_liquidacion;
    // Rows are listed before the result is examined, so whatever rows a refused race returns also
    // reach the list, though the frame is not brought up for it.
    for (const RenglonRemate &r : l.renglones) {
        QStringList textos{QString::number(r.posicion), r.caballo};
        Decimal total;
        // The same tandas are skipped as in the headings; a difference between the two loops would
        // put figures under the wrong heading. columna counts from 1, so columna 3 reads
        // r.tabla[2]. The total adds up only the tandas shown.
        for (const TandaTabla &tanda : t.tandas) {
            if (tanda.columna == 0)
                continue;
            const size_t c = size_t(tanda.columna - 1);
            textos << regional::texto(r.tabla[c]) << r.mesa[c];
            total += r.tabla[c];
        }
        textos << regional::texto(total);
        m_lista2->agregar(textos);
    }

    using R = LiquidacionCarrera::Resultado;
    const auto llenarTotales = [&] {
        // If the settlement has no figures for this table, a default CifrasTabla is shown instead
        // of reading past the end of the list.
        const CifrasTabla cifras = size_t(tabla) < l.cifras.size() ? l.cifras[size_t(tabla)]
                                                                   : CifrasTabla();
        for (const auto &[etiqueta, valor] : lineasTotales(cifras))
            m_lista3->agregar({etiqueta, regional::texto(valor)});
    };
    switch (l.resultado) {
    case R::SinPrecio:
    case R::Imposible:
        dialogos::MsgBox(l.mensaje, Botones::Aceptar, QString(), Icono::Critico);
        return;
    case R::Fallo:
        return;
    // The totals are filled between the two messages, and the frame is not raised, so an empty
    // race does not cover the board.
    case R::SinFilas:
        dialogos::MsgBox(NingunRegistro, Botones::Aceptar, Busqueda, Icono::Informacion);
        llenarTotales();
        dialogos::MsgBox(QStringLiteral("NO SE ENCONTRO NINGÚN REGISTRO"), Botones::Aceptar,
                         QStringLiteral("VALIDAR DATOS"), Icono::Critico);
        return;
    case R::Liquidada:
        llenarTotales();
        mostrarReporte();
        return;
    }
}

void MarcosReporteRemate::mostrarReporte()
{
    QFrame *f = m_marcos.reporte;
    // Centred and raised above its sibling widgets before it is shown, so it appears in its final
    // place.
    Centrar_FrameEnFrame(f, m_marcos.principal);
    f->raise();
    f->show();
}

// ---- The day report -------------------------------------------------------------------------

void MarcosReporteRemate::Command3_Click()
{
    m_tablero.releerAjustes();
    // The list is cleared before the query, so a failed read leaves it empty instead of showing
    // another day's figures.
    Limpiar_ListView1();
    m_lista1->show();
    m_lista2->hide();
    m_lista3->hide();

    const ContextoRemate &ctx = m_tablero.contexto();
    ParametrosDiaRemate p;
    p.tablazo = ctx.tablazo;
    p.tablaz = ctx.tablaz;
    // The rounding switch is the one the race report uses, so the day's lines follow the same
    // setting.
    p.redondear = opciones().redondear;
    p.premio = premioDiaDelTablero(m_tablero);
    // Each race's gain is its race report's.
    p.ganancia = gananciaDiaDelTablero(m_tablero);
    try {
        m_dia = leerReporteDia(ctx.servidor(), ctx.grupo, fechaDia(), p);
    } catch (const odbc::ErrorBD &) {
        // The day's data is reset together with the list, so figures of an earlier day do not
        // remain in the member after an error.
        m_dia = ReporteDiaRemate();
        return;
    }
    // Turns the twelve values into text with two decimals, for the race lines and the totals
    // alike, so both keep the same column order.
    const auto numeros = [](const std::array<Decimal, 12> &valores) {
        QStringList t;
        for (const Decimal &v : valores)
            t << regional::numero(v, 2);
        return t;
    };
    for (const LineaDiaRemate &linea : m_dia.lineas)
        m_lista1->agregar(QStringList{linea.carrera} + numeros(linea.valores));
    // The closing rows carry keys of their own. The index returned for the totals row is kept
    // because its colours are set now and its figures only later.
    m_lista1->agregar({QString()}, QStringLiteral("Space"));
    m_lista1->agregar({QStringLiteral("------------")}, QStringLiteral("Line"));
    const int total = m_lista1->agregar({QStringLiteral("Totales:")}, QStringLiteral("Total"));
    // Red on a white cell: it reads on whatever look the board's list takes.
    m_lista1->colorCelda(total, 0, Qt::red);
    m_lista1->fondoCelda(total, 0, Qt::white);
    // Without races the totals row keeps just its label and the frame is not brought up.
    if (!m_dia.hayCarreras) {
        dialogos::MsgBox(NingunRegistro, Botones::Aceptar, Busqueda, Icono::Informacion);
        return;
    }
    mostrarReporte();
    const QStringList valores = numeros(m_dia.totales);
    // Column 0 holds the label, so figure c goes to column c + 1: the first of the twelve falls
    // under Venta and the last under Ganancia.
    for (int c = 0; c < valores.size(); ++c)
        m_lista1->ponerTexto(total, c + 1, valores[c]);
}

} // namespace subasta
