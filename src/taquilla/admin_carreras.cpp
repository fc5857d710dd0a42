/*
 * Decides which levels may act on a bet kind and reads a race's horses with that kind's columns.
 * One list of levels feeds both the yes/no check and the throwing one, so the two cannot disagree.
 */
#include "taquilla/admin_carreras.h"

#include "core/comandos.h"

namespace taquilla::administracion {

QStringList nivelesQueActuan(Juego juego)
{
    QStringList niveles{QStringLiteral("Administrador Oculto"), QStringLiteral("Administrador")};
    if (juego == Juego::TablaFija)
        niveles << QStringLiteral("AdminTF");
    return niveles;
}

bool nivelActua(const QString &nivel, Juego juego)
{
    // The match is exact, case included, so an empty level is refused.
    return nivelesQueActuan(juego).contains(nivel);
}

QString textoSinAcceso()
{
    return QString::fromLatin1(comandos::SinAcceso);
}

void exigirNivel(const QString &nivel, Juego juego)
{
    if (!nivelActua(nivel, juego))
        throw SinPermiso();
}

QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        Juego juego, int maximo)
{
    const bool tf = juego == Juego::TablaFija;
    // Both lists must keep four columns in this order, because the rows are read by position: f[2]
    // to f[5] below. Every kind but Tabla Fija gets the second list.
    const QString columnas = tf ? QStringLiteral("retirado_tf, apuesta_max_tf, estado_tf, "
                                                 "valor_tf")
                                : QStringLiteral("retirado, apuesta_max_win, estado, 0");
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_carrera, caballo, %1 FROM carreras WHERE carrera = ? "
                       "AND fecha = ? ORDER BY id_carrera LIMIT ?")
            .arg(columnas),
        {carrera, fecha, maximo});
    QList<CaballoTarjeta> caballos;
    for (const auto &f : r.filas)
        caballos.append({f[0].aEntero(), f[1].aTexto(), int(f[2].aEntero()), f[3].aDecimal(),
                         int(f[4].aEntero()), f[5].aDecimal()});
    return caballos;
}

} // namespace taquilla::administracion
