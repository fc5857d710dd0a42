#include "ganadores/admin_carreras.h"

namespace ganadores::administracion {

namespace ta = taquilla::administracion;

QStringList nivelesQueActuan()
{
    return ta::nivelesQueActuan(Juego::Ganadores);
}

bool nivelActua(const QString &nivel)
{
    return ta::nivelActua(nivel, Juego::Ganadores);
}

void exigirNivel(const QString &nivel)
{
    ta::exigirNivel(nivel, Juego::Ganadores);
}

QList<CaballoTarjeta> caballosDeCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        int maximo)
{
    return ta::caballosDeCarrera(cn, fecha, carrera, Juego::Ganadores, maximo);
}

} // namespace ganadores::administracion
