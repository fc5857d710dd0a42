/*
 * Prints settlement sheets, tickets and day reports from the report frames, and holds the notices
 * and rule builders that other boards' printouts also call. A click rereads the board's settings,
 * builds a heading and a request from them, runs the print and turns its outcome into a message.
 * The rule builders return functions that carry copies of the settings, so they must be built
 * after the reread and used for that one print. The functions ending in ConAviso show the message
 * and also return the outcome.
 */
#include "subasta/impresos_marcos.h"

#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "subasta/marcos_reporte.h"
#include "subasta/reportes_remate.h"
#include "subasta/tablero.h"

#include <QPushButton>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

} // namespace

void avisarSinRegistros()
{
    dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                     QStringLiteral(" Busqueda "), Icono::Informacion);
}

void avisarTicketeraApagada()
{
    avisarImpresionApagada(QStringLiteral("no se liquidó ni se imprimió nada."));
}

// A gate for callers that must stop when the printer is off: false means the user has already been
// told.
bool ticketeraActivaOAviso()
{
    if (CanalImpresion::actual().activa())
        return true;
    avisarTicketeraApagada();
    return false;
}

// Owned by marcos, which is also where the buttons come from. principal is used only to find the
// icon and may be null, in which case the icon is not connected.
ImpresosReporte::ImpresosReporte(MarcosReporteRemate &marcos, TableroRemate &tablero,
                                 QWidget *principal)
    : QObject(&marcos), m_marcos(marcos), m_tablero(tablero)
{
    setObjectName(QStringLiteral("ImpresosReporte"));
    const std::pair<const char *, void (ImpresosReporte::*)()> botones[] = {
        {"Command6", &ImpresosReporte::Command6_Click},
        {"Command_rpt_resumido", &ImpresosReporte::Command_rpt_resumido_Click},
        {"Command10", &ImpresosReporte::Command10_Click},
        {"Command8", &ImpresosReporte::Command8_Click},
        {"Command7", &ImpresosReporte::Command7_Click},
        {"Command9", &ImpresosReporte::Command9_Click},
        {"Command4", &ImpresosReporte::Command4_Click},
        {"Command5", &ImpresosReporte::Command5_Click}};
    for (const auto &[nombre, accion] : botones) {
        // A frame without one of these buttons is accepted; that action is simply not offered.
        if (CommandButton *b = m_marcos.boton(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    if (principal) {
        if (auto *icono = principal->findChild<QWidget *>(QStringLiteral("Image3")))
            conectarTicketera(new Pulsable(icono), &Pulsable::Click, this,
                              &ImpresosReporte::Image3_Click);
    }
}

CentroRemate centroDelTablero(const TableroRemate &tablero)
{
    // Works on a copy, so the changed subastas does not reach the board's own centre.
    CentroRemate c = tablero.centro();
    c.subastas = 2;
    return c;
}

namespace {

// The board's settings a day figure settles with, as it last read them.
struct AjustesDia
{
    // Held by value, so the functions that capture this struct need neither the board nor its
    // later state.
    CentroRemate centro;
    bool marcas = false;
    bool redondear = false;
};

AjustesDia ajustesDia(const TableroRemate &tablero)
{
    const DisenoTablero &d = tablero.diseno();
    const EstadoTablero &e = tablero.estado();
    // Rounding needs both the design to leave it to the centre and the setting to be exactly 1.
    // With any other design the setting has no effect.
    return {centroDelTablero(tablero), e.Subasta_version > 26000,
            d.redondeo == DisenoTablero::Redondeo::Centro && e.Subasta_redondear == 1};
}

} // namespace

// Returns an empty function when the design has no prize rule, so the receiver has to test it
// before calling. Otherwise the function gives a race's prize for one table, with the pot when a
// settlement can supply it.
PremioCarreraDia premioDiaDelTablero(const TableroRemate &tablero)
{
    const DisenoTablero &d = tablero.diseno();
    if (!d.premioCarrera)
        return {};
    // Rules and settings are copied at this moment; a reread of the board afterwards does not
    // change a function already built.
    return [regla = d.premioCarrera, liquidacion = d.liquidacionCarrera,
            a = ajustesDia(tablero)](const std::vector<FilaRemate> &filas,
                                     int tabla) -> std::optional<LiquidacionTablaDia> {
        std::optional<Decimal> premio;
        // An impossible settlement leaves premio empty and so ends like a rule that finds no
        // prize: the race yields nullopt and the exception does not leave the function.
        try {
            premio = regla(a.centro, filas, tabla, a.marcas, a.redondear);
        } catch (const LiquidacionImposible &) {
        }
        if (!premio)
            return std::nullopt;
        LiquidacionTablaDia l{*premio};
        if (!liquidacion)
            return l;
        // The pot the same settlement leaves: a race whose result came without a settlement
        // shows the pot its prize was worked out with.
        try {
            // A second calculation over the same rows, made only for the pot. Whatever goes wrong
            // in it, the prize found above is still returned.
            const LiquidacionCentro s = liquidacion(a.centro, filas, a.marcas, a.redondear);
            // A filaRechazada of 0 or more is treated as a rejected row; that, or a settlement
            // without rows, leaves the pot as it was.
            if (s.filaRechazada >= 0 || !s.conFilas)
                return l;
            // Each table has its own flag and pot: table 0 reads escribePote and pote, any other
            // reads escribePote2 and pote2. A flag that is not set keeps the pot unchanged.
            if (tabla == 0 ? s.escribePote : s.escribePote2)
                l.pote = tabla == 0 ? s.pote : s.pote2;
        } catch (const LiquidacionImposible &) {
        }
        return l;
    };
}

// Built like premioDiaDelTablero: an empty function without a design rule, copied settings, and
// nullopt for a race that cannot be settled.
GananciaCarreraDia gananciaDiaDelTablero(const TableroRemate &tablero)
{
    const DisenoTablero &d = tablero.diseno();
    if (!d.gananciaCarrera)
        return {};
    return [regla = d.gananciaCarrera, a = ajustesDia(tablero)](
               const std::vector<FilaRemate> &filas, int tabla) -> std::optional<Decimal> {
        try {
            return regla(a.centro, filas, tabla, a.marcas, a.redondear);
        } catch (const LiquidacionImposible &) {
            return std::nullopt;
        }
    };
}

EncabezadoImpreso encabezadoDelTablero(const TableroRemate &tablero, const QDate &fecha,
                                       int carrera)
{
    const ContextoRemate &ctx = tablero.contexto();
    EncabezadoImpreso e;
    e.centro = ctx.ch;
    e.fecha = fecha;
    // The time is that of the call, so it is when the heading was built and not when the race was
    // run.
    e.hora = reloj::hora();
    e.carrera = carrera;
    e.tablazo = ctx.tablazo;
    return e;
}

EncabezadoImpreso ImpresosReporte::encabezado(const QDate &fecha, int carrera) const
{
    return encabezadoDelTablero(m_tablero, fecha, carrera);
}

// Settles and prints one sheet. With delTablero it takes the race on the board and the operating
// date; otherwise it takes what the frame has selected.
void ImpresosReporte::hoja(const HojaLiquidacion &h, bool delTablero)
{
    m_tablero.releerAjustes();
    const EstadoTablero &estado = m_tablero.estado();
    PeticionHoja p;
    p.centro = m_marcos.centro();
    p.marcas = estado.Subasta_version > 26000;
    p.redondear = m_marcos.opciones().redondear;
    // A level that may not write still gets its sheet: the request goes on with guardar off
    // instead of stopping here.
    p.guardar = m_tablero.puedeEscribir();
    if (delTablero) {
        // The race on the board, on the operating date.
        QDate fecha;
        // Without the operating date there is no race to settle, so the method leaves before
        // anything is written or printed.
        try {
            fecha = fechaDeOperacion(m_tablero.contexto().servidor());
        } catch (const odbc::ErrorBD &) {
            return;
        }
        p.encabezado = encabezado(fecha, estado.Subasta_carrera);
    } else {
        p.encabezado = encabezado(m_marcos.fechaCarrera(), m_marcos.carreraElegida());
    }
    // The sheets settle by the race report's settlement and print its figures.
    HojaLiquidacion porCarrera = h;
    // Replaces the sheet's own settlement in a copy of h. The options and the table are captured
    // by value, and the last bool is ignored because the options are passed on in its place.
    porCarrera.liquidar = [o = m_marcos.opciones(), tabla = h.tabla](
                              const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool marcas, bool) {
        return hojaDeLaCarrera(centro, filas, tabla, o, marcas);
    };
    m_ultima = imprimirHoja(m_tablero.contexto().servidor(), porCarrera, p);
    // The board is told only when the figures were really written: guardar must be on, and the
    // sheet settled whether or not the paper came out.
    if (p.guardar && (m_ultima.resultado == SalidaHoja::Resultado::Impresa
                      || m_ultima.resultado == SalidaHoja::Resultado::NoImpresa))
        m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
    // NoImpresa goes through the print warning; any other outcome shows its message only if it has
    // one, so a good print stays silent.
    if (m_ultima.resultado == SalidaHoja::Resultado::NoImpresa)
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, m_ultima.mensaje);
    else if (!m_ultima.mensaje.isEmpty())
        dialogos::MsgBox(m_ultima.mensaje, Botones::Aceptar, QString(), Icono::Critico);
}

void ImpresosReporte::Image3_Click()
{
    hoja(hojaIcono(m_tablero.estado().Subasta_tablita), true);
}

// Tickets are printed without a board refresh here, so callers run releerAjustes first.
SalidaBoletos boletosConAviso(const TableroRemate &tablero, const EncabezadoImpreso &e,
                              const BoletosRemate &b)
{
    const ContextoRemate &ctx = tablero.contexto();
    const SalidaBoletos s = imprimirBoletos(ctx.servidor(), ctx.grupo, e, b);
    using R = SalidaBoletos::Resultado;
    switch (s.resultado) {
    // Whether an empty race deserves a notice is up to the ticket definition, not to this
    // function.
    case R::SinFilas:
        if (b.avisarSinFilas)
            avisarSinRegistros();
        break;
    case R::Apagado:
        avisarTicketeraApagada();
        break;
    case R::NoImpresos:
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo,
                             QStringLiteral("Los tickets de la carrera no se imprimieron "
                                            "todos: los que salieron quedan impresos."));
        break;
    // Shows no message. It reconnects only if the tickets ask for it and the context supplies the
    // function, and the caller still receives Fallo.
    case R::Fallo:
        if (b.reconectarEnFallo && ctx.reconectar)
            ctx.reconectar();
        break;
    case R::Impresos:
        break;
    }
    return s;
}

std::vector<ReglaPozo> reglasPozoDelTablero(const TableroRemate &tablero, int tandas)
{
    std::vector<ReglaPozo> r;
    // Position t in the result is the rule of tanda t, counted from 0; zero tandas give an empty
    // list.
    for (int t = 0; t < tandas; ++t)
        r.push_back(tablero.reglaPozo(t));
    return r;
}

// Takes the tickets by value and returns them completed, so the caller's definition stays
// reusable.
BoletosRemate conPremiosDelTablero(const TableroRemate &tablero, BoletosRemate b)
{
    b.reglaTablero = reglasPozoDelTablero(tablero, int(b.tandas.size()));
    // Without this design rule premios stays as it came in.
    if (const auto &regla = tablero.diseno().pozosLiquidados) {
        // regla is a reference to the design's function, but capturing it by name copies it, so
        // the result does not depend on the board staying alive.
        b.premios = [regla, centro = tablero.centro(),
                     marcas = tablero.estado().Subasta_version > 26000](
                        const std::vector<FilaRemate> &filas) {
            return regla(centro, filas, marcas);
        };
    }
    return b;
}

// Prints a day report with the board's prize and profit rules, either of which may be empty. The
// heading carries race 0, since the report covers a day and not one race.
SalidaDia diaConAviso(const TableroRemate &tablero, const QDate &fecha, ReporteDia reporte)
{
    const ContextoRemate &ctx = tablero.contexto();
    const SalidaDia s = imprimirDia(ctx.servidor(), ctx.grupo,
                                    encabezadoDelTablero(tablero, fecha, 0),
                                    impresoDia(reporte), ctx.por_rematador,
                                    premioDiaDelTablero(tablero), gananciaDiaDelTablero(tablero));
    // Three outcomes have a notice; any other is passed back without a message.
    if (s.resultado == SalidaDia::Resultado::SinFilas)
        avisarSinRegistros();
    else if (s.resultado == SalidaDia::Resultado::Apagado)
        avisarTicketeraApagada();
    else if (s.resultado == SalidaDia::Resultado::NoImpreso)
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo,
                             QStringLiteral("El reporte del día no se imprimió."));
    return s;
}

void ImpresosReporte::boletos(int tabla)
{
    m_tablero.releerAjustes();
    boletosConAviso(m_tablero, encabezado(m_marcos.fechaCarrera(), m_marcos.carreraElegida()),
                    boletosDosTablas(tabla));
}

void ImpresosReporte::dia(ReporteDia reporte)
{
    m_tablero.releerAjustes();
    // Uses the day frame's date, not the race date that boletos takes.
    diaConAviso(m_tablero, m_marcos.fechaDia(), reporte);
}

} // namespace subasta
