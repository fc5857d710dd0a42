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

QStringList listaDeCarreras()
{
    QStringList l;
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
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
