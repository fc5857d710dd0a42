#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/listview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A small window with a few controls placed by hand, as the screens place theirs.
struct Caso
{
    const char *nombre;
    std::function<void(QWidget *)> poner;
    QString control; // the control the check must name; empty: no fault
    QString motivo;  // the start of its reason
    // What the program changes once the window shows and the platform's rules have acted.
    std::function<void(QWidget *)> despues = {};
};

QString textos(const QList<diseno::Falla> &f)
{
    return diseno::describir(QStringLiteral("Ventana"), f);
}

// The small auction table's dark blue.
const QColor kAzul(17, 61, 115);

// A caption whose style sheet colours it, on a frame whose style sheet paints it dark blue.
void textoSobreHoja(QWidget *v, const QString &color)
{
    QFrame *m = marcoNombrado(QStringLiteral("Frame_ReporteCarrera"), v);
    m->setStyleSheet(QStringLiteral("background-color: #113D73;"));
    m->setGeometry(0, 0, 300, 200);
    QLabel *l = etiquetaNombrada(QStringLiteral("Label_Fecha"), QStringLiteral("Fecha"), m);
    l->setStyleSheet(QStringLiteral("color: ") + color);
    l->setGeometry(10, 10, 120, 24);
}

enum class Control { Caja, Boton, Lista, Fecha, Grupo, Menu };

// A control of the kind with text of the colour given, in a frame painted dark blue (whose
// colours the control takes for its own), each kind in its own place.
void controlSobreAzul(QWidget *v, Control tipo, const QColor &letra)
{
    auto *m = v->findChild<QFrame *>(QStringLiteral("Frame_principal"));
    if (!m) {
        m = marcoNombrado(QStringLiteral("Frame_principal"), v);
        m->setGeometry(0, 0, 400, 260);
        pintarFondo(m, kAzul);
    }
    QWidget *w = nullptr;
    QRect lugar;
    switch (tipo) {
    case Control::Caja: {
        auto *t = new TextBox(QStringLiteral("Text_Pote"), m);
        t->setText(QStringLiteral("274,75"));
        w = t;
        lugar = {10, 40, 100, 24};
        break;
    }
    case Control::Boton:
        w = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Cerrar"), m);
        lugar = {120, 40, 100, 30};
        break;
    case Control::Lista: {
        auto *c = new ComboBox(QStringLiteral("Combo_Carreras"), m);
        c->addItems({QStringLiteral("01"), QStringLiteral("02")});
        w = c;
        lugar = {230, 40, 80, 26};
        break;
    }
    case Control::Fecha:
        w = nombrado<QDateEdit>(QStringLiteral("DTPicker1"), QDate(2026, 12, 16), m);
        lugar = {10, 80, 120, 26};
        break;
    case Control::Grupo:
        w = nombrado<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Tabla Grande"), m);
        lugar = {10, 120, 200, 100};
        break;
    case Control::Menu: {
        auto *b = nombrado<QMenuBar>(QStringLiteral("menuBar"), m);
        b->addMenu(QStringLiteral("Archivo"));
        w = b;
        lugar = {2, 2, 200, 26};
        break;
    }
    }
    QPalette p = w->palette();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(r, letra);
    w->setPalette(p);
    w->setGeometry(lugar);
}

const Caso kCasos[] = {
    {"controles que caben",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("TOTAL"), v)
             ->setGeometry(10, 10, 120, 24);
         (new CommandButton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), v))
             ->setGeometry(10, 40, 120, 30);
         auto *c = new ComboBox(QStringLiteral("Combo1"), v);
         c->addItems({QStringLiteral("NO"), QStringLiteral("SI")});
         c->setGeometry(10, 80, 120, 26);
     },
     {}, {}},
    {"etiqueta cortada",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("Generar Monto Minimo"), v)
             ->setGeometry(10, 10, 40, 24);
     },
     QStringLiteral("Label3"), QStringLiteral("texto cortado")},
    {"etiqueta baja",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("VENTA"), v)
             ->setGeometry(10, 10, 120, 6);
     },
     QStringLiteral("Label3"), QStringLiteral("texto cortado")},
    {"control fuera de su ventana",
     [](QWidget *v) {
         (new CommandButton(QStringLiteral("Command2"), QStringLiteral("Salir"), v))
             ->setGeometry(350, 250, 100, 30);
     },
     QStringLiteral("Command2"), QStringLiteral("sale de su contenedor")},
    {"control fuera de su marco",
     [](QWidget *v) {
         QFrame *m = marcoNombrado(QStringLiteral("Frame1"), v);
         m->setGeometry(10, 10, 200, 100);
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("A"), m)
             ->setGeometry(150, 90, 30, 20);
     },
     QStringLiteral("Frame1/Label1"), QStringLiteral("sale de su contenedor")},
    {"botón de dibujo en blanco",
     [](QWidget *v) {
         auto *b = new CommandButton(QStringLiteral("Command8"), QString(), v);
         b->setToolTip(QStringLiteral("ANULAR BOLETO"));
         b->setGeometry(10, 10, 40, 40);
     },
     QStringLiteral("Command8"), QStringLiteral("botón en blanco")},
    {"botón cortado",
     [](QWidget *v) {
         (new CommandButton(QStringLiteral("Command1"), QStringLiteral("PROCESAR CARRERA"), v))
             ->setGeometry(10, 10, 40, 30);
     },
     QStringLiteral("Command1"), QStringLiteral("texto cortado")},
    {"casilla cortada",
     [](QWidget *v) {
         nombrado<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("Opcion de Envio"), v)
             ->setGeometry(10, 10, 50, 24);
     },
     QStringLiteral("Check1"), QStringLiteral("texto cortado")},
    {"lista estrecha",
     [](QWidget *v) {
         auto *c = new ComboBox(QStringLiteral("Combo1"), v);
         c->addItems({QStringLiteral("NO"), QStringLiteral("SI")});
         c->setGeometry(10, 10, 30, 26);
     },
     QStringLiteral("Combo1"), QStringLiteral("texto cortado en la lista")},
    {"encabezado cortado",
     [](QWidget *v) {
         auto *t = nombrado<QTableWidget>(QStringLiteral("Grid1"), 1, 2, v);
         t->setHorizontalHeaderLabels({QStringLiteral("N"), QStringLiteral("COBRADO")});
         t->setGeometry(10, 10, 300, 150);
     },
     QStringLiteral("Grid1"), QStringLiteral("encabezado cortado"),
     [](QWidget *v) {
         v->findChild<QTableWidget *>()->horizontalHeader()->resizeSection(1, 20);
     }},
    {"etiqueta tapada por otra",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("CABALLO"), v)
             ->setGeometry(10, 10, 120, 24);
         (new CommandButton(QStringLiteral("Command1"), QStringLiteral("OK"), v))
             ->setGeometry(20, 5, 60, 30);
     },
     QStringLiteral("Command1"), QStringLiteral("tapa el texto de Label1")},
    {"panel transparente sobre otros controles",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("LIMITE"), v)
             ->setGeometry(10, 10, 120, 24);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Premio"), v);
         diseno::marcarEmergente(m);
         m->setGeometry(0, 0, 300, 200);
         etiquetaNombrada(QStringLiteral("Label2"), QStringLiteral("Premio"), m)
             ->setGeometry(150, 150, 100, 24);
     },
     QStringLiteral("Frame_Premio"), QStringLiteral("panel sin fondo propio")},
    {"panel con fondo sobre otros controles",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("LIMITE"), v)
             ->setGeometry(10, 10, 120, 24);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Premio"), v);
         diseno::marcarEmergente(m);
         m->setGeometry(0, 0, 300, 200);
         pintarFondo(m, Qt::white);
         etiquetaNombrada(QStringLiteral("Label2"), QStringLiteral("Premio"), m)
             ->setGeometry(150, 150, 100, 24);
     },
     {}, {}},
    // Across containers, in the order they are painted.
    {"marco con fondo sobre el texto de otro control",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label_Barner"), QStringLiteral("CENTRO HÍPICO"), v)
             ->setGeometry(0, 5, 400, 40);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Jugada"), v);
         m->setGeometry(50, 30, 300, 150);
         pintarFondo(m, Qt::white);
     },
     QStringLiteral("Frame_Jugada"), QStringLiteral("tapa el texto de Label_Barner")},
    {"botón sobre el botón de otro marco",
     [](QWidget *v) {
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Jugada"), v);
         m->setGeometry(10, 10, 250, 150);
         (new CommandButton(QStringLiteral("Boton_nuevo"), QStringLiteral("Nueva"), m))
             ->setGeometry(180, 100, 60, 30);
         auto *lado = new QWidget(v);
         lado->setObjectName(QStringLiteral("Frame_botones"));
         lado->setGeometry(240, 10, 100, 200);
         (new CommandButton(QStringLiteral("Boton_RVC"), QStringLiteral("Diario"), lado))
             ->setGeometry(0, 95, 90, 40);
     },
     QStringLiteral("Frame_botones/Boton_RVC"),
     QStringLiteral("tapa el texto de Frame_Jugada/Boton_nuevo")},
    {"control bajo el marco que lo contiene",
     [](QWidget *v) {
         QFrame *m = marcoNombrado(QStringLiteral("Frame1"), v);
         m->setGeometry(10, 10, 250, 150);
         pintarFondo(m, Qt::white);
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("TOTAL"), m)
             ->setGeometry(10, 10, 120, 24);
     },
     {}, {}},
    {"panel emergente transparente sobre los controles de un marco",
     [](QWidget *v) {
         auto *caballos = new QWidget(v);
         caballos->setObjectName(QStringLiteral("Frame_Caballo"));
         caballos->setGeometry(0, 0, 300, 200);
         (new TextBox(QStringLiteral("Text_maxventa(0)"), caballos))
             ->setGeometry(150, 150, 60, 24);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Procesar"), v);
         diseno::marcarEmergente(m);
         m->setGeometry(100, 100, 200, 120);
     },
     QStringLiteral("Frame_Procesar"),
     QStringLiteral("panel sin fondo propio: deja ver Frame_Caballo/Text_maxventa(0)")},
    {"título de la ventana cortado",
     [](QWidget *v) {
         v->setWindowTitle(QStringLiteral("REPORTE RESULTADOS POR CARRERA GANADORES"));
         v->resize(diseno::anchoDelTitulo(v) - 1, 260);
     },
     QString(), QStringLiteral("título de la ventana cortado")},
    {"título de la ventana entero",
     [](QWidget *v) {
         v->setWindowTitle(QStringLiteral("REPORTE RESULTADOS POR CARRERA GANADORES"));
         v->resize(diseno::anchoDelTitulo(v), 260);
     },
     {}, {}},
    {"columna que corta lo que muestra",
     [](QWidget *v) {
         auto *t = nombrado<QTableWidget>(QStringLiteral("Grid1"), 1, 1, v);
         t->setHorizontalHeaderLabels({QStringLiteral(" TAQ ")});
         t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("taquilla1")));
         t->setGeometry(10, 10, 300, 150);
     },
     QStringLiteral("Grid1"), QStringLiteral("columna cortada"),
     [](QWidget *v) {
         QHeaderView *h = v->findChild<QTableWidget *>()->horizontalHeader();
         h->resizeSection(0, h->sectionSizeHint(0));
     }},
    {"columna a la medida de lo que muestra",
     [](QWidget *v) {
         auto *t = nombrado<QTableWidget>(QStringLiteral("Grid1"), 1, 1, v);
         t->setHorizontalHeaderLabels({QStringLiteral(" TAQ ")});
         t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("taquilla1")));
         t->horizontalHeader()->resizeSection(
             0, static_cast<QAbstractItemView *>(t)->sizeHintForColumn(0));
         t->setGeometry(10, 10, 300, 150);
     },
     {}, {}},
    // A character no installed font has shows as an empty box; Spanish text shows whole.
    {"dibujo que ninguna fuente tiene",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("boton_salir"), QStringLiteral("⏻"), v)
             ->setGeometry(10, 10, 40, 40);
     },
     QStringLiteral("boton_salir"), QStringLiteral("la fuente no dibuja")},
    {"botón con un carácter que ninguna fuente tiene",
     [](QWidget *v) {
         (new CommandButton(QStringLiteral("Image8"), QStringLiteral("⎙"), v))
             ->setGeometry(10, 10, 40, 40);
     },
     QStringLiteral("Image8"), QStringLiteral("la fuente no dibuja")},
    {"textos en español",
     [](QWidget *v) {
         etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("¿Contraseña? Nº ¡Hípico!"),
                          v)
             ->setGeometry(10, 10, 300, 24);
         auto *c = new ComboBox(QStringLiteral("Combo1"), v);
         c->addItems({QStringLiteral("Técnico"), QStringLiteral("Año €")});
         c->setGeometry(10, 40, 200, 26);
         (new CommandButton(QStringLiteral("Command1"), QStringLiteral("Guía • Canción"), v))
             ->setGeometry(10, 80, 200, 30);
     },
     {}, {}},
    // A picture the user clicks shows its icon: a sign in its place, a word, or an empty box is
    // a fault.
    {"dibujo con un signo en lugar de su icono",
     [](QWidget *v) {
         QLabel *l = etiquetaNombrada(QStringLiteral("Image4"), QStringLiteral("●"), v);
         l->setToolTip(QStringLiteral("Enviar un Mensaje General"));
         new Pulsable(l);
         l->setGeometry(10, 10, 40, 40);
     },
     QStringLiteral("Image4"), QStringLiteral("dibujo con texto en lugar de su icono")},
    {"dibujo con una palabra en lugar de su icono",
     [](QWidget *v) {
         QLabel *l = imagenDibujo(QStringLiteral("Image2"), QStringLiteral("Calculadora"),
                                  QStringLiteral("accessories-calculator"),
                                  QStyle::SP_ComputerIcon, v);
         l->setText(QStringLiteral("Calc"));
         l->setGeometry(10, 10, 60, 40);
     },
     QStringLiteral("Image2"), QStringLiteral("dibujo con texto en lugar de su icono")},
    {"dibujo vacío",
     [](QWidget *v) {
         QLabel *l = imagenDibujo(QStringLiteral("Image8"), QStringLiteral("Imprimir"),
                                  QStringLiteral("document-print"), QStyle::SP_FileIcon, v);
         l->clear();
         l->setFrameShape(QFrame::StyledPanel);
         l->setGeometry(10, 10, 40, 40);
     },
     QStringLiteral("Image8"), QStringLiteral("dibujo vacío")},
    {"dibujos con sus iconos y etiquetas que se pulsan",
     [](QWidget *v) {
         imagenDibujo(QStringLiteral("Btn_Left"), QStringLiteral("Carrera Anterior"),
                      QStringLiteral("go-previous"), QStyle::SP_ArrowBack, v)
             ->setGeometry(10, 10, 40, 40);
         // A caption that acts on a click is no picture.
         QLabel *l = etiquetaNombrada(QStringLiteral("Label_Cupo"), QStringLiteral("CUPO"), v);
         new Pulsable(l);
         l->setGeometry(60, 10, 80, 24);
     },
     {}, {}},
    // A caption stands out from the colour it is drawn on, its own or its container's.
    {"texto negro sobre azul oscuro",
     [](QWidget *v) {
         QFrame *m = marcoNombrado(QStringLiteral("Frame_principal"), v);
         m->setGeometry(0, 0, 300, 200);
         pintarFondo(m, QColor(17, 61, 115));
         etiquetaNombrada(QStringLiteral("Label_Tablita"), QStringLiteral("TABLITA"), m)
             ->setGeometry(10, 10, 120, 24);
     },
     QStringLiteral("Frame_principal/Label_Tablita"),
     QStringLiteral("texto sin contraste con su fondo")},
    {"texto claro sobre su propio fondo claro",
     [](QWidget *v) {
         QLabel *l = etiquetaNombrada(QStringLiteral("Label_estado"), QStringLiteral("CERRADO"),
                                      v);
         pintarFondo(l, Qt::yellow);
         colorTexto(l, Qt::white);
         l->setGeometry(10, 10, 120, 24);
     },
     QStringLiteral("Label_estado"), QStringLiteral("texto sin contraste con su fondo")},
    {"texto blanco sobre azul oscuro",
     [](QWidget *v) {
         QFrame *m = marcoNombrado(QStringLiteral("Frame_principal"), v);
         m->setGeometry(0, 0, 300, 200);
         pintarFondo(m, QColor(17, 61, 115));
         QLabel *l = etiquetaNombrada(QStringLiteral("Label_Tablita"), QStringLiteral("TABLITA"),
                                      m);
         colorTexto(l, Qt::white);
         l->setGeometry(10, 10, 120, 24);
     },
     {}, {}},
    // Colours a style sheet sets count as the palette's do.
    {"texto negro de su hoja sobre el azul de la hoja de su marco",
     [](QWidget *v) { textoSobreHoja(v, QStringLiteral("black")); },
     QStringLiteral("Frame_ReporteCarrera/Label_Fecha"),
     QStringLiteral("texto sin contraste con su fondo")},
    {"texto blanco de su hoja sobre el azul de la hoja de su marco",
     [](QWidget *v) { textoSobreHoja(v, QStringLiteral("white")); },
     {}, {}},
    // What a box, a button, a list box, a date box, a group's title or the menu bar shows, on
    // the colour of the container it takes when it has none of its own.
    {"caja negra sobre azul", [](QWidget *v) { controlSobreAzul(v, Control::Caja, Qt::black); },
     QStringLiteral("Frame_principal/Text_Pote"), QStringLiteral("texto sin contraste")},
    {"botón negro sobre azul",
     [](QWidget *v) { controlSobreAzul(v, Control::Boton, Qt::black); },
     QStringLiteral("Frame_principal/Command1"), QStringLiteral("texto sin contraste")},
    {"lista negra sobre azul",
     [](QWidget *v) { controlSobreAzul(v, Control::Lista, Qt::black); },
     QStringLiteral("Frame_principal/Combo_Carreras"), QStringLiteral("texto sin contraste")},
    {"fecha negra sobre azul",
     [](QWidget *v) { controlSobreAzul(v, Control::Fecha, Qt::black); },
     QStringLiteral("Frame_principal/DTPicker1"), QStringLiteral("texto sin contraste")},
    {"título de grupo negro sobre azul",
     [](QWidget *v) { controlSobreAzul(v, Control::Grupo, Qt::black); },
     QStringLiteral("Frame_principal/Frame1"), QStringLiteral("texto sin contraste")},
    {"menú negro sobre azul", [](QWidget *v) { controlSobreAzul(v, Control::Menu, Qt::black); },
     QStringLiteral("Frame_principal/menuBar"), QStringLiteral("texto sin contraste")},
    {"controles blancos sobre azul",
     [](QWidget *v) {
         for (Control c : {Control::Caja, Control::Boton, Control::Lista, Control::Fecha,
                           Control::Grupo, Control::Menu})
             controlSobreAzul(v, c, Qt::white);
     },
     {}, {}},
    // The cells of a list or a table, each in its own colours or the list's.
    {"celda roja de una lista sobre verde oscuro",
     [](QWidget *v) {
         auto *l = new ListView(QStringLiteral("ListView1"), v);
         l->setGeometry(10, 10, 300, 150);
         l->ponerColumnas({{QStringLiteral("Carrera"), 1500, Qt::AlignLeft}});
         QPalette p = l->palette();
         p.setColor(QPalette::Base, QColor(0, 100, 0));
         p.setColor(QPalette::Text, Qt::white);
         l->setPalette(p);
         l->agregar({QStringLiteral("1")});
         l->colorCelda(l->agregar({QStringLiteral("Totales:")}), 0, Qt::red);
     },
     QStringLiteral("ListView1"), QStringLiteral("texto sin contraste con su fondo")},
    {"celda blanca de una tabla sobre amarillo",
     [](QWidget *v) {
         auto *t = nombrado<QTableWidget>(QStringLiteral("Grilla1"), 2, 1, v);
         t->setGeometry(10, 10, 300, 150);
         t->setHorizontalHeaderLabels({QStringLiteral("Venta")});
         t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("100")));
         auto *c = new QTableWidgetItem(QStringLiteral("200"));
         c->setBackground(Qt::yellow);
         c->setForeground(Qt::white);
         t->setItem(1, 0, c);
     },
     QStringLiteral("Grilla1"), QStringLiteral("texto sin contraste con su fondo")},
    {"celdas de colores que se leen",
     [](QWidget *v) {
         auto *l = new ListView(QStringLiteral("ListView1"), v);
         l->setGeometry(10, 10, 300, 80);
         l->ponerColumnas({{QStringLiteral("Carrera"), 1500, Qt::AlignLeft}});
         l->colorCelda(l->agregar({QStringLiteral("Totales:")}), 0, QColor(192, 0, 0));
         auto *t = nombrado<QTableWidget>(QStringLiteral("Grilla1"), 1, 1, v);
         t->setGeometry(10, 100, 300, 80);
         t->setHorizontalHeaderLabels({QStringLiteral("Venta")});
         auto *c = new QTableWidgetItem(QStringLiteral("200"));
         c->setBackground(QColor(0, 64, 0));
         c->setForeground(Qt::white);
         t->setItem(0, 0, c);
     },
     {}, {}},
    // A panel its container's layout squeezes into a strip (the window did not grow for it).
    {"marco aplastado por la capa que lo pone",
     [](QWidget *v) {
         QFrame *principal = marcoNombrado(QStringLiteral("Frame_principal"), v);
         principal->setGeometry(0, 0, 300, 40);
         auto *capa = new QVBoxLayout(principal);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Carreras"), principal);
         capa->addWidget(m);
         (new QVBoxLayout(m))->addItem(new QSpacerItem(100, 60, QSizePolicy::Fixed,
                                                       QSizePolicy::Fixed));
     },
     QStringLiteral("Frame_principal/Frame_Carreras"), QStringLiteral("marco aplastado")},
    {"marco a la medida que su capa le da",
     [](QWidget *v) {
         auto *capa = new QVBoxLayout(v);
         QFrame *m = marcoNombrado(QStringLiteral("Frame_Carreras"), v);
         capa->addWidget(m);
         (new QVBoxLayout(m))->addItem(new QSpacerItem(100, 60, QSizePolicy::Fixed,
                                                       QSizePolicy::Fixed));
     },
     {}, {}},
    {"ventana mayor que la pantalla",
     [](QWidget *v) { v->setMinimumSize(1100, 500); },
     QString(), QStringLiteral("la ventana")},
};

class Diseno : public ::testing::TestWithParam<Caso>
{};

} // namespace

TEST_P(Diseno, NamesTheControlThatDoesNotShowWhole)
{
    const Caso &c = GetParam();
    auto v = std::make_unique<QWidget>();
    v->setObjectName(QStringLiteral("Ventana"));
    v->resize(400, 260);
    c.poner(v.get());
    v->show();
    QApplication::processEvents();
    if (c.despues)
        c.despues(v.get());
    const QList<diseno::Falla> f = diseno::revisar(v.get());
    if (c.motivo.isEmpty()) {
        EXPECT_TRUE(f.isEmpty()) << textos(f).toStdString();
        return;
    }
    ASSERT_EQ(f.size(), 1) << textos(f).toStdString();
    EXPECT_EQ(f[0].control, c.control) << textos(f).toStdString();
    EXPECT_TRUE(f[0].motivo.startsWith(c.motivo)) << f[0].motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, Diseno, ::testing::ValuesIn(kCasos),
                         [](const auto &i) {
                             std::string n;
                             for (char ch : std::string(i.param.nombre))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// A screen inside another window (the main window's area) is checked as it shows there: its
// own controls, and its frames inside the part of it the area leaves in sight.
TEST(DisenoEnElArea, ChecksTheScreenAndWhatOfItTheAreaShows)
{
    QMdiArea area;
    area.resize(400, 300);
    auto *pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("Ventana"));
    pantalla->setFixedSize(380, 400);
    etiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("Generar Monto Minimo"), pantalla)
        ->setGeometry(10, 10, 40, 24);
    marcoNombrado(QStringLiteral("Frame1"), pantalla)->setGeometry(10, 50, 200, 100);
    marcoNombrado(QStringLiteral("Frame2"), pantalla)->setGeometry(10, 300, 200, 80);
    QMdiSubWindow *sub = area.addSubWindow(pantalla);
    area.show();
    sub->move(0, 0);
    QApplication::processEvents();
    ASSERT_GT(sub->geometry().bottom(), area.viewport()->height());
    const QList<diseno::Falla> f = diseno::revisar(pantalla);
    EXPECT_EQ(f, (QList<diseno::Falla>{
                     {QStringLiteral("Label3"), QStringLiteral("Generar Monto Minimo"),
                      QStringLiteral("texto cortado")},
                     {QStringLiteral("Frame2"), QString(),
                      QStringLiteral("marco fuera de la vista")}}))
        << textos(f).toStdString();
}

TEST(DisenoDescripcion, NamesScreenControlAndText)
{
    auto v = std::make_unique<QWidget>();
    v->resize(200, 100);
    etiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("Generar Monto Minimo"), v.get())
        ->setGeometry(0, 0, 30, 20);
    v->show();
    EXPECT_EQ(diseno::describir(QStringLiteral("Form_ConfiguracionGeneral"),
                                diseno::revisar(v.get())),
              QStringLiteral("Form_ConfiguracionGeneral: Label3 \"Generar Monto Minimo\": "
                             "texto cortado"));
}

// Lists and list boxes fit what they show once the program fills them, whenever it does: the
// columns of every kind of list grow to their widest cell, and a narrow list box opens a list
// as wide as its widest entry.
TEST(DisenoContenido, ListsFitWhatTheyAreFilledWith)
{
    diseno::reglasDeContenido();
    auto v = std::make_unique<QWidget>();
    v->setObjectName(QStringLiteral("Ventana"));
    // Wider than the test's screen, where it would otherwise shrink to fit.
    v->setFixedSize(900, 500);
    auto *tabla = nombrado<QTableWidget>(QStringLiteral("DataGrid1"), 0, 2, v.get());
    tabla->setHorizontalHeaderLabels({QStringLiteral("N"), QStringLiteral("NIVEL")});
    tabla->setGeometry(0, 0, 400, 200);
    auto *lista = new ListView(QStringLiteral("ListView1"), v.get());
    lista->ponerColumnas({{QStringLiteral("TAQ"), 600}, {QStringLiteral("CENTRO"), 600}});
    lista->setGeometry(0, 210, 400, 200);
    auto *grilla = new GrillaDatos(QStringLiteral("Grid1"), v.get());
    grilla->setGeometry(410, 0, 480, 200);
    auto *centros = new ComboBox(QStringLiteral("Combo1"), v.get());
    centros->setGeometry(410, 210, 60, 26);
    v->show();
    QApplication::processEvents();
    const QString largo = QStringLiteral("Administrador Oculto de la Tabla Fija");
    // Filled, then refilled with longer texts, as a filter chosen by the user refills them.
    for (const QString &texto : {QStringLiteral("Adm"), largo}) {
        SCOPED_TRACE(texto.toStdString());
        tabla->setRowCount(0);
        tabla->setRowCount(2);
        for (int f = 0; f < 2; ++f) {
            tabla->setItem(f, 0, new QTableWidgetItem(QString::number(f)));
            tabla->setItem(f, 1, new QTableWidgetItem(texto));
        }
        lista->limpiar();
        lista->agregar({QStringLiteral("1"), texto});
        grilla->llenar({{QStringLiteral("CENTRO")}}, {{texto}});
        centros->clear();
        centros->addItems({QStringLiteral("TODOS"), texto});
        QApplication::processEvents();
        const QList<diseno::Falla> f = diseno::revisar(v.get());
        QList<diseno::Falla> deListas;
        for (const diseno::Falla &x : f) {
            if (x.motivo != QStringLiteral("texto cortado en la lista"))
                deListas << x;
        }
        EXPECT_TRUE(deListas.isEmpty()) << textos(deListas).toStdString();
    }
    centros->showPopup();
    QApplication::processEvents();
    const int entrada = centros->view()->sizeHintForColumn(0);
    EXPECT_GE(centros->view()->viewport()->width(), entrada);
    centros->hidePopup();
}
