/*
 * Fits the shared ticket payment to Tabla Fija by supplying its table and column names, its screen
 * options and its receipts. The options carry a factory for the payment object and the two receipt
 * functions, and both receipts are built from one format, so their texts cannot drift apart.
 */
#include "tablafija/cobro_tf.h"

#include "core/impresion.h"
#include "taquilla/recibo_cobro.h"

namespace tablafija {

taquilla::TablasCobro tablasCobroTF()
{
    // The values are matched by position and nearly all are strings: two swapped names would still
    // compile and point the payment at the wrong table or column.
    taquilla::TablasCobro t{QStringLiteral("tablafija"),
                            QStringLiteral("ventas_tf"),
                            QStringLiteral("ventas_tf_general"),
                            QStringLiteral("nu_boleto"),
                            QStringLiteral("ch"),
                            QStringLiteral("tablas"),
                            {},
                            QStringLiteral("CABALLO GANADOR")};
    t.liquidacion = taquilla::TablasCobro::Liquidacion::TablaFija;
    return t;
}

taquilla::OpcionesCobro opcionesCobroTF()
{
    taquilla::OpcionesCobro o;
    // The factory captures nothing: each call builds a new payment object on the connection it is
    // given, with the session's window data taken at that moment.
    o.cobro = [](odbc::Conexion &cn) {
        return std::make_unique<taquilla::CobroBoleto>(cn, taquilla::TaquillaCobro::deSesion(cn),
                                                        tablasCobroTF());
    };
    o.reciboCrudo = reciboCrudoTF;
    o.reciboGrafico = reciboGraficoTF;
    o.segunMascara = false;
    o.foco = taquilla::OpcionesCobro::Foco::Codigo;
    o.altoTwips = 4575;
    return o;
}

namespace {

// Blanks inside these texts are part of the strings, so trimming them shifts the wording.
taquilla::FormatoRecibo formatoReciboTF()
{
    taquilla::FormatoRecibo f;
    f.titulo = QStringLiteral("COBRO TABLAS");
    f.blancosTitulo = 2;
    f.conTaquilla = true;
    f.gracias = QStringLiteral("     ¡¡¡¡¡¡¡¡¡GRACIAS POR JUGAR!!!!!!!!      ");
    f.cierre = QString(39, u'-');
    f.tituloPagina = QStringLiteral("                        COBRO DE JUGADA TF");
    return f;
}

} // namespace

ImpresoCrudo reciboCrudoTF(const taquilla::ReciboCobro &r)
{
    return taquilla::reciboCrudoTaquilla(r, formatoReciboTF());
}

ImpresoGrafico reciboGraficoTF(const taquilla::ReciboCobro &r)
{
    return taquilla::reciboGraficoTaquilla(r, formatoReciboTF());
}

} // namespace tablafija
