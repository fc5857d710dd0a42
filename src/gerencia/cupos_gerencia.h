#pragma once

#include "ganadores/monitor_ventas.h"
#include "gerencia/alcance.h"
#include "gerencia/monitor_gerencia.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "taquilla/cupos.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the manager screens do with the Ganadores quotas per horse and the day's totals,
// without widgets: which centres an action reaches (the console's own centre; on the desk the
// chosen centre, or the whole subgroup where the action allows it), who may act, and the lines
// of the day totals.
namespace gerencia {

// The levels that act on a screen's quotas: those whose main menu reaches the screen
// ("Gerencia Ganadores" for the console, "Gerencia Hípicos" for the desk).
QStringList nivelesQueActuan(Variante variante);

class CuposGerencia
{
public:
    CuposGerencia(Variante variante, Alcance alcance, QString grupoPropio);

    // Where a quota action reaches for the chooser's text. The console always acts on its
    // own centre. On the desk a text naming a centre of the subgroup exactly acts on that
    // centre; an empty text acts on the whole subgroup when `todoElSubgrupo` (block and
    // restore), on no centre otherwise (typed quota, reload). Any other text ("TODOS", a
    // misspelt name, a centre of another subgroup) reaches nothing. At most one statement.
    std::optional<taquilla::CentrosCupo> centros(odbc::Conexion &cn, const QString &elegido,
                                                 bool todoElSubgrupo) const;

    // The quota writer for the acting level.
    static taquilla::Cupos cupos(odbc::Conexion &cn, Variante variante, const QString &nivel);

private:
    Variante m_variante;
    Alcance m_alcance;
    QString m_grupoPropio;
};

// A quota typed in a box of the per-horse panel: the number its leading digits make, checked
// against what the quota column keeps. An empty box is 0 (which writes nothing). Nothing when
// the text starts with no digit, or its number does not fit the column; `rechazo` then says
// why, for lectura::textoRechazo with medidaCupo().
std::optional<Decimal> cupoTecleado(const QString &texto, lectura::Rechazo *rechazo = nullptr);
lectura::Medida medidaCupo();

// The Ganadores sums of the operating day over the scope's centres (an empty scope covers no
// centre). One statement.
ganadores::SumasDia sumasDia(odbc::Conexion &cn, const QDate &fecha, const Alcance &alcance);

// The four lines of "Total Día": an empty line, the sales (units times the unit's value), the
// prizes and refunds (statuses 1 to 4, paid or not) and the balance, in the currency format. A
// sum over no ticket counts 0.
QStringList lineasTotalDia(const ganadores::SumasDia &sumas, const Decimal &valorUnidad);

} // namespace gerencia
