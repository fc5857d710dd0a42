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

DisenoTablero hacer2T()
{
    DisenoTablero d;
    d.pantalla = QStringLiteral("Form_Subasta_2T");
    d.titulo = QStringLiteral("::.. SUBASTA HÍPICA ..::");
    d.filas = 14;
    TablaTablero grande;
    grande.tandas = {{QStringLiteral("tabla1"), QStringLiteral("mesa1"), 1},
                     {QStringLiteral("tabla2"), QStringLiteral("mesa2"), 2}};
    grande.pote = QStringLiteral("pote");
    grande.tablacasa = QStringLiteral("tablacasa");
    grande.invalidado = QStringLiteral("invalidado");
    grande.look[0] = QColor(192, 64, 0);
    grande.look[1] = QColor(35, 109, 87);
    TablaTablero chica;
    chica.tandas = {{QStringLiteral("tabla3"), QStringLiteral("mesa3"), 3},
                    {QStringLiteral("tabla4"), QStringLiteral("mesa4"), 4}};
    chica.pote = QStringLiteral("pote2");
    chica.tablacasa = QStringLiteral("tablacasa2");
    chica.invalidado = QStringLiteral("invalidado2");
    chica.look[0] = QColor(34, 160, 208);
    chica.look[1] = QColor(17, 61, 115);
    d.tablas = {grande, chica};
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

const DisenoTablero &diseno2T()
{
    static const DisenoTablero d = hacer2T();
    return d;
}

} // namespace subasta
