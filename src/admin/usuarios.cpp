#include "admin/usuarios.h"

#include "core/claves.h"
#include "core/sesion.h"

#include <optional>

namespace usuarios {

using registro::Resultado;
using odbc::Valor;

namespace {

const QString Oculto = QStringLiteral("Administrador Oculto");
const QString Administrador = QStringLiteral("Administrador");
const QString Gerente = QStringLiteral("Gerente");

const QStringList &listaAdministrador()
{
    static const QStringList l = {Administrador,          QStringLiteral("Gerente"),
                                  QStringLiteral("Taquilla"), QStringLiteral("Remate"),
                                  QStringLiteral("TablaFija"), QStringLiteral("Supervisor"),
                                  QStringLiteral("SupervisorTF"), QStringLiteral("Total")};
    return l;
}

const QStringList &listaGerente()
{
    static const QStringList l = {QStringLiteral("Taquilla"), QStringLiteral("Remate")};
    return l;
}

// The level box's own list, the hidden administrator's.
const QStringList &listaFija()
{
    static const QStringList l = {
        Administrador,           QStringLiteral("Gerente"),    QStringLiteral("Taquilla"),
        QStringLiteral("Taquilla2"), QStringLiteral("Remate"), QStringLiteral("TablaFija"),
        QStringLiteral("Total"),     QStringLiteral("Supervisor"),
        QStringLiteral("SupervisorTF"), QStringLiteral("AdminTF"), QStringLiteral("Socio"),
        QStringLiteral("MClientes"), QStringLiteral("MClientes2")};
    return l;
}

// The SQL form of enAlcance() over the alias `u` of usuarios.
QString condicionAlcance(const Actor &actor, odbc::Parametros &p)
{
    if (actor.nivel == Oculto)
        return {};
    if (actor.nivel == Administrador) {
        p.push_back(Oculto);
        return QStringLiteral(" AND u.nivel <> ?");
    }
    if (actor.nivel == Gerente) {
        p.insert(p.end(), {Valor(actor.grupo), Valor(Oculto), Valor(Administrador),
                           Valor(QStringLiteral("AdminTF"))});
        return QStringLiteral(" AND u.grupo = ? AND u.nivel NOT IN (?, ?, ?)");
    }
    return QStringLiteral(" AND 1 = 0");
}

// The centre code of a centre name; empty when there is none.
QString codigoCentro(odbc::Conexion &cn, const QString &nombre)
{
    return cn.escalar(QStringLiteral("SELECT grupo FROM grupos WHERE ch = ? LIMIT 1"), {nombre})
        .aTexto();
}

struct Fila
{
    qint64 id = 0;
    QString usuario;
    QString nivel;
    QString grupo;
};

// The user with a login, locked for the rest of the transaction.
std::optional<Fila> leerParaCambiar(odbc::Conexion &cn, const QString &login)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_usuario, usuario, nivel, grupo FROM usuarios "
                       "WHERE usuario = ? FOR UPDATE"),
        {login});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas.front();
    return Fila{f[0].aEntero(), f[1].aTexto(), f[2].aTexto(), f[3].aTexto()};
}

} // namespace

bool puedeAdministrar(const QString &nivel)
{
    return nivel == Oculto || nivel == Administrador || nivel == Gerente;
}

QStringList nivelesOfrecidos(const QString &creador)
{
    if (creador == Administrador)
        return listaAdministrador();
    if (creador == Gerente)
        return listaGerente();
    if (creador == Oculto)
        return listaFija();
    return {};
}

bool nivelPermitido(const QString &creador, const QString &nivel)
{
    if (creador == Oculto && nivel == Oculto)
        return true;
    return nivelesOfrecidos(creador).contains(nivel);
}

bool enAlcance(const Actor &actor, const QString &nivel, const QString &grupo)
{
    if (actor.nivel == Oculto)
        return true;
    if (actor.nivel == Administrador)
        return nivel != Oculto;
    if (actor.nivel == Gerente)
        return grupo == actor.grupo && nivel != Oculto && nivel != Administrador
               && nivel != QLatin1String("AdminTF");
    return false;
}

void abrirConjunto(const Actor &actor)
{
    Sesion &s = Sesion::actual();
    odbc::Parametros p;
    const QString sql = QStringLiteral("SELECT * FROM usuarios u WHERE 1 = 1")
                        + condicionAlcance(actor, p) + QStringLiteral(" ORDER BY u.usuario");
    s.rs_usuarios = odbc::Recordset();
    s.rs_usuarios.abrir(s.Conexion_Servidor, sql, p, odbc::Recordset::Modo::Lectura);
}

bool abrirUno(const Actor &actor, const QString &login)
{
    Sesion &s = Sesion::actual();
    odbc::Parametros p{login};
    const QString sql = QStringLiteral("SELECT * FROM usuarios u WHERE u.usuario = ?")
                        + condicionAlcance(actor, p);
    odbc::Recordset rs;
    rs.abrir(s.Conexion_Servidor, sql, p, odbc::Recordset::Modo::Lectura);
    if (rs.recordCount() == 0)
        return false;
    s.rs_usuarios = rs;
    return true;
}

registro::Tabla grilla(odbc::Conexion &cn, const Actor &actor, const QString &nombreCentro,
                       bool trasAccion)
{
    // Every column of the user but its password, then its centre's row.
    QString sql = QStringLiteral(
        "SELECT u.usuario, u.estatus, u.grupo, u.nombre, u.nivel, u.mac, u.ip_pc, "
        "u.fecha_ingreso, u.hora_ingreso, u.version, u.extra, u.id_usuario, g.* "
        "FROM usuarios u JOIN grupos g ON g.grupo = u.grupo WHERE g.ch = ?");
    odbc::Parametros p{nombreCentro};
    if (!trasAccion) {
        if (actor.nivel == Gerente) {
            sql += QStringLiteral(" AND u.nivel NOT IN (?, ?) AND u.grupo = ?");
            p.insert(p.end(), {Valor(Oculto), Valor(Administrador), Valor(actor.grupo)});
        } else if (actor.nivel == Administrador) {
            sql += QStringLiteral(" AND u.nivel <> ?");
            p.push_back(Oculto);
        }
    } else if (actor.nivel == QLatin1String("Supervisor")) {
        sql += QStringLiteral(" AND u.nivel NOT IN (?, ?) AND u.grupo = ?");
        p.insert(p.end(), {Valor(Oculto), Valor(Administrador), Valor(actor.grupo)});
    } else if (actor.nivel != Oculto) {
        sql += QStringLiteral(" AND u.nivel NOT IN (?, ?)");
        p.insert(p.end(), {Valor(Oculto), Valor(QStringLiteral("Supervisor"))});
    }
    sql += QStringLiteral(" ORDER BY u.usuario");
    return registro::tabla(cn.consultar(sql, p));
}

Resultado guardar(odbc::Conexion &cn, const Actor &actor, const Datos &d, qint64 version,
                  const QDate &hoy, Faltantes *faltantes)
{
    if (!puedeAdministrar(actor.nivel))
        return Resultado::SinAcceso;
    // Logins are unique whatever their capitals, as the login finds them.
    if (!cn.escalar(QStringLiteral("SELECT usuario FROM usuarios WHERE usuario = ?"),
                    {d.usuario})
             .esNulo())
        return Resultado::Duplicado;
    if (!d.nivel.isEmpty() && !nivelPermitido(actor.nivel, d.nivel))
        return Resultado::NivelDenegado;
    if (actor.nivel == Gerente && !d.grupo.isEmpty() && d.grupo != actor.grupo)
        return Resultado::FueraDeAlcance;
    Faltantes f;
    f.usuario = d.usuario.isEmpty();
    f.clave = d.clave.isEmpty();
    f.estatus = d.estatus.isEmpty();
    f.grupo = d.grupo.isEmpty();
    f.nivel = d.nivel.isEmpty();
    if (faltantes)
        *faltantes = f;
    if (f.alguno())
        return Resultado::Incompleto;
    if (!claves::largoAdmitido(d.clave))
        return Resultado::ClaveLarga;

    odbc::Parametros p{d.usuario, claves::hash(d.clave), d.estatus, d.grupo, d.nombre, d.nivel,
                       QString(),  QString(),           hoy,       Valor(),  QString()};
    if (version > 27000)
        p.push_back(QString());
    p.push_back(Valor()); // id_usuario, generated
    QString marcas = QStringLiteral("?");
    for (size_t i = 1; i < p.size(); ++i)
        marcas += QStringLiteral(", ?");
    cn.ejecutar(QStringLiteral("INSERT INTO usuarios VALUES (%1)").arg(marcas), p);
    return Resultado::Hecho;
}

Resultado modificar(odbc::Conexion &cn, const Actor &actor, const Datos &d)
{
    if (!puedeAdministrar(actor.nivel))
        return Resultado::SinAcceso;
    if (!claves::largoAdmitido(d.clave))
        return Resultado::ClaveLarga;
    return odbc::enTransaccion(cn, [&] {
        const std::optional<Fila> fila = leerParaCambiar(cn, d.usuario);
        if (!fila)
            return Resultado::NoExiste;
        if (!enAlcance(actor, fila->nivel, fila->grupo))
            return Resultado::FueraDeAlcance;
        if (!nivelPermitido(actor.nivel, d.nivel) && d.nivel != fila->nivel)
            return Resultado::NivelDenegado;
        if (!enAlcance(actor, d.nivel, d.grupo))
            return Resultado::FueraDeAlcance;
        QString sql = QStringLiteral("UPDATE usuarios SET ");
        odbc::Parametros p;
        if (!d.clave.isEmpty()) {
            sql += QStringLiteral("clave = ?, ");
            p.push_back(claves::hash(d.clave));
        }
        sql += QStringLiteral("estatus = ?, grupo = ?, nombre = ?, nivel = ?, "
                              "fecha_ingreso = ? WHERE id_usuario = ?");
        p.insert(p.end(), {Valor(d.estatus), Valor(d.grupo), Valor(d.nombre), Valor(d.nivel),
                           Valor(d.fecha), Valor(fila->id)});
        cn.ejecutar(sql, p);
        return Resultado::Hecho;
    });
}

Resultado eliminar(odbc::Conexion &cn, const Actor &actor, const QString &login)
{
    if (!puedeAdministrar(actor.nivel))
        return Resultado::SinAcceso;
    return odbc::enTransaccion(cn, [&] {
        const std::optional<Fila> fila = leerParaCambiar(cn, login);
        if (!fila)
            return Resultado::NoExiste;
        if (fila->usuario.compare(actor.usuario, Qt::CaseInsensitive) == 0)
            return Resultado::MismoUsuario;
        if (!enAlcance(actor, fila->nivel, fila->grupo))
            return Resultado::FueraDeAlcance;
        cn.ejecutar(QStringLiteral("DELETE FROM usuarios WHERE id_usuario = ?"), {fila->id});
        return Resultado::Hecho;
    });
}

Resultado accionCentro(odbc::Conexion &cn, const Actor &actor, const QString &nombreCentro,
                       AccionCentro accion)
{
    if (!puedeAdministrar(actor.nivel))
        return Resultado::SinAcceso;
    const QString codigo = codigoCentro(cn, nombreCentro);
    if (codigo.isEmpty())
        return Resultado::NoExiste;
    if (actor.nivel == Gerente && codigo != actor.grupo)
        return Resultado::FueraDeAlcance;
    QString sql;
    odbc::Parametros p;
    switch (accion) {
    case AccionCentro::Suspender:
        sql = QStringLiteral("UPDATE usuarios u SET u.estatus = 'Baja' WHERE u.grupo = ? "
                             "AND u.usuario <> ?");
        p = {codigo, actor.usuario};
        break;
    case AccionCentro::Activar:
        sql = QStringLiteral("UPDATE usuarios u SET u.estatus = 'Activo' WHERE u.grupo = ?");
        p = {codigo};
        break;
    case AccionCentro::Limpiar:
        sql = QStringLiteral("UPDATE usuarios u SET u.mac = '', u.ip_pc = '' WHERE u.grupo = ?");
        p = {codigo};
        break;
    }
    sql += condicionAlcance(actor, p);
    cn.ejecutar(sql, p);
    return Resultado::Hecho;
}

QStringList centros(odbc::Conexion &cn, bool nombres, bool todos, const QString &grupo)
{
    const odbc::Resultado r =
        todos ? cn.consultar(nombres ? QStringLiteral("SELECT ch FROM grupos ORDER BY ch")
                                     : QStringLiteral("SELECT grupo FROM grupos ORDER BY ch"))
              : cn.consultar(nombres ? QStringLiteral("SELECT ch FROM grupos WHERE grupo = ?")
                                     : QStringLiteral("SELECT grupo FROM grupos WHERE grupo = ?"),
                             {grupo});
    QStringList lista;
    for (const auto &f : r.filas)
        lista << f[0].aTexto();
    return lista;
}

qint64 versionEsquema(odbc::Conexion &cn)
{
    return cn.escalar(QStringLiteral("SELECT version FROM configuracion LIMIT 1")).aEntero();
}

} // namespace usuarios
