#pragma once

#include "plataforma/decimal.h"
#include "taquilla/frame_listados.h"
#include "taquilla/refresco_panel.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QStringList>

#include <optional>

// The live Ganadores sales of a scope of centres (every centre, one centre, a subgroup's
// centres): the units sold per horse of a race with the race's totals, and the day's
// summary, preliminary ("PREVIA": the prizes paid) or real ("REAL": every prize, with the
// check that all of them are paid). Only reads; one statement per list.
namespace ganadores {

// Sums of the day; a sum over no rows is missing.
struct SumasDia
{
    std::optional<Decimal> unidades;
    std::optional<Decimal> pagado;  // statuses 2 and 3
    std::optional<Decimal> premios; // statuses 1 to 4
};

namespace monitor {

SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const QStringList &grupos);

// The per-horse list: header, empty line, one line per horse.
QStringList lineasCaballos(const QList<taquilla::listados::VentaCaballo> &ventas);
// The race's two total lines, in units and in money.
QStringList lineasTotal(const QList<taquilla::listados::VentaCaballo> &ventas,
                        const Decimal &valorUnidad);

struct Resumen
{
    QStringList lineas;
    bool verificado = false; // REAL: every prize of the day is paid
};
Resumen previa(const SumasDia &s, const Decimal &valorUnidad);
Resumen real(const SumasDia &s, const Decimal &valorUnidad);

} // namespace monitor

// The panel's refresh is the live panels' one.
using RefrescoPanel = taquilla::RefrescoPanel;

} // namespace ganadores
