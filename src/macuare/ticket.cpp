#include "macuare/ticket.h"

#include "core/impresion.h"
#include "plataforma/regional.h"

namespace macuare {

namespace {

QStringList lineasPatas(const Patas &patas)
{
    QStringList l;
    const int cuantas = seisPatas(patas) ? MaxPatas - 1 : MaxPatas;
    for (int i = 0; i < cuantas; ++i)
        l << QStringLiteral("C%1(%2)").arg(i + 1).arg(patas[i]);
    return l;
}

} // namespace

void cuerpoCrudo(ImpresoCrudo &t, const CuerpoTicket &c)
{
    t.linea(c.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(c.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(c.hora))
        .linea(QStringLiteral("BOLETO: ") + c.codigo)
        .linea(QStringLiteral("NOMBRE: ") + c.nombre)
        .linea(QStringLiteral("VECES: ") + c.veces)
        .blanco();
    for (const QString &l : c.patas)
        t.lineaSimple(l);
    t.blanco().linea(QStringLiteral("Monto Apostado: ") + regional::moneda(c.monto));
}

ImpresoCrudo reimpresionCrudo(const CuerpoTicket &c)
{
    ImpresoCrudo t;
    t.titulo(QStringLiteral("JUEGO MACUARE")).blanco(2);
    cuerpoCrudo(t, c);
    t.blanco()
        .linea(QStringLiteral("     ¡¡¡¡¡¡¡¡¡MUCHA SUERTE!!!!!!!!      "))
        .blanco()
        .linea(QString(40, u'*'))
        .blanco(6);
    return t;
}

ImpresoGrafico reimpresionGrafico(const CuerpoTicket &c, int codbarras, int tamletra)
{
    ImpresoGrafico g;
    g.linea(QStringLiteral("            JUEGO MACUARE"))
        .linea(QStringLiteral("."))
        .linea(c.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(c.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(c.hora))
        .linea(QStringLiteral("BOLETO: ") + c.codigo)
        .linea(QStringLiteral("NOMBRE: ") + c.nombre)
        .linea(QStringLiteral("VECES: ") + c.veces)
        .linea(QString(36, u'-'));
    for (const QString &l : c.patas)
        g.linea(l);
    g.linea(QStringLiteral("Monto Apostado: ") + regional::moneda(c.monto));
    if (codbarras == 1)
        g.codigoBarras(QStringLiteral("128"), c.codigo, 15, 900, 600, 2200);
    g.tamano(tamletra)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("     ¡¡¡¡¡¡¡¡¡MUCHA SUERTE!!!!!!!!      "));
    return g;
}

ImpresoCrudo ticketCrudo(const BoletoMacuare &b, const taquilla::PapelVenta &p,
                         const QString &mensajemc)
{
    const QString guiones(40, u'-');
    ImpresoCrudo t;
    t.linea(guiones).titulo(QStringLiteral("VENTA MACUARE"));
    // Without a header the hyphens run on into the centre's line.
    QString centro = QStringLiteral("CENTRO HIPICO ") + p.ch;
    if (p.encabezado.isEmpty()) {
        centro.prepend(guiones);
    } else {
        t.linea(guiones);
        for (const QString &l : p.encabezado)
            t.linea(QStringLiteral(" ") + l);
    }
    cuerpoCrudo(t, {centro, b.fecha, b.hora, b.codigo, b.nombre, QString::number(b.veces),
                    lineasPatas(b.patas), b.monto});
    t.blanco()
        .lineaSimple(QStringLiteral("BOLETO CADUCA A LOS ") + QString::number(p.duracionboletos)
                     + QStringLiteral("DIAS"))
        .blanco()
        .linea(QStringLiteral(" ") + mensajemc)
        .avance()
        .corte();
    return t;
}

ImpresoGrafico ticketGrafico(const BoletoMacuare &b, const taquilla::PapelVenta &p,
                             const QString &mensajemc)
{
    const QString guiones(38, u'-');
    ImpresoGrafico g;
    g.linea(guiones).linea(QStringLiteral("              VENTA MACUARE")).linea(guiones);
    for (const QString &l : p.encabezado)
        g.linea(QStringLiteral(" ") + l);
    g.linea(QStringLiteral("CENTRO HIPICO ") + p.ch)
        .linea(QStringLiteral("TAQUILLA: ") + p.nombre)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(b.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(b.hora))
        .linea(QStringLiteral("VECES: ") + QString::number(b.veces))
        .linea(QStringLiteral("MONTO JUGADO: ") + regional::texto(b.monto))
        .linea(QStringLiteral("BOLETO: ") + b.codigo)
        .linea(QString(36, u'-'));
    for (const QString &l : lineasPatas(b.patas))
        g.linea(l);
    if (p.codbarras == 1)
        g.codigoBarras(QStringLiteral("128"), b.codigo, 15, 900, 600, 2200);
    g.tamano(p.tamletra)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("    BOLETO CADUCA A LOS ") + QString::number(p.duracionboletos)
               + QStringLiteral(" DIAS"))
        .linea(QStringLiteral(" ") + mensajemc);
    return g;
}

ImpresoCrudo hojaCrudo(const taquilla::PapelResumen &p)
{
    const QString guiones(33, u'-');
    ImpresoCrudo t;
    t.titulo(QStringLiteral("-- VENTA MACUARE --"))
        .blanco()
        .linea(QStringLiteral("CENTRO HIPICO ") + p.centro)
        .linea(QStringLiteral("TAQUILLA ") + p.taquilla)
        .linea(QStringLiteral("FECHA: ") + p.fecha)
        .linea(QStringLiteral("HORA: ") + p.hora);
    for (const QString &l : taquilla::lineasSaldo(p))
        t.linea(l);
    t.linea(guiones)
        .linea(QStringLiteral("MONTO EN CAJA : ") + taquilla::cajaResumen(p, 4))
        .linea(guiones)
        .blanco(4)
        .avance()
        .corte();
    return t;
}

ImpresoGrafico hojaGrafico(const taquilla::PapelResumen &p)
{
    const QString guiones(35, u'-');
    ImpresoGrafico g;
    g.linea(QStringLiteral("            --- MACUARE ---"))
        .linea(QStringLiteral("            RESUMEN DE VENTAS"))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("CENTRO HIPICO ") + p.centro)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("TAQUILLA: ") + p.taquilla)
        .linea(QStringLiteral("FECHA: ") + p.fecha)
        .linea(QStringLiteral("HORA: ") + p.hora)
        .linea(guiones);
    for (const QString &l : taquilla::lineasSaldo(p))
        g.linea(l);
    g.linea(guiones)
        .linea(QStringLiteral("MONTO EN CAJA : ") + taquilla::cajaResumen(p, 4))
        .linea(QString(36, u'-'));
    for (int i = 0; i < 3; ++i)
        g.linea(QStringLiteral("."));
    return g;
}

} // namespace macuare
