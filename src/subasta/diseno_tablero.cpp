#include "subasta/diseno_tablero.h"

#include <algorithm>

namespace subasta {

QString TandaTabla::precio() const
{
    return columna == 0 ? QString() : QStringLiteral("tabla%1").arg(columna);
}

QString TandaTabla::comprador() const
{
    return columna == 0 ? QString() : QStringLiteral("mesa%1").arg(columna);
}

Decimal TandaTabla::precioDe(const FilaRemate &f) const
{
    return columna == 0 ? Decimal() : f.tabla[size_t(columna - 1)];
}

QString TandaTabla::compradorDe(const FilaRemate &f) const
{
    return columna == 0 ? QString() : f.mesa[size_t(columna - 1)];
}

QString TablaTablero::pote() const
{
    return chica ? QStringLiteral("pote2") : QStringLiteral("pote");
}

QString TablaTablero::tablacasa() const
{
    if (!conTablaCasa)
        return {};
    return chica ? QStringLiteral("tablacasa2") : QStringLiteral("tablacasa");
}

QString TablaTablero::invalidado() const
{
    if (!conInvalidado)
        return {};
    return chica ? QStringLiteral("invalidado2") : QStringLiteral("invalidado");
}

Decimal TablaTablero::poteDe(const FilaRemate &f) const
{
    return chica ? f.pote2 : f.pote;
}

Decimal TablaTablero::tablacasaDe(const FilaRemate &f) const
{
    if (!conTablaCasa)
        return {};
    return chica ? f.tablacasa2 : f.tablacasa;
}

int TablaTablero::invalidadoDe(const FilaRemate &f) const
{
    if (!conInvalidado)
        return 0;
    return chica ? f.invalidado2 : f.invalidado;
}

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
            if (tanda.columna != 0)
                c << tanda.precio();
    return c;
}

QStringList DisenoTablero::columnasComprador() const
{
    QStringList c;
    for (const TablaTablero &t : tablas)
        for (const TandaTabla &tanda : t.tandas)
            if (tanda.columna != 0)
                c << tanda.comprador();
    return c;
}

namespace {

// A table of two tandas on the columns tabla<n>/mesa<n> and tabla<n+1>/mesa<n+1>, with the
// deductions Remate_tablaz<n> and Remate_tablaz<n+1>.
TablaTablero dosTandas(int primera, bool chica, const QColor &mascara1, const QColor &otra)
{
    TablaTablero t;
    for (int n = primera; n < primera + 2; ++n)
        t.tandas.push_back({n, n});
    t.chica = chica;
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
    d.tablas = {dosTandas(1, false, QColor(192, 64, 0), QColor(35, 109, 87)),
                dosTandas(3, true, QColor(34, 160, 208), QColor(17, 61, 115))};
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

} // namespace

DisenoTablero disenoGrillaAdmin(int subastas)
{
    DisenoTablero d;
    d.pantalla = QStringLiteral("Form_Admin_Win");
    d.filas = 14;
    const bool tresTandas = subastas == 3 || subastas == 5;
    const bool dosTablas = subastas == 2 || subastas == 4;
    TablaTablero grande;
    grande.tandas = {{1, 1}, {2, 2}, {tresTandas ? 3 : 0, 3}};
    grande.conTablaCasa = grande.conInvalidado = false;
    TablaTablero pequena;
    const int primera = dosTablas ? 3 : tresTandas ? 4 : 0;
    pequena.tandas = {{primera, 3}, {primera == 0 ? 0 : primera + 1, 4}, {0, 3}};
    pequena.chica = true;
    pequena.conTablaCasa = pequena.conInvalidado = false;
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
