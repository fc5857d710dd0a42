/*
 * Turns the texts of a ticket tab's filter boxes into a run of the shared ticket search, then
 * shows the list and totals and stages them for the report. BusquedaGerencia holds the rules and
 * touches no widget; MarcoBoletos builds the controls, passes their texts in and shows the result.
 * A press of the search button reads the configuration row, builds the filter and the total rules,
 * runs BuscarBoletos, fills the grid and stages the same list through the local database. The
 * print button relies on that staging, so it is shown only after it. The window and centre lists
 * are read when their box gains the focus.
 */
#include "gerencia/busqueda_gerencia.h"

#include "core/bd_local.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "gerencia/alcance.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/listados.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace gerencia {

using taquilla::FiltroBoletos;
using taquilla::ReglasTotales;

namespace {

bool esTodos(const QString &texto, const char *todos)
{
    return texto.isEmpty() || texto == QLatin1String(todos);
}

int numero(const QString &texto)
{
    return taquilla::listados::numeroInicial(texto);
}

} // namespace

ConfigBusqueda ConfigBusqueda::leer(odbc::Conexion &central)
{
    const odbc::Resultado r = central.consultar(QStringLiteral(
        "SELECT fecha, valor_ganador, nosumarret FROM configuracion LIMIT 1"));
    // An empty table is raised as the same ErrorBD as a failed query, so the search handler needs
    // one catch for both.
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = r.filas.front();
    // The fields are read by position and must keep the order of the SELECT: date, unit value,
    // nosumarret.
    return {f[0].aFecha(), f[1].aDecimal(), int(f[2].aEntero())};
}

BusquedaGerencia::BusquedaGerencia(Variante variante, Apuesta apuesta)
    : m_variante(variante), m_apuesta(apuesta)
{
}

// The same list fills the type box and translates its text into statuses in filtro, so an entry
// picked from the box can be found there again.
const taquilla::TiposBoleto &BusquedaGerencia::tipos() const
{
    if (m_variante == Variante::Consola && m_apuesta == Apuesta::TablaFija)
        return taquilla::tiposCobrados();
    return taquilla::tiposPagados();
}

QStringList BusquedaGerencia::nivelesTaquilla() const
{
    if (m_apuesta == Apuesta::TablaFija)
        return {QStringLiteral("TablaFija"), QStringLiteral("Total")};
    if (m_variante == Variante::Consola)
        return {QStringLiteral("Taquilla"), QStringLiteral("Total")};
    return {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("TablaFija"),
            QStringLiteral("supervisorTF")};
}

FiltroBoletos BusquedaGerencia::filtro(const std::optional<QString> &grupo, const QDate &fecha,
                                       const TextosBusqueda &t,
                                       const ConfigBusqueda &config) const
{
    FiltroBoletos f;
    f.fecha = fecha;
    // Without a centre code the search is marked to find nothing and returns at once. Leaving
    // `grupos` merely empty would not say that no centre was chosen.
    if (!grupo || grupo->isEmpty()) {
        f.nada = true;
        return f;
    }
    f.grupos << *grupo;
    if (!esTodos(t.taquilla, "TODOS"))
        f.taquilla = t.taquilla;
    // The lower box decides whether races are filtered at all: "TODAS" below and "05" above leaves
    // the races open, while "02" and "05" give both bounds.
    if (!esTodos(t.carreraDesde, "TODAS")) {
        // An open upper end finds nothing.
        if (esTodos(t.carreraHasta, "TODAS"))
            f.nada = true;
        f.carreraDesde = numero(t.carreraDesde);
        f.carreraHasta = numero(t.carreraHasta);
    }
    // The desk's Tabla Fija horse list starts with "TODAS": every horse too.
    const bool todosCaballos
        = esTodos(t.caballo, "TODOS")
          || (m_variante == Variante::Mesa && m_apuesta == Apuesta::TablaFija
              && t.caballo == QLatin1String("TODAS"));
    if (!todosCaballos)
        f.caballo = numero(t.caballo);
    if (!esTodos(t.tipo, "TODOS")) {
        // The text is looked up in the tab's own list, because the console's Tabla Fija has
        // different kinds from the other three tabs.
        f.estatus = taquilla::estatusDeTipo(t.tipo, tipos());
        // A type outside the list finds nothing.
        if (!f.estatus)
            f.nada = true;
    }
    // In the grid's legend 3 and 4 are the withdrawn tickets, paid and unpaid. The console's
    // Winners list drops them when nosumarret is 1; the other tabs keep them.
    if (m_variante == Variante::Consola && m_apuesta == Apuesta::Ganadores
        && config.nosumarret == 1)
        f.sinEstatus = {3, 4};
    return f;
}

ReglasTotales BusquedaGerencia::reglas(const TextosBusqueda &t,
                                       const ConfigBusqueda &config) const
{
    // The defaults of ReglasTotales stand unless a rule below replaces them, as happens only on
    // the console's Winners tab.
    ReglasTotales r;
    const bool consolaGanadores
        = m_variante == Variante::Consola && m_apuesta == Apuesta::Ganadores;
    // A Tabla Fija refund is in VENTA, so it counts in PAGADO or POR PAGAR, as in every other
    // balance of the centre: SALDO never keeps money given back.
    if (consolaGanadores && config.nosumarret == 1) {
        // In the grid's legend 2 is a paid winner and 1 a winner still to be paid. The withdrawn
        // statuses 3 and 4 are thus left out of both sums, in step with sinEstatus in filtro.
        r.pagados = {2};
        r.porPagar = {1};
    }
    // The console's form with every box empty (an all-entry is not empty) leaves the
    // refunds out of VENTA as out of the list.
    r.ventaSinExcluidos = consolaGanadores && t.taquilla.isEmpty() && t.carreraDesde.isEmpty()
                          && t.caballo.isEmpty() && t.tipo.isEmpty();
    return r;
}

ResultadoBusqueda BusquedaGerencia::buscar(odbc::Conexion &central,
                                           const std::optional<QString> &grupo,
                                           const QDate &fecha, const TextosBusqueda &textos,
                                           int visualBoletos, int grupoMascara) const
{
    // The row is read again for each search, so the operation date and the unit value are the
    // current ones and not those of the screen's opening.
    const ConfigBusqueda config = ConfigBusqueda::leer(central);
    const bool tf = m_apuesta == Apuesta::TablaFija;
    taquilla::BuscarBoletos b(central, tf ? taquilla::TablasBoletos::tablaFija()
                                           : taquilla::TablasBoletos::ganadores());
    ResultadoBusqueda r;
    // Tabla Fija stakes are not counted in winner units, so the unit value passed is 1. The filter
    // and the total rules come from the same texts and configuration, which keeps list and totals
    // in agreement.
    r.lista = b.buscar(filtro(grupo, fecha, textos, config), config.fechaOperacion,
                       tf ? Decimal(1) : config.valorGanador, reglas(textos, config));
    // The desk lists ticket codes in every case; the console does so only when the centre's
    // setting is 1.
    r.conCodigos = m_variante == Variante::Mesa || visualBoletos == 1;
    r.enDinero = !tf && m_variante == Variante::Consola && grupoMascara == 1;
    r.preparado.fecha = fecha.toString(QStringLiteral("dd-MM-yyyy"));
    r.preparado.conCodigos = r.conCodigos;
    r.preparado.valorUnidad = tf ? Decimal(1) : config.valorGanador;
    // The stake's factor has three cases: 0 for Tabla Fija, the unit value when stakes are listed
    // in money, and 1 otherwise. With a unit value of 50, a stake of 3 is shown as 150 in money
    // and as 3 in units. mostrar reads the 0 as a factor of 1.
    r.preparado.escalaApuesta = tf ? Decimal(0) : r.enDinero ? config.valorGanador : Decimal(1);
    return r;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The object names of one tab's controls. Both tabs share one layout and differ in these names, so
// a single constructor can serve them.
struct Nombres
{
    const char *centro, *taquilla, *desde, *hasta, *caballo, *tipo, *buscar, *imprimir, *grilla;
    // First index of the tab's four totals in Text_datos2: 0 gives 0 to 3 and 4 gives 4 to 7, so
    // the two tabs do not repeat a name.
    int primerTotal;
};

const Nombres &nombresDe(Apuesta a)
{
    static const Nombres g{"Combo12", "Combo2", "Combo1", "Combo3", "Combo5",
                           "Combo4",  "bton_buscar", "Command2", "DataGrid_Tickets", 0};
    static const Nombres t{"Combo13", "Combo9", "Combo6", "Combo7", "Combo10",
                           "Combo8",  "Image1", "Image2", "DataGrid1", 4};
    return a == Apuesta::Ganadores ? g : t;
}

QStringList carrerasCompletas()
{
    return QStringList{QStringLiteral("TODAS")} + taquilla::listaDeCarreras();
}

// Two-digit numbers from 01 with the all-entry last: numerados(15, "TODAS") gives "01" to "15" and
// then "TODAS". carrerasCompletas puts its all-entry first instead.
QStringList numerados(int hasta, const char *ultimo)
{
    QStringList l;
    for (int i = 1; i <= hasta; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QLatin1String(ultimo);
    return l;
}

ComboBox *lista(const char *nombre, const QStringList &elementos, QWidget *padre,
                int anchoTwips)
{
    auto *c = new ComboBox(QLatin1String(nombre), padre);
    c->setEditable(true);
    c->addItems(elementos);
    // Qt selects the first item added to an empty combo box. Index and text are cleared so that
    // the box starts empty, which the filter reads as no restriction.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->setMinimumWidth(twips(anchoTwips));
    return c;
}

CommandButton *dibujo(const char *nombre, const QString &tip, const QString &tema,
                      QStyle::StandardPixmap propio, QWidget *padre)
{
    auto *b = new CommandButton(QLatin1String(nombre), QString(), padre);
    b->setToolTip(tip);
    ponerDibujo(b, tema, propio);
    return b;
}

} // namespace

// The page is the QObject parent, so this object is deleted with it. `visualBoletos` is a
// function, not a number, because the console builds its tabs before it loads the setting; the
// value is asked for at each search.
MarcoBoletos::MarcoBoletos(Variante variante, Apuesta apuesta, QWidget *pagina,
                           QDateEdit *fecha, std::function<int()> visualBoletos)
    : QObject(pagina), Fecha(fecha), m_busqueda(variante, apuesta),
      m_visualBoletos(std::move(visualBoletos))
{
    const Nombres &n = nombresDe(apuesta);
    const bool tf = apuesta == Apuesta::TablaFija;
    const bool mesa = variante == Variante::Mesa;

    auto *cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    // On the console Centro stays null, so code that uses it must first check the variant or the
    // pointer.
    if (mesa) {
        auto *fila = new QHBoxLayout;
        Centro = lista(n.centro, {}, pagina, 4095);
        fila->addWidget(Centro);
        fila->addWidget(etiquetaNombrada(QStringLiteral("Label_hipico"), QStringLiteral("HÍPICO"),
                                         pagina));
        fila->addStretch(1);
        cuerpo->addLayout(fila);
    }
    auto *filtros = new QGridLayout;
    Taquilla = lista(n.taquilla, {}, pagina, 1095);
    CarreraDesde = lista(n.desde, carrerasCompletas(), pagina, 855);
    CarreraDesde->setToolTip(QStringLiteral("CARRERA INICIAL"));
    CarreraHasta = lista(n.hasta, tf ? numerados(15, "TODAS") : carrerasCompletas(), pagina, 855);
    CarreraHasta->setToolTip(QStringLiteral("CARRERA FINAL"));
    QStringList caballos = numerados(17, "TODOS");
    if (tf) {
        caballos = carrerasCompletas();
        if (!mesa)
            caballos.first() = QStringLiteral("TODOS");
    }
    Caballo = lista(n.caballo, caballos, pagina, 855);
    QStringList tipos{QStringLiteral("TODOS")};
    for (const auto &[texto, estatus] : m_busqueda.tipos())
        tipos << texto;
    Tipo = lista(n.tipo, tipos, pagina, 2895);
    const QString tipoTexto = tf && !mesa ? QStringLiteral("TIPO DE TICKET")
                                          : QStringLiteral("TIPO DE BOLETO");
    const std::pair<ComboBox *, QString> columnas[] = {
        {Taquilla, QStringLiteral("TAQ")},    {CarreraDesde, QStringLiteral("CAR I.")},
        {CarreraHasta, QStringLiteral("CAR F.")}, {Caballo, QStringLiteral("CAB")},
        {Tipo, tipoTexto}};
    // The next free grid column, carried on through the rest of the row: the boxes take 0 to 4,
    // the date 5, the buttons 6 and 7, and the stretch goes to 8. Without a date picker the last
    // three move one to the left.
    int c = 0;
    for (const auto &[combo, texto] : columnas) {
        filtros->addWidget(combo, 0, c);
        auto *l = new QLabel(texto, pagina);
        l->setAlignment(Qt::AlignCenter);
        filtros->addWidget(l, 1, c++);
    }
    if (Fecha) {
        // The console has already placed the picker in the page's own layout. It is taken out
        // first so that it belongs to this grid alone.
        if (QLayout *capa = pagina->layout())
            capa->removeWidget(Fecha);
        auto *v = new QVBoxLayout;
        v->addWidget(Fecha);
        auto *l = new QLabel(QStringLiteral("FECHA"), pagina);
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
        filtros->addLayout(v, 0, c++, 2, 1);
    }
    Buscar = dibujo(n.buscar, QStringLiteral("BUSCAR"), QStringLiteral("edit-find"),
                    QStyle::SP_FileDialogContentsView, pagina);
    Imprimir = dibujo(n.imprimir, QStringLiteral("IMPRIMIR"), QStringLiteral("document-print"),
                      QStyle::SP_DialogSaveButton, pagina);
    filtros->addWidget(Buscar, 0, c++);
    filtros->addWidget(Imprimir, 0, c++);
    filtros->setColumnStretch(c, 1);
    cuerpo->addLayout(filtros);

    auto *medio = new QHBoxLayout;
    Grilla = new GrillaDatos(QLatin1String(n.grilla), pagina);
    Grilla->setMinimumHeight(twips(3000));
    medio->addWidget(Grilla, 1);
    auto *leyenda = new QVBoxLayout;
    for (const char *texto : {"1-Ganador  Por Pagar ", "2-Ganador Pagado",
                              "4-Retirado Por Pagar", "3-Retirado Pagado"})
        leyenda->addWidget(new QLabel(QLatin1String(texto), pagina));
    leyenda->addStretch(1);
    medio->addLayout(leyenda);
    cuerpo->addLayout(medio, 1);

    // The totals in a row: VENTA, PAGADO, POR PAGAR, SALDO.
    auto *totales = new QGridLayout;
    // Created in index order, because mostrar writes the values by index whatever their place on
    // the screen.
    for (int i = 0; i < 4; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos2", n.primerTotal + i), pagina);
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(twips(1800));
        Totales << t;
    }
    // The screen order differs from the index order: POR PAGAR is index 3 but stands before SALDO,
    // index 2.
    const std::pair<int, const char *> orden[] = {
        {0, "VENTA"}, {1, "PAGADO"}, {3, "POR PAGAR"}, {2, "SALDO"}};
    c = 0;
    for (const auto &[indice, texto] : orden) {
        totales->addWidget(Totales[indice], 0, c);
        auto *l = new QLabel(QLatin1String(texto), pagina);
        l->setAlignment(Qt::AlignCenter);
        totales->addWidget(l, 1, c++);
    }
    totales->setColumnStretch(c, 1);
    cuerpo->addLayout(totales);

    // A page that already has a box layout keeps its rows, such as the Tabla Fija buttons; the
    // tab's body goes above them and takes the spare height.
    auto *capa = qobject_cast<QBoxLayout *>(pagina->layout());
    if (!capa)
        capa = new QVBoxLayout(pagina);
    capa->insertLayout(0, cuerpo, 1);

    connect(Buscar, &QPushButton::clicked, this, &MarcoBoletos::buscar_Click);
    connect(Imprimir, &QPushButton::clicked, this, &MarcoBoletos::imprimir_Click);
    alEnfocar(Taquilla, [this] { taquillas_GotFocus(); });
    if (Centro)
        alEnfocar(Centro, [this] { centros_GotFocus(); });
}

// The console answers with the session's own centre. The desk looks up the name in its box within
// the subgroup, and no result becomes a search that finds nothing.
std::optional<QString> MarcoBoletos::grupoElegido(odbc::Conexion &cn) const
{
    const Sesion &s = Sesion::actual();
    if (m_busqueda.variante() == Variante::Consola)
        return s.Sesion_grupo;
    return Alcance::subgrupo(s.Sesion_subgrupo).centroElegido(cn, Centro->currentText(), true);
}

void MarcoBoletos::buscar_Click()
{
    Sesion &s = Sesion::actual();
    try {
        // Connecting, resolving the centre, searching and staging share one try, so an ErrorBD
        // from any of them ends in the same message.
        odbc::Conexion &cn = s.servidor();
        const TextosBusqueda t{Taquilla->currentText(), CarreraDesde->currentText(),
                               CarreraHasta->currentText(), Caballo->currentText(),
                               Tipo->currentText()};
        const ResultadoBusqueda r = m_busqueda.buscar(cn, grupoElegido(cn), Fecha->date(), t,
                                                      m_visualBoletos(), s.Grupo_mascara);
        mostrar(r);
        // The staged list is the very one on the grid, with the scale and date format chosen in
        // buscar. An empty list is staged too, and printing is then hidden.
        taquilla::BuscarBoletos::preparar(bd_local::conexion(), r.lista, r.preparado);
        if (r.lista.filas.empty()) {
            dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"),
                             dialogos::Botones::Aceptar, QStringLiteral(" Busqueda "),
                             dialogos::Icono::Informacion);
            Imprimir->hide();
        } else {
            Imprimir->show();
        }
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
    }
}

void MarcoBoletos::mostrar(const ResultadoBusqueda &r)
{
    const bool tf = m_busqueda.apuesta() == Apuesta::TablaFija;
    const bool consola = m_busqueda.variante() == Variante::Consola;
    const Qt::Alignment centro = Qt::AlignCenter;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    // A factor of 0 or 1 for the code columns. Hidden codes give width 0 and blank cells, while
    // the columns stay in place so that the later positions do not move.
    const int codigos = r.conCodigos ? 1 : 0;
    const Decimal escala = r.preparado.escalaApuesta == Decimal(0) ? Decimal(1)
                                                                     : r.preparado.escalaApuesta;
    QList<QStringList> filas;
    filas.reserve(qsizetype(r.lista.filas.size()));
    // Cells and columns are matched by position: ten per row on Tabla Fija, which adds TABLAS, and
    // nine on Winners. A cell added here needs its column below at the same place.
    for (const taquilla::FilaBoleto &b : r.lista.filas) {
        QStringList f{r.conCodigos ? QString::number(b.numero) : QString(),
                      r.conCodigos ? b.nu_boleto : QString(), QString::number(b.carrera),
                      QString::number(b.caballo)};
        if (tf)
            f << QString::number(b.tablas);
        f << regional::texto(b.apuesta * escala) << regional::texto(b.cobrado)
          << QString::number(b.estatus) << b.ch << b.grupo;
        filas.append(f);
    }
    QList<GrillaDatos::Columna> columnas{{QStringLiteral(" Nº "), centro, 500 * codigos},
                                         {QStringLiteral(" BOLETO "), izquierda, 1200 * codigos},
                                         {QStringLiteral(" CAR "), centro, 450},
                                         {QStringLiteral(" CAB "), centro, 450}};
    if (tf) {
        columnas << GrillaDatos::Columna{QStringLiteral(" TABLAS "), derecha, 800}
                 << GrillaDatos::Columna{QStringLiteral(" JUGADO "), centro, 1000}
                 << GrillaDatos::Columna{QStringLiteral(" COBRADO "), centro, 750}
                 << GrillaDatos::Columna{QStringLiteral(" ESTATUS "), centro, 800};
    } else {
        const QString apuesta = r.enDinero ? QStringLiteral(" DOLARS ")
                                : consola  ? QStringLiteral(" GAND ")
                                           : QStringLiteral(" GANAD ");
        columnas << GrillaDatos::Columna{apuesta, derecha, 800}
                 << GrillaDatos::Columna{QStringLiteral(" COBRADO "), consola ? derecha : centro,
                                         consola ? 1500 : 1000}
                 << GrillaDatos::Columna{QStringLiteral(" ESTATUS "), centro, 750};
    }
    columnas << GrillaDatos::Columna{QStringLiteral(" TAQ "), centro, 800}
             << GrillaDatos::Columna{QStringLiteral(" CH "), centro, 800};
    Grilla->llenar(columnas, std::move(filas));

    const taquilla::TotalesBoletos &t = r.lista.totales;
    // The order follows the indexes of Totales: sale, paid, balance, to be paid. The labels laid
    // out in the constructor depend on it.
    const Decimal valores[] = {t.venta, t.pagado, t.saldo(), t.porPagar};
    const bool moneda = consola && !tf;
    for (int i = 0; i < 4; ++i)
        Totales[i]->setText(moneda ? regional::moneda(valores[i]) : regional::texto(valores[i]));
}

// No search runs here, so a filter box changed since the last search has no effect until the
// search button is pressed again.
void MarcoBoletos::imprimir_Click()
{
    visores::Reporte_numero = qint16(m_busqueda.reporte());
    pantallas::mostrar(QStringLiteral("RPT_Jugadas"));
}

// The box is emptied at each focus, so a window chosen before must be chosen again. This keeps a
// window of one centre from staying in the filter after the desk picks another.
void MarcoBoletos::taquillas_GotFocus()
{
    Sesion &s = Sesion::actual();
    Taquilla->clear();
    Taquilla->setEditText(QString());
    try {
        odbc::Conexion &cn = s.servidor();
        // The desk's Winners windows are those of the chosen centre; the others the own
        // centre's.
        QString grupo = s.Sesion_grupo;
        // On the desk's Winners tab an unknown or missing centre gives an empty code, and the
        // query is skipped.
        if (m_busqueda.variante() == Variante::Mesa && m_busqueda.apuesta() == Apuesta::Ganadores)
            grupo = grupoElegido(cn).value_or(QString());
        if (!grupo.isEmpty())
            Taquilla->addItems(Alcance::taquillasDe(cn, grupo, m_busqueda.nivelesTaquilla()));
    } catch (const odbc::ErrorBD &) {
        // The list keeps "TODOS" alone.
    }
    Taquilla->addItem(QStringLiteral("TODOS"));
    Taquilla->setCurrentIndex(-1);
    Taquilla->setEditText(QString());
    if (!(m_busqueda.variante() == Variante::Mesa && m_busqueda.apuesta() == Apuesta::Ganadores))
        pintarFondo(Taquilla, colores::AmarilloClaro);
}

void MarcoBoletos::centros_GotFocus()
{
    Sesion &s = Sesion::actual();
    // clear() would lose the typed centre name, so it is kept and put back, also when the read
    // fails.
    const QString texto = Centro->currentText();
    Centro->clear();
    try {
        Centro->addItems(Alcance::subgrupo(s.Sesion_subgrupo).nombresCentros(s.servidor()));
    } catch (const odbc::ErrorBD &) {
        // The list stays empty.
    }
    Centro->setCurrentIndex(-1);
    Centro->setEditText(texto);
}

} // namespace gerencia
