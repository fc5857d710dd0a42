#include "subasta/hojas_3t.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"

namespace subasta {

QStringList columnasHojaGrande3T()
{
    return {QStringLiteral("numero"),     QStringLiteral("carrera"),
            QStringLiteral("fecha"),      QStringLiteral("caballo"),
            QStringLiteral("tabla1"),     QStringLiteral("mesa1"),
            QStringLiteral("tabla2"),     QStringLiteral("mesa2"),
            QStringLiteral("tabla3"),     QStringLiteral("mesa3"),
            QStringLiteral("pote"),       QStringLiteral("porcentaje"),
            QStringLiteral("casa1"),      QStringLiteral("casa2"),
            QStringLiteral("casa3"),      QStringLiteral("tablazo"),
            QStringLiteral("tablaz1"),    QStringLiteral("tablaz2"),
            QStringLiteral("tablaz3"),    QStringLiteral("tablaz4"),
            QStringLiteral("montocasa"),  QStringLiteral("caballocasa"),
            QStringLiteral("centrohipico")};
}

std::vector<odbc::Parametros> filasHojaGrande3T(const std::vector<FilaRemate> &filas,
                                                const Liquidacion3T &l,
                                                const PeticionRemate3T &p)
{
    const EncabezadoImpreso &e = p.encabezado;
    std::vector<odbc::Parametros> staged;
    staged.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        odbc::Parametros v{int(i + 1), e.carrera, e.fecha.toString(Qt::ISODate), f.caballo};
        for (size_t k = 0; k < 3; ++k)
            v.insert(v.end(), {f.tabla[k], f.mesa[k]});
        v.insert(v.end(), {l.casaConGanador ? l.pote : f.pote, f.porcentaje});
        for (size_t k = 0; k < 3; ++k)
            v.emplace_back(esCompradorCasa(f.mesa[k]) ? f.tabla[k] : Decimal());
        v.emplace_back(e.tablazo);
        for (size_t k = 0; k < 3; ++k)
            v.emplace_back(l.jugado[k].esCero() ? Decimal() : p.centro.tablaz[k]);
        v.insert(v.end(), {Decimal(), l.casaConGanador ? l.montoCasa : Decimal(), f.win,
                           e.centro});
        staged.push_back(std::move(v));
    }
    return staged;
}

SalidaHoja3T prepararHojaGrande3T(odbc::Conexion &central, odbc::Conexion &local,
                                  const PeticionRemate3T &p)
{
    SalidaHoja3T s;
    const EncabezadoImpreso &e = p.encabezado;
    std::vector<FilaRemate> leidas;
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        leidas = filas;
        s.liquidacion = liquidar3T(filas, tablaGrande3T(), centro.tablaz);
        // Staged while the rows are locked: a sheet that cannot be staged writes nothing.
        preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"), columnasHojaGrande3T(),
                              filasHojaGrande3T(filas, s.liquidacion, p));
        LiquidacionCentro c;
        c.grupo = centro.grupo;
        c.conFilas = !filas.empty();
        c.escribeGanador = false;
        c.escribioGrande = true;
        c.montoCasa = s.liquidacion.montoCasa;
        return c;
    };
    try {
        liquidarConRegla(central, p.centro, e.fecha, e.carrera, regla);
    } catch (const odbc::ErrorBD &) {
        return {};
    }
    s.resultado = leidas.empty() ? SalidaHoja3T::Resultado::SinFilas
                                 : SalidaHoja3T::Resultado::Preparada;
    return s;
}

} // namespace subasta
