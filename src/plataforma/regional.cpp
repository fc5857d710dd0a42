/*
 * Turns numbers, amounts, dates and times into the installation's written form and reads typed
 * amounts and dates back. The formats live in one shared value, loaded from the settings on first
 * use and replaced by recargar or usar. Amounts are first written with a point and a fixed number
 * of decimals, then localizar puts in the separators and conSimbolo the currency symbol. The
 * reading functions go the other way, rebuilding a point form for Decimal. Text for statements and
 * the server skips the shared formats.
 */
#include "regional.h"

#include "plataforma/ajustes.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace regional {
namespace {

// Empty until the first call of formato(), recargar() or usar().
std::optional<Formato> g_formato;

Formato desdeAjustes()
{
    Ajustes &a = Ajustes::instancia();
    const QString locale = a.texto(QStringLiteral("regional/locale"));
    Formato f = formatoDeLocale(locale.isEmpty() ? QStringLiteral("es_VE") : locale);
    // Optional overrides; a missing or empty one keeps the default.
    const auto sobreescribir = [&a](const char *clave, QString &campo) {
        const QVariant v = a.valor(QString::fromLatin1(clave));
        if (v.isValid() && !v.toString().isEmpty())
            campo = v.toString();
    };
    sobreescribir("regional/moneda", f.moneda);
    sobreescribir("regional/fecha_corta", f.fechaCorta);
    sobreescribir("regional/hora", f.hora);
    return f;
}

// Puts the separators of a number written with an optional "-", digits and an optional
// "." plus decimals.
QString localizar(const QString &conPunto, QChar decimal, QChar grupo)
{
    QString s = conPunto;
    const bool negativo = s.startsWith(u'-');
    if (negativo)
        s.remove(0, 1);
    const qsizetype punto = s.indexOf(u'.');
    const QString entero = punto < 0 ? s : s.left(punto);
    const QString fraccion = punto < 0 ? QString() : s.mid(punto + 1);

    QString r;
    for (qsizetype i = 0; i < entero.size(); ++i) {
        // A mark goes in when the digits still to write are a multiple of three: in "1234567" that
        // is before the 2 and the 5, giving "1.234.567". The test on i avoids a leading mark in
        // "123".
        if (i > 0 && (entero.size() - i) % 3 == 0)
            r += grupo;
        r += entero[i];
    }
    if (!fraccion.isEmpty())
        r += decimal + fraccion;
    // A value that rounds to zero carries no sign.
    const bool cero = std::none_of(s.begin(), s.end(),
                                   [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (negativo && !cero ? QStringLiteral("-") : QString()) + r;
}

QString fijoConPunto(Decimal valor, int decimales)
{
    // A negative count means no decimals. Counts above Decimal::Escala are filled with zeros,
    // since the value holds no further digits.
    decimales = qMax(0, decimales);
    QString s = valor.aTextoFijo(qMin(decimales, Decimal::Escala));
    if (decimales > Decimal::Escala)
        s += QString(decimales - Decimal::Escala, u'0');
    return s;
}

QString conSimbolo(const QString &simbolo, const QString &numero)
{
    // The sign moves ahead of the symbol: "-5,00" with "$" becomes "-$5,00".
    if (numero.startsWith(u'-'))
        return u'-' + simbolo + numero.mid(1);
    return simbolo + numero;
}

} // namespace

// The reference points into the shared value, so a later recargar or usar changes what a holder of
// it sees.
const Formato &formato()
{
    if (!g_formato)
        g_formato = desdeAjustes();
    return *g_formato;
}

void recargar()
{
    g_formato = desdeAjustes();
}

void usar(const Formato &f)
{
    g_formato = f;
}

QLocale locale()
{
    return formato().idioma;
}

void usarEnControles()
{
    QLocale::setDefault(locale());
}

Formato formatoDeLocale(const QString &locale)
{
    const QLocale l(locale);
    Formato f;
    // QLocale gives the separators as texts; every locale we support uses one character.
    if (l.decimalPoint().size() == 1)
        f.decimal = l.decimalPoint().at(0);
    if (l.groupSeparator().size() == 1)
        f.grupo = l.groupSeparator().at(0);
    // Only the separators follow a locale that is not Spanish: "en_US" gives "." and "," but keeps
    // Spanish day and month names.
    if (l.language() == QLocale::Spanish)
        f.idioma = l;
    return f;
}

QString texto(double valor)
{
    // Negative zero also compares equal to 0, so it never shows as "-0".
    if (valor == 0)
        return QStringLiteral("0");
    QString s = QString::number(valor, 'g', 15);
    s.replace(u'e', u'E');
    s.replace(u'.', formato().decimal);
    return s;
}

QString texto(Decimal valor)
{
    return valor.aTexto().replace(u'.', formato().decimal);
}

QString numero(double valor, int decimales)
{
    // Through four exact decimals first, so that 2.675 (2.67499... in binary) shows 2.68.
    if (decimales <= Decimal::Escala && std::isfinite(valor) && std::fabs(valor) < 9e14)
        return numero(Decimal::desdeDouble(valor), decimales);
    // Reached by infinities, NaN, magnitudes from 9e14 up and requests for more decimals than
    // Decimal holds; here the binary value is rounded directly, with at most 15 decimals.
    const Formato &f = formato();
    return localizar(QString::number(valor, 'f', qBound(0, decimales, 15)), f.decimal, f.grupo);
}

QString numero(Decimal valor, int decimales)
{
    const Formato &f = formato();
    return localizar(fijoConPunto(valor, decimales), f.decimal, f.grupo);
}

QString moneda(Decimal valor)
{
    return conSimbolo(formato().moneda, numero(valor, 2));
}

QString dolares(Decimal valor)
{
    return conSimbolo(QStringLiteral("$"), numero(valor, 2));
}

std::optional<Decimal> leerDolares(const QString &texto)
{
    // The pattern is built on each call because the separators can change, and they are escaped
    // because a bare "." would match any character.
    const Formato &f = formato();
    const QString d = QRegularExpression::escape(QString(f.decimal));
    const QString g = QRegularExpression::escape(QString(f.grupo));
    // The grouping marks are required: with "." as the mark, "$1.217,50" matches but "$1217,50"
    // does not.
    const QRegularExpression forma(
        QStringLiteral("^\\s*(-?)\\$(\\d{1,3}(?:%1\\d{3})*)%2(\\d\\d)\\s*$").arg(g, d));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    QString entero = m.captured(2);
    entero.remove(f.grupo);
    // "-$1.217,50" is captured as "-", "1.217" and "50", and reaches Decimal as "-1217.50".
    return Decimal::desdeTexto(m.captured(1) + entero + u'.' + m.captured(3));
}

QString montoSegunMascara(Decimal valor, int mascara)
{
    return mascara == 1 ? dolares(valor) : moneda(valor);
}

QString sentencia(Decimal valor)
{
    return valor.aTexto();
}

QString sentencia(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    return QString::number(valor, 'g', 15);
}

QString fechaCorta(const QDate &fecha)
{
    // An invalid date gives an empty text, here and in the other date functions below.
    return fecha.toString(formato().fechaCorta);
}

QString hora(const QTime &hora)
{
    return hora.toString(formato().hora);
}

QString fechaServidor(const QDate &fecha)
{
    // The pattern is fixed so that no regional setting can alter what goes to the server.
    return fecha.toString(QStringLiteral("yyyy-MM-dd"));
}

QString fechaPapel(const QDate &fecha)
{
    return fecha.toString(QStringLiteral("dd-MM-yyyy"));
}

QDate leerFechaCorta(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), formato().fechaCorta);
}

std::optional<Decimal> leerMonto(const QString &texto)
{
    // At least one digit is required, so a lone "," or "-" is refused.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9.,]*[0-9][0-9.,]*)$"));
    static const QRegularExpression soloDigitos(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression agrupado(QStringLiteral("^[0-9]{1,3}([.,][0-9]{3})+$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString t = m.captured(2);

    // Which mark, if any, is the decimal separator.
    const qsizetype comas = t.count(u',');
    const qsizetype puntos = t.count(u'.');
    QChar decimal;
    // "1.234,50" takes the comma and "1,500.00" the point. A single mark is a decimal one even
    // before three digits, so "1.234" is a little over one, not a thousand. "1.234.567" has only
    // repeated marks, leaves decimal null and is read as a whole number.
    if (comas > 0 && puntos > 0)
        decimal = t.lastIndexOf(u',') > t.lastIndexOf(u'.') ? u',' : u'.';
    else if (comas == 1)
        decimal = u',';
    else if (puntos == 1)
        decimal = u'.';
    const qsizetype pos = decimal.isNull() ? -1 : t.lastIndexOf(decimal);
    QString entero = pos < 0 ? t : t.left(pos);
    const QString fraccion = pos < 0 ? QString() : t.mid(pos + 1);

    if (!soloDigitos.match(fraccion).hasMatch())
        return std::nullopt;
    // Marks still left must be proper grouping: "1,234,567.89" leaves "1,234,567" and passes,
    // while "12,34.5" leaves "12,34" and fails.
    if (!soloDigitos.match(entero).hasMatch()) {
        // Grouping: one kind of mark, other than the decimal one, every three digits.
        if (!agrupado.match(entero).hasMatch() || (entero.contains(u',') && entero.contains(u'.'))
            || (!decimal.isNull() && entero.contains(decimal))) {
            return std::nullopt;
        }
        entero.remove(u'.');
        entero.remove(u',');
    }
    // A missing side is completed: ",5" becomes "0.5" and "5," becomes "5".
    return Decimal::desdeTexto(m.captured(1) + (entero.isEmpty() ? QStringLiteral("0") : entero)
                               + (fraccion.isEmpty() ? QString() : u'.' + fraccion));
}

} // namespace regional
