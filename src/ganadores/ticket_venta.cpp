/*
 * Lays out a recorded Ganadores sale as printable lines, in a raw and a graphical form, for the
 * ordinary ticket and for the authorised one. Each builder fills a fresh document from top to
 * bottom and returns it, so the order of the calls is the order on paper. The sale's own figures
 * come from the BoletoVendido, while the names of the centre, window and racecourse and the print
 * settings come from the PapelVenta. Nothing is read from the database or sent to a printer here,
 * and the four builders share only the small text helpers.
 */
#include "ganadores/ticket_venta.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/regional.h"

using taquilla::carreraImpresa;
using taquilla::PapelVenta;

namespace ganadores {

namespace {

// Rule of the authorised raw ticket, 40 characters wide; the authorised graphical one uses the 61
// dashes below.
const QString Asteriscos(40, u'*');
const QString Raya(61, u'-');

QString fechaPapel(const BoletoVendido &b)
{
    // The day is that of the configuration the sale was made under, not the clock's: a reprint on
    // a later day still shows the day played.
    return regional::fechaPapel(b.datos.config.fecha);
}

QString montoJugado(const BoletoVendido &b)
{
    // Units, not money: 10 typed as money at a unit value of 2.5 was sold as 4 units, and 4 is the
    // figure passed here.
    return QStringLiteral("MONTO JUGADO: ") + regional::texto(b.datos.unidades)
           + QStringLiteral("  Ganadores");
}

QString lineaCaballo(const BoletoVendido &b)
{
    return QStringLiteral("CABALLO: (") + QString::number(b.datos.caballo) + QStringLiteral(") ")
           + b.datos.nombreCaballo;
}

} // namespace

ImpresoCrudo ticketCrudo(const BoletoVendido &b, const PapelVenta &p)
{
    ImpresoCrudo t;
    t.linea(QStringLiteral("    VENTA GANADORES"));
    // Without header lines the extra blank is left out too, so the title is followed by a single
    // blank line.
    if (!p.encabezado.isEmpty()) {
        t.blanco();
        for (const QString &e : p.encabezado)
            t.linea(e + QStringLiteral(" "));
    }
    t.blanco();
    t.linea(QStringLiteral("CH:") + p.ch);
    t.linea(QStringLiteral("TAQ: ") + p.nombre);
    t.linea(QStringLiteral("F: ") + fechaPapel(b) + QStringLiteral("H: ")
            + regional::hora(b.hora));
    t.linea(QStringLiteral("BOLETO: ") + b.codigo);
    // The racecourse's name is taken from the paper data, not looked up from the ticket's
    // racecourse id: the caller must pass the paper of the same racecourse.
    t.linea(QStringLiteral("H: ") + p.hipodromo + QStringLiteral(" C: ")
            + QString::number(carreraImpresa(b.datos.carrera)));
    t.linea(lineaCaballo(b));
    t.lineaSimple(montoJugado(b));
    t.blanco();
    t.linea(QStringLiteral("COSTO DEL BOLETO: ") + regional::texto(b.datos.dinero));
    t.blanco(5);
    t.avance();
    // The cut stays last, after the blank lines and the advance; a line added below it would no
    // longer belong to this ticket's paper.
    t.corte();
    return t;
}

ImpresoGrafico ticketGrafico(const BoletoVendido &b, const PapelVenta &p)
{
    ImpresoGrafico g;
    g.linea(QStringLiteral("   VENTA GANADORES"));
    for (const QString &e : p.encabezado)
        g.linea(e + QStringLiteral(" "));
    g.linea(QStringLiteral("CENTRO HIPICO ") + p.ch);
    g.linea(QStringLiteral("TAQUILLA: ") + p.nombre);
    g.linea(QStringLiteral("F: ") + fechaPapel(b) + QStringLiteral(" H: ")
            + regional::hora(b.hora));
    g.linea(QStringLiteral("H: ") + p.hipodromo + QStringLiteral(" C: ")
            + QString::number(carreraImpresa(b.datos.carrera)));
    // With any other mask the units line is left out, and the cost further down is written
    // according to that mask.
    if (p.mascara == 0)
        g.linea(montoJugado(b));
    g.linea(lineaCaballo(b));
    g.linea(QStringLiteral("BOLETO: ") + b.codigo);
    g.linea(QStringLiteral("COSTO DEL BOLETO: ")
            + regional::montoSegunMascara(b.datos.dinero, p.mascara));
    g.linea(QStringLiteral("."));
    g.linea(QStringLiteral("."));
    // The barcode holds the same code as the BOLETO line, so the ticket can still be identified by
    // its text when the setting leaves the barcode out.
    if (p.codbarras == 1)
        g.codigoBarras(QStringLiteral("128"), b.codigo, 15, 900, 600, 2500);
    g.tamano(p.tamletra);
    g.linea(QStringLiteral("."));
    return g;
}

ImpresoCrudo ticketAutorizadoCrudo(const BoletoVendido &b, const PapelVenta &p)
{
    ImpresoCrudo t;
    t.linea(Asteriscos);
    t.linea(QStringLiteral("       CENTRO HIPICO ") + p.ch);
    t.linea(Asteriscos);
    t.blanco();
    t.linea(QStringLiteral("TAQUILLA ") + p.nombre);
    t.linea(QStringLiteral("JUEGO GANADORES"));
    t.linea(QStringLiteral("FECHA: ") + fechaPapel(b));
    t.linea(QStringLiteral("HORA: ") + regional::hora(b.hora));
    t.linea(QStringLiteral("HIPODROMO: ") + p.hipodromo);
    t.linea(QStringLiteral("BOLETO: ") + b.codigo);
    t.linea(QStringLiteral("CARRERA: ") + QString::number(b.datos.carrera));
    t.linea(lineaCaballo(b));
    t.lineaSimple(montoJugado(b));
    t.blanco();
    // Multiplied again from the units and the unit value kept with the sale, the same product the
    // sale stored as its money: 4 units at 2.5 give 10. Today's configuration must not be used
    // here, or a changed unit value would alter the amount.
    t.linea(QStringLiteral("MONTO EN BSF: ")
            + regional::texto(b.datos.unidades * b.datos.config.valorGanador));
    t.blanco();
    t.linea(QStringLiteral("            MUCHA SUERTE!!!!!!!!      "));
    // The number of days is only printed here; this builder computes no expiry date.
    t.lineaSimple(QStringLiteral("BOLETO CADUCA A LOS ") + QString::number(p.duracionboletos)
                  + QStringLiteral(" Dias"));
    t.blanco();
    t.blanco();
    t.linea(Asteriscos);
    t.blanco(4);
    t.avance();
    t.corte();
    return t;
}

ImpresoGrafico ticketAutorizadoGrafico(const BoletoVendido &b, const PapelVenta &p)
{
    ImpresoGrafico g;
    g.linea(Raya);
    g.linea(QStringLiteral("  VENTA GANADORES"));
    g.linea(Raya);
    g.linea(QStringLiteral("CENTRO HIPICO ") + p.ch);
    g.linea(QStringLiteral("TAQUILLA: ") + p.nombre);
    g.linea(QStringLiteral("FECHA: ") + fechaPapel(b));
    g.linea(QStringLiteral(" HORA: ") + regional::hora(b.hora));
    g.linea(QStringLiteral("HIPODROMO: ") + p.hipodromo);
    g.linea(QStringLiteral("CARRERA: ") + QString::number(b.datos.carrera));
    g.linea(montoJugado(b));
    g.linea(lineaCaballo(b));
    g.linea(QStringLiteral("BOLETO: ") + b.codigo);
    g.linea(Raya);
    g.linea(QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(b.datos.dinero));
    g.linea(Raya);
    g.linea(QStringLiteral("."));
    g.linea(QStringLiteral("."));
    // Unlike on the ordinary graphical ticket, the barcode does not depend on the codbarras
    // setting.
    g.codigoBarras(QStringLiteral("128"), b.codigo, 15, 900, 1000, 3400);
    g.tamano(p.tamletra);
    g.linea(QStringLiteral("."));
    g.linea(QStringLiteral("."));
    return g;
}

} // namespace ganadores
