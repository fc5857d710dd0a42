/*
 * Runs the compact race window on top of the session's configuration record, which
 * Abrir_Configuracion rereads and from which the race, the switches and the operating date are
 * taken. Form_Load fills the screen and hides the main window's menus, and Form_Unload gives them
 * back. Timer1 repeats the reading, while Timer3 drives the countdown that a key in Text_time
 * starts. Opening, closing and the auction winner first pass panel::puedeActuar and then do their
 * database work inside panel::accion; the countdown handles its own errors, because it has to try
 * again.
 */
#include "ganadores/form_admin_express.h"

#include "core/codigo_maestro.h"
#include "core/comandos.h"
#include "core/errores.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "taquilla/abrir_carrera.h"
#include "taquilla/anulacion.h"
#include "ganadores/control_carreras.h"
#include "ganadores/panel_carrera.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/selectores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using taquilla::ReglasAnulacion;
using taquilla::anularInteractivo;

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// The main window's menus the screen hides while it is open ("Centros Hípicos" stays).
const char *const kMenusOcultos[] = {
    "acciones_menu", "admin_menu",     "gerencia_menu", "aplicaciones_menu",
    "pantallamenus", "reportes_admin", "User_gere",     "conf_menu_pc",
    "clientes_menu_gerencia",
};

QString tituloSistema()
{
    return QStringLiteral("ADMINISTRACION DEL SISTEMA");
}

} // namespace

// Only builds the controls; the data, the menus and the refresh wait for Form_Load.
Form_Admin_Express::Form_Admin_Express(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Admin_Express"));
    setWindowTitle(QStringLiteral("Admin Express"));
    construir();
}

Form_Admin_Express::~Form_Admin_Express() = default;

void Form_Admin_Express::construir()
{
    auto *capa = new QVBoxLayout(this);
    Frame_Carrera = nombrado<QGroupBox>(QStringLiteral("Frame_Carrera"), QString(), this);
    capa->addWidget(Frame_Carrera);
    auto *g = new QGridLayout(Frame_Carrera);

    Combo_Carreras = new ComboBox(QStringLiteral("Combo_Carreras"), Frame_Carrera);
    Combo_Carreras->addItems(taquilla::listaDeCarreras());
    Combo_Carreras->setToolTip(QStringLiteral("Carrera"));
    g->addWidget(Combo_Carreras, 0, 0);
    auto *fila = new QHBoxLayout;
    fila->addWidget(etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("Carrera"),
                                     Frame_Carrera));
    Label_Carrera = etiquetaNombrada(QStringLiteral("Label_Carrera"), QString(), Frame_Carrera);
    Label_Carrera->setToolTip(QStringLiteral("Carrera Actual"));
    fila->addWidget(Label_Carrera);
    g->addLayout(fila, 0, 1);

    // Has to run before the connections below, which use its two buttons. Grid rows 1 to 5 are
    // left to it: the next control placed here goes in row 6.
    crearControlesCarrera(g, 1, Frame_Carrera);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Remate"),
                                 Frame_Carrera);
    Command1->setToolTip(QStringLiteral("Ganador del Remate Y TF"));
    Command8 = new CommandButton(QStringLiteral("Command8"), QStringLiteral("Anular"),
                                 Frame_Carrera);
    Command8->setToolTip(QStringLiteral("ANULAR BOLETO"));
    Bton_Salir = new CommandButton(QStringLiteral("Bton_Salir"), QStringLiteral("Salir"),
                                   Frame_Carrera);
    Bton_Salir->setToolTip(QStringLiteral("SALIR"));
    g->addWidget(Command1, 6, 0);
    g->addWidget(Command8, 6, 1);
    g->addWidget(Bton_Salir, 7, 0, 1, 2);

    // The countdown stays in sight, so the administrator sees the minutes left.
    Label2 = etiquetaNombrada(QStringLiteral("Label2"), QStringLiteral("Tiempo"), Frame_Carrera);
    // The box holds the minutes left and is also the countdown's state, since Timer3_Timer reads
    // the number back from it and writes the next one.
    Text_time = new TextBox(QStringLiteral("Text_time"), Frame_Carrera);
    Text_time->setText(QStringLiteral("0"));
    Label3 = etiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("Tiempo"), Frame_Carrera);
    g->addWidget(Label2, 8, 0);
    g->addWidget(Text_time, 8, 1);
    g->addWidget(Label3, 9, 1);

    // Intervals are in milliseconds: the configuration is reread every 10 seconds and the
    // countdown ticks every second.
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    Timer3 = new Temporizador(QStringLiteral("Timer3"), this, 1000);

    connect(Bton_GuardarCambios, &QPushButton::clicked, this,
            &Form_Admin_Express::Bton_GuardarCambios_Click);
    connect(Bton_GuardarCambios2, &QPushButton::clicked, this,
            &Form_Admin_Express::Bton_GuardarCambios2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_Admin_Express::Command1_Click);
    connect(Command8, &QPushButton::clicked, this, &Form_Admin_Express::Command8_Click);
    connect(Bton_Salir, &QPushButton::clicked, this, &Form_Admin_Express::Bton_Salir_Click);
    connect(Timer1, &Temporizador::Timer, this, &Form_Admin_Express::Timer1_Timer);
    connect(Timer3, &Temporizador::Timer, this, &Form_Admin_Express::Timer3_Timer);
    Text_time->setFiltro([this](int tecla) { return Text_time_KeyPress(tecla); });
}

// Resets the countdown's state, hides the menus and shows the stored race and switches. Each load
// needs its Form_Unload before the next one: a second load in a row would record the menus as
// already hidden, and they would stay hidden afterwards.
void Form_Admin_Express::Form_Load()
{
    Sesion &s = Sesion::actual();
    setWindowTitle(s.Sesion_ch);
    m_segundos = 0;
    m_reintentar = false;
    m_menus.clear();
    // There may be no main window, and accion may find no menu by a name; both cases are passed
    // over.
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual()) {
        for (const char *nombre : kMenusOcultos) {
            if (QAction *a = m->accion(QLatin1String(nombre))) {
                // The visibility is noted before hiding, so that a menu that was already hidden is
                // not shown at unload.
                m_menus.insert(QLatin1String(nombre), a->isVisible());
                a->setVisible(false);
            }
        }
    }
    // Started before the first reading, so that a failure there is followed by another attempt at
    // the next tick.
    Timer1->setEnabled(true);
    try {
        s.Abrir_Configuracion();
        const QString carrera = s.rs_configuracion[QStringLiteral("carrera")].aTexto();
        Label_Carrera->setText(carrera);
        // Only the load copies the stored race into the combo. The refresh updates just the label
        // and so leaves alone a race being chosen.
        Combo_Carreras->setEditText(carrera);
        pintarDesdeConfiguracion(true);
    } catch (const odbc::ErrorBD &) {
        // Reconnects without repeating the reading; that is left to Timer1.
        s.Conectar_Servidor();
    }
}

// Stops both timers before anything else, then puts back the main window's title and each menu's
// earlier visibility. Closing the screen therefore also ends a running countdown, and its sales
// are not closed by it.
bool Form_Admin_Express::Form_Unload()
{
    Timer1->setEnabled(false);
    Timer3->setEnabled(false);
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual()) {
        m->setWindowTitle(QStringLiteral("MENU PRINCIPAL - ") + Sesion::actual().Sesion_ch);
        for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it) {
            if (QAction *a = m->accion(it.key()))
                a->setVisible(it.value());
        }
    }
    m_menus.clear();
    return true;
}

// The load paints a switch green only when it is 1; the refresh paints it dark red only
// when it is 0.
void Form_Admin_Express::pintarDesdeConfiguracion(bool soloUnoAbierto)
{
    const auto &rc = Sesion::actual().rs_configuracion;
    // The order must match Frame_Abrir: the column at position i lights the frame at position i.
    const char *columnas[] = {"venta_ganadores", "venta_remate", "venta_macuare", "venta_tf"};
    for (int i = 0; i < 4; ++i) {
        const odbc::Valor &v = rc[QLatin1String(columnas[i])];
        // A null or a 2 shows as closed after the load and as open after a refresh; 0 and 1 look
        // the same in both.
        const bool abierto = soloUnoAbierto ? (!v.esNulo() && v.aEntero() == 1)
                                            : (v.esNulo() || v.aEntero() != 0);
        panel::pintarLuz(Frame_Abrir[i], abierto);
    }
}

// Rereads the record that the other handlers take the date from, so it refreshes more than the
// lights. On a database error the screen keeps what it last showed and the connection is renewed
// for the next tick.
void Form_Admin_Express::Timer1_Timer()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        Label_Carrera->setText(s.rs_configuracion[QStringLiteral("carrera")].aTexto());
        pintarDesdeConfiguracion(false);
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
}

// ---- Abrir_Carrera / Cerrar_Carrera -------------------------------------------------------

void Form_Admin_Express::Bton_GuardarCambios_Click()
{
    cambiarCarrera(true);
}

void Form_Admin_Express::Bton_GuardarCambios2_Click()
{
    cambiarCarrera(false);
}

// Common path of both buttons. It takes the race from the combo, not from the current race label,
// and applies the change to the marked bet kinds only.
void Form_Admin_Express::cambiarCarrera(bool abrir)
{
    if (!panel::puedeActuar())
        return;
    Sesion &s = Sesion::actual();
    const int carrera = int(comandos::numeroInicial(Combo_Carreras->currentText()));
    const Juegos juegos = marcados();
    // Opening writes the race cards only where the sellers choose the race (sale mode 3);
    // closing always does.
    CarreraActual::Opciones opciones;
    opciones.tarjetaAlAbrir = s.Config_modoventa == 3;
    opciones.anunciarApertura = false;
    opciones.vaciarMensajeTF = false;
    // A processed race leaves the lambda early without an error, so accion's result alone cannot
    // tell that nothing was changed. hecho becomes true only after the operation went through and
    // the lights were painted.
    bool hecho = false;
    if (!panel::accion([&] {
            // The operating date as the last reading left it.
            const QDate fecha = s.rs_configuracion[QStringLiteral("fecha")].aFecha();
            CarreraActual operacion(s.servidor(), s.Sesion_nivel, opciones);
            // Both ways return the same kind of result, so the handling below is shared.
            const CarreraActual::Hecho h =
                abrir ? taquilla::abrirPreguntando(operacion, fecha, carrera, juegos)
                      : operacion.cerrar(fecha, carrera, juegos);
            // Leaves before painting, so the lights keep their state and no success message
            // follows.
            if (h.resultado == CarreraActual::Resultado::Procesada)
                return;
            // The lights show what was stored.
            pintar(h.interruptores);
            hecho = true;
        })
        || !hecho)
        return;
    dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"), Botones::Aceptar,
                     QStringLiteral("Administración de Carreras"), Icono::Informacion);
    // Shows the race at once instead of at the next refresh.
    Label_Carrera->setText(QString::number(carrera));
    try {
        // The next action takes its date from this record, so it is brought up to date right after
        // the change. The change is already stored by now, which is why an error here is not
        // reported as a failure.
        s.Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The next refresh reads it again.
    }
}

// ---- The auction winner and the cancellation ----------------------------------------------

void Form_Admin_Express::Command1_Click()
{
    if (!panel::puedeActuar())
        return;
    Sesion &s = Sesion::actual();
    // The winner is entered for the race in the combo, which may differ from the current one shown
    // in the label.
    const int carrera = int(comandos::numeroInicial(Combo_Carreras->currentText()));
    const QString respuesta =
        dialogos::InputBox(QStringLiteral("Ingrese el caballo ganador para el remate"));
    const int caballo = int(comandos::numeroInicial(respuesta));
    // Stays false when accion stops on an error, so the success message depends on the answer of
    // ganadorRemate.
    bool escrito = false;
    panel::accion([&] {
        const QDate fecha = s.rs_configuracion[QStringLiteral("fecha")].aFecha();
        escrito = control::ganadorRemate(s.servidor(), s.Sesion_nivel, fecha, carrera, caballo);
    });
    if (escrito)
        dialogos::MsgBox(QStringLiteral("Se proceso correctamente el remate "), Botones::Aceptar,
                         QStringLiteral("Modificacion del Ganador"), Icono::Informacion);
}

void Form_Admin_Express::Command8_Click()
{
    // The dialogue itself is the shared anularInteractivo; this screen only supplies the
    // administration's rules, made from the levels that may act and the main master code, and
    // turns the confirmation on.
    anularInteractivo(ReglasAnulacion::administracion(administracion::nivelesQueActuan(),
                                                      codigo_maestro::Codigo::Principal),
                      {.confirmar = true});
}

void Form_Admin_Express::Bton_Salir_Click()
{
    // When the unload is refused the screen stays, and neither the main window nor the race
    // administration is touched.
    if (!Unload())
        return;
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual())
        m->window()->showMaximized();
    pantallas::mostrar(QStringLiteral("Form_Admin_Win"));
}

// ---- The countdown ------------------------------------------------------------------------

int Form_Admin_Express::Text_time_KeyPress(int tecla)
{
    // Without permission the key comes back as 0 and the countdown is not started.
    if (!panel::puedeActuar())
        return 0;
    // Any key (re)starts the minute.
    m_segundos = 0;
    // Harmless to repeat while it is running: each key just begins the current minute again with
    // the seconds at 0.
    Timer3->setEnabled(true);
    return tecla;
}

// One tick of the countdown. A minute is 59 ticks, and the sales close at the end of the minute
// that began with -1 in the box. Typing 1 gives 0 after 59 ticks, -1 after 118 and the closing at
// 177; a 0 closes at 118.
void Form_Admin_Express::Timer3_Timer()
{
    // The timer goes on ticking while the failure message is open; without this test each tick
    // would try to close again and put up another message.
    if (m_avisando)
        return;
    // After a failed closing the minutes no longer count: every tick tries again until it succeeds
    // or permission is refused.
    if (m_reintentar) {
        if (cerrarVentasPorTiempo()) {
            // The same final value as the normal way, where -1 becomes -2.
            Text_time->setText(QStringLiteral("-2"));
            m_segundos = 0;
        }
        return;
    }
    ++m_segundos;
    Label3->setText(QString::number(m_segundos));
    if (m_segundos < 59)
        return;
    const qint64 minutos = comandos::numeroInicial(Text_time->text());
    // The closing is attempted only at -1, since the second half of the test is not reached for
    // other numbers.
    if (minutos == -1 && !cerrarVentasPorTiempo())
        return; // tried again at the next tick; the box keeps its minute
    Text_time->setText(QString::number(minutos - 1));
    m_segundos = 0;
}

// Closes every sale; on success the countdown stops. A failure is shown, and the countdown
// keeps running to try again at its next tick.
bool Form_Admin_Express::cerrarVentasPorTiempo()
{
    Sesion &s = Sesion::actual();
    try {
        control::cerrarVentas(s.servidor(), s.Sesion_nivel);
    } catch (const administracion::SinPermiso &) {
        // A refusal is not retried: the timer stops and the pending attempt is dropped, unlike the
        // database error below.
        Timer3->setEnabled(false);
        m_reintentar = false;
        panel::puedeActuar();
        return false;
    } catch (const odbc::ErrorBD &e) {
        // Both flags are set before the message opens, because ticks arrive while it is on screen.
        // m_avisando is cleared once it closes, and m_reintentar stays so that the next tick tries
        // again.
        m_reintentar = true;
        m_avisando = true;
        dialogos::MsgBox(QStringLiteral("NO SE PUDIERON CERRAR LAS VENTAS, SE INTENTARA DE "
                                        "NUEVO: ")
                             + errores::explicar(e),
                         Botones::Aceptar, tituloSistema(), Icono::Critico);
        m_avisando = false;
        return false;
    }
    m_reintentar = false;
    // Stopped here and not in Timer3_Timer, so that both of its ways in, the normal minute and the
    // retry, end the countdown alike.
    Timer3->setEnabled(false);
    // Repaints the lights at once from a default set of switches, without waiting for the record
    // to be read again.
    pintar(Interruptores{});
    try {
        s.Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
        // The next refresh reads it again.
    }
    // The sales are closed at this point, so a failed rereading still counts as success; with
    // false the caller would leave the box at its old minute.
    return true;
}

} // namespace ganadores
