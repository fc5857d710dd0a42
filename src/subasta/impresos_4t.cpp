#include "subasta/impresos_4t.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

namespace subasta {

namespace {

const QString SinPrecio = QStringLiteral(
    "No se puede dejar caballos en blanco en la tabla grande,verifique la informacion");

QString plano(const Decimal &v)
{
    return regional::texto(v);
}

// The rows printed: all of them, or those before the horse that stopped the settlement.
size_t impresas(const LiquidacionCuatroTandas &l)
{
    return l.rechazada >= 0 ? size_t(l.rechazada) : l.filas.size();
}

QStringList lineasCaballos(const LiquidacionCuatroTandas &l)
{
    QStringList r;
    for (size_t i = 0; i < impresas(l); ++i) {
        const FilaRemate &f = l.filas[i];
        r << QStringLiteral("CABALLO : (%1)").arg(f.nu_caballo) + f.caballo;
        for (size_t n = 0; n < 4; ++n)
            r << QStringLiteral("T%1 :   ").arg(n + 1) + f.mesa[n] + QStringLiteral("   ")
                     + plano(f.tabla[n]);
    }
    return r;
}

// "MONTO JUGADO" down to "MONTO A REPARTIR" and its four pools.
QStringList lineasTandas(const LiquidacionCuatroTandas &l)
{
    QStringList r{QStringLiteral("MONTO JUGADO"),
                  QStringLiteral("CABALLO GANADOR: ") + QString::number(l.ganador)};
    for (size_t n = 0; n < 4; ++n)
        r << QStringLiteral("T%1 : ").arg(n + 1) + regional::moneda(l.venta[n]);
    r << QStringLiteral("MONTO A REPARTIR");
    for (size_t n = 0; n < 4; ++n)
        r << QStringLiteral("T%1 : ").arg(n + 1) + regional::moneda(l.pozo[n]);
    return r;
}

// Settles a race through the runner; the rule's result is left in `salida`.
void liquidar(odbc::Conexion &cn, const QString &grupo, const QDate &fecha, int carrera,
              const OpcionesCuatroTandas &o, LiquidacionCuatroTandas &salida)
{
    CentroRemate centro;
    centro.grupo = grupo;
    centro.subastas = 4;
    liquidarConRegla(cn, centro, fecha, carrera, reglaCuatroTandas(o, salida));
}

} // namespace

ImpresoCrudo reporte4TCrudo(const EncabezadoImpreso &e, const LiquidacionCuatroTandas &l,
                            bool porCaballo)
{
    ImpresoCrudo p;
    encabezadoCrudo(p, QStringLiteral("REPORTE REMATE"), e, true);
    if (porCaballo) {
        for (const QString &t : lineasCaballos(l))
            p.linea(t);
    }
    if (l.rechazada >= 0)
        return p;
    p.blanco(3);
    deudasCrudas(p, l.deudas);
    for (const QString &t : lineasTandas(l))
        p.linea(t);
    p.linea(QStringLiteral("MONTO CASA : ") + regional::moneda(l.montoCasa))
        .linea(QStringLiteral("POTE: ") + regional::moneda(l.pote))
        .linea(QStringLiteral("GANANCIA: ") + regional::moneda(l.ganancia))
        .linea(QStringLiteral("Porcentaje de la Jugada: ") + plano(l.porcentaje))
        .linea(QString(40, u'*'))
        .blanco(3)
        .avance()
        .corte();
    return p;
}

ImpresoGrafico reporte4TGrafico(const EncabezadoImpreso &e, const LiquidacionCuatroTandas &l,
                                bool porCaballo)
{
    ImpresoGrafico p;
    p.linea(QStringLiteral("     REPORTE REMATE "))
        .linea(QStringLiteral("CENTRO HIPICO ") + e.centro)
        .linea(QStringLiteral("FECHA: ") + e.fecha.toString(Qt::ISODate))
        .linea(QStringLiteral("HORA: ") + regional::hora(e.hora))
        .linea(QStringLiteral("CARRERA: ") + QString::number(e.carrera));
    if (porCaballo) {
        for (const QString &t : lineasCaballos(l))
            p.linea(t);
    }
    if (l.rechazada >= 0)
        return p;
    const QString punto = QStringLiteral(".");
    p.linea(punto).linea(punto).linea(punto);
    deudasGraficas(p, l.deudas);
    for (const QString &t : lineasTandas(l))
        p.linea(t);
    const QString guiones(30, u'-');
    p.linea(guiones)
        .linea(QStringLiteral("PREMIO : ") + regional::moneda(l.premio()))
        .linea(guiones)
        .linea(QStringLiteral("CAB CASA : ") + regional::moneda(l.deudas.casa))
        .linea(QStringLiteral("MONTO CASA : ") + regional::moneda(l.montoCasa))
        .linea(QStringLiteral("POTE: ") + regional::moneda(l.pote))
        .linea(QStringLiteral("GANANCIA: ") + regional::moneda(l.ganancia))
        .linea(QStringLiteral("TABLAZO: ") + regional::moneda(e.tablazo))
        .linea(guiones);
    return p;
}

SalidaReporte4T imprimirReporte4T(odbc::Conexion &cn, const PeticionReporte4T &p)
{
    SalidaReporte4T s;
    using R = SalidaReporte4T::Resultado;
    if (!CanalImpresion::actual().activa()) {
        s.resultado = R::Apagado;
        return s;
    }
    const EncabezadoImpreso &e = p.encabezado;
    const auto imprimir = [&] {
        return imprimirSegunCanal([&] { return reporte4TCrudo(e, s.liquidacion, p.porCaballo); },
                                  [&] {
                                      return reporte4TGrafico(e, s.liquidacion, p.porCaballo);
                                  });
    };
    try {
        liquidar(cn, p.grupo, e.fecha, e.carrera, p.opciones, s.liquidacion);
    } catch (const LiquidacionImposible &) {
        // Only the row check throws here, before anything is printed: nothing written, nothing
        // on the ticket printer.
        s.resultado = R::SinPrecio;
        s.mensaje = SinPrecio;
        return s;
    } catch (const odbc::ErrorBD &) {
        s.resultado = R::Fallo;
        return s;
    }
    if (s.liquidacion.filas.empty()) {
        s.resultado = R::SinFilas;
        return s;
    }
    // The staged sheet of this race takes the pot the players' case wrote; the local database
    // is a convenience here: without it, or when it fails, the settlement and the printout
    // stand.
    if (!s.liquidacion.casoCasa && s.liquidacion.escribePote && p.local) {
        try {
            p.local->ejecutar(QStringLiteral("UPDATE rpt_diarioremate SET pote = ? "
                                             "WHERE carrera = ? AND fecha = ?"),
                              {s.liquidacion.pote, e.carrera, e.fecha.toString(Qt::ISODate)});
        } catch (const odbc::ErrorBD &) {
        }
    }
    const CanalImpresion::Resultado r = imprimir();
    s.resultado = r == CanalImpresion::Resultado::Impreso ? R::Impreso : R::NoImpreso;
    if (s.resultado == R::NoImpreso)
        s.mensaje = QStringLiteral("La carrera quedó liquidada y su monto de la casa guardado, "
                                   "pero el reporte no se imprimió. Revise la impresora y "
                                   "vuelva a imprimirlo.");
    return s;
}

// ---- The race sheet --------------------------------------------------------------------------

const QStringList &columnasHoja4T()
{
    static const QStringList c = [] {
        QStringList l{QStringLiteral("numero"), QStringLiteral("carrera"),
                      QStringLiteral("fecha"), QStringLiteral("caballo")};
        for (int n = 1; n <= 4; ++n)
            l << QStringLiteral("tabla%1").arg(n) << QStringLiteral("mesa%1").arg(n);
        l << QStringLiteral("pote") << QStringLiteral("porcentaje");
        for (int n = 1; n <= 4; ++n)
            l << QStringLiteral("casa%1").arg(n);
        l << QStringLiteral("tablazo");
        for (int n = 1; n <= 4; ++n)
            l << QStringLiteral("tablaz%1").arg(n);
        l << QStringLiteral("montocasa") << QStringLiteral("caballocasa")
          << QStringLiteral("centrohipico") << QStringLiteral("pote2");
        return l + columnasComisionHoja(4);
    }();
    return c;
}

std::vector<odbc::Parametros> lineasHoja4T(const LiquidacionCuatroTandas &l,
                                           const PeticionHoja4T &p)
{
    const bool completa = l.rechazada < 0;
    // The board never rounds its four-tanda pools.
    const std::array<ComisionHoja, 5> comisiones = comisionesHoja(
        std::vector<FilaRemate>(l.filas.begin(), l.filas.begin() + long(impresas(l))), false);
    std::vector<odbc::Parametros> lineas;
    for (size_t k = 0; k < impresas(l); ++k) {
        const FilaRemate &f = l.filas[k];
        odbc::Parametros v{int(k + 1), p.carrera, p.fecha.toString(Qt::ISODate), f.caballo};
        for (size_t n = 0; n < 4; ++n)
            v.insert(v.end(), {f.tabla[n], f.mesa[n]});
        // The pot of every line is the settled one when the settlement writes it.
        v.insert(v.end(), {completa && l.escribePote ? l.pote : f.pote, f.porcentaje});
        for (size_t n = 0; n < 4; ++n)
            v.emplace_back(esCompradorCasa(f.mesa[n]) ? f.tabla[n] : Decimal());
        v.emplace_back(p.tablazo);
        // The deductions the settlement took: none in the players' case of a race with its
        // result (before it, those the board shows).
        const bool sinDeduccion = l.ganador != 0 && !l.casoCasa;
        for (size_t n = 0; n < 4; ++n)
            v.emplace_back(completa && (l.venta[n].esCero() || sinDeduccion)
                               ? Decimal()
                               : p.opciones.tablaz[n]);
        v.insert(v.end(), {completa && l.casoCasa ? l.montoCasa : Decimal(), l.ganadores[k],
                           p.centro, f.pote2});
        agregarComisionHoja(v, comisiones, 4);
        lineas.push_back(std::move(v));
    }
    return lineas;
}

SalidaHoja4T prepararHoja4T(odbc::Conexion &cn, odbc::Conexion *local, const PeticionHoja4T &p)
{
    SalidaHoja4T s;
    using R = SalidaHoja4T::Resultado;
    if (!local)
        return s;
    const QString tabla = QStringLiteral("rpt_diarioremate");
    try {
        liquidar(cn, p.grupo, p.fecha, p.carrera, p.opciones, s.liquidacion);
    } catch (const LiquidacionImposible &) {
        s.resultado = R::SinPrecio;
        s.mensaje = SinPrecio;
    } catch (const odbc::ErrorBD &) {
        s.resultado = R::Fallo;
        return s;
    }
    try {
        preparado::reemplazar(*local, tabla, columnasHoja4T(), lineasHoja4T(s.liquidacion, p));
    } catch (const odbc::ErrorBD &) {
        // A stop at a horse without price wrote nothing; otherwise the settlement stands.
        s.resultado = s.resultado == R::SinPrecio ? R::FalloLocal : R::FalloLocalLiquidada;
        s.mensaje.clear();
        return s;
    }
    if (s.resultado == R::SinPrecio)
        return s;
    if (s.liquidacion.filas.empty()) {
        s.resultado = R::SinFilas;
        s.mensaje = QStringLiteral("No se encontro Ningun registro");
        return s;
    }
    s.resultado = R::Preparada;
    return s;
}

} // namespace subasta
