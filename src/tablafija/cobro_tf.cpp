#include "tablafija/cobro_tf.h"

#include "core/impresion.h"
#include "ganadores/recibo_cobro.h"

namespace tablafija {

ganadores::TablasCobro tablasCobroTF()
{
    return {QStringLiteral("tablafija"),
            QStringLiteral("ventas_tf"),
            QStringLiteral("ventas_tf_general"),
            QStringLiteral("nu_boleto"),
            QStringLiteral("ch"),
            QStringLiteral("tablas"),
            {},
            QStringLiteral("CABALLO GANADOR")};
}

ganadores::OpcionesCobro opcionesCobroTF()
{
    ganadores::OpcionesCobro o;
    o.cobro = [](odbc::Conexion &cn) {
        return std::make_unique<ganadores::CobroBoleto>(cn, ganadores::TaquillaCobro::deSesion(),
                                                        tablasCobroTF());
    };
    o.reciboCrudo = reciboCrudoTF;
    o.reciboGrafico = reciboGraficoTF;
    o.segunMascara = false;
    o.foco = ganadores::OpcionesCobro::Foco::Codigo;
    o.altoTwips = 4575;
    return o;
}

namespace {

ganadores::FormatoRecibo formatoReciboTF()
{
    ganadores::FormatoRecibo f;
    f.titulo = QStringLiteral("COBRO TABLAS");
    f.blancosTitulo = 2;
    f.conTaquilla = true;
    f.gracias = QStringLiteral("     ¡¡¡¡¡¡¡¡¡GRACIAS POR JUGAR!!!!!!!!      ");
    f.cierre = QString(39, u'-');
    f.tituloPagina = QStringLiteral("                        COBRO DE JUGADA TF");
    return f;
}

} // namespace

ImpresoCrudo reciboCrudoTF(const ganadores::ReciboCobro &r)
{
    return ganadores::reciboCrudoTaquilla(r, formatoReciboTF());
}

ImpresoGrafico reciboGraficoTF(const ganadores::ReciboCobro &r)
{
    return ganadores::reciboGraficoTaquilla(r, formatoReciboTF());
}

} // namespace tablafija
