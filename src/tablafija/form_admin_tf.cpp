#include "tablafija/form_admin_tf.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/codigo_maestro.h"
#include "core/comandos.h"
#include "core/impresion.h"
#include "core/lectura_numeros.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "tablafija/reimpresion_tf.h"
#include "taquilla/admin_carreras.h"
#include "taquilla/anulacion.h"
#include "taquilla/buscar_boletos.h"
#include "taquilla/abrir_carrera.h"
#include "taquilla/consultas.h"
#include "taquilla/cupos.h"
#include "taquilla/frame_tickets.h"
#include "taquilla/grilla_caballos.h"
#include "taquilla/mensajes_admin.h"
#include "taquilla/monitor_admin.h"
#include "taquilla/retiros.h"
#include "taquilla/selectores.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tablafija {

namespace {

using dialogos::Botones;
using dialogos::Icono;
using taquilla::Juego;
using taquilla::administracion::SinPermiso;
namespace grilla = taquilla::grilla;
using taquilla::grilla::imagen;

const QString TituloConfiguracion = QStringLiteral("Configuración del Sistema");
const QString TituloSistema = QStringLiteral("ADMINISTRACION DEL SISTEMA");
const QString TituloTF = QStringLiteral("TABLA FIJA");
const QColor GrisClaro(224, 224, 224);
constexpr int MaxMensaje = 400;
// The quota boxes of horses 1 to 14 are stored; the sale has no quota beyond.
constexpr int FilasCupo = 14;

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

const QString &nivel()
{
    return Sesion::actual().Sesion_nivel;
}

void intenteNuevamente()
{
    dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                     QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
}

int numeroDe(const QString &texto)
{
    return int(comandos::numeroInicial(texto));
}

} // namespace

Form_Admin_TF::Form_Admin_TF(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Admin_TF"));
    setWindowTitle(QStringLiteral("ADMINISTRACION DE CARRERAS"));
    setHijoMdi(true);
    for (int i = 0; i < Filas; ++i) {
        m_precioTecleado.append(false);
        m_cupoTecleado.append(false);
    }
    construir();
}

Form_Admin_TF::~Form_Admin_TF() = default;

void Form_Admin_TF::construir()
{
    Frame_Principal = grilla::marcoPrincipal(this, m_centrado);
    auto *filas = new QHBoxLayout(Frame_Principal);
    filas->addWidget(construirMonitor());
    SSTab1 = new QTabWidget(Frame_Principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    filas->addWidget(SSTab1, 1);
    filas->addWidget(construirDerecha());
    SSTab1->addTab(construirGeneral(), QStringLiteral("GENERAL"));
    // The ticket search with the row tools and the reprint.
    auto *tickets = new QWidget(SSTab1);
    auto *capa = new QVBoxLayout(tickets);
    Frame4 = marcoNombrado(QStringLiteral("Frame4"), tickets);
    capa->addWidget(Frame4);
    auto *capa4 = new QVBoxLayout(Frame4);
    capa4->setContentsMargins(0, 0, 0, 0);
    Frame_botones2 = marcoNombrado(QStringLiteral("Frame_botones2"), Frame4);
    capa4->addWidget(Frame_botones2);
    Frame_Tickets = new taquilla::Frame_Tickets(Frame4, Frame_botones2, DTPicker1,
                                                taquilla::OpcionesTickets::tablaFija());
    capa4->addWidget(Frame_Tickets, 1);
    Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Reimprimir"),
                                 Frame_Tickets);
    Command2->setToolTip(QStringLiteral("Reimprimir un boleto"));
    ponerDibujo(Command2, QStringLiteral("document-print"), QStyle::SP_DialogSaveButton);
    Frame_Tickets->agregarHerramienta(Command2);
    connect(Command2, &QPushButton::clicked, this, &Form_Admin_TF::Command2_Click);
    SSTab1->addTab(tickets, QStringLiteral("TICKETS"));

    Panel_Monitor = new taquilla::Monitor_Admin(
        this,
        {.panel = Frame3,
         .columna = qobject_cast<QVBoxLayout *>(Frame2->layout()),
         .Listado = Listado,
         .List_total = List_total,
         .list_resume_diario = list_resume_diario,
         .carreraBoton = Combo1,
         .carreraReloj = Combo_Carreras,
         .fechaCarrera = DTPicker1,
         .fechaDia = DTPicker1,
         .fechaActual = DTPicker2,
         .Label_caa = Label_caa,
         .Label_tecnico = Label_tecnico,
         .alListar = [this](int carrera, const taquilla::VentaCarrera &v,
                            bool delReloj) { mostrarRiesgo(carrera, v, delReloj); },
         .alLeerConfiguracion = [this] { seguirCarreraActual(); }},
        Juego::TablaFija);
}

QWidget *Form_Admin_TF::construirMonitor()
{
    // The live monitor of the race's and the day's sales; its own controls come with it.
    Frame2 = marcoNombrado(QStringLiteral("Frame2"), Frame_Principal);
    Frame2->setFixedWidth(twips(3255));
    auto *capa = new QVBoxLayout(Frame2);
    capa->setContentsMargins(4, 4, 4, 4);
    Frame3 = nombrado<QGroupBox>(QStringLiteral("Frame3"), QStringLiteral("VENTA DE LAS CARRERA"),
                                 Frame2);
    pintarFondo(Frame3, Qt::white);
    capa->addWidget(Frame3, 1);
    auto *g = new QGridLayout(Frame3);
    g->setContentsMargins(4, 4, 4, 4);
    const auto lista = [this](const char *nombre) {
        auto *l = new QListWidget(Frame3);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    Listado = lista("Listado");
    List_total = lista("List_total");
    List_total->setMaximumHeight(twips(900));
    list_resume_diario = lista("list_resume_diario");
    list_resume_diario->setMaximumHeight(twips(1095));
    g->addWidget(Listado, 1, 0);
    g->addWidget(List_total, 2, 0);
    g->addWidget(list_resume_diario, 3, 0);
    return Frame2;
}

QWidget *Form_Admin_TF::construirDerecha()
{
    auto *columna = new QWidget(Frame_Principal);
    auto *capa = new QVBoxLayout(columna);
    capa->setContentsMargins(0, 0, 0, 0);

    Frame7 = nombrado<QGroupBox>(QStringLiteral("Frame7"), QStringLiteral("VISUALIZAR "), columna);
    auto *vista = new QGridLayout(Frame7);
    Combo1 = taquilla::selectorCarreras(QStringLiteral("Combo1"), Frame7, false);
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), Frame7);
    vista->addWidget(etiquetaNombrada(QStringLiteral("Label_Combo1"), QStringLiteral("CARRERA"),
                                      Frame7),
                     0, 0);
    vista->addWidget(etiquetaNombrada(QStringLiteral("Label_DTPicker1"), QStringLiteral("FECHA"),
                                      Frame7),
                     0, 1);
    vista->addWidget(Combo1, 1, 0);
    vista->addWidget(DTPicker1, 1, 1);
    capa->addWidget(Frame7);
    connect(Combo1, &QComboBox::editTextChanged, this, &Form_Admin_TF::Cargar_CaballosTF);
    connect(Combo1, &QComboBox::activated, this, &Form_Admin_TF::Cargar_CaballosTF);
    connect(DTPicker1, &QDateEdit::dateChanged, this, &Form_Admin_TF::Cargar_CaballosTF);

    Frame_Carrera = nombrado<QGroupBox>(QStringLiteral("Frame_Carrera"),
                                        QStringLiteral("CARRERA ACTUAL"), columna);
    auto *g = new QGridLayout(Frame_Carrera);
    Combo_Carreras = taquilla::selectorCarreras(QStringLiteral("Combo_Carreras"), Frame_Carrera,
                                                false);
    DTPicker2 = selectorFecha(QStringLiteral("DTPicker2"), Frame_Carrera);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Combo_Carreras"),
                                  QStringLiteral("CARRERA"), Frame_Carrera),
                 0, 0);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_DTPicker2"), QStringLiteral("FECHA"),
                                  Frame_Carrera),
                 0, 1);
    g->addWidget(Combo_Carreras, 1, 0);
    g->addWidget(DTPicker2, 1, 1);
    Bton_GuardarCambios = new CommandButton(QStringLiteral("Bton_GuardarCambios"),
                                            QStringLiteral("SI"), Frame_Carrera);
    Bton_GuardarCambios2 = new CommandButton(QStringLiteral("Bton_GuardarCambios2"),
                                             QStringLiteral("NO"), Frame_Carrera);
    g->addWidget(Bton_GuardarCambios, 2, 0);
    g->addWidget(Bton_GuardarCambios2, 2, 1);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Mostrar"), QStringLiteral("MOSTRAR"),
                                  Frame_Carrera),
                 3, 0);
    Combo_Mostrar = nombrado<QComboBox>(QStringLiteral("Combo_Mostrar"), Frame_Carrera);
    Combo_Mostrar->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    g->addWidget(Combo_Mostrar, 3, 1);
    Bton_Procesar = new CommandButton(QStringLiteral("Bton_Procesar"), QString(), Frame_Carrera);
    Bton_Procesar->setToolTip(QStringLiteral("PROCESAR CARRERAS"));
    ponerDibujo(Bton_Procesar, QStringLiteral("starred"), QStyle::SP_DialogApplyButton);
    Command8 = new CommandButton(QStringLiteral("Command8"), QString(), Frame_Carrera);
    Command8->setToolTip(QStringLiteral("ANULAR BOLETO"));
    ponerDibujo(Command8, QStringLiteral("edit-delete"), QStyle::SP_TrashIcon);
    g->addWidget(Bton_Procesar, 4, 0);
    g->addWidget(Command8, 4, 1);
    Bton_Salir = new CommandButton(QStringLiteral("Bton_Salir"), QStringLiteral("Salir"),
                                   Frame_Carrera);
    Bton_Salir->setToolTip(QStringLiteral("SALIR"));
    g->addWidget(Bton_Salir, 5, 0, 1, 2);
    capa->addWidget(Frame_Carrera);
    capa->addStretch();

    connect(Combo_Carreras, &QComboBox::activated, this, &Form_Admin_TF::Combo_Carreras_Click);
    connect(Combo_Mostrar, &QComboBox::activated, this, &Form_Admin_TF::Combo_Mostrar_Click);
    connect(Bton_GuardarCambios, &QPushButton::clicked, this,
            &Form_Admin_TF::Bton_GuardarCambios_Click);
    connect(Bton_GuardarCambios2, &QPushButton::clicked, this,
            &Form_Admin_TF::Bton_GuardarCambios2_Click);
    connect(Bton_Procesar, &QPushButton::clicked, this, &Form_Admin_TF::Bton_Procesar_Click);
    connect(Bton_Salir, &QPushButton::clicked, this, &Form_Admin_TF::Bton_Salir_Click);
    connect(Command8, &QPushButton::clicked, this, &Form_Admin_TF::Command8_Click);
    return columna;
}

QWidget *Form_Admin_TF::construirGeneral()
{
    Frame_CAB = new QWidget(SSTab1);
    Frame_CAB->setObjectName(QStringLiteral("Frame_CAB"));
    auto *capa = new QVBoxLayout(Frame_CAB);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(grilla::lineaCarreraActual(Frame_CAB, Label_caa), 1);
    Image4 = imagen(QStringLiteral("Image4"), QStringLiteral("Enviar un Mensaje General"),
                    QStringLiteral("mail-message-new"), QStyle::SP_FileDialogDetailedView,
                    Frame_CAB);
    arriba->addWidget(Image4);
    capa->addLayout(arriba);
    connect(new Pulsable(Image4), &Pulsable::Click, this, &Form_Admin_TF::Image4_Click);
    capa->addWidget(construirGrilla(Frame_CAB));
    Label_tecnico = etiquetaNombrada(QStringLiteral("Label_tecnico"), QStringLiteral("Técnico: "),
                                     Frame_CAB);
    capa->addWidget(Label_tecnico);
    capa->addStretch();

    Frame_Procesar = static_cast<QFrame *>(construirProcesar(Frame_CAB));
    Frame_Procesar->hide();
    Frame_Mensaje = static_cast<QFrame *>(construirMensajes(Frame_CAB));
    Frame_Mensaje->hide();
    return Frame_CAB;
}

QWidget *Form_Admin_TF::construirMensajes(QWidget *padre)
{
    auto *f = nombrado<QGroupBox>(QStringLiteral("Frame_Mensaje"),
                                  QStringLiteral("Mensaje General a las Taquillas y Gerentes"),
                                  padre);
    pintarFondo(f, Qt::white);
    auto *g = new QGridLayout(f);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label4"),
                                  QStringLiteral("Mensaje General a las Taquillas y Gerentes"), f),
                 0, 0, 1, 2);
    Image5 = imagen(QStringLiteral("Image5"), QStringLiteral("Cerrar"),
                    QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, f, 16);
    g->addWidget(Image5, 0, 2);
    Text_Mensaje = new QPlainTextEdit(f);
    Text_Mensaje->setObjectName(QStringLiteral("Text_Mensaje"));
    Text_Mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette rojo = Text_Mensaje->palette();
    rojo.setColor(QPalette::Text, colores::Rojo);
    Text_Mensaje->setPalette(rojo);
    g->addWidget(Text_Mensaje, 1, 0, 1, 3);
    Image6 = imagen(QStringLiteral("Image6"), QStringLiteral("Limpiar Mensaje"),
                    QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton, f);
    g->addWidget(Image6, 2, 1);
    Command15 = new CommandButton(QStringLiteral("Command15"), QStringLiteral("Enviar"), f);
    g->addWidget(Command15, 2, 2);
    g->setColumnStretch(0, 1);

    // The message takes at most 400 characters.
    connect(Text_Mensaje, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Text_Mensaje->toPlainText();
        if (t.size() > MaxMensaje) {
            Text_Mensaje->setPlainText(t.left(MaxMensaje));
            Text_Mensaje->moveCursor(QTextCursor::End);
        }
    });
    connect(new Pulsable(Image5), &Pulsable::Click, this, &Form_Admin_TF::Image5_Click);
    connect(new Pulsable(Image6), &Pulsable::Click, this, &Form_Admin_TF::Image6_Click);
    connect(Command15, &QPushButton::clicked, this, &Form_Admin_TF::Command15_Click);
    return f;
}

QWidget *Form_Admin_TF::construirGrilla(QWidget *padre)
{
    Frame_Caballo = marcoNombrado(QStringLiteral("Frame_Caballo"), padre);
    auto *g = new QGridLayout(Frame_Caballo);
    g->setVerticalSpacing(1);
    const auto cabecera = [&](const char *nombre, const QString &texto, int columna) {
        g->addWidget(etiquetaNombrada(QLatin1String(nombre), texto, Frame_Caballo), 0, columna);
    };
    cabecera("Label_cab_numero", QStringLiteral("Nº"), 0);
    cabecera("Label_cab_caballo", QStringLiteral("CABALLO"), 1);
    cabecera("Label_cab_riesgo", QStringLiteral("RIESGO"), 2);
    cabecera("Label_cab_valor", QStringLiteral("VALOR"), 3);
    Text_mv = new TextBox(QStringLiteral("Text_mv"), Frame_Caballo);
    Text_mv->setFixedWidth(twips(1095));
    pintarFondo(Text_mv, colores::Gris);
    // It heads the maximum column and says so: what is typed there becomes every horse's.
    Text_mv->setPlaceholderText(QStringLiteral("MÁXIMO"));
    Text_mv->setToolTip(QStringLiteral("Máximo de tablas de todos los caballos (Enter)"));
    g->addWidget(Text_mv, 0, 4);
    connect(Text_mv, &QLineEdit::returnPressed, this, &Form_Admin_TF::Text_mv_Enter);

    // The quota column lies over the maximum column while it is shown.
    Frame_OpcionTFCupo = marcoNombrado(QStringLiteral("Frame_OpcionTFCupo"), Frame_Caballo);
    pintarFondo(Frame_OpcionTFCupo, Qt::white);
    auto *cupos = new QVBoxLayout(Frame_OpcionTFCupo);
    cupos->setSpacing(1);
    cupos->setContentsMargins(0, 0, 0, 0);
    cupos->addWidget(etiquetaNombrada(QStringLiteral("Label_cupo"), QStringLiteral("CUPO"),
                                      Frame_OpcionTFCupo));

    for (int i = 0; i < Filas; ++i) {
        QLabel *numero = grilla::numeroCaballo(i, Frame_Caballo);
        QLabel *nombre = etiquetaNombrada(nombreEnArreglo("Label_caballos", i), QString(),
                                          Frame_Caballo);
        nombre->setMinimumWidth(twips(2400));
        QLabel *riesgo = etiquetaNombrada(nombreEnArreglo("Label_riesgo", i), QString(),
                                          Frame_Caballo);
        riesgo->setMinimumWidth(twips(1000));
        auto *valor = new TextBox(nombreEnArreglo("Text_valor_tf", i), Frame_Caballo);
        valor->setFixedWidth(twips(1095));
        auto *maximo = new TextBox(nombreEnArreglo("Text_maxventa", i), Frame_Caballo);
        maximo->setFixedWidth(twips(1095));
        QLabel *bloquear = imagen(nombreEnArreglo("Bton_Bloquear", i),
                                  QStringLiteral("Bloquear la venta del caballo"),
                                  QStringLiteral("changes-prevent"), QStyle::SP_BrowserStop,
                                  Frame_Caballo, 16);
        grilla::bordeAlPulsar(bloquear);
        QLabel *eti = grilla::bandaRetirado(i, Frame_Caballo, colores::RojoOscuro);
        // The row's hidden boxes: its race-card id, withdrawal mark and sale state.
        QList<TextBox *> ocultas;
        for (const char *control : {"Text_IdCaballo", "Text_retirado", "Text_estado"}) {
            ocultas << new TextBox(nombreEnArreglo(control, i), Frame_Caballo);
            ocultas.back()->hide();
        }
        // The quota of horse i + 1 at the centre chosen in "HÍPICO"; horses 15 to 18 have
        // none, so their boxes take nothing.
        auto *cupo = new TextBox(nombreEnArreglo("Text_maxventaII", i), Frame_OpcionTFCupo);
        cupo->setFixedWidth(twips(1095));
        cupo->setReadOnly(i >= FilasCupo);
        cupos->addWidget(cupo);

        int columna = 0;
        for (QWidget *w : std::initializer_list<QWidget *>{numero, nombre, riesgo, valor,
                                                           maximo, bloquear})
            g->addWidget(w, i + 1, columna++);
        g->addWidget(eti, i + 1, 1, 1, 3);
        Label_numero << numero;
        Label_caballos << nombre;
        Label_riesgo << riesgo;
        Text_valor_tf << valor;
        Text_maxventa << maximo;
        Bton_Bloquear << bloquear;
        Text_ETI_RET << eti;
        Text_IdCaballo << ocultas[0];
        Text_retirado << ocultas[1];
        Text_estado << ocultas[2];
        Text_maxventaII << cupo;

        m_numeros << grilla::clicYDobleClic(
            numero, this, [this, i] { Label_numero_Click(i); },
            [this, i] { Label_numero_DblClick(i); });
        m_bloqueos << grilla::clicYDobleClic(
            bloquear, this, [this, i] { Bton_Bloquear_Click(i); },
            [this, i] { Bton_Bloquear_DblClick(i); });
        connect(ocultas[1], &QLineEdit::textChanged, this, [this, i] {
            if (grilla::mostrarRetiro(Text_retirado[i], Text_ETI_RET[i]))
                Text_valor_tf[i]->setText(QStringLiteral("0"));
        });
        connect(ocultas[2], &QLineEdit::textChanged, this,
                [this, i] { grilla::mostrarEstado(Text_estado[i], Label_numero[i]); });

        valor->setFiltro(
            grilla::teclasColumna(&Text_valor_tf, i, Filas - 1, &Solo_NumerosSigno));
        maximo->setFiltro(grilla::teclasColumna(&Text_maxventa, i, Filas - 1, &Solo_Numeros));
        grilla::resaltarAlEnfocar(valor);
        grilla::resaltarAlEnfocar(maximo);
        connect(valor, &QLineEdit::textChanged, this, [this] { recalcularTotal(); });
        connect(valor, &QLineEdit::textEdited, this, [this, i] {
            m_precioTecleado[i] = true;
            const std::optional<Decimal> total = recalcularTotal();
            if (total && m_config.premioAutomatico)
                mostrarPremio(premioDePrecios(*total, m_config.porcentaje));
        });
        connect(valor, &TextBox::LostFocus, this, [this, i] { Text_valor_tf_LostFocus(i); });
        connect(maximo, &TextBox::LostFocus, this, [this, i] { Text_maxventa_LostFocus(i); });
        cupo->setFiltro(grilla::teclasColumna(&Text_maxventaII, i, Filas - 1, &Solo_Numeros));
        grilla::resaltarAlEnfocar(cupo);
        connect(cupo, &QLineEdit::textEdited, this, [this, i] { m_cupoTecleado[i] = true; });
        connect(cupo, &TextBox::LostFocus, this, [this, i] { Text_maxventaII_LostFocus(i); });
    }
    cupos->addStretch();
    g->addWidget(Frame_OpcionTFCupo, 0, 4, Filas + 1, 1, Qt::AlignTop);
    Frame_OpcionTFCupo->hide();

    Text_Total = new TextBox(QStringLiteral("Text_Total"), Frame_Caballo);
    Text_Total->setReadOnly(true);
    Text_Total->setFixedWidth(twips(1095));
    Text_apagar = new TextBox(QStringLiteral("Text_apagar"), Frame_Caballo);
    Text_apagar->setFixedWidth(twips(1095));
    Text_apagar->setText(QStringLiteral("0"));
    Text_Cupo2 = new TextBox(QStringLiteral("Text_Cupo2"), Frame_Caballo);
    Text_Cupo2->setFixedWidth(twips(1095));
    pintarFondo(Text_Cupo2, colores::Gris);
    Text_Cupo2->hide();
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Total"), QStringLiteral("TOTAL"),
                                  Frame_Caballo),
                 Filas + 1, 2, Qt::AlignRight);
    g->addWidget(Text_Total, Filas + 1, 3);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_apagar"), QStringLiteral("A PAGAR"),
                                  Frame_Caballo),
                 Filas + 2, 2, Qt::AlignRight);
    g->addWidget(Text_apagar, Filas + 2, 3);
    g->addWidget(Text_Cupo2, Filas + 1, 4);
    Label_hipico = etiquetaNombrada(QStringLiteral("Label_hipico"), QStringLiteral("HÍPICO"),
                                    Frame_Caballo);
    Combo11 = nombrado<QComboBox>(QStringLiteral("Combo11"), Frame_Caballo);
    g->addWidget(Label_hipico, Filas + 2, 0, 1, 2, Qt::AlignRight);
    g->addWidget(Combo11, Filas + 2, 4, 1, 2);
    Label_hipico->hide();
    Combo11->hide();

    connect(Text_Cupo2, &QLineEdit::returnPressed, this, &Form_Admin_TF::Text_Cupo2_Enter);
    connect(Combo11, &QComboBox::activated, this, &Form_Admin_TF::Combo11_Click);
    alEnfocar(Combo11, [this] { Combo11_GotFocus(); });
    connect(Text_apagar, &QLineEdit::textEdited, this, [this] { m_premioTecleado = true; });
    connect(Text_apagar, &QLineEdit::returnPressed, this, &Form_Admin_TF::Text_apagar_LostFocus);
    connect(Text_apagar, &TextBox::LostFocus, this, &Form_Admin_TF::Text_apagar_LostFocus);
    return Frame_Caballo;
}

QWidget *Form_Admin_TF::construirProcesar(QWidget *padre)
{
    QFrame *f = marcoNombrado(QStringLiteral("Frame_Procesar"), padre);
    f->setFrameShape(QFrame::Box);
    pintarFondo(f, Qt::white);
    auto *g = new QGridLayout(f);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Procesar_Titulo"),
                                  QStringLiteral("Premio del Caballo"), f),
                 0, 0, 1, 3);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Combo6"), QStringLiteral("Carrera"), f),
                 1, 0);
    Combo6 = taquilla::selectorCarreras(QStringLiteral("Combo6"), f, true);
    g->addWidget(Combo6, 1, 1, 1, 2);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label_Text_datos"), QStringLiteral("Caballo"),
                                  f),
                 2, 0);
    for (int i = 0; i < 2; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos", i), f);
        t->setFixedWidth(twips(900));
        g->addWidget(t, 2, 1 + i);
        Text_datos.append(t);
    }
    Boton_procesar = new CommandButton(QStringLiteral("Boton_procesar"),
                                       QStringLiteral("Procesar"), f);
    Command12 = new CommandButton(QStringLiteral("Command12"), QStringLiteral("Salir"), f);
    g->addWidget(Boton_procesar, 3, 1);
    g->addWidget(Command12, 3, 2);
    g->setRowStretch(4, 1);

    // Enter goes from the winner to the second winner, then to "Procesar"; Backspace in the
    // empty second box goes back.
    Text_datos[0]->setFiltro([this](int tecla) {
        if (tecla == 13)
            Text_datos[1]->setFocus();
        return tecla;
    });
    Text_datos[1]->setFiltro([this](int tecla) {
        if (tecla == 13)
            Boton_procesar->setFocus();
        else if (tecla == 8 && Text_datos[1]->text().isEmpty())
            Text_datos[0]->setFocus();
        return tecla;
    });
    connect(Boton_procesar, &QPushButton::clicked, this, &Form_Admin_TF::Boton_procesar_Click);
    connect(Command12, &QPushButton::clicked, this, &Form_Admin_TF::Command12_Click);
    return f;
}

// Opening and closing.

void Form_Admin_TF::Form_Load()
{
    Sesion &s = Sesion::actual();
    m_centrado->setStretch(0, s.Config_centrarform == 1 ? 1 : 0);
    try {
        m_config = leerConfigAdminTF(servidor());
        for (QDateEdit *d : {DTPicker1, DTPicker2}) {
            const QSignalBlocker quieto(d);
            d->setDate(m_config.fecha);
        }
        const QString carrera = QString::number(m_config.carrera);
        Combo_Carreras->setEditText(carrera);
        if (Combo1->currentText() == carrera)
            Cargar_CaballosTF();
        else
            Combo1->setEditText(carrera);
        // After the grid: opening shows the stored prize and stores nothing.
        mostrarPremio(m_config.premio);
        Label_caa->setText(carrera);
        Label_tecnico->setText(QStringLiteral("Técnico: ") + m_config.tecnico);
        if (m_config.ventaAbierta)
            pintarFondo(Bton_GuardarCambios, colores::Verde);
        else
            pintarFondo(Bton_GuardarCambios2, colores::RojoOscuro);
        Frame_OpcionTFCupo->setVisible(m_config.cupos);
        Text_Cupo2->setVisible(m_config.cupos);
        Combo11->setVisible(m_config.cupos);
        Label_hipico->setVisible(m_config.cupos);
        Combo_Mostrar->setCurrentIndex(m_config.mostrar ? 0 : 1);
        // The sales of the current race from the first moment, not from the first refresh.
        Panel_Monitor->Timer1_Timer();
    } catch (const odbc::ErrorBD &) {
        // What was set so far stays; the connection is opened again.
        s.Conectar_Servidor();
    }
}

// The frame "CARRERA ACTUAL" follows the current race and its sale when they change
// elsewhere (another administration, the Winners race administration): a race chosen here
// and not yet opened or closed stays while the current race stays.
void Form_Admin_TF::seguirCarreraActual()
{
    const auto &rc = Sesion::actual().rs_configuracion;
    if (!rc.abierto() || rc.eof())
        return;
    const int carrera = int(rc[QStringLiteral("carrera")].aEntero());
    const QDate fecha = rc[QStringLiteral("fecha")].aFecha();
    const bool abierta = rc[QStringLiteral("venta_tf")].aEntero() == 1;
    if (carrera != m_config.carrera || fecha != m_config.fecha) {
        Combo_Carreras->setEditText(QString::number(carrera));
        const QSignalBlocker quieto(DTPicker2);
        DTPicker2->setDate(fecha);
    }
    if (carrera != m_config.carrera || fecha != m_config.fecha || abierta != m_config.ventaAbierta)
        pintarVenta(abierta);
    m_config.carrera = carrera;
    m_config.fecha = fecha;
    m_config.ventaAbierta = abierta;
}

bool Form_Admin_TF::Form_Unload()
{
    menu_principal::restaurar(menu_principal::Restaurar::Timer
                              | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}

void Form_Admin_TF::Bton_Salir_Click()
{
    Unload();
}

// The horse grid.

void Form_Admin_TF::LIMPIAR()
{
    // The sale state and its colour stay as they are.
    for (const QList<TextBox *> *columna :
         {&Text_IdCaballo, &Text_retirado, &Text_maxventa, &Text_maxventaII, &Text_valor_tf}) {
        for (TextBox *t : *columna)
            t->clear();
    }
    for (const QList<QLabel *> *columna : {&Label_caballos, &Label_riesgo}) {
        for (QLabel *l : *columna)
            l->clear();
    }
    m_precioTecleado.fill(false);
    m_cupoTecleado.fill(false);
}

int Form_Admin_TF::carreraVista() const
{
    return numeroDe(Combo1->currentText());
}

bool Form_Admin_TF::hayCaballo(int i) const
{
    return !Label_caballos[i]->text().isEmpty() && !Text_IdCaballo[i]->text().isEmpty();
}

bool Form_Admin_TF::retirado(int i) const
{
    return Text_retirado[i]->text().trimmed() == QLatin1String("1");
}

void Form_Admin_TF::Cargar_CaballosTF()
{
    LIMPIAR();
    try {
        const auto caballos = taquilla::administracion::caballosDeCarrera(
            servidor(), DTPicker1->date(), carreraVista(), Juego::TablaFija, Filas);
        for (int i = 0; i < caballos.size(); ++i) {
            const auto &c = caballos[i];
            Text_valor_tf[i]->setText(regional::texto(c.valor));
            Text_IdCaballo[i]->setText(QString::number(c.idCarrera));
            Label_caballos[i]->setText(c.caballo);
            Text_retirado[i]->setText(QString::number(c.retirado));
            Text_maxventa[i]->setText(regional::texto(c.apuestaMax));
            Text_estado[i]->setText(QString::number(c.estado));
        }
    } catch (const odbc::ErrorBD &) {
        // The load ends silently; what was filled stays.
    }
}

// Prices and prize.

namespace {

// A price or prize as typed: money, never below 0, within what its column keeps. A number
// that is not such an amount is refused with a message naming the box (*avisado then says
// so) and nothing is written; a text that is no number is left to the caller, as before.
std::optional<Decimal> montoDeCaja(const QString &texto, const QString &etiqueta,
                                   bool *avisado = nullptr)
{
    const std::optional<Decimal> v = regional::leerMonto(texto);
    const lectura::Medida medida = lectura::Medida::dinero();
    const lectura::Rechazo r = v ? lectura::revisar(*v, medida) : lectura::rechazoDeTexto(texto);
    if (avisado)
        *avisado = false;
    if (r == lectura::Rechazo::Ninguno)
        return v;
    if (r != lectura::Rechazo::NoEsNumero) {
        dialogos::MsgBox(lectura::textoRechazo(r, etiqueta, medida), Botones::Aceptar,
                         TituloTF, Icono::Exclamacion);
        if (avisado)
            *avisado = true;
    }
    return std::nullopt;
}

} // namespace

std::optional<Decimal> Form_Admin_TF::recalcularTotal()
{
    Decimal total;
    bool alguno = false;
    for (TextBox *t : std::as_const(Text_valor_tf)) {
        if (t->text().isEmpty())
            continue;
        const std::optional<Decimal> v = regional::leerMonto(t->text());
        if (!v)
            return std::nullopt; // "TOTAL" keeps its text
        total += *v;
        alguno = true;
    }
    Text_Total->setText(alguno ? regional::texto(total) : QString());
    return total;
}

void Form_Admin_TF::mostrarPremio(const Decimal &premio)
{
    Text_apagar->setText(regional::texto(premio));
    m_premioTecleado = false;
}

bool Form_Admin_TF::guardarPremio(const Decimal &premio)
{
    mostrarPremio(premio);
    return escribir([&] { PreciosTF(servidor(), nivel()).fijarPremio(premio); });
}

Form_Admin_TF::PremioTecleado Form_Admin_TF::guardarPremioTecleado()
{
    if (!m_premioTecleado)
        return PremioTecleado::Guardado;
    bool avisado = false;
    const std::optional<Decimal> v = montoDeCaja(Text_apagar->text().trimmed(),
                                                 QStringLiteral("A PAGAR"), &avisado);
    if (!v)
        return avisado ? PremioTecleado::Rechazado : PremioTecleado::NoEsNumero;
    mostrarPremio(*v);
    try {
        PreciosTF(servidor(), nivel()).fijarPremio(*v);
        return PremioTecleado::Guardado;
    } catch (const SinPermiso &) {
        m_premioTecleado = true;
        return PremioTecleado::SinPermiso;
    } catch (const odbc::ErrorBD &) {
        m_premioTecleado = true;
        return PremioTecleado::Fallo;
    }
}

// Also Enter in "A PAGAR". A level that may not act is told so; a failed store ends silently
// and a text that is not a number stores nothing.
void Form_Admin_TF::Text_apagar_LostFocus()
{
    if (guardarPremioTecleado() == PremioTecleado::SinPermiso)
        sinAcceso();
}

void Form_Admin_TF::Text_valor_tf_LostFocus(int i)
{
    pintarFondo(Text_valor_tf[i], Qt::white);
    if (!m_precioTecleado[i])
        return;
    m_precioTecleado[i] = false;
    const QString texto = Text_valor_tf[i]->text().trimmed();
    const std::optional<Decimal> precio =
        texto.isEmpty() ? Decimal(0)
                        : montoDeCaja(texto, QStringLiteral("Precio del caballo %1")
                                                  .arg(Label_numero[i]->text()));
    if (!precio)
        return;
    if (hayCaballo(i)) {
        if (!escribir([&] {
                PreciosTF(servidor(), nivel())
                    .fijarPrecio(DTPicker1->date(), carreraVista(),
                                 Text_IdCaballo[i]->text().toLongLong(), *precio);
            }))
            return;
    }
    const std::optional<Decimal> total = recalcularTotal();
    if (total && m_config.premioAutomatico)
        guardarPremio(premioDePrecios(*total, m_config.porcentaje));
}

void Form_Admin_TF::Combo_Carreras_Click()
{
    try {
        m_config.premio = PreciosTF(servidor(), nivel()).premioGuardado();
        mostrarPremio(m_config.premio);
    } catch (const odbc::ErrorBD &) {
        // "A PAGAR" stays as it is.
    }
}

void Form_Admin_TF::Combo_Mostrar_Click()
{
    pintarFondo(Combo_Mostrar, Qt::white);
    const bool mostrar = Combo_Mostrar->currentText() == QLatin1String("SI");
    try {
        PreciosTF(servidor(), nivel()).fijarMostrar(mostrar);
        m_config.mostrar = mostrar;
    } catch (const SinPermiso &) {
        sinAcceso();
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
    }
}

// Limits and states.

void Form_Admin_TF::Text_maxventa_LostFocus(int i)
{
    pintarFondo(Text_maxventa[i], Qt::white);
    if (!hayCaballo(i))
        return;
    // A limit that is no number, below 0 or too large is refused, said and not written.
    const std::optional<Decimal> v = grilla::montoTecleado(Text_maxventa[i]->text(), TituloTF);
    if (!v)
        return;
    escribir([&] {
        taquilla::Cupos(servidor(), nivel(), Juego::TablaFija)
            .fijarMaximo(DTPicker1->date(), carreraVista(),
                         Text_IdCaballo[i]->text().toLongLong(), *v);
    });
}

void Form_Admin_TF::Text_mv_Enter()
{
    const QString t = Text_mv->text();
    const std::optional<Decimal> v = grilla::montoTecleado(t, TituloTF);
    if (!v)
        return;
    QList<qint64> ids;
    for (int i = 0; i < Filas && hayCaballo(i); ++i) {
        Text_maxventa[i]->setText(t);
        ids.append(Text_IdCaballo[i]->text().toLongLong());
    }
    escribir([&] {
        taquilla::Cupos(servidor(), nivel(), Juego::TablaFija)
            .fijarMaximoTodos(DTPicker1->date(), carreraVista(), ids, *v);
    });
}

void Form_Admin_TF::Bton_Bloquear_Click(int i)
{
    fijarEstado(i, 1);
}

void Form_Admin_TF::Bton_Bloquear_DblClick(int i)
{
    fijarEstado(i, 0);
}

void Form_Admin_TF::fijarEstado(int i, int estado)
{
    if (!hayCaballo(i) || Text_estado[i]->text() == QString::number(estado))
        return;
    const taquilla::CaballoRetiro c{DTPicker1->date(), carreraVista(),
                                    Text_IdCaballo[i]->text().toLongLong(), i + 1};
    bool hecho = false;
    if (!escribir([&] {
            hecho = taquilla::Retiros(servidor(), nivel(), Sesion::actual().Sesion_usuario,
                                      Juego::TablaFija)
                        .fijarEstado(c, estado);
        })
        || !hecho)
        return;
    Text_estado[i]->setText(QString::number(estado));
}

// Withdrawal and reinstatement.

void Form_Admin_TF::Label_numero_Click(int i)
{
    retiro(i, true);
}

void Form_Admin_TF::Label_numero_DblClick(int i)
{
    retiro(i, false);
}

void Form_Admin_TF::retiro(int i, bool retirar)
{
    if (!hayCaballo(i) || retirado(i) == retirar)
        return;
    const taquilla::CaballoRetiro c{DTPicker1->date(), carreraVista(),
                                    Text_IdCaballo[i]->text().toLongLong(), i + 1};
    taquilla::Retiros operacion(servidor(), nivel(), Sesion::actual().Sesion_usuario,
                                Juego::TablaFija);
    taquilla::Retiros::Cuentas r;
    try {
        r = retirar ? operacion.retirar(c) : operacion.revertir(c);
    } catch (const SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        // Nothing was written; the connection is opened again.
        Sesion::actual().Conectar_Servidor();
        return;
    }
    if (r.resultado == taquilla::Retiros::Resultado::SinCaballo)
        return;
    // The band and, on withdrawal, the price 0 follow the mark.
    Text_retirado[i]->setText(retirar ? QStringLiteral("1") : QStringLiteral("0"));
    if (!retirar || r.resultado != taquilla::Retiros::Resultado::Hecho)
        return;
    const std::optional<Decimal> total = recalcularTotal();
    if (!total)
        return;
    const Decimal premio = premioDePrecios(*total, m_config.porcentaje);
    guardarPremio(m_config.premioAutomatico ? premio : redondearDigitos(premio));
}

// The sale switch.

void Form_Admin_TF::Bton_GuardarCambios_Click()
{
    cambiarVenta(true);
}

void Form_Admin_TF::Bton_GuardarCambios2_Click()
{
    cambiarVenta(false);
}

void Form_Admin_TF::cambiarVenta(bool abrir)
{
    const int carrera = numeroDe(Combo_Carreras->currentText());
    const QDate fecha = DTPicker2->date();
    using taquilla::CarreraActual;
    CarreraActual operacion(servidor(), nivel(), CarreraActual::Opciones::tablaFija());
    CarreraActual::Hecho hecho;
    try {
        if (abrir) {
            hecho = taquilla::abrirPreguntando(operacion, fecha, carrera, Juego::TablaFija);
            if (hecho.resultado == CarreraActual::Resultado::Anterior) {
                if (dialogos::MsgBox(QStringLiteral(" ¿Esta seguro de abrir un carrera anterior?"),
                                     Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                                     dialogos::PorDefectoNo)
                    != dialogos::Respuesta::Si)
                    return;
                const QString clave = dialogos::InputBox(
                    QStringLiteral("Ingrese la clave de seguridad "),
                    QStringLiteral("Seguridad del Sistema"), QString(), true);
                if (!codigo_maestro::validoEn(QLatin1String(codigo_maestro::AjusteReabrirTF),
                                              clave))
                    return;
                hecho = taquilla::abrirPreguntando(operacion, fecha, carrera, Juego::TablaFija,
                                                   {.anterior = true});
            }
            if (hecho.resultado == CarreraActual::Resultado::Procesada)
                return;
        } else {
            hecho = operacion.cerrar(fecha, carrera, Juego::TablaFija);
        }
    } catch (const SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
        return;
    }
    if (hecho.resultado == CarreraActual::Resultado::SinTarjeta) {
        dialogos::MsgBox(QStringLiteral("LA CARRERA NO TIENE CABALLOS EN LA FECHA SELECCIONADA"),
                         Botones::Aceptar, TituloConfiguracion, Icono::Critico);
        return;
    }
    m_config.ventaAbierta = hecho.interruptores.tablaFija == 1;
    m_config.carrera = carrera;
    dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"), Botones::Aceptar,
                     TituloConfiguracion, Icono::Informacion);
    Combo1->setEditText(Combo_Carreras->currentText());
    pintarVenta(abrir);
    Label_caa->setText(QString::number(carrera));
}

void Form_Admin_TF::pintarVenta(bool abierta)
{
    pintarFondo(Bton_GuardarCambios, abierta ? colores::Verde : GrisClaro);
    pintarFondo(Bton_GuardarCambios2, abierta ? GrisClaro : colores::RojoOscuro);
}

// The result.

void Form_Admin_TF::Bton_Procesar_Click()
{
    Frame_Procesar->setGeometry(twips(2160), twips(1560), twips(5055), twips(3135));
    Frame_Procesar->show();
    Frame_Procesar->raise();
    Text_datos[0]->setFocus();
    const QString actual = Combo_Carreras->currentText();
    if (!m_config.ventaAbierta)
        Combo6->setEditText(actual);
    else if (!actual.isEmpty() && actual.front().isDigit())
        Combo6->setEditText(QString::number(numeroDe(actual) - 1));
}

void Form_Admin_TF::Boton_procesar_Click()
{
    // A prize typed and not yet stored is stored first: the result pays the stored one. A
    // prize that cannot be stored processes nothing.
    switch (guardarPremioTecleado()) {
    case PremioTecleado::Guardado:
        break;
    case PremioTecleado::NoEsNumero:
        dialogos::MsgBox(QStringLiteral("EL MONTO A PAGAR DEBE SER MAYOR A CERO (0)"),
                         Botones::Aceptar, TituloTF, Icono::Critico);
        return;
    case PremioTecleado::Rechazado: // already told, naming the box
        return;
    case PremioTecleado::SinPermiso:
        sinAcceso();
        return;
    case PremioTecleado::Fallo:
        intenteNuevamente();
        return;
    }
    ResultadoTF::Hecho hecho;
    try {
        hecho = ResultadoTF(servidor(), nivel())
                    .procesar(DTPicker2->date(), numeroDe(Combo6->currentText()),
                              numeroDe(Text_datos[0]->text()), numeroDe(Text_datos[1]->text()));
    } catch (const SinPermiso &) {
        sinAcceso();
        return;
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
        return;
    }
    switch (hecho.estado) {
    case ResultadoTF::Estado::SinPremio:
        dialogos::MsgBox(QStringLiteral("EL MONTO A PAGAR DEBE SER MAYOR A CERO (0)"),
                         Botones::Aceptar, TituloTF, Icono::Critico);
        return;
    case ResultadoTF::Estado::SinCarrera:
        dialogos::MsgBox(QStringLiteral("LA CARRERA NO TIENE CABALLOS EN LA FECHA SELECCIONADA"),
                         Botones::Aceptar, TituloTF, Icono::Critico);
        return;
    case ResultadoTF::Estado::Hecho:
        break;
    }
    mostrarPremio(hecho.premio);
    if (hecho.ventaCerrada) {
        m_config.ventaAbierta = false;
        pintarVenta(false);
    }
    dialogos::MsgBox(QStringLiteral("CARRERA PROCESADA CON EXITO"), Botones::Aceptar, TituloTF,
                     Icono::Informacion);
    Frame_Procesar->hide();
}

// The copy of the chosen ticket, from the table it was listed from; only on the page
// channel ("WINDOWS2:").
void Form_Admin_TF::Command2_Click()
{
    if (Frame_Tickets->Text_boleto->text().trimmed().isEmpty()) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un boleto"), Botones::Aceptar,
                         QStringLiteral("Ingreso de Datos Defectuoso"), Icono::Critico);
        return;
    }
    std::optional<CopiaTF> copia;
    ConfigVentaTF cfg;
    try {
        // The ticket whose code the box holds, picked or typed.
        if (const auto boleto = Frame_Tickets->boletoDeLaCaja())
            copia = leerCopiaTF(servidor(), boleto->historial, boleto->numero, boleto->fecha);
        if (copia)
            cfg = ConfigVentaTF::leer(servidor());
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
        return;
    }
    if (!copia) {
        dialogos::MsgBox(QStringLiteral(" No se encontro ningun registro"), Botones::Aceptar,
                         QStringLiteral("Verifique el número de boleto"), Icono::Critico);
        return;
    }
    CanalImpresion &canal = CanalImpresion::actual();
    if (!canal.activa() || canal.Impresion_puerto != QLatin1String("WINDOWS2:"))
        return;
    QString hipodromo;
    try {
        hipodromo = taquilla::consultas::nombreHipodromo(servidor(), cfg.idHipodromo)
                        .value_or(QString());
    } catch (const odbc::ErrorBD &) {
        // The copy prints without the racecourse's name.
    }
    if (canal.imprimir(copiaGraficaTF(*copia, papelTF(cfg, hipodromo)))
        == CanalImpresion::Resultado::Fallo)
        dialogos::MsgBox(QStringLiteral("NO SE PUDO IMPRIMIR EL BOLETO"), Botones::Aceptar,
                         QStringLiteral("VERIFICACION DE LA IMPRESORA"), Icono::Critico);
}

// Cancelling a ticket by its code: any centre's ticket of today, after the confirmation; a
// race closed for Tabla Fija asks for its lock code (or this place's master code).
void Form_Admin_TF::Command8_Click()
{
    taquilla::anularInteractivo(
        taquilla::ReglasAnulacion::administracionTF(
            taquilla::administracion::nivelesQueActuan(Juego::TablaFija), true),
        {.confirmar = true});
}

void Form_Admin_TF::Command12_Click()
{
    Frame_Procesar->hide();
}

// The risk of each horse: what the house keeps of the race's real sale if it wins.

void Form_Admin_TF::mostrarRiesgo(int carrera, const taquilla::VentaCarrera &venta,
                                  bool delReloj)
{
    // The figures belong to the race the grid shows; a tick that listed another race leaves
    // them as they are.
    if (delReloj && carrera != carreraVista())
        return;
    for (const auto &c : venta.caballos) {
        if (c.caballo < 0 || c.caballo > Filas)
            return;
    }
    for (int i = 0; i < Filas; ++i) {
        if (Label_caballos[i]->text().isEmpty())
            continue;
        // The prize is read for each row; a text that is no number stops here.
        const std::optional<Decimal> premio = regional::leerMonto(Text_apagar->text().trimmed());
        if (!premio)
            return;
        const Decimal r = taquilla::monitor::riesgo(venta, i + 1, *premio);
        Label_riesgo[i]->setText(regional::texto(r));
        QPalette p = Label_riesgo[i]->palette();
        p.setColor(QPalette::WindowText, r < Decimal(0) ? colores::Rojo
                                                        : palette().color(QPalette::WindowText));
        Label_riesgo[i]->setPalette(p);
    }
}

// Quotas per centre.

void Form_Admin_TF::Combo11_GotFocus()
{
    taquilla::llenarCentros(Combo11, "ch", false, false);
}

QString Form_Admin_TF::centroCupos()
{
    const QString nombre = Combo11->currentText();
    if (nombre.isEmpty())
        return {};
    return taquilla::codigoDeCentro(servidor(), nombre).value_or(QString());
}

void Form_Admin_TF::Combo11_Click()
{
    try {
        const QString centro = centroCupos();
        if (centro.isEmpty())
            return;
        const auto cupos = taquilla::Cupos(servidor(), nivel(), Juego::TablaFija).cuposDe(centro);
        if (!cupos)
            return;
        for (int i = 0; i < FilasCupo; ++i) {
            if (!Label_caballos[i]->text().isEmpty()) {
                Text_maxventaII[i]->setText(regional::texto((*cupos)[size_t(i)]));
                m_cupoTecleado[i] = false;
            }
        }
    } catch (const odbc::ErrorBD &) {
        // The boxes keep what they showed.
    }
}

void Form_Admin_TF::Text_maxventaII_LostFocus(int i)
{
    pintarFondo(Text_maxventaII[i], Qt::white);
    // Only a quota the administrator changed is written, and only for a horse on screen.
    if (!m_cupoTecleado[i] || i >= FilasCupo || Label_caballos[i]->text().isEmpty())
        return;
    m_cupoTecleado[i] = false;
    // A limit that is no number, below 0 or too large is refused, said and not written.
    const std::optional<Decimal> v = grilla::montoTecleado(Text_maxventaII[i]->text(), TituloTF);
    if (!v)
        return;
    escribir([&] {
        const QString centro = centroCupos();
        if (!centro.isEmpty())
            taquilla::Cupos(servidor(), nivel(), Juego::TablaFija).fijarCupo(centro, i + 1, *v);
    });
}

void Form_Admin_TF::Text_Cupo2_Enter()
{
    const QString t = Text_Cupo2->text();
    const std::optional<Decimal> v = grilla::montoTecleado(t, TituloTF);
    if (!v)
        return;
    for (int i = 0; i < FilasCupo && !Label_caballos[i]->text().isEmpty(); ++i) {
        Text_maxventaII[i]->setText(t);
        m_cupoTecleado[i] = false;
    }
    escribir([&] {
        const QString centro = centroCupos();
        if (!centro.isEmpty())
            taquilla::Cupos(servidor(), nivel(), Juego::TablaFija).fijarCupoTodos(centro, *v);
    });
}

// Messages.

void Form_Admin_TF::Image4_Click()
{
    Frame_Mensaje->setGeometry(twips(240), twips(2040), twips(8415), twips(3735));
    dentroDelContenedor(Frame_Mensaje);
    Frame_Mensaje->show();
    Frame_Mensaje->raise();
    Sesion &s = Sesion::actual();
    auto &rc = s.rs_configuracion;
    if (!rc.abierto()) {
        try {
            s.Abrir_Configuracion();
        } catch (const odbc::ErrorBD &) {
            // The box opens empty.
        }
    }
    Text_Mensaje->setPlainText(rc.abierto() && !rc.eof()
                                   ? rc[QStringLiteral("mensajetf")].aTexto()
                                   : QString());
}

void Form_Admin_TF::Command15_Click()
{
    if (escribir([this] {
            taquilla::MensajesAdmin(servidor(), nivel(), Juego::TablaFija)
                .enviar(Text_Mensaje->toPlainText(), false);
            Sesion::actual().Abrir_Configuracion();
        }))
        Frame_Mensaje->hide();
}

void Form_Admin_TF::Image5_Click()
{
    Frame_Mensaje->hide();
}

void Form_Admin_TF::Image6_Click()
{
    Text_Mensaje->clear();
    if (escribir([] {
            taquilla::MensajesAdmin(servidor(), nivel(), Juego::TablaFija).limpiar();
            Sesion::actual().Abrir_Configuracion();
        }))
        dialogos::MsgBox(QStringLiteral("Mensaje Borrado"), Botones::Aceptar,
                         QStringLiteral("Los cambios se han realizado con exito"),
                         Icono::Informacion);
}

// Writes.

void Form_Admin_TF::sinAcceso()
{
    dialogos::MsgBox(taquilla::administracion::textoSinAcceso(), Botones::Aceptar, QString(),
                     Icono::Critico);
}

bool Form_Admin_TF::escribir(const std::function<void()> &escritura)
{
    try {
        escritura();
        return true;
    } catch (const SinPermiso &) {
        sinAcceso();
    } catch (const odbc::ErrorBD &) {
        // A failed write ends silently; the grid shows what was stored at the next load.
    }
    return false;
}

} // namespace tablafija
