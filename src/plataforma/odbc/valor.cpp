/*
 * Converts a stored value, held as one alternative of a variant, into the type a caller asks for.
 * The conversions branch on tipo(), take a matching alternative as it is and go through aTexto()
 * to read text. Combinations with no conversion give zero or an invalid value instead of an error.
 */
#include "valor.h"

#include <cmath>

namespace odbc {

QString Valor::aTexto() const
{
    // tipo() is the variant's index, so the order of Tipo must match the order of the
    // alternatives; otherwise std::get throws here.
    switch (tipo()) {
    case Tipo::Nulo:
        return {};
    case Tipo::Entero:
        return QString::number(std::get<qint64>(m_v));
    case Tipo::Decimal:
        return std::get<::Decimal>(m_v).aTexto();
    case Tipo::Doble:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3.
        return QString::number(std::get<double>(m_v), 'g', 15);
    case Tipo::Texto:
        return std::get<QString>(m_v);
    case Tipo::Fecha: {
        const QDate d = std::get<QDate>(m_v);
        return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("0000-00-00");
    }
    case Tipo::Hora:
        return std::get<QTime>(m_v).toString(QStringLiteral("HH:mm:ss"));
    case Tipo::FechaHora: {
        const QDateTime t = std::get<QDateTime>(m_v);
        return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : QStringLiteral("0000-00-00 00:00:00");
    }
    case Tipo::Binario:
        // Latin-1 maps each byte to one character, so no byte is lost or merged.
        return QString::fromLatin1(std::get<QByteArray>(m_v));
    }
    return {};
}

qint64 Valor::aEntero() const
{
    switch (tipo()) {
    case Tipo::Entero:
        return std::get<qint64>(m_v);
    case Tipo::Decimal:
        return std::get<::Decimal>(m_v).redondeado(0).parteEntera();
    case Tipo::Doble:
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(std::get<double>(m_v));
    case Tipo::Texto:
    case Tipo::Binario: {
        const auto d = ::Decimal::desdeTexto(aTexto());
        return d ? d->redondeado(0).parteEntera() : 0;
    }
    default:
        return 0;
    }
}

::Decimal Valor::aDecimal() const
{
    switch (tipo()) {
    case Tipo::Entero:
        return ::Decimal(std::get<qint64>(m_v));
    case Tipo::Decimal:
        return std::get<::Decimal>(m_v);
    case Tipo::Doble:
        return ::Decimal::desdeDouble(std::get<double>(m_v));
    case Tipo::Texto:
    case Tipo::Binario:
        return ::Decimal::desdeTexto(aTexto()).value_or(::Decimal());
    default:
        return {};
    }
}

double Valor::aDoble() const
{
    switch (tipo()) {
    case Tipo::Entero:
        return double(std::get<qint64>(m_v));
    case Tipo::Decimal:
        return std::get<::Decimal>(m_v).aDouble();
    case Tipo::Doble:
        return std::get<double>(m_v);
    case Tipo::Texto:
    case Tipo::Binario:
        // A decimal comma is accepted too: " 2,5 " is read as 2.5. Unreadable text gives 0.
        return aTexto().trimmed().replace(u',', u'.').toDouble();
    default:
        return 0;
    }
}

QDate Valor::aFecha() const
{
    switch (tipo()) {
    case Tipo::Fecha:
        return std::get<QDate>(m_v);
    case Tipo::FechaHora:
        return std::get<QDateTime>(m_v).date();
    case Tipo::Texto:
        // The first ten characters are the date part, so "2024-05-01 10:20:30" also works;
        // "0000-00-00" gives an invalid date.
        return QDate::fromString(aTexto().left(10), Qt::ISODate);
    default:
        return {};
    }
}

QTime Valor::aHora() const
{
    switch (tipo()) {
    case Tipo::Hora:
        return std::get<QTime>(m_v);
    case Tipo::FechaHora:
        return std::get<QDateTime>(m_v).time();
    case Tipo::Texto:
        return QTime::fromString(aTexto(), QStringLiteral("H:mm:ss"));
    default:
        return {};
    }
}

QDateTime Valor::aFechaHora() const
{
    switch (tipo()) {
    case Tipo::FechaHora:
        return std::get<QDateTime>(m_v);
    case Tipo::Fecha:
        // A plain date becomes its midnight; the zero date stays invalid.
        return QDateTime(std::get<QDate>(m_v), QTime(0, 0));
    case Tipo::Texto:
        // Cutting at 19 characters drops fractions of a second, which the format would refuse.
        return QDateTime::fromString(aTexto().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return {};
    }
}

QByteArray Valor::aBinario() const
{
    if (tipo() == Tipo::Binario)
        return std::get<QByteArray>(m_v);
    return aTexto().toUtf8();
}

} // namespace odbc
