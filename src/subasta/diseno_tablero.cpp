#include "subasta/diseno_tablero.h"

#include <algorithm>

namespace subasta {

int DisenoTablero::tandas() const
{
    int n = 0;
    for (const TablaTablero &t : tablas)
        n = std::max(n, int(t.tandas.size()));
    return n;
}

const TablaTablero &DisenoTablero::tabla(int indice) const
{
    return tablas.at(std::clamp(indice, 0, numeroTablas() - 1));
}

QStringList DisenoTablero::columnasPrecio() const
{
    QStringList c;
    for (const TablaTablero &t : tablas)
        for (const TandaTabla &tanda : t.tandas)
            c << tanda.precio;
    return c;
}

QStringList DisenoTablero::columnasComprador() const
{
    QStringList c;
    for (const TablaTablero &t : tablas)
        for (const TandaTabla &tanda : t.tandas)
            c << tanda.comprador;
    return c;
}

namespace {

// A table of two tandas on the columns tabla<n>/mesa<n> and tabla<n+1>/mesa<n+1>, with the
// deductions Remate_tablaz<n> and Remate_tablaz<n+1>; its pot, house share and invalidation
// columns end in `sufijo`.
TablaTablero dosTandas(int primera, const QString &sufijo, const QColor &mascara1,
                       const QColor &otra)
{
    TablaTablero t;
    for (int n = primera; n < primera + 2; ++n)
        t.tandas.push_back({QStringLiteral("tabla%1").arg(n), QStringLiteral("mesa%1").arg(n), n});
    t.pote = QStringLiteral("pote") + sufijo;
    t.tablacasa = QStringLiteral("tablacasa") + sufijo;
    t.invalidado = QStringLiteral("invalidado") + sufijo;
    t.look[0] = mascara1;
    t.look[1] = otra;
    return t;
}

DisenoTablero hacer2T()
{
    DisenoTablero d;
    d.pantalla = QStringLiteral("Form_Subasta_2T");
    d.titulo = QStringLiteral("::.. SUBASTA HÍPICA ..::");
    d.filas = 14;
    d.tablas = {dosTandas(1, QString(), QColor(192, 64, 0), QColor(35, 109, 87)),
                dosTandas(3, QStringLiteral("2"), QColor(34, 160, 208), QColor(17, 61, 115))};
    d.encabezados = {{QStringLiteral("Label3"), QStringLiteral("Label4")},
                     {QStringLiteral("Label5"), QStringLiteral("Label6")}};
    d.preciosRetiro = d.columnasPrecio();
    d.compradoresRetiro = d.columnasComprador();
    // no_aut_3t: 1 on both tables, 2 on the big one, 3 on the small one.
    d.precioAutomatico = [](int modo, int tabla) {
        return modo == 1 || (modo == 2 && tabla == 0) || (modo == 3 && tabla == 1);
    };
    return d;
}

// A tanda column on tabla<n>/mesa<n> (0: none) with the deduction Remate_tablaz<d>.
TandaTabla tanda(int n, int deduccion)
{
    if (n == 0)
        return {QString(), QString(), deduccion};
    return {QStringLiteral("tabla%1").arg(n), QStringLiteral("mesa%1").arg(n), deduccion};
}

} // namespace

DisenoTablero disenoGrillaAdmin(int subastas)
{
    DisenoTablero d;
    d.pantalla = QStringLiteral("Form_Admin_Win");
    d.filas = 14;
    const bool tresTandas = subastas == 3 || subastas == 5;
    const bool dosTablas = subastas == 2 || subastas == 4;
    TablaTablero grande;
    grande.tandas = {tanda(1, 1), tanda(2, 2), tanda(tresTandas ? 3 : 0, 3)};
    grande.pote = QStringLiteral("pote");
    TablaTablero pequena;
    const int primera = dosTablas ? 3 : tresTandas ? 4 : 0;
    pequena.tandas = {tanda(primera, 3), tanda(primera == 0 ? 0 : primera + 1, 4), tanda(0, 3)};
    pequena.pote = QStringLiteral("pote2");
    d.tablas = {grande, pequena};
    d.precioAutomatico = [](int, int) { return true; };
    return d;
}

const DisenoTablero &diseno2T()
{
    static const DisenoTablero d = hacer2T();
    return d;
}

} // namespace subasta
