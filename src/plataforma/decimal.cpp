#include "decimal.h"

#include <cmath>
#include <stdexcept>

namespace {

// GCC and Clang give a 128-bit integer for the intermediate products.
__extension__ typedef __int128 Entero128;

// Divides rounding half away from zero.
qint64 dividirRedondeando(Entero128 n, Entero128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Entero128 q = n / d;
    Entero128 r = n % d;
    if (r < 0)
        r = -r;
    if (r * 2 >= d)
        q += (n < 0 ? -1 : 1);
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw std::overflow_error("Decimal fuera de rango");
    return qint64(q);
}

constexpr qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Decimal> Decimal::desdeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negativo = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negativo = t[0] == u'-';
        ++i;
    }
    Entero128 entero = 0;
    Entero128 fraccion = 0;
    int digitosFraccion = 0;
    bool hayDigitos = false;
    bool enFraccion = false;
    int primerDescartado = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (enFraccion)
                return std::nullopt;
            enFraccion = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        hayDigitos = true;
        const int d = c.unicode() - '0';
        if (!enFraccion) {
            entero = entero * 10 + d;
            if (entero > std::numeric_limits<qint64>::max() / Factor)
                return std::nullopt;
        } else if (digitosFraccion < Escala) {
            fraccion = fraccion * 10 + d;
            ++digitosFraccion;
        } else if (primerDescartado < 0) {
            primerDescartado = d;
        }
    }
    if (!hayDigitos)
        return std::nullopt;
    while (digitosFraccion < Escala) {
        fraccion *= 10;
        ++digitosFraccion;
    }
    Entero128 v = entero * Factor + fraccion;
    if (primerDescartado >= 5)
        v += 1;
    return desdeEscalado(qint64(negativo ? -v : v));
}

Decimal Decimal::desdeDouble(double valor)
{
    const double e = std::round(valor * Factor);
    if (!std::isfinite(e) || std::fabs(e) > 9.2e18)
        throw std::overflow_error("Decimal fuera de rango");
    return desdeEscalado(qint64(e));
}

QString Decimal::aTexto() const
{
    QString s = aTextoFijo(Escala);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString Decimal::aTextoFijo(int decimales) const
{
    decimales = qBound(0, decimales, Escala);
    const qint64 r = redondeado(decimales).m_valor;
    const bool negativo = r < 0;
    const quint64 abs = negativo ? quint64(-(r + 1)) + 1 : quint64(r);
    const quint64 entero = abs / Factor;
    const quint64 frac = (abs % Factor) / potencia10(Escala - decimales);
    QString s = (negativo && abs != 0 ? QStringLiteral("-") : QString()) + QString::number(entero);
    if (decimales > 0)
        s += u'.' + QStringLiteral("%1").arg(frac, decimales, 10, QLatin1Char('0'));
    return s;
}

Decimal Decimal::redondeado(int decimales) const
{
    decimales = qBound(0, decimales, Escala);
    const qint64 paso = potencia10(Escala - decimales);
    return desdeEscalado(dividirRedondeando(m_valor, paso) * paso);
}

Decimal Decimal::producto(Decimal a, Decimal b, int decimales)
{
    decimales = qBound(0, decimales, Escala);
    const qint64 paso = potencia10(Escala - decimales);
    return desdeEscalado(
        dividirRedondeando(Entero128(a.m_valor) * b.m_valor, Entero128(Factor) * paso) * paso);
}

std::optional<Decimal> Decimal::productoExacto(Decimal a, Decimal b)
{
    const Entero128 p = Entero128(a.m_valor) * b.m_valor;
    if (p % Factor != 0)
        return std::nullopt;
    return producto(a, b, Escala);
}

Decimal operator*(Decimal a, Decimal b)
{
    return Decimal::desdeEscalado(
        dividirRedondeando(Entero128(a.m_valor) * b.m_valor, Decimal::Factor));
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b.m_valor == 0)
        throw std::domain_error("División entre cero");
    return Decimal::desdeEscalado(
        dividirRedondeando(Entero128(a.m_valor) * Decimal::Factor, b.m_valor));
}
