#include "macuare/cobro.h"

#include "core/impresion.h"
#include "ganadores/recibo_cobro.h"

namespace macuare {

ganadores::TablasCobro tablasCobro()
{
    ganadores::TablasCobro t{QStringLiteral("macuares"),
                             QStringLiteral("ventas_mc"),
                             QStringLiteral("ventas_mc_general"),
                             QStringLiteral("boleto"),
                             QStringLiteral("taquilla"),
                             QStringLiteral("boleto"),
                             QStringLiteral("confirmacion"),
                             QStringLiteral("BOLETO GANADOR")};
    t.carrera = QStringLiteral("0");
    t.caballo = QStringLiteral("0");
    return t;
}

ganadores::OpcionesCobro opcionesCobro()
{
    ganadores::OpcionesCobro o;
    o.cobro = [](odbc::Conexion &cn) {
        return std::make_unique<ganadores::CobroBoleto>(cn, ganadores::TaquillaCobro::deSesion(),
                                                        tablasCobro());
    };
    o.reciboCrudo = reciboCrudo;
    o.reciboGrafico = reciboGrafico;
    o.segunMascara = false;
    o.foco = ganadores::OpcionesCobro::Foco::Boton;
    o.altoTwips = 4695;
    return o;
}

namespace {

ganadores::FormatoRecibo formatoRecibo()
{
    ganadores::FormatoRecibo f;
    f.titulo = QStringLiteral("MACUARE");
    f.gracias = QStringLiteral("            GRACIAS POR JUGAR!            ");
    f.cierre = QString(40, u'*');
    f.cortar = true;
    f.tituloPagina = QStringLiteral("           COBRO DE JUGADA MACUARE");
    return f;
}

} // namespace

ImpresoCrudo reciboCrudo(const ganadores::ReciboCobro &r)
{
    return ganadores::reciboCrudoTaquilla(r, formatoRecibo());
}

ImpresoGrafico reciboGrafico(const ganadores::ReciboCobro &r)
{
    return ganadores::reciboGraficoTaquilla(r, formatoRecibo());
}

} // namespace macuare
