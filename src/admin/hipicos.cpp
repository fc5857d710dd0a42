#include "admin/hipicos.h"

#include "core/codigo_maestro.h"
#include "core/errores.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"

namespace hipicos {

using registro::Resultado;
using odbc::Valor;

namespace {

constexpr std::array<int, 5> kTamanos = {2, 3, 4, 5, 10};

odbc::Conexion &gestion()
{
    Sesion &s = Sesion::actual();
    if (!s.Conexion_ServidorGestion)
        throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
    return *s.Conexion_ServidorGestion;
}

const QList<registro::Columna> &columnasGrilla()
{
    static const QList<registro::Columna> c = {
        {QStringLiteral("id_grupo"), QString(), 0},
        {QStringLiteral("ch"), QStringLiteral(" CENTRO HÍPICO "), 2500},
        {QStringLiteral("contacto"), QStringLiteral(" CONTACTO "), 1500},
        {QStringLiteral("telefono"), QStringLiteral(" TELEFONO "), 1500},
        {QStringLiteral("grupo"), QStringLiteral(" INICIALES "), 1000},
        {QStringLiteral("fecha_ingreso"), QStringLiteral(" F.INGRESO "), 1300},
        {QStringLiteral("tablazo"), QStringLiteral(" TABLAZO "), 1300},
        {QStringLiteral("por_ch"), QStringLiteral(" POR CH "), 1000},
        {QStringLiteral("por_casa"), QStringLiteral(" POR CASA "), 1000},
        {QStringLiteral("por_admin"), QStringLiteral(" POR ADMIN "), 1000}};
    return c;
}

const QString kColumnasGrilla = QStringLiteral(
    "id_grupo, ch, contacto, telefono, grupo, fecha_ingreso, tablazo, por_ch, por_casa, "
    "por_admin");

// The columns a save and a change write, with their values, in the order of the row.
QList<std::pair<QString, Valor>> campos(const Centro &c)
{
    return {{QStringLiteral("ch"), c.ch},
            {QStringLiteral("contacto"), c.contacto},
            {QStringLiteral("telefono"), c.telefono},
            {QStringLiteral("grupo"), c.grupo},
            {QStringLiteral("name_empresa"), c.name_empresa},
            {QStringLiteral("rif_empresa"), c.rif_empresa},
            {QStringLiteral("direccion_empresa"), c.direccion_empresa},
            {QStringLiteral("correo"), c.correo},
            {QStringLiteral("encargado"), c.encargado},
            {QStringLiteral("telefono_enc"), c.telefono_enc},
            {QStringLiteral("fecha_ingreso"), c.fecha_ingreso},
            {QStringLiteral("subastas"), c.subastas},
            {QStringLiteral("por_remate"), c.por_remate},
            {QStringLiteral("por_rematador"), c.por_rematador},
            {QStringLiteral("tablazo"), c.tablazo},
            {QStringLiteral("tablaz1"), c.tablaz[0]},
            {QStringLiteral("tablaz2"), c.tablaz[1]},
            {QStringLiteral("tablaz3"), c.tablaz[2]},
            {QStringLiteral("tablaz4"), c.tablaz[3]},
            {QStringLiteral("por_ch"), c.por_ch},
            {QStringLiteral("por_casa"), c.por_casa},
            {QStringLiteral("por_admin"), c.por_admin},
            {QStringLiteral("ganadores"), c.ganadores},
            {QStringLiteral("tablafija"), c.tablafija},
            {QStringLiteral("macuare"), c.macuare},
            {QStringLiteral("cupoviptf"), c.cupoviptf.redondeado(0).parteEntera()},
            {QStringLiteral("subgrupo"), c.subgrupo},
            {QStringLiteral("ticket_cobro"), c.ticket_cobro}};
}

QString marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace

int tamanoSubasta(const std::array<bool, 5> &marcadas)
{
    for (size_t i = 0; i < marcadas.size(); ++i) {
        if (marcadas[i])
            return kTamanos[i];
    }
    return 0;
}

int casillaSubasta(qint64 subastas)
{
    for (size_t i = 0; i < kTamanos.size(); ++i) {
        if (kTamanos[i] == subastas)
            return int(i);
    }
    return -1;
}

bool puedeEditar(const QString &nivel)
{
    return registro::esAdministrador(nivel);
}

std::optional<QString> codigoSubgrupo(odbc::Conexion &cn, const QString &texto)
{
    const QString t = texto.trimmed();
    const QString ninguno = QStringLiteral("N/A");
    if (t.isEmpty() || t == QLatin1String("TODOS") || t == ninguno)
        return ninguno;
    // A name matches exactly, capitals included; a code as the codes compare. A name is
    // looked at first.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT subgrupo FROM subgrupos WHERE CAST(nombre AS BINARY) = "
                       "CAST(? AS BINARY) OR subgrupo = ? "
                       "ORDER BY CAST(nombre AS BINARY) = CAST(? AS BINARY) DESC, id_subgrupo "
                       "LIMIT 1"),
        {t, t, t});
    if (r.filas.empty())
        return std::nullopt;
    return r.filas.front().front().aTexto();
}

QString nombreSubgrupo(odbc::Conexion &cn, const QString &codigo)
{
    return cn.escalar(QStringLiteral("SELECT nombre FROM subgrupos WHERE subgrupo = ? LIMIT 1"),
                      {codigo})
        .aTexto();
}

QStringList nombresSubgrupos(odbc::Conexion &cn)
{
    QStringList nombres;
    for (const auto &f : cn.consultar(QStringLiteral("SELECT nombre FROM subgrupos")).filas)
        nombres << f[0].aTexto();
    return nombres;
}

Resultado guardar(odbc::Conexion &cn, const Centro &c)
{
    if (!cn.escalar(QStringLiteral("SELECT id_grupo FROM grupos WHERE grupo = ?"), {c.grupo})
             .esNulo())
        return Resultado::Duplicado;
    if (c.grupo.isEmpty())
        return Resultado::Incompleto;
    odbc::enTransaccion(cn, [&] {
        QStringList nombres;
        odbc::Parametros valores;
        for (const auto &[nombre, valor] : campos(c)) {
            nombres << nombre;
            valores.push_back(valor);
        }
        // Its winners can be paid for some days, not only on the day they were sold.
        nombres << QStringLiteral("duracionboletos");
        valores.push_back(DuracionBoletos);
        cn.ejecutar(QStringLiteral("INSERT INTO grupos (%1) VALUES (%2)")
                        .arg(nombres.join(QStringLiteral(", ")), marcas(int(nombres.size()))),
                    valores);
        // The centre's Tabla Fija limits per horse and its Ganadores limit in units.
        QStringList cabs;
        for (int i = 1; i <= 16; ++i)
            cabs << QStringLiteral("cab%1").arg(i);
        odbc::Parametros tf{Valor(), c.grupo};
        for (int i = 1; i <= 16; ++i)
            tf.push_back(i <= 14 ? 2000 : 0);
        tf.push_back(1);
        cn.ejecutar(QStringLiteral("INSERT INTO venta_cupo_tf (id, ch, %1, carrera) VALUES (%2)")
                        .arg(cabs.join(QStringLiteral(", ")), marcas(19)),
                    tf);
        odbc::Parametros win{Valor(), c.grupo};
        for (int i = 1; i <= 16; ++i)
            win.push_back(10000);
        cn.ejecutar(QStringLiteral("INSERT INTO venta_cupo_ganadores (id, ch, %1) VALUES (%2)")
                        .arg(cabs.join(QStringLiteral(", ")), marcas(18)),
                    win);
    });
    return Resultado::Hecho;
}

namespace {

// Whether a centre (another than the one just renamed or deleted) has exactly that name.
bool nombreCompartido(odbc::Conexion &cn, const QString &nombre)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM grupos WHERE ch = ? "
                                      "AND ch COLLATE utf8mb4_bin = ? LIMIT 1 FOR UPDATE"),
                       {nombre, nombre})
                .esNulo();
}

// A centre renamed takes its racecourse rule sets, kept under its name, to the new name,
// unless another centre still has the old one (the rule sets are that centre's too). A
// racecourse the new name has a rule set for already keeps it. Names compare exactly.
void llevarReglas(odbc::Conexion &cn, const QString &antes, const QString &ahora)
{
    if (nombreCompartido(cn, antes))
        return;
    cn.ejecutar(QStringLiteral("UPDATE dividendos d SET d.ch = ? WHERE d.ch = ? "
                               "AND d.ch COLLATE utf8mb4_bin = ? AND NOT EXISTS "
                               "(SELECT 1 FROM dividendos x WHERE x.ch = ? "
                               "AND x.id_hipodromo = d.id_hipodromo "
                               "AND x.id_dividendo <> d.id_dividendo)"),
                {ahora, antes, antes, ahora});
}

} // namespace

Resultado modificar(odbc::Conexion &cn, const Centro &c)
{
    QStringList sets;
    odbc::Parametros valores;
    for (const auto &[nombre, valor] : campos(c)) {
        if (nombre == QLatin1String("grupo"))
            continue;
        sets << nombre + QStringLiteral(" = ?");
        valores.push_back(valor);
    }
    valores.push_back(c.grupo);
    const QString sql = QStringLiteral("UPDATE grupos SET %1 WHERE grupo = ?")
                            .arg(sets.join(QStringLiteral(", ")));
    return odbc::enTransaccion(cn, [&] {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT ch FROM grupos WHERE grupo = ? ORDER BY id_grupo LIMIT 1 "
                           "FOR UPDATE"),
            {c.grupo});
        if (r.filas.empty())
            return Resultado::NoExiste;
        const QString antes = r.filas.front()[0].aTexto();
        cn.ejecutar(sql, valores);
        if (antes != c.ch)
            llevarReglas(cn, antes, c.ch);
        return Resultado::Hecho;
    });
}

Resultado eliminar(odbc::Conexion &cn, const QString &grupo)
{
    return odbc::enTransaccion(cn, [&] {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT id_grupo, ch FROM grupos WHERE grupo = ? FOR UPDATE"), {grupo});
        if (r.filas.empty())
            return Resultado::NoExiste;
        const qint64 id = r.filas.front()[0].aEntero();
        const QString nombre = r.filas.front()[1].aTexto();
        cn.ejecutar(QStringLiteral("DELETE FROM grupos WHERE id_grupo = ?"), {id});
        cn.ejecutar(QStringLiteral("DELETE FROM venta_cupo_tf WHERE ch = ? LIMIT 1"), {grupo});
        cn.ejecutar(QStringLiteral("DELETE FROM venta_cupo_ganadores WHERE ch = ? LIMIT 1"),
                    {grupo});
        cn.ejecutar(QStringLiteral("DELETE FROM usuarios WHERE grupo = ?"), {grupo});
        // The rule sets kept under its name, unless another centre still has that name.
        if (!nombreCompartido(cn, nombre))
            cn.ejecutar(QStringLiteral("DELETE FROM dividendos WHERE ch = ?"), {nombre});
        return Resultado::Hecho;
    });
}

registro::Tabla grilla(odbc::Conexion &cn)
{
    return registro::tabla(
        cn.consultar(QStringLiteral("SELECT %1 FROM grupos ORDER BY ch").arg(kColumnasGrilla)),
        columnasGrilla());
}

registro::Tabla buscar(odbc::Conexion &cn, const QString &texto)
{
    const QString patron = odbc::Conexion::patronContiene(texto);
    return registro::tabla(
        cn.consultar(QStringLiteral("SELECT %1 FROM grupos WHERE ch LIKE ? ESCAPE '!' "
                                    "OR contacto LIKE ? ESCAPE '!' OR grupo LIKE ? ESCAPE '!' "
                                    "OR telefono LIKE ? ESCAPE '!'")
                         .arg(kColumnasGrilla),
                     {patron, patron, patron, patron}),
        columnasGrilla());
}

registro::Tabla buscarSubgrupo(odbc::Conexion &cn, const QString &texto)
{
    static const QList<registro::Columna> columnas = {
        {QStringLiteral("id_grupo"), QString(), 0},
        {QStringLiteral("ch"), QStringLiteral(" CENTRO HÍPICO "), 2200},
        {QStringLiteral("contacto"), QStringLiteral(" CONTACTO "), 1300},
        {QStringLiteral("telefono"), QStringLiteral(" TELEFONO "), 1000},
        {QStringLiteral("grupo"), QStringLiteral(" INICIALES "), 900},
        {QStringLiteral("fecha_ingreso"), QStringLiteral(" F.INGRESO "), 1000},
        {QStringLiteral("fecha_salida"), QStringLiteral(" F.SALIDA "), 1000},
        {QStringLiteral("por_ch"), QStringLiteral(" POR CH "), 1000},
        {QStringLiteral("por_casa"), QStringLiteral(" POR CASA "), 1000},
        {QStringLiteral("por_admin"), QStringLiteral(" POR ADMIN "), 1000}};
    const QString select = QStringLiteral(
        "SELECT g.id_grupo, g.ch, g.contacto, g.telefono, g.grupo, g.fecha_ingreso, "
        "g.fecha_salida, g.por_ch, g.por_casa, g.por_admin FROM grupos g ");
    if (texto == QLatin1String("TODOS"))
        return registro::tabla(cn.consultar(select + QStringLiteral("ORDER BY g.ch")), columnas);
    return registro::tabla(
        cn.consultar(select + QStringLiteral("JOIN subgrupos s ON s.subgrupo = g.subgrupo "
                                             "WHERE s.nombre LIKE ? ESCAPE '!' "
                                             "ORDER BY g.ch"),
                     {odbc::Conexion::patronContiene(texto)}),
        columnas);
}

bool gestionConfigurada()
{
    const Ajustes &a = Ajustes::instancia();
    return !a.texto(QStringLiteral("gestion/host")).trimmed().isEmpty()
           && !a.texto(QStringLiteral("gestion/basedatos")).trimmed().isEmpty();
}

Copia copiarAGestion(const Centro &c, const QString &conexion, QString *error)
{
    if (!gestionConfigurada())
        return Copia::NoConfigurada;
    try {
        Sesion::actual().Conectar_ServidorGestion();
        gestion().ejecutar(
            QStringLiteral("INSERT INTO centroshipicos (ch, contacto, telefono, grupo, "
                           "name_empresa, rif_empresa, direccion_empresa, correo, encargado, "
                           "telefono_enc, fecha_ingreso, subastas, ganadores, tablafija, macuare, "
                           "subgrupo, conexion, estatus, nuevo) VALUES (%1)")
                .arg(marcas(19)),
            {c.ch, c.contacto, c.telefono, c.grupo, c.name_empresa, c.rif_empresa,
             c.direccion_empresa, c.correo, c.encargado, c.telefono_enc, c.fecha_ingreso,
             c.subastas, c.ganadores, c.tablafija, c.macuare, c.subgrupo, conexion,
             QStringLiteral("Activo"), QStringLiteral("NEW")});
        return Copia::Hecha;
    } catch (const odbc::ErrorBD &e) {
        if (error)
            *error = errores::explicar(e);
        return Copia::Fallida;
    }
}

bool hayCodigoTransferencia()
{
    return codigo_maestro::fijadoEn(QStringLiteral("gestion/codigo_transferencia"));
}

bool codigoTransferenciaValido(const QString &tecleado)
{
    return codigo_maestro::validoEn(QStringLiteral("gestion/codigo_transferencia"), tecleado);
}

Transferencia transferir(odbc::Conexion &central, const QString &conexion)
{
    const odbc::Resultado centros = central.consultar(QStringLiteral(
        "SELECT g.ch, g.contacto, g.telefono, g.grupo, g.fecha_ingreso, g.subastas, "
        "g.ganadores, g.tablafija, g.macuare, g.subgrupo, s.nombre "
        "FROM grupos g LEFT JOIN subgrupos s ON s.subgrupo = g.subgrupo"));
    Sesion::actual().Conectar_ServidorGestion();
    odbc::Conexion &cn = gestion();
    Transferencia t;
    odbc::enTransaccion(cn, [&] {
        t = {};
        for (const auto &f : centros.filas) {
            // A centre without a known subgroup carries its contact instead.
            const QString codigo = f[9].aTexto();
            const bool conGrupo = !codigo.isEmpty() && codigo != QLatin1String("N/A")
                                  && !f[10].esNulo();
            const Valor subgrupo = conGrupo ? f[10] : f[1];
            const odbc::Parametros datos{f[0], f[1], f[2], f[4], f[5], f[6], f[7], f[8],
                                         subgrupo, conexion};
            odbc::Parametros cambio = datos;
            cambio.push_back(f[3]);
            cambio.push_back(conexion);
            const qint64 n = cn.ejecutar(
                QStringLiteral("UPDATE centroshipicos SET ch = ?, contacto = ?, telefono = ?, "
                               "fecha_ingreso = ?, subastas = ?, ganadores = ?, tablafija = ?, "
                               "macuare = ?, subgrupo = ?, conexion = ?, estatus = 'Activo' "
                               "WHERE grupo = ? AND conexion = ?"),
                cambio);
            if (n > 0) {
                ++t.enviados;
                continue;
            }
            // The code is there only for another installation: its row stays as it is.
            const bool ajeno = !cn.escalar(QStringLiteral("SELECT 1 FROM centroshipicos "
                                                          "WHERE grupo = ? LIMIT 1"),
                                           {f[3]})
                                    .esNulo();
            if (ajeno) {
                t.noEnviados << QStringLiteral("%1 (%2)").arg(f[3].aTexto(), f[0].aTexto());
                continue;
            }
            odbc::Parametros nuevo = datos;
            nuevo.push_back(f[3]);
            cn.ejecutar(QStringLiteral("INSERT INTO centroshipicos (ch, contacto, telefono, "
                                       "fecha_ingreso, subastas, ganadores, tablafija, macuare, "
                                       "subgrupo, conexion, grupo, estatus) VALUES (%1, "
                                       "'Activo')")
                            .arg(marcas(11)),
                        nuevo);
            ++t.enviados;
        }
    });
    return t;
}

QString conexionConfigurada(odbc::Conexion &cn)
{
    return cn.escalar(QStringLiteral("SELECT conexion FROM configuracion LIMIT 1")).aTexto();
}

} // namespace hipicos
