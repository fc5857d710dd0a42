#include "macuare/cobro.h"

#include "core/impresion.h"
#include "plataforma/regional.h"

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

ImpresoCrudo reciboCrudo(const ganadores::ReciboCobro &r)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("MACUARE"))
        .blanco()
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(r.hora))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .blanco()
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .blanco()
        .linea(QStringLiteral("            GRACIAS POR JUGAR!            "))
        .blanco(3)
        .linea(QString(40, u'*'))
        .blanco(4)
        .avance()
        .corte();
    return p;
}

ImpresoGrafico reciboGrafico(const ganadores::ReciboCobro &r)
{
    const QString guiones(61, u'-');
    ImpresoGrafico p;
    p.linea(guiones)
        .linea(QStringLiteral("           COBRO DE JUGADA MACUARE"))
        .linea(guiones)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("TAQUILLA: ") + r.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .linea(guiones)
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .linea(guiones);
    for (int i = 0; i < 4; ++i)
        p.linea(QStringLiteral("."));
    return p;
}

} // namespace macuare
