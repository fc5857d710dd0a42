/*
 * Lays out one payment receipt in two forms, raw and graphical, from the same payment data and
 * settings. The chained calls add the lines in the order they appear on paper, so moving a call
 * moves its line.
 */
#include "taquilla/recibo_cobro.h"

#include "core/impresion.h"
#include "plataforma/regional.h"

namespace taquilla {

ImpresoCrudo reciboCrudoTaquilla(const ReciboCobro &r, const FormatoRecibo &f)
{
    ImpresoCrudo p;
    p.titulo(f.titulo)
        .blanco(f.blancosTitulo)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(r.hora))
        .linea(QStringLiteral("BOLETO: ") + r.codigo);
    if (f.conTaquilla)
        p.lineaSimple(QStringLiteral("TAQUILLA ") + r.taquilla);
    p.blanco()
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .blanco()
        .linea(f.gracias)
        .blanco(3)
        .linea(f.cierre)
        .blanco(4);
    // The feed goes before the cut, after the closing blanks.
    if (f.cortar)
        p.avance().corte();
    return p;
}

// Of the settings this form uses just tituloPagina. It names the seller whatever conTaquilla says,
// and prints neither the time nor the thanks line.
ImpresoGrafico reciboGraficoTaquilla(const ReciboCobro &r, const FormatoRecibo &f)
{
    const QString raya(61, u'-');
    ImpresoGrafico p;
    p.linea(raya)
        .linea(f.tituloPagina)
        .linea(raya)
        .linea(QStringLiteral("CENTRO HIPICO ") + r.centro)
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("TAQUILLA: ") + r.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(r.fecha))
        .linea(QStringLiteral("BOLETO: ") + r.codigo)
        .linea(raya)
        .linea(QStringLiteral("MONTO COBRADO : ") + r.monto)
        .linea(raya);
    // Four lines with a lone period end the page, where the raw receipt ends in blank lines.
    for (int i = 0; i < 4; ++i)
        p.linea(QStringLiteral("."));
    return p;
}

} // namespace taquilla
