#include "constructores.h"

#include <algorithm>

using odbc::Valor;

namespace {

QString o(const QString &texto, const QString &siVacio)
{
    return texto.isEmpty() ? siVacio : texto;
}

} // namespace

Constructores::Constructores(odbc::ConexionPtr cn) : m_cn(std::move(cn)) {}

qint64 Constructores::insertar(const QString &tabla, datos::Columnas columnas,
                               const datos::Columnas &otras)
{
    // A column in `otras` replaces the field of the same name.
    for (const auto &otra : otras) {
        auto it = std::find_if(columnas.begin(), columnas.end(), [&](const auto &c) {
            return c.first.compare(otra.first, Qt::CaseInsensitive) == 0;
        });
        if (it != columnas.end())
            it->second = otra.second;
        else
            columnas.push_back(otra);
    }
    QStringList nombres;
    QStringList marcas;
    odbc::Parametros valores;
    for (const auto &[nombre, valor] : columnas) {
        nombres << odbc::Conexion::citar(nombre);
        marcas << QStringLiteral("?");
        valores.push_back(valor);
    }
    m_cn->ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(odbc::Conexion::citar(tabla), nombres.join(QStringLiteral(", ")),
                            marcas.join(QStringLiteral(", "))),
                   valores);
    return m_cn->ultimoId();
}

qint64 Constructores::configuracion(const datos::Configuracion &c)
{
    m_fecha = c.fecha;
    return insertar(QStringLiteral("configuracion"),
                    {{QStringLiteral("fecha"), c.fecha},
                     {QStringLiteral("carrera"), c.carrera},
                     {QStringLiteral("id_hipodromo"), c.id_hipodromo},
                     {QStringLiteral("venta_ganadores"), c.venta_ganadores},
                     {QStringLiteral("venta_tf"), c.venta_tf},
                     {QStringLiteral("venta_macuare"), c.venta_macuare},
                     {QStringLiteral("venta_remate"), c.venta_remate},
                     {QStringLiteral("valor_ganador"), c.valor_ganador},
                     {QStringLiteral("cab_max"), c.cab_max},
                     {QStringLiteral("modoventa"), c.modoventa},
                     {QStringLiteral("apuesta_max_win"), c.apuesta_max_win},
                     {QStringLiteral("inicialboleto"), c.inicialboleto},
                     {QStringLiteral("impresion_datos"), c.impresion_datos},
                     {QStringLiteral("permitir_tf"), c.permitir_tf},
                     {QStringLiteral("permitir_mc"), c.permitir_mc},
                     {QStringLiteral("version"), c.version}},
                    c.otras);
}

qint64 Constructores::centro(const datos::Centro &c)
{
    m_grupo = c.grupo;
    const qint64 id =
        insertar(QStringLiteral("grupos"),
                 {{QStringLiteral("grupo"), c.grupo},
                  {QStringLiteral("ch"), o(c.ch, QStringLiteral("Centro ") + c.grupo)},
                  {QStringLiteral("subgrupo"), c.subgrupo},
                  {QStringLiteral("fecha_ingreso"), m_fecha},
                  {QStringLiteral("ganadores"), c.ganadores},
                  {QStringLiteral("tablafija"), c.tablafija},
                  {QStringLiteral("macuare"), c.macuare},
                  {QStringLiteral("duracionboletos"), c.duracionboletos},
                  {QStringLiteral("apuesta_maxwin"), c.apuesta_maxwin},
                  {QStringLiteral("mascara"), c.mascara},
                  {QStringLiteral("subastas"), c.subastas}},
                 c.otras);
    if (c.cupos) {
        datos::Columnas gan{{QStringLiteral("ch"), c.grupo}};
        for (int i = 1; i <= 16; ++i)
            gan.push_back({QStringLiteral("cab%1").arg(i), Decimal(10000)});
        insertar(QStringLiteral("venta_cupo_ganadores"), gan, {});
        datos::Columnas tf{{QStringLiteral("ch"), c.grupo}, {QStringLiteral("carrera"), 1}};
        for (int i = 1; i <= 16; ++i)
            tf.push_back({QStringLiteral("cab%1").arg(i), Decimal(i <= 14 ? 2000 : 0)});
        insertar(QStringLiteral("venta_cupo_tf"), tf, {});
    }
    return id;
}

qint64 Constructores::subgrupo(const datos::Subgrupo &s)
{
    return insertar(QStringLiteral("subgrupos"),
                    {{QStringLiteral("subgrupo"), s.subgrupo},
                     {QStringLiteral("nombre"),
                      o(s.nombre, QStringLiteral("Grupo ") + s.subgrupo)}},
                    {});
}

qint64 Constructores::usuario(const datos::Usuario &u)
{
    const QString grupo = o(u.grupo, m_grupo);
    // Positional, as the users screen: the login's columns get empty texts, the server
    // generates id_usuario.
    m_cn->ejecutar(QStringLiteral("INSERT INTO usuarios VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?)"),
                   {u.usuario, u.clave, u.estatus, grupo, o(u.nombre, u.usuario), u.nivel, u.mac,
                    u.ip_pc, u.fecha_ingreso.isValid() ? u.fecha_ingreso : m_fecha, Valor(),
                    u.version, QString(), Valor()});
    m_usuario = u.usuario;
    m_grupoUsuario = grupo;
    return m_cn->ultimoId();
}

qint64 Constructores::hipodromo(const datos::Hipodromo &h)
{
    datos::Columnas columnas{{QStringLiteral("hipodromo"), h.hipodromo},
                             {QStringLiteral("estatus"), h.estatus}};
    if (h.id_hipodromo != 0) {
        columnas.push_back({QStringLiteral("id_hipodromo"), h.id_hipodromo});
        insertar(QStringLiteral("hipodromos"), columnas, {});
        return h.id_hipodromo;
    }
    return insertar(QStringLiteral("hipodromos"), columnas, {});
}

std::vector<qint64> Constructores::carrera(const datos::Carrera &c)
{
    QStringList nombres = c.nombres;
    if (nombres.isEmpty()) {
        for (int k = 1; k <= c.caballos; ++k)
            nombres << QStringLiteral("Caballo %1").arg(k);
    }
    std::vector<qint64> ids;
    for (int i = 0; i < nombres.size(); ++i) {
        const int numero = i + 1;
        const bool retirado = std::find(c.retirados.begin(), c.retirados.end(), numero)
                              != c.retirados.end();
        ids.push_back(insertar(QStringLiteral("carreras"),
                               {{QStringLiteral("fecha"), c.fecha.isValid() ? c.fecha : m_fecha},
                                {QStringLiteral("carrera"), c.carrera},
                                {QStringLiteral("nu_caballo"), numero},
                                {QStringLiteral("caballo"), nombres.at(i)},
                                {QStringLiteral("id_hipodromo"), c.id_hipodromo},
                                {QStringLiteral("retirado"), retirado ? 1 : 0},
                                {QStringLiteral("venta"), c.venta},
                                {QStringLiteral("venta_tf"), c.venta_tf},
                                {QStringLiteral("venta_rm"), c.venta_rm},
                                {QStringLiteral("venta_mc"), c.venta_mc},
                                {QStringLiteral("apuesta_max_win"), c.apuesta_max_win},
                                {QStringLiteral("apuesta_max_tf"), c.apuesta_max_tf},
                                {QStringLiteral("valor_tf"), c.valor_tf}},
                               c.otras));
    }
    return ids;
}

qint64 Constructores::boleto(const datos::Boleto &b)
{
    const QDate fecha = b.fecha.isValid() ? b.fecha : m_fecha;
    const QString grupo = o(b.grupo, o(m_grupoUsuario, m_grupo));
    m_cn->ejecutar(QStringLiteral("INSERT INTO ma_principal VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {b.carrera, b.caballo, b.ganadores, o(b.ch, m_usuario), grupo, b.hora, fecha,
                    b.estatus, o(b.nu_boleto, QStringLiteral("0")), b.cobrado,
                    b.fecha_cobro.isValid() ? Valor(b.fecha_cobro) : Valor(), b.id_cliente,
                    b.llave, b.llave2, b.llave3, b.llave4, b.llave5, b.llave6});
    const qint64 numero = m_cn->ultimoId();
    if (b.nu_boleto.isEmpty()) {
        m_cn->ejecutar(QStringLiteral("UPDATE ma_principal SET nu_boleto = ? WHERE numero = ?"),
                       {QStringLiteral("1") + fecha.toString(QStringLiteral("MMdd"))
                            + QString::number(numero),
                        numero});
    }
    return numero;
}
