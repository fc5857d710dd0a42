#include "macuare/form_pant_mc.h"

#include "core/centrar.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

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
    g->setColumnCount(TableroMC::Columnas);
    for (int c = 0; c < TableroMC::Columnas; ++c) {
        auto *h = new QTableWidgetItem(QString::fromUtf8(kColumnas[c].titulo));
        h->setTextAlignment(kColumnas[c].alineacion | Qt::AlignVCenter);
        g->setHorizontalHeaderItem(c, h);
        anchoColumna(g, c, kColumnas[c].anchoTwips);
    }
    return g;
}

void llenar(QTableWidget *g, const QList<QStringList> &filas)
{
    g->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        for (int c = 0; c < TableroMC::Columnas && c < filas[f].size(); ++c) {
            auto *item = new QTableWidgetItem(filas[f][c]);
            item->setTextAlignment(kColumnas[c].alineacion | Qt::AlignVCenter);
            g->setItem(f, c, item);
        }
    }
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
    Frame_principal = nombrado<QFrame>(QStringLiteral("Frame_principal"), this);
    pintarFondo(Frame_principal, colores::Azul);
    Frame_principal->resize(twips(14775), twips(10095));

    Frame2 = nombrado<QFrame>(QStringLiteral("Frame2"), Frame_principal);
    Frame2->setGeometry(0, 0, twips(255), twips(255));
    pintarFondo(Frame2, colores::VerdeVivo);

    const int ancho = Frame_principal->width();
    Label_Barner = etiqueta(QStringLiteral("Label_Barner"), QStringLiteral("CENTRO HÍPICO"),
                            Frame_principal, 20.25);
    Label_Barner->setAlignment(Qt::AlignCenter);
    Label_Barner->setGeometry(twips(300), twips(60), ancho - twips(600), twips(600));

    Label_estado = etiqueta(QStringLiteral("Label_estado"), QString(), Frame_principal, 12);
    Label_estado->setAlignment(Qt::AlignCenter);
    Label_estado->setAutoFillBackground(true);
    Label_estado->setGeometry(ancho - twips(2700), twips(720), twips(2400), twips(375));
    pintarFondo(Label_estado, colores::Azul);

    Shape1 = nombrado<QFrame>(QStringLiteral("Shape1"), Frame_principal);
    Shape1->setGeometry(twips(240), twips(1200), ancho - twips(480), twips(7200));
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { background: white; border: 2px solid "
                                         "rgb(169, 216, 248); }"));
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

    // The totals, below the panel.
    const int arriba = twips(8600);
    QLabel **valores[3] = {&Label_premio, &Label_cant_cuadros, &Label_premios};
    const char *nombres[3] = {"Label_premio", "Label_cant_cuadros", "Label_premios"};
    const int columna = (ancho - twips(480)) / 3;
    for (int i = 0; i < 3; ++i) {
        Label_etiquetas[i] = etiqueta(nombreEnArreglo("Label_etiquetas", i),
                                      QString::fromLatin1(titulos[i]), Frame_principal, 15.75);
        Label_etiquetas[i]->setGeometry(twips(240) + i * columna, arriba, columna, twips(450));
        *valores[i] = etiqueta(QLatin1String(nombres[i]), QStringLiteral("0"), Frame_principal,
                               18);
        (*valores[i])->setGeometry(twips(240) + i * columna, arriba + twips(500), columna,
                                   twips(600));
    }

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
    Centrar_Frame(Frame_principal);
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
