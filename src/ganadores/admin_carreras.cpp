#include "ganadores/admin_carreras.h"

#include "core/comandos.h"

namespace ganadores::administracion {

QStringList nivelesQueActuan()
{
    return {QStringLiteral("Administrador Oculto"), QStringLiteral("Administrador")};
}

bool nivelActua(const QString &nivel)
{
    return nivelesQueActuan().contains(nivel);
}

QString textoSinAcceso()
{
    return QString::fromLatin1(comandos::SinAcceso);
}

void exigirNivel(const QString &nivel)
{
    if (!nivelActua(nivel))
        throw SinPermiso();
}

QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        int maximo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_carrera, caballo, retirado, apuesta_max_win, estado "
                       "FROM carreras WHERE carrera = ? AND fecha = ? ORDER BY id_carrera "
                       "LIMIT ?"),
        {carrera, fecha, maximo});
    QList<CaballoTarjeta> caballos;
    for (const auto &f : r.filas)
        caballos.append({f[0].aEntero(), f[1].aTexto(), int(f[2].aEntero()), f[3].aDecimal(),
                         int(f[4].aEntero())});
    return caballos;
}

} // namespace ganadores::administracion
