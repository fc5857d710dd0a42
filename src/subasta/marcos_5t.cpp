/*
 * Drives the race and day reports of a five-tanda board from the buttons of its frame and one menu
 * action. The constructor fills the race box and binds the controls it finds by name. The handlers
 * re-read the settings and let peticion take one snapshot of centre, date, time, race and write
 * permission for the printing functions. Race reports and the sheet leave their outcome in
 * m_ultima, which selects the notices and whether the board is told of a settlement; tickets and
 * day reports do not touch it.
 */
#include "subasta/marcos_5t.h"

#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/hoja_dia.h"
#include "subasta/impresos_marcos.h"
#include "subasta/tablero.h"

#include <QAction>
#include <QDateEdit>
#include <QRegularExpression>

namespace subasta {

namespace {

// The race sheet in the report viewer.
constexpr int ReporteHoja = 23;

} // namespace

// The window is the parent and so owns this object. The date picker and race box may be missing;
// their pointers then stay null and the readers below return a null date and race 0.
ReportesCarrera5T::ReportesCarrera5T(TableroRemate &tablero, QWidget *ventana)
    : QObject(ventana), m_tablero(tablero), m_ventana(ventana)
{
    setObjectName(QStringLiteral("ReportesCarrera5T"));
    m_fecha = ventana->findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    m_carreras = ventana->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"));
    if (m_carreras) {
        // A fixed list the user may also type over; nothing preselects it.
        QStringList lista;
        for (int c = 1; c <= 16; ++c)
            lista << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        for (int c = 201; c <= 216; ++c)
            lista << QString::number(c);
        // The box is cleared first so that entries it already had are not doubled. Deselecting has
        // to follow addItems, since Qt selects the first item when an empty box is filled. The box
        // then reads as race 0 until the user chooses.
        m_carreras->clear();
        m_carreras->setEditable(true);
        m_carreras->addItems(lista);
        m_carreras->setCurrentIndex(-1);
    }
    // The ticket printer's buttons and menu entry; the sheet goes to the viewer.
    const std::pair<const char *, void (ReportesCarrera5T::*)()> botones[] = {
        {"Command6", &ReportesCarrera5T::Command6_Click},
        {"Command4", &ReportesCarrera5T::Command4_Click},
        {"Command5", &ReportesCarrera5T::Command5_Click},
        {"Command8", &ReportesCarrera5T::Command8_Click},
        {"Command7", &ReportesCarrera5T::Command7_Click},
        {"Command9", &ReportesCarrera5T::Command9_Click},
        {"Command10", &ReportesCarrera5T::Command10_Click}};
    for (const auto &[nombre, accion] : botones) {
        if (auto *b = ventana->findChild<CommandButton *>(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    if (auto *b = ventana->findChild<CommandButton *>(QStringLiteral("boton_Impresion")))
        connect(b, &QPushButton::clicked, this, &ReportesCarrera5T::boton_Impresion_Click);
    // The menu action is searched from the top-level window, because it need not lie under the
    // frame's own widget.
    if (auto *tc = ventana->window()->findChild<QAction *>(QStringLiteral("tc_menu")))
        conectarTicketera(tc, &QAction::triggered, this, &ReportesCarrera5T::tc_menu_Click);
}

void ReportesCarrera5T::Command7_Click()
{
    m_tablero.releerAjustes();
    boletosConAviso(m_tablero, peticion().encabezado,
                    conPremiosDelTablero(m_tablero, boletos5T()));
}

void ReportesCarrera5T::tc_menu_Click()
{
    m_tablero.releerAjustes();
    // The configuration's current race on the operating date, re-read.
    EncabezadoImpreso e = peticion().encabezado;
    // An empty value stands for both a database error and a board without a current race; either
    // way no tickets are printed and a reconnection is tried if the hook is set.
    std::optional<int> actual;
    try {
        e.fecha = fechaDeOperacion(m_tablero.contexto().servidor());
        actual = m_tablero.carreraActual();
    } catch (const odbc::ErrorBD &) {
        actual.reset();
    }
    if (!actual) {
        if (m_tablero.contexto().reconectar)
            m_tablero.contexto().reconectar();
        return;
    }
    // The number in the race box is replaced here; centre, time and tablazo stay as peticion
    // filled them.
    e.carrera = *actual;
    boletosConAviso(m_tablero, e, conPremiosDelTablero(m_tablero, boletos5TMenu({})));
}

int ReportesCarrera5T::carreraElegida() const
{
    // At most nine digits are taken, so the value fits an int (999999999 at most). "07 x" gives 7,
    // while "x7" or a leading space gives 0.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}"));
    const QRegularExpressionMatch m = digitos.match(m_carreras ? m_carreras->currentText()
                                                               : QString());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

QDate ReportesCarrera5T::fechaCarrera() const
{
    return m_fecha ? m_fecha->date() : QDate();
}

PeticionCarrera5T ReportesCarrera5T::peticion() const
{
    // Everything is copied at the moment of the click, so the notices and the board update
    // afterwards refer to the same race and date that were sent.
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionCarrera5T p;
    p.centro.grupo = ctx.grupo;
    p.centro.subastas = 5;
    p.centro.tablaz = ctx.tablaz;
    p.encabezado.centro = ctx.ch;
    p.encabezado.fecha = fechaCarrera();
    p.encabezado.hora = reloj::hora();
    p.encabezado.carrera = carreraElegida();
    p.encabezado.tablazo = ctx.tablazo;
    p.guardar = m_tablero.puedeEscribir();
    return p;
}

void ReportesCarrera5T::reporte(Variante5T variante)
{
    // The watching level neither prints nor settles.
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const PeticionCarrera5T p = peticion();
    m_ultima = liquidarEImprimir5T(m_tablero.contexto().servidor(), variante, p);
    switch (m_ultima.resultado) {
    case Salida5T::Resultado::Fallo:
    case Salida5T::Resultado::FalloLocal:
        if (m_tablero.contexto().reconectar)
            m_tablero.contexto().reconectar();
        return;
    case Salida5T::Resultado::SinFilas:
        // Of the four variants only this one reports an empty race; the others end without a word.
        if (variante == Variante5T::ARepartir)
            avisarSinRegistros();
        return;
    case Salida5T::Resultado::Hecha:
        break;
    }
    // p.guardar was taken after the settings were re-read, later than the permission check at the
    // top. The board is updated before any printing notice appears.
    if (p.guardar)
        m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
    avisarSiNoSeImprimio(m_ultima.impresion,
                         variante == Variante5T::ARepartir
                             ? QStringLiteral("La lista de ganadores no se imprimió; la "
                                              "liquidación de la carrera quedó guardada.")
                             : QStringLiteral("El reporte de la carrera no se imprimió; la "
                                              "liquidación de la carrera quedó guardada."));
}

void ReportesCarrera5T::boton_Impresion_Click()
{
    m_tablero.releerAjustes();
    const PeticionCarrera5T p = peticion();
    odbc::Conexion *local = bdLocalOAviso(QStringLiteral("la hoja de la carrera no se preparó."));
    if (!local) {
        // Cleared so that ultima() does not go on showing the outcome of an earlier race.
        m_ultima = Salida5T();
        return;
    }
    m_ultima = hojaCarrera5T(m_tablero.contexto().servidor(), *local, p);
    switch (m_ultima.resultado) {
    case Salida5T::Resultado::Fallo:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::Servidor);
        return;
    case Salida5T::Resultado::FalloLocal:
        // With guardar the notice says that the race is settled although its sheet is not ready;
        // without it nothing was to be stored.
        avisarHojaNoPreparada(m_tablero, p.guardar ? HojaNoPreparada::LocalLiquidada
                                                   : HojaNoPreparada::Local);
        return;
    // This case leaves the switch instead of returning, so the viewer still opens after the
    // notice.
    case Salida5T::Resultado::SinFilas:
        avisarSinRegistros();
        break;
    case Salida5T::Resultado::Hecha:
        // The pot the sheet wrote shows on the board at once, as after a race report.
        if (p.guardar)
            m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
        break;
    }
    mostrarHoja(ReporteHoja);
}

void ReportesCarrera5T::dia(ReporteDia reporte)
{
    m_tablero.releerAjustes();
    // This is the day frame's picker, not the race frame's DTPicker1; without it a null date is
    // passed.
    const auto *fecha = m_ventana->findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    diaConAviso(m_tablero, fecha ? fecha->date() : QDate(), reporte);
}

} // namespace subasta
