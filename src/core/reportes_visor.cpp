/*
 * Shows one of the program's printed reports in a window, chosen by a number set beforehand. Two
 * tables turn that number into a title and a file path, and Form_Load opens the file, fills its
 * parameters, runs its query on the local database and hands the result to the viewer. The report
 * number and an optional one-time money format reach it through shared variables, so an opener
 * sets both before the window loads. When rows belong to several centres, their money formats are
 * first fetched from the server's `grupos` table. Report and database errors end in an emptied
 * viewer and a message box.
 */
#include "reportes_visor.h"

#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reportes/reporte.h"
#include "plataforma/reportes/visor.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QVBoxLayout>

#include <utility>

namespace visores {
namespace {

// Empty means that the folder of the executable is used, see carpetaPrograma().
QString g_carpeta;
// May hold no function; Form_Load tests it before the call and falls back to format 0.
std::function<int()> g_mascara;

EntradaReporte entrada(int numero, const char *caption, const char *archivo)
{
    return {numero, QString::fromUtf8(caption), QString::fromUtf8(archivo)};
}

} // namespace

// The numbers are identifiers, not positions: 14 and 15 are absent, so number 16 sits at index 13.
// Look entries up by `numero`, never by index. The paths are relative to carpetaPrograma(). The
// table is built once, on the first call, and the reference stays valid afterwards.
const QList<EntradaReporte> &tablaRPT_Diario_WIN()
{
    static const QList<EntradaReporte> tabla = {
        entrada(1, "REPORTE VENTA GANADORES", "Reportes/Ganadores/diario.rpt"),
        entrada(2, "REPORTE VENTA TABLA FIJA", "Reportes/TablaFija/diario.rpt"),
        entrada(3, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera.rpt"),
        entrada(4, "REPORTE FINAL - SUBASTA", "Reportes/Subasta/diario.rpt"),
        entrada(5, "REPORTE DIVIDENDOS", "Reportes/Ganadores/dividendos.rpt"),
        entrada(6, "REPORTE GENERAL", "Reportes/Ganadores/General.rpt"),
        entrada(7, "REPORTE RESULTADOS CARRERAS", "Reportes/Ganadores/resultados_carreras.rpt"),
        entrada(8, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera2.rpt"),
        entrada(9, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera_TB.rpt"),
        entrada(10, "REPORTE FINAL - SUBASTA", "Reportes/Subasta/diario_TB.rpt"),
        entrada(11, "REPORTE FINAL - SUBASTA", "Reportes/Subasta/General.rpt"),
        entrada(12, "REPORTE FINAL - GANADORES", "Reportes/Ganadores/Ganadores.rpt"),
        entrada(13, "REPORTE COMBINACIONES MACUARE", "Reportes/Macuare/rpt_macuare.rpt"),
        entrada(16, "TICKETS - GANADORES", "Reportes/Ganadores/bitacora_ganadores.rpt"),
        entrada(17, "REPORTE GENERAL - GANADORES", "Reportes/Ganadores/semanal.rpt"),
        entrada(18, "RESUMEN VENTA TAQUILLAS - GANADORES",
                "Reportes/Ganadores/resultados_taq.rpt"),
        entrada(19, "RESUMEN GENERAL - TABLA FIJA", "Reportes/TablaFija/semanal.rpt"),
        entrada(20, "RESUMEN VENTA TAQUILLAS - TABLA FIJA",
                "Reportes/TablaFija/resultados_taq.rpt"),
        entrada(21, "REPORTE RESULTADOS CARRERAS TABLA FIJA",
                "Reportes/TablaFija/resultados_carreras.rpt"),
        entrada(22, "TICKETS - TABLA FIJA ", "Reportes/TablaFija/bitacora_tickets.rpt"),
        entrada(23, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera5.rpt"),
        entrada(24, "REPORTE POR CARRERA - TABLA FIJA", "Reportes/TablaFija/carrera.rpt"),
        entrada(25, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera_TB2.rpt"),
        entrada(26, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera_TB2_V2.rpt"),
        entrada(27, "RESUMEN GANANCIA - TABLA FIJA", "Reportes/TablaFija/Todos_Por.rpt"),
        entrada(28, "RESUMEN GANANCIA - TABLA FIJA", "Reportes/TablaFija/Todos_Por2.rpt"),
        entrada(29, "REPORTE GENERAL VARIOS", "Reportes/Ganadores/Generalv.rpt"),
        entrada(30, "REPORTE VENTA TABLA DINAMICA", "Reportes/Dinamicas/diario.rpt"),
        entrada(31, "RESUMEN GENERAL - TABLA DINAMICA", "Reportes/Dinamicas/semanal.rpt"),
        entrada(32, "REPORTE VENTA PUESTOS", "Reportes/Puestos/diario.rpt"),
        entrada(33, "RESUMEN GENERAL - PUESTOS", "Reportes/Puestos/semanal.rpt"),
        entrada(34, "REPORTE RESULTADOS CARRERAS", "Reportes/Ganadores/resultados_carrerast.rpt"),
        entrada(35, "REPORTE POR CARRERA - SUBASTA", "Reportes/Subasta/carrera_3TB.rpt"),
        entrada(36, "REPORTE VENTA MACUARE", "Reportes/Macuare/diario.rpt"),
        entrada(37, "REPORTE VENTA MACUARE", "Reportes/Macuare/Semanal.rpt"),
        entrada(38, "REPORTE VENTA SUBASTA", "Reportes/Subasta/General_Subasta.rpt"),
        entrada(39, "REPORTE JUGADAS DEL CLIENTE", "Reportes/Ganadores/JugadasClientes.rpt"),
        entrada(40, "REPORTE SEMANAL POR TAQUILLA", "Reportes/Ganadores/resultados_taqs.rpt"),
    };
    return tabla;
}

// Numbered independently of the daily table: 1 and 2 here open other files than 1 and 2 there. The
// captions are empty because Form_Load takes the title from the table only for the Diario type.
const QList<EntradaReporte> &tablaRPT_Jugadas()
{
    static const QList<EntradaReporte> tabla = {
        entrada(1, "", "Reportes/Ganadores/Jugadas.rpt"),
        entrada(2, "", "Reportes/TablaFija/Jugadas.rpt"),
    };
    return tabla;
}

QString carpetaPrograma()
{
    return g_carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : g_carpeta;
}

// Takes effect at the next report opened, since the path is put together on each load. An empty
// text brings back the folder of the executable.
void fijarCarpetaPrograma(const QString &carpeta)
{
    g_carpeta = carpeta;
}

// Keeps the function, not its result: it is called again for each report that has no format of its
// own, so a changed setting shows in the next report.
void fijarMascaraMoneda(std::function<int()> mascara)
{
    g_mascara = std::move(mascara);
}

// Builds one query with a placeholder per name, so three names give "IN (?, ?, ?)" and the names
// travel as parameters, quotes included. A name without a row in `grupos` has no entry in the
// result.
QHash<QString, int> mascarasDeCentros(odbc::Conexion &central, const QStringList &nombres)
{
    QHash<QString, int> h;
    // Without names the list would become "IN ()", which is not valid SQL.
    if (nombres.isEmpty())
        return h;
    odbc::Parametros v;
    QStringList marcas;
    for (const QString &n : nombres) {
        v.emplace_back(n);
        marcas << QStringLiteral("?");
    }
    const odbc::Resultado r = central.consultar(
        QStringLiteral("SELECT ch, mascara FROM grupos WHERE ch IN (%1)")
            .arg(marcas.join(u", ")),
        v);
    // The key is the name as `grupos` spells it. If two rows share a name, the last one read
    // replaces the earlier.
    for (const auto &f : r.filas)
        h.insert(f[0].aTexto(), int(f[1].aEntero()));
    return h;
}

QString mensajeArchivoNoEncontrado()
{
    return QStringLiteral(
        "El archivo de reporte no se encuentra, restáurelo de los discos de instalación");
}

} // namespace visores

namespace {

// The hourglass while the report is opened; the normal pointer again afterwards.
class RelojDeArena
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it on every way out, exceptions included.
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take one off the stack that it never put
    // there.
    RelojDeArena(const RelojDeArena &) = delete;
    RelojDeArena &operator=(const RelojDeArena &) = delete;
};

void mostrarError(const QString &texto)
{
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, {}, dialogos::Icono::Critico);
}

} // namespace

// Builds only the empty window; the report is chosen and opened in Form_Load. The object names are
// the same ones under which registrarPantallasReportes() registers the two screens.
VisorReportes::VisorReportes(Tipo tipo, QWidget *parent)
    : Formulario(parent), m_tipo(tipo)
{
    setObjectName(tipo == Tipo::Diario ? QStringLiteral("RPT_Diario_WIN")
                                       : QStringLiteral("RPT_Jugadas"));
    setWindowTitle(tipo == Tipo::Diario ? QStringLiteral("REPORTE DE VENTAS DIARIAS")
                                        : QStringLiteral("JUGADAS DEL DIA"));
    // The viewer fills the window and follows its size.
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    m_crViewer = new reportes::Visor(this);
    m_crViewer->setObjectName(QStringLiteral("crViewer"));
    caja->addWidget(m_crViewer);
    resize(1000, 720);
}

VisorReportes::~VisorReportes() = default;

void VisorReportes::Form_Load()
{
    RelojDeArena reloj;
    // Takes the one-time format and clears it in the same step, before any early return or error,
    // so that it cannot carry over to the next report opened.
    const std::optional<int> mascaraPropia = std::exchange(visores::Mascara_reporte,
                                                           std::nullopt);
    const QList<visores::EntradaReporte> &tabla = m_tipo == Tipo::Diario
                                                      ? visores::tablaRPT_Diario_WIN()
                                                      : visores::tablaRPT_Jugadas();
    // Unlike the one-time format, the report number is only read here and keeps its value after
    // the load.
    const auto it = std::find_if(tabla.begin(), tabla.end(), [](const auto &e) {
        return e.numero == visores::Reporte_numero;
    });
    if (it == tabla.end()) {
        // No report screen sets such a number: the window stays empty.
        qWarning("Número de reporte sin archivo: %d", int(visores::Reporte_numero));
        return;
    }
    if (m_tipo == Tipo::Diario)
        setWindowTitle(it->caption);
    try {
        reportes::Reporte reporte = reportes::Reporte::abrir(
            QDir(visores::carpetaPrograma()).filePath(it->archivo));
        // Only parameters that the report itself declares are set: an empty text for the first
        // name, 0 for the second. Any other parameter is left as the file has it.
        for (const QString &nombre : reporte.parametros()) {
            if (nombre == QLatin1String("Parametro1"))
                reporte.fijarParametro(nombre, odbc::Valor(QString()));
            else if (nombre == QLatin1String("Parametro2"))
                reporte.fijarParametro(nombre, odbc::Valor(0));
        }
        // The opener's own format wins, then the configured function, then 0. With an own format
        // of 2 the function is not even called.
        reporte.setMascara(mascaraPropia          ? *mascaraPropia
                           : visores::g_mascara ? visores::g_mascara()
                                                : 0);
        // A closed connection is raised as a report error so that it takes the same path as a
        // failed open: viewer emptied, message shown.
        const odbc::ConexionPtr cn = Sesion::actual().Conexion_BDLocal;
        if (!cn || !cn->abierta()) {
            throw reportes::ErrorReporte(
                reportes::ErrorReporte::Tipo::Datos,
                QStringLiteral("La base de datos local de reportes no está conectada."));
        }
        const QString centro = reporte.definicion().centro;
        // One format serves the whole report when the opener gave one or the report names no
        // centre column. Otherwise the query is run here, apart from the composing, because the
        // centres' names must be known before the amounts are laid out.
        if (mascaraPropia || centro.isEmpty()) {
            m_crViewer->mostrar(reporte.generar(*cn));
        } else {
            // Rows of several centres: each centre's amounts in its own money format, as the
            // server holds it now.
            odbc::Parametros parametros;
            const QString sql = reporte.sentencia(*cn, parametros);
            const odbc::Resultado filas = cn->consultar(sql, parametros);
            QStringList nombres;
            for (size_t i = 0; i < filas.columnas.size(); ++i) {
                // compare() gives 0 for equal names, so this skips every column but the centre's;
                // the `break` below stops at the first match.
                if (filas.columnas[i].nombre.compare(centro, Qt::CaseInsensitive))
                    continue;
                // The set drops repeats while the list keeps the order of first appearance: rows
                // A, B, A ask the server for A and B once each.
                QSet<QString> vistos;
                for (const auto &f : filas.filas) {
                    const QString n = f[i].aTexto();
                    if (!vistos.contains(n)) {
                        vistos.insert(n);
                        nombres << n;
                    }
                }
                break;
            }
            // The server is optional here: without an open connection the report is still shown,
            // with the general format set above. A query that fails on an open connection does
            // stop it, through the ErrorBD handler.
            const odbc::ConexionPtr central = Sesion::actual().Conexion_Servidor;
            if (central && central->abierta())
                reporte.setMascarasCentros(visores::mascarasDeCentros(*central, nombres));
            m_crViewer->mostrar(reporte.componer(filas));
        }
    } catch (const reportes::ErrorReporte &e) {
        m_crViewer->limpiar();
        // A missing file gets the fixed text about restoring it; other report errors show their
        // own message.
        mostrarError(e.archivoNoEncontrado() ? visores::mensajeArchivoNoEncontrado()
                                             : e.mensaje());
    } catch (const odbc::ErrorBD &e) {
        m_crViewer->limpiar();
        mostrarError(e.mensaje());
    }
}

bool VisorReportes::Form_Unload()
{
    // The report is released; nothing else is touched.
    m_crViewer->limpiar();
    return true;
}

// Each registered function creates a new window on every call, without a parent. The names must
// stay equal to the object names set in the constructor if both are to identify the same screen.
void registrarPantallasReportes()
{
    pantallas::registrar(QStringLiteral("RPT_Diario_WIN"),
                         [] { return new VisorReportes(VisorReportes::Tipo::Diario); });
    pantallas::registrar(QStringLiteral("RPT_Jugadas"),
                         [] { return new VisorReportes(VisorReportes::Tipo::Jugadas); });
}
