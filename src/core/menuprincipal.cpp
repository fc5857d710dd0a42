#include "menuprincipal.h"

#include "core/comandos.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPointer<Form_MenuPrincipal> g_principal;

constexpr qint64 VersionPrograma = 40004;
constexpr int Paneles = 7;

std::optional<qint64> enteroOpcional(const odbc::Valor &v)
{
    if (v.esNulo())
        return std::nullopt;
    return v.aEntero();
}

QIcon iconoBoton(const QStyle *estilo, int indice)
{
    switch (indice) {
    case 1:
        return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    case 2:
        return estilo->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 5:
        return estilo->standardIcon(QStyle::SP_FileDialogListView);
    case 6:
        return estilo->standardIcon(QStyle::SP_FileDialogInfoView);
    case 7:
        return estilo->standardIcon(QStyle::SP_DialogCloseButton);
    default:
        return estilo->standardIcon(QStyle::SP_FileIcon);
    }
}

} // namespace

Form_MenuPrincipal::Form_MenuPrincipal(QWidget *parent)
    : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_MenuPrincipal"));
    g_principal = this;

    // The window holds a QMainWindow so that it keeps the screen layer's behaviour (load
    // once, closing handler) and still gets a menu bar, toolbar area and MDI area.
    m_ventana = new QMainWindow(this);
    m_ventana->setWindowFlags(Qt::Widget); // QMainWindow makes itself a window otherwise
    m_ventana->setObjectName(QStringLiteral("ventana_principal"));
    // Escape never ends the program: the screens in its area close on their own Escape.
    setAccionEscape([] {});
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_ventana);

    m_mdi = new QMdiArea(m_ventana);
    m_mdi->setObjectName(QStringLiteral("areaMdi"));
    m_ventana->setCentralWidget(m_mdi);

    crearMenus();
    crearToolbar();
    crearStatusBar();

    m_timer = new Temporizador(QStringLiteral("Timer_Activo"), this, 60000);
    connect(m_timer, &Temporizador::Timer, this, &Form_MenuPrincipal::Timer_Activo_Timer);

    resize(1024, 768);
}

Form_MenuPrincipal::~Form_MenuPrincipal() = default;

Form_MenuPrincipal *Form_MenuPrincipal::actual()
{
    return g_principal.data();
}

QString Form_MenuPrincipal::captionPrincipal()
{
    return QStringLiteral("MENU PRINCIPAL -  ") + Sesion::actual().Sesion_ch;
}

void Form_MenuPrincipal::restaurarCaption()
{
    setWindowTitle(captionPrincipal());
}

QAction *Form_MenuPrincipal::accion(const QString &control) const
{
    return m_acciones.value(control);
}

QAction *Form_MenuPrincipal::botonToolbar(int indice) const
{
    return m_acciones.value(comandos::nombreBoton(indice));
}

bool Form_MenuPrincipal::alcanzable(const QString &control) const
{
    if (control == QLatin1String("rst_menu") && !m_reporteSemanal)
        return false;
    return comandos::alcanzable(control, Sesion::actual().Sesion_nivel, m_permisos);
}

QMenu *Form_MenuPrincipal::menu(const QString &control) const
{
    return m_menus.value(control);
}

QLabel *Form_MenuPrincipal::panel(int indice) const
{
    return indice >= 1 && indice <= m_paneles.size() ? m_paneles.at(indice - 1) : nullptr;
}

void Form_MenuPrincipal::crearMenus()
{
    QMenuBar *barra = m_ventana->menuBar();
    barra->setObjectName(QStringLiteral("barra_menus"));
    for (const comandos::EntradaMenu &e : comandos::entradasMenu()) {
        const QString control = QString::fromLatin1(e.control);
        const QString texto = QString::fromUtf8(e.texto);
        QMenu *padre = e.padre ? m_menus.value(QString::fromLatin1(e.padre)) : nullptr;
        QAction *a = nullptr;
        switch (e.tipo) {
        case comandos::TipoEntrada::Menu: {
            QMenu *m = padre ? padre->addMenu(texto) : barra->addMenu(texto);
            m->setObjectName(control);
            m_menus.insert(control, m);
            a = m->menuAction();
            break;
        }
        case comandos::TipoEntrada::Separador:
            a = padre->addSeparator();
            break;
        case comandos::TipoEntrada::Entrada:
            a = padre ? padre->addAction(texto) : barra->addAction(texto);
            connect(a, &QAction::triggered, this,
                    [this, control] { comandos::ejecutar(*this, control); });
            break;
        }
        a->setObjectName(control);
        if (e.atajo)
            a->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
        m_acciones.insert(control, a);
    }
    for (const QString &c : comandos::ocultasAlInicio())
        m_acciones.value(c)->setVisible(false);
}

void Form_MenuPrincipal::crearToolbar()
{
    m_toolbar = new QToolBar(m_ventana);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->toggleViewAction()->setVisible(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_ventana->setContextMenuPolicy(Qt::NoContextMenu);
    m_ventana->addToolBar(Qt::TopToolBarArea, m_toolbar);
    for (const comandos::BotonToolbar &b : comandos::botonesToolbar()) {
        QAction *a = m_toolbar->addAction(iconoBoton(style(), b.indice),
                                          QString::fromUtf8(b.texto));
        a->setObjectName(comandos::nombreBoton(b.indice));
        if (b.creadoOculto) {
            a->setVisible(false);
            a->setEnabled(false);
        }
        const int indice = b.indice;
        connect(a, &QAction::triggered, this,
                [this, indice] { comandos::ejecutarBoton(*this, indice); });
        m_acciones.insert(a->objectName(), a);
    }
}

void Form_MenuPrincipal::crearStatusBar()
{
    QStatusBar *barra = m_ventana->statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);

    // The picture link offered when the user declines the download of a newer version.
    auto *picture = new QWidget(barra);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto *capa = new QHBoxLayout(picture);
    capa->setContentsMargins(0, 0, 0, 0);
    auto *imagen = new QLabel(picture);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(24, 24));
    imagen->setCursor(Qt::PointingHandCursor);
    capa->addWidget(imagen);
    auto *pulsable = new Pulsable(imagen);
    connect(pulsable, &Pulsable::Click, this, [this] { comandos::abrirDireccion(m_web); });
    picture->setVisible(false);
    barra->addWidget(picture);
    m_picture = picture;

    for (int i = 1; i <= Paneles; ++i) {
        auto *p = new QLabel(barra);
        p->setObjectName(QStringLiteral("StatusBar1(%1)").arg(i));
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        p->setContentsMargins(4, 0, 4, 0);
        barra->addPermanentWidget(p, i > 2 ? 1 : 0);
        m_paneles << p;
        if (i == 2) {
            // The date the whole system works on, where the administrator moved it away from
            // the PC's.
            m_fechaOperacion = new QLabel(barra);
            m_fechaOperacion->setObjectName(QStringLiteral("StatusBar1_fecha"));
            m_fechaOperacion->setFrameShape(QFrame::StyledPanel);
            m_fechaOperacion->setFrameShadow(QFrame::Sunken);
            m_fechaOperacion->setContentsMargins(4, 0, 4, 0);
            m_fechaOperacion->setToolTip(QStringLiteral("Fecha de operación del sistema"));
            barra->addPermanentWidget(m_fechaOperacion, 0);
        }
    }
    // Panels 1 and 2 keep the PC's time and date current by themselves.
    auto *reloj = new QTimer(this);
    reloj->setInterval(1000);
    connect(reloj, &QTimer::timeout, this, &Form_MenuPrincipal::actualizarReloj);
    reloj->start();
    actualizarReloj();
}

void Form_MenuPrincipal::actualizarReloj()
{
    const QDateTime ahora = reloj::ahora();
    m_paneles.at(0)->setText(regional::hora(ahora.time()));
    m_paneles.at(1)->setText(regional::fechaCorta(ahora.date()));
}

void Form_MenuPrincipal::mostrarFechaOperacion()
{
    QDate fecha;
    try {
        auto &rc = Sesion::actual().rs_configuracion;
        if (rc.abierto() && rc.recordCount() > 0)
            fecha = rc[QStringLiteral("fecha")].aFecha();
    } catch (const odbc::ErrorBD &) {
        // Without the row the panel keeps what it showed.
        return;
    }
    m_fechaOperacion->setText(fecha.isValid() ? QStringLiteral("Operación: ")
                                                    + regional::fechaCorta(fecha)
                                              : QString());
    // Whole also on a small screen, where the other panels give way.
    m_fechaOperacion->setMinimumWidth(m_fechaOperacion->sizeHint().width());
    // Said where it is not the PC's date, the one the panel beside it shows.
    m_fechaOperacion->setVisible(fecha.isValid() && fecha != reloj::hoy());
}

void Form_MenuPrincipal::aplicarNiveles(const comandos::Permisos &permisos)
{
    const int columna = comandos::columnaDeNivel(Sesion::actual().Sesion_nivel);
    for (const auto &tabla : {comandos::nivelesMenus(), comandos::nivelesToolbar()}) {
        for (const comandos::FilaNivel &f : tabla) {
            const auto estado = comandos::resolver(f.celdas[size_t(columna)], permisos);
            QAction *a = m_acciones.value(QString::fromLatin1(f.control));
            if (!estado || !a)
                continue;
            a->setVisible(estado->visible);
            a->setEnabled(estado->habilitado);
        }
    }
}

void Form_MenuPrincipal::Form_Load()
{
    Sesion &s = Sesion::actual();
    Formulario::setAreaMdi(m_mdi);
    setWindowTitle(captionPrincipal());
    setWindowState(windowState() | Qt::WindowMaximized);
    m_timer->setEnabled(true);

    auto &rc = s.rs_configuracion;
    comandos::Permisos permisos;
    bool permisosLeidos = false;
    try {
        permisos.permitirTf = enteroOpcional(rc[QStringLiteral("permitir_tf")]);
        permisos.permitirMc = enteroOpcional(rc[QStringLiteral("permitir_mc")]);
        permisosLeidos = true;
    } catch (const odbc::ErrorBD &) {
        // Without the configuration row the level still decides the menus, with Tabla Fija
        // and Macuare taken as not allowed; the rest of the load cannot run.
        permisos = {0, 0};
    }
    m_permisos = permisos;
    aplicarNiveles(permisos);
    if (!permisosLeidos)
        return;

    qint64 version = 0;
    try {
        const qint64 mora = rc[QStringLiteral("mora")].aEntero();
        const QString mensaje = rc[QStringLiteral("mensaje")].aTexto();
        m_web = rc[QStringLiteral("web")].aTexto();
        s.Config_web = m_web;
        s.Config_centrarform = int(rc[QStringLiteral("centrarform")].aEntero());
        const QString empresa = rc[QStringLiteral("empresa")].aTexto();
        version = rc[QStringLiteral("version")].aEntero();
        s.Config_modoventa = int(rc[QStringLiteral("modoventa")].aEntero());

        panel(3)->setText(empresa);
        panel(4)->setText(s.Sesion_usuario);
        panel(5)->setText(s.Sesion_nombre);
        panel(6)->setText(s.Sesion_nivel);
        panel(7)->setText(s.Sesion_ch);
        mostrarFechaOperacion();

        cargarOpcionesCentro();

        static const QStringList conMensaje = {QStringLiteral("Socio"),
                                               QStringLiteral("Administrador"),
                                               QStringLiteral("Gerente")};
        if (conMensaje.contains(s.Sesion_nivel) && mora == 1)
            dialogos::MsgBox(mensaje, dialogos::Botones::Aceptar,
                             QStringLiteral("ATENCION MENSAJE DEL ADMINISTRADOR"),
                             dialogos::Icono::Critico);
    } catch (const odbc::ErrorBD &) {
        return;
    }

    // A station without print settings prints nothing, but still hears of a newer version.
    cargarAjustesImpresion();
    ofrecerVersion(version);
}

void Form_MenuPrincipal::cargarOpcionesCentro()
{
    Sesion &s = Sesion::actual();
    auto &rs = s.rs_grupos;
    if (!rs.abierto() || rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs[QStringLiteral("grupo")].aTexto() != s.Sesion_grupo)
            continue;
        const auto entero = [&rs](const char *c) { return int(rs[QLatin1String(c)].aEntero()); };
        const auto texto = [&rs](const char *c) { return rs[QLatin1String(c)].aTexto(); };
        const auto decimal = [&rs](const char *c) { return rs[QLatin1String(c)].aDecimal(); };
        s.Remate_no_aut_3t = entero("no_aut_3t");
        s.Grupo_ticket_cobro = entero("ticket_cobro");
        s.Grupo_cupoviptf = entero("cupoviptf");
        s.Grupo_name_empresa = texto("name_empresa");
        s.Grupo_rif_empresa = texto("rif_empresa");
        s.Grupo_direccion_empresa = texto("direccion_empresa");
        s.Grupo_tlf_empresa = texto("tlf_empresa");
        s.Grupo_anular_boleto_win = entero("anular_boleto_win");
        s.Grupo_4cabvr2 = decimal("4cabvr2");
        s.Grupo_clientes = entero("clientes");
        s.Grupo_duracionboletos = entero("duracionboletos");
        s.Grupo_verboletostaq = entero("VerBoletosTaq");
        s.Grupo_apuesta_maxwin = entero("apuesta_maxwin");
        s.Grupo_ccasarem = entero("ccasarem");
        s.Grupo_mascara = entero("mascara");
        s.Grupo_min_bs = decimal("min_bs");
        s.Grupo_min_dol = decimal("min_dol");
        m_reporteSemanal = entero("report_taqs") == 1
                           || s.Sesion_nivel == QLatin1String("Administrador Oculto");
        m_acciones.value(QStringLiteral("rst_menu"))->setVisible(m_reporteSemanal);
        break;
    }
    rs.moveFirst();
}

bool Form_MenuPrincipal::cargarAjustesImpresion()
{
    // VO2.bin into the session's print settings; the printer named there becomes the
    // default one.
    return CanalImpresion::actual().cargarAlInicio();
}

void Form_MenuPrincipal::ofrecerVersion(qint64 version)
{
    if (version <= VersionPrograma)
        return;
    const auto r = dialogos::MsgBox(
        QStringLiteral("Ya existe una nueva versión del sistema, ¿desea descargarla ahora?"),
        dialogos::Botones::SiNo, QStringLiteral("Actualización de Sistema"),
        dialogos::Icono::Pregunta, dialogos::PorDefectoSi);
    if (r == dialogos::Respuesta::Si) {
        comandos::abrirDireccion(m_web);
        Sesion::actual().Terminar_Sesion();
        return;
    }
    m_picture->setVisible(true);
}

void Form_MenuPrincipal::Timer_Activo_Timer()
{
    try {
        Sesion::actual().Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The next tick tries again.
        return;
    }
    mostrarFechaOperacion();
}

bool Form_MenuPrincipal::Form_Unload()
{
    if (dialogos::MsgBox(QStringLiteral("Esta seguro de salir del sistema"),
                         dialogos::Botones::SiNo, QStringLiteral("SALIR DEL SISTEMA"),
                         dialogos::Icono::Pregunta, dialogos::PorDefectoSi)
        != dialogos::Respuesta::Si)
        return false;
    Sesion::actual().Terminar_Sesion();
    return true;
}

namespace menu_principal {

void restaurar(Restauraciones que)
{
    Form_MenuPrincipal *m = Form_MenuPrincipal::actual();
    if (!m)
        return;
    if (que.testFlag(Restaurar::Timer))
        m->Timer_Activo()->setEnabled(true);
    if (que.testFlag(Restaurar::Toolbar))
        m->Toolbar1()->setVisible(true);
    if (que.testFlag(Restaurar::Caption))
        m->restaurarCaption();
}

void fechaOperacionCambiada()
{
    Form_MenuPrincipal *m = Form_MenuPrincipal::actual();
    if (!m)
        return;
    try {
        Sesion::actual().Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The main window's next tick reads it again.
        return;
    }
    m->mostrarFechaOperacion();
}

void centroCambiado()
{
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual())
        m->panel(7)->setText(Sesion::actual().Sesion_ch);
}

bool pantallaPermitida(const QString &pantalla)
{
    const Form_MenuPrincipal *m = Form_MenuPrincipal::actual();
    const QString &nivel = Sesion::actual().Sesion_nivel;
    for (const auto &tabla : {comandos::comandosMenu(), comandos::comandosToolbar()}) {
        for (const comandos::Comando &c : tabla) {
            if (c.accion != comandos::Accion::Abrir || !c.pantalla
                || pantalla != QLatin1String(c.pantalla) || !comandos::nivelAdmitido(c, nivel))
                continue;
            const QString control = QString::fromLatin1(c.control);
            if (m ? m->alcanzable(control) : comandos::alcanzable(control, nivel, {}))
                return true;
        }
    }
    return false;
}

} // namespace menu_principal

void registrarPantallaPrincipal()
{
    pantallas::registrar(QStringLiteral("Form_MenuPrincipal"),
                         [] { return new Form_MenuPrincipal; });
}
