#pragma once

#include "plataforma/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace odbc {

// One value of a field or a statement parameter. Dates keep the server's zero date
// ('0000-00-00') as a date that is not valid but is not null either.
class Valor
{
public:
    enum class Tipo { Nulo, Entero, Decimal, Doble, Texto, Fecha, Hora, FechaHora, Binario };

    Valor() = default;
    Valor(int v) : m_v(qint64(v)) {}
    Valor(qint64 v) : m_v(v) {}
    Valor(::Decimal v) : m_v(v) {}
    Valor(double v) : m_v(v) {}
    Valor(const QString &v) : m_v(v) {}
    Valor(const char *v) : m_v(QString::fromUtf8(v)) {}
    Valor(QDate v) : m_v(v) {}
    Valor(QTime v) : m_v(v) {}
    Valor(const QDateTime &v) : m_v(v) {}
    Valor(const QByteArray &v) : m_v(v) {}

    static Valor nulo() { return {}; }
    static Valor fechaCero() { return Valor(QDate()); }

    Tipo tipo() const { return Tipo(m_v.index()); }
    bool esNulo() const { return tipo() == Tipo::Nulo; }

    // Text form: numbers with a point and no grouping, dates 'YYYY-MM-DD', times 'hh:mm:ss',
    // the zero date '0000-00-00', null as an empty text.
    QString aTexto() const;
    // Conversions that read text as well; what cannot be read gives 0 / an invalid value.
    qint64 aEntero() const;
    ::Decimal aDecimal() const;
    double aDoble() const;
    QDate aFecha() const;
    QTime aHora() const;
    QDateTime aFechaHora() const;
    QByteArray aBinario() const;

    friend bool operator==(const Valor &a, const Valor &b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, qint64, ::Decimal, double, QString, QDate, QTime, QDateTime,
                 QByteArray>
        m_v;
};

} // namespace odbc
