#include "subasta/grilla_remate.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>

namespace subasta {

AjustesGrilla AjustesGrilla::administracion()
{
    AjustesGrilla a;
    a.nivelEscribe = [](const QString &nivel) { return nivel != QLatin1String("Supervisor"); };
    return a;
}

GrillaRemate::GrillaRemate(AjustesGrilla ajustes)
    : m_ajustes(std::move(ajustes)), m_diseno(m_ajustes.diseno(0))
{}

odbc::Conexion &GrillaRemate::servidor() const
{
    return m_ajustes.servidor ? m_ajustes.servidor() : Sesion::actual().servidor();
}

void GrillaRemate::reconectar() const
{
    if (m_ajustes.reconectar)
        m_ajustes.reconectar();
    else
        Sesion::actual().Conectar_Servidor();
}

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
    leer(tipo, k);
    return k;
}

GrillaRemate::Carga GrillaRemate::cargarCentro(const QString &grupo, const QString &tipo,
                                               int carrera, const QString &fecha)
{
    Carga k;
    try {
        const odbc::Resultado r = servidor().consultar(
            QStringLiteral("SELECT subastas, por_remate, tablaz1, tablaz2, tablaz3, tablaz4 "
                           "FROM grupos WHERE grupo = ?"),
            {grupo});
        // A centre without its row keeps the values it had.
        if (!r.filas.empty()) {
            const auto &f = r.filas.front();
            m_subastas = int(f[0].aEntero());
            m_porcentaje = f[1].aDecimal();
            for (size_t i = 0; i < 4; ++i)
                m_tablaz[i] = f[2 + i].aDecimal();
        }
    } catch (const odbc::ErrorBD &) {
        k.ok = false;
        return k;
    }
    if (tipo != Grande && tipo != Pequena)
        return k;
    m_seleccion = {grupo, fecha, carrera};
    leer(tipo, k);
    return k;
}

void GrillaRemate::leer(const QString &tipo, Carga &k)
{
    k.cargada = true;
    m_tabla = tipo == Grande ? 0 : 1;
    m_diseno = m_ajustes.diseno(m_subastas);
    m_ids.clear();
    m_pote.reset();
    if (m_seleccion.grupo.isEmpty())
        return;
    const LecturaRemate lectura{.limite = Filas, .marcas = false};
    try {
        odbc::Conexion &cn = servidor();
        k.filas = leerFilasRemate(cn, m_seleccion, lectura);
        if (k.filas.empty() && m_tabla == 0 && m_ajustes.creaFilas && puedeEscribir()) {
            TableroRemate::crearFilas(cn, m_seleccion.grupo, m_seleccion.fecha,
                                      m_seleccion.carrera, m_porcentaje);
            k.filas = leerFilasRemate(cn, m_seleccion, lectura);
        }
    } catch (const odbc::ErrorBD &) {
        k.filas.clear();
        k.ok = false;
        reconectar();
        return;
    }
    for (const FilaRemate &f : k.filas) {
        m_ids.push_back(f.id);
        // The race's rows carry the centre's commission of the race.
        m_porcentaje = f.porcentaje;
        if (m_ajustes.publicaSesion)
            Sesion::actual().Remate_por_remate = f.porcentaje;
    }
    if (!k.filas.empty())
        m_pote = tabla().poteDe(k.filas.back());
}

std::optional<QStringList> GrillaRemate::caballos(int carrera, const QString &fecha)
{
    try {
        const odbc::Resultado r = servidor().consultar(
            QStringLiteral("SELECT caballo FROM carreras WHERE fecha = ? AND carrera = ? "
                           "ORDER BY id_carrera LIMIT %1")
                .arg(Filas),
            {QDate::fromString(fecha, Qt::ISODate), carrera});
        QStringList nombres;
        for (const auto &f : r.filas)
            nombres << f[0].aTexto();
        return nombres;
    } catch (const odbc::ErrorBD &) {
        return std::nullopt;
    }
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

bool GrillaRemate::puedeEscribir() const
{
    return !m_ajustes.nivelEscribe || m_ajustes.nivelEscribe(Sesion::actual().Sesion_nivel);
}

bool GrillaRemate::escribir(const QString &columna, const odbc::Valor &valor, qint64 id)
{
    if (!puedeEscribir() || columna.isEmpty() || m_seleccion.grupo.isEmpty())
        return false;
    try {
        escribirColumnaRemate(servidor(), m_seleccion, columna, valor, id);
        return true;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

bool GrillaRemate::escribirPrecio(int fila, int columna, Decimal precio)
{
    const int columnas = int(tabla().tandas.size());
    if (!m_ajustes.escribeCeldas || fila < 0 || fila >= int(m_ids.size()) || columna < 0
        || columna >= columnas)
        return false;
    return escribir(tabla().tandas[size_t(columna)].precio(), precio, m_ids[size_t(fila)]);
}

bool GrillaRemate::escribirComprador(int fila, int columna, const QString &comprador)
{
    const int columnas = int(tabla().tandas.size());
    if (!m_ajustes.escribeCeldas || fila < 0 || fila >= int(m_ids.size()) || columna < 0
        || columna >= columnas)
        return false;
    return escribir(tabla().tandas[size_t(columna)].comprador(), comprador,
                    m_ids[size_t(fila)]);
}

bool GrillaRemate::escribirPote(Decimal pote)
{
    if (m_ajustes.poteSoloSiCambia && m_pote && *m_pote == pote)
        return true;
    if (!escribir(tabla().pote(), pote, 0))
        return false;
    m_pote = pote;
    return true;
}

} // namespace subasta
