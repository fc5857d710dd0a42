/*
 * Builds and runs the settings window, whose five tabs are filled from the configuration row and
 * from the rows of a betting centre. The constructor creates the controls, and Form_Load then
 * reads the server and fills them. Object names tie it together: tables of fields pair a control
 * name with a column, and the same tables serve to fill the boxes and to collect their texts for a
 * save. Work against the server mostly runs inside intentar, which turns a failure into a message,
 * and a save's outcome goes through informar. Some saved values are also copied into the shared
 * Sesion, for centre options only when the centre is the session's own. The folding panel on
 * "General" holds the day-cycle actions, which ask for a confirmation and a code first.
 */
#include "admin/form_configuraciongeneral.h"

#include "admin/ciclo_dia.h"
#include "core/calculos.h"
#include "core/comandos.h"
#include "core/centrar.h"
#include "core/editor_reglas.h"
#include "core/errores.h"
#include "core/lectura_numeros.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/filtroteclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace admin {

namespace {

using dialogos::Botones;
using dialogos::Icono;
using dialogos::Respuesta;

const QString kTitulo = QStringLiteral("Configuración del Sistema");
const QString kExito = QStringLiteral("Los cambios se han realizado con exito");
const QString kTituloDia = QStringLiteral("ADMINISTRACION DEL SISTEMA");

// The rows of the five dividend bands, from the top of the tab.
constexpr std::array<int, 5> kFilasBanda = {1680, 2640, 3600, 4560, 5520};

// Pale yellow background of the "Ganadores" box that has the focus; LostFocus puts white back.
const QColor kFoco(255, 255, 192);

// Object name of one box of an array: indice("Text_datos", 3) gives "Text_datos(3)". Boxes are
// later looked up by exactly this text, as with "Text_datos_mc(1)", so the format must not change.
QString indice(const char *nombre, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
}

QLabel *etiqueta(const QString &texto, QWidget *padre, const QString &nombre = {})
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QFrame *marco(const QString &nombre, QWidget *padre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    return f;
}

// Tab moves on to the next control instead of typing a tab character, as it does in the one-line
// boxes.
QPlainTextEdit *varias(const QString &nombre, QWidget *padre)
{
    auto *t = new QPlainTextEdit(padre);
    t->setObjectName(nombre);
    t->setTabChangesFocus(true);
    return t;
}

CommandButton *boton(const QString &nombre, const QString &texto, const QString &ayuda,
                     QWidget *padre)
{
    auto *b = new CommandButton(nombre, texto, padre);
    b->setToolTip(ayuda);
    return b;
}

// Position and size are all in twips, relative to the parent widget. Some captions call
// setGeometry themselves, because they give their position in twips but their size in pixels.
void ponerTwips(QWidget *w, int x, int y, int ancho, int alto)
{
    w->setGeometry(twips(x), twips(y), twips(ancho), twips(alto));
}

// Text of a one-line or multi-line box. Another kind of widget, or a null pointer, gives an empty
// string, because qobject_cast then yields null in both tests.
QString textoCaja(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

const QStringList kSiNo = {QStringLiteral("SI"), QStringLiteral("NO")};

// Labelled controls one under the other, in an area of a tab placed in twips.
struct Rejilla
{
    // The area is a child of the tab and the layout is installed on the area, so both outlive this
    // object, which is just a local helper of the methods that build the tabs.
    Rejilla(QWidget *tab, int x, int ancho) : area(new QWidget(tab)), g(new QGridLayout(area))
    {
        // The area ends at 240 + 6600 = 6840 twips, above the row at 7000 where the tab's save and
        // exit buttons stand.
        ponerTwips(area, x, 240, ancho, 6600);
    }
    // The area and its layout belong to the tab; a copy would only share them.
    Rejilla(const Rejilla &) = delete;
    Rejilla &operator=(const Rejilla &) = delete;
    // Puts the caption in column 0 and the control in column 1 of the next free row. The label is
    // returned so that a caller can hide or show it later together with its control, as is done
    // with N22 and Label_Pote.
    QLabel *poner(const QString &texto, QWidget *w, const QString &nombreEtiqueta = {})
    {
        QLabel *l = etiqueta(texto, area, nombreEtiqueta);
        g->addWidget(l, fila, 0);
        // The row advances here, in the second call, so that the caption and its control share the
        // same one.
        g->addWidget(w, fila++, 1);
        return l;
    }
    // For a widget without a caption: it takes a whole row, across both columns.
    void ancho(QWidget *w) { g->addWidget(w, fila++, 0, 1, 2); }

    // Must stay declared before g: members are initialised in the order of declaration, and the
    // layout is built on this widget.
    QWidget *area;
    QGridLayout *g;
    // The next free row. construirMacuare uses it directly to put two buttons side by side in one
    // row.
    int fila = 0;
};

// The boxes of an array tell the screen's key handling which array and index they are.
void marcarArreglo(QObject *filtro, const QList<QWidget *> &cajas, int arreglo)
{
    for (int i = 0; i < cajas.size(); ++i) {
        // The form's eventFilter sees a key before the box does, which lets it test the box's text
        // as it was before the key took effect.
        cajas[i]->installEventFilter(filtro);
        cajas[i]->setProperty("arreglo", arreglo);
        // The index is the position in the list, so the boxes must be added in the order of the
        // numbers in their names. The focus moves and the dead-heat calculation count on it.
        cajas[i]->setProperty("indice", i);
    }
}

const QString kNoGuardado = QStringLiteral("No se pudieron guardar los cambios: ");
// For the cases where this form finds out by itself that there is no row to write, before or after
// calling a save.
const Guardado kSinFila{Guardado::Estado::SinFila, {}, {}, {}};
const QString kNoLeido = QStringLiteral("No se pudo leer el centro: ");

// Runs a step against the server; a failure is told with its reason. True when it ran.
bool intentar(const QString &fallo, const QString &titulo, const std::function<void()> &paso)
{
    // Just these two kinds of exception are caught; another one passes through to the caller. A
    // step that returns early still counts as run and gives true, so a step has to tell its own
    // refusals to the user.
    try {
        paso();
        return true;
    } catch (const odbc::ErrorBD &e) {
        dialogos::MsgBox(fallo + errores::explicar(e), Botones::Aceptar,
                         titulo, Icono::Critico);
        return false;
    } catch (const dividendos::ReglasIlegibles &e) {
        dialogos::MsgBox(fallo + QString::fromUtf8(e.what()), Botones::Aceptar, titulo,
                         Icono::Critico);
        return false;
    }
}

// Shared by the buttons that look for a racecourse's rule sets, on "Ganadores" and on "Macuare".
// It also covers a racecourse name that was not found.
void avisarSinDividendos()
{
    dialogos::MsgBox(QStringLiteral("El Hipodromo seleccionado no presenta registros de "
                                    "dividendos"),
                     Botones::Aceptar, QStringLiteral("Verifique e intente nuevamente"),
                     Icono::Critico);
}

// Box arrays whose keys walk the focus: how far Enter moves it.
enum Arreglo { Datos, Ganadores, DatosTf, DatosMc, DatosSubasta };
// Indexed by Arreglo, so both must keep the same order. The number is the last index from which
// Enter advances: with 3 for Datos, Enter in box 3 goes to box 4, while Enter in box 4 stays
// there.
const int kUltimoQueAvanza[] = {3, 43, 2, 2, 6};

} // namespace

// Creates the controls without touching the server. Reading waits for Form_Load, so an object that
// is built but not loaded shows empty boxes.
Form_ConfiguracionGeneral::Form_ConfiguracionGeneral(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_ConfiguracionGeneral"));
    setWindowTitle(QStringLiteral("CONFIGURACION DEL SISTEMA"));
    construir();
}

Form_ConfiguracionGeneral::~Form_ConfiguracionGeneral() = default;

// An editable list that starts blank. Being editable, it can show a stored value that is not among
// its items, and NoInsert keeps typed text from being added to them. Whoever reads it must
// therefore expect texts outside the list.
QComboBox *Form_ConfiguracionGeneral::combo(const QString &nombre, const QStringList &lista,
                                            QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(lista);
    // Adding items to an empty combo box selects the first one, so the selection is undone here.
    // Otherwise "SI" would look like a stored answer before anything was read.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

// Creates the frames, lets a method per tab fill its own, and then adds the two foot buttons to
// each tab. Nothing here reads the database.
void Form_ConfiguracionGeneral::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    frame_principal = marco(QStringLiteral("frame_principal"), this);
    raiz->addWidget(frame_principal);
    auto *capa = new QVBoxLayout(frame_principal);
    SSTab1 = new QTabWidget(frame_principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    capa->addWidget(SSTab1);

    Frame2 = marco(QStringLiteral("Frame2"), SSTab1);
    Frame1 = marco(QStringLiteral("Frame1"), SSTab1);
    Frame4 = marco(QStringLiteral("Frame4"), SSTab1);
    Frame5 = marco(QStringLiteral("Frame5"), SSTab1);
    Frame3 = marco(QStringLiteral("Frame3"), SSTab1);
    // The order of these calls is the order of the tabs on screen, which does not follow the frame
    // numbers: Frame2 comes first and Frame3 last.
    SSTab1->addTab(Frame2, QStringLiteral("Ganadores"));
    SSTab1->addTab(Frame1, QStringLiteral("General"));
    SSTab1->addTab(Frame4, QStringLiteral("Subasta y CH"));
    SSTab1->addTab(Frame5, QStringLiteral("Tabla Fija"));
    SSTab1->addTab(Frame3, QStringLiteral("Macuare"));

    construirGanadores(Frame2);
    construirGeneral(Frame1);
    construirSubasta(Frame4);
    construirTablaFija(Frame5);
    construirMacuare(Frame3);
    SSTab1->setCurrentIndex(0);
    resize(twips(12900), twips(8400));

    // Every tab's "GUARDAR CAMBIOS" and "SALIR".
    const struct { const char *guardar; const char *ayudaGuardar; const char *salir;
                   QWidget *tab; void (Form_ConfiguracionGeneral::*accion)(); } pies[] = {
        {"Command5", "Guardar en Ganadores y Subasta", "Command11", Frame2,
         &Form_ConfiguracionGeneral::Command5_Click},
        {"Command4", "Guardar Cambios en MC,TF Y General", "Command12", Frame1,
         &Form_ConfiguracionGeneral::Command4_Click},
        {"Command6", "Guardar en Ganadores y Subasta", "Command13", Frame4,
         &Form_ConfiguracionGeneral::Command6_Click},
        {"Command7", "Guardar Cambios en MC,TF Y General", "Command14", Frame5,
         &Form_ConfiguracionGeneral::Command7_Click},
        {"Command8", "Guardar Cambios en MC para la Jornada Actual", "Command15", Frame3,
         &Form_ConfiguracionGeneral::Command8_Click},
    };
    // Created with five empty places, because the loop below assigns by index and does not append.
    QList<CommandButton *> porNumero(5);
    for (const auto &p : pies) {
        auto *g = boton(QLatin1String(p.guardar), QStringLiteral("GUARDAR CAMBIOS"),
                        QString::fromUtf8(p.ayudaGuardar), p.tab);
        auto *s = boton(QLatin1String(p.salir), QStringLiteral("SALIR"),
                        QStringLiteral("Salir de Configuración"), p.tab);
        ponerTwips(g, 8400, 7000, 1900, 500);
        ponerTwips(s, 10500, 7000, 1500, 500);
        connect(g, &QPushButton::clicked, this, p.accion);
        connect(s, &QPushButton::clicked, this, [this] { Unload(); });
        // The place comes from the number in the name: "Command5" without its first 7 characters
        // is "5", and 5 - 4 = 1. The names must therefore run from Command4 to Command8; another
        // number would fall outside the five places.
        porNumero[QString::fromLatin1(p.guardar).mid(7).toInt() - 4] = g;
    }
    Guardar = porNumero;
}

// The rule-set controls are not made here but by construirEditor, from a description of where they
// go. The method then fetches them by name to add what belongs to this screen: key filters, focus
// colours and the walk with Enter and Backspace.
void Form_ConfiguracionGeneral::construirGanadores(QWidget *tab)
{
    etiqueta(QStringLiteral("Hípico"), tab)->setGeometry(twips(240), twips(240), 60, 20);
    Combo_Grupo = combo(QStringLiteral("Combo_Grupo"), {}, tab);
    ponerTwips(Combo_Grupo, 1200, 240, 3600, 330);

    // The rule-set controls, where this tab has them.
    dividendos::DisenoControles d;
    d.cupo = QStringLiteral("Text_Cupo");
    d.filas = kFilasBanda;
    d.izquierda = 240;
    d.rangos = {6000, 240};
    d.caballos = {6400, 1200, 6000, 3200};
    d.pestanas = {"Opcion Con 4 Cab ", "Opcion Con 5 Cab ", "Opcion Con 6 Cab ",
                  "Opcion Con 7 Cab "};
    d.opcionEmpate = {240, 6600};
    d.empate = {3000, 6600};
    d.tope = {6400, 4800};
    d.cupoCaja = {4600, 7000};
    // Has to come before the findChild calls below, which look on the tab for the controls that
    // this call creates.
    m_reglas = dividendos::construirEditor(tab, d, {d.cupo, d.filas});

    // The boxes take signed numbers, light up while focused and walk the focus on Enter.
    Text_datos_ganadores.clear();
    for (int i = 0; i < dividendos::TextosReglas::Cajas; ++i) {
        // A box with this name must exist for each index below Cajas, since the pointer is used at
        // once. The loop also fixes the order of Text_datos_ganadores, on which enterGanadores
        // bases its arithmetic.
        auto *t = tab->findChild<TextBox *>(dividendos::nombreCaja(i));
        t->setFiltro(Solo_NumerosSigno);
        connect(t, &TextBox::GotFocus, this, [t] {
            QPalette p = t->palette();
            p.setColor(QPalette::Base, kFoco);
            t->setPalette(p);
        });
        connect(t, &TextBox::LostFocus, this, [t] {
            QPalette p = t->palette();
            p.setColor(QPalette::Base, Qt::white);
            t->setPalette(p);
        });
        Text_datos_ganadores << t;
    }
    // A list of TextBox pointers does not convert to a list of QWidget pointers, so a new list is
    // made from its range. The same is done for the auction boxes.
    marcarArreglo(this, QList<QWidget *>(Text_datos_ganadores.begin(),
                                         Text_datos_ganadores.end()),
                  Ganadores);
    // There are four type lists for five bands. enterGanadores tests the band number before it
    // reads one, because the fifth has none.
    for (int i = 0; i < 4; ++i)
        Combo_TipoDiv << tab->findChild<QComboBox *>(dividendos::nombreTipo(i));
    Combo_Rangos = tab->findChild<QComboBox *>(QStringLiteral("Combo_Rangos"));
    ComboEmpateMin = tab->findChild<QComboBox *>(QStringLiteral("ComboEmpateMin"));
    Text_topefavorito = tab->findChild<TextBox *>(QStringLiteral("Text_topefavorito"));
    Text_Cupo = tab->findChild<TextBox *>(d.cupo);
    Text_Cupo->setFiltro(Solo_Numeros);
    Frame_2rangos = tab->findChild<QFrame *>(QStringLiteral("Frame_2rangos"));
    for (int i = 1; i <= 3; ++i)
        Picture << tab->findChild<QFrame *>(QStringLiteral("Picture%1").arg(i));
    SSTab2 = tab->findChild<QTabWidget *>(QStringLiteral("SSTab2"));

    etiqueta(QStringLiteral("Hipodromo"), tab)->setGeometry(twips(120), twips(7000), 70, 20);
    Combo_hipodromo = combo(QStringLiteral("Combo_hipodromo"), {}, tab);
    ponerTwips(Combo_hipodromo, 1300, 7000, 2600, 330);
    const struct {
        const char *nombre;
        const char *ayuda;
        int x;
        const char *dibujo;
        QStyle::StandardPixmap propio;
    } picturas[] = {
        {"Command9", "Guardar Dividendos", 5600, "document-save", QStyle::SP_DialogSaveButton},
        {"Command16", "Ver los dividendos para el Hípico en pantalla", 6200, "system-search",
         QStyle::SP_FileDialogContentsView},
        {"Command10", "Cargar los dividendos para todos los centros hípicos", 6800,
         "document-open", QStyle::SP_DialogOpenButton},
    };
    QList<CommandButton *> botones;
    for (const auto &p : picturas) {
        botones << boton(QLatin1String(p.nombre), QString(), QString::fromUtf8(p.ayuda), tab);
        ponerDibujo(botones.last(), QLatin1String(p.dibujo), p.propio);
        ponerTwips(botones.last(), p.x, 7000, 500, 500);
    }
    // The indexes follow the rows of picturas: 0 is Command9, 1 is Command16 and 2 is Command10.
    // Reordering that table without these lines would swap the actions.
    connect(botones[0], &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command9_Click);
    connect(botones[1], &QPushButton::clicked, this,
            &Form_ConfiguracionGeneral::Command16_Click);
    connect(botones[2], &QPushButton::clicked, this,
            &Form_ConfiguracionGeneral::Command10_Click);

    // activated comes from a choice made by the user, not from setEditText. That is why cargar can
    // write the centre's name here without starting a second load.
    connect(Combo_Grupo, &QComboBox::activated, this,
            &Form_ConfiguracionGeneral::Combo_Grupo_Click);
    for (QComboBox *c : {Combo_Grupo, Combo_hipodromo})
        alEnfocar(c, [this, c] { lista_GotFocus(c); });
}

// Builds the column of general settings and, at the right edge, the panel that unfolds over it.
// The panel is a child of the tab and not of the grid's area, so it can cover that area when it
// opens.
void Form_ConfiguracionGeneral::construirGeneral(QWidget *tab)
{
    Rejilla r(tab, 120, 10900);
    QWidget *izquierda = r.area;
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), izquierda);
    r.poner(QStringLiteral("Fecha de la Jugada"), DTPicker1);
    const char *const etiquetas[] = {
        "Valor Ganador", "Duración de los Boletos Versiones Antiguas",
        "Nº de Caballos Participantes", "Cupo General de Ganadores", "Cupo Maximo por Jugador",
        "Cupo Maximo por Jugador VIP",
    };
    // Boxes 0 to 5 take one line each. Index 6 is the multi-line "Administrador" box, which is
    // added to the same list further down, so that the list position still matches the number in
    // the name.
    for (int i = 0; i <= 5; ++i) {
        auto *t = new TextBox(indice("Text_datos", i), izquierda);
        t->setFiltro(Solo_NumerosSigno);
        Text_datos << t;
        r.poner(QString::fromUtf8(etiquetas[i]), t);
    }
    r.poner(QStringLiteral("Boton de Buscar Activado"),
            combo(QStringLiteral("Combo6"), kSiNo, izquierda));
    r.poner(QStringLiteral("Exigir Confirmacion de los Div. para sacar el report de la Taquilla"),
            combo(QStringLiteral("Combo7"), kSiNo, izquierda));
    Combo11 = combo(QStringLiteral("Combo11"), kSiNo, izquierda);
    r.poner(QStringLiteral("Cupo Individual por CH"), Combo11);
    Combo5 = combo(QStringLiteral("Combo5"), kSiNo, izquierda);
    // The caption is kept because Combo11_Change hides and shows it along with Combo5.
    N22 = r.poner(QStringLiteral("Cupo por Taquilla Ganadores"), Combo5, QStringLiteral("N(22)"));
    auto *admin = varias(indice("Text_datos", 6), izquierda);
    Text_datos << admin;
    r.poner(QStringLiteral("Administrador"), admin);
    marcarArreglo(this, Text_datos, Datos);
    // Follows the text and not the user's choice, so a value typed by hand or written by llenar
    // also updates the visibility of Combo5.
    connect(Combo11, &QComboBox::editTextChanged, this,
            &Form_ConfiguracionGeneral::Combo11_Change);

    // The folding panel, folded at the right edge of the tab.
    Frame6 = marco(QStringLiteral("Frame6"), tab);
    Frame6->setFrameShape(QFrame::Box);
    Frame6->setAutoFillBackground(true);
    // Folded, the panel starts at 11160 twips, to the right of the grid's area, which ends at 120
    // + 10900 = 11020. Image2_Click repeats these numbers, and panelAbierto compares with the
    // width of 1250.
    ponerTwips(Frame6, 11160, 240, 1250, 6600);
    // Folded, it shows only its edge: what lies beyond is cut on purpose.
    diseno::permitirRecorte(Frame6);
    Image1 = etiqueta(QStringLiteral("»"), Frame6, QStringLiteral("Image1"));
    ponerTwips(Image1, 60, 60, 500, 400);
    connect(new Pulsable(Image1), &Pulsable::Click, this,
            &Form_ConfiguracionGeneral::Image1_Click);
    const struct {
        const char *nombre;
        const char *etiqueta;
        const char *ayuda;
        const char *dibujo;
        QStyle::StandardPixmap propio;
    } dia[] = {
        {"Command1", "Crear Dia", "Nuevo Día", "document-new", QStyle::SP_FileIcon},
        {"Command2", "Guardar Ventas", "Guardar Venta", "document-save",
         QStyle::SP_DialogSaveButton},
        {"Command3", "Borrar Ventas del dia", "Venta de hoy Guardada", "edit-delete",
         QStyle::SP_TrashIcon},
    };
    QList<CommandButton *> botonesDia;
    for (int i = 0; i < 3; ++i) {
        auto *b = boton(QLatin1String(dia[i].nombre), QString(), QString::fromUtf8(dia[i].ayuda),
                        Frame6);
        // The buttons stand at 600, 1300 and 2000 twips from the top and end at x = 660, so they
        // can be seen while the panel is folded.
        ponerTwips(b, 60, 600 + i * 700, 600, 600);
        ponerDibujo(b, QLatin1String(dia[i].dibujo), dia[i].propio);
        // The captions begin at x = 1300, beyond the folded width of 1250, and so appear only once
        // the panel is open. Until then the tooltip is what explains the button.
        etiqueta(QString::fromUtf8(dia[i].etiqueta), Frame6)
            ->setGeometry(twips(1300), twips(750 + i * 700), 160, 20);
        botonesDia << b;
    }
    Command1 = botonesDia[0];
    Command2 = botonesDia[1];
    Command3 = botonesDia[2];
    connect(Command1, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command3_Click);
    const struct { const char *nombre; const char *etiqueta; } opciones[] = {
        {"Combo10", "Formato Americano"}, {"Combo14", "Inciales en los Boletos"},
        {"Combo15", "Usar Carnet"},       {"Combo16", "Mora"},
        {"Combo17", "Pedir Motivo para Anular"}, {"Combo_Centrar", "Centrar Formularios Admin"},
    };
    for (int i = 0; i < 6; ++i) {
        auto *c = combo(QLatin1String(opciones[i].nombre), kSiNo, Frame6);
        // The list grows to the left, into the free room under the buttons, until its
        // answers show whole; its right edge stays beside its caption.
        const int ancho = qMax(twips(580), c->sizeHint().width());
        // The right edge is fixed at 660 + 580 = 1240 twips, just inside the folded width of 1250,
        // and a wider list moves its left edge instead. The answers thus stay visible with the
        // panel folded.
        c->setGeometry(twips(660 + 580) - ancho, twips(2800 + i * 450), ancho, twips(330));
        etiqueta(QString::fromUtf8(opciones[i].etiqueta), Frame6)
            ->setGeometry(twips(1300), twips(2800 + i * 450), 200, 20);
    }
    etiqueta(QStringLiteral("Mensaje al Gerente"), Frame6)->setGeometry(twips(5200), twips(600),
                                                                       150, 20);
    // From here on the controls lie far to the right, at x = 5200 or more, and are reached by
    // unfolding the panel.
    Text_Mensaje = varias(QStringLiteral("Text_Mensaje"), Frame6);
    Text_Mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ponerTwips(Text_Mensaje, 5200, 900, 6000, 3000);
    etiqueta(QStringLiteral("Técnico"), Frame6)->setGeometry(twips(5200), twips(4200), 80, 20);
    Text_tecnico = new TextBox(QStringLiteral("Text_tecnico"), Frame6);
    ponerTwips(Text_tecnico, 6400, 4200, 4800, 330);
    etiqueta(QString(), Frame6, QStringLiteral("Label_vacia"))->hide();
    Image2 = etiqueta(QStringLiteral("«"), Frame6, QStringLiteral("Image2"));
    ponerTwips(Image2, 11600, 60, 500, 400);
    connect(new Pulsable(Image2), &Pulsable::Click, this,
            &Form_ConfiguracionGeneral::Image2_Click);
    // Unfolded, the panel overlaps the grid of settings, so it must be the topmost child of the
    // tab.
    Frame6->raise();
}

// Two grids side by side: the auction settings on the left, up to 120 + 5800 = 5920 twips, and the
// centre's permissions on the right, from 6100 on.
void Form_ConfiguracionGeneral::construirSubasta(QWidget *tab)
{
    Rejilla r(tab, 120, 5800);
    QWidget *izquierda = r.area;
    Combo_Grupo2 = combo(QStringLiteral("Combo_Grupo2"), {}, izquierda);
    r.poner(QStringLiteral("CH"), Combo_Grupo2);
    const char *const montos[] = {"% Jugada", "% Rematador", "Tablazo", "TZ1", "TZ2", "TZ3",
                                  "TZ4", "Minimo Remate"};
    for (int i = 0; i <= 7; ++i) {
        auto *t = new TextBox(indice("Text_datos_subasta", i), izquierda);
        Text_datos_subasta << t;
        r.poner(QString::fromLatin1(montos[i]), t);
    }
    marcarArreglo(this, QList<QWidget *>(Text_datos_subasta.begin(), Text_datos_subasta.end()),
                  DatosSubasta);
    r.poner(QStringLiteral("Resolución del Remate"),
          combo(QStringLiteral("Combo1"), {QStringLiteral("800x600"), QStringLiteral("1024x768")},
                izquierda));
    auto *kinds = new QWidget(izquierda);
    auto *kg = new QGridLayout(kinds);
    const char *const tipos[] = {"2 TABLAS", "3 TABLAS", "4 TABLAS", "5 TABLAS", "2 TB 16C",
                                 "2 TABLAS X 18 CABALLOS"};
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(tipos[i]), kinds);
        // The names run from Check3 to Check8, because Check1 and Check2 are on "Tabla Fija". They
        // have to differ, since a control is searched for by name in the whole form.
        c->setObjectName(QStringLiteral("Check%1").arg(i + 3));
        kg->addWidget(c, i / 3, i % 3);
        // toggled also fires when code changes the box, so the rule of a single ticked kind holds
        // for loaded values as well as for clicks.
        connect(c, &QCheckBox::toggled, this, [this, c](bool m) { casillaSubasta(c, m); });
        // clicked fires for the user alone, not for setChecked. Clearing the boxes from code
        // therefore does not count as choosing a kind, and m_tipoSubasta keeps telling the two
        // cases apart.
        connect(c, &QCheckBox::clicked, this, [this] { m_tipoSubasta = true; });
        Casillas << c;
    }
    // Not offered on screen, but still in Casillas, so it is cleared with the others.
    Casillas[5]->hide();
    r.ancho(kinds);
    Combo30 = combo(QStringLiteral("Combo30"), kSiNo, izquierda);
    Label_Pote = r.poner(QStringLiteral("Activar quitar Pote"), Combo30);
    // Starts hidden together with its caption; casillaSubasta shows both while "4 TABLAS" is
    // ticked.
    Combo30->hide();
    Label_Pote->hide();
    Combo8 = combo(QStringLiteral("Combo8"), listaAutomatica(), izquierda);
    r.poner(QStringLiteral("Automatica"), Combo8);
    Frame7 = marco(QStringLiteral("Frame7"), izquierda);
    auto *f7 = new QHBoxLayout(Frame7);
    f7->addWidget(etiqueta(QStringLiteral("Redondear"), Frame7));
    f7->addWidget(combo(QStringLiteral("Combo18"), kSiNo, Frame7));
    r.ancho(Frame7);
    // The frame is hidden, yet Combo18 inside it exists and can still be found by its name.
    Frame7->hide();

    Rejilla d(tab, 6100, 6300);
    QWidget *derecha = d.area;
    const struct { const char *nombre; const char *etiqueta; } opciones[] = {
        {"Combo12", "Permitir Manejar su Cupo"},
        {"Combo13", "Permitir Manejar sus Divds."},
        {"Combo19", "Imprimir Ticket de Cobro"},
        {"Combo9", "Visualizar los Códigos de los Boletos por la Gerencia"},
        {"Combo20", "Eliminar Boletos Gerencia"},
        {"Combo21", "Eliminar Boletos Taquilla"},
        {"Cupo_Cliente", "Activar Modulo de Clientes"},
        {"Combo33", "Bloquear Doble Ingreso"},
        {"Bton_verboletCH", "Visualizar boletos en la taquilla"},
        {"Combo_Mascara", "Activar Mascara"},
    };
    for (const auto &o : opciones)
        d.poner(QString::fromUtf8(o.etiqueta), combo(QLatin1String(o.nombre), kSiNo, derecha));
    Text_Boletos = new TextBox(QStringLiteral("Text_Boletos"), derecha);
    d.poner(QStringLiteral("Duración de los Boleto V 2.7"), Text_Boletos);
    d.poner(QStringLiteral("Minimo en Bs"), new TextBox(QStringLiteral("Text_MinimoBs"), derecha));
    d.poner(QStringLiteral("Minimo en $"), new TextBox(QStringLiteral("Text_MinimoDol"), derecha));

    connect(Combo_Grupo2, &QComboBox::activated, this,
            &Form_ConfiguracionGeneral::Combo_Grupo2_Click);
    alEnfocar(Combo_Grupo2, [this] { lista_GotFocus(Combo_Grupo2); });
}

// The one-line boxes take indexes 0 to 3 and the ticket message index 4. The message is added last
// to Text_datos_tf so that Enter in box 3 is past the limit of 2 and does not jump to it.
void Form_ConfiguracionGeneral::construirTablaFija(QWidget *tab)
{
    Rejilla r(tab, 120, 9000);
    QWidget *area = r.area;
    const char *const etiquetas[] = {"Apuesta Max", "Valor Tabla", "% Descuento", "Cupo Por Cab"};
    for (int i = 0; i <= 3; ++i) {
        auto *t = new TextBox(indice("Text_datos_tf", i), area);
        Text_datos_tf << t;
        r.poner(QString::fromLatin1(etiquetas[i]), t);
    }
    auto *c1 = new QCheckBox(QStringLiteral("Calculo"), area);
    c1->setObjectName(QStringLiteral("Check1"));
    r.ancho(c1);
    auto *c2 = new QCheckBox(QStringLiteral("Mostrar Valor en Pantalla"), area);
    c2->setObjectName(QStringLiteral("Check2"));
    r.ancho(c2);
    auto *c = combo(QStringLiteral("Combo2"), kSiNo, area);
    auto *l = etiqueta(QStringLiteral("Permitir anular Ultimo Ticket"), area);
    // Created under its name but never placed in the grid, so neither the list nor its caption
    // takes up a row.
    c->hide();
    l->hide();
    r.poner(QStringLiteral("Cupo Individual CH"), combo(QStringLiteral("Combo3"), kSiNo, area));
    r.poner(QStringLiteral("Permitir Anular Gerencia"),
            combo(QStringLiteral("Combo4"), kSiNo, area));
    auto *mensaje = varias(indice("Text_datos_tf", 4), area);
    mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_datos_tf << mensaje;
    r.poner(QStringLiteral("Mensaje Final Ticket"), mensaje);
    marcarArreglo(this, Text_datos_tf, DatosTf);
}

// Builds the settings of one centre, chosen in Combo31. Combo32 and the two picture buttons below
// it deal with the number of times stored for that centre at one racecourse, apart from the tab's
// own save.
void Form_ConfiguracionGeneral::construirMacuare(QWidget *tab)
{
    Rejilla r(tab, 120, 9000);
    QWidget *area = r.area;
    Combo31 = combo(QStringLiteral("Combo31"), {}, area);
    r.poner(QStringLiteral("CH"), Combo31);
    const char *const etiquetas[] = {"Apuesta Max", "Veces", "Cupo Total"};
    for (int i = 0; i <= 2; ++i) {
        auto *t = new TextBox(indice("Text_datos_mc", i), area);
        Text_datos_mc << t;
        r.poner(QString::fromLatin1(etiquetas[i]), t);
    }
    auto *mensaje = varias(indice("Text_datos_mc", 3), area);
    mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_datos_mc << mensaje;
    r.poner(QStringLiteral("Mensaje Final Ticket"), mensaje);
    // The message takes at most 45 characters.
    connect(mensaje, &QPlainTextEdit::textChanged, this, [mensaje] {
        const QString t = mensaje->toPlainText();
        if (t.size() > 45) {
            // Setting the text fires textChanged again and re-enters this lambda. With 50
            // characters pasted, the first pass cuts them to 45 and the second finds 45, which is
            // not over the limit, so it stops there.
            mensaje->setPlainText(t.left(45));
            // setPlainText sends the cursor back to the start; without this, the next key would be
            // typed in front of the message.
            mensaje->moveCursor(QTextCursor::End);
        }
    });
    marcarArreglo(this, Text_datos_mc, DatosMc);
    Combo32 = combo(QStringLiteral("Combo32"), {}, area);
    r.poner(QStringLiteral("Hipodromo"), Combo32);
    auto *b18 = boton(QStringLiteral("Command18"), QString(), QStringLiteral("Guardar Dividendos"),
                      area);
    auto *b17 = boton(QStringLiteral("Command17"), QString(),
                      QStringLiteral("Ver los dividendos para el Hípico en pantalla"), area);
    r.g->addWidget(b18, r.fila, 0);
    // Same row as the line above; the row counter advances only now that both buttons are in.
    r.g->addWidget(b17, r.fila++, 1);
    ponerDibujo(b18, QStringLiteral("document-save"), QStyle::SP_DialogSaveButton);
    ponerDibujo(b17, QStringLiteral("system-search"), QStyle::SP_FileDialogContentsView);
    connect(b17, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command17_Click);
    connect(b18, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Command18_Click);
    connect(Combo31, &QComboBox::activated, this, &Form_ConfiguracionGeneral::Combo31_Click);
    for (QComboBox *c : {Combo31, Combo32})
        alEnfocar(c, [this, c] { lista_GotFocus(c); });
}

// ---- Controls as texts ---------------------------------------------------------------------

QString Form_ConfiguracionGeneral::textoDe(const QString &control) const
{
    // Searches the whole form by object name. A name that matches nothing leaves a null pointer,
    // which fails each cast below and comes back as an empty text, with no error raised. A
    // misspelt name in a field table therefore looks like an empty box.
    QWidget *w = findChild<QWidget *>(control);
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    // A box gives "0", "1" or, when partly checked, "2". Command6_Click takes any text other than
    // "0" as ticked.
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->checkState() == Qt::Unchecked ? QStringLiteral("0")
               : c->checkState() == Qt::Checked ? QStringLiteral("1")
                                                : QStringLiteral("2");
    if (auto *d = qobject_cast<QDateEdit *>(w))
        return regional::fechaServidor(d->date());
    return textoCaja(w);
}

// The reverse of textoDe. A check box is ticked by any text except "0", an empty one included, and
// a date must come as yyyy-MM-dd. A name that matches no control is passed over. Ticking from here
// emits toggled, so the auction kinds still exclude each other.
void Form_ConfiguracionGeneral::fijarTexto(const QString &control, const QString &texto)
{
    QWidget *w = findChild<QWidget *>(control);
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(texto);
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        c->setChecked(texto != QStringLiteral("0"));
    else if (auto *d = qobject_cast<QDateEdit *>(w))
        d->setDate(QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")));
    else if (auto *l = qobject_cast<QLineEdit *>(w))
        l->setText(texto);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(texto);
}

// Each field of the table names its control, its column and the conversion that turns the stored
// value into the text to show.
void Form_ConfiguracionGeneral::llenar(std::span<const Campo> campos, const Fila &fila)
{
    for (const Campo &c : campos) {
        fijarTexto(QString::fromLatin1(c.control),
                   textoDeColumna(fila.value(QString::fromLatin1(c.columna)), c.conversion));
    }
}

// Collects the current texts under their control names, for the save functions to pick from. It
// does not check them; a text that cannot be stored comes back from the save as Invalido.
Textos Form_ConfiguracionGeneral::textos(std::span<const Campo> campos) const
{
    Textos t;
    for (const Campo &c : campos)
        t.insert(QString::fromLatin1(c.control), textoDe(QString::fromLatin1(c.control)));
    return t;
}

// Folded, the panel is exactly twips(1250) wide, so any greater width means that it is open.
// Changing the folded width means changing it here too.
bool Form_ConfiguracionGeneral::panelAbierto() const
{
    return Frame6->width() > twips(1250);
}

// ---- Load and unload -----------------------------------------------------------------------

void Form_ConfiguracionGeneral::Form_Load()
{
    Centrar_Frame(frame_principal);
    cargar();
}

// Works in two stages: first it reads everything into local optionals, then it fills the controls.
// A failure in the middle of the reading thus leaves the window empty and its saves disabled, not
// half filled with values that could be written back.
void Form_ConfiguracionGeneral::cargar()
{
    Sesion &s = Sesion::actual();
    if (!s.Conexion_Servidor || !s.Conexion_Servidor->abierta())
        s.Conectar_Servidor();
    // The fallback for "Automatica" until a centre is loaded: Command6_Click uses it when the text
    // of Combo8 has no code.
    m_noAut3t = s.Remate_no_aut_3t;
    // The menu's level check, again where the settings are changed.
    const comandos::Comando *entrada = comandos::buscar(QStringLiteral("configuracion_menu"));
    // A command that is not found is refused just like a level that is too low. The check comes
    // before any reading, so the settings are not shown either.
    if (!entrada || !comandos::nivelAdmitido(*entrada, s.Sesion_nivel)) {
        fijarSaves(false);
        for (CommandButton *b : {Command1, Command2, Command3})
            b->setEnabled(false);
        dialogos::MsgBox(QString::fromUtf8(comandos::SinAcceso), Botones::Aceptar, {},
                         Icono::Critico);
        return;
    }
    std::optional<Fila> conf;
    std::optional<Fila> centro;
    std::optional<QString> hipodromo;
    std::optional<odbc::Valor> cupo;
    std::optional<dividendos::ReglasDividendo> reglas;
    try {
        odbc::Conexion &cn = s.servidor();
        conf = leerConfiguracion(cn);
        // Thrown so that a missing row takes the same way out as a failed read. After the try
        // block conf is therefore known to hold a row.
        if (!conf)
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        centro = leerCentroPorCodigo(cn, s.Sesion_grupo);
        const qint64 idHip = conf->value(QStringLiteral("id_hipodromo")).aEntero();
        hipodromo = nombreHipodromo(cn, idHip);
        // Without a centre for the session's group, the rules and the quota stay unset. The window
        // still opens, with the general settings alone.
        if (centro) {
            reglas = dividendos::leerDeCentro(cn, s.Sesion_grupo);
            cupo = columnaDividendo(cn, centro->value(QStringLiteral("ch")).aTexto(), idHip,
                                    QStringLiteral("cupo"), true);
        }
    } catch (const std::exception &e) {
        // Nothing is filled, and nothing can be saved over the real settings.
        fijarSaves(false);
        // A database error is worded by errores::explicar; another exception, such as unreadable
        // rules, shows its own text.
        const auto *bd = dynamic_cast<const odbc::ErrorBD *>(&e);
        dialogos::MsgBox(QStringLiteral("No se pudo leer la configuración: ")
                             + (bd ? errores::explicar(*bd) : QString::fromUtf8(e.what())),
                         Botones::Aceptar, kTitulo, Icono::Critico);
        return;
    }

    // "General" and "Tabla Fija", from the configuration row.
    llenar(camposGeneral(), *conf);
    llenar(camposTablaFija(), *conf);
    s.Config_centrarform = int(conf->value(QStringLiteral("centrarform")).aEntero());
    // Called directly because editTextChanged stays silent when the loaded text equals the one
    // already there, as with an empty value in a box that is still blank.
    Combo11_Change();

    // "Ganadores" and "Subasta y CH", from the session's centre.
    if (centro) {
        aplicarSesionCentro(*centro);
        // No box needs clearing first, since none has been ticked yet at load. Combo_Grupo2_Click,
        // which comes later, does clear them.
        cargarCentroSubasta(*centro);
        if (reglas)
            m_reglas->mostrar(*reglas, false);
        const QString ch = centro->value(QStringLiteral("ch")).aTexto();
        Combo_Grupo->setEditText(ch);
        Combo_Grupo2->setEditText(ch);
    }
    if (hipodromo)
        Combo_hipodromo->setEditText(*hipodromo);
    // A centre without a quota for this racecourse leaves the box empty, and Command5_Click takes
    // an empty box to mean that the stored quotas stay.
    Text_Cupo->setText(cupo ? textoDeColumna(*cupo, Conversion::Numero) : QString());
}

// Gives the main menu back its timer, toolbar and caption when this window goes.
bool Form_ConfiguracionGeneral::Form_Unload()
{
    menu_principal::restaurar(menu_principal::Restaurar::Timer | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

// Covers the five foot buttons and the three picture buttons that write. Command16 and Command17
// are left out because they just show stored rules. The three names must exist on the form, as the
// pointers are used without a test.
void Form_ConfiguracionGeneral::fijarSaves(bool activos)
{
    for (CommandButton *b : Guardar)
        b->setEnabled(activos);
    for (const char *n : {"Command9", "Command10", "Command18"})
        findChild<QWidget *>(QLatin1String(n))->setEnabled(activos);
}

// Tells the outcome of a save; true when it wrote.
bool Form_ConfiguracionGeneral::informar(const Guardado &g)
{
    // SinPermiso gives false without a message of its own. The other refusals explain themselves
    // here, so a caller has nothing to add.
    switch (g.estado) {
    case Guardado::Estado::Hecho:
        dialogos::MsgBox(kExito, Botones::Aceptar, kTitulo, Icono::Informacion);
        return true;
    case Guardado::Estado::SinPermiso:
        return false;
    case Guardado::Estado::SinFila:
        dialogos::MsgBox(QStringLiteral("No se encontró el registro que se debía guardar; no se "
                                        "guardó ningún cambio."),
                         Botones::Aceptar, kTitulo, Icono::Critico);
        return false;
    case Guardado::Estado::Invalido:
        // A save may bring a finished message; if it does not, one is made from the label of the
        // box, saying that its text is not a number.
        dialogos::MsgBox(g.mensaje.isEmpty()
                             ? lectura::textoRechazo(lectura::Rechazo::NoEsNumero, g.etiqueta, {})
                             : g.mensaje,
                         Botones::Aceptar, kTitulo, Icono::Critico);
        return false;
    }
    return false;
}

// The session keeps the options of its own centre only.
void Form_ConfiguracionGeneral::aplicarSesionCentro(const Fila &centro)
{
    Sesion &s = Sesion::actual();
    if (centro.value(QStringLiteral("grupo")).aTexto() != s.Sesion_grupo)
        return;
    s.Remate_tablazo = centro.value(QStringLiteral("tablazo")).aDecimal();
    s.Remate_no_aut_3t = int(centro.value(QStringLiteral("no_aut_3t")).aEntero());
    s.Grupo_verboletostaq = int(centro.value(QStringLiteral("verboletostaq")).aEntero());
}

// Shows the centre's auction settings. The caller must have cleared the check boxes beforehand,
// because a kind code that matches none of them ticks nothing and would leave the previous
// centre's tick in place.
void Form_ConfiguracionGeneral::cargarCentroSubasta(const Fila &centro)
{
    llenar(camposSubasta(), centro);
    const qint64 subastas = centro.value(QStringLiteral("subastas")).aEntero();
    for (const auto &[nombre, codigo] : casillasSubasta()) {
        // Ticking the matching box unticks the others through casillaSubasta, so at most one stays
        // on.
        if (codigo == subastas)
            fijarTexto(QLatin1String(nombre), QStringLiteral("1"));
    }
    // From now on the boxes stand for this centre's kind, even when none is ticked, and
    // Command6_Click may save what they show.
    m_tipoSubasta = true;
    const int noAut = int(centro.value(QStringLiteral("no_aut_3t")).aEntero());
    // A code without a text changes neither Combo8 nor m_noAut3t; the two are updated together so
    // that they do not disagree.
    if (const std::optional<QString> t = textoAutomatica(noAut)) {
        Combo8->setEditText(*t);
        m_noAut3t = noAut;
    }
}

// ---- "Ganadores" ---------------------------------------------------------------------------

// Tells why an editor's texts cannot be saved; true when they can.
bool Form_ConfiguracionGeneral::reglasLeidas(const dividendos::ReglasLeidas &leidas)
{
    using Fallo = dividendos::ReglasLeidas::Fallo;
    if (leidas.fallo == Fallo::OpcionEmpate) {
        dialogos::MsgBox(QString::fromUtf8(dividendos::OpcionEmpateIncorrecta), Botones::Aceptar,
                         QString::fromUtf8(dividendos::TituloOpcionEmpate), Icono::Critico);
    } else if (leidas.fallo == Fallo::Caja) {
        informar({Guardado::Estado::Invalido, leidas.etiqueta, leidas.mensaje, {}});
    }
    // The answer depends on the rules being there and not on the kind of failure, so a caller may
    // dereference reglas after a true.
    return leidas.reglas.has_value();
}

// A centre picked by name: its own rule set, its ticket duration and "Automatica", and the
// quota of its rule set for the current racecourse.
void Form_ConfiguracionGeneral::Combo_Grupo_Click()
{
    // The boxes on the other tab may belong to another centre, so they are cleared. These changes
    // emit toggled and not clicked, and the flag below then tells Command6_Click to leave the
    // stored kind alone.
    for (QCheckBox *c : std::as_const(Casillas))
        c->setChecked(false);
    m_tipoSubasta = false;
    const QString nombre = Combo_Grupo->currentText();
    intentar(kNoLeido, kTitulo, [&] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        if (const std::optional<Fila> centro = leerCentroPorNombre(cn, nombre)) {
            const QString grupo = centro->value(QStringLiteral("grupo")).aTexto();
            fijarTexto(QStringLiteral("Text_Boletos"),
                       textoDeColumna(centro->value(QStringLiteral("duracionboletos")),
                                      Conversion::ReglaC));
            // A centre without rules of its own leaves the editor showing what it had.
            if (const auto reglas = dividendos::leerDeCentro(cn, grupo))
                m_reglas->mostrar(*reglas, false);
            const int noAut = int(centro->value(QStringLiteral("no_aut_3t")).aEntero());
            if (const std::optional<QString> t = textoAutomatica(noAut)) {
                Combo8->setEditText(*t);
                m_noAut3t = noAut;
            }
            // The session keeps the options of its own centre only.
            if (grupo == Sesion::actual().Sesion_grupo)
                Sesion::actual().Remate_no_aut_3t = noAut;
        }
        const std::optional<Fila> conf = leerConfiguracion(cn);
        // With no configuration row the search goes on with racecourse 0, and if that finds no
        // quota the box is emptied.
        const qint64 idHip = conf ? conf->value(QStringLiteral("id_hipodromo")).aEntero() : 0;
        const std::optional<odbc::Valor> cupo =
            columnaDividendo(cn, nombre, idHip, QStringLiteral("cupo"), true);
        Text_Cupo->setText(cupo ? textoDeColumna(*cupo, Conversion::Numero) : QString());
    });
}

// "GUARDAR CAMBIOS": the boxes become the chosen centre's own rules and its quota of every
// horse.
void Form_ConfiguracionGeneral::Command5_Click()
{
    const QString centro = Combo_Grupo->currentText();
    intentar(kNoGuardado, kTitulo, [&] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<Fila> conf = leerConfiguracion(cn);
        // The configuration is read again at each save, so the way the texts are understood
        // follows the format stored now and not the one in force when the window was opened.
        const bool americano =
            conf && lectura::valeEntero(conf->value(QStringLiteral("formatoamericano")), 1);
        const dividendos::ReglasLeidas leidas = dividendos::leerTextos(
            m_reglas->textos(),
            americano ? dividendos::Lectura::Americano : dividendos::Lectura::Centro);
        // Leaves the step, not just the block: reglasLeidas has already told the reason, and
        // nothing has been written.
        if (!reglasLeidas(leidas))
            return;
        // An empty "Cupo" box leaves the centre's quotas as they are.
        const QStringList grupos = dividendos::guardarEnCentroConCupo(cn, centro, *leidas.reglas,
                                                                      !leidas.sinCupo);
        // The save returns the groups it wrote. None means that no centre matched the name, which
        // is told as a missing row.
        if (grupos.isEmpty()) {
            informar(kSinFila);
            return;
        }
        Sesion &s = Sesion::actual();
        if (grupos.contains(s.Sesion_grupo))
            s.Grupo_ticket_cobro = lectura::codigoSiNo(textoDe(QStringLiteral("Combo19")));
        informar(Guardado{});
    });
}

// The boxes as the chosen centre's rule set for the chosen racecourse, created or replaced
// after a question.
void Form_ConfiguracionGeneral::Command9_Click()
{
    // Read before the server is used, so a wrong box is reported without a connection and before
    // any question is asked.
    const dividendos::ReglasLeidas leidas =
        dividendos::leerTextos(m_reglas->textos(), dividendos::Lectura::Editor);
    if (!reglasLeidas(leidas))
        return;
    dividendos::ReglasDividendo r = *leidas.reglas;
    r.ch = Combo_Grupo->currentText();
    const QString hipodromo = Combo_hipodromo->currentText();
    intentar(kNoGuardado, kTitulo, [&] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<qint64> id = idHipodromo(cn, hipodromo);
        // Both names are typed or chosen freely, so both are checked before the question. An
        // unknown centre or racecourse must not end up as a new rule set.
        if (!id || !dividendos::existeCentro(cn, r.ch)) {
            informar(kSinFila);
            return;
        }
        r.id_hipodromo = int(*id);
        const bool existe = dividendos::existeEnHipodromo(cn, r.ch, r.id_hipodromo);
        const QString pregunta =
            existe ? QStringLiteral("Desea Modificar los Dividendos?")
                   : QStringLiteral("El Dividendo para este Hipodromo no existe, ¿Desea Crearlo?");
        // "No" is the default button, so an Enter pressed by habit leaves the stored dividends as
        // they are.
        if (dialogos::MsgBox(pregunta, Botones::SiNo, QStringLiteral("VERIFIQUE EL PROCESO"),
                             Icono::Critico, dialogos::PorDefectoNo)
            != Respuesta::Si) {
            return;
        }
        // The answer obtained before the question decides between changing and creating. As the
        // question can stay open for a while, each branch checks its own result again.
        if (existe) {
            // Another window may have removed it meanwhile.
            if (dividendos::modificarEnHipodromo(cn, r) == 0) {
                informar(kSinFila);
                return;
            }
        } else if (!dividendos::crearEnHipodromo(cn, r)) {
            // Created meanwhile by another window, or stored under the name in other case.
            dialogos::MsgBox(QStringLiteral("El Dividendo para este Hipodromo ya existe; no se "
                                            "guardó ningún cambio."),
                             Botones::Aceptar, kTitulo, Icono::Critico);
            return;
        }
        informar(Guardado{});
    });
}

// Shows the chosen centre's rule set for the chosen racecourse, with its quota.
void Form_ConfiguracionGeneral::Command16_Click()
{
    intentar(QStringLiteral("No se pudieron leer los dividendos: "), kTitulo, [this] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<qint64> id = idHipodromo(cn, Combo_hipodromo->currentText());
        // An unknown racecourse gives no rules, so it gets the same message as a centre that has
        // none there.
        const auto reglas =
            id ? dividendos::leerDeHipodromo(cn, Combo_Grupo->currentText(), int(*id))
               : std::nullopt;
        if (!reglas) {
            avisarSinDividendos();
            return;
        }
        m_reglas->mostrar(*reglas, true);
    });
}

// Copies the chosen racecourse's rule sets onto their centres (rules, Macuare times and
// quotas) and makes it the current racecourse: all in one transaction.
void Form_ConfiguracionGeneral::Command10_Click()
{
    intentar(kNoGuardado, kTitulo, [this] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<qint64> id = idHipodromo(cn, Combo_hipodromo->currentText());
        dividendos::ReglasDividendo ultimo;
        // ultimo is handed over to be filled by the copy, which lets the editor show rules that
        // were really written. An unknown racecourse counts as 0 copies, and then ultimo is not
        // used.
        const int copiados =
            id ? dividendos::copiarDeHipodromo(cn, int(*id), dividendos::Copia::ReglasYCupos,
                                               &ultimo)
               : 0;
        if (copiados == 0) {
            avisarSinDividendos();
            return;
        }
        m_reglas->mostrar(ultimo, true);
        informar(Guardado{});
    });
}

// ---- "General" -----------------------------------------------------------------------------

void Form_ConfiguracionGeneral::Combo11_Change()
{
    // Exactly "NO" shows the quota per till; "SI", an empty box or any other text hides it.
    const bool ver = Combo11->currentText() == QStringLiteral("NO");
    Combo5->setVisible(ver);
    N22->setVisible(ver);
}

// Opens the panel from x = 120 over the whole tab. Its right edge moves only from 12410 to 12375
// twips, so it seems to grow to the left.
void Form_ConfiguracionGeneral::Image1_Click()
{
    ponerTwips(Frame6, 120, 240, 12255, 6600);
    Frame6->raise();
}

void Form_ConfiguracionGeneral::Image2_Click()
{
    ponerTwips(Frame6, 11160, 240, 1250, 6600);
    // Folded, it shows only its edge: what lies beyond is cut on purpose.
    diseno::permitirRecorte(Frame6);
}

// The session's copy and the menu are updated only after the save reports Hecho; a refused save
// must not leave the running program using values that were not stored.
void Form_ConfiguracionGeneral::Command4_Click()
{
    intentar(kNoGuardado, kTitulo, [this] {
        const Guardado g = guardarGeneral(Sesion::actual().servidor(), textos(camposGeneral()));
        if (g.estado == Guardado::Estado::Hecho) {
            Sesion::actual().Config_centrarform =
                lectura::codigoSiNo(textoDe(QStringLiteral("Combo_Centrar")));
            // The date of play is among the settings of this tab, so the menu is told after the
            // save.
            menu_principal::fechaOperacionCambiada();
        }
        informar(g);
    });
}

void Form_ConfiguracionGeneral::Command7_Click()
{
    intentar(kNoGuardado, kTitulo, [this] {
        informar(guardarTablaFija(Sesion::actual().servidor(), textos(camposTablaFija())));
    });
}

// ---- "Subasta y CH" ------------------------------------------------------------------------

void Form_ConfiguracionGeneral::casillaSubasta(QCheckBox *casilla, bool marcada)
{
    if (marcada) {
        for (QCheckBox *otra : std::as_const(Casillas)) {
            // Unticking another box calls this method again for that box, with marcada false, so
            // this loop is not entered a second time and the calls end there.
            if (otra != casilla)
                otra->setChecked(false);
        }
    }
    // Casillas[2] is Check5, "4 TABLAS". The test runs on ticking and unticking alike, so choosing
    // another kind hides the option again.
    if (casilla == Casillas[2]) {
        Combo30->setVisible(marcada);
        Label_Pote->setVisible(marcada);
    }
}

// Replaces the items and leaves the box blank, so a name shown before the refill has to be chosen
// or typed again.
void Form_ConfiguracionGeneral::llenarLista(QComboBox *c, const QStringList &nombres)
{
    // Without this, clearing and refilling would emit change signals as if the user had chosen
    // something.
    const QSignalBlocker bloqueo(c);
    c->clear();
    c->addItems(nombres);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// The flag goes false before the read and comes back true in cargarCentroSubasta. If the read
// fails or the name is unknown, it stays false and a later save does not touch the stored kind.
void Form_ConfiguracionGeneral::Combo_Grupo2_Click()
{
    for (QCheckBox *c : std::as_const(Casillas))
        c->setChecked(false);
    m_tipoSubasta = false;
    intentar(kNoLeido, kTitulo, [this] {
        const std::optional<Fila> centro =
            leerCentroPorNombre(Sesion::actual().servidor(), Combo_Grupo2->currentText());
        if (centro) {
            aplicarSesionCentro(*centro);
            cargarCentroSubasta(*centro);
        }
    });
}

void Form_ConfiguracionGeneral::Command6_Click()
{
    // No kind shown (the boxes cleared by a pick on "Ganadores"): the centre keeps its own.
    std::optional<int> subastas;
    // Three outcomes: no value keeps the stored kind, 0 means the boxes are valid but none is
    // ticked, and otherwise the code of the ticked box is saved. Since the boxes exclude each
    // other, the search can stop at the first one.
    if (m_tipoSubasta) {
        subastas = 0;
        for (const auto &[nombre, codigo] : casillasSubasta()) {
            if (textoDe(QLatin1String(nombre)) != QStringLiteral("0")) {
                subastas = codigo;
                break;
            }
        }
    }
    // Combo8 is editable, so its text may have no code. The last code known for the loaded centre
    // is then saved again instead of an invented one.
    const int noAut = codigoAutomatica(Combo8->currentText()).value_or(m_noAut3t);
    const QString centro = Combo_Grupo2->currentText();
    intentar(kNoGuardado, kTitulo, [&] {
        const Guardado g = guardarCentro(Sesion::actual().servidor(), centro,
                                         textos(camposSubasta()), subastas, noAut);
        if (g.estado == Guardado::Estado::Hecho) {
            // Remembered only once it is stored, so that the fallback remains a value the database
            // really holds.
            m_noAut3t = noAut;
            Sesion &s = Sesion::actual();
            if (g.grupos.contains(s.Sesion_grupo)) {
                // Only the session's own centre changes the session's copies.
                const auto monto = [this](const char *control) {
                    // A text that cannot be read as a number becomes a default Decimal in the
                    // session's copy.
                    return lectura::reglaA(textoDe(QLatin1String(control))).value_or(Decimal());
                };
                s.Remate_por_remate = monto("Text_datos_subasta(0)");
                s.Remate_por_rematador = monto("Text_datos_subasta(1)");
                s.Remate_tablazo = monto("Text_datos_subasta(2)");
                s.Remate_no_aut_3t = noAut;
                s.Grupo_ticket_cobro = lectura::codigoSiNo(textoDe(QStringLiteral("Combo19")));
                s.Grupo_anular_boleto_win =
                    lectura::codigoSiNo(textoDe(QStringLiteral("Combo21")));
                s.Grupo_verboletostaq =
                    lectura::codigoSiNo(textoDe(QStringLiteral("Bton_verboletCH")));
            }
        }
        informar(g);
    });
}

// ---- "Macuare" -----------------------------------------------------------------------------

void Form_ConfiguracionGeneral::Combo31_Click()
{
    intentar(kNoLeido, kTitulo, [this] {
        const std::optional<Fila> centro =
            leerCentroPorNombre(Sesion::actual().servidor(), Combo31->currentText());
        if (centro)
            llenar(camposMacuare(), *centro);
    });
}

void Form_ConfiguracionGeneral::Command8_Click()
{
    intentar(kNoGuardado, kTitulo, [this] {
        informar(guardarMacuare(Sesion::actual().servidor(), Combo31->currentText(),
                                textos(camposMacuare())));
    });
}

// Brings the number of times stored for the centre at this racecourse into box 1, "Veces", and
// into no other. Nothing is written until one of the save buttons is pressed.
void Form_ConfiguracionGeneral::Command17_Click()
{
    intentar(QStringLiteral("No se pudieron leer los dividendos: "), kTitulo, [this] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<qint64> id = idHipodromo(cn, Combo32->currentText());
        const std::optional<odbc::Valor> veces =
            id ? columnaDividendo(cn, Combo31->currentText(), *id, QStringLiteral("veces_mc"),
                                  false)
               : std::nullopt;
        if (!veces) {
            avisarSinDividendos();
            return;
        }
        fijarTexto(QStringLiteral("Text_datos_mc(1)"),
                   textoDeColumna(*veces, Conversion::Numero));
    });
}

// Writes just the "Veces" box, and for the racecourse in Combo32. Command8_Click saves all the
// boxes of the tab for the centre and does not look at the racecourse.
void Form_ConfiguracionGeneral::Command18_Click()
{
    if (dialogos::MsgBox(QStringLiteral("Desea Modificar el Nº de veces del Mc?"), Botones::SiNo,
                         QStringLiteral("VERIFIQUE EL PROCESO"), Icono::Critico,
                         dialogos::PorDefectoNo)
        != Respuesta::Si) {
        return;
    }
    intentar(kNoGuardado, kTitulo, [this] {
        const Guardado g = guardarVecesHipodromo(
            Sesion::actual().servidor(), Combo31->currentText(), Combo32->currentText(),
            textoDe(QStringLiteral("Text_datos_mc(1)")));
        // A missing row here means that the centre has no rule set at that racecourse, so the
        // dividends message replaces the general one of informar.
        if (g.estado == Guardado::Estado::SinFila)
            avisarSinDividendos();
        else
            informar(g);
    });
}

// ---- Day cycle -----------------------------------------------------------------------------

namespace {

// The question and the access code every day-cycle action asks first.
bool autorizar(const QString &pregunta, ciclo_dia::Codigo codigo)
{
    // Here "Yes" is the default button; the code asked for next is what guards against an
    // accidental Enter. A "No" ends before any code is requested.
    if (dialogos::MsgBox(pregunta, Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                         dialogos::PorDefectoSi)
        != Respuesta::Si) {
        return false;
    }
    const QString tecleado =
        dialogos::InputBox(QStringLiteral("Ingrese la clave de seguridad "),
                           QStringLiteral("Seguridad del Sistema"), QString(), true);
    // A wrong code simply gives false, with no message, and the callers then return without having
    // done anything. Creating and deleting the day share one code, while saving the sales has its
    // own.
    return ciclo_dia::codigoValido(codigo, tecleado);
}

} // namespace

// The order matters to the user: the sales must be saved with Command2 before the day can be
// created. crearDia returns which condition stopped it, and two refusals are told apart here;
// whatever remains after them is success.
void Form_ConfiguracionGeneral::Command1_Click()
{
    if (!autorizar(QStringLiteral(" ¿Esta usted seguro de querer crear el día?"),
                   ciclo_dia::Codigo::Dia)) {
        return;
    }
    Sesion &s = Sesion::actual();
    // This starting value is never acted upon: either crearDia replaces it, or the step fails and
    // the method returns before the tests.
    auto creacion = ciclo_dia::Creacion::VentasSinGuardar;
    ciclo_dia::SinProcesar pendientes;
    if (!intentar(QStringLiteral("No se pudo crear el día: "), kTituloDia,
                  [&] { creacion = ciclo_dia::crearDia(s.servidor(), &pendientes); })) {
        s.Conectar_Servidor();
        return;
    }
    if (creacion == ciclo_dia::Creacion::SinProcesar) {
        // crearDia fills pendientes, which words the message about what has not been processed
        // yet.
        dialogos::MsgBox(pendientes.mensaje(), Botones::Aceptar, kTituloDia, Icono::Critico);
        return;
    }
    if (creacion == ciclo_dia::Creacion::VentasSinGuardar) {
        dialogos::MsgBox(QStringLiteral("Hay ventas de Ganadores, Tabla Fija o Macuare sin "
                                        "guardar. Guarde las ventas del día antes de crear el "
                                        "día."),
                         Botones::Aceptar, kTituloDia, Icono::Critico);
        return;
    }
    dialogos::MsgBox(QStringLiteral("SE HA CREADO EL DIA CON EXITO"), Botones::Aceptar,
                     kTituloDia, Icono::Informacion);
}

void Form_ConfiguracionGeneral::Command2_Click()
{
    if (!autorizar(QStringLiteral(" ¿Esta usted seguro de querer guardar las ventas del dia?"),
                   ciclo_dia::Codigo::GuardarVentas)) {
        return;
    }
    // Does not go through intentar because the message is a fixed one, without the reason for the
    // failure. The success message stands after the block, so it is not reached when the save
    // throws.
    try {
        ciclo_dia::guardarVentas(Sesion::actual().servidor());
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("Las ventas no han sido guardadas "), Botones::Aceptar,
                         QStringLiteral("Administración del Sistema"), Icono::Critico);
        return;
    }
    dialogos::MsgBox(QStringLiteral("LAS VENTAS DEL DIA HAN SIDO GUARDADAS CON EXITO"),
                     Botones::Aceptar, QStringLiteral("Administración del Sistema"),
                     Icono::Informacion);
}

// Asks for the same code as creating the day. The success message depends on intentar returning
// true, as a failure has already been told there.
void Form_ConfiguracionGeneral::Command3_Click()
{
    if (!autorizar(QStringLiteral(" ¿Esta usted seguro de querer borrar el día?"),
                   ciclo_dia::Codigo::Dia)) {
        return;
    }
    if (intentar(QStringLiteral("No se pudo borrar la venta del día: "), kTituloDia,
                 [] { ciclo_dia::borrarVentas(Sesion::actual().servidor()); })) {
        dialogos::MsgBox(QStringLiteral("SE HA BORRADO LA VENTA CON EXITO, VUELVA A GUARDARLAS"),
                         Botones::Aceptar, kTituloDia, Icono::Informacion);
    }
}

// ---- Keys ----------------------------------------------------------------------------------

void Form_ConfiguracionGeneral::enterEnArreglo(const QList<QWidget *> &cajas, int i,
                                               int ultimoQueAvanza)
{
    // Three conditions: the box is within the array's limit, there is a next box, and that box is
    // enabled. If one fails the focus stays where it is; a disabled box is not skipped to reach
    // the one after it.
    if (i <= ultimoQueAvanza && i + 1 < cajas.size() && cajas[i + 1]->isEnabled())
        cajas[i + 1]->setFocus(Qt::OtherFocusReason);
}

void Form_ConfiguracionGeneral::retrocesoEnArreglo(const QList<QWidget *> &cajas, int i)
{
    // The key has not reached the box yet, so the text tested is the one before it. With one
    // character left, the first Backspace deletes it and the second one moves the focus back. Box
    // 0 has nowhere to go.
    if (i >= 1 && textoCaja(cajas[i]).isEmpty() && cajas[i - 1]->isEnabled())
        cajas[i - 1]->setFocus(Qt::OtherFocusReason);
}

// Enter in a band's value box first proposes the band's dead-heat value.
void Form_ConfiguracionGeneral::enterGanadores(int i)
{
    if (i == 2 || i == 5 || i == 8 || i == 11 || i == 14) {
        // The value boxes are every third one from 2 on: box 2 is band 1, box 8 is (8 - 2) / 3 + 1
        // = 3 and box 14 is band 5.
        const int banda = (i - 2) / 3 + 1;
        const std::optional<Decimal> valor =
            lectura::lecturaRegional(Text_datos_ganadores[i]->text());
        // With a value that cannot be read, nothing is proposed and the focus does not advance, so
        // the user stays on the box to correct it.
        if (!valor)
            return;
        Decimal base = *valor;
        // The first type in the list counts the winner's value as part of the dividend, so it is
        // taken off before halving. Band 5 has no type list and uses its value whole; the test of
        // banda must come first, or the index would go past the last list.
        if (banda <= 4 && Combo_TipoDiv[banda - 1]->currentText() == dividendos::listaTipos()[0]) {
            try {
                const std::optional<Fila> conf = leerConfiguracion(Sesion::actual().servidor());
                if (!conf)
                    return;
                base -= conf->value(QStringLiteral("valor_ganador")).aDecimal();
            } catch (const odbc::ErrorBD &) {
                // Quiet on purpose of the flow: without the winner's value the half would be
                // wrong, so the dead-heat box keeps its text and the focus stays.
                return;
            }
        }
        // The dead-heat boxes follow the value boxes: band 1 writes box 15 and band 5 box 19. With
        // 20 in box 8, the first type and a winner's value of 4, box 17 gets (20 - 4) / 2 = 8. It
        // replaces what was there at each Enter.
        Text_datos_ganadores[14 + banda]->setText(regional::texto(base / Decimal(2)));
    }
    QList<QWidget *> cajas(Text_datos_ganadores.begin(), Text_datos_ganadores.end());
    enterEnArreglo(cajas, i, kUltimoQueAvanza[Ganadores]);
}

// The centre and racecourse lists fill when they get the focus.
void Form_ConfiguracionGeneral::lista_GotFocus(QComboBox *lista)
{
    // The names are read before llenarLista is entered, so when the read fails the items and the
    // text already in the list are not cleared.
    try {
        odbc::Conexion &cn = Sesion::actual().servidor();
        if (lista == Combo_Grupo2 || lista == Combo31)
            llenarLista(lista, nombresCentros(cn, false));
        else if (lista == Combo_Grupo)
            llenarLista(Combo_Grupo, nombresCentros(cn, true));
        else if (lista == Combo32 || lista == Combo_hipodromo)
            llenarLista(lista, nombresHipodromos(cn));
    } catch (const odbc::ErrorBD &) {
        // The list stays empty; a name can still be typed.
    }
}

bool Form_ConfiguracionGeneral::eventFilter(QObject *objeto, QEvent *evento)
{
    // The property tells the boxes registered by marcarArreglo from any other object that sends
    // its events here. Testing the type first is also what makes the cast to QKeyEvent below
    // valid.
    if (evento->type() != QEvent::KeyPress || !objeto->property("arreglo").isValid())
        return false;
    const int codigo = FiltroTeclas::codigoTecla(static_cast<QKeyEvent *>(evento));
    // 8 is Backspace and 13 is Enter; other keys go straight to the box.
    if (codigo != 8 && codigo != 13)
        return false;
    const int arreglo = objeto->property("arreglo").toInt();
    const int i = objeto->property("indice").toInt();
    QList<QWidget *> cajas;
    // The cases must match the arrays given to marcarArreglo, with the auction boxes as the
    // default. The index taken from the property is then a valid position in the chosen list.
    switch (arreglo) {
    case Datos: cajas = Text_datos; break;
    case Ganadores: cajas = QList<QWidget *>(Text_datos_ganadores.begin(),
                                             Text_datos_ganadores.end()); break;
    case DatosTf: cajas = Text_datos_tf; break;
    case DatosMc: cajas = Text_datos_mc; break;
    default: cajas = QList<QWidget *>(Text_datos_subasta.begin(), Text_datos_subasta.end());
    }
    // Backspace works the same in all the arrays. Enter has a path of its own for "Ganadores",
    // which may fill in the dead-heat value before it advances.
    if (codigo == 8)
        retrocesoEnArreglo(cajas, i);
    else if (arreglo == Ganadores)
        enterGanadores(i);
    else
        enterEnArreglo(cajas, i, kUltimoQueAvanza[arreglo]);
    // The box still gets its key (a box of several lines starts a new line).
    return false;
}

} // namespace admin
