#include "calculos.h"

#include "plataforma/decimal.h"
#include "plataforma/regional.h"
#include "plataforma/texto1252.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;

bool esDigito(int tecla)
{
    return tecla >= '0' && tecla <= '9';
}

int filtrarDigitos(int tecla, const char *otros)
{
    if (tecla == Backspace || tecla == Enter || esDigito(tecla))
        return tecla;
    for (const char *c = otros; *c; ++c) {
        if (tecla == *c)
            return tecla;
    }
    return 0;
}

// Code of the upper-case form of a character; the same code when it has none in the page.
int mayuscula(int tecla)
{
    if (tecla < 0 || tecla > 255)
        return tecla;
    const QChar c = texto1252::caracter(tecla);
    const QString mayus = QString(c).toUpper();
    if (mayus.size() != 1)
        return tecla;
    const int codigo = texto1252::codigo(mayus.at(0));
    return codigo < 0 ? tecla : codigo;
}

// The whole part read as a 16-bit integer.
int enteroCorto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    double valor = 0;
    if (entero.match(t).hasMatch()) {
        valor = t.toDouble();
    } else {
        // An exponent form ("1E+20") from the plain conversion of a large number.
        bool ok = false;
        valor = t.toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("Redondear: el número no es válido");
        valor = std::nearbyint(valor);
    }
    if (valor < -32768 || valor > 32767)
        throw std::overflow_error("Redondear: desbordamiento");
    return int(valor);
}

} // namespace

int Solo_Numeros(int tecla)
{
    return filtrarDigitos(tecla, "");
}

int Solo_NumerosSigno(int tecla)
{
    return filtrarDigitos(tecla, ",-");
}

int Solo_NumerosComa(int tecla)
{
    return filtrarDigitos(tecla, ",");
}

int Mayusculas(int tecla)
{
    return mayuscula(tecla);
}

int Solo_Letras(int tecla)
{
    const bool pasa = (tecla >= 0 && tecla <= 32) || esDigito(tecla)
                      || (tecla >= 65 && tecla <= 90) || (tecla >= 96 && tecla <= 122)
                      || tecla == 164 || tecla == 165 || tecla == 255;
    return pasa ? mayuscula(tecla) : 0;
}

int Solo_LetrasNombre(int tecla)
{
    // Windows-1252 codes of á é í ó ú ü ñ and of their capitals.
    static constexpr int Acentuadas[] = {225, 233, 237, 243, 250, 252, 241,
                                         193, 201, 205, 211, 218, 220, 209};
    if (std::find(std::begin(Acentuadas), std::end(Acentuadas), tecla) != std::end(Acentuadas))
        return mayuscula(tecla);
    return Solo_Letras(tecla);
}

QString Redondear(const QString &numero)
{
    QString entero;
    QString fraccion;
    bool enFraccion = false;
    for (const QChar c : numero) {
        if (c == u'.' || c == u',') {
            enFraccion = true;
        } else if (enFraccion) {
            fraccion += c;
        } else {
            entero += c;
        }
    }

    int w = enteroCorto(entero);
    // The fraction digits read together as one number: "05" is 5, "4999" is 4999. It is 5 or
    // more when, without its leading zeros, it has several digits or one digit from 5 up.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    const QString f = fraccion.trimmed();
    if (!digitos.match(f).hasMatch())
        throw std::invalid_argument("Redondear: el número no es válido");
    qsizetype i = 0;
    while (i < f.size() && f[i] == u'0')
        ++i;
    const qsizetype largo = f.size() - i;
    if (largo > 1 || (largo == 1 && f[i] >= u'5')) {
        if (w == 32767)
            throw std::overflow_error("Redondear: desbordamiento");
        ++w;
    }
    return QString::number(w);
}

QString Redondear(double numero)
{
    QString texto = regional::texto(numero);
    const qsizetype e = texto.indexOf(u'E');
    if (e >= 0 && std::fabs(numero) < 1) {
        // A tiny amount comes in exponent form ("1,5E-05"); take its digits in full
        // ("0,000015") so that the rule reads them as the fraction they are.
        const int exponente = texto.mid(e + 1).toInt();
        QString digitos = texto.left(e);
        const bool negativo = digitos.startsWith(u'-');
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        texto = QString(negativo ? QStringLiteral("-0") : QStringLiteral("0"))
                + regional::formato().decimal + QString(-exponente - 1, u'0') + digitos;
    }
    return Redondear(texto);
}

Decimal redondearDigitos(const Decimal &valor)
{
    const QString texto = valor.aTexto();
    const qsizetype punto = texto.indexOf(u'.');
    Decimal entero(valor.parteEntera());
    if (punto < 0)
        return entero;
    qsizetype i = punto + 1;
    while (i < texto.size() && texto[i] == u'0')
        ++i;
    const qsizetype largo = texto.size() - i;
    if (largo > 1 || (largo == 1 && texto[i] >= u'5'))
        entero += Decimal(1);
    return entero;
}
