/*
 * Connects the buttons of a board's race report frame to the printed reports, the players' tickets
 * and the race sheet. Each handler re-reads the board's settings, gathers them with the date and
 * race shown in the widgets into a request, and passes it to a function that does the work. The
 * returned result is kept for the accessors and decides which notice, reconnection or viewer
 * follows. Settings have to be re-read before the request is filled, because opciones and the
 * headings copy from the board's context.
 */
#include "subasta/marcos_4t.h"

#include "core/comandos.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/hoja_dia.h"
#include "subasta/impresos_marcos.h"
#include "subasta/tablero.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// The report number of the race sheet in the report viewer.
constexpr qint16 ReporteHoja = 8;

} // namespace

// The principal widget is both the parent, which deletes this object with it, and the place where
// the controls are looked up by name.
ReportesCuatroTandas::ReportesCuatroTandas(TableroRemate &tablero, QWidget *principal)
    : QObject(principal), m_tablero(tablero), m_principal(principal)
{
    setObjectName(QStringLiteral("ReportesCuatroTandas"));
    // The ticket printer's buttons; the sheet goes to the viewer.
    const std::pair<const char *, void (ReportesCuatroTandas::*)()> botones[] = {
        {"Command4", &ReportesCuatroTandas::Command4_Click},
        {"Command6", &ReportesCuatroTandas::Command6_Click},
        {"Command7", &ReportesCuatroTandas::Command7_Click}};
    // A button absent from this board's design is skipped, so one table of names serves boards
    // with different buttons.
    for (const auto &[nombre, accion] : botones) {
        if (auto *b = principal->findChild<QPushButton *>(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    if (auto *b = principal->findChild<QPushButton *>(QStringLiteral("boton_Impresion")))
        connect(b, &QPushButton::clicked, this, &ReportesCuatroTandas::boton_Impresion_Click);
}

void ReportesCuatroTandas::instalar(TableroRemate &tablero, QWidget *ventana)
{
    // The pointer is not kept: the object lives until its parent, ventana, is destroyed.
    new ReportesCuatroTandas(tablero, ventana);
}

QDate ReportesCuatroTandas::fecha() const
{
    // Without the picker the result is a null QDate, which callers pass on unchecked.
    const auto *d = m_principal->findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    return d ? d->date() : QDate();
}

int ReportesCuatroTandas::carrera() const
{
    const auto *c = m_principal->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"));
    return c ? int(comandos::numeroInicial(c->currentText())) : 0;
}

OpcionesCuatroTandas ReportesCuatroTandas::opciones() const
{
    // The deductions and the pot switch as the board last read them (this route first).
    const ContextoRemate &ctx = m_tablero.contexto();
    OpcionesCuatroTandas o;
    o.tablaz = ctx.tablaz;
    o.poted = ctx.poted;
    // The comparison is strict: 26000 leaves marcas off and 26001 turns it on.
    o.marcas = m_tablero.estado().Subasta_version > 26000;
    return o;
}

void ReportesCuatroTandas::fallo() const
{
    // The reconnect hook may be unset, so it is tested before the call.
    if (m_tablero.contexto().reconectar)
        m_tablero.contexto().reconectar();
}

void ReportesCuatroTandas::reporte(bool porCaballo)
{
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionReporte4T p;
    p.grupo = ctx.grupo;
    p.opciones = opciones();
    p.porCaballo = porCaballo;
    p.encabezado = {ctx.ch, fecha(), reloj::hora(), carrera(), ctx.tablazo};
    p.local = Sesion::actual().Conexion_BDLocal.get();
    m_reporte = imprimirReporte4T(ctx.servidor(), p);
    using R = SalidaReporte4T::Resultado;
    // The board is told even when the printing failed. The date and race come from the request
    // that was sent, not from a second look at the widgets.
    if (m_reporte.resultado == R::Impreso || m_reporte.resultado == R::NoImpreso)
        m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
    // Results without a case here, a successful print among them, end without a dialog.
    switch (m_reporte.resultado) {
    case R::SinPrecio:
        dialogos::MsgBox(m_reporte.mensaje, Botones::Aceptar, QString(), Icono::Critico);
        break;
    case R::NoImpreso:
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, m_reporte.mensaje);
        break;
    case R::Fallo:
        fallo();
        break;
    default:
        break;
    }
}

void ReportesCuatroTandas::Command7_Click()
{
    m_tablero.releerAjustes();
    // The prizes of the tandas a buyer holds come from the named race's rows, not from the
    // race the board shows.
    const ContextoRemate &ctx = m_tablero.contexto();
    boletosConAviso(m_tablero, {ctx.ch, fecha(), reloj::hora(), carrera(), ctx.tablazo},
                    conPremiosDelTablero(m_tablero, boletos4T({})));
}

void ReportesCuatroTandas::boton_Impresion_Click()
{
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionHoja4T p;
    p.grupo = ctx.grupo;
    p.centro = ctx.ch;
    p.fecha = fecha();
    p.carrera = carrera();
    p.opciones = opciones();
    p.tablazo = ctx.tablazo;
    // The local database is checked before prepararHoja4T runs, so without it the server is not
    // asked for the sheet and m_hoja keeps the result of the previous press.
    odbc::Conexion *local = bdLocalOAviso(QStringLiteral("la hoja de la carrera no se preparó."));
    if (!local)
        return;
    m_hoja = prepararHoja4T(ctx.servidor(), local, p);
    using R = SalidaHoja4T::Resultado;
    switch (m_hoja.resultado) {
    case R::SinPrecio:
        dialogos::MsgBox(m_hoja.mensaje, Botones::Aceptar, QString(), Icono::Critico);
        break;
    case R::SinFilas:
        dialogos::MsgBox(m_hoja.mensaje, Botones::Aceptar, QStringLiteral(" Busqueda "),
                         Icono::Informacion);
        break;
    case R::Fallo:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::Servidor);
        break;
    case R::FalloLocal:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::Local);
        break;
    case R::FalloLocalLiquidada:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::LocalLiquidada);
        break;
    // The viewer opens on this outcome alone; the others end with their notice.
    case R::Preparada:
        mostrarHoja(ReporteHoja);
        break;
    }
}

} // namespace subasta
