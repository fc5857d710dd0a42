/*
 * Decides, without touching a widget, what a refresh of the sales panel does and which sales and
 * quotas it is about. A screen and a way of refreshing become a set of switches, and database rows
 * become plain structs. The configuration struct then feeds objetivo, whose centroCupos is the
 * code that cupos takes, empty meaning that there are no quotas to show. The caller passes the
 * connection to each read, and no result is kept between calls.
 */
#include "gerencia/monitor_gerencia.h"

#include "taquilla/cupos.h"

namespace gerencia {

// One row of switches for each way, with `mesa` marking where the two screens part. For example,
// the button gives RecorrerYReleer with quotas and block buttons on the desk, but plain Recorrer
// with neither on the console.
Diferencias diferencias(Variante v, Camino c)
{
    using C = Diferencias::Cupos;
    const bool mesa = v == Variante::Mesa;
    switch (c) {
    case Camino::Reloj:
        return {.releeConfiguracion = true, .carreraCuadre = true, .adminTecnico = true,
                .marcaRetirados = true, .vaciaPrimero = true,
                .totales = true, .cupos = C::Releer, .muestraCupos = mesa,
                .muestraBloqueos = false, .reconecta = mesa};
    case Camino::Boton:
        return {.releeConfiguracion = true, .carreraCuadre = false, .adminTecnico = false,
                .marcaRetirados = false, .vaciaPrimero = true,
                .totales = true, .cupos = mesa ? C::RecorrerYReleer : C::Recorrer,
                .muestraCupos = mesa, .muestraBloqueos = mesa, .reconecta = mesa};
    case Camino::Selector:
        // The console empties the panel before it looks at the race card; the desk keeps
        // what it showed when the chosen race has no card. The totals are the chosen race's.
        return {.releeConfiguracion = false, .carreraCuadre = false, .adminTecnico = false,
                .marcaRetirados = false, .vaciaPrimero = !mesa,
                .totales = true, .cupos = C::Ninguno, .muestraCupos = false,
                .muestraBloqueos = false, .reconecta = false};
    }
    // Reached only by a value outside the enum; every switch is then off.
    return {};
}

// Fields are found by column name, so the order of the columns in the query does not matter.
ConfigPanel configDe(const odbc::Recordset &rc)
{
    const auto v = [&rc](const char *c) { return rc[QLatin1String(c)]; };
    ConfigPanel cfg;
    cfg.fecha = v("fecha").aFecha();
    cfg.carrera = int(v("carrera").aEntero());
    cfg.valorGanador = v("valor_ganador").aDecimal();
    cfg.nosumarret = int(v("nosumarret").aEntero());
    cfg.mensajetaq = v("mensajetaq").aTexto();
    cfg.ventaGanadores = int(v("venta_ganadores").aEntero());
    cfg.nuAdministrador = v("nu_administrador").aTexto();
    cfg.nuTecnico = v("nu_tecnico").aTexto();
    return cfg;
}

// `existe` tells a missing centre from one whose three switches are all 0. The indexes below
// follow the order of the SELECT.
OpcionesCentro opcionesCentro(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT admincupo, gerente_eliminar, visualboletosgerente FROM grupos "
                       "WHERE grupo = ?"),
        {grupo});
    if (r.filas.empty())
        return {};
    const auto &f = r.filas.front();
    return {true, int(f[0].aEntero()), int(f[1].aEntero()), int(f[2].aEntero())};
}

bool esTodos(const QString &texto)
{
    return texto.isEmpty() || texto == QLatin1String("TODOS");
}

MonitorGerencia::MonitorGerencia(Variante variante, Alcance alcance, QString grupoPropio)
    : m_variante(variante), m_alcance(std::move(alcance)), m_grupoPropio(std::move(grupoPropio))
{}

// The same text means different things on each screen: "ABC" on the console narrows the centre's
// sales to the login ABC and keeps the own quotas, while on the desk it is looked up as a centre
// and decides both sales and quotas.
MonitorGerencia::Objetivo MonitorGerencia::objetivo(odbc::Conexion &cn, const ConfigPanel &cfg,
                                                    const QString &elegido) const
{
    Objetivo o;
    if (m_variante == Variante::Consola) {
        o.filtro = m_alcance.ventas(cn);
        if (!esTodos(elegido))
            o.filtro.usuario = elegido;
        o.centroCupos = m_grupoPropio;
    } else if (esTodos(elegido)) {
        o.filtro = m_alcance.ventas(cn);
    } else {
        // A name that is no centre of the scope becomes an empty code, for which cupos returns
        // nothing.
        o.centroCupos = m_alcance.centroElegido(cn, elegido).value_or(QString());
        o.filtro = Alcance::ventasDe(o.centroCupos);
    }
    // Set last, because the branches above replace the whole filter and would wipe it.
    o.filtro.sinDevoluciones = m_variante == Variante::Consola && cfg.nosumarret == 1;
    return o;
}

// An empty code is answered without a statement, which covers the desk showing its whole subgroup.
std::optional<std::array<Decimal, 16>> MonitorGerencia::cupos(odbc::Conexion &cn,
                                                              const QString &grupo)
{
    if (grupo.isEmpty())
        return std::nullopt;
    // Reading a centre's quotas takes no level.
    return taquilla::Cupos(cn, QString()).cuposDe(grupo);
}

} // namespace gerencia
