/*
 * Turns the text of a board's price, pot and pool boxes into exact decimal amounts, and works out
 * pools, totals and automatic prices from them. Text enters through montoCelda or montoPozo; a sum
 * gives up at a box that cannot be read and hands back nothing, so callers show no partial figure.
 * pozoDeVenta then applies commission, rounding and deduction. These are free functions with no
 * changing shared state, so they need no order of calls.
 */
#include "subasta/reglas_remate.h"

#include "core/lectura_numeros.h"
#include "plataforma/regional.h"

#include <QRegularExpression>

#include <algorithm>

namespace subasta {

namespace {

// The product of two 64-bit scaled amounts can pass 64 bits, so the exact commission is held in
// 128 until it is rounded.
__extension__ typedef __int128 Entero128;

// The leading number of a text read with a point as decimal separator.
Decimal numeroInicial(const QString &texto)
{
    // Every part is optional, so any text matches and the captures stay empty when no number leads
    // it. "12.34567" gives 12 and "3456": digits past the fourth decimal are cut, not rounded.
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = re.match(texto);
    const QString entero = m.captured(2);
    QString fraccion = m.captured(3).left(Decimal::Escala);
    if (entero.isEmpty() && fraccion.isEmpty())
        return {};
    fraccion = fraccion.leftJustified(Decimal::Escala, u'0');
    // The amounts hold 14 whole digits at most; a longer number counts as the largest.
    const QString digitos = (entero.size() > 14 ? QStringLiteral("99999999999999") : entero)
                            + fraccion;
    const qint64 escalado = digitos.toLongLong();
    return Decimal::desdeEscalado(m.captured(1) == QLatin1String("-") ? -escalado : escalado);
}

// Sum of the amounts of the boxes; nothing when one cannot be read.
std::optional<Decimal> sumar(const std::vector<QString> &textos)
{
    Decimal suma;
    for (const QString &t : textos) {
        const std::optional<Decimal> v = montoCelda(t);
        if (!v)
            return std::nullopt;
        suma += *v;
    }
    return suma;
}

// The commission of a price sum, exactly: porcentaje * suma / 100 scaled by 10^10.
Entero128 comisionExacta(Decimal suma, Decimal porcentaje)
{
    return Entero128(suma.escalado()) * porcentaje.escalado();
}

constexpr qint64 EscalaComision = 10000000000LL; // 10^10: 10^4 * 10^4 * 100

// Splits a scaled amount into whole part and remainder, then judges the remainder by its digits as
// text. `escala` must be 10 to the power `cifras`. With trailing zeros cut, 12.40 leaves the
// single digit 4 and stays 12, while 12.41 leaves 41 and gives 13.
Decimal redondearExacto(Entero128 escalado, qint64 escala, int cifras)
{
    const Entero128 entero = escalado / escala;
    const Entero128 resto = escalado % escala;
    qint64 total = qint64(entero);
    if (resto != 0) {
        // The digits after the separator, without trailing zeros, read as one number.
        QString fraccion = QString::number(qint64(resto < 0 ? -resto : resto))
                               .rightJustified(cifras, u'0');
        while (fraccion.endsWith(u'0'))
            fraccion.chop(1);
        static const QRegularExpression menorQueCinco(QStringLiteral("^0*[0-4]$"));
        if (!menorQueCinco.match(fraccion).hasMatch())
            total += 1;
    }
    return Decimal(total);
}

// For 250 at 25 percent the product 2500000 * 250000 over 10^10 is 62 with the digit 5 left, so
// 63. Working from the exact product keeps digits past the fourth decimal, which can decide the
// step: 12.40001 goes up to 13, 12.4 does not.
Decimal comisionRedondeada(Decimal suma, Decimal porcentaje)
{
    return redondearExacto(comisionExacta(suma, porcentaje), EscalaComision, 10);
}

Decimal comisionSimple(Decimal suma, Decimal porcentaje)
{
    return suma * porcentaje / Decimal(100);
}

} // namespace

std::optional<Decimal> montoCelda(const QString &texto)
{
    // A leading number of 0 or below is the answer by itself, so such text is not refused whatever
    // follows the number.
    const Decimal inicial = numeroInicial(texto);
    if (inicial > Decimal())
        return regional::leerMonto(texto);
    return inicial;
}

bool montoGuardable(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return true;
    // 18 digits at most: 14 whole and 4 decimals, and nothing the amounts cannot hold.
    if (std::count_if(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }) > 18)
        return false;
    // The digit count has to come before this range test: numeroInicial caps a long whole part, so
    // a minus sign and twenty digits would read as -99999999999999 and pass.
    static const Decimal maximo = Decimal::desdeEscalado(999999999999999999LL);
    const std::optional<Decimal> v = montoCelda(texto);
    return v && *v <= maximo && *v >= Decimal() - maximo;
}

Decimal redondearComision(Decimal monto)
{
    return redondearExacto(monto.escalado(), Decimal::Factor, Decimal::Escala);
}

QString textoFigura(Decimal valor, FormatoTotal formato, int mascara)
{
    switch (formato) {
    case FormatoTotal::Dolares:
        return regional::dolares(valor);
    case FormatoTotal::Plano:
        return regional::texto(valor);
    case FormatoTotal::Mascara:
        break;
    }
    return regional::montoSegunMascara(valor, mascara);
}

std::optional<Decimal> montoPozo(const QString &texto)
{
    if (const std::optional<Decimal> v = regional::leerDolares(texto))
        return v;
    return montoCelda(texto);
}

std::optional<QString> pozoTanda(const std::vector<QString> &precios, const ReglaPozo &regla)
{
    const std::optional<Decimal> suma = sumar(precios);
    if (!suma)
        return std::nullopt;
    return regional::texto(pozoDeVenta(*suma, regla));
}

// The two roundings can differ by one. For sales of 250, 25 percent and a deduction of 10,
// rounding the commission gives 250 - 63 - 10 = 177, while rounding the net takes 187.5 to 188 and
// gives 178. The deduction comes after the rounding in both, and `redondearNeto` has no effect
// unless `redondear` is set.
Decimal pozoDeVenta(const Decimal &venta, const ReglaPozo &regla)
{
    if (regla.redondear && regla.redondearNeto) {
        const Decimal pozo =
            redondearComision(venta - comisionSimple(venta, regla.porcentaje)) - regla.deduccion;
        return pozo < Decimal() ? Decimal() : pozo;
    }
    const Decimal comision = regla.redondear ? comisionRedondeada(venta, regla.porcentaje)
                                             : comisionSimple(venta, regla.porcentaje);
    const Decimal pozo = venta - comision - regla.deduccion;
    return pozo < Decimal() ? Decimal() : pozo;
}

std::optional<Decimal> sumaMontos(const std::vector<QString> &textos)
{
    return sumar(textos);
}

// An unreadable pot gives nothing even when there are no pools; with pools, the test inside the
// loop keeps the addition from touching an empty total.
std::optional<Decimal> totalDeCajas(const QString &pote, const QStringList &pozos)
{
    std::optional<Decimal> total = montoCelda(pote);
    for (const QString &p : pozos) {
        const std::optional<Decimal> v = montoPozo(p);
        if (!total || !v)
            return std::nullopt;
        *total += *v;
    }
    return total;
}

std::optional<QString> totalAPagar(const QString &pote, const QStringList &pozos, int mascara,
                                   FormatoTotal formato)
{
    const std::optional<Decimal> total = totalDeCajas(pote, pozos);
    if (!total)
        return std::nullopt;
    return textoFigura(*total, formato, mascara);
}

Decimal mitadAutomatica(Decimal precio)
{
    // Rounded to a whole number, halves to the even one.
    Decimal h = precio / Decimal(2);
    // Parity is taken from the rounded price but the half from the price as given: 14.5 rounds to
    // 14 and gives 7.25. Comparing with 0 instead of 1 also catches odd negative prices, whose
    // remainder is -1.
    if (lectura::enteroMitadPar(precio).parteEntera() % 2 != 0)
        h += Decimal::desdeEscalado(Decimal::Factor / 2);
    return h;
}

bool esMarcaCasa(const QString &comprador, const QStringList &marcas)
{
    return marcas.contains(comprador);
}

} // namespace subasta
