/*
 * Turns database values into the text a report prints and tells which values count as nothing.
 * formatear first settles nulls, then reads the value as the number, date or time its format asks
 * for and passes it to the regional functions. When that reading fails it falls back to the
 * value's own text, so bad data shows on paper instead of stopping the report.
 */
#include "formato.h"

#include "plataforma/regional.h"

namespace reportes {
namespace {

using Tipo = odbc::Valor::Tipo;

bool esNumero(const odbc::Valor &v)
{
    return v.tipo() == Tipo::Entero || v.tipo() == Tipo::Decimal || v.tipo() == Tipo::Doble;
}

// The value as an exact number, or nothing when it is not one.
std::optional<Decimal> numeroDe(const odbc::Valor &v)
{
    if (esNumero(v))
        return v.aDecimal();
    // Amounts may be stored as text, so a text is tried as a number once its outer spaces are
    // removed.
    if (v.tipo() == Tipo::Texto)
        return Decimal::desdeTexto(v.aTexto().trimmed());
    return std::nullopt;
}

QDate fechaDe(const odbc::Valor &v)
{
    if (v.tipo() == Tipo::Fecha || v.tipo() == Tipo::FechaHora)
        return v.aFecha();
    const QString t = v.aTexto().trimmed();
    // The forms are tried in order and the first valid one wins. In the last two the day comes
    // first, so 03/04 at the start means day 3 of month 4.
    for (const char *forma : {"yyyy-MM-dd", "dd-MM-yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(forma));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

QString formatear(const odbc::Valor &valor, Formato formato, int decimales, int mascara)
{
    if (valor.esNulo())
        return {};
    switch (formato) {
    case Formato::Texto:
        if (valor.tipo() == Tipo::Fecha && !valor.aFecha().isValid())
            return {};
        // Numbers go through the regional text so that they follow the regional marks even in a
        // plain text column.
        if (esNumero(valor))
            return regional::texto(valor.aDecimal());
        return valor.aTexto();
    case Formato::Entero:
    case Formato::Numero:
    case Formato::Moneda:
    case Formato::Dolares:
    case Formato::Monto: {
        const std::optional<Decimal> n = numeroDe(valor);
        if (!n)
            return valor.aTexto();
        switch (formato) {
        case Formato::Entero:
            // A value with decimals in a whole-number column, such as 12.5, keeps them instead of
            // being cut to 12.
            return n->esEntero() ? QString::number(n->parteEntera()) : regional::texto(*n);
        case Formato::Numero:
            return decimales >= 0 ? regional::numero(*n, decimales) : regional::texto(*n);
        case Formato::Moneda:
            return regional::moneda(*n);
        case Formato::Dolares:
            return regional::dolares(*n);
        default:
            return regional::montoSegunMascara(*n, mascara);
        }
    }
    case Formato::Fecha: {
        if (valor.tipo() == Tipo::Fecha && !valor.aFecha().isValid())
            return {}; // the zero date
        const QDate d = fechaDe(valor);
        return d.isValid() ? regional::fechaCorta(d) : valor.aTexto();
    }
    case Formato::Hora: {
        QTime t;
        if (valor.tipo() == Tipo::Hora || valor.tipo() == Tipo::FechaHora)
            t = valor.aHora();
        else
            t = QTime::fromString(valor.aTexto().trimmed(), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? regional::hora(t) : valor.aTexto();
    }
    }
    return valor.aTexto();
}

bool esVacioOCero(const odbc::Valor &valor)
{
    switch (valor.tipo()) {
    case Tipo::Nulo:
        return true;
    case Tipo::Entero:
    case Tipo::Decimal:
    case Tipo::Doble:
        return valor.aDecimal().esCero();
    case Tipo::Fecha:
        return !valor.aFecha().isValid();
    case Tipo::Texto: {
        const QString t = valor.aTexto().trimmed();
        if (t.isEmpty())
            return true;
        // A text such as "0.00" counts as zero if it reads as a number; other words make the value
        // count as present.
        const std::optional<Decimal> n = Decimal::desdeTexto(t);
        return n && n->esCero();
    }
    default:
        return valor.aTexto().isEmpty();
    }
}

} // namespace reportes
