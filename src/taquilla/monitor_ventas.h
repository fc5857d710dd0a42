#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "taquilla/admin_carreras.h"
#include "taquilla/listados.h"

#include <QDate>
#include <QStringList>

#include <optional>

// The live sales of a bet kind for a scope of centres (every centre, one centre, a subgroup's
// centres): what was sold per horse of a race with the race's totals, and the day's summary,
// preliminary ("PREVIA": the prizes paid) or real ("REAL": every prize, with the check that
// all of them are paid). Ganadores counts units of `ma_principal`, Tabla Fija tables and money
// of `tablafija`. Only reads; one statement per list.
namespace taquilla {

// Sums of the day; a sum over no rows is missing.
struct SumasDia
{
    // Ganadores: the units of every ticket. Tabla Fija: the money of every ticket, 0 when it
    // is missing or not above 0.
    std::optional<Decimal> unidades;
    std::optional<Decimal> pagado;  // statuses 2 and 3
    std::optional<Decimal> premios; // statuses 1 to 4
    // Tabla Fija only.
    std::optional<Decimal> ventaTotal;      // money of every ticket
    std::optional<Decimal> ventaPrevia;     // money of every ticket but refunds to pay (4)
    std::optional<Decimal> ganadoresPagados; // status 2
    std::optional<Decimal> vendido;          // money of every ticket but cancelled ones (5)
};

// What a race sold.
struct VentaCarrera
{
    // Per horse: Ganadores units of every ticket; Tabla Fija tables of every ticket but the
    // cancelled ones (5). By horse number.
    QList<listados::VentaCaballo> caballos;
    // Tabla Fija: the money of every ticket, and of every ticket but the refunds (3 and 4);
    // each 0 when missing or not above 0.
    Decimal venta;
    Decimal ventaReal;
};

namespace monitor {

// The day's sums at the centres of `grupos` (empty: every centre). One statement.
SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const QStringList &grupos,
                  Juego juego = Juego::Ganadores);
// The same at the centres of the subgroup `subgrupo` (its code). One statement, which reads
// only those centres' tickets.
SumasDia sumasDiaSubgrupo(odbc::Conexion &cn, const QDate &fecha, const QString &subgrupo,
                          Juego juego = Juego::Ganadores);

// What a race sold at the centres of `grupos` (empty: every centre). Two statements.
VentaCarrera ventaCarrera(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
                          const QStringList &grupos);

// The per-horse list: header, empty line, one line per horse.
QStringList lineasCaballos(const QList<listados::VentaCaballo> &ventas);
// The race's total lines, in units and in money.
QStringList lineasTotal(const QList<listados::VentaCaballo> &ventas, const Decimal &valorUnidad);
// Tabla Fija: tables, money and real sale; the timer's labels are narrower than the button's.
QStringList lineasTotalTF(const VentaCarrera &v, bool delReloj);

struct Resumen
{
    QStringList lineas;
    bool verificado = false; // REAL: every prize of the day is paid
};
Resumen previa(const SumasDia &s, const Decimal &valorUnidad, Juego juego = Juego::Ganadores);
Resumen real(const SumasDia &s, const Decimal &valorUnidad, Juego juego = Juego::Ganadores);
// Tabla Fija's third reading: the sale without cancelled tickets and every prize, as plain
// numbers.
QStringList ventaReal(const SumasDia &s);

// The centre console's day: the money of every ticket, every prize and refund, and what is
// left; a missing sum shows its label alone.
QStringList lineasTotalDia(const SumasDia &s);

// What the house keeps of the real sale when the horse wins: the real sale less its tables
// times the prize per table.
Decimal riesgo(const VentaCarrera &v, int caballo, const Decimal &premio);

} // namespace monitor

} // namespace taquilla
