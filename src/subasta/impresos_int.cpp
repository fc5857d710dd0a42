/*
 * Wires the international board's buttons to settlement prints, tickets, day reports and the race
 * sheet. The settlement prints, from buttons and icon alike, meet in imprimir, while tickets and
 * day reports go through helpers shared with other boards. Each route calls releerAjustes before
 * it reads the context or the state, since the figures must follow the current settings. Race and
 * date are read from the widgets at the moment of the click, except for the icon, which takes the
 * current race and the operating date. The last outcomes stay in m_ultima and m_hoja for callers
 * to inspect.
 */
#include "subasta/impresos_int.h"

#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/hoja_dia.h"
#include "subasta/impresos_marcos.h"
#include "subasta/tablero.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// The international sheets' graphical page (the raw one is the family's).
HojaLiquidacion paginaINT(HojaLiquidacion h)
{
    h.puntoTrasEncabezado = false;
    h.cabCasaConPartes = false;
    return h;
}

} // namespace

// The object is a child of principal and is destroyed with it. It keeps the board by reference, so
// the board has to outlive it.
ImpresosINT::ImpresosINT(TableroRemate &tablero, QWidget *principal)
    : QObject(principal), m_tablero(tablero), m_principal(principal)
{
    setObjectName(QStringLiteral("ImpresosINT"));
    // The ticket printer's buttons and the print icon; the sheet goes to the viewer.
    const std::pair<const char *, void (ImpresosINT::*)()> botones[] = {
        {"Command6", &ImpresosINT::Command6_Click},
        {"Command10", &ImpresosINT::Command10_Click},
        {"Command_rpt_resumido", &ImpresosINT::Command_rpt_resumido_Click},
        {"Command8", &ImpresosINT::Command8_Click},
        {"Command7", &ImpresosINT::Command7_Click},
        {"Command9", &ImpresosINT::Command9_Click},
        {"Command4", &ImpresosINT::Command4_Click},
        {"Command5", &ImpresosINT::Command5_Click}};
    // Widgets are found by object name and a missing one is skipped, so a renamed button silently
    // loses its action.
    for (const auto &[nombre, accion] : botones) {
        if (auto *b = principal->findChild<QPushButton *>(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    if (auto *b = principal->findChild<QPushButton *>(QStringLiteral("boton_Impresion")))
        connect(b, &QPushButton::clicked, this, &ImpresosINT::boton_Impresion_Click);
    // Image3 is looked up as a plain QWidget, which has no click signal of its own; the Pulsable
    // supplies it.
    if (auto *icono = principal->findChild<QWidget *>(QStringLiteral("Image3")))
        conectarTicketera(new Pulsable(icono), &Pulsable::Click, this,
                          &ImpresosINT::Image3_Click);
    // The race box offers the board's races and takes a typed one.
    if (auto *combo = principal->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))) {
        // Because free text is allowed here, carreraElegida has to parse the box instead of
        // trusting the list.
        combo->setEditable(true);
        combo->addItems(tablero.diseno().carrerasAbrir);
    }
}

int ImpresosINT::carreraElegida() const
{
    // The leading digits of the race box; a text that starts otherwise is race 0.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}"));
    const auto *combo = m_principal->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"));
    // "7 - Especial" gives 7, while "C7" or a missing box gives 0. The limit of nine digits keeps
    // toInt within range: the largest match, 999999999, fits an int.
    const QRegularExpressionMatch m = digitos.match(combo ? combo->currentText() : QString());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

QDate ImpresosINT::fechaElegida() const
{
    const auto *fecha = m_principal->findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    // Without the picker the result is a null QDate, not today's date.
    return fecha ? fecha->date() : QDate();
}

// Built anew on each call from the context, so it must be called after releerAjustes to carry the
// current deductions. subastas is fixed here and does not come from the board.
CentroRemate ImpresosINT::centro() const
{
    // The deductions as the board last read them (each route reads them again first).
    const ContextoRemate &ctx = m_tablero.contexto();
    CentroRemate c;
    c.grupo = ctx.grupo;
    c.subastas = 10;
    c.tablaz = ctx.tablaz;
    c.por_rematador = ctx.por_rematador;
    return c;
}

bool ImpresosINT::redondear() const
{
    // Only the exact value 1 turns rounding on; any other setting leaves it off.
    return m_tablero.estado().Subasta_redondear == 1;
}

bool ImpresosINT::marcas() const
{
    // The comparison is strict: 26000 gives false and 26001 gives true.
    return m_tablero.estado().Subasta_version > 26000;
}

void ImpresosINT::imprimir(const HojaLiquidacion &h, const ReglaDosTablas &regla,
                           const QDate &fecha, int carrera)
{
    // A watching level prints and stores nothing.
    if (!m_tablero.puedeEscribir())
        return;
    // Has to come before centro, marcas and redondear below, which read what this call refreshes.
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionHoja p;
    p.centro = centro();
    p.marcas = marcas();
    p.redondear = redondear();
    p.encabezado = {ctx.ch, fecha, reloj::hora(), carrera, ctx.tablazo};
    // The rule goes into a copy, since h belongs to the caller.
    HojaLiquidacion hoja = h;
    hoja.regla = regla;
    m_ultima = imprimirHoja(ctx.servidor(), hoja, p);
    using R = SalidaHoja::Resultado;
    // NoImpresa counts as settled as well: the figures stand although the paper failed, so the
    // board must be told in both cases.
    if (m_ultima.resultado == R::Impresa || m_ultima.resultado == R::NoImpresa)
        m_tablero.liquidada(fecha, carrera);
    switch (m_ultima.resultado) {
    // Nothing was settled with the printer off, so there is no dead heat to carry over and the
    // method leaves here.
    case R::Apagado:
        avisarTicketeraApagada();
        return;
    // Warns but does not return, because a dead heat already settled must still reach the staged
    // sheet.
    case R::NoImpresa:
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, m_ultima.mensaje);
        break;
    case R::SinPrecio:
    case R::Imposible:
        dialogos::MsgBox(m_ultima.mensaje, Botones::Aceptar, QString(), Icono::Critico);
        return;
    default:
        break;
    }
    // A written dead heat goes to the race's rows of the staged sheet too, when there is one.
    const CifrasHoja &c = m_ultima.cifras;
    // Needs a settled race, a dead heat and a sheet that handles the pot in one. Without an open
    // local database the step is skipped without a message.
    if ((m_ultima.resultado == R::Impresa || m_ultima.resultado == R::NoImpresa) && c.empate
        && h.poteEnEmpate) {
        if (const odbc::ConexionPtr &local = Sesion::actual().Conexion_BDLocal)
            escribirEmpateEnHoja(*local, h.tabla, fecha, carrera, c.montoCasa, c.pote);
    }
}

// Table 0 selects the big sheets and any other number the small ones; completo chooses between the
// full and the summary form. All four share one rule, so the layout does not change the
// settlement.
void ImpresosINT::reporte(int tabla, bool completo)
{
    const HojaLiquidacion h = tabla == 0 ? (completo ? hojaCompletaGrande() : hojaResumidaGrande())
                                         : (completo ? hojaCompletaChica() : hojaResumidaChica());
    imprimir(paginaINT(h), reglaInternacional(), fechaElegida(), carreraElegida());
}

void ImpresosINT::Image3_Click()
{
    // The configuration's current race on the operating date.
    QDate fecha;
    std::optional<int> carrera;
    // Date and race are both read before anything is settled; if either query fails, the click
    // ends without a message.
    try {
        fecha = fechaDeOperacion(m_tablero.contexto().servidor());
        carrera = m_tablero.carreraActual();
    } catch (const odbc::ErrorBD &) {
        return;
    }
    if (!carrera)
        return;
    // Its own page, the race report's settlement: one race, one set of figures.
    HojaLiquidacion h = paginaINT(hojaIcono(0));
    // Changes this copy only, so the race reports keep their own setting.
    h.guionesPremio = false;
    imprimir(h, reglaInternacional(), fecha, *carrera);
}

void ImpresosINT::boton_Impresion_Click()
{
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionHojaCarrera p;
    p.centro = centro();
    p.ch = ctx.ch;
    p.fecha = fechaElegida();
    p.carrera = carreraElegida();
    p.marcas = marcas();
    p.redondear = redondear();
    p.tablazo = ctx.tablazo;
    // Checked before the settlement, so that a race is not settled for a sheet that has nowhere to
    // go.
    odbc::Conexion *local = bdLocalOAviso(QStringLiteral("la hoja de la carrera no se preparó."));
    if (!local)
        return;
    m_hoja = liquidarHojaCarrera(ctx.servidor(), local, p);
    using R = SalidaHojaCarrera::Resultado;
    switch (m_hoja.resultado) {
    case R::SinLocal:
        dialogos::MsgBox(QStringLiteral("La base de datos local de reportes no está abierta: no "
                                        "se liquidó ni se preparó nada."),
                         Botones::Aceptar, QString(), Icono::Critico);
        return;
    // Shows the notice and then goes on to the report number below, unlike the other failing
    // cases, which return.
    case R::SinFilas:
        dialogos::MsgBox(m_hoja.mensaje, Botones::Aceptar, QStringLiteral(" Busqueda "),
                         Icono::Informacion);
        break;
    case R::Preparada:
        break;
    default:
        // An outcome without its own text gets the general server notice; otherwise the text is
        // shown as it came.
        if (m_hoja.mensaje.isEmpty())
            avisarHojaNoPreparada(m_tablero, HojaNoPreparada::Servidor);
        else
            dialogos::MsgBox(m_hoja.mensaje, Botones::Aceptar, QString(), Icono::Critico);
        return;
    }
    // Report 0 means there is no sheet to open.
    if (m_hoja.hoja.reporte == 0)
        return;
    mostrarHojaDelTablero(m_tablero, m_hoja.hoja.reporte);
}

void ImpresosINT::boletos(int tabla)
{
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    // The returned outcome can be dropped here, because boletosConAviso has already shown the
    // message it calls for.
    boletosConAviso(m_tablero, {ctx.ch, fechaElegida(), reloj::hora(), carreraElegida(),
                                ctx.tablazo},
                    boletosInternacional(tabla));
}

void instalarImpresosINT(TableroRemate &tablero, QWidget *principal)
{
    // The pointer is not kept: the constructor makes principal the parent, which then owns the
    // object.
    new ImpresosINT(tablero, principal);
}

void ImpresosINT::dia(ReporteDia reporte)
{
    m_tablero.releerAjustes();
    // The day frame has its own picker, DTPicker2, separate from the race date in DTPicker1.
    const auto *fecha = m_principal->findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    diaConAviso(m_tablero, fecha ? fecha->date() : QDate(), reporte);
}

} // namespace subasta
