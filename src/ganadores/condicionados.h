#pragma once

#include "taquilla/aviso.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QStringList>

#include <optional>

// Conditioned dividends: for one centre, date, race and horse, the dividend per unit the
// centre pays when that horse wins, in place of its rules. Registered, listed and deleted
// here; race processing reads them.
namespace ganadores {

class Condicionados
{
public:
    explicit Condicionados(odbc::Conexion &cn);

    // The order of a list: newest first, or by race (then newest first).
    enum class Orden { Recientes, PorCarrera };

    // Refuses what no race processing could ever use: no centre, race or horse 0, an amount
    // that is not a number above 0, and a second amount for the centre's horse of the race
    // (the processing pays the first).
    taquilla::Aviso registrar(const std::optional<QString> &grupo, const QDate &fecha, int carrera,
                    int caballo, const std::optional<Decimal> &monto);
    // Rows of the date: id, centre, date, race, horse, amount. `grupo` and `carrera` empty:
    // every centre, every race.
    odbc::Resultado buscar(const QDate &fecha, const std::optional<QString> &grupo,
                           std::optional<int> carrera, Orden orden = Orden::Recientes);
    // The same for a list of centres (a subgroup's); no centre: no row.
    odbc::Resultado buscar(const QDate &fecha, const QStringList &grupos,
                           std::optional<int> carrera, Orden orden = Orden::Recientes);
    taquilla::Aviso retirar(qint64 id);

    static const QString TituloRegistro; // "Registro de Condicionados"

private:
    odbc::Resultado buscar(const QDate &fecha, const std::optional<QStringList> &grupos,
                           std::optional<int> carrera, Orden orden);

    odbc::Conexion &m_cn;
};

} // namespace ganadores
