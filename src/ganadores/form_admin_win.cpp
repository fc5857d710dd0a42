#include "ganadores/form_admin_win.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/comandos.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "plataforma/ui/colores.h"
#include "taquilla/abrir_carrera.h"
#include "taquilla/anulacion.h"
#include "ganadores/anulacion_macuare.h"
#include "ganadores/controles_admin.h"
#include "ganadores/frame_procesar.h"
#include "ganadores/frame_remate.h"
#include "ganadores/frame_tickets.h"
#include "ganadores/frames_admin.h"
#include "ganadores/mensajes_admin.h"
#include "ganadores/panel_carrera.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/grilla_caballos.h"
#include "taquilla/selectores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using taquilla::ReglasAnulacion;
using taquilla::anularInteractivo;
namespace grilla = taquilla::grilla;
using taquilla::grilla::imagen;

namespace ganadores {

namespace {

void bajarFuente(QWidget *w)
{
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() - 1);
    w->setFont(f);
}

using dialogos::Botones;
using dialogos::Icono;

const QString TituloAdmin = QStringLiteral("Administración de Carreras");

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    return etiquetaNombrada(nombre, texto, padre);
}

QFrame *cuadro(const QString &nombre, QWidget *padre)
{
    return marcoNombrado(nombre, padre);
}

QGroupBox *grupo(const QString &nombre, const QString &titulo, QWidget *padre)
{
    return nombrado<QGroupBox>(nombre, titulo, padre);
}

// The race choosers' list: "01" to "16", "00", "201" to "216".
QComboBox *selectorCarrera(const QString &nombre, QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(taquilla::listaDeCarreras());
    return c;
}

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

const QString &nivel()
{
    return Sesion::actual().Sesion_nivel;
}

} // namespace

Form_Admin_Win::Form_Admin_Win(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Admin_Win"));
    setWindowTitle(QStringLiteral("ADMINISTRACION DE CARRERAS"));
    setHijoMdi(true);
    construir();
}

Form_Admin_Win::~Form_Admin_Win() = default;

void Form_Admin_Win::construir()
{
    Frame_Principal = grilla::marcoPrincipal(this, m_centrado);
    Frame_Principal->setMinimumSize(twips(14655), twips(8055));

    auto *filas = new QHBoxLayout(Frame_Principal);
    filas->addWidget(construirMonitor());
    SSTab1 = new QTabWidget(Frame_Principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    filas->addWidget(SSTab1, 1);
    filas->addWidget(construirDerecha());

    diseno::ajustarAlAncho(SSTab1);
    SSTab1->addTab(construirGeneral(), QStringLiteral("GENERAL"));
    // The pages that the ticket tools, the auction grid, the conditioned dividends and the
    // lay-offs fill.
    auto pagina = [this](const QString &frame, const QString &titulo) {
        auto *p = new QWidget(SSTab1);
        auto *capa = new QVBoxLayout(p);
        QFrame *f = cuadro(frame, p);
        capa->addWidget(f);
        SSTab1->addTab(p, titulo);
        return f;
    };
    Frame4 = pagina(QStringLiteral("Frame4"), QStringLiteral("TICKETS"));
    Frame_botones = cuadro(QStringLiteral("Frame_botones"), Frame4);
    auto *tickets = new QVBoxLayout(Frame4);
    tickets->addWidget(Frame_botones);
    Frame_Tickets = new ganadores::Frame_Tickets(Frame4, Frame_botones, DTPicker1);
    tickets->addWidget(Frame_Tickets, 1);
    Frame8 = pagina(QStringLiteral("Frame8"), QStringLiteral("REMATE"));
    Remate = new Frame_Remate(Frame8, {&Text_IdCaballo, &Label_caballos, &Text_retirado},
                              [this] { return Frame_Procesar->Admin_redondear; });
    DTPicker3 = Remate->DTPicker3;
    // A processed race sells no more: its light shows it.
    connect(Frame_Procesar, &ganadores::Frame_Procesar::ventaCerrada, this,
            [this] { panel::pintarLuz(Frame_Abrir[0], false); });
    connect(Frame_Procesar, &ganadores::Frame_Procesar::potesVaciados, Remate,
            &Frame_Remate::potesVaciados);
    Frame9 = Remate->Frame9;
    Frame11 = pagina(QStringLiteral("Frame11"), QStringLiteral("CUADRE DE CAJA"));
    // The help picture of the cash-balance tab.
    Image2 = imagen(QStringLiteral("Image2"), QStringLiteral("Ayuda del Sistema"),
                    QStringLiteral("help-browser"), QStyle::SP_MessageBoxQuestion, Frame11);
    auto *cuadreCaja = new QVBoxLayout(Frame11);
    cuadreCaja->addWidget(Image2, 0, Qt::AlignRight | Qt::AlignTop);
    cuadreCaja->addStretch();
    connect(new Pulsable(Image2), &Pulsable::Click, this, [] {
        dialogos::MsgBox(QStringLiteral("Aqui se coloca el monto del remate, cuando queda para la "
                                        "casa la mitad en un Empate"),
                         Botones::Aceptar, QStringLiteral("Ayuda del Sistema"),
                         Icono::Informacion);
    });
    Frame12 = pagina(QStringLiteral("Frame12"), QStringLiteral("CONDICIONADOS"));
    Frame16 = pagina(QStringLiteral("Frame16"), QStringLiteral("DESCARGAS"));
    auto *descargas = new QVBoxLayout(Frame16);
    DTPicker_Descargas = selectorFecha(QStringLiteral("DTPicker_Descargas"), Frame16);
    descargas->addWidget(DTPicker_Descargas);
    descargas->addStretch();
    Tab_Condicionados = new Frame_Condicionados(Frame12, disenoCondicionadosAdmin(this));
    Tab_Descargas = new Frame_Descargas(Frame_Descagas, Image11, Frame16, DTPicker_Descargas,
                                        disenoDescargasAdmin());
    Panel_Monitor = new Monitor_Admin(this,
                                      {.panel = Frame_VentaCarrera,
                                       .columna = qobject_cast<QVBoxLayout *>(
                                           Frame_Monitor->layout()),
                                       .Listado = Listado,
                                       .List_total = List_total,
                                       .list_resume_diario = list_resume_diario,
                                       .carreraBoton = Combo1,
                                       .carreraReloj = Combo_Carreras,
                                       .fechaCarrera = DTPicker2,
                                       .fechaDia = DTPicker2,
                                       .fechaActual = DTPicker2,
                                       .Label_caa = Label_caa,
                                       .Label_tecnico = Label_tecnico,
                                       .alListar = {}},
                                      Juego::Ganadores);

    // The search lists side by side in the tickets page: a font step lower and buttons no
    // wider than their texts, every text shows whole (the monitor does the same to its column).
    bajarFuente(Frame_botones);
    diseno::botonesAlTexto(Frame_botones);
}

QWidget *Form_Admin_Win::construirMonitor()
{
    Frame_Monitor = cuadro(QStringLiteral("Frame_Monitor"), Frame_Principal);
    pintarFondo(Frame_Monitor, colores::GrisOscuro);
    Frame_Monitor->setFixedWidth(twips(3255));
    auto *capa = new QVBoxLayout(Frame_Monitor);
    // The column is narrow: its boxes lie close to its edge, as drawn.
    capa->setContentsMargins(4, 4, 4, 4);
    Frame_VentaCarrera = grupo(QStringLiteral("Frame_VentaCarrera"),
                               QStringLiteral("VENTA DE LAS CARRERA"), Frame_Monitor);
    pintarFondo(Frame_VentaCarrera, Qt::white);
    capa->addWidget(Frame_VentaCarrera);
    auto *g = new QGridLayout(Frame_VentaCarrera);
    g->setContentsMargins(4, 4, 4, 4);

    Bton_Bloquear_Frame1 = imagen(nombreEnArreglo("Bton_Bloquear_Frame1", 0),
                                  QStringLiteral("Tapar la venta de la carrera"),
                                  QStringLiteral("go-down"), QStyle::SP_ArrowDown,
                                  Frame_VentaCarrera, 16);
    g->addWidget(Bton_Bloquear_Frame1, 0, 0);
    auto *lista = new QWidget(Frame_VentaCarrera);
    auto *cl = new QVBoxLayout(lista);
    cl->setContentsMargins(0, 0, 0, 0);
    Listado = new QListWidget(lista);
    Listado->setObjectName(QStringLiteral("Listado"));
    List_total = new QListWidget(lista);
    List_total->setObjectName(QStringLiteral("List_total"));
    List_total->setMaximumHeight(twips(700));
    cl->addWidget(Listado);
    cl->addWidget(List_total);
    g->addWidget(lista, 1, 0);
    // The covers lie over the lists, in the same cell.
    Frame_Bloqueo = cuadro(QStringLiteral("Frame_Bloqueo"), Frame_VentaCarrera);
    pintarFondo(Frame_Bloqueo, Qt::white);
    Frame_Bloqueo->hide();
    g->addWidget(Frame_Bloqueo, 1, 0);

    list_resume_diario = new QListWidget(Frame_VentaCarrera);
    list_resume_diario->setObjectName(QStringLiteral("list_resume_diario"));
    list_resume_diario->setMaximumHeight(twips(1095));
    g->addWidget(list_resume_diario, 2, 0);
    Frame_bloqueo2 = cuadro(QStringLiteral("Frame_bloqueo2"), Frame_VentaCarrera);
    pintarFondo(Frame_bloqueo2, Qt::white);
    Frame_bloqueo2->setMaximumHeight(twips(1095));
    Frame_bloqueo2->hide();
    g->addWidget(Frame_bloqueo2, 2, 0);
    Bton_Bloquear_frame2 = imagen(QStringLiteral("Bton_Bloquear_frame2"),
                                  QStringLiteral("Tapar la venta del día"),
                                  QStringLiteral("go-up"), QStyle::SP_ArrowUp,
                                  Frame_VentaCarrera, 16);
    g->addWidget(Bton_Bloquear_frame2, 3, 0);

    // A click shows a cover, a double click hides it again.
    for (auto [imagenCubre, cubre] : {std::pair{Bton_Bloquear_Frame1, Frame_Bloqueo},
                                      std::pair{Bton_Bloquear_frame2, Frame_bloqueo2}}) {
        auto *p = new Pulsable(imagenCubre);
        p->setEsperarDobleClic(true);
        connect(p, &Pulsable::Click, cubre, &QWidget::show);
        connect(p, &Pulsable::DblClick, cubre, &QWidget::hide);
    }
    return Frame_Monitor;
}

QWidget *Form_Admin_Win::construirDerecha()
{
    auto *columna = new QWidget(Frame_Principal);
    auto *capa = new QVBoxLayout(columna);
    capa->setContentsMargins(0, 0, 0, 0);

    Frame_Visualizar = grupo(QStringLiteral("Frame_Visualizar"), QStringLiteral("VISUALIZAR "),
                             columna);
    auto *vista = new QHBoxLayout(Frame_Visualizar);
    Combo1 = selectorCarrera(QStringLiteral("Combo1"), Frame_Visualizar);
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), Frame_Visualizar);
    vista->addWidget(Combo1);
    vista->addWidget(DTPicker1);
    capa->addWidget(Frame_Visualizar);
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { llenarGrilla(false); });
    connect(Combo1, &QComboBox::activated, this, [this] { llenarGrilla(true); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { llenarGrilla(false); });

    Frame_Carrera = grupo(QStringLiteral("Frame_Carrera"), QStringLiteral("CARRERA ACTUAL"),
                          columna);
    auto *g = new QGridLayout(Frame_Carrera);
    Combo_Carreras = selectorCarrera(QStringLiteral("Combo_Carreras"), Frame_Carrera);
    DTPicker2 = selectorFecha(QStringLiteral("DTPicker2"), Frame_Carrera);
    g->addWidget(Combo_Carreras, 0, 0);
    g->addWidget(DTPicker2, 0, 1);
    crearControlesCarrera(g, 1, Frame_Carrera);
    Command8 = new CommandButton(QStringLiteral("Command8"), QString(), Frame_Carrera);
    Command8->setToolTip(QStringLiteral("ANULAR BOLETO"));
    Bton_Procesar = new CommandButton(QStringLiteral("Bton_Procesar"), QString(), Frame_Carrera);
    Bton_Procesar->setToolTip(QStringLiteral("Premio del Caballo"));
    ponerDibujo(Command8, QStringLiteral("edit-delete"), QStyle::SP_TrashIcon);
    ponerDibujo(Bton_Procesar, QStringLiteral("starred"), QStyle::SP_DialogApplyButton);
    Bton_Salir = new CommandButton(QStringLiteral("Bton_Salir"), QStringLiteral("Salir"),
                                   Frame_Carrera);
    g->addWidget(Command8, 6, 0);
    g->addWidget(Bton_Procesar, 6, 1);
    g->addWidget(Bton_Salir, 7, 0, 1, 2);
    capa->addWidget(Frame_Carrera);
    capa->addStretch();

    connect(Bton_GuardarCambios, &QPushButton::clicked, this,
            &Form_Admin_Win::Bton_GuardarCambios_Click);
    connect(Bton_GuardarCambios2, &QPushButton::clicked, this,
            &Form_Admin_Win::Bton_GuardarCambios2_Click);
    connect(Bton_Salir, &QPushButton::clicked, this, &Form_Admin_Win::Bton_Salir_Click);
    connect(Command8, &QPushButton::clicked, this, &Form_Admin_Win::Command8_Click);
    connect(Bton_Procesar, &QPushButton::clicked, this, [this] {
        if (puedeActuar())
            Frame_Procesar->abrir(Combo_Carreras->currentText());
    });
    return columna;
}

QWidget *Form_Admin_Win::construirGeneral()
{
    Frame_General = new QWidget(SSTab1);
    Frame_General->setObjectName(QStringLiteral("Frame_General"));
    auto *capa = new QGridLayout(Frame_General);
    capa->addLayout(grilla::lineaCarreraActual(Frame_General, Label_caa), 0, 0, 1, 2);
    capa->addWidget(construirGrilla(), 1, 0);

    Frame_Iconos = cuadro(QStringLiteral("Frame_Iconos"), Frame_General);
    auto *iconos = new QVBoxLayout(Frame_Iconos);
    auto icono = [&](const char *nombre, const QString &tooltip, const QString &rotulo,
                     const char *tema, QStyle::StandardPixmap propio) {
        QLabel *i = imagen(QLatin1String(nombre), tooltip, QLatin1String(tema), propio,
                           Frame_Iconos, 32);
        iconos->addWidget(i);
        iconos->addWidget(etiqueta(QLatin1String(nombre) + QStringLiteral("_rotulo"), rotulo,
                                   Frame_Iconos));
        return i;
    };
    Image4 = icono("Image4", QStringLiteral("Enviar un Mensaje General"),
                   QStringLiteral("Mensajes"), "mail-message-new",
                   QStyle::SP_FileDialogDetailedView);
    Image11 = icono("Image11", QStringLiteral("Registrar Descarga"), QStringLiteral("Descargas"),
                    "document-send", QStyle::SP_ArrowForward);
    Image7 = icono("Image7", QStringLiteral("Abri y Cerra Carreras Express"),
                   QStringLiteral("Mini Control"), "view-restore",
                   QStyle::SP_TitleBarNormalButton);
    Image10 = icono("Image10", QStringLiteral("Eliminar Macuares"), QStringLiteral("Macuare"),
                    "edit-delete", QStyle::SP_TrashIcon);
    Image12 = icono("Image12", QStringLiteral("Control Simulcast"), QStringLiteral("Control S."),
                    "video-display", QStyle::SP_DesktopIcon);
    iconos->addStretch();
    capa->addWidget(Frame_Iconos, 1, 1);
    connect(new Pulsable(Image4), &Pulsable::Click, this, &Form_Admin_Win::Image4_Click);
    connect(new Pulsable(Image7), &Pulsable::Click, this, &Form_Admin_Win::Image7_Click);
    grilla::bordeAlPulsar(Image7);
    connect(new Pulsable(Image10), &Pulsable::Click, this, &Form_Admin_Win::Image10_Click);
    connect(new Pulsable(Image12), &Pulsable::Click, this, &Form_Admin_Win::Image12_Click);

    Label_hip = etiqueta(QStringLiteral("Label_hip"), QString(), Frame_General);
    Label_tecnico = etiqueta(QStringLiteral("Label_tecnico"), QStringLiteral("Técnico"),
                             Frame_General);
    capa->addWidget(Label_hip, 2, 0);
    capa->addWidget(Label_tecnico, 2, 1);

    // Pop-up frames over the tab, hidden at start.
    Frame_Procesar = new ganadores::Frame_Procesar(Frame_General);
    Frame_Procesar->hide();
    Frame_Descagas = cuadro(QStringLiteral("Frame_Descagas"), Frame_General);
    Frame_Descagas->setToolTip(QStringLiteral("DESCARGA POR LA VENDE PAGA"));
    Frame_Descagas->hide();
    Frame_Mensaje = static_cast<QFrame *>(construirMensajes(Frame_General));
    Frame_Mensaje->hide();
    return Frame_General;
}

QWidget *Form_Admin_Win::construirGrilla()
{
    Frame_Caballo = cuadro(QStringLiteral("Frame_Caballo"), Frame_General);
    auto *g = new QGridLayout(Frame_Caballo);
    g->setVerticalSpacing(1);
    Frame_OpcionTFCupo = cuadro(QStringLiteral("Frame_OpcionTFCupo"), Frame_Caballo);
    auto *cupos = new QVBoxLayout(Frame_OpcionTFCupo);
    cupos->setSpacing(1);
    cupos->setContentsMargins(1, 1, 1, 1);
    Combo2 = new QComboBox(Frame_Caballo);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    alEnfocar(
        Combo2,
        [this] {
            pintarFondo(Combo2, colores::AmarilloClaro);
            Combo2_GotFocus();
        },
        [this] { pintarFondo(Combo2, Qt::white); });
    connect(Combo2, &QComboBox::activated, this, &Form_Admin_Win::Combo2_Click);
    connect(Combo2, &QComboBox::editTextChanged, this, &Form_Admin_Win::Combo2_Change);
    g->addWidget(Combo2, 0, 4);

    for (int i = 0; i < Filas; ++i) {
        QLabel *numero = grilla::numeroCaballo(i, Frame_Caballo);
        QLabel *nombre = etiqueta(nombreEnArreglo("Label_caballos", i), QString(), Frame_Caballo);
        auto oculta = [&](const char *control) {
            auto *t = new TextBox(nombreEnArreglo(control, i), Frame_Caballo);
            t->hide();
            return t;
        };
        TextBox *id = oculta("Text_IdCaballo");
        TextBox *retirado = oculta("Text_retirado");
        TextBox *estado = oculta("Text_estado");
        auto *maximo = new TextBox(nombreEnArreglo("Text_maxventa", i), Frame_Caballo);
        maximo->setFixedWidth(twips(1095));
        QLabel *bloquear = imagen(nombreEnArreglo("Bton_Bloquear", i),
                                  QStringLiteral("Bloquear la venta del caballo"),
                                  QStringLiteral("changes-prevent"), QStyle::SP_BrowserStop,
                                  Frame_Caballo, 16);
        grilla::bordeAlPulsar(bloquear);
        QLabel *eti = grilla::bandaRetirado(i, Frame_Caballo, colores::Rojo);
        auto *cupo = new TextBox(nombreEnArreglo("Text_maxventaII", i), Frame_OpcionTFCupo);
        cupo->setFixedWidth(twips(1095));
        cupos->addWidget(cupo);

        g->addWidget(numero, i + 1, 0);
        g->addWidget(nombre, i + 1, 1);
        g->addWidget(maximo, i + 1, 2);
        g->addWidget(bloquear, i + 1, 3);
        g->addWidget(eti, i + 1, 1, 1, 3);
        Label_numero.append(numero);
        Label_caballos.append(nombre);
        Text_IdCaballo.append(id);
        Text_retirado.append(retirado);
        Text_estado.append(estado);
        Text_maxventa.append(maximo);
        Bton_Bloquear.append(bloquear);
        Text_ETI_RET.append(eti);
        Text_maxventaII.append(cupo);

        m_numeros.append(grilla::clicYDobleClic(
            numero, this, [this, i] { Label_numero_Click(i); },
            [this, i] { Label_numero_DblClick(i); }));
        m_bloqueos.append(grilla::clicYDobleClic(
            bloquear, this, [this, i] { Bton_Bloquear_Click(i); },
            [this, i] { Bton_Bloquear_DblClick(i); }));
        connect(retirado, &QLineEdit::textChanged, this, [this, i] { mostrarRetirado(i); });
        connect(estado, &QLineEdit::textChanged, this, [this, i] { mostrarEstado(i); });

        // Enter moves on to the next box, Backspace in an empty box back to the previous one.
        maximo->setFiltro(grilla::teclasColumna(&Text_maxventa, i, 15, &Solo_Numeros));
        cupo->setFiltro(grilla::teclasColumna(&Text_maxventaII, i, 13, &Solo_Numeros));
        grilla::resaltarAlEnfocar(maximo);
        grilla::resaltarAlEnfocar(cupo);
        connect(maximo, &TextBox::LostFocus, this, [this, i] { Text_maxventa_LostFocus(i); });
        connect(cupo, &TextBox::LostFocus, this, [this, i] { Text_maxventaII_LostFocus(i); });
    }
    g->addWidget(Frame_OpcionTFCupo, 1, 4, Filas, 1, Qt::AlignTop);

    Check_RetRemate = new QCheckBox(QStringLiteral("Retirar Para Remate"), Frame_Caballo);
    Check_RetRemate->setObjectName(QStringLiteral("Check_RetRemate"));
    Text_mv = new TextBox(QStringLiteral("Text_mv"), Frame_Caballo);
    Text_mv->setFixedWidth(twips(1095));
    Text_Cupo2 = new TextBox(QStringLiteral("Text_Cupo2"), Frame_Caballo);
    Text_Cupo2->setFixedWidth(twips(1095));
    g->addWidget(Check_RetRemate, Filas + 1, 0, 1, 2);
    g->addWidget(Text_mv, Filas + 1, 2);
    g->addWidget(Text_Cupo2, Filas + 1, 4);
    connect(Text_mv, &QLineEdit::returnPressed, this, &Form_Admin_Win::Text_mv_Enter);
    connect(Text_Cupo2, &QLineEdit::returnPressed, this, &Form_Admin_Win::Text_Cupo2_Enter);
    return Frame_Caballo;
}

QWidget *Form_Admin_Win::construirMensajes(QWidget *padre)
{
    QFrame *f = cuadro(QStringLiteral("Frame_Mensaje"), padre);
    pintarFondo(f, Qt::white);
    auto *g = new QGridLayout(f);
    g->addWidget(etiqueta(QStringLiteral("Label_Mensaje_Titulo"),
                          QStringLiteral("Mensaje General a las Taquillas y Gerentes"), f),
                 0, 0, 1, 2);
    Image5 = imagen(QStringLiteral("Image5"), QStringLiteral("Cerrar"),
                    QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, f, 16);
    g->addWidget(Image5, 0, 2);
    g->addWidget(etiqueta(QStringLiteral("Label_Plantillas"),
                          QStringLiteral("Seleccionar Platilla"), f),
                 1, 0);
    Combo_Plantillas = new QComboBox(f);
    Combo_Plantillas->setObjectName(QStringLiteral("Combo_Plantillas"));
    g->addWidget(Combo_Plantillas, 1, 1, 1, 2);
    Text_Mensaje = new TextBox(QStringLiteral("Text_Mensaje"), f);
    g->addWidget(Text_Mensaje, 2, 0, 1, 3);
    Check7 = new QCheckBox(QStringLiteral("Publicar a los Clentes"), f);
    Check7->setObjectName(QStringLiteral("Check7"));
    g->addWidget(Check7, 3, 0);
    Image6 = imagen(QStringLiteral("Image6"), QStringLiteral("Limpiar Mensaje"),
                    QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton, f);
    g->addWidget(Image6, 3, 1);
    Command15 = new CommandButton(QStringLiteral("Command15"), QStringLiteral("Enviar"), f);
    g->addWidget(Command15, 3, 2);

    connect(new Pulsable(Image5), &Pulsable::Click, f, &QWidget::hide);
    connect(new Pulsable(Image6), &Pulsable::Click, this, &Form_Admin_Win::Image6_Click);
    connect(Command15, &QPushButton::clicked, this, &Form_Admin_Win::Command15_Click);
    connect(Text_Mensaje, &QLineEdit::returnPressed, Command15,
            qOverload<>(&QWidget::setFocus));
    // No table of templates exists: the list stays empty.
    return f;
}

void Form_Admin_Win::Form_Load()
{
    Sesion &s = Sesion::actual();
    const bool actua = administracion::nivelActua(s.Sesion_nivel);
    // The level that only looks: the current-race panel is hidden and the action controls
    // disabled; the race view, the horse numbers' colours and the searches stay.
    Frame_Carrera->setVisible(actua);
    for (int i = 0; i < Filas; ++i) {
        Label_numero[i]->setEnabled(actua);
        Text_maxventa[i]->setEnabled(actua);
        Text_maxventaII[i]->setEnabled(actua);
        Bton_Bloquear[i]->setEnabled(actua);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Text_mv, Text_Cupo2, Check_RetRemate,
                                                       Frame_Iconos, Frame_Mensaje,
                                                       Tab_Condicionados->Boton_Aceptar,
                                                       Tab_Condicionados->Command20})
        w->setEnabled(actua);
    Frame_Tickets->permitirAcciones(actua);

    try {
        s.Abrir_Configuracion();
        s.Abrir_Grupos();
        s.Abrir_Hipodromos();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        const QDate fecha = rc[QStringLiteral("fecha")].aFecha();
        for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3, DTPicker_Descargas}) {
            const QSignalBlocker quieto(d);
            d->setDate(fecha);
        }
        const QString carrera = rc[QStringLiteral("carrera")].aTexto();
        Combo_Carreras->setEditText(carrera);
        Label_caa->setText(carrera);
        if (Combo1->currentText() == carrera)
            llenarGrilla(false);
        else
            Combo1->setEditText(carrera);
        Label_tecnico->setText(QStringLiteral("Técnico: ")
                               + rc[QStringLiteral("nu_tecnico")].aTexto());
        m_centrado->setStretch(0, s.Config_centrarform == 1 ? 1 : 0);
        const auto entero = [&rc](const char *c) { return int(rc[QLatin1String(c)].aEntero()); };
        pintar({entero("venta_ganadores"), entero("venta_remate"), entero("venta_macuare"),
                entero("venta_tf")});
        const bool cupos = entero("opcioncupowin") == 1;
        Frame_OpcionTFCupo->setVisible(cupos);
        Combo2->setVisible(cupos);
        Text_Cupo2->setVisible(cupos);

        auto &rh = s.rs_hipodromos;
        // The processing frame's racecourse buttons (listed racecourses, sales per
        // racecourse), or the configuration's racecourse by name.
        Frame_Procesar->cargarHipodromos();
        if (s.Config_modoventa == 0) {
            const qint64 id = rc[QStringLiteral("id_hipodromo")].aEntero();
            for (rh.moveFirst(); !rh.eof(); rh.moveNext()) {
                if (rh[QStringLiteral("id_hipodromo")].aEntero() == id) {
                    Label_hip->setText(rh[QStringLiteral("hipodromo")].aTexto());
                    break;
                }
            }
        }
        if (rh.recordCount() > 0)
            rh.moveFirst();
    } catch (const odbc::ErrorBD &) {
        // The screen shows what was set up so far.
    }
}

bool Form_Admin_Win::Form_Unload()
{
    // Leaving gives the main window back its refresh, toolbar and caption; the way to the
    // compact screen leaves them as they are.
    if (!m_aExpress)
        menu_principal::restaurar(menu_principal::Restaurar::Timer
                                  | menu_principal::Restaurar::Toolbar
                                  | menu_principal::Restaurar::Caption);
    return true;
}

void Form_Admin_Win::LIMPIAR()
{
    for (int i = 0; i < Filas; ++i) {
        Text_IdCaballo[i]->clear();
        Label_caballos[i]->clear();
        Text_retirado[i]->clear();
        Text_maxventa[i]->clear();
    }
}

bool Form_Admin_Win::hayCaballo(int i) const
{
    return !Label_caballos[i]->text().isEmpty();
}

void Form_Admin_Win::llenarGrilla(bool desdeLista)
{
    LIMPIAR();
    const int carrera = int(comandos::numeroInicial(Combo1->currentText()));
    try {
        const QList<administracion::CaballoTarjeta> caballos
            = administracion::caballosDeCarrera(servidor(), DTPicker1->date(), carrera, Filas);
        for (int i = 0; i < caballos.size(); ++i) {
            const administracion::CaballoTarjeta &c = caballos[i];
            Text_IdCaballo[i]->setText(QString::number(c.idCarrera));
            Label_caballos[i]->setText(c.caballo);
            Text_retirado[i]->setText(QString::number(c.retirado));
            Text_maxventa[i]->setText(regional::texto(c.apuestaMax));
            Text_estado[i]->setText(QString::number(c.estado));
        }
        MostrarCupoIndividualCH();
    } catch (const odbc::ErrorBD &) {
        if (desdeLista)
            Sesion::actual().Conectar_Servidor();
    }
}

void Form_Admin_Win::mostrarRetirado(int i)
{
    grilla::mostrarRetiro(Text_retirado[i], Text_ETI_RET[i]);
}

void Form_Admin_Win::mostrarEstado(int i)
{
    grilla::mostrarEstado(Text_estado[i], Label_numero[i]);
}

void Form_Admin_Win::sinAcceso()
{
    dialogos::MsgBox(administracion::textoSinAcceso(), Botones::Aceptar, QString(), Icono::Critico);
}

bool Form_Admin_Win::puedeActuar()
{
    if (administracion::nivelActua(nivel()))
        return true;
    sinAcceso();
    return false;
}

// "Abrir" and "Cerrar" of the current race.

void Form_Admin_Win::Bton_GuardarCambios_Click()
{
    cambiarCarrera(true);
}

void Form_Admin_Win::Bton_GuardarCambios2_Click()
{
    cambiarCarrera(false);
}

void Form_Admin_Win::cambiarCarrera(bool abrir)
{
    if (!puedeActuar())
        return;
    const int carrera = int(comandos::numeroInicial(Combo_Carreras->currentText()));
    const QDate fecha = DTPicker2->date();
    const Juegos juegos = marcados();
    CarreraActual operacion(servidor(), nivel());
    CarreraActual::Hecho hecho;
    try {
        if (abrir) {
            const CarreraActual::Tarjeta t = operacion.leerTarjeta(fecha, carrera);
            if (!t.hay) {
                dialogos::MsgBox(QStringLiteral("LA CARRERA NO TIENE CABALLOS EN LA FECHA "
                                                "SELECCIONADA"),
                                 Botones::Aceptar, QStringLiteral("VERIFIQUE EL PROCESO"),
                                 Icono::Critico);
                return;
            }
            hecho = taquilla::abrirPreguntando(operacion, fecha, carrera, juegos);
            if (hecho.resultado == CarreraActual::Resultado::Procesada)
                return;
        } else {
            hecho = operacion.cerrar(fecha, carrera, juegos);
        }
    } catch (const administracion::SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
        return;
    }
    // The lights show what was stored.
    pintar(hecho.interruptores);
    Combo1->setEditText(Combo_Carreras->currentText());
    Label_caa->setText(QString::number(carrera));
    if (hecho.hipodromo)
        Label_hip->setText(*hecho.hipodromo);
    try {
        Sesion::actual().Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The next reading brings it.
    }
    dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"), Botones::Aceptar,
                     TituloAdmin, Icono::Informacion);
}

// Horse state and withdrawal.

void Form_Admin_Win::Label_numero_Click(int i)
{
    retiro(i, true);
}

void Form_Admin_Win::Label_numero_DblClick(int i)
{
    retiro(i, false);
}

void Form_Admin_Win::retiro(int i, bool retirar)
{
    if (!puedeActuar())
        return;
    const bool retirado = Text_retirado[i]->text() == QLatin1String("1");
    if (retirado == retirar || Text_IdCaballo[i]->text().isEmpty())
        return;
    const CaballoRetiro c{DTPicker1->date(), int(comandos::numeroInicial(Combo1->currentText())),
                          Text_IdCaballo[i]->text().toLongLong(), i + 1};
    Retiros operacion(servidor(), nivel(), Sesion::actual().Sesion_usuario);
    try {
        const Retiros::Cuentas r = retirar ? operacion.retirar(c, Check_RetRemate->isChecked())
                                           : operacion.revertir(c);
        if (r.resultado == Retiros::Resultado::SinCaballo)
            return;
    } catch (const administracion::SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        // Nothing was written; the connection is opened again.
        Sesion::actual().Conectar_Servidor();
        return;
    }
    Text_retirado[i]->setText(retirar ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form_Admin_Win::Bton_Bloquear_Click(int i)
{
    fijarEstado(i, 1);
}

void Form_Admin_Win::Bton_Bloquear_DblClick(int i)
{
    fijarEstado(i, 0);
}

void Form_Admin_Win::fijarEstado(int i, int estado)
{
    if (!puedeActuar())
        return;
    if (Text_estado[i]->text() == QString::number(estado) || Text_IdCaballo[i]->text().isEmpty())
        return;
    const CaballoRetiro c{DTPicker1->date(), int(comandos::numeroInicial(Combo1->currentText())),
                          Text_IdCaballo[i]->text().toLongLong(), i + 1};
    try {
        if (!Retiros(servidor(), nivel(), Sesion::actual().Sesion_usuario).fijarEstado(c, estado))
            return;
    } catch (const administracion::SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        return;
    }
    Text_estado[i]->setText(QString::number(estado));
}

// Limits and quotas.

void Form_Admin_Win::Text_maxventa_LostFocus(int i)
{
    pintarFondo(Text_maxventa[i], Qt::white);
    // A limit that is no number, below 0 or too large is refused and nothing is written.
    const std::optional<Decimal> v = valorMasivo(Text_maxventa[i]->text());
    if (!v)
        return;
    conCupos([&](Cupos &c) {
        c.fijarMaximo(DTPicker1->date(), int(comandos::numeroInicial(Combo1->currentText())),
                      Text_IdCaballo[i]->text().toLongLong(), *v);
    });
}

bool Form_Admin_Win::actuar(const std::function<void()> &escritura)
{
    if (!puedeActuar())
        return false;
    try {
        escritura();
        return true;
    } catch (const administracion::SinPermiso &) {
        sinAcceso();
    } catch (const odbc::ErrorBD &) {
        // A failed write ends silently.
    }
    return false;
}

void Form_Admin_Win::conCupos(const std::function<void(taquilla::Cupos &)> &escritura)
{
    actuar([&] {
        Cupos c(servidor(), nivel());
        escritura(c);
    });
}

std::optional<Decimal> Form_Admin_Win::valorMasivo(const QString &texto)
{
    if (!puedeActuar())
        return std::nullopt;
    return taquilla::grilla::montoTecleado(texto, TituloAdmin);
}

void Form_Admin_Win::Text_mv_Enter()
{
    const QString t = Text_mv->text();
    const std::optional<Decimal> v = valorMasivo(t);
    if (!v)
        return;
    QList<qint64> ids;
    for (int i = 0; i < Filas && hayCaballo(i); ++i) {
        Text_maxventa[i]->setText(t);
        ids.append(Text_IdCaballo[i]->text().toLongLong());
    }
    conCupos([&](Cupos &c) {
        c.fijarMaximoTodos(DTPicker1->date(),
                           int(comandos::numeroInicial(Combo1->currentText())), ids,
                           *v);
    });
}

void Form_Admin_Win::Text_maxventaII_LostFocus(int i)
{
    pintarFondo(Text_maxventaII[i], Qt::white);
    const std::optional<Decimal> v = valorMasivo(Text_maxventaII[i]->text());
    if (!v)
        return;
    conCupos([&](Cupos &c) { c.fijarCupo(Combo2->currentText(), i + 1, *v); });
}

void Form_Admin_Win::Text_Cupo2_Enter()
{
    const QString t = Text_Cupo2->text();
    const std::optional<Decimal> v = valorMasivo(t);
    if (!v)
        return;
    for (int i = 0; i < Filas && hayCaballo(i); ++i)
        Text_maxventaII[i]->setText(t);
    conCupos([&](Cupos &c) { c.fijarCupoTodos(Combo2->currentText(), *v); });
}

void Form_Admin_Win::Combo2_GotFocus()
{
    // The codes of the centres that sell Ganadores.
    administracion::llenarCentros(Combo2, "grupo", true, false);
}

void Form_Admin_Win::MostrarCupoIndividualCH()
{
    mostrarCupos(true);
}

void Form_Admin_Win::Combo2_Click()
{
    mostrarCupos(true);
}

void Form_Admin_Win::Combo2_Change()
{
    mostrarCupos(false);
}

void Form_Admin_Win::mostrarCupos(bool vaciar)
{
    try {
        const auto cupos = Cupos(servidor(), nivel()).cuposDe(Combo2->currentText());
        if (vaciar) {
            for (TextBox *t : std::as_const(Text_maxventaII))
                t->clear();
        }
        if (!cupos)
            return;
        for (int i = 0; i < Filas; ++i) {
            if (hayCaballo(i))
                Text_maxventaII[i]->setText(regional::texto((*cupos)[size_t(i)]));
        }
    } catch (const odbc::ErrorBD &) {
    }
}

// Messages.

void Form_Admin_Win::Image4_Click()
{
    Frame_Mensaje->setGeometry(twips(240), twips(2040), twips(8415), twips(3735));
    dentroDelContenedor(Frame_Mensaje);
    Frame_Mensaje->show();
    Frame_Mensaje->raise();
    auto &rc = Sesion::actual().rs_configuracion;
    Text_Mensaje->setText(rc.abierto() && !rc.eof() ? rc[QStringLiteral("mensajetaq")].aTexto()
                                                    : QString());
}

void Form_Admin_Win::Command15_Click()
{
    if (actuar([this] {
            MensajesAdmin(servidor(), nivel()).enviar(Text_Mensaje->text(), Check7->isChecked());
            Sesion::actual().Abrir_Configuracion();
        }))
        Frame_Mensaje->hide();
}

void Form_Admin_Win::Image6_Click()
{
    if (!actuar([this] {
            Text_Mensaje->clear();
            MensajesAdmin(servidor(), nivel()).limpiar();
            Sesion::actual().Abrir_Configuracion();
        }))
        return;
    dialogos::MsgBox(QStringLiteral("Mensaje Borrado"), Botones::Aceptar,
                     QStringLiteral("Los cambios se han realizado con exito"), Icono::Informacion);
}

// Cancellations by code.

void Form_Admin_Win::Command8_Click()
{
    // A Ganadores ticket of any centre; the master code of this place is the second one.
    anularInteractivo(ReglasAnulacion::administracion(administracion::nivelesQueActuan(),
                                                      codigo_maestro::Codigo::Segundo),
                      {.confirmar = true});
}

void Form_Admin_Win::Image10_Click()
{
    anularMacuareInteractivo();
}

// Other screens and leaving.

void Form_Admin_Win::Image7_Click()
{
    if (!puedeActuar())
        return;
    m_aExpress = true;
    Unload();
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual()) {
        m->setWindowTitle(QString());
        QWidget *v = m->window();
        v->showNormal();
        v->resize(twips(4000), twips(3200));
    }
    pantallas::mostrar(QStringLiteral("Form_Admin_Express"));
}

void Form_Admin_Win::Image12_Click()
{
    if (!puedeActuar())
        return;
    pantallas::mostrar(QStringLiteral("Form_CerraroAbrir"));
}

void Form_Admin_Win::Bton_Salir_Click()
{
    Unload();
}

} // namespace ganadores
