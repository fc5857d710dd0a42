#include "bd_local.h"

#include "core/codigo_maestro.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"

#include <QFile>
#include <QRandomGenerator>

namespace bd_local {
namespace {

using odbc::Conexion;
using odbc::ErrorBD;

constexpr int kAccesoDenegado = 1045;

QString ajuste(const char *clave)
{
    return Ajustes::instancia().texto(QString::fromLatin1(clave));
}

// Connection string of the local server, without a database.
QString cadena(const QString &usuario, const QString &clave)
{
    return QStringLiteral("DRIVER={%1};").arg(ajuste("local/driver"))
           + odbc::CadenaConexion()
                 .agregar(QStringLiteral("SERVER"), ajuste("local/host"))
                 .agregar(QStringLiteral("PORT"), ajuste("local/puerto"))
                 .agregar(QStringLiteral("UID"), usuario)
                 .agregar(QStringLiteral("PWD"), clave)
                 .agregar(QStringLiteral("OPTION"), QStringLiteral("2"))
                 .texto();
}

odbc::ConexionPtr conectarComo(const QString &usuario, const QString &clave)
{
    auto cn = std::make_shared<Conexion>();
    cn->abrir(cadena(usuario, clave));
    return cn;
}

QString claveAleatoria()
{
    static const char alfabeto[] =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto) - 1)]);
    return s;
}

// A database name as a grant pattern: '_' and '%' are wildcards there.
QString patronExacto(const QString &basedatos)
{
    QString s = basedatos;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return s;
}

// Creates the program's account on the local server, or gives it the password of the
// settings, through the administrative account. Returns false when that is not possible
// (no administrative account, or the program's account is an administrative one).
bool crearCuenta()
{
    const QString usuario = ajuste("local/usuario");
    const QString admin = ajuste("local/admin_usuario");
    if (usuario.isEmpty() || admin.isEmpty()
        || usuario.compare(admin, Qt::CaseInsensitive) == 0
        || usuario.compare(QLatin1String("root"), Qt::CaseInsensitive) == 0)
        return false;

    auto cn = conectarComo(admin, ajuste("local/admin_clave"));
    QString clave = ajuste("local/clave");
    if (clave.isEmpty())
        clave = claveAleatoria();
    // The program connects from where this connection comes from, with the same settings.
    const QString host =
        cn->escalar(QStringLiteral("SELECT SUBSTRING_INDEX(USER(), '@', -1)")).aTexto();
    const QString cuenta =
        Conexion::literal(usuario) + QLatin1Char('@') + Conexion::literal(host);
    const QString secreto = Conexion::literal(clave);
    cn->ejecutar(
        QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(cuenta, secreto));
    cn->ejecutar(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(cuenta, secreto));
    cn->ejecutar(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2")
                     .arg(Conexion::citar(patronExacto(nombre())), cuenta));
    Ajustes::instancia().fijar(QStringLiteral("local/clave"), clave);
    return true;
}

// Connection to the local server, without a database, as the program's account.
odbc::ConexionPtr conexionServidor()
{
    try {
        return conectarComo(ajuste("local/usuario"), ajuste("local/clave"));
    } catch (const ErrorBD &e) {
        if (e.nativo() != kAccesoDenegado || !crearCuenta())
            throw;
    }
    return conectarComo(ajuste("local/usuario"), ajuste("local/clave"));
}

QString leerRecurso(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBD(QStringLiteral("No se encontró %1").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

void crear(const QString &recurso)
{
    const QString script = leerRecurso(recurso);
    const QString bd = Conexion::citar(nombre());
    auto cn = conexionServidor();
    // The date columns default to the zero date, which some server modes refuse.
    cn->ejecutar(QStringLiteral(
        "SET SESSION sql_mode = "
        "REPLACE(REPLACE(@@SESSION.sql_mode, 'NO_ZERO_IN_DATE', ''), 'NO_ZERO_DATE', '')"));
    cn->ejecutar(QStringLiteral("CREATE DATABASE %1").arg(bd));
    try {
        cn->ejecutar(QStringLiteral("USE %1").arg(bd));
        cn->ejecutar(QStringLiteral("SET @ip_secundaria = ?"), {ajuste("local/ip_secundaria")});
        cn->ejecutarScript(script);
    } catch (const ErrorBD &) {
        // Half a database would make every later creation fail: take it away again.
        try {
            cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(bd));
        } catch (const ErrorBD &) {
        }
        throw;
    }
}

void avisar(const QString &texto, const ErrorBD &e, const QString &titulo)
{
    dialogos::MsgBox(texto + QLatin1Char('\n') + e.mensaje(), dialogos::Botones::Aceptar, titulo,
                     dialogos::Icono::Critico);
}

bool conectarSesion(const QString &titulo)
{
    try {
        Sesion::actual().Conectar_BDLocal();
        return true;
    } catch (const ErrorBD &e) {
        avisar(QStringLiteral("No se pudo conectar con la BD local."), e, titulo);
        return false;
    }
}

bool esCodigo(const QString &tecleado, const char *ajusteCodigo)
{
    return codigo_maestro::validoEn(QLatin1String(ajusteCodigo), tecleado);
}

} // namespace

QString nombre()
{
    return ajuste("local/basedatos");
}

odbc::Conexion &conexion()
{
    Sesion &s = Sesion::actual();
    if (!s.Conexion_BDLocal || !s.Conexion_BDLocal->abierta())
        s.Conectar_BDLocal();
    return *s.Conexion_BDLocal;
}

void Borrar_BDLocal()
{
    conexionServidor()->ejecutar(
        QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Conexion::citar(nombre())));
}

void Crear_BDLocal()
{
    crear(QStringLiteral(":/sql/bd_reportes.sql"));
}

void Crear_BDLocal_Anterior()
{
    crear(QStringLiteral(":/sql/bd_reportes_anterior.sql"));
}

void ampliarCompradores(odbc::Conexion &local)
{
    constexpr int Ancho = 45; // carreras_remate.mesa1..mesa5
    const QString tabla = QStringLiteral("rpt_diarioremate");
    try {
        const odbc::Resultado r = local.consultar(
            QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                           "AND COLUMN_NAME REGEXP ? AND CHARACTER_MAXIMUM_LENGTH < ?"),
            {tabla, QStringLiteral("^mesa[0-9]+$"), Ancho});
        QStringList cambios;
        for (const auto &f : r.filas) {
            const QString columna = f[0].aTexto();
            // mesa5 defaults to "0", the others to the empty text.
            const QString defecto = columna == QLatin1String("mesa5") ? QStringLiteral("0")
                                                                      : QString();
            cambios << QStringLiteral("MODIFY %1 varchar(%2) NOT NULL DEFAULT %3")
                           .arg(Conexion::citar(columna))
                           .arg(Ancho)
                           .arg(Conexion::literal(defecto));
        }
        if (!cambios.isEmpty())
            local.ejecutar(QStringLiteral("ALTER TABLE %1 ").arg(Conexion::citar(tabla))
                           + cambios.join(QStringLiteral(", ")));
    } catch (const ErrorBD &) {
    }
}

bool Crear_Credenciales_Reportes()
{
    using namespace dialogos;
    const QString titulo = QStringLiteral("SISTEMA");
    if (MsgBox(QStringLiteral("Este Usuario Requiere crear las credenciales para los reportes "
                              "desea hacerlo? "),
               Botones::SiNo, QStringLiteral("Confirmar Requerimiento"), Icono::Pregunta,
               PorDefectoSi)
        != Respuesta::Si)
        return false;
    const QString tecleado = InputBox(QStringLiteral("INGRESE LA CLAVE"),
                                      QStringLiteral("CONFIRMACION"), {}, true);
    if (tecleado.isEmpty())
        return false;
    try {
        if (esCodigo(tecleado, "local/codigo_bd_actual")) {
            Crear_BDLocal();
        } else if (esCodigo(tecleado, "local/codigo_bd_anterior")) {
            Borrar_BDLocal();
            Crear_BDLocal_Anterior();
        } else {
            return false;
        }
    } catch (const ErrorBD &e) {
        avisar(QStringLiteral("No se pudo crear la BD local."), e, titulo);
        return false;
    }
    MsgBox(QStringLiteral("La BD ha sido creada con exito"), Botones::Aceptar, titulo,
           Icono::Informacion);
    return conectarSesion(titulo);
}

bool bdlocalmenu_Click()
{
    using namespace dialogos;
    const QString titulo = QStringLiteral("Administración del Sistema");
    if (MsgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar la bd local?"), Botones::SiNo,
               QStringLiteral("confirmar"), Icono::Pregunta, PorDefectoSi)
        != Respuesta::Si)
        return false;
    try {
        Borrar_BDLocal();
    } catch (const ErrorBD &e) {
        avisar(QStringLiteral("No se pudo borrar la BD local."), e, titulo);
        return false;
    }
    MsgBox(QStringLiteral("Se ha borrado con exito la bd local"), Botones::Aceptar, titulo,
           Icono::Informacion);
    try {
        Crear_BDLocal();
    } catch (const ErrorBD &e) {
        avisar(QStringLiteral("No se pudo crear la BD local."), e, titulo);
        return false;
    }
    return conectarSesion(titulo);
}

} // namespace bd_local
