#include "taquilla/monitor_admin.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "taquilla/grilla_caballos.h"
#include "taquilla/refresco_panel.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace taquilla {

namespace {

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

int numeroDe(const QComboBox *c)
{
    return int(comandos::numeroInicial(c->currentText()));
}

} // namespace

Monitor_Admin::Monitor_Admin(QObject *parent, PiezasMonitor piezas, Juego juego)
    : QObject(parent), m_p(std::move(piezas)), m_juego(juego)
{
    QGroupBox *panel = m_p.panel;
    auto *g = qobject_cast<QGridLayout *>(panel->layout());
    auto *filtro = new QHBoxLayout;
    Combo_grupo = new ComboBox(QStringLiteral("Combo_grupo"), panel);
    Boton_Actualizar = grilla::imagen(QStringLiteral("Boton_Actualizar"),
                                      QStringLiteral("Actualizar"), QStringLiteral("view-refresh"),
                                      QStyle::SP_BrowserReload, panel, 16);
    filtro->addWidget(new QLabel(QStringLiteral("CH"), panel));
    filtro->addWidget(Combo_grupo, 1);
    filtro->addWidget(Boton_Actualizar);
    auto *dia = new QHBoxLayout;
    Bton_Ventas_Dia = new CommandButton(QStringLiteral("Bton_Ventas_Dia"),
                                        QStringLiteral("PREVIA"), panel);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("REAL"), panel);
    Frame_verificacion = marcoNombrado(QStringLiteral("Frame_verificacion"), panel);
    Frame_verificacion->setFixedSize(twips(255), twips(255));
    pintarFondo(Frame_verificacion, colores::Rojo);
    dia->addWidget(new QLabel(QStringLiteral("VENTA DEL DIA"), panel));
    dia->addWidget(Bton_Ventas_Dia);
    dia->addWidget(Command1);
    dia->addWidget(Frame_verificacion);
    if (g) {
        g->addLayout(filtro, 4, 0);
        g->addLayout(dia, 5, 0);
    }

    QWidget *columna = m_p.columna ? m_p.columna->parentWidget() : panel;
    Frame6 = marcoNombrado(QStringLiteral("Frame6"), columna);
    Frame6->setFixedSize(twips(3015), twips(200));
    Frame5 = marcoNombrado(QStringLiteral("Frame5"), columna);
    Frame5->setFixedSize(twips(255), twips(255));
    if (m_p.columna) {
        m_p.columna->insertWidget(0, Frame6);
        m_p.columna->addWidget(Frame5);
    }
    refresco = new RefrescoPanel(this);
    for (QFrame *f : {Frame5, Frame6})
        refresco->marcoDeEstado(f);
    connect(refresco->Timer1(), &Temporizador::Timer, this, &Monitor_Admin::Timer1_Timer);
    connect(new Pulsable(Boton_Actualizar), &Pulsable::Click, this,
            &Monitor_Admin::Boton_Actualizar_Click);
    connect(Bton_Ventas_Dia, &QPushButton::clicked, this, &Monitor_Admin::Bton_Ventas_Dia_Click);
    connect(Command1, &QPushButton::clicked, this, &Monitor_Admin::Command1_Click);
    alEnfocar(
        Combo_grupo, [this] { Combo_grupo_GotFocus(); },
        [this] { pintarFondo(Combo_grupo, Qt::white); });

    // The fixed column holds the day's row of caption, two buttons and the check light: two
    // font steps lower and buttons no wider than their texts, every text shows whole.
    QFont letra = panel->font();
    letra.setPointSizeF(letra.pointSizeF() - 2);
    panel->setFont(letra);
    diseno::botonesAlTexto(panel);
}

void Monitor_Admin::Combo_grupo_GotFocus()
{
    llenarCentros(Combo_grupo, "grupo", false, true);
}

QStringList Monitor_Admin::grupos() const
{
    const QString centro = Combo_grupo->currentText();
    return esTodos(centro) ? QStringList() : QStringList{centro};
}

void Monitor_Admin::listar(int carrera, bool delReloj)
{
    const VentaCarrera v = monitor::ventaCarrera(servidor(), m_juego, m_p.fechaCarrera->date(),
                                                 carrera, grupos());
    m_p.Listado->clear();
    m_p.Listado->addItems(monitor::lineasCaballos(v.caballos));
    m_p.List_total->clear();
    if (m_juego == Juego::TablaFija) {
        m_p.List_total->addItems(monitor::lineasTotalTF(v, delReloj));
    } else {
        Sesion &s = Sesion::actual();
        const Decimal valor = s.rs_configuracion.eof()
                                  ? Decimal(0)
                                  : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
        m_p.List_total->addItems(monitor::lineasTotal(v.caballos, valor));
    }
    if (m_p.alListar)
        m_p.alListar(carrera, v, delReloj);
}

void Monitor_Admin::Timer1_Timer()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            return;
        if (m_p.alLeerConfiguracion)
            m_p.alLeerConfiguracion();
        m_p.Label_caa->setText(rc[QStringLiteral("carrera")].aTexto());
        m_p.Label_tecnico->setText(QStringLiteral("Técnico: ")
                                   + rc[QStringLiteral("nu_tecnico")].aTexto());
        listar(numeroDe(m_p.carreraReloj), true);
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
}

void Monitor_Admin::Boton_Actualizar_Click()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        listar(numeroDe(m_p.carreraBoton), false);
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
}

void Monitor_Admin::resumen(bool real)
{
    Sesion &s = Sesion::actual();
    s.Abrir_Configuracion();
    Decimal valor(1);
    if (m_juego != Juego::TablaFija)
        valor = s.rs_configuracion.eof()
                    ? Decimal(0)
                    : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
    if (real) {
        // The list is down to its empty first line before anything is read.
        m_p.list_resume_diario->clear();
        m_p.list_resume_diario->addItem(QString());
    }
    const SumasDia sumas = monitor::sumasDia(servidor(), m_p.fechaDia->date(), {}, m_juego);
    const monitor::Resumen r = real ? monitor::real(sumas, valor, m_juego)
                                    : monitor::previa(sumas, valor, m_juego);
    m_p.list_resume_diario->clear();
    m_p.list_resume_diario->addItems(r.lineas);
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
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
    }
}

void Monitor_Admin::VentaReal()
{
    try {
        const SumasDia s = monitor::sumasDia(servidor(), m_p.fechaActual->date(), {},
                                             Juego::TablaFija);
        m_p.list_resume_diario->clear();
        m_p.list_resume_diario->addItems(monitor::ventaReal(s));
    } catch (const odbc::ErrorBD &) {
        // Ends without a message.
    }
}

} // namespace taquilla
