/*
 * Turns a manager's scope, held as a kind and a code, into ticket filters and into lists of
 * centres and logins read from `grupos` and `usuarios`. The kind decides which `grupos` column the
 * code is compared with, or whether a read is needed at all. Objects keep nothing but that pair,
 * so the lookups can be called in any order, and each call queries the connection it is given.
 */
#include "gerencia/alcance.h"

namespace gerencia {

Alcance::Alcance(Tipo tipo, QString codigo)
    : m_tipo(tipo), m_codigo(std::move(codigo))
{}

Alcance Alcance::centro(const QString &grupo)
{
    return {Tipo::Centro, grupo};
}

Alcance Alcance::subgrupo(const QString &subgrupo)
{
    return {Tipo::Subgrupo, subgrupo};
}

// The name goes into the SQL text through `arg`, so it has to stay one of these fixed literals;
// codes and names travel as `?` parameters.
QString Alcance::columna() const
{
    return m_tipo == Tipo::Centro ? QStringLiteral("grupo") : QStringLiteral("subgrupo");
}

taquilla::listados::FiltroVentas Alcance::ventasDe(const QString &grupo)
{
    // An empty code matches no ticket: `grupo IN ('')`.
    return {.usuario = {}, .grupos = {grupo}, .subgrupo = {}, .sinAnulados = false,
            .sinDevoluciones = false};
}

taquilla::listados::FiltroVentas Alcance::ventas(odbc::Conexion &cn) const
{
    // An empty subgroup code stops here too; otherwise the query would pick up centres whose
    // `subgrupo` is empty.
    if (m_tipo == Tipo::Centro || m_codigo.isEmpty())
        return ventasDe(m_tipo == Tipo::Centro ? m_codigo : QString());
    // The codes as constants: the server then sums the race's index rows without a join.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT grupo FROM grupos WHERE subgrupo = ?"), {m_codigo});
    if (r.filas.empty())
        return ventasDe(QString());
    taquilla::listados::FiltroVentas f = ventasDe(QString());
    // `ventasDe` left one empty code in the list; without this, centres A and B would give {"", A,
    // B}.
    f.grupos.clear();
    for (const auto &fila : r.filas)
        f.grupos << fila[0].aTexto();
    return f;
}

QStringList Alcance::nombresCentros(odbc::Conexion &cn) const
{
    if (m_codigo.isEmpty())
        return {};
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT ch FROM grupos WHERE %1 = ? AND ganadores = 1 ORDER BY ch")
            .arg(columna()),
        {m_codigo});
    QStringList l;
    for (const auto &f : r.filas)
        l << f[0].aTexto();
    return l;
}

std::optional<QString> Alcance::centroElegido(odbc::Conexion &cn, const QString &nombre,
                                              bool soloGanadores) const
{
    if (m_codigo.isEmpty() || nombre.isEmpty())
        return std::nullopt;
    // The server compares names without letter case; the exact name is checked here.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT ch, grupo FROM grupos WHERE ch = ? AND %1 = ?%2 ORDER BY ch, grupo")
            .arg(columna(), soloGanadores ? QStringLiteral(" AND ganadores = 1") : QString()),
        {nombre, m_codigo});
    // For "Norte", a row "NORTE" is passed over and the search goes on to "Norte".
    for (const auto &f : r.filas) {
        if (f[0].aTexto() == nombre)
            return f[1].aTexto();
    }
    return std::nullopt;
}

QStringList Alcance::taquillas(odbc::Conexion &cn) const
{
    // A subgroup's code must not reach `taquillasDe`, which compares it with `usuarios.grupo`.
    if (m_tipo != Tipo::Centro || m_codigo.isEmpty())
        return {};
    return taquillasDe(cn, m_codigo, {QStringLiteral("Taquilla"), QStringLiteral("Total")});
}

QStringList Alcance::taquillasDe(odbc::Conexion &cn, const QString &grupo,
                                 const QStringList &niveles)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT usuario, nivel FROM usuarios WHERE grupo = ? ORDER BY id_usuario"),
        {grupo});
    QStringList l;
    for (const auto &f : r.filas) {
        // Exact level names, letter case included.
        if (niveles.contains(f[1].aTexto()))
            l << f[0].aTexto();
    }
    return l;
}

} // namespace gerencia
