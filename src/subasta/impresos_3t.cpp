#include "subasta/impresos_3t.h"

#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

#include <functional>

namespace subasta {

namespace {

QString etiqueta(size_t k)
{
    return QStringLiteral("T%1 : ").arg(k + 1);
}

// The three (or four) lines of a horse: its number and name, its purchases in the table.
QStringList lineasCaballo(const FilaRemate &f, const Tabla3T &t)
{
    QStringList l{QStringLiteral("CABALLO : (%1)").arg(f.nu_caballo) + f.caballo};
    for (size_t k = 0; k < t.columnas.size(); ++k) {
        const size_t c = size_t(t.columnas[k] - 1);
        l << QStringLiteral("T%1 :   ").arg(k + 1) + f.mesa[c] + QStringLiteral("   ")
                 + regional::texto(f.tabla[c]);
    }
    return l;
}

QStringList lineasCaballos(const Reporte3T &r, const std::vector<FilaRemate> &filas)
{
    QStringList l;
    if (r.porCaballo) {
        for (const FilaRemate &f : filas)
            l += lineasCaballo(f, *r.tabla);
    }
    return l;
}

// "MONTO JUGADO" and "MONTO A REPARTIR" with their tanda lines.
QStringList lineasJugado(const Liquidacion3T &l)
{
    QStringList t{QStringLiteral("MONTO JUGADO"),
                  QStringLiteral("CABALLO GANADOR: ") + QString::number(l.ganador)};
    for (size_t k = 0; k < l.jugado.size(); ++k)
        t << etiqueta(k) + regional::moneda(l.jugado[k]);
    t << QStringLiteral("MONTO A REPARTIR");
    for (size_t k = 0; k < l.pozo.size(); ++k)
        t << etiqueta(k) + regional::moneda(l.pozo[k]);
    return t;
}

QString cabCasa(const Liquidacion3T &l)
{
    return QStringLiteral("CAB CASA : ") + regional::moneda(l.deudas.casa);
}

QString montoCasa(const Liquidacion3T &l)
{
    return QStringLiteral("MONTO CASA : ") + regional::moneda(l.montoCasa);
}

QString pote(const Liquidacion3T &l)
{
    return QStringLiteral("POTE: ") + regional::moneda(l.pote);
}

QString ganancia(const Liquidacion3T &l)
{
    return QStringLiteral("GANANCIA: ") + regional::moneda(l.ganancia);
}

QString premio(const Liquidacion3T &l)
{
    return QStringLiteral("PREMIO : ") + regional::moneda(l.premio);
}

// The payout list's lines after its title, empty texts for its blank lines.
QStringList lineasReparto(const EncabezadoImpreso &e, const Liquidacion3T &l, const Reparto3T &r)
{
    QStringList t{QStringLiteral("CENTRO HIPICO ") + e.centro,
                  QStringLiteral("FECHA: ") + e.fecha.toString(Qt::ISODate),
                  QStringLiteral("HORA: ") + regional::hora(e.hora),
                  QStringLiteral("CARRERA: ") + QString::number(e.carrera),
                  QStringLiteral("CABALLO GANADOR: ") + QString::number(l.ganador)};
    for (const GanadorRemate &g : r.lineas) {
        t << QString() << QStringLiteral("  JUGADOR        MONTO GANADOR     ")
          << QStringLiteral("  ") + g.comprador + QStringLiteral("        ")
                 + regional::texto(g.monto);
    }
    return t;
}

void montoDeTabla(LiquidacionCentro &c, const Tabla3T &t, const Decimal &monto)
{
    (t.chica ? c.escribioChica : c.escribioGrande) = true;
    (t.chica ? c.montoCasa2 : c.montoCasa) = monto;
}

using R = SalidaRemate3T::Resultado;

R resultadoImpresion(CanalImpresion::Resultado r)
{
    switch (r) {
    case CanalImpresion::Resultado::Impreso:
        return R::Impreso;
    case CanalImpresion::Resultado::Apagado:
        return R::Apagado;
    case CanalImpresion::Resultado::Fallo:
        break;
    }
    return R::NoImpreso;
}

// Settles a table through the runner (the rows locked; `escritura` says what the settlement
// writes), then, when the race has rows, prints the form the channel takes.
SalidaRemate3T liquidarEImprimir(
    odbc::Conexion &cn, const Tabla3T &tabla, const PeticionRemate3T &p,
    const std::function<void(SalidaRemate3T &, LiquidacionCentro &)> &escritura,
    const std::function<ImpresoCrudo(const SalidaRemate3T &)> &crudo,
    const std::function<ImpresoGrafico(const SalidaRemate3T &)> &grafico)
{
    SalidaRemate3T s;
    const ReglaLiquidacion regla = [&](const CentroRemate &centro,
                                       const std::vector<FilaRemate> &filas) {
        s.filas = filas;
        s.liquidacion = liquidar3T(filas, tabla, centro.tablaz);
        LiquidacionCentro c;
        c.grupo = centro.grupo;
        c.conFilas = !filas.empty();
        c.escribeGanador = false;
        escritura(s, c);
        return c;
    };
    const EncabezadoImpreso &e = p.encabezado;
    try {
        liquidarConRegla(cn, p.centro, e.fecha, e.carrera, regla);
    } catch (const odbc::ErrorBD &) {
        return {};
    }
    if (s.filas.empty()) {
        s.resultado = R::SinFilas;
        return s;
    }
    s.resultado = resultadoImpresion(imprimirSegunCanal([&] { return crudo(s); },
                                                        [&] { return grafico(s); }));
    return s;
}

} // namespace

BoletosRemate boletos3T(const Tabla3T &tabla, const std::array<Decimal, 4> &tablaz)
{
    BoletosRemate b = tabla.chica ? boletosChica3T() : boletosGrande3T();
    b.liquidacion = [&tabla, tablaz](const std::vector<FilaRemate> &filas) {
        const Liquidacion3T l = liquidar3T(filas, tabla, tablaz);
        return std::make_pair(l.pozo, l.premio);
    };
    return b;
}

Reporte3T reporteChica3T(bool porCaballo)
{
    return {&tablaChica3T(), porCaballo, QStringLiteral("     REPORTE REMATE PEQUEÑO "), true};
}

Reporte3T reporteGrande3T(bool porCaballo)
{
    return {&tablaGrande3T(), porCaballo, QStringLiteral("     REPORTE REMATE "), porCaballo};
}

ImpresoCrudo reporteCrudo3T(const Reporte3T &r, const EncabezadoImpreso &e,
                            const std::vector<FilaRemate> &filas, const Liquidacion3T &l)
{
    ImpresoCrudo p;
    encabezadoCrudo(p, QStringLiteral("REPORTE REMATE"), e, true);
    for (const QString &t : lineasCaballos(r, filas))
        p.linea(t);
    p.blanco(3);
    deudasCrudas(p, l.deudas);
    for (const QString &t : lineasJugado(l))
        p.linea(t);
    p.linea(cabCasa(l))
        .linea(montoCasa(l))
        .linea(pote(l))
        .linea(QStringLiteral("% JUGADA ") + regional::texto(l.porcentaje))
        .linea(ganancia(l))
        .linea(premio(l))
        .linea(QString(40, u'*'))
        .blanco(3)
        .avance()
        .corte();
    return p;
}

ImpresoGrafico reporteGrafico3T(const Reporte3T &r, const EncabezadoImpreso &e,
                                const std::vector<FilaRemate> &filas, const Liquidacion3T &l)
{
    const QString guiones(30, u'-');
    ImpresoGrafico p;
    p.linea(r.tituloGrafico)
        .linea(QStringLiteral("CENTRO HIPICO ") + e.centro)
        .linea(QStringLiteral("FECHA: ") + e.fecha.toString(Qt::ISODate))
        .linea(QStringLiteral("HORA: ") + regional::hora(e.hora))
        .linea(QStringLiteral("CARRERA: ") + QString::number(e.carrera));
    for (const QString &t : lineasCaballos(r, filas))
        p.linea(t);
    if (r.puntosAntesDeDeudas)
        p.linea(QStringLiteral(".")).linea(QStringLiteral(".")).linea(QStringLiteral("."));
    deudasGraficas(p, l.deudas);
    for (const QString &t : lineasJugado(l))
        p.linea(t);
    p.linea(guiones)
        .linea(premio(l))
        .linea(guiones)
        .linea(cabCasa(l))
        .linea(montoCasa(l))
        .linea(pote(l))
        .linea(ganancia(l))
        .linea(QStringLiteral("TABLAZO: ") + regional::moneda(e.tablazo))
        .linea(guiones);
    return p;
}

ImpresoCrudo repartoCrudo3T(const QString &titulo, const EncabezadoImpreso &e,
                            const Liquidacion3T &l, const Reparto3T &r)
{
    ImpresoCrudo p;
    p.titulo(titulo);
    for (const QString &t : lineasReparto(e, l, r)) {
        if (t.isEmpty())
            p.blanco();
        else
            p.linea(t);
    }
    p.blanco(6).avance();
    return p;
}

ImpresoGrafico repartoGrafico3T(const QString &titulo, const EncabezadoImpreso &e,
                                const Liquidacion3T &l, const Reparto3T &r)
{
    ImpresoGrafico p;
    p.linea(QString(12, u' ') + titulo);
    for (const QString &t : lineasReparto(e, l, r))
        p.linea(t);
    return p;
}

SalidaRemate3T imprimirReporte3T(odbc::Conexion &cn, const Reporte3T &r,
                                 const PeticionRemate3T &p)
{
    if (!CanalImpresion::actual().activa()) {
        SalidaRemate3T s;
        s.resultado = R::Apagado;
        return s;
    }
    const EncabezadoImpreso &e = p.encabezado;
    return liquidarEImprimir(
        cn, *r.tabla, p,
        [&](SalidaRemate3T &s, LiquidacionCentro &c) {
            montoDeTabla(c, *r.tabla, s.liquidacion.montoCasa);
        },
        [&](const SalidaRemate3T &s) { return reporteCrudo3T(r, e, s.filas, s.liquidacion); },
        [&](const SalidaRemate3T &s) { return reporteGrafico3T(r, e, s.filas, s.liquidacion); });
}

SalidaRemate3T imprimirReparto3T(odbc::Conexion &cn, const Tabla3T &tabla, const QString &titulo,
                                 const PeticionRemate3T &p)
{
    const EncabezadoImpreso &e = p.encabezado;
    return liquidarEImprimir(
        cn, tabla, p,
        [&](SalidaRemate3T &s, LiquidacionCentro &c) {
            // What the race report writes: the house amount; the pot stays as stored.
            s.reparto = repartir3T(s.liquidacion);
            montoDeTabla(c, tabla, s.reparto.montoCasa);
        },
        [&](const SalidaRemate3T &s) {
            return repartoCrudo3T(titulo, e, s.liquidacion, s.reparto);
        },
        [&](const SalidaRemate3T &s) {
            return repartoGrafico3T(titulo, e, s.liquidacion, s.reparto);
        });
}

} // namespace subasta
