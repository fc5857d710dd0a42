/*
 * Turns typed text into a Decimal and says why a value cannot be kept. Two readers do the work:
 * numeroInicialLeido takes the number a text starts with and ignores the rest, while
 * lecturaRegional takes the whole text by the regional marks or nothing. reglaA and reglaB use the
 * sign of the first reading to decide whether the second one counts. revisar checks a value
 * against a Medida, rechazoDeTexto classes a refused text, and textoRechazo words the outcome of
 * either.
 */
#include "core/lectura_numeros.h"

#include "plataforma/regional.h"

#include <algorithm>
#include <limits>

namespace lectura {
namespace {

bool esBlanco(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits of a plain number "[sign]digits[.digits]" (a point, at least one digit).
std::optional<Decimal> numeroPlano(const QString &t)
{
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool digitos = false;
    bool punto = false;
    for (; i < t.size(); ++i) {
        if (esDigito(t[i])) {
            digitos = true;
        } else if (t[i] == u'.' && !punto) {
            punto = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digitos)
        return std::nullopt;
    return Decimal::desdeTexto(t);
}

} // namespace

// 0 also stands for digits that Decimal cannot take; numeroInicialLeido keeps the two apart.
Decimal numeroInicial(const QString &texto)
{
    return numeroInicialLeido(texto).value_or(Decimal());
}

// Blanks are skipped wherever they stand, and the first other character that does not fit ends the
// number: " 1 234,5" gives 1234, "12-3" gives 12. A text without digits gives 0; nothing comes
// back only when Decimal::desdeTexto refuses the digits taken.
std::optional<Decimal> numeroInicialLeido(const QString &texto)
{
    QString tomado;
    bool signo = false;
    bool punto = false;
    bool digitos = false;
    for (const QChar c : texto) {
        if (esBlanco(c))
            continue;
        if ((c == u'-' || c == u'+') && !signo && !punto && !digitos) {
            signo = true;
            tomado += c;
        } else if (c == u'.' && !punto) {
            punto = true;
            tomado += c;
        } else if (esDigito(c)) {
            digitos = true;
            tomado += c;
        } else {
            break;
        }
    }
    if (!digitos)
        return Decimal();
    return Decimal::desdeTexto(tomado);
}

Medida Medida::decimal(bool negativos)
{
    return {Decimal::desdeEscalado(999999999999999999), negativos, 4};
}

Medida Medida::entero(bool negativos)
{
    return {Decimal(qint64(std::numeric_limits<qint32>::max())), negativos, 0};
}

Medida Medida::dinero()
{
    Medida m = decimal(false);
    m.decimales = 2;
    return m;
}

// The first test that fails decides, so -0.5 against Medida::entero(false) is Negativo and not
// Decimales. The limit works on both sides: with Medida::entero(true) the lowest value accepted is
// -2147483647.
Rechazo revisar(Decimal valor, const Medida &medida)
{
    if (valor > medida.maximo || valor < -medida.maximo)
        return Rechazo::Grande;
    if (valor < Decimal() && !medida.negativos)
        return Rechazo::Negativo;
    if (valor.redondeado(medida.decimales) != valor)
        return Rechazo::Decimales;
    if (valor.esCero() && !medida.cero)
        return Rechazo::Cero;
    return Rechazo::Ninguno;
}

// For texts a reader has already refused: it never answers Ninguno, and even "12" would come out
// as NoEsNumero. Grande needs digits that Decimal::desdeTexto cannot take.
Rechazo rechazoDeTexto(const QString &texto)
{
    // The whole digits the text starts with, a sign and grouping marks aside.
    const regional::Formato &f = regional::formato();
    QString digitos;
    const QString t = texto.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (esDigito(c))
            digitos += c;
        else if (c == f.grupo || c == u'.' || (digitos.isEmpty() && (c == u'-' || c == u'+')))
            continue;
        else
            break;
    }
    return !digitos.isEmpty() && !Decimal::desdeTexto(digitos) ? Rechazo::Grande
                                                                : Rechazo::NoEsNumero;
}

QString textoRechazo(Rechazo rechazo, const QString &etiqueta, const Medida &medida)
{
    const QString fin = QStringLiteral("; no se guardó ningún cambio.");
    switch (rechazo) {
    case Rechazo::Ninguno:
        return {};
    case Rechazo::NoEsNumero:
        return QStringLiteral("El valor de \"%1\" no es un número válido").arg(etiqueta) + fin;
    case Rechazo::Grande:
        return QStringLiteral("El valor de \"%1\" es demasiado grande: se pueden guardar hasta "
                              "%2")
                   .arg(etiqueta, regional::numero(Decimal(medida.maximo.parteEntera()), 0))
               + fin;
    case Rechazo::Negativo:
        return QStringLiteral("El valor de \"%1\" no puede ser negativo").arg(etiqueta) + fin;
    case Rechazo::Decimales:
        if (medida.decimales == 0)
            return QStringLiteral("El valor de \"%1\" debe ser un número entero").arg(etiqueta)
                   + fin;
        return QStringLiteral("El valor de \"%1\" admite a lo sumo %2 decimales")
                   .arg(etiqueta)
                   .arg(medida.decimales)
               + fin;
    case Rechazo::Cero:
        return QStringLiteral("El valor de \"%1\" debe ser mayor que 0").arg(etiqueta) + fin;
    }
    return {};
}

// Division truncates toward zero and the remainder keeps the sign of the number, hence one branch
// for each side. 2.5 goes to 2, 3.5 to 4, -2.5 to -2 and -3.5 to -4.
Decimal enteroMitadPar(Decimal numero)
{
    const qint64 e = numero.escalado();
    qint64 entero = e / Decimal::Factor;
    const qint64 resto = e % Decimal::Factor;
    const qint64 mitad = Decimal::Factor / 2;
    if (resto > mitad || (resto == mitad && entero % 2 != 0))
        ++entero;
    else if (resto < -mitad || (resto == -mitad && entero % 2 != 0))
        --entero;
    return Decimal(entero);
}

int enteroInicial(const QString &texto)
{
    // Beyond the range of a whole number the nearest end of it.
    const qint64 n = enteroMitadPar(numeroInicial(texto)).parteEntera();
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// With a decimal comma and a grouping point, "1.234,5" splits into 1.234 and 5, loses its point
// and reads 1234.5; "1.23,5" is refused for its two-digit group. ",5" reads 0.5 and "5," reads 5,
// but a sign or a comma alone is refused.
std::optional<Decimal> lecturaRegional(const QString &texto)
{
    const regional::Formato &f = regional::formato();
    QString t = texto.trimmed();
    QString signo;
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) {
        signo = t.left(1);
        t = t.mid(1);
    }
    const qsizetype posDecimal = t.indexOf(f.decimal);
    if (posDecimal >= 0 && t.indexOf(f.decimal, posDecimal + 1) >= 0)
        return std::nullopt;
    QString entero = posDecimal < 0 ? t : t.left(posDecimal);
    const QString fraccion = posDecimal < 0 ? QString() : t.mid(posDecimal + 1);
    for (const QChar c : fraccion) {
        if (!esDigito(c))
            return std::nullopt;
    }
    if (entero.contains(f.grupo)) {
        // Grouping marks stand between groups of three digits, the first group one to three.
        const QStringList grupos = entero.split(f.grupo);
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            const QString &g = grupos[i];
            if (g.isEmpty() || g.size() > 3 || (i > 0 && g.size() != 3))
                return std::nullopt;
        }
        entero.remove(f.grupo);
    }
    for (const QChar c : entero) {
        if (!esDigito(c))
            return std::nullopt;
    }
    if (entero.isEmpty() && fraccion.isEmpty())
        return std::nullopt;
    return Decimal::desdeTexto(signo + (entero.isEmpty() ? QStringLiteral("0") : entero)
                               + (fraccion.isEmpty() ? QString() : u'.' + fraccion));
}

// A negative start is returned as it is, without the regional reading. "abc" starts as 0 and is
// then refused by lecturaRegional, so a text with no number gives nothing.
std::optional<Decimal> reglaA(const QString &texto)
{
    const std::optional<Decimal> inicial = numeroInicialLeido(texto);
    if (!inicial)
        return std::nullopt;
    if (*inicial < Decimal())
        return inicial;
    return lecturaRegional(texto);
}

// Unlike in reglaA, a text without a number gives 0: lecturaRegional refuses "abc" and the 0 of
// numeroInicialLeido remains. "12abc" is refused, because a positive start needs the whole text to
// be valid.
std::optional<Decimal> reglaB(const QString &texto)
{
    const std::optional<Decimal> inicial = numeroInicialLeido(texto);
    if (!inicial)
        return std::nullopt;
    if (*inicial > Decimal())
        return lecturaRegional(texto);
    // A number that starts with 0 before its decimal comma ("0,5", ",5") is the number
    // typed, not the 0 before the comma: the box keeps it or refuses it, never reads 0.
    if (*inicial == Decimal()) {
        if (const std::optional<Decimal> regional = lecturaRegional(texto))
            return regional;
    }
    return inicial;
}

// The sign is judged on the text as typed, before commas become points. "12,5" starts as 12 and
// passes as 12.5; "1.234,5" would hold two points and is refused. A text that starts at 0 or below
// comes back with just its commas replaced, unless `cero` sends the 0 through numeroPlano as well.
std::optional<QString> textoRegla(const QString &texto, bool cero)
{
    const Decimal inicial = numeroInicial(texto);
    QString conPunto = texto;
    conPunto.replace(u',', u'.');
    if (inicial > Decimal() || (cero && inicial == Decimal())) {
        const std::optional<Decimal> v = numeroPlano(conPunto.trimmed());
        if (!v)
            return std::nullopt;
        return v->aTexto();
    }
    return conPunto;
}

std::optional<Decimal> numeroInicialConComa(const QString &texto)
{
    QString conPunto = texto;
    conPunto.replace(u',', u'.');
    return numeroInicialLeido(conPunto);
}

int codigoSiNo(const QString &texto)
{
    return texto == QStringLiteral("SI") ? 1 : 0;
}

QString textoSiNo(const odbc::Valor &valor)
{
    return valeEntero(valor, 1) ? QStringLiteral("SI") : QStringLiteral("NO");
}

int codigoFijo(const QString &texto)
{
    return texto == QStringLiteral("Fijo") ? 0 : 1;
}

QString textoFijo(const odbc::Valor &valor)
{
    return valeEntero(valor, 0) ? QStringLiteral("Fijo") : QStringLiteral("+ Casa");
}

bool valeEntero(const odbc::Valor &valor, int n)
{
    // Null is ruled out first, so it equals no number: textoSiNo shows NO for it and textoFijo
    // shows + Casa, not Fijo.
    return !valor.esNulo() && valor.aDecimal() == Decimal(n);
}

} // namespace lectura
