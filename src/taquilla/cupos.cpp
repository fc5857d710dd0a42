#include "ganadores/admin_carreras.h"

#include "ganadores/admin_carreras.h"
#include "plataforma/regional.h"

#include <QStringList>

namespace taquilla {

Cupos::Cupos(odbc::Conexion &cn, QString nivel, Juego juego)
    : m_cn(cn), m_nivel(std::move(nivel)), m_juego(juego)
{
}

QLatin1String Cupos::columnaMaximo() const
{
    return m_juego == Juego::TablaFija ? QLatin1String("apuesta_max_tf")
                                       : QLatin1String("apuesta_max_win");
}

QLatin1String Cupos::tablaCupos() const
{
    return m_juego == Juego::TablaFija ? QLatin1String("venta_cupo_tf")
                                       : QLatin1String("venta_cupo_ganadores");
}

bool Cupos::fijarMaximo(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &valor)
{
    administracion::exigirNivel(m_nivel, m_juego);
    const bool ceroEscribe = m_juego == Juego::TablaFija;
    if (valor < Decimal(0) || (valor == Decimal(0) && !ceroEscribe))
        return false;
    return m_cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 = ? "
                                        "WHERE carrera = ? AND fecha = ? AND id_carrera = ?")
                             .arg(columnaMaximo()),
                         {valor, carrera, fecha, idCarrera})
           > 0;
}

void Cupos::fijarMaximoTodos(const QDate &fecha, int carrera, const QList<qint64> &ids,
                             const Decimal &valor)
{
    administracion::exigirNivel(m_nivel, m_juego);
    if (ids.isEmpty())
        return;
    QStringList marcas;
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
    if (r.filas.empty())
        return std::nullopt;
    std::array<Decimal, Caballos> cupos{};
    for (int i = 0; i < Caballos; ++i)
        cupos[size_t(i)] = r.filas.front()[size_t(i)].aDecimal();
    return cupos;
}

bool Cupos::fijarCupo(const QString &centro, int caballo, const Decimal &valor)
{
    administracion::exigirNivel(m_nivel, m_juego);
    if (valor <= Decimal(0) || caballo < 1 || caballo > Caballos)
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
    administracion::exigirNivel(m_nivel, m_juego);
    QStringList columnas;
    odbc::Parametros p;
    for (int n = 1; n <= Caballos; ++n) {
        columnas << QStringLiteral("cab%1 = ?").arg(n);
        p.push_back(valor);
    }
    p.push_back(centro);
    return m_cn.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE ch = ?")
                             .arg(tablaCupos(), columnas.join(QStringLiteral(", "))),
                         p)
           > 0;
}

std::optional<Decimal> valorDeCaja(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Decimal(0);
    return regional::leerMonto(texto.trimmed());
}

} // namespace taquilla
