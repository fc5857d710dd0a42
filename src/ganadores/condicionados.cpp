/*
 * Keeps the conditioned dividends in the table condicionados: one registration path, one listing
 * path and one deletion by id. Registering checks its input first and then looks for an existing
 * row and inserts inside a single transaction. The public searches turn their centre argument into
 * an optional list and end in the private search, which builds the SQL. Outcomes for the user come
 * back as notices, while the searches return the raw rows.
 */
#include "ganadores/condicionados.h"

namespace ganadores {

const QString Condicionados::TituloRegistro = QStringLiteral("Registro de Condicionados");

Condicionados::Condicionados(odbc::Conexion &cn) : m_cn(cn)
{
}

taquilla::Aviso Condicionados::registrar(const std::optional<QString> &grupo, const QDate &fecha,
                               int carrera, int caballo, const std::optional<Decimal> &monto)
{
    // These checks run before the database is touched, and the first one that fails decides the
    // message. An absent centre and an empty one are refused alike, as are a missing amount and
    // one of 0 or less.
    if (!grupo || grupo->isEmpty())
        return taquilla::Aviso::error(QStringLiteral("DEBE SELECCIONAR UN CENTRO HIPICO"), TituloRegistro);
    if (carrera <= 0)
        return taquilla::Aviso::error(QStringLiteral("DEBE SELECCIONAR UN NUMERO DE CARRERA"),
                            TituloRegistro);
    if (caballo <= 0)
        return taquilla::Aviso::error(QStringLiteral("DEBE SELECCIONAR UN NUMERO DE CABALLO"),
                            TituloRegistro);
    if (!monto || *monto <= Decimal(0))
        return taquilla::Aviso::error(QStringLiteral("EL MONTO DEL CONDICIONADO NO ES VALIDO"),
                            TituloRegistro);
    // The processing pays one amount per centre and horse: a second one would be listed and
    // not paid. The look-up locks the centre's rows of the horse, so that two windows never
    // both register.
    const bool hecho = odbc::enTransaccion(m_cn, [&] {
        // A null value here means that no row matched. Any id found makes the lambda return false
        // before the insert, and that becomes the notice asking to withdraw the existing row
        // first.
        if (!m_cn.escalar(QStringLiteral("SELECT id_condicionado FROM condicionados "
                                         "WHERE grupo = ? AND fecha = ? AND carrera = ? "
                                         "AND caballo = ? LIMIT 1 FOR UPDATE"),
                          {*grupo, fecha, carrera, caballo})
                 .esNulo())
            return false;
        // The insert names no columns, so its values go by position: adding or moving a column of
        // condicionados breaks it.
        m_cn.ejecutar(QStringLiteral("INSERT INTO condicionados VALUES (NULL, ?, ?, ?, ?, ?)"),
                      {*grupo, fecha, carrera, caballo, *monto});
        return true;
    });
    if (!hecho)
        return taquilla::Aviso::error(QStringLiteral("YA HAY UN CONDICIONADO DEL CENTRO PARA ESE "
                                                     "CABALLO DE LA CARRERA: RETIRELO PARA "
                                                     "REGISTRAR OTRO"),
                                      TituloRegistro);
    return taquilla::Aviso::exito(QStringLiteral("Los cambios se han realizado con exito"), TituloRegistro);
}

odbc::Resultado Condicionados::buscar(const QDate &fecha, const std::optional<QString> &grupo,
                                      std::optional<int> carrera, Orden orden)
{
    // The explicit optional types select the private overload. An absent centre must stay nullopt,
    // since an empty list would mean no centre instead of every centre.
    return buscar(fecha, grupo ? std::optional<QStringList>(QStringList{*grupo}) : std::nullopt,
                  carrera, orden);
}

odbc::Resultado Condicionados::buscar(const QDate &fecha, const QStringList &grupos,
                                      std::optional<int> carrera, Orden orden)
{
    // An empty list has to stop here, because "IN ()" is not valid SQL and leaving the condition
    // out would list every centre.
    if (grupos.isEmpty())
        return {};
    return buscar(fecha, std::optional<QStringList>(grupos), carrera, orden);
}

odbc::Resultado Condicionados::buscar(const QDate &fecha,
                                      const std::optional<QStringList> &grupos,
                                      std::optional<int> carrera, Orden orden)
{
    QString sql = QStringLiteral("SELECT id_condicionado, grupo, fecha, carrera, caballo, "
                                 "montocond FROM condicionados WHERE fecha = ?");
    odbc::Parametros p{fecha};
    // Markers and values must grow together and in the same order. Two centres and race 5 give
    // "fecha = ? AND grupo IN (?,?) AND carrera = ?" with the date, both centres and 5.
    if (grupos) {
        QStringList marcas;
        for (const QString &g : *grupos) {
            marcas << QStringLiteral("?");
            p.push_back(g);
        }
        sql += QStringLiteral(" AND grupo IN (%1)").arg(marcas.join(u','));
    }
    if (carrera) {
        sql += QStringLiteral(" AND carrera = ?");
        p.push_back(*carrera);
    }
    sql += orden == Orden::PorCarrera ? QStringLiteral(" ORDER BY carrera, id_condicionado DESC")
                                      : QStringLiteral(" ORDER BY id_condicionado DESC");
    return m_cn.consultar(sql, p);
}

taquilla::Aviso Condicionados::retirar(qint64 id)
{
    const QString titulo = QStringLiteral("Eliminacion de Registros");
    // A count other than 1 means that the id matched no row, for instance because another window
    // deleted it after the list was shown.
    if (m_cn.ejecutar(QStringLiteral("DELETE FROM condicionados WHERE id_condicionado = ?"),
                      {id})
        != 1)
        return taquilla::Aviso::error(QStringLiteral("EL REGISTRO NO EXISTE, BUSQUE DE NUEVO"), titulo);
    return taquilla::Aviso::exito(QStringLiteral("EL registro fue eliminado con exito"), titulo);
}

} // namespace ganadores
