#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "taquilla/admin_carreras.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The two sale limits the race administration sets and the Ganadores sale applies: the
// per-horse maximum of a race (`carreras`.`apuesta_max_win`) and each centre's quota per
// horse number for every race of the day (`venta_cupo_ganadores`.`cab1`..`cab16`). Quota
// rows are created with their centre; these writes only update them. Tabla Fija has the
// same two limits in its own columns (`apuesta_max_tf`, `venta_cupo_tf`), in tables, and
// writes a maximum of 0 as well (an empty box means no tables).
namespace taquilla {

class Cupos
{
public:
    static constexpr int Caballos = 16;

    Cupos(odbc::Conexion &cn, QString nivel, Juego juego = Juego::Ganadores);

    // One horse's maximum; a value of 0 or less writes nothing (Tabla Fija: a value below 0).
    // False when nothing changed. Throws SinPermiso, odbc::ErrorBD.
    bool fijarMaximo(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &valor);
    // The same maximum for the given race-card rows, in one transaction (0 is written too).
    void fijarMaximoTodos(const QDate &fecha, int carrera, const QList<qint64> &ids,
                          const Decimal &valor);

    // A centre's sixteen quotas; nothing when the centre has no quota row.
    std::optional<std::array<Decimal, Caballos>> cuposDe(const QString &centro);
    // One quota (horse number 1 to 16); a value of 0 or less writes nothing.
    bool fijarCupo(const QString &centro, int caballo, const Decimal &valor);
    // All sixteen quotas of a centre (0 is written too).
    bool fijarCupoTodos(const QString &centro, const Decimal &valor);

private:
    QLatin1String columnaMaximo() const;
    QLatin1String tablaCupos() const;

    odbc::Conexion &m_cn;
    QString m_nivel;
    Juego m_juego;
};

// What a bulk box holds: an empty text is 0; nothing when the text is not a number.
std::optional<Decimal> valorDeCaja(const QString &texto);

} // namespace taquilla
