#include "reportes/boletos_reporte.h"

#include "core/sesion.h"

namespace reportes {

BoletosApuesta BoletosApuesta::ganadores()
{
    return {QStringLiteral("ma_principal"), QStringLiteral("ventas_ganadores"),
            QStringLiteral("ganadores"), true};
}

BoletosApuesta BoletosApuesta::tablaFija()
{
    return {QStringLiteral("tablafija"), QStringLiteral("ventas_tf"), QStringLiteral("monto"),
            false};
}

LecturaLista leerLista(const QString &texto, const QStringList &niveles)
{
    const Sesion &s = Sesion::actual();
    LecturaLista l;
    if (!niveles.contains(s.Sesion_nivel)) {
        l.propio = true;
        return l;
    }
    if (texto.isEmpty() || texto == QLatin1String("TODOS")) {
        l.todos = true;
        return l;
    }
    l.centro = buscarCentro(texto);
    // A typed name of a centre outside the Socio's subgroup is no choice.
    if (l.centro && s.Sesion_nivel == QLatin1String("Socio")
        && l.centro->subgrupo != s.Sesion_subgrupo)
        l.centro.reset();
    return l;
}

Alcance alcanceDelNivel()
{
    const Sesion &s = Sesion::actual();
    if (s.Sesion_nivel != QLatin1String("Socio"))
        return {Alcance::Tipo::Todos, {}};
    if (s.Sesion_subgrupo.isEmpty())
        return {};
    return {Alcance::Tipo::Subgrupo, s.Sesion_subgrupo};
}

Operacion operacionActual(const BoletosApuesta &fuentes)
{
    odbc::Recordset &rc = Sesion::actual().rs_configuracion;
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    Operacion o;
    o.fecha = rc[QStringLiteral("fecha")].aFecha();
    if (fuentes.enUnidades)
        o.valorUnidad = rc[QStringLiteral("valor_ganador")].aDecimal();
    return o;
}

Reduccion reduccionDeSesion()
{
    const Sesion &s = Sesion::actual();
    return {s.Grupo_hdp_grupo, s.Grupo_hdp == 1 ? s.Grupo_por_hdp : Decimal(0)};
}

} // namespace reportes
