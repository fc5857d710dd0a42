#include "tablafija/cobro_tf.h"

#include "core/impresion.h"
#include "plataforma/regional.h"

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

ImpresoCrudo reciboCrudoTF(const ganadores::ReciboCobro &r)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("COBRO TABLAS"))
        .blanco(2)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(r.hora))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .lineaSimple(QStringLiteral("TAQUILLA ") + r.taquilla)
        .blanco()
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .blanco()
        .linea(QStringLiteral("     ¡¡¡¡¡¡¡¡¡GRACIAS POR JUGAR!!!!!!!!      "))
        .blanco(3)
        .linea(QString(39, u'-'))
        .blanco(4);
    return p;
}

ImpresoGrafico reciboGraficoTF(const ganadores::ReciboCobro &r)
{
    const QString raya(61, u'-');
    ImpresoGrafico p;
    p.linea(raya)
        .linea(QStringLiteral("                        COBRO DE JUGADA TF"))
        .linea(raya)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("TAQUILLA: ") + r.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .linea(raya)
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .linea(raya);
    for (int i = 0; i < 4; ++i)
        p.linea(QStringLiteral("."));
    return p;
}

} // namespace tablafija
