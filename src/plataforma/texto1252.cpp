#include "texto1252.h"

#include <array>

namespace texto1252 {
namespace {

// 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int codigo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (alto[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QChar caracter(int c)
{
    c &= 0xFF;
    if (c >= 0x80 && c < 0xA0)
        return QChar(alto[c - 0x80]);
    return QChar(char16_t(c));
}

QByteArray codificar(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const int k = codigo(c);
        b.append(char(k < 0 ? '?' : k));
    }
    return b;
}

QString decodificar(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char b : bytes)
        s.append(caracter(uchar(b)));
    return s;
}

QString sinControles(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c.category() != QChar::Other_Control)
            r += c;
    }
    return r;
}

} // namespace texto1252
