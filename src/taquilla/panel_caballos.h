#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "taquilla/listados.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The 14-line per-horse panel of the manager consoles, without widgets: line i always shows
// horse number i + 1, with its name (or the withdrawn mark), the units sold on it and their
// money, and the race's totals. Horses numbered past the 14th line show on no line but count
// in the totals. The screens put the texts into their boxes.
namespace taquilla::panel_caballos {

constexpr int Lineas = 14;

// One row of the race card.
struct Caballo
{
    int numero = 0;
    QString nombre;
    bool retirado = false;
};

// The race card of a race of the date, by horse number. A race text that is no race number
// ("TODAS", "") has no card. One statement.
QList<Caballo> carta(odbc::Conexion &cn, const QDate &fecha, const QString &carrera);
// The Tabla Fija race card: the horses in card order, numbered 1, 2, ... by that order (the
// number the tickets carry), withdrawn when `retirado_tf` is 1. One statement.
QList<Caballo> cartaTF(odbc::Conexion &cn, const QDate &fecha, const QString &carrera);

// The race text as a race number; nothing when it is none ("01" -> 1, "TODAS" -> nothing).
std::optional<int> numeroCarrera(const QString &carrera);

// " R  E  T  I  R  A  D  O ": the name of a withdrawn horse.
QString marcaRetirado();

struct Linea
{
    bool hayCaballo = false;
    QString caballo;  // the name, or the withdrawn mark
    QString unidades; // plain number; empty when the race has no counted ticket
    QString monto;
};

struct Panel
{
    std::array<Linea, Lineas> lineas;
    QString totalUnidades; // empty when no horse of the card has a counted ticket
    QString totalMonto;    // currency format, a formatted zero when nothing is sold
};

// The panel of a race card and its sums per horse. A horse without a sum shows 0 when other
// horses have one, and stays empty when none has.
Panel armar(const QList<Caballo> &carta, const QList<listados::VentaCaballo> &ventas,
            const Decimal &valorUnidad, bool marcarRetirados);

// The Tabla Fija panel: tables and money per horse as sold (`unidades` and `monto` of each
// sum), a horse without a sum 0 tables (its money 0 when other horses sold, empty when none
// did), the total the money sold, in currency format.
Panel armarTF(const QList<Caballo> &carta, const QList<listados::VentaCaballo> &ventas,
              bool marcarRetirados);

// A line's quota text from a centre's sixteen quotas.
QString cupo(const std::array<Decimal, 16> &cupos, int linea);

} // namespace taquilla::panel_caballos
