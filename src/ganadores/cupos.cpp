/*
 * Sets the maximum bet on race-card rows and the sale quotas that a centre holds per horse. The
 * writing methods check the level given at construction before they look at their values. The
 * quotas of a centre lie in one row with a numbered column per horse, so the SQL here is built
 * from column numbers while amounts and keys travel as parameters.
 */
#include "ganadores/cupos.h"

#include "ganadores/admin_carreras.h"
#include "plataforma/regional.h"

#include <QStringList>

namespace ganadores {

Cupos::Cupos(odbc::Conexion &cn, QString nivel) : m_cn(cn), m_nivel(std::move(nivel)) {}

bool Cupos::fijarMaximo(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &valor)
{
    administracion::exigirNivel(m_nivel);
    // False covers both an amount of 0 or less and an update that reached no row; the caller
    // cannot tell them apart.
    if (valor <= Decimal(0))
        return false;
    return m_cn.ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = ? "
                                        "WHERE carrera = ? AND fecha = ? AND id_carrera = ?"),
                         {valor, carrera, fecha, idCarrera})
           > 0;
}

void Cupos::fijarMaximoTodos(const QDate &fecha, int carrera, const QList<qint64> &ids,
                             const Decimal &valor)
{
    administracion::exigirNivel(m_nivel);
    // An empty list would produce "IN ()", which is not valid SQL.
    if (ids.isEmpty())
        return;
    QStringList marcas;
    // The values follow the markers of the statement: amount, race and date first, then one id for
    // each marker appended below.
    odbc::Parametros p{valor, carrera, fecha};
    for (qint64 id : ids) {
        marcas << QStringLiteral("?");
        p.push_back(id);
    }
    odbc::enTransaccion(m_cn, [&] {
        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = ? WHERE carrera = ? "
                                     "AND fecha = ? AND id_carrera IN (%1)")
                          .arg(marcas.join(QStringLiteral(", "))),
                      p);
    });
}

std::optional<std::array<Decimal, Cupos::Caballos>> Cupos::cuposDe(const QString &centro)
{
    // The columns are listed from cab1 upwards, so index 0 of the result is horse 1 and index 15
    // is horse 16.
    QStringList columnas;
    for (int n = 1; n <= Caballos; ++n)
        columnas << QStringLiteral("cab%1").arg(n);
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT %1 FROM venta_cupo_ganadores WHERE ch = ? LIMIT 1")
            .arg(columnas.join(QStringLiteral(", "))),
        {centro});
    // No row for the centre is told apart from a row whose quotas are 0.
    if (r.filas.empty())
        return std::nullopt;
    std::array<Decimal, Caballos> cupos{};
    for (int i = 0; i < Caballos; ++i)
        cupos[size_t(i)] = r.filas.front()[size_t(i)].aDecimal();
    return cupos;
}

bool Cupos::fijarCupo(const QString &centro, int caballo, const Decimal &valor)
{
    administracion::exigirNivel(m_nivel);
    if (valor <= Decimal(0) || caballo < 1 || caballo > Caballos)
        return false;
    // The column comes from the horse number, 1 to 16, never from typed text.
    return m_cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab%1 = ? WHERE ch = ?")
                             .arg(caballo),
                         {valor, centro})
           > 0;
}

bool Cupos::fijarCupoTodos(const QString &centro, const Decimal &valor)
{
    administracion::exigirNivel(m_nivel);
    QStringList columnas;
    odbc::Parametros p;
    // Each horse adds a column and its value, and the centre goes last for the WHERE: 17
    // parameters for 16 horses.
    for (int n = 1; n <= Caballos; ++n) {
        columnas << QStringLiteral("cab%1 = ?").arg(n);
        p.push_back(valor);
    }
    p.push_back(centro);
    return m_cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET %1 WHERE ch = ?")
                             .arg(columnas.join(QStringLiteral(", "))),
                         p)
           > 0;
}

std::optional<Decimal> valorDeCaja(const QString &texto)
{
    // A blank box counts as the amount 0 and not as unreadable text; fijarMaximo and fijarCupo
    // refuse that 0.
    if (texto.trimmed().isEmpty())
        return Decimal(0);
    return regional::leerMonto(texto.trimmed());
}

} // namespace ganadores
