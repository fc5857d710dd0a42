#include "admin/clientes.h"

#include "core/preparado.h"
#include "core/saldo_clientes.h"
#include "core/sesion.h"
#include "plataforma/red/red.h"
#include "plataforma/regional.h"

namespace admin {

AlcanceClientes AlcanceClientes::deSesion()
{
    const Sesion &s = Sesion::actual();
    return {s.Sesion_nivel, s.Sesion_grupo, s.Sesion_id_usuario};
}

bool AlcanceClientes::todosLosCentros() const
{
    return nivel == QLatin1String("Administrador")
           || nivel == QLatin1String("Administrador Oculto");
}

bool AlcanceClientes::soloPropios() const
{
    return !todosLosCentros() && nivel != QLatin1String("Gerente");
}

const std::array<TipoMovimiento, 11> &tiposMovimiento()
{
    static const std::array<TipoMovimiento, 11> tipos{{
        {8, "Ganadores", false, false},
        {10, "Tabla Fija", false, false},
        {11, "Dinamicas", false, false},
        {12, "Puestos", false, false},
        {16, "Macuare", false, false},
        {9, "Subasta", false, false},
        {15, "Parlay", false, false},
        {17, "Premio", true, true},
        {14, "Americanas", false, false},
        {7, "Otros Juego", false, true},
        {18, "Fondo", true, false},
    }};
    return tipos;
}

Clientes::Clientes(odbc::Conexion &cn, AlcanceClientes alcance)
    : m_cn(cn)
    , m_alcance(std::move(alcance))
{}

void Clientes::cargarLista()
{
    const QString columnas = QStringLiteral(
        "SELECT id_cliente, cliente, tipo_cliente, ch FROM clientes");
    const odbc::Resultado r = m_alcance.todosLosCentros()
                                  ? m_cn.consultar(columnas + QStringLiteral(" ORDER BY id_cliente"))
                                  : m_cn.consultar(columnas
                                                       + QStringLiteral(" WHERE ch = ? "
                                                                        "ORDER BY id_cliente"),
                                                   {m_alcance.grupo});
    std::vector<FichaCliente> lista;
    lista.reserve(r.filas.size());
    for (const auto &f : r.filas)
        lista.push_back({f[0].aEntero(), f[1].aTexto(), int(f[2].aEntero()), f[3].aTexto()});
    m_lista = std::move(lista);
}

odbc::Resultado Clientes::buscar(const QString &texto) const
{
    const QString patron = odbc::Conexion::patronContiene(texto);
    QString sql = QStringLiteral("SELECT * FROM clientes "
                                 "WHERE (cliente LIKE ? ESCAPE '!' OR usuario LIKE ? ESCAPE '!')");
    odbc::Parametros p{patron, patron};
    if (!m_alcance.todosLosCentros()) {
        sql += QStringLiteral(" AND ch = ?");
        p.push_back(m_alcance.grupo);
    }
    if (m_alcance.soloPropios()) {
        sql += QStringLiteral(" AND id_usuario = ?");
        p.push_back(m_alcance.idUsuario);
    }
    return m_cn.consultar(sql + QStringLiteral(" ORDER BY cliente"), p);
}

std::optional<FichaCliente> Clientes::porNombre(const QString &nombre) const
{
    for (const FichaCliente &c : m_lista) {
        if (c.cliente == nombre)
            return c;
    }
    return std::nullopt;
}

std::optional<FichaCliente> Clientes::porCodigo(qint64 idCliente) const
{
    for (const FichaCliente &c : m_lista) {
        if (c.idCliente == idCliente)
            return c;
    }
    return std::nullopt;
}

Clientes::Registro Clientes::registrar(const QString &nombre, const QDate &fecha,
                                       QString *codigo)
{
    const QString n = nombre.trimmed();
    for (const FichaCliente &c : m_lista) {
        if (c.cliente == n && c.ch == m_alcance.grupo)
            return Registro::Duplicado;
    }
    if (n.isEmpty())
        return Registro::NombreVacio;
    try {
        const auto [id, clave] = odbc::enTransaccion(m_cn, [&] {
            const qint64 nuevo = m_cn.escalar(
                QStringLiteral("INSERT INTO clientes (cliente, observacion, tipo_cliente, "
                               "usuario, clave, ch, estatus, fecha_ingreso, id_usuario) "
                               "VALUES (?, '', 1, '', '', ?, '1', ?, ?) RETURNING id_cliente"),
                {n, m_alcance.grupo, fecha, m_alcance.idUsuario}).aEntero();
            const QString base = QStringLiteral("C%1").arg(nuevo);
            QString propuesto = base;
            for (char letra = 'A';; ++letra) {
                const bool ocupado = !m_cn.escalar(
                    QStringLiteral("SELECT id_cliente FROM clientes WHERE usuario = ? AND ch = ? "
                                   "AND id_cliente <> ? LIMIT 1"),
                    {propuesto, m_alcance.grupo, nuevo}).esNulo();
                if (!ocupado)
                    break;
                if (letra > 'Z')
                    throw odbc::ErrorBD(QStringLiteral("Sin código libre para el cliente"));
                propuesto = base + QLatin1Char(letra);
            }
            m_cn.ejecutar(QStringLiteral("UPDATE clientes SET usuario = ? WHERE id_cliente = ?"),
                          {propuesto, nuevo});
            return std::make_pair(nuevo, propuesto);
        });
        m_lista.push_back({id, n, 1, m_alcance.grupo});
        if (codigo)
            *codigo = clave;
    } catch (const odbc::ErrorBD &) {
        return Registro::Fallo;
    }
    return Registro::Guardado;
}

bool esCredito(int tipo)
{
    return tipo == 17 || tipo == 18;
}

QString direccionPublica(const QString &ip)
{
    return ip.size() <= 15 && red::Validar_IP(ip) ? ip : QString();
}

ResultadoMovimiento registrarMovimiento(odbc::Conexion &cn, const Movimiento &m)
{
    return odbc::enTransaccion(cn, [&]() -> ResultadoMovimiento {
        // The client's row is locked first, so that two movements on one account pass the
        // balance test one after the other; the sum is read after the lock.
        const odbc::Resultado c = cn.consultar(
            QStringLiteral("SELECT tipo_cliente FROM clientes WHERE id_cliente = ? FOR UPDATE"),
            {m.idCliente});
        if (c.filas.empty())
            return {ResultadoMovimiento::Estado::ClienteInexistente, {}, 0};
        const int tipoCliente = int(c.filas.front()[0].aEntero());
        const Decimal saldo = saldo_clientes::saldo(cn, m.idCliente);
        const bool credito = esCredito(m.tipo);
        if (!credito && tipoCliente != 1 && saldo_clientes::insuficiente(saldo, m.monto))
            return {ResultadoMovimiento::Estado::SaldoInsuficiente, saldo, 0};
        const qint64 id = cn.escalar(
            QStringLiteral("INSERT INTO jugadas_clientes VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?) RETURNING id_jugadas"),
            {credito ? m.monto : -m.monto, QStringLiteral("Bs "), m.tipo, m.fecha, m.hora,
             m.motivo, m.idCliente, m.grupo, 0, 0, m.idUsuario, direccionPublica(m.ipPublica),
             m.mac}).aEntero();
        return {ResultadoMovimiento::Estado::Guardado, saldo, id};
    });
}

ImpresoCrudo reciboCrudo(const Recibo &r)
{
    ImpresoCrudo p;
    p.blanco()
        .linea(QStringLiteral("    REGISTRO DE JUGADA"))
        .blanco()
        .linea(QStringLiteral("CH:") + r.centro)
        .linea(QStringLiteral("F: ") + regional::fechaPapel(r.fecha) + QStringLiteral("H: ")
               + regional::hora(r.hora))
        .linea(QStringLiteral("JUEGO: ") + r.juego)
        .lineaSimple(QStringLiteral("MONTO JUGADO: ") + regional::moneda(r.monto))
        .blanco()
        .avance()
        .corte();
    return p;
}

ImpresoGrafico reciboGrafico(const Recibo &r)
{
    const QString guiones(43, QLatin1Char('-'));
    ImpresoGrafico p;
    p.linea(guiones)
        .linea(QStringLiteral("   REGISTRO DE JUGADA"))
        .linea(guiones)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("F: ") + regional::fechaPapel(r.fecha) + QStringLiteral(" H: ")
               + regional::hora(r.hora))
        .linea(QStringLiteral("JUEGO: ") + r.juego)
        .linea(QStringLiteral("MONTO JUGADO: ") + regional::moneda(r.monto));
    return p;
}

CanalImpresion::Resultado imprimirRecibo(const Recibo &r)
{
    CanalImpresion &canal = CanalImpresion::actual();
    return canal.grafico() ? canal.imprimir(reciboGrafico(r)) : canal.imprimir(reciboCrudo(r));
}

odbc::Resultado historial(odbc::Conexion &cn, qint64 idCliente, const QDate &desde,
                          const QDate &hasta)
{
    return cn.consultar(
        QStringLiteral(
            "SELECT j.id_jugadas AS ID, j.monto AS MONTO, j.observacion AS MOTIVO, "
            "j.monto_tipo AS OPER, c.cliente AS CLIENTE, t.tipo AS TIPO, "
            "j.nu_operacion AS NUMERO, u.nombre AS USUARIO "
            "FROM jugadas_clientes j "
            "JOIN clientes c ON c.id_cliente = j.id_cliente "
            "JOIN tipo_deposito t ON t.id_tipo_deposito = j.tipo_operacion "
            "JOIN usuarios u ON u.id_usuario = j.id_usuario "
            "WHERE j.id_cliente = ? AND j.tipo_operacion <> 6 AND j.fecha BETWEEN ? AND ? "
            "ORDER BY j.id_jugadas"),
        {idCliente, desde, hasta});
}

int prepararReporte(odbc::Conexion &central, odbc::Conexion &local, qint64 idCliente,
                    const QDate &desde, const QDate &hasta)
{
    // Movements without a bank (id 0, as this program writes them) are reported too.
    const odbc::Resultado r = central.consultar(
        QStringLiteral(
            "SELECT j.monto, j.monto_tipo, t.tipo, j.fecha, j.hora, c.cliente, "
            "COALESCE(b.banco, ''), j.nu_operacion, j.observacion "
            "FROM jugadas_clientes j "
            "JOIN clientes c ON c.id_cliente = j.id_cliente "
            "JOIN tipo_deposito t ON t.id_tipo_deposito = j.tipo_operacion "
            "LEFT JOIN bancos b ON b.id_banco = j.id_banco "
            "WHERE j.id_cliente = ? AND j.fecha BETWEEN ? AND ? "
            "ORDER BY j.fecha, j.id_jugadas"),
        {idCliente, desde, hasta});

    // The staging columns are short: texts are cut to their width.
    static constexpr int anchos[] = {0, 10, 15, 0, 25, 25, 25, 0, 15};
    std::vector<preparado::Fila> filas;
    filas.reserve(r.filas.size());
    for (const auto &f : r.filas) {
        preparado::Fila fila{f[0].aDecimal()};
        for (int k = 1; k < 9; ++k) {
            if (k == 3)
                fila.push_back(f[3]);
            else if (k == 7)
                fila.push_back(f[7].aEntero());
            else
                fila.push_back(f[k].aTexto().left(anchos[k]));
        }
        filas.push_back(std::move(fila));
    }
    preparado::reemplazar(local, QStringLiteral("rpt_jugadas_clientes"),
                          {QStringLiteral("monto"), QStringLiteral("monto_tipo"),
                           QStringLiteral("tipo_operacion"), QStringLiteral("fecha"),
                           QStringLiteral("hora"), QStringLiteral("cliente"),
                           QStringLiteral("banco"), QStringLiteral("nu_operacion"),
                           QStringLiteral("motivo")},
                          filas);
    return int(r.filas.size());
}

} // namespace admin
