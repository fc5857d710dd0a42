#include "encriptacion.h"

#include "plataforma/ajustes.h"
#include "plataforma/texto1252.h"

namespace {

// Position (from 0) of the key character that scrambles the text character at index i.
qsizetype posicionLlave(qsizetype i, qsizetype largoLlave)
{
    const qsizetype n = i + 1;
    return n <= largoLlave ? i : n % largoLlave;
}

// signo +1 scrambles, -1 unscrambles. The sum is taken modulo 256: for the texts and keys
// the system scrambles this is the same as a single correction by 256, and it keeps every
// code inside the page for any key.
QString aplicar(const QString &texto, const QString &llave, int sumando, int signo)
{
    if (llave.isEmpty())
        return texto;
    const QByteArray t = texto1252::codificar(texto);
    const QByteArray k = texto1252::codificar(llave);
    QByteArray r(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const int c = uchar(t[i]);
        const int d = uchar(k[posicionLlave(i, k.size())]) + sumando;
        r[i] = char(((c + signo * d) % 256 + 256) % 256);
    }
    return texto1252::decodificar(r);
}

} // namespace

QString Encriptar(const QString &texto, const QString &llave, int sumando)
{
    return aplicar(texto, llave, sumando, 1);
}

QString Desencriptar(const QString &texto, const QString &llave, int sumando)
{
    return aplicar(texto, llave, sumando, -1);
}

QString Encriptar(const QString &texto, const QString &llave)
{
    return Encriptar(texto, llave, Ajustes::instancia().sumandoEncriptacion());
}

QString Desencriptar(const QString &texto, const QString &llave)
{
    return Desencriptar(texto, llave, Ajustes::instancia().sumandoEncriptacion());
}
