#include "ganadores/frames_admin.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/condicionados.h"
#include "ganadores/controles_admin.h"
#include "ganadores/descargas.h"
#include "ganadores/devoluciones.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/monitor_ventas.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

bool entraFoco(QObject *objeto, QEvent *evento, QWidget *control)
{
    if (evento->type() != QEvent::FocusIn)
        return false;
    auto *c = qobject_cast<QComboBox *>(control);
    return objeto == control || (c && objeto == c->lineEdit());
}

void vigilarFoco(QComboBox *c, QObject *filtro)
{
    c->installEventFilter(filtro);
    if (c->lineEdit())
        c->lineEdit()->installEventFilter(filtro);
}

QLabel *rotulo(const QString &texto, QWidget *padre)
{
    return new QLabel(texto, padre);
}

} // namespace

// Conditioned dividends and lay-offs.

namespace {

// Every centre by its name, from the shared centres list; "TODOS" or nothing: every centre.
CentrosMarco centrosAdmin(const QString &titulo, bool soloGanadores, bool conTodos)
{
    return {[soloGanadores, conTodos](QComboBox *c) {
                administracion::llenarCentros(c, "ch", soloGanadores, conTodos);
            },
            [titulo](const QString &texto, bool) {
                std::optional<QString> grupo;
                if (!administracion::centroElegido(texto, grupo, titulo))
                    return CentrosElegidos::rechazo();
                return grupo ? CentrosElegidos::de({*grupo}) : CentrosElegidos::todos();
            }};
}

} // namespace

DisenoCondicionados disenoCondicionadosAdmin(Form_Admin_Win *w)
{
    DisenoCondicionados d;
    d.tituloRegistro = "REGISTRAR";
    d.centroRegistro = "Combo4";
    d.carreraRegistro = "Combo5";
    d.caballo = "Combo13";
    d.centroBusqueda = "Combo3";
    d.carreraBusqueda = "Combo15";
    d.grilla = "DataGrid1";
    d.centros = centrosAdmin(Condicionados::TituloRegistro, false, true);
    d.fecha = [w] { return w->DTPicker2->date(); };
    d.nivelesQueActuan = taquilla::administracion::nivelesQueActuan(taquilla::Juego::Ganadores);
    return d;
}

DisenoDescargas disenoDescargasAdmin()
{
    DisenoDescargas d;
    d.geometria = {1200, 720, 5655, 5535};
    d.centro = "Combo17";
    const Qt::Alignment c = Qt::AlignCenter;
    d.columnas = {{{QStringLiteral(" Nº "), Qt::AlignLeft | Qt::AlignVCenter, 1000},
                   {QString(), c, 0},
                   {QStringLiteral(" Carrera "), c, 800},
                   {QStringLiteral(" Caballo "), c, 800},
                   {QStringLiteral(" Ganadores "), c, 1200},
                   {QStringLiteral("  Cobrado "), c, 1200},
                   {QStringLiteral("  Grupo "), c, 1200},
                   {QStringLiteral("   Hora "), c, 1500}}};
    d.centros = centrosAdmin(Descargas::TituloVerificar, true, false);
    d.nivelesQueActuan = taquilla::administracion::nivelesQueActuan(taquilla::Juego::Ganadores);
    return d;
}

// Sales monitor.

Monitor_Admin::Monitor_Admin(Form_Admin_Win *w) : QObject(w), m_w(w)
{
    QGroupBox *panel = w->Frame_VentaCarrera;
    auto *g = qobject_cast<QGridLayout *>(panel->layout());
    auto *filtro = new QHBoxLayout;
    Combo_grupo = new ComboBox(QStringLiteral("Combo_grupo"), panel);
    Boton_Actualizar = etiquetaNombrada(QStringLiteral("Boton_Actualizar"),
                                        QStringLiteral("↻"), panel);
    Boton_Actualizar->setFrameShape(QFrame::StyledPanel);
    Boton_Actualizar->setCursor(Qt::PointingHandCursor);
    filtro->addWidget(rotulo(QStringLiteral("CH"), panel));
    filtro->addWidget(Combo_grupo, 1);
    filtro->addWidget(Boton_Actualizar);
    auto *dia = new QHBoxLayout;
    Bton_Ventas_Dia = new CommandButton(QStringLiteral("Bton_Ventas_Dia"),
                                        QStringLiteral("PREVIA"), panel);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("REAL"), panel);
    Frame_verificacion = marcoNombrado(QStringLiteral("Frame_verificacion"), panel);
    Frame_verificacion->setFixedSize(twips(255), twips(255));
    pintarFondo(Frame_verificacion, colores::Rojo);
    dia->addWidget(rotulo(QStringLiteral("VENTA DEL DIA"), panel));
    dia->addWidget(Bton_Ventas_Dia);
    dia->addWidget(Command1);
    dia->addWidget(Frame_verificacion);
    if (g) {
        g->addLayout(filtro, 4, 0);
        g->addLayout(dia, 5, 0);
    }

    Frame6 = marcoNombrado(QStringLiteral("Frame6"), w->Frame_Monitor);
    Frame6->setFixedSize(twips(3015), twips(200));
    Frame5 = marcoNombrado(QStringLiteral("Frame5"), w->Frame_Monitor);
    Frame5->setFixedSize(twips(255), twips(255));
    if (auto *capa = qobject_cast<QVBoxLayout *>(w->Frame_Monitor->layout())) {
        capa->insertWidget(0, Frame6);
        capa->addWidget(Frame5);
    }
    for (QFrame *f : {Frame5, Frame6}) {
        pintarFondo(f, colores::VerdeVivo);
        auto *p = new Pulsable(f);
        connect(p, &Pulsable::Click, this, [this, f] { Frame_Click(f); });
        connect(p, &Pulsable::DblClick, this, [this, f] { Frame_DblClick(f); });
    }

    refresco = new RefrescoPanel(this);
    connect(refresco->Timer1(), &Temporizador::Timer, this, &Monitor_Admin::Timer1_Timer);
    connect(new Pulsable(Boton_Actualizar), &Pulsable::Click, this,
            &Monitor_Admin::Boton_Actualizar_Click);
    connect(Bton_Ventas_Dia, &QPushButton::clicked, this, &Monitor_Admin::Bton_Ventas_Dia_Click);
    connect(Command1, &QPushButton::clicked, this, &Monitor_Admin::Command1_Click);
    vigilarFoco(Combo_grupo, this);
}

bool Monitor_Admin::eventFilter(QObject *objeto, QEvent *evento)
{
    if (entraFoco(objeto, evento, Combo_grupo))
        Combo_grupo_GotFocus();
    else if (evento->type() == QEvent::FocusOut
             && (objeto == Combo_grupo || objeto == Combo_grupo->lineEdit()))
        pintarFondo(Combo_grupo, Qt::white);
    return QObject::eventFilter(objeto, evento);
}

void Monitor_Admin::Combo_grupo_GotFocus()
{
    administracion::llenarCentros(Combo_grupo, "grupo", false, true);
}

void Monitor_Admin::Frame_Click(QFrame *f)
{
    pintarFondo(f, colores::Rojo);
    refresco->detener();
}

void Monitor_Admin::Frame_DblClick(QFrame *f)
{
    pintarFondo(f, colores::VerdeVivo);
    refresco->reanudar();
}

void Monitor_Admin::listar(int carrera)
{
    Sesion &s = Sesion::actual();
    const Decimal valor = s.rs_configuracion.eof()
                              ? Decimal(0)
                              : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
    const QString centro = Combo_grupo->currentText();
    const auto v = taquilla::listados::ventasPorCaballo(
        servidor(), QString(), m_w->DTPicker2->date(), carrera, false,
        administracion::esTodos(centro) ? QStringList() : QStringList{centro});
    m_w->Listado->clear();
    m_w->Listado->addItems(monitor::lineasCaballos(v));
    m_w->List_total->clear();
    m_w->List_total->addItems(monitor::lineasTotal(v, valor));
}

void Monitor_Admin::Timer1_Timer()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        m_w->Label_caa->setText(rc[QStringLiteral("carrera")].aTexto());
        m_w->Label_tecnico->setText(QStringLiteral("Técnico: ")
                                    + rc[QStringLiteral("nu_tecnico")].aTexto());
        listar(int(comandos::numeroInicial(m_w->Combo_Carreras->currentText())));
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
}

void Monitor_Admin::Boton_Actualizar_Click()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        listar(int(comandos::numeroInicial(m_w->Combo1->currentText())));
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
}

void Monitor_Admin::resumen(bool real)
{
    Sesion &s = Sesion::actual();
    s.Abrir_Configuracion();
    const Decimal valor = s.rs_configuracion.eof()
                              ? Decimal(0)
                              : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
    const SumasDia sumas = monitor::sumasDia(servidor(), m_w->DTPicker2->date(), {});
    const monitor::Resumen r = real ? monitor::real(sumas, valor) : monitor::previa(sumas, valor);
    m_w->list_resume_diario->clear();
    m_w->list_resume_diario->addItems(r.lineas);
    if (real)
        pintarFondo(Frame_verificacion, r.verificado ? colores::VerdeVivo : colores::Rojo);
}

void Monitor_Admin::Bton_Ventas_Dia_Click()
{
    try {
        resumen(false);
    } catch (const odbc::ErrorBD &) {
        Sesion::actual().Conectar_Servidor();
    }
}

void Monitor_Admin::Command1_Click()
{
    try {
        resumen(true);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
    }
}

} // namespace ganadores
