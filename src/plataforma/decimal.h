#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

// Exact decimal number with four decimal places, held as a scaled 64-bit integer
// (about ±922 billion millions).
// Money, stakes and dividends use it; nothing that counts money goes through a double.
class Decimal
{
public:
    static constexpr int Escala = 4;
    static constexpr qint64 Factor = 10000;

    constexpr Decimal() = default;
    constexpr Decimal(int entero) : m_valor(qint64(entero) * Factor) {}
    constexpr Decimal(qint64 entero) : m_valor(entero * Factor) {}

    static constexpr Decimal desdeEscalado(qint64 escalado)
    {
        Decimal d;
        d.m_valor = escalado;
        return d;
    }
    // Cents (two decimals) as an integer.
    static constexpr Decimal desdeCentimos(qint64 centimos) { return desdeEscalado(centimos * 100); }

    // Parses "123", "-0.5", "1234.5678"; a comma is taken as the decimal point too.
    // Digits beyond the fourth decimal are rounded half away from zero.
    // Returns nothing for empty or malformed text.
    static std::optional<Decimal> desdeTexto(const QString &texto);
    // Rounds a binary floating value to four decimals (for values that arrive as doubles).
    static Decimal desdeDouble(double valor);

    qint64 escalado() const { return m_valor; }
    double aDouble() const { return double(m_valor) / Factor; }
    // Whole part, truncated toward zero.
    qint64 parteEntera() const { return m_valor / Factor; }
    bool esEntero() const { return m_valor % Factor == 0; }
    bool esCero() const { return m_valor == 0; }
    bool esNegativo() const { return m_valor < 0; }

    // Plain text with a point, no grouping, no trailing zeros: "2.5", "5", "-0.25".
    // The form used in statements and control keys.
    QString aTexto() const;
    // Fixed number of decimals (0..4), rounded half away from zero: "1234.50".
    QString aTextoFijo(int decimales) const;

    // Rounded half away from zero to the given decimals (0..4).
    Decimal redondeado(int decimales) const;

    Decimal operator-() const { return desdeEscalado(-m_valor); }
    Decimal &operator+=(Decimal o) { m_valor += o.m_valor; return *this; }
    Decimal &operator-=(Decimal o) { m_valor -= o.m_valor; return *this; }
    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    // Products and quotients are rounded half away from zero to four decimals.
    friend Decimal operator*(Decimal a, Decimal b);
    // The exact product (up to eight decimals) rounded once, half away from zero, to the given
    // decimals (0..4): 0.0625 × 7.4399 to cents is 0.46, where rounding to four decimals first
    // would give 0.47.
    static Decimal producto(Decimal a, Decimal b, int decimales);
    // The exact product, or nothing when it does not fit in four decimals.
    static std::optional<Decimal> productoExacto(Decimal a, Decimal b);
    // Throws std::domain_error on division by zero.
    friend Decimal operator/(Decimal a, Decimal b);

    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) = default;

private:
    qint64 m_valor = 0;
};
