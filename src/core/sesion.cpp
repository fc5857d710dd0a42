/*
 * Holds the program's one session: its connections to the central, local and management databases
 * and the record sets opened over them. The settings of each database become connection strings, a
 * Conectar_ method opens the connection, and the Abrir_ methods then run their query on it through
 * abrir. A connection must therefore be made before the record sets that use it. Record sets are
 * shared members, so opening one again replaces its rows for whoever was reading them.
 * Terminar_Sesion frees the user's machine on the server and ends the program.
 */
#include "sesion.h"

#include "core/bd_local.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/formulario.h"

#include <memory>

namespace {

// Made by the first call of Sesion::actual and never replaced by another object afterwards;
// reiniciar assigns over it.
std::unique_ptr<Sesion> g_sesion;

QString ajuste(const QString &clave)
{
    return Ajustes::instancia().texto(clave);
}

// ODBC takes a driver name in braces as a whole, with any spaces in it.
QString llaves(const QString &driver)
{
    return QLatin1Char('{') + driver + QLatin1Char('}');
}

} // namespace

Sesion &Sesion::actual()
{
    if (!g_sesion)
        g_sesion.reset(new Sesion);
    return *g_sesion;
}

// The assignment also drops the session's hold on its connections and record sets, so they must be
// opened again. Before the first use of the session there is nothing to reset.
void Sesion::reiniciar()
{
    // In place, so references to the session stay valid.
    if (g_sesion)
        *g_sesion = Sesion();
}

namespace {

// Connection strings of one of the three databases from its section of the settings, one
// per address. `host` may name several, "host[:port]" separated by commas (the nodes of a
// cluster), tried in that order; a port left out is the section's `puerto`.
// The central server asks for utf8mb4; the other two keep the driver's default.
// FOUND_ROWS (OPTION=2): an update reports the rows it matched, so a guarded update that
// writes the values a row already holds still counts as done.
QStringList cadenasDe(const QString &seccion, bool central)
{
    // Joins section and name into the settings key: "servidor" and "host" read "servidor/host".
    const auto v = [&](const char *k) { return ajuste(seccion + QLatin1Char('/') + QLatin1String(k)); };
    QStringList cadenas;
    for (const QString &direccion : Sesion::direcciones(v("host"), v("puerto"))) {
        QString s = QStringLiteral("DRIVER=%1;").arg(llaves(v("driver")));
        if (central)
            s += QStringLiteral("TCPIP=1;");
        // direcciones ends each address with a colon and the port, so the last colon is the right
        // cut even for IPv6: "::1:3306" gives the server "::1" and the port "3306".
        const qsizetype dos = direccion.lastIndexOf(QLatin1Char(':'));
        odbc::CadenaConexion c;
        c.agregar(QStringLiteral("SERVER"), direccion.left(dos))
            .agregar(QStringLiteral("UID"), v("usuario"))
            .agregar(QStringLiteral("PWD"), v("clave"))
            .agregar(QStringLiteral("DATABASE"), v("basedatos"))
            .agregar(QStringLiteral("PORT"), direccion.mid(dos + 1));
        if (central) {
            c.agregar(QStringLiteral("CHARSET"), QStringLiteral("utf8mb4"));
            // Every statement has a bounded wait: for the server's answer and for a row that
            // another window holds locked. A timeout fails the statement; the work rolls back.
            const QString espera = QString::number(qMax(1, v("espera_respuesta_s").toInt()));
            // The driver runs INITSTMT as it connects, so the lock wait is set on the new session
            // before any statement of the program.
            c.agregar(QStringLiteral("READ_TIMEOUT"), espera)
                .agregar(QStringLiteral("WRITE_TIMEOUT"), espera)
                .agregar(QStringLiteral("INITSTMT"),
                         QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                             .arg(qMax(1, v("espera_bloqueo_s").toInt())));
        }
        c.agregar(QStringLiteral("OPTION"), QStringLiteral("2"));
        cadenas << s + c.texto();
    }
    return cadenas;
}

QString cadenaDe(const QString &seccion, bool central)
{
    // Only the first address is used here; the others of a cluster are reached through cadenasDe.
    return cadenasDe(seccion, central).value(0);
}

} // namespace

// "a:3307, b" with the port "3306" gives "a:3307" and "b:3306". Blank parts, as after a trailing
// comma, are dropped.
QStringList Sesion::direcciones(const QString &hosts, const QString &puerto)
{
    QStringList r;
    for (const QString &parte : hosts.split(QLatin1Char(','))) {
        const QString d = parte.trimmed();
        if (d.isEmpty())
            continue;
        // "host:port"; a bare IPv6 address (several colons) has no port of its own.
        const qsizetype dos = d.lastIndexOf(QLatin1Char(':'));
        bool numero = false;
        // A port is looked for only when there is exactly one colon and it is not the first
        // character. toUShort sets `numero` only for a number that fits 16 bits.
        if (dos > 0 && d.indexOf(QLatin1Char(':')) == dos)
            d.mid(dos + 1).toUShort(&numero);
        r << (numero ? d : d + QLatin1Char(':') + puerto.trimmed());
    }
    // With no host at all the list still holds one address, the bare port, so cadenasDe builds at
    // least one string.
    if (r.isEmpty())
        r << QLatin1Char(':') + puerto.trimmed();
    return r;
}

QStringList Sesion::cadenasServidor()
{
    return cadenasDe(QStringLiteral("servidor"), true);
}

QString Sesion::cadenaServidor()
{
    return cadenaDe(QStringLiteral("servidor"), true);
}

QString Sesion::cadenaBDLocal()
{
    return cadenaDe(QStringLiteral("local"), false);
}

QString Sesion::cadenaServidorGestion()
{
    return cadenaDe(QStringLiteral("gestion"), false);
}

// The failure is told in a message box and does not reach the caller. The new connection object
// stays in place even when it could not be opened, so a later servidor() returns it instead of
// throwing.
void Sesion::Conectar_Servidor(const QString &)
{
    Conexion_Servidor = std::make_shared<odbc::Conexion>();
    try {
        Conexion_Servidor->abrir(cadenasServidor());
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(
            QStringLiteral(" HA OCURRIDO UN ERROR CON LA CONEXIÓN, REVISE LA CONEXION DE INTERNET "),
            dialogos::Botones::AceptarCancelar, QStringLiteral("CONEXION CON EL SERVIDOR"),
            dialogos::Icono::Ninguno, dialogos::PorDefectoSi);
    }
}

odbc::Conexion &Sesion::servidor() const
{
    // Tests only whether Conectar_Servidor has run since the session was created or reset, not
    // whether the connection is still alive.
    if (!Conexion_Servidor)
        throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
    return *Conexion_Servidor;
}

// Unlike Conectar_Servidor, it catches nothing: an error in any step goes to the caller and leaves
// the later tables unopened. The final auction, race results, log and ticket list tables are not
// opened here and need their own Abrir_ call.
void Sesion::Conectar_BDLocal()
{
    Conexion_BDLocal = std::make_shared<odbc::Conexion>();
    Conexion_BDLocal->abrir(cadenaBDLocal());
    bd_local::ampliarCompradores(*Conexion_BDLocal);
    Abrir_RptDiario();
    Abrir_RptDiarioRemate();
    Abrir_RptDividendos();
    Abrir_RptGeneral();
    Abrir_RptDiarioMC();
    Abrir_RptMacuare();
    Abrir_RptResultadosTaqs();
    Abrir_RptJugadoresRemate();
    Abrir_RptCaballosTF();
}

void Sesion::Conectar_ServidorGestion()
{
    // Replaces the member first, since Abrir_CentrosHipicos reads the connection from it.
    Conexion_ServidorGestion = std::make_shared<odbc::Conexion>();
    Conexion_ServidorGestion->abrir(cadenaServidorGestion());
    Abrir_CentrosHipicos();
}

void Sesion::abrir(Recordset &rs, const odbc::ConexionPtr &cn, const QString &sql, Modo modo,
                   const odbc::Parametros &parametros)
{
    // A new result set replaces the old one at once, also when the statement then fails.
    rs = Recordset();
    // When this throws, `rs` is left as the fresh, empty record set, so no caller goes on reading
    // rows of the earlier query.
    rs.abrir(cn, sql, parametros, modo);
}

// Defines one Sesion method that opens one record set. `sql` must be a string literal, as
// QStringLiteral requires, and `modo` is the bare name of a value of Modo.
#define HIPICO_ABRIR(nombre, rs, cn, sql, modo)                                            \
    void Sesion::nombre() { abrir(rs, cn, QStringLiteral(sql), Modo::modo); }

// This method and its Lectura twin fill the same rs_grupos, so the later call decides whether it
// can be edited. The two for `configuracion` use separate record sets, which can be open side by
// side.
HIPICO_ABRIR(Abrir_Grupos, rs_grupos, Conexion_Servidor, "select * from grupos order by ch",
             Edicion)
HIPICO_ABRIR(Abrir_Grupos_Lectura, rs_grupos, Conexion_Servidor,
             "select * from grupos order by ch", Lectura)
HIPICO_ABRIR(Abrir_Subgrupos, rs_subgrupos, Conexion_Servidor, "select * from subgrupos", Edicion)
HIPICO_ABRIR(Abrir_Configuracion, rs_configuracion, Conexion_Servidor,
             "select * from configuracion", Edicion)
HIPICO_ABRIR(Abrir_Configuracion_Lectura, rs_configuracion_lectura, Conexion_Servidor,
             "select * from configuracion", Lectura)
HIPICO_ABRIR(Abrir_Usuarios, rs_usuarios, Conexion_Servidor, "select * from usuarios", Edicion)
HIPICO_ABRIR(Abrir_Dividendos, rs_dividendos, Conexion_Servidor, "select * from dividendos",
             Edicion)
HIPICO_ABRIR(Abrir_Hipodromos, rs_hipodromos, Conexion_Servidor, "select * from hipodromos",
             Lectura)
HIPICO_ABRIR(Abrir_TipoClientes, rs_tipo_clientes, Conexion_Servidor,
             "select * from tipo_clientes", Lectura)
HIPICO_ABRIR(Abrir_Clientes, rs_clientes, Conexion_Servidor, "select * from clientes", Edicion)
HIPICO_ABRIR(Abrir_Carreras, rs_carreras, Conexion_Servidor, "select * from carreras", Edicion)
HIPICO_ABRIR(Abrir_Caballos, rs_caballos, Conexion_Servidor, "select * from caballos", Edicion)
HIPICO_ABRIR(Abrir_MaPrincipal, rs_ma_principal, Conexion_Servidor,
             "select * from ma_principal", Lectura)
HIPICO_ABRIR(Abrir_TablaFija, rs_tablafija, Conexion_Servidor, "select * from tablafija",
             Lectura)
HIPICO_ABRIR(Abrir_Macuares, rs_macuares, Conexion_Servidor, "select * from macuares ", Lectura)
HIPICO_ABRIR(Abrir_CaballosGanadores, rs_caballos_ganadores, Conexion_Servidor,
             "select * from caballos_ganadores", Edicion)
HIPICO_ABRIR(Abrir_CombinacionesGeneral, rs_combinaciones_general, Conexion_Servidor,
             "select * from combinaciones_general", Edicion)
HIPICO_ABRIR(Abrir_CentrosHipicos, rs_centroshipicos, Conexion_ServidorGestion,
             "select * from centroshipicos", Edicion)
HIPICO_ABRIR(Abrir_RptDiario, rs_rpt_diario, Conexion_BDLocal, "select * from rpt_diario",
             Edicion)
HIPICO_ABRIR(Abrir_RptDiarioRemate, rs_rpt_diarioremate, Conexion_BDLocal,
             "select * from rpt_diarioremate", Edicion)
HIPICO_ABRIR(Abrir_RptDiarioRemateFinal, rs_rpt_diariorematefinal, Conexion_BDLocal,
             "select * from rpt_diariorematefinal", Edicion)
HIPICO_ABRIR(Abrir_RptDividendos, rs_rpt_dividendos, Conexion_BDLocal,
             "select * from rpt_dividendos", Edicion)
HIPICO_ABRIR(Abrir_RptGeneral, rs_rpt_general, Conexion_BDLocal, "select * from rpt_general",
             Edicion)
HIPICO_ABRIR(Abrir_RptDiarioMC, rs_rpt_diario_mc, Conexion_BDLocal,
             "select * from rpt_diario_mc", Edicion)
HIPICO_ABRIR(Abrir_RptMacuare, rs_rpt_macuare, Conexion_BDLocal, "select * from rpt_macuare",
             Edicion)
HIPICO_ABRIR(Abrir_RptResultadosTaqs, rs_rpt_resultadostaqs, Conexion_BDLocal,
             "select * from rpt_resultadostaqs", Edicion)
HIPICO_ABRIR(Abrir_RptResultadosCarreras, rs_rpt_resultadoscarreras, Conexion_BDLocal,
             "select * from rpt_resultadoscarreras", Edicion)
HIPICO_ABRIR(Abrir_RptJugadoresRemate, rs_rpt_jugadores_remate, Conexion_BDLocal,
             "select * from rpt_jugadores_remate", Edicion)
HIPICO_ABRIR(Abrir_RptCaballosTF, rs_rpt_caballos_tf, Conexion_BDLocal,
             "select * from rpt_caballos_tf", Edicion)
HIPICO_ABRIR(Abrir_RptBitacora, rs_rpt_bitacora, Conexion_BDLocal, "select * from rpt_bitacora",
             Edicion)
HIPICO_ABRIR(Abrir_RptJugadas, rs_rpt_jugadas, Conexion_BDLocal, "select * from rpt_jugadas",
             Edicion)

#undef HIPICO_ABRIR

void Sesion::Abrir_Consulta(const QString &sql, const odbc::Parametros &parametros)
{
    // One record set serves all the callers: a second query run while the rows of the first are
    // still being walked replaces them. A nested query needs one of the other record sets.
    abrir(rs_consulta, Conexion_Servidor, sql, Modo::Lectura, parametros);
}

void Sesion::Abrir_Consulta_Aux(const QString &sql, const odbc::Parametros &parametros)
{
    abrir(rs_consulta_aux, Conexion_Servidor, sql, Modo::Lectura, parametros);
}

void Sesion::Abrir_Consulta_Edicion(const QString &sql, const odbc::Parametros &parametros)
{
    // Shares rs_consulta_aux with Abrir_Consulta_Aux, so either call discards what the other
    // opened.
    abrir(rs_consulta_aux, Conexion_Servidor, sql, Modo::Edicion, parametros);
}

void Sesion::Abrir_Consulta_C(const QString &sql, const odbc::Parametros &parametros)
{
    // A third record set, independent of the two above, for a query that must not disturb either.
    abrir(rs_consulta_c, Conexion_Servidor, sql, Modo::Lectura, parametros);
}

// Empties `mac` in the session user's row. It does nothing if no connection was ever set up, and a
// database error goes to the caller.
void Sesion::Liberar_Equipo()
{
    if (Conexion_Servidor)
        Conexion_Servidor->ejecutar(
            QStringLiteral("UPDATE usuarios SET mac = '' WHERE usuario = ? LIMIT 1"),
            {Sesion_usuario});
}

void Sesion::Terminar_Sesion()
{
    // A server that cannot be reached must not keep the program from closing, so the database
    // error is dropped; the user's `mac` may then stay as it was.
    try {
        Liberar_Equipo();
    } catch (const odbc::ErrorBD &) {
    }
    programa::End();
}
