#include "core/resultados_carreras.h"

namespace resultados {

void registrar(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
               const QStringList &grupos)
{
    if (grupos.isEmpty())
        return;
    QStringList filas;
    odbc::Parametros p;
    for (const QString &g : grupos) {
        filas << QStringLiteral("(?, ?, ?, ?, 1)");
        p.insert(p.end(), {fecha, int(juego), carrera, g});
    }
    cn.ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera, grupo, "
                               "liquidado) VALUES %1 ON DUPLICATE KEY UPDATE liquidado = 1")
                    .arg(filas.join(QStringLiteral(", "))),
                p);
}

void deshacer(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera)
{
    cn.ejecutar(QStringLiteral("UPDATE resultados_carreras SET liquidado = 0 WHERE fecha = ? "
                               "AND juego = ? AND carrera = ? AND liquidado <> 0"),
                {fecha, int(juego), carrera});
}

bool procesada(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera, bool bloquear)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM resultados_carreras WHERE fecha = ? "
                                      "AND juego = ? AND carrera = ? LIMIT 1%1")
                           .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                       {fecha, int(juego), carrera})
                .esNulo();
}

bool macuareProcesado(odbc::Conexion &cn, const QDate &fecha)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM macuares_final WHERE fecha = ? LIMIT 1"),
                       {fecha})
                .esNulo();
}

void deshacerMacuare(odbc::Conexion &cn, const QDate &fecha)
{
    cn.ejecutar(QStringLiteral("UPDATE macuares_final SET liquidado = 0 WHERE fecha = ? "
                               "AND liquidado <> 0"),
                {fecha});
}

} // namespace resultados
