#include "subasta/hojas_3t.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "subasta/liquidacion_3t.h"
#include "subasta/reglas_remate.h"

#include <QSet>

namespace subasta {

namespace {

// Runs a statement of the local report database, noting whether it was the one that failed.
template<typename Hacer>
void enLocal(bool &fallo, Hacer hacer)
{
    try {
        hacer();
    } catch (const odbc::ErrorBD &) {
        fallo = true;
        throw;
    }
}

// The horses the race card has withdrawn, by number: a horse withdrawn after its auction row
// was made is withdrawn on the sheet too.
QSet<int> retiradosDeLaCarrera(odbc::Conexion &cn, const EncabezadoImpreso &e)
{
    QSet<int> r;
    const odbc::Resultado t = cn.consultar(
        QStringLiteral("SELECT nu_caballo FROM carreras WHERE fecha = ? AND carrera = ? "
                       "AND retirado = 1"),
        {e.fecha, e.carrera});
    for (const auto &f : t.filas)
        r.insert(int(f[0].aEntero()));
    return r;
}

} // namespace

QString compradorEnHoja(const FilaRemate &f, size_t tanda, bool retirado)
{
    const QString &m = f.mesa[tanda];
    if ((retirado || f.retirado == 1) && (m.isEmpty() || m == QLatin1String("RET")))
        return QStringLiteral("RETIRADO");
    return m;
}

QStringList columnasHojaGrande3T()
{
    return QStringList{QStringLiteral("numero"),     QStringLiteral("carrera"),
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
            QStringLiteral("centrohipico")}
           + columnasComisionHoja(3);
}

std::vector<odbc::Parametros> filasHojaGrande3T(const std::vector<FilaRemate> &filas,
                                                const Liquidacion3T &l,
                                                const PeticionRemate3T &p,
                                                const QSet<int> &retirados)
{
    const EncabezadoImpreso &e = p.encabezado;
    // As the board shows them: rounded as it rounds them until the race has its result, then
    // its settlement's, never rounded, which the house amount staged takes.
    const std::array<ComisionHoja, 5> comisiones =
        comisionesHoja(filas, p.redondear && l.ganador == 0);
    std::vector<odbc::Parametros> staged;
    staged.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        odbc::Parametros v{int(i + 1), e.carrera, e.fecha.toString(Qt::ISODate), f.caballo};
        for (size_t k = 0; k < 3; ++k)
            v.insert(v.end(),
                     {f.tabla[k], compradorEnHoja(f, k, retirados.contains(f.nu_caballo))});
        v.insert(v.end(), {l.casaConGanador ? l.pote : f.pote, f.porcentaje});
        for (size_t k = 0; k < 3; ++k)
            v.emplace_back(esCompradorCasa(f.mesa[k]) ? f.tabla[k] : Decimal());
        v.emplace_back(e.tablazo);
        for (size_t k = 0; k < 3; ++k)
            v.emplace_back(l.jugado[k].esCero() ? Decimal() : p.centro.tablaz[k]);
        v.insert(v.end(), {Decimal(), l.casaConGanador ? l.montoCasa : Decimal(), f.win,
                           e.centro});
        agregarComisionHoja(v, comisiones, 3);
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
    bool falloLocal = false;
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        leidas = filas;
        s.liquidacion = liquidar3T(filas, tablaGrande3T(), centro.tablaz);
        // Staged while the rows are locked: a sheet that cannot be staged writes nothing.
        const QSet<int> retirados = retiradosDeLaCarrera(central, e);
        enLocal(falloLocal, [&] {
            preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"),
                                  columnasHojaGrande3T(),
                                  filasHojaGrande3T(filas, s.liquidacion, p, retirados));
        });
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
        SalidaHoja3T fallo;
        if (falloLocal)
            fallo.resultado = SalidaHoja3T::Resultado::FalloLocal;
        return fallo;
    }
    s.resultado = leidas.empty() ? SalidaHoja3T::Resultado::SinFilas
                                 : SalidaHoja3T::Resultado::Preparada;
    return s;
}

HojaAmbas3T liquidarHojaAmbas3T(const std::vector<FilaRemate> &filas,
                                const std::array<Decimal, 4> &tablaz, bool marcas,
                                bool redondear)
{
    HojaAmbas3T h;
    if (filas.empty())
        return h;
    // A winner invalidated on a table (and no dead heat) gives way there to second place.
    bool invalidadoGrande = false;
    bool invalidadoChica = false;
    if (marcas) {
        const int w = filas.front().win;
        for (const FilaRemate &f : filas) {
            if (f.nu_caballo == w && f.win2 == 0) {
                invalidadoGrande = invalidadoGrande || f.invalidado == 1;
                invalidadoChica = invalidadoChica || f.invalidado2 == 1;
            }
        }
    }
    const auto parte = [](const Decimal &casa, const Decimal &precios) {
        if (precios.esCero())
            throw LiquidacionImposible("house share of a horse without prices");
        return casa * Decimal(100) / precios;
    };
    std::array<Decimal, 5> neto{};
    for (const FilaRemate &f : filas) {
        const int empate = marcas ? f.win2 : 0;
        const int grande = invalidadoGrande ? f.segundolugar : f.win;
        const int chica = invalidadoChica ? f.segundolugar : f.win;
        const bool ganaGrande = f.nu_caballo == grande || (empate > 0 && f.nu_caballo == empate);
        const bool ganaChica = f.nu_caballo == chica || (empate > 0 && f.nu_caballo == empate);
        for (size_t k = 0; k < 5; ++k) {
            const bool gana = k < 3 ? ganaGrande : ganaChica;
            if (esCompradorCasa(f.mesa[k])) {
                if (gana)
                    ++h.casa[k];
            } else if (k < 3 && gana) {
                ++h.jugador[k];
                if (f.tablacasa > Decimal())
                    h.parte = parte(f.tablacasa, f.tabla[0] + f.tabla[1] + f.tabla[2]);
            } else if (k >= 3 && f.nu_caballo == chica && f.tablacasa2 > Decimal()) {
                h.parte2 = parte(f.tablacasa2, f.tabla[3] + f.tabla[4]);
            }
            const Decimal comision = f.tabla[k] * f.porcentaje / Decimal(100);
            h.jugado[k] += f.tabla[k];
            h.comision[k] += comision;
            neto[k] += f.tabla[k] - comision;
        }
        h.ganadorChicaFila.push_back(chica);
        h.ganador = grande;
        h.ganadorChica = chica;
        h.empate = empate;
        h.pote = f.pote;
        h.pote2 = f.pote2;
    }
    // The sheet settles the race: its commissions are the settlement's, never rounded, so
    // that what it stores and prints is what the race report stores and prints.
    for (size_t k = 0; k < 5; ++k)
        h.pozo[k] = neto[k] - (k < 4 ? tablaz[k] : Decimal());
    h.deduccion4 = tablaz[3];

    const Decimal cero;
    h.reporte = h.pozo[3] > cero ? 35 : redondear ? 26 : 3;
    // Without a dead heat, a winner given way to second place or a house share, each table is
    // the race's one settlement: the race reports', payout lists' and tickets' figures.
    if (h.empate == 0 && !invalidadoGrande && !invalidadoChica && h.parte.esCero()
        && h.parte2.esCero()) {
        const Liquidacion3T grande = liquidar3T(filas, tablaGrande3T(), tablaz);
        const Liquidacion3T chica = liquidar3T(filas, tablaChica3T(), tablaz);
        for (size_t k = 0; k < 3; ++k)
            h.pozo[k] = grande.pozo[k];
        for (size_t k = 0; k < 2; ++k)
            h.pozo[k + 3] = chica.pozo[k];
        h.casaGrande = grande.casaConGanador;
        h.montoCasa = grande.montoCasa;
        h.casaChica = chica.casaConGanador;
        h.montoCasa2 = chica.montoCasa;
        h.deduccion4 = tablaz[0];
        h.reporte = h.pozo[3] > cero ? 35 : redondear ? 26 : 3;
        return h;
    }
    const Decimal &p1 = h.pozo[0];
    const Decimal &p2 = h.pozo[1];
    const Decimal &p3 = h.pozo[2];
    if (h.empate > 0) {
        const Decimal total = p1 + p2 + p3 + h.pote;
        const int casas = h.casa[0] + h.casa[1] + h.casa[2];
        const int compras = casas + h.jugador[0] + h.jugador[1] + h.jugador[2];
        h.casaGrande = true;
        if (casas > 0) {
            h.montoCasa = Decimal(casas) * total / Decimal(compras);
            if (h.parte > cero && casas == 2)
                h.montoCasa += h.parte / Decimal(100) * total / Decimal(2);
        }
    } else if (h.ganador != 0 && (h.casa[0] + h.casa[1] + h.casa[2] > 0 || h.parte > cero)) {
        h.casaGrande = true;
        if (h.parte > cero) {
            h.montoCasa = h.parte / Decimal(100) * (p1 + p2 + p3 + h.pote);
        } else {
            for (size_t k = 0; k < 3; ++k) {
                if (h.casa[k] == 1)
                    h.montoCasa += h.pozo[k] + h.pote / Decimal(3);
            }
        }
    }
    if (h.ganadorChica != 0 && (h.casa[3] == 1 || h.casa[4] == 1 || h.parte2 > cero)) {
        h.casaChica = true;
        if (h.parte2 > cero) {
            h.montoCasa2 = h.parte2 / Decimal(100) * (h.pozo[3] + h.pozo[4] + h.pote2);
        } else {
            for (size_t k = 3; k < 5; ++k) {
                if (h.casa[k] == 1)
                    h.montoCasa2 += h.pozo[k] + h.pote2 / Decimal(2);
            }
        }
    }
    return h;
}

FilasPreparadas filasHojaAmbas3T(const std::vector<FilaRemate> &filas, const HojaAmbas3T &h,
                                 const PeticionRemate3T &p, const QSet<int> &retirados)
{
    FilasPreparadas r;
    const EncabezadoImpreso &e = p.encabezado;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaRemate &f = filas[i];
        QStringList columnas;
        odbc::Parametros v;
        const auto poner = [&](const QString &columna, const odbc::Valor &valor) {
            columnas << columna;
            v.push_back(valor);
        };
        poner(QStringLiteral("numero"), int(i + 1));
        poner(QStringLiteral("carrera"), e.carrera);
        poner(QStringLiteral("fecha"), regional::fechaPapel(e.fecha));
        poner(QStringLiteral("caballo"), f.caballo);
        for (size_t k = 0; k < 5; ++k) {
            const QString n = QString::number(k + 1);
            poner(QStringLiteral("tabla") + n, f.tabla[k]);
            poner(QStringLiteral("mesa") + n,
                  compradorEnHoja(f, k, retirados.contains(f.nu_caballo)));
            Decimal casa = esCompradorCasa(f.mesa[k]) ? f.tabla[k] : Decimal();
            if (k == 0)
                casa += f.tablacasa;
            if (k == 3)
                casa += f.tablacasa2;
            poner(QStringLiteral("casa") + n, casa);
            poner(QStringLiteral("porfinal") + n, h.comision[k]);
            poner(QStringLiteral("t") + n, h.jugado[k] - h.comision[k]);
        }
        poner(QStringLiteral("pote"), h.casaGrande ? h.pote : f.pote);
        poner(QStringLiteral("pote2"), h.casaChica ? h.pote2 : f.pote2);
        poner(QStringLiteral("porcentaje"), f.porcentaje);
        poner(QStringLiteral("tablacasa"), f.tablacasa);
        poner(QStringLiteral("tablacasa2"), f.tablacasa2);
        poner(QStringLiteral("tablazo"), e.tablazo);
        // Each tanda's deduction as settled, 0 for one that sold nothing.
        for (size_t k = 0; k < 4; ++k) {
            poner(QStringLiteral("tablaz") + QString::number(k + 1),
                  h.jugado[k].esCero() ? Decimal() : k == 3 ? h.deduccion4 : p.centro.tablaz[k]);
        }
        poner(QStringLiteral("montocasa"), h.casaGrande ? h.montoCasa : Decimal());
        poner(QStringLiteral("montocasa2"), h.casaChica ? h.montoCasa2 : Decimal());
        poner(QStringLiteral("caballocasa"), h.ganadorChicaFila[i]);
        poner(QStringLiteral("centrohipico"), e.centro);
        r.columnas = columnas;
        r.filas.push_back(std::move(v));
    }
    return r;
}

SalidaHojaAmbas3T prepararHojaAmbas3T(odbc::Conexion &central, odbc::Conexion &local,
                                      const PeticionRemate3T &p, bool marcas, bool redondear)
{
    SalidaHojaAmbas3T s;
    const EncabezadoImpreso &e = p.encabezado;
    bool conFilas = false;
    bool falloLocal = false;
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        conFilas = !filas.empty();
        LiquidacionCentro c;
        c.grupo = centro.grupo;
        c.conFilas = conFilas;
        c.escribeGanador = false;
        if (!conFilas) {
            enLocal(falloLocal,
                    [&] { preparado::vaciar(local, QStringLiteral("rpt_diarioremate")); });
            return c;
        }
        s.hoja = liquidarHojaAmbas3T(filas, centro.tablaz, marcas, redondear);
        // Staged while the rows are locked: a sheet that cannot be staged writes nothing.
        const FilasPreparadas r =
            filasHojaAmbas3T(filas, s.hoja, p, retiradosDeLaCarrera(central, e));
        enLocal(falloLocal, [&] {
            preparado::reemplazar(local, QStringLiteral("rpt_diarioremate"), r.columnas,
                                  r.filas);
        });
        c.escribioGrande = c.escribioChica = true;
        c.montoCasa = s.hoja.montoCasa;
        c.montoCasa2 = s.hoja.montoCasa2;
        return c;
    };
    try {
        liquidarConRegla(central, p.centro, e.fecha, e.carrera, regla);
    } catch (const LiquidacionImposible &) {
        s.resultado = SalidaHojaAmbas3T::Resultado::Imposible;
        return s;
    } catch (const odbc::ErrorBD &) {
        SalidaHojaAmbas3T fallo;
        if (falloLocal)
            fallo.resultado = SalidaHojaAmbas3T::Resultado::FalloLocal;
        return fallo;
    }
    s.resultado = conFilas ? SalidaHojaAmbas3T::Resultado::Preparada
                           : SalidaHojaAmbas3T::Resultado::SinFilas;
    return s;
}

} // namespace subasta
