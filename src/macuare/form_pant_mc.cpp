#include "macuare/form_pant_mc.h"

#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <numeric>

namespace macuare {

namespace {

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre, double puntos,
                 const QColor &color = Qt::white)
{
    QLabel *l = etiquetaNombrada(nombre, texto, padre);
    l->setFont(fuenteDe(Ajustes::instancia().fuente("pantalla_destacada"), puntos, true));
    colorTexto(l, color);
    return l;
}

struct ColumnaGrilla
{
    const char *titulo;
    Qt::Alignment alineacion;
    int anchoTwips;
};

constexpr int ColumnaNombre = 1;
// A name up to this long counts whole in the print's size; a longer one may be cut.
constexpr int MaxLetrasNombre = 18;
constexpr int MinLetrasNombre = 8;
// The board's design size (twips 14775 x 10095), where its captions have their design sizes.
constexpr int AnchoDiseno = 985;
constexpr int AltoDiseno = 673;
// The lists' print at the design size, and the rows the first list shows at least.
constexpr double PuntosLista = 14;
constexpr int FilasVisibles = 8;

// The 13 columns of both lists.
const ColumnaGrilla kColumnas[TableroMC::Columnas] = {
    {" Nº ", Qt::AlignCenter, 500},       {" NOMBRE ", Qt::AlignLeft, 1500},
    {" BOLETO ", Qt::AlignLeft, 2500},    {" V1 ", Qt::AlignCenter, 800},
    {" V2 ", Qt::AlignCenter, 800},       {" V3 ", Qt::AlignCenter, 800},
    {" V4 ", Qt::AlignCenter, 800},       {" V5 ", Qt::AlignCenter, 800},
    {" V6 ", Qt::AlignCenter, 800},       {" V7 ", Qt::AlignCenter, 800},
    {" MONTO ", Qt::AlignRight, 1600},    {" VECES ", Qt::AlignCenter, 800},
    {" GRUPO ", Qt::AlignCenter, 750},
};

QTableWidget *grilla(const QString &nombre, QWidget *padre)
{
    auto *g = nombrado<QTableWidget>(nombre, padre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // The columns always fit across; the rows scroll only when there are more than show.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setWordWrap(false);
    g->setColumnCount(TableroMC::Columnas);
    for (int c = 0; c < TableroMC::Columnas; ++c) {
        auto *h = new QTableWidgetItem(QString::fromUtf8(kColumnas[c].titulo));
        h->setTextAlignment(kColumnas[c].alineacion | Qt::AlignVCenter);
        g->setHorizontalHeaderItem(c, h);
    }
    // The name takes what the other columns leave.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setSectionResizeMode(ColumnaNombre, QHeaderView::Stretch);
    return g;
}

void llenar(QTableWidget *g, const QList<QStringList> &filas)
{
    g->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        const QStringList fila = filaPublica(filas[f]);
        for (int c = 0; c < TableroMC::Columnas && c < fila.size(); ++c) {
            auto *item = new QTableWidgetItem(fila[c]);
            item->setTextAlignment(kColumnas[c].alineacion | Qt::AlignVCenter);
            if (c == ColumnaNombre)
                item->setToolTip(fila[c]);
            g->setItem(f, c, item);
        }
    }
}

// The list's headings print smaller than its cells, so that a heading wider than what its
// column holds (" VECES " over "100") takes little room.
QFont fuenteTitulos(const QFont &celdas)
{
    QFont f = celdas;
    f.setPointSizeF(std::max(8.0, celdas.pointSizeF() * 0.8));
    return f;
}

// The width each column of both lists needs in the cells' font `celdas`: its widest cell or
// its heading (in the headings' font), with the margins. The name counts as at least
// `MinLetrasNombre` letters and at most `MaxLetrasNombre` (a longer one gets what is left,
// cut with an ellipsis, whole in its tooltip).
std::array<int, TableroMC::Columnas> anchos(const QList<QTableWidget *> &grillas,
                                            const QFont &celdas)
{
    const QFontMetrics fm(celdas);
    const QFontMetrics titulos(fuenteTitulos(celdas));
    // The cell's and the heading's own margins, and a blank.
    const int margen = fm.horizontalAdvance(QLatin1Char(' ')) + 8;
    std::array<int, TableroMC::Columnas> a{};
    for (int c = 0; c < TableroMC::Columnas; ++c) {
        int ancho = titulos.horizontalAdvance(QString::fromUtf8(kColumnas[c].titulo));
        for (QTableWidget *g : grillas) {
            for (int f = 0; f < g->rowCount(); ++f) {
                if (const QTableWidgetItem *i = g->item(f, c))
                    ancho = std::max(ancho, fm.horizontalAdvance(i->text()));
            }
        }
        if (c == ColumnaNombre) {
            ancho = std::clamp(ancho, fm.horizontalAdvance(QString(MinLetrasNombre, u'A')),
                               fm.horizontalAdvance(QString(MaxLetrasNombre, u'A')));
        }
        a[size_t(c)] = ancho + margen;
    }
    return a;
}

} // namespace

Form_Pant_MC::Form_Pant_MC(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Pant_MC"));
    setWindowTitle(QStringLiteral("MACUARES VENDIDOS"));
    construir();
    // A public board has no button of its own: Escape closes it.
    setAccionEscape([this] { Unload(); });
}

void Form_Pant_MC::construir()
{
    pintarFondo(this, colores::Azul);
    // The main frame fills the window, whatever the screen: the lists take the room the
    // title and the totals leave, and the print grows with the window (ajustar).
    auto *ventana = new QVBoxLayout(this);
    ventana->setContentsMargins(0, 0, 0, 0);
    Frame_principal = nombrado<QFrame>(QStringLiteral("Frame_principal"), this);
    pintarFondo(Frame_principal, colores::Azul);
    Frame_principal->setMinimumSize(AnchoDiseno * 3 / 4, AltoDiseno * 3 / 4);
    ventana->addWidget(Frame_principal);
    auto *principal = new QVBoxLayout(Frame_principal);
    principal->setContentsMargins(0, 0, 0, twips(120));

    auto *arriba = new QHBoxLayout;
    arriba->setContentsMargins(0, 0, twips(240), 0);
    Frame2 = nombrado<QFrame>(QStringLiteral("Frame2"), Frame_principal);
    Frame2->setFixedSize(twips(255), twips(255));
    pintarFondo(Frame2, colores::VerdeVivo);
    arriba->addWidget(Frame2, 0, Qt::AlignTop | Qt::AlignLeft);
    Label_Barner = etiqueta(QStringLiteral("Label_Barner"), QStringLiteral("CENTRO HÍPICO"),
                            Frame_principal, 20.25);
    Label_Barner->setAlignment(Qt::AlignCenter);
    arriba->addWidget(Label_Barner, 1);
    Label_estado = etiqueta(QStringLiteral("Label_estado"), QString(), Frame_principal, 12);
    Label_estado->setAlignment(Qt::AlignCenter);
    Label_estado->setAutoFillBackground(true);
    pintarFondo(Label_estado, colores::Azul);
    arriba->addWidget(Label_estado, 0, Qt::AlignBottom);
    principal->addLayout(arriba);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(twips(240), 0, twips(240), 0);
    Shape1 = nombrado<QFrame>(QStringLiteral("Shape1"), Frame_principal);
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { background: white; border: 2px solid "
                                         "rgb(169, 216, 248); }"));
    centro->addWidget(Shape1);
    principal->addLayout(centro, 1);
    auto *panel = new QVBoxLayout(Shape1);

    for (int i = 0; i < 5; ++i)
        Label_etiquetas << nullptr;
    const char *titulos[5] = {"JUGADO:", "CUADROS GANADORES", "PREMIOS DEL DIA:",
                              "CUADRO GENERAL", "MACUARES GANADORES"};
    for (int i = 3; i < 5; ++i) {
        Label_etiquetas[i] = etiqueta(nombreEnArreglo("Label_etiquetas", i),
                                      QString::fromLatin1(titulos[i]), Shape1, 15.75, colores::Azul);
    }
    DataGrid1 = grilla(QStringLiteral("DataGrid1"), Shape1);
    DataGrid2 = grilla(QStringLiteral("DataGrid2"), Shape1);
    panel->addWidget(Label_etiquetas[3]);
    panel->addWidget(DataGrid1, 3);
    panel->addWidget(Label_etiquetas[4]);
    panel->addWidget(DataGrid2, 2);

    // The totals, below the panel: each caption over its value.
    auto *totales = new QGridLayout;
    totales->setContentsMargins(twips(240), twips(120), twips(240), 0);
    QLabel **valores[3] = {&Label_premio, &Label_cant_cuadros, &Label_premios};
    const char *nombres[3] = {"Label_premio", "Label_cant_cuadros", "Label_premios"};
    for (int i = 0; i < 3; ++i) {
        Label_etiquetas[i] = etiqueta(nombreEnArreglo("Label_etiquetas", i),
                                      QString::fromLatin1(titulos[i]), Frame_principal, 15.75);
        *valores[i] = etiqueta(QLatin1String(nombres[i]), QStringLiteral("0"), Frame_principal,
                               18);
        totales->addWidget(Label_etiquetas[i], 0, i);
        totales->addWidget(*valores[i], 1, i);
        totales->setColumnStretch(i, 1);
    }
    principal->addLayout(totales);

    // The captions' design sizes, which the board scales with its window.
    for (QLabel *l : Frame_principal->findChildren<QLabel *>())
        m_puntos.insert(l, l->font().pointSizeF());

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    connect(Timer1, &Temporizador::Timer, this, &Form_Pant_MC::refrescar);

    // Clicks on the status square, the panel and the labels do not reach the main frame.
    for (QWidget *w : Frame_principal->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setAttribute(Qt::WA_NoMousePropagation);
    // A click pauses and a double click resumes: the click of a double click's first press
    // is not counted, so the square ends green.
    auto *cuadro = new Pulsable(Frame2);
    cuadro->setEsperarDobleClic(true);
    connect(cuadro, &Pulsable::Click, this, &Form_Pant_MC::pausar);
    connect(cuadro, &Pulsable::DblClick, this, &Form_Pant_MC::reanudar);
    // A click on the window or on the main frame closes the board.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame_principal)}) {
        auto *p = new Pulsable(w);
        connect(p, &Pulsable::Click, this, [this] { Unload(); });
        connect(p, &Pulsable::DblClick, this, [this] { Unload(); });
    }
}

void Form_Pant_MC::Form_Load()
{
    const Sesion &s = Sesion::actual();
    Label_Barner->setText(QStringLiteral("CENTRO HÍPICO ") + s.Sesion_ch
                          + QStringLiteral(" ::.. MACUARE ..::"));
    refrescar();
    Timer1->setEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool Form_Pant_MC::Form_Unload()
{
    Timer1->setEnabled(false);
    menu_principal::restaurar(menu_principal::Restaurar::Timer);
    return true;
}

void Form_Pant_MC::refrescar()
{
    Sesion &s = Sesion::actual();
    try {
        const AlcanceMC alcance = AlcanceMC::deNivel(s.Sesion_nivel, s.Sesion_grupo,
                                                     s.Sesion_subgrupo_nombre);
        m_ultimo = TableroMC::leer(s.servidor(), alcance, m_ultimo ? &*m_ultimo : nullptr);
        mostrar(*m_ultimo);
    } catch (const std::exception &) {
        // What was shown stays; the next tick tries again on a new connection.
        s.Conectar_Servidor();
    }
}

void Form_Pant_MC::mostrar(const TableroMC &t)
{
    llenar(DataGrid1, t.boletos);
    llenar(DataGrid2, t.ganadores);
    ajustar();
    Label_premio->setText(regional::moneda(t.jugado));
    Label_premios->setText(regional::moneda(t.premios));
    Label_cant_cuadros->setText(QString::number(t.cuadros));
    if (t.abierta()) {
        Label_estado->clear();
        pintarFondo(Label_estado, colores::Azul);
    } else {
        Label_estado->setText(QStringLiteral("CERRADO"));
        pintarFondo(Label_estado, colores::Rojo);
    }
}

void Form_Pant_MC::resizeEvent(QResizeEvent *evento)
{
    Formulario::resizeEvent(evento);
    ajustar();
}

// The print follows the window: the captions at their design sizes times the window's scale
// over the design size, and the lists in the largest print in which every column fits across
// (the name taking what is left) and the first list still shows its rows.
void Form_Pant_MC::ajustar()
{
    const double escala = std::clamp(std::min(double(width()) / AnchoDiseno,
                                              double(height()) / AltoDiseno),
                                     0.75, 4.0);
    for (auto i = m_puntos.cbegin(); i != m_puntos.cend(); ++i) {
        QFont f = i.key()->font();
        f.setPointSizeF(i.value() * escala);
        i.key()->setFont(f);
    }

    const QList<QTableWidget *> grillas = {DataGrid1, DataGrid2};
    // What the columns need at the reference print, and the room they have.
    QFont referencia = DataGrid1->font();
    referencia.setPointSizeF(PuntosLista);
    referencia.setBold(true);
    const std::array<int, TableroMC::Columnas> anchoRef = anchos(grillas, referencia);
    const int necesario = std::accumulate(anchoRef.begin(), anchoRef.end(), 0);
    const int barra = DataGrid1->verticalScrollBar()->sizeHint().width();
    const int disponible = std::max(1, DataGrid1->width() - 2 * DataGrid1->frameWidth() - barra);
    const int altoLista = std::max(1, DataGrid1->height() - 2 * DataGrid1->frameWidth());
    const double porAncho = PuntosLista * disponible / std::max(1, necesario);
    const double porAlto = PuntosLista * altoLista
                           / ((FilasVisibles + 1) * QFontMetrics(referencia).height() * 1.3);
    double puntos = std::clamp(std::min(porAncho, porAlto), 8.0, 40.0);
    // Widths do not grow quite in step with the print: a size that still overflows steps down.
    QFont f = referencia;
    std::array<int, TableroMC::Columnas> a{};
    for (;; puntos = std::max(8.0, puntos - 0.5)) {
        f.setPointSizeF(puntos);
        a = anchos(grillas, f);
        if (std::accumulate(a.begin(), a.end(), 0) <= disponible || puntos <= 8.0)
            break;
    }
    const QFontMetrics fm(f);
    for (QTableWidget *g : grillas) {
        g->setFont(f);
        g->horizontalHeader()->setFont(fuenteTitulos(f));
        g->verticalHeader()->setDefaultSectionSize(int(fm.height() * 1.3));
        g->horizontalHeader()->setMinimumSectionSize(fm.horizontalAdvance(QLatin1Char('M')));
        for (int c = 0; c < TableroMC::Columnas; ++c) {
            g->horizontalHeaderItem(c)->setFont(fuenteTitulos(f));
            if (c != ColumnaNombre)
                g->setColumnWidth(c, a[size_t(c)]);
        }
    }
}

void Form_Pant_MC::pausar()
{
    pintarFondo(Frame2, colores::Rojo);
    Timer1->setEnabled(false);
}

void Form_Pant_MC::reanudar()
{
    pintarFondo(Frame2, colores::VerdeVivo);
    Timer1->setEnabled(true);
    refrescar();
}

} // namespace macuare
