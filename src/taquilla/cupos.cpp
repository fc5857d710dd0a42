/*
 * Builds and runs the SQL behind two sale limits: the per-horse maximum on race-card rows and the
 * per-centre quotas by horse number. One set of methods serves both bet kinds, because the kind
 * only picks the column or table name and whether a single write accepts 0. The writes check the
 * level before anything else, while the reads and counts do not. Blocking and restoring share the
 * helpers that select the quota rows and list the columns, and differ in the value they assign. A
 * free function turns the text of a box into an amount.
 */
#include "taquilla/cupos.h"

#include "plataforma/regional.h"

#include <QStringList>

namespace taquilla {

Cupos::Cupos(odbc::Conexion &cn, QString nivel, Juego juego)
    : Cupos(cn, std::move(nivel), juego, administracion::nivelesQueActuan(juego))
{
}

// The connection is held by reference, so it must outlive this object.
Cupos::Cupos(odbc::Conexion &cn, QString nivel, Juego juego, QStringList nivelesQueActuan)
    : m_cn(cn), m_nivel(std::move(nivel)), m_juego(juego), m_niveles(std::move(nivelesQueActuan))
{
}

// Throws instead of returning false, so a false from a write means a refused value or horse, or
// that no row was counted. With an empty list of levels every write throws.
void Cupos::exigirNivel() const
{
    // Exact level names, letter case included.
    if (!m_niveles.contains(m_nivel))
        throw administracion::SinPermiso();
}

QLatin1String Cupos::columnaMaximo() const
{
    // The name is put into the SQL text because a column cannot be bound to a `?`.
    return m_juego == Juego::TablaFija ? QLatin1String("apuesta_max_tf")
                                       : QLatin1String("apuesta_max_win");
}

QLatin1String Cupos::tablaCupos() const
{
    // Both tables must have `ch` and `cab1` to `cab16`, since the same statements run on either.
    return m_juego == Juego::TablaFija ? QLatin1String("venta_cupo_tf")
                                       : QLatin1String("venta_cupo_ganadores");
}

bool Cupos::fijarMaximo(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &valor)
{
    exigirNivel();
    const bool ceroEscribe = m_juego == Juego::TablaFija;
    if (valor < Decimal(0) || (valor == Decimal(0) && !ceroEscribe))
        return false;
    // An id that belongs to another race or date matches no row and gives false.
    return m_cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 = ? "
                                        "WHERE carrera = ? AND fecha = ? AND id_carrera = ?")
                             .arg(columnaMaximo()),
                         {valor, carrera, fecha, idCarrera})
           > 0;
}

void Cupos::fijarMaximoTodos(const QDate &fecha, int carrera, const QList<qint64> &ids,
                             const Decimal &valor)
{
    exigirNivel();
    // Without ids the condition would read `IN ()`, which is not valid SQL.
    if (ids.isEmpty())
        return;
    QStringList marcas;
    // The values follow the order of the marks: ids 7 and 9 give `IN (?, ?)` and the parameters
    // value, race, date, 7, 9.
    odbc::Parametros p{valor, carrera, fecha};
    for (qint64 id : ids) {
        marcas << QStringLiteral("?");
        p.push_back(id);
    }
    odbc::enTransaccion(m_cn, [&] {
        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 = ? WHERE carrera = ? "
                                     "AND fecha = ? AND id_carrera IN (%2)")
                          .arg(columnaMaximo(), marcas.join(QStringLiteral(", "))),
                      p);
    });
}

std::optional<std::array<Decimal, Cupos::Caballos>> Cupos::cuposDe(const QString &centro)
{
    QStringList columnas;
    for (int n = 1; n <= Caballos; ++n)
        columnas << QStringLiteral("cab%1").arg(n);
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE ch = ? LIMIT 1")
            .arg(columnas.join(QStringLiteral(", ")), tablaCupos()),
        {centro});
    // No row is kept apart from a row of sixteen zeros, which is a centre with every horse
    // blocked.
    if (r.filas.empty())
        return std::nullopt;
    std::array<Decimal, Caballos> cupos{};
    // The select list runs from `cab1` up, so horse n is at index n - 1: horse 16 is `cupos[15]`.
    for (int i = 0; i < Caballos; ++i)
        cupos[size_t(i)] = r.filas.front()[size_t(i)].aDecimal();
    return cupos;
}

bool Cupos::fijarCupo(const QString &centro, int caballo, const Decimal &valor)
{
    exigirNivel();
    const bool ceroEscribe = m_juego == Juego::TablaFija;
    if (valor < Decimal(0) || (valor == Decimal(0) && !ceroEscribe) || caballo < 1
        || caballo > Caballos)
        return false;
    // The column comes from the horse number, 1 to 16, never from typed text.
    return m_cn.ejecutar(QStringLiteral("UPDATE %1 SET cab%2 = ? WHERE ch = ?")
                             .arg(tablaCupos())
                             .arg(caballo),
                         {valor, centro})
           > 0;
}

bool Cupos::fijarCupoTodos(const QString &centro, const Decimal &valor)
{
    exigirNivel();
    QStringList columnas;
    odbc::Parametros p;
    for (int n = 1; n <= Caballos; ++n) {
        columnas << QStringLiteral("cab%1 = ?").arg(n);
        p.push_back(valor);
    }
    // The centre goes last, after the sixteen copies of the value, because the WHERE follows the
    // SET.
    p.push_back(centro);
    return m_cn.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE ch = ?")
                             .arg(tablaCupos(), columnas.join(QStringLiteral(", "))),
                         p)
           > 0;
}

namespace {

// The centres of `centros` among the centre rows g (one parameter: the code).
QString condicionCentros(const CentrosCupo &centros)
{
    // Either branch has exactly one `?`, so callers bind the code the same way for both types.
    return centros.tipo == CentrosCupo::Tipo::Centro ? QStringLiteral("g.grupo = ?")
                                                     : QStringLiteral("g.subgrupo = ?");
}

// The rule set d of centre g for the racecourse of the configuration row.
QString reglasDelCentro()
{
    // Has no `?` of its own, so it can be inserted, even twice, without changing the parameters.
    return QStringLiteral("d.ch = g.ch AND d.id_hipodromo = (SELECT c.id_hipodromo FROM "
                          "configuracion c ORDER BY c.id_configuracion LIMIT 1)");
}

} // namespace

QString Cupos::asignaciones(int caballo, const QString &valor)
{
    // The columns come from horse numbers, 1 to 16, never from typed text.
    QStringList l;
    // Horse 4 with "0" gives `v.cab4 = 0`. A number outside 0 to 16 would leave the list empty and
    // the UPDATE malformed, so callers check the range first. `valor` enters as SQL text: a
    // literal or a column such as `d.cupo`.
    for (int n = 1; n <= Caballos; ++n) {
        if (caballo == TodosLosCaballos || caballo == n)
            l << QStringLiteral("v.cab%1 = %2").arg(n).arg(valor);
    }
    return l.join(QStringLiteral(", "));
}

QString Cupos::filasDe(const CentrosCupo &centros, odbc::Parametros &p) const
{
    p.push_back(centros.codigo);
    // The inner join leaves out centres without a quota row.
    return QStringLiteral("%1 v JOIN grupos g ON g.grupo = v.ch AND %2")
        .arg(tablaCupos(), condicionCentros(centros));
}

int Cupos::bloquear(const CentrosCupo &centros, int caballo)
{
    exigirNivel();
    if (centros.codigo.isEmpty() || caballo < TodosLosCaballos || caballo > Caballos)
        return 0;
    odbc::Parametros p;
    const QString filas = filasDe(centros, p);
    return int(m_cn.ejecutar(QStringLiteral("UPDATE %1 SET %2")
                                 .arg(filas, asignaciones(caballo, QStringLiteral("0"))),
                             p));
}

int Cupos::restaurar(const CentrosCupo &centros, int caballo)
{
    exigirNivel();
    if (centros.codigo.isEmpty() || caballo < TodosLosCaballos || caballo > Caballos)
        return 0;
    odbc::Parametros p;
    // These rows come first in the UPDATE because the rule set's join condition refers to the
    // alias g they introduce.
    const QString filas = filasDe(centros, p);
    // Each centre's own rule set, found by its name; the racecourse is the one the
    // configuration holds now. A centre without it, or whose rule set has no quota (0), is
    // not joined, so it keeps its quotas: a quota becomes 0 only by a block.
    return int(m_cn.ejecutar(QStringLiteral("UPDATE %1 JOIN dividendos d ON %2 AND d.cupo > 0 "
                                            "SET %3")
                                 .arg(filas, reglasDelCentro(),
                                      asignaciones(caballo, QStringLiteral("d.cupo"))),
                             p));
}

int Cupos::centrosSinCupoEstandar(const CentrosCupo &centros)
{
    if (centros.codigo.isEmpty())
        return 0;
    // Counts centre rows, so a centre without a quota row counts too.
    return int(m_cn.escalar(QStringLiteral("SELECT COUNT(*) FROM grupos g WHERE %1 AND NOT "
                                           "EXISTS (SELECT 1 FROM dividendos d WHERE %2)")
                                .arg(condicionCentros(centros), reglasDelCentro()),
                            {centros.codigo})
                   .aEntero());
}

int Cupos::centrosConCupoCero(const CentrosCupo &centros)
{
    if (centros.codigo.isEmpty())
        return 0;
    // The first EXISTS leaves out centres with no rule set, which `centrosSinCupoEstandar` counts,
    // so no centre is in both counts.
    return int(m_cn.escalar(QStringLiteral("SELECT COUNT(*) FROM grupos g WHERE %1 AND "
                                           "EXISTS (SELECT 1 FROM dividendos d WHERE %2) AND "
                                           "NOT EXISTS (SELECT 1 FROM dividendos d WHERE %2 "
                                           "AND d.cupo > 0)")
                                .arg(condicionCentros(centros), reglasDelCentro()),
                            {centros.codigo})
                   .aEntero());
}

std::optional<Decimal> valorDeCaja(const QString &texto, lectura::Rechazo *rechazo)
{
    if (texto.trimmed().isEmpty())
        return Decimal(0);
    const std::optional<Decimal> v = regional::leerMonto(texto.trimmed());
    // A parsed number is checked against the decimal limits; a text that did not parse is examined
    // itself to find the reason.
    const lectura::Rechazo r = v ? lectura::revisar(*v, lectura::Medida::decimal())
                                 : lectura::rechazoDeTexto(texto);
    if (rechazo)
        *rechazo = r;
    if (r != lectura::Rechazo::Ninguno)
        return std::nullopt;
    return v;
}

} // namespace taquilla
