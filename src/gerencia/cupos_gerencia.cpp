/*
 * Turns a manager's action into the centres it reaches and the quota writer for it, and computes
 * the day's totals. A caller first resolves the chooser's text with `centros`, then writes through
 * the object `cupos` builds, whose list of acting levels comes from `nivelesQueActuan`. A typed
 * quota passes `cupoTecleado` before it is written. The day's sums go from `sumasDia` to
 * `lineasTotalDia`, which does no database work.
 */
#include "gerencia/cupos_gerencia.h"

#include "core/comandos.h"
#include "plataforma/regional.h"

#include <QRegularExpression>

namespace gerencia {

QStringList nivelesQueActuan(Variante variante)
{
    const QString entrada = variante == Variante::Consola ? QStringLiteral("vt_ger_menu")
                                                          : QStringLiteral("gh_menu");
    QStringList niveles;
    for (const QString &nivel : comandos::nivelesDeColumna()) {
        // The manager entries do not depend on the Tabla Fija and Macuare switches.
        if (comandos::alcanzable(entrada, nivel, {}))
            niveles << nivel;
    }
    return niveles;
}

CuposGerencia::CuposGerencia(Variante variante, Alcance alcance, QString grupoPropio)
    : m_variante(variante), m_alcance(std::move(alcance)), m_grupoPropio(std::move(grupoPropio))
{}

std::optional<taquilla::CentrosCupo> CuposGerencia::centros(odbc::Conexion &cn,
                                                           const QString &elegido,
                                                           bool todoElSubgrupo) const
{
    if (m_variante == Variante::Consola)
        return taquilla::CentrosCupo::centro(m_grupoPropio);
    if (elegido.isEmpty()) {
        // A scope without a code names no subgroup, so even a block or restore gets nothing
        // instead of a `CentrosCupo` with an empty code.
        if (!todoElSubgrupo || m_alcance.codigo().isEmpty())
            return std::nullopt;
        return taquilla::CentrosCupo::subgrupo(m_alcance.codigo());
    }
    const std::optional<QString> grupo = m_alcance.centroElegido(cn, elegido);
    if (!grupo)
        return std::nullopt;
    return taquilla::CentrosCupo::centro(*grupo);
}

taquilla::Cupos CuposGerencia::cupos(odbc::Conexion &cn, Variante variante, const QString &nivel)
{
    return taquilla::Cupos(cn, nivel, taquilla::Juego::Ganadores, nivelesQueActuan(variante));
}

lectura::Medida medidaCupo()
{
    // `venta_cupo_ganadores`.`cab1`..`cab16`: DECIMAL(18,4), never below 0.
    return lectura::Medida::decimal(false);
}

std::optional<Decimal> cupoTecleado(const QString &texto, lectura::Rechazo *rechazo)
{
    // Anchored at the start only: "1500,5" gives 1500, while "-5" gives no digits and is refused
    // as not a number.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+"));
    lectura::Rechazo r = lectura::Rechazo::Ninguno;
    std::optional<Decimal> valor;
    const QString d = digitos.match(texto.trimmed()).captured();
    if (texto.trimmed().isEmpty()) {
        valor = Decimal(0);
    } else if (d.isEmpty()) {
        r = lectura::Rechazo::NoEsNumero;
    } else {
        // Digits beyond what the decimal type holds are a number too big, never 0.
        valor = Decimal::desdeTexto(d);
        r = valor ? lectura::revisar(*valor, medidaCupo()) : lectura::Rechazo::Grande;
    }
    // Written on success too, so a caller's variable never keeps an earlier refusal.
    if (rechazo)
        *rechazo = r;
    // `valor` can still hold the parsed number when `revisar` refused it, so the refusal decides
    // and not the optional.
    if (r != lectura::Rechazo::Ninguno)
        return std::nullopt;
    return valor;
}

ganadores::SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const Alcance &alcance)
{
    if (alcance.tipo() == Alcance::Tipo::Subgrupo && !alcance.codigo().isEmpty())
        return ganadores::monitor::sumasDiaSubgrupo(cn, fecha, alcance.codigo());
    // Never an empty list, which would sum every centre: no centre is the code "".
    return ganadores::monitor::sumasDia(cn, fecha, alcance.ventas(cn).grupos);
}

QStringList lineasTotalDia(const ganadores::SumasDia &sumas, const Decimal &valorUnidad)
{
    // A sum without a value counts as 0 before the arithmetic. With 120 units at 5 and prizes of
    // 450, the lines show 600, 450 and 150; prizes above the sales give a negative balance.
    const Decimal venta = sumas.unidades.value_or(Decimal(0)) * valorUnidad;
    const Decimal premios = sumas.premios.value_or(Decimal(0));
    return {QString(),
            QStringLiteral("Venta del Día :           ") + regional::moneda(venta),
            QStringLiteral("Monto Cobrado :           ") + regional::moneda(premios),
            QStringLiteral("Saldo del Día :           ") + regional::moneda(venta - premios)};
}

} // namespace gerencia
