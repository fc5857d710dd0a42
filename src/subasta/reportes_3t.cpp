/*
 * Connects the report buttons of a board window to the calls that settle, print or prepare sheets,
 * and turns their results into messages, a viewer page or news for the board. The settling paths
 * stop when the board may not write, reread its settings, build a request from the window's boxes
 * and the board's context, and pass it on. The settings must be reread before peticion() runs,
 * because it copies them. `m_ultima` keeps the last outcome of reporte() and reparto(); sheets,
 * tickets and day reports leave it alone.
 */
#include "subasta/reportes_3t.h"

#include "core/reportes_visor.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/hoja_dia.h"
#include "subasta/hojas_3t.h"
#include "subasta/impresos_marcos.h"
#include "subasta/marcos_reporte.h"
#include "subasta/tablero.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

void sinRegistros()
{
    dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                     QStringLiteral(" Busqueda "), Icono::Informacion);
}

// This text tells the user that the settlement is stored, so it belongs only to the NoImpreso
// result. Pressing the button again is offered because the race is then settled anew from its
// rows.
const QString NoImpreso = QStringLiteral(
    "La carrera quedó liquidada y lo guardado queda así, pero no se imprimió. Revise la "
    "impresora y vuelva a pulsar el botón: la carrera se liquida otra vez desde sus filas.");

} // namespace

// The window becomes the QObject parent and so deletes this object with itself; the board is held
// by reference and must outlive it. The widgets are looked up by object name once, here, so they
// must already exist. A missing date box, race box or button is tolerated: the boxes are tested
// for null wherever they are used, and a button that is not found is simply not connected.
Reportes3T::Reportes3T(QWidget &ventana, TableroRemate &tablero)
    : QObject(&ventana), m_tablero(tablero)
{
    setObjectName(QStringLiteral("Reportes3T"));
    m_fecha = ventana.findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    m_carreras = ventana.findChild<QComboBox *>(QStringLiteral("Combo_Carreras"));
    m_fechaDia = ventana.findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    if (m_carreras) {
        // The race box offers the board's races and takes a typed number too.
        m_carreras->setEditable(true);
        rellenarCombo(m_carreras, tablero.diseno().carrerasAbrir);
    }
    using Accion = void (Reportes3T::*)();
    // The ticket printer's buttons.
    const std::pair<const char *, Accion> ticketera[] = {
        {"Command10", &Reportes3T::Command10_Click},
        {"Command11", &Reportes3T::Command11_Click},
        {"Command6", &Reportes3T::Command6_Click},
        {"Command_rpt_resumido", &Reportes3T::Command_rpt_resumido_Click},
        {"Command4", &Reportes3T::Command4_Click},
        {"Command8", &Reportes3T::Command8_Click},
        {"Command5", &Reportes3T::Command5_Click},
        {"Command7", &Reportes3T::Command7_Click},
        {"Command13", &Reportes3T::Command13_Click},
        {"Command14", &Reportes3T::Command14_Click},
        {"Command15", &Reportes3T::Command15_Click},
        {"Command9", &Reportes3T::Command9_Click}};
    // These buttons are connected through conectarTicketera and those of the next table through a
    // plain connect, so a new button must go in the table that matches where its output goes.
    for (const auto &[nombre, accion] : ticketera) {
        if (auto *b = ventana.findChild<QPushButton *>(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    // The sheets go to the viewer.
    const std::pair<const char *, Accion> hojas[] = {
        {"boton_Impresion", &Reportes3T::boton_Impresion_Click},
        {"Command12", &Reportes3T::Command12_Click}};
    for (const auto &[nombre, accion] : hojas) {
        if (auto *b = ventana.findChild<QPushButton *>(QLatin1String(nombre)))
            connect(b, &QPushButton::clicked, this, accion);
    }
}

// Builds a fresh request at each call, with the hour of that moment. Without a date box the date
// is a null QDate, and without a race box the race is 0. The rounding switch comes from the rule
// of tanda 0 and stands for the whole request.
PeticionRemate3T Reportes3T::peticion() const
{
    // The centre's deductions and tablazo as the board last read them (this route first).
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionRemate3T p;
    p.centro.grupo = ctx.grupo;
    p.centro.subastas = 3;
    p.centro.tablaz = ctx.tablaz;
    p.encabezado.centro = ctx.ch;
    p.encabezado.fecha = m_fecha ? m_fecha->date() : QDate();
    p.encabezado.hora = reloj::hora();
    p.encabezado.carrera = m_carreras ? carreraDelTexto(m_carreras->currentText()) : 0;
    p.encabezado.tablazo = ctx.tablazo;
    p.redondear = m_tablero.reglaPozo(0).redondear;
    return p;
}

// Shared path of the ticket-printer reports that do not notify the board. When the board may not
// write it returns at once, and `m_ultima` still holds the earlier outcome.
void Reportes3T::reporte(const Reporte3T &r)
{
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    m_ultima = imprimirReporte3T(m_tablero.contexto().servidor(), r, peticion());
    if (m_ultima.resultado == SalidaRemate3T::Resultado::NoImpreso)
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, NoImpreso);
}

void Reportes3T::Command4_Click()
{
    reparto(tablaChica3T(), QStringLiteral("GANADORES REMATE PEQUEÑO"));
}

void Reportes3T::Command8_Click()
{
    reparto(tablaGrande3T(), QStringLiteral("GANADORES REMATE"));
}

// The request is built once and kept, so the race and date reported to the board are those that
// were settled, even if the boxes change meanwhile.
void Reportes3T::reparto(const Tabla3T &tabla, const QString &titulo)
{
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const PeticionRemate3T p = peticion();
    m_ultima = imprimirReparto3T(m_tablero.contexto().servidor(), tabla, titulo, p);
    using R = SalidaRemate3T::Resultado;
    if (m_ultima.resultado == R::SinFilas) {
        sinRegistros();
        return;
    }
    // The board is told of the settlement whether or not paper came out: a failed print
    // (NoImpreso) has still stored it. This comes before the warning below, so the board is
    // already informed when the user reads it.
    if (m_ultima.resultado == R::Impreso || m_ultima.resultado == R::NoImpreso
        || m_ultima.resultado == R::Apagado)
        m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
    if (m_ultima.resultado == R::NoImpreso)
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, NoImpreso);
}

// A null result means the caller just returns: either the board may not write, which passes in
// silence, or the user has already been told that the local database is missing.
odbc::Conexion *Reportes3T::bdLocalDeLaHoja() const
{
    // The watching level settles nothing; without the local report database the sheet has
    // nowhere to go: nothing is settled, and the board says so.
    if (!m_tablero.puedeEscribir())
        return nullptr;
    return bdLocalOAviso(QStringLiteral("la hoja de la carrera no se preparó."));
}

void Reportes3T::falloHoja(bool local) const
{
    avisarHojaNoPreparada(m_tablero, local ? HojaNoPreparada::Local : HojaNoPreparada::Servidor);
}

void Reportes3T::boton_Impresion_Click()
{
    m_tablero.releerAjustes();
    odbc::Conexion *local = bdLocalDeLaHoja();
    if (!local)
        return;
    const SalidaHoja3T h = prepararHojaGrande3T(m_tablero.contexto().servidor(), *local,
                                                peticion());
    // There is no default case, so a compiler that checks switches over enums can point out a
    // result added later and not handled here.
    switch (h.resultado) {
    case SalidaHoja3T::Resultado::SinFilas:
        sinRegistros();
        return;
    case SalidaHoja3T::Resultado::Preparada:
        mostrarHoja(3);
        return;
    case SalidaHoja3T::Resultado::Fallo:
    case SalidaHoja3T::Resultado::FalloLocal:
        falloHoja(h.resultado == SalidaHoja3T::Resultado::FalloLocal);
        return;
    }
}

// Unlike the big table's sheet, this one takes its viewer page from the prepared result, and it
// has one more outcome, a race that cannot be settled.
void Reportes3T::Command12_Click()
{
    m_tablero.releerAjustes();
    odbc::Conexion *local = bdLocalDeLaHoja();
    if (!local)
        return;
    const EstadoTablero &e = m_tablero.estado();
    using R = SalidaHojaAmbas3T::Resultado;
    // Both switches are read after releerAjustes(), so they follow the current settings. The
    // version test is strict: 26000 gives false, 26001 gives true.
    const SalidaHojaAmbas3T h =
        prepararHojaAmbas3T(m_tablero.contexto().servidor(), *local, peticion(),
                            e.Subasta_version > 26000, e.Subasta_redondear == 1);
    switch (h.resultado) {
    case R::SinFilas:
        sinRegistros();
        return;
    case R::Preparada:
        mostrarHoja(h.hoja.reporte);
        return;
    case R::Imposible:
        dialogos::MsgBox(QStringLiteral("No se puede liquidar la carrera: la casa comparte un "
                                        "caballo sin precio en esa tabla. No se guardó nada."),
                         Botones::Aceptar, QString(), Icono::Critico);
        return;
    case R::Fallo:
    case R::FalloLocal:
        falloHoja(h.resultado == R::FalloLocal);
        return;
    }
}

// The settings are reread first because `tablaz` is passed by the caller here, before boletos()
// builds the header.
void Reportes3T::Command5_Click()
{
    m_tablero.releerAjustes();
    boletos(boletos3T(tablaChica3T(), m_tablero.contexto().tablaz));
}

void Reportes3T::Command7_Click()
{
    m_tablero.releerAjustes();
    boletos(boletos3T(tablaGrande3T(), m_tablero.contexto().tablaz));
}

// Only the request's header is used: centre, date, hour, race and tablazo.
void Reportes3T::boletos(const BoletosRemate &b)
{
    // Tickets write nothing: every level prints them.
    boletosConAviso(m_tablero, peticion().encabezado, b);
}

// Takes its date from DTPicker2, not from the race's date box, and ignores the chosen race. There
// is no write check at this point.
void Reportes3T::dia(ReporteDia reporte)
{
    m_tablero.releerAjustes();
    diaConAviso(m_tablero, m_fechaDia ? m_fechaDia->date() : QDate(), reporte);
}

} // namespace subasta
