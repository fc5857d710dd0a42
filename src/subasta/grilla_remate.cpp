#include "subasta/grilla_remate.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"

namespace subasta {

GrillaRemate::GrillaRemate() : m_diseno(disenoGrillaAdmin(0)) {}

std::optional<CentroRemate> GrillaRemate::buscarCentro(const QString &nombre)
{
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (!rs.abierto())
        return std::nullopt;
    std::optional<CentroRemate> c;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs[QStringLiteral("ch")].aTexto() != nombre)
            continue;
        c = CentroRemate{};
        c->grupo = rs[QStringLiteral("grupo")].aTexto();
        c->subastas = int(rs[QStringLiteral("subastas")].aEntero());
        c->por_rematador = rs[QStringLiteral("por_rematador")].aDecimal();
        for (int i = 0; i < 4; ++i)
            c->tablaz[size_t(i)] = rs[QStringLiteral("tablaz%1").arg(i + 1)].aDecimal();
        c->poted = rs[QStringLiteral("poted")].aDecimal();
        break;
    }
    rs.moveFirst();
    return c;
}

GrillaRemate::Carga GrillaRemate::buscar(const QString &tipo, int carrera, const QString &fecha,
                                         const QString &centro)
{
    Carga k;
    if (tipo != Grande && tipo != Pequena)
        return k;
    k.cargada = true;
    Sesion &s = Sesion::actual();
    try {
        if (const std::optional<CentroRemate> c = buscarCentro(centro)) {
            m_seleccion.grupo = c->grupo;
            m_subastas = c->subastas;
            m_tablaz = c->tablaz;
            // The session's auction values follow the centre searched.
            s.Remate_por_rematador = c->por_rematador;
            comandos::ParametrosRemate &p = comandos::parametrosRemate();
            p.Remate_tablaz1 = c->tablaz[0];
            p.Remate_tablaz2 = c->tablaz[1];
            p.Remate_tablaz3 = c->tablaz[2];
            p.Remate_tablaz4 = c->tablaz[3];
        }
    } catch (const odbc::ErrorBD &) {
        // The centre stays as it was.
    }
    m_seleccion.carrera = carrera;
    m_seleccion.fecha = fecha;
    m_tabla = tipo == Grande ? 0 : 1;
    m_diseno = disenoGrillaAdmin(m_subastas);
    m_ids.clear();
    if (m_seleccion.grupo.isEmpty())
        return k;
    try {
        k.filas = leerFilasRemate(s.servidor(), m_seleccion, {.limite = Filas, .marcas = false});
    } catch (const odbc::ErrorBD &) {
        k.ok = false;
        s.Conectar_Servidor();
        return k;
    }
    for (const FilaRemate &f : k.filas) {
        m_ids.push_back(f.id);
        // The race's rows carry the centre's commission of the race.
        m_porcentaje = f.porcentaje;
        s.Remate_por_remate = f.porcentaje;
    }
    return k;
}

ReglaPozo GrillaRemate::reglaPozo(int columna, int redondear) const
{
    ReglaPozo r;
    r.porcentaje = m_porcentaje;
    r.redondear = redondear == 1;
    const auto &tandas = tabla().tandas;
    if (columna >= 0 && columna < int(tandas.size())) {
        const int d = tandas[size_t(columna)].deduccion;
        if (d >= 1 && d <= 4)
            r.deduccion = m_tablaz[size_t(d - 1)];
    }
    return r;
}

bool GrillaRemate::puedeEscribir()
{
    return Sesion::actual().Sesion_nivel != QLatin1String("Supervisor");
}

bool GrillaRemate::escribir(const QString &columna, const odbc::Valor &valor, qint64 id)
{
    if (!puedeEscribir() || columna.isEmpty() || m_seleccion.grupo.isEmpty())
        return false;
    try {
        escribirColumnaRemate(Sesion::actual().servidor(), m_seleccion, columna, valor, id);
        return true;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

bool GrillaRemate::escribirPrecio(int fila, int columna, Decimal precio)
{
    if (fila < 0 || fila >= int(m_ids.size()) || columna < 0 || columna >= 3)
        return false;
    return escribir(tabla().tandas[size_t(columna)].precio(), precio, m_ids[size_t(fila)]);
}

bool GrillaRemate::escribirComprador(int fila, int columna, const QString &comprador)
{
    if (fila < 0 || fila >= int(m_ids.size()) || columna < 0 || columna >= 3)
        return false;
    return escribir(tabla().tandas[size_t(columna)].comprador(), comprador,
                    m_ids[size_t(fila)]);
}

bool GrillaRemate::escribirPote(Decimal pote)
{
    return escribir(tabla().pote(), pote, 0);
}

} // namespace subasta
