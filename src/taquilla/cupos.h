#pragma once

#include "core/lectura_numeros.h"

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

// The centres a quota write covers: one centre by its code, or every centre of a subgroup
// (by the subgroup's code), whatever each centre's own switches.
struct CentrosCupo
{
    enum class Tipo { Centro, Subgrupo };

    static CentrosCupo centro(const QString &grupo) { return {Tipo::Centro, grupo}; }
    static CentrosCupo subgrupo(const QString &codigo) { return {Tipo::Subgrupo, codigo}; }

    Tipo tipo = Tipo::Centro;
    QString codigo; // empty: no centre
};

class Cupos
{
public:
    static constexpr int Caballos = 16;
    // In place of a horse number: every horse, 1 to 16.
    static constexpr int TodosLosCaballos = 0;

    // The levels that act are the bet kind's race administration's.
    Cupos(odbc::Conexion &cn, QString nivel, Juego juego = Juego::Ganadores);
    // The levels that act are given by the screen (the manager consoles' are the levels that
    // reach them from the main menu).
    Cupos(odbc::Conexion &cn, QString nivel, Juego juego, QStringList nivelesQueActuan);

    // One horse's maximum; a value of 0 or less writes nothing (Tabla Fija: a value below 0).
    // False when nothing changed. Throws SinPermiso, odbc::ErrorBD.
    bool fijarMaximo(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &valor);
    // The same maximum for the given race-card rows, in one transaction (0 is written too).
    void fijarMaximoTodos(const QDate &fecha, int carrera, const QList<qint64> &ids,
                          const Decimal &valor);

    // A centre's sixteen quotas; nothing when the centre has no quota row.
    std::optional<std::array<Decimal, Caballos>> cuposDe(const QString &centro);
    // One quota (horse number 1 to 16); a value of 0 or less writes nothing (Tabla Fija: a
    // value below 0).
    bool fijarCupo(const QString &centro, int caballo, const Decimal &valor);
    // All sixteen quotas of a centre (0 is written too).
    bool fijarCupoTodos(const QString &centro, const Decimal &valor);

    // Blocks a horse (quota 0), or every horse, at every centre of `centros`: one statement,
    // all or nothing. Returns how many centres' quota rows it reached. Throws SinPermiso.
    int bloquear(const CentrosCupo &centros, int caballo);
    // Gives a horse, or every horse, at every centre of `centros` that centre's own standard
    // quota: the `cupo` of its rule set (`dividendos`, by the centre's name) for the
    // configuration's current racecourse. A centre without that rule set, or whose rule set's
    // quota is 0, keeps its quotas. One statement, all or nothing. Returns how many centres'
    // quota rows it reached.
    int restaurar(const CentrosCupo &centros, int caballo);
    // How many centres of `centros` have no rule set for the current racecourse (and so no
    // standard quota to restore). One statement.
    int centrosSinCupoEstandar(const CentrosCupo &centros);
    // How many centres of `centros` have a rule set for the current racecourse whose quota is
    // 0 (no quota to restore either). One statement.
    int centrosConCupoCero(const CentrosCupo &centros);

private:
    QLatin1String columnaMaximo() const;
    QLatin1String tablaCupos() const;
    void exigirNivel() const;
    // "v.cab4 = <valor>" for one horse, or all sixteen of them.
    static QString asignaciones(int caballo, const QString &valor);
    // The quota rows of the centres of `centros`, joined with their centre rows (g), and the
    // condition that picks them.
    QString filasDe(const CentrosCupo &centros, odbc::Parametros &p) const;

    odbc::Conexion &m_cn;
    QString m_nivel;
    Juego m_juego;
    QStringList m_niveles;
};

// What a limit or quota box holds: an empty text is 0; nothing when the text is not a number,
// or a number below 0 or beyond what the limit's DECIMAL(18,4) column keeps (`rechazo` says
// which).
std::optional<Decimal> valorDeCaja(const QString &texto, lectura::Rechazo *rechazo = nullptr);

} // namespace taquilla
