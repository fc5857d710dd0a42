#include "macuare/cobro.h"

#include "core/impresion.h"
#include "taquilla/recibo_cobro.h"

namespace macuare {

taquilla::TablasCobro tablasCobro()
{
    taquilla::TablasCobro t{QStringLiteral("macuares"),
                             QStringLiteral("ventas_mc"),
                             QStringLiteral("ventas_mc_general"),
                             QStringLiteral("boleto"),
                             QStringLiteral("taquilla"),
                             QStringLiteral("boleto"),
                             QStringLiteral("confirmacion"),
                             QStringLiteral("BOLETO GANADOR")};
    t.carrera = QStringLiteral("0");
    t.caballo = QStringLiteral("0");
    t.liquidacion = taquilla::TablasCobro::Liquidacion::Macuare;
    t.textoEspera = QStringLiteral("EL MACUARE ESPERA SU RESULTADO FINAL");
    return t;
}

taquilla::OpcionesCobro opcionesCobro()
{
    taquilla::OpcionesCobro o;
    o.cobro = [](odbc::Conexion &cn) {
        return std::make_unique<taquilla::CobroBoleto>(cn, taquilla::TaquillaCobro::deSesion(cn),
                                                        tablasCobro());
    };
    o.reciboCrudo = reciboCrudo;
    o.reciboGrafico = reciboGrafico;
    o.segunMascara = false;
    o.foco = taquilla::OpcionesCobro::Foco::Boton;
    o.altoTwips = 4695;
    return o;
}

namespace {

taquilla::FormatoRecibo formatoRecibo()
{
    taquilla::FormatoRecibo f;
    f.titulo = QStringLiteral("MACUARE");
    f.gracias = QStringLiteral("            GRACIAS POR JUGAR!            ");
    f.cierre = QString(40, u'*');
    f.cortar = true;
    f.tituloPagina = QStringLiteral("           COBRO DE JUGADA MACUARE");
    return f;
}

} // namespace

ImpresoCrudo reciboCrudo(const taquilla::ReciboCobro &r)
{
    return taquilla::reciboCrudoTaquilla(r, formatoRecibo());
}

ImpresoGrafico reciboGrafico(const taquilla::ReciboCobro &r)
{
    return taquilla::reciboGraficoTaquilla(r, formatoRecibo());
}

} // namespace macuare
