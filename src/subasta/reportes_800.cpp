/*
 * Turns the report buttons of the two-table board into calls on the shared printouts and shows the
 * outcome. The constructor finds the widgets by object name and connects them; a click then
 * collects race, date and centre and passes them on to the ticket printer, the report viewer, the
 * players' tickets or the day report. The printing handlers have the board reread its settings
 * before they use its state. The results of the last ticket sheet and the last race sheet stay in
 * m_hoja and m_carrera, where the accessors expose them.
 */
#include "subasta/reportes_800.h"

#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/hoja_dia.h"
#include "subasta/impresos_marcos.h"
#include "subasta/liquidacion_dos_tablas.h"
#include "subasta/tablero.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

void critico(const QString &texto)
{
    dialogos::MsgBox(texto, Botones::Aceptar, QString(), Icono::Critico);
}

} // namespace

// The window becomes the QObject parent and so deletes this object, while the board is held by
// reference and must outlive it. findChild gives null for a widget the window lacks, so every
// lookup is tested here or where it is used.
Reportes800::Reportes800(TableroRemate &tablero, QWidget *ventana)
    : QObject(ventana), m_tablero(tablero)
{
    setObjectName(QStringLiteral("Reportes800"));
    m_carreras = ventana->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"));
    m_fecha1 = ventana->findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    m_fecha2 = ventana->findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    // A box that already has entries is left as it is, so the race list is not added a second
    // time.
    if (m_carreras && m_carreras->count() == 0) {
        m_carreras->setEditable(true);
        m_carreras->addItems(taquilla::listaDeCarreras());
    }
    // The ticket printer's buttons and the print icon; the sheet goes to the viewer.
    const std::pair<const char *, void (Reportes800::*)()> botones[] = {
        {"Command6", &Reportes800::Command6_Click},
        {"Command8", &Reportes800::Command8_Click},
        {"Command7", &Reportes800::Command7_Click},
        {"Command9", &Reportes800::Command9_Click},
        {"Command4", &Reportes800::Command4_Click},
        {"Command5", &Reportes800::Command5_Click}};
    for (const auto &[nombre, accion] : botones) {
        if (auto *b = ventana->findChild<CommandButton *>(QLatin1String(nombre)))
            conectarTicketera(b, &QPushButton::clicked, this, accion);
    }
    if (auto *b = ventana->findChild<CommandButton *>(QStringLiteral("boton_Impresion")))
        connect(b, &QPushButton::clicked, this, &Reportes800::boton_Impresion_Click);
    // The icon is looked up as a plain QWidget, so the Click signal comes from a Pulsable built on
    // it.
    if (auto *icono = ventana->findChild<QWidget *>(QStringLiteral("Image3")))
        conectarTicketera(new Pulsable(icono), &Pulsable::Click, this,
                          &Reportes800::Image3_Click);
}

int Reportes800::carrera() const
{
    // The leading digits of the race box; a text that starts otherwise is race 0.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}"));
    // "12 - X" gives 12, while "X 12", an empty text or a missing box gives 0. The limit of nine
    // digits keeps toInt within the range of an int.
    const QRegularExpressionMatch m = digitos.match(m_carreras ? m_carreras->currentText()
                                                               : QString());
    return m.hasMatch() ? m.captured().toInt() : 0;
}

// Without the first date picker this is an invalid QDate.
QDate Reportes800::fecha() const
{
    return m_fecha1 ? m_fecha1->date() : QDate();
}

CentroRemate Reportes800::centro() const
{
    return centroDelTablero(m_tablero);
}

EncabezadoImpreso Reportes800::encabezado(const QDate &fecha, int carrera) const
{
    return encabezadoDelTablero(m_tablero, fecha, carrera);
}

// Settles and prints one table's sheet, then passes the outcome to the board, the staged sheet and
// the user, in that order. `dia` and `numero` count only when `icono` is true; otherwise the
// frame's own date and race are used.
void Reportes800::ticketera(const HojaLiquidacion &h, bool icono, QDate dia, int numero)
{
    // The watching level neither prints nor stores a settlement.
    if (!m_tablero.puedeEscribir())
        return;
    m_tablero.releerAjustes();
    const EstadoTablero &estado = m_tablero.estado();
    PeticionHoja p;
    p.centro = centro();
    p.marcas = estado.Subasta_version > 26000;
    p.redondear = estado.Subasta_redondear == 1;
    p.encabezado = icono ? encabezado(dia, numero) : encabezado(fecha(), carrera());
    m_hoja = imprimirHoja(m_tablero.contexto().servidor(), h, p);
    using R = SalidaHoja::Resultado;
    // NoImpresa counts as settled too: only the paper failed, so the board must still hear of the
    // settlement.
    const bool guardada = m_hoja.resultado == R::Impresa || m_hoja.resultado == R::NoImpresa;
    if (guardada)
        m_tablero.liquidada(p.encabezado.fecha, p.encabezado.carrera);
    // A dead heat's amount and pot go onto the race's staged sheet too, when there is one.
    Sesion &s = Sesion::actual();
    // When the local database refuses it, the sheet's own button stages it again.
    if (guardada && !icono && m_hoja.cifras.empate && s.Conexion_BDLocal
        && s.Conexion_BDLocal->abierta())
        escribirEmpateEnHoja(*s.Conexion_BDLocal, h.tabla, p.encabezado.fecha,
                             p.encabezado.carrera, m_hoja.cifras.montoCasa, m_hoja.cifras.pote);
    // A printing failure has its own notice; any other outcome shows its message, and an empty
    // message means there is nothing to say.
    if (m_hoja.resultado == R::NoImpresa)
        avisarSiNoSeImprimio(CanalImpresion::Resultado::Fallo, m_hoja.mensaje);
    else if (!m_hoja.mensaje.isEmpty())
        critico(m_hoja.mensaje);
}

void Reportes800::Image3_Click()
{
    // The configuration's current race on the operating date.
    if (!m_tablero.puedeEscribir())
        return;
    // Both values are declared outside the try because the printout below needs them, and both
    // must be read before anything is printed. A database error ends the click without a message.
    std::optional<int> actual;
    QDate dia;
    try {
        dia = fechaDeOperacion(m_tablero.contexto().servidor());
        actual = m_tablero.carreraActual();
    } catch (const odbc::ErrorBD &) {
        return;
    }
    if (!actual)
        return;
    ticketera(hoja800Icono(), true, dia, *actual);
}

void Reportes800::boton_Impresion_Click()
{
    m_tablero.releerAjustes();
    // The sheet is staged in the local database, so without a connection nothing is settled or
    // read; bdLocalOAviso gets the text for the notice.
    odbc::Conexion *local =
        bdLocalOAviso(QStringLiteral("la hoja de la carrera no se preparó."));
    if (!local)
        return;
    const EstadoTablero &estado = m_tablero.estado();
    const ContextoRemate &ctx = m_tablero.contexto();
    OpcionesHoja800 o;
    o.fecha = fecha();
    o.carrera = carrera();
    o.centro = ctx.ch;
    o.tablazo = ctx.tablazo;
    o.marcas = estado.Subasta_version > 26000;
    o.redondear = estado.Subasta_redondear == 1;
    // A watching level is not turned away here as it is in ticketera; its lack of write permission
    // goes along as the last argument.
    m_carrera = Imprimir_Hoja800(ctx.servidor(), *local, centro(), o, m_tablero.puedeEscribir());
    using R = SalidaHoja800::Resultado;
    // The error cases return, so no sheet opens after them. SinFilas and Preparada go on to the
    // report check below.
    switch (m_carrera.resultado) {
    case R::SinFilas:
        dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                         QStringLiteral(" Busqueda "), Icono::Informacion);
        break;
    case R::Preparada:
        break;
    case R::SinPrecio:
    case R::Imposible:
        critico(m_carrera.mensaje);
        return;
    case R::Fallo:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::Servidor);
        return;
    case R::FalloLocal:
        avisarHojaNoPreparada(m_tablero, HojaNoPreparada::LocalLiquidada);
        return;
    }
    // Report number 0 means there is no sheet to open.
    if (m_carrera.hoja.reporte == 0)
        return;
    mostrarHoja(m_carrera.hoja.reporte);
}

void Reportes800::boletos(int tabla)
{
    m_tablero.releerAjustes();
    // "Tickets TP" on the graphical port is drawn like "Tickets TG".
    boletosConAviso(m_tablero, encabezado(fecha(), carrera()), boletos800(tabla));
}

// The day comes from the second date picker, not from the one the race reports use.
void Reportes800::dia(ReporteDia reporte)
{
    m_tablero.releerAjustes();
    diaConAviso(m_tablero, m_fecha2 ? m_fecha2->date() : QDate(), reporte);
}

// The pointer is not kept because the window, as parent, owns the handler.
void reportesTablero800(TableroRemate &tablero, QWidget *ventana)
{
    new Reportes800(tablero, ventana);
}

} // namespace subasta
