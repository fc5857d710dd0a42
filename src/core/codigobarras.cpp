#include "codigobarras.h"

#include "plataforma/impresion/superficie.h"

#include <array>
#include <stdexcept>

namespace {

struct Entrada
{
    char caracter;
    const char *patron;
};

// Code 39: 9 elements, 1 narrow and 2 wide.
constexpr std::array<Entrada, 44> tabla39 = {{
    {'0', "111221211"}, {'1', "211211112"}, {'2', "112211112"}, {'3', "212211111"},
    {'4', "111221112"}, {'5', "211221111"}, {'6', "112221111"}, {'7', "111211212"},
    {'8', "211211211"}, {'9', "112211211"}, {'A', "211112112"}, {'B', "112112112"},
    {'C', "212112111"}, {'D', "111122112"}, {'E', "211122111"}, {'F', "112122111"},
    {'G', "111112212"}, {'H', "211112211"}, {'I', "112112211"}, {'J', "111122211"},
    {'K', "211111122"}, {'L', "112111122"}, {'M', "212111121"}, {'N', "111121122"},
    {'O', "211121121"}, {'P', "112121121"}, {'Q', "111111222"}, {'R', "211111221"},
    {'S', "112111221"}, {'T', "111121221"}, {'U', "221111112"}, {'V', "122111112"},
    {'W', "222111111"}, {'X', "121121112"}, {'Y', "221121111"}, {'Z', "122121111"},
    {'-', "121111212"}, {'.', "221111211"}, {' ', "122111211"}, {'$', "121212111"},
    {'/', "121211121"}, {'+', "121112121"}, {'%', "111212121"}, {'*', "121121211"},
}};

// Code 128: the 6-element patterns of the values 0..102 (modules 1..4).
constexpr std::array<const char *, 103> tabla128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222",
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321",
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321",
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224",
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131",
};
constexpr const char *InicioB = "211214";
constexpr int ValorInicioB = 104;
constexpr const char *Parada128 = "2331112";

// Interleaved 2 of 5: the 5 widths of each digit, 1 narrow and 3 wide.
constexpr std::array<const char *, 10> tabla2de5 = {
    "11331", "31113", "13113", "33111", "11313", "31311", "13311", "11133", "31131", "13131",
};
constexpr int Capacidad2de5 = 21;

// Codabar: 7 elements, 1 narrow and 2 wide.
constexpr std::array<Entrada, 20> tablaCodabar = {{
    {'0', "1111122"}, {'1', "1111221"}, {'2', "1112112"}, {'3', "2211111"},
    {'4', "1121121"}, {'5', "2111121"}, {'6', "1211112"}, {'7', "1211211"},
    {'8', "1221111"}, {'9', "2112111"}, {'-', "1112211"}, {'$', "1122111"},
    {':', "2111212"}, {'/', "2121112"}, {'.', "2121211"}, {'+', "1121212"},
    {'A', "1122121"}, {'B', "1212112"}, {'C', "1112122"}, {'D', "1112221"},
}};

template<std::size_t N>
const char *buscar(const std::array<Entrada, N> &tabla, QChar c)
{
    for (const Entrada &e : tabla) {
        if (c == QLatin1Char(e.caracter))
            return e.patron;
    }
    return nullptr;
}

// Start, each known character followed by a narrow gap, stop.
template<std::size_t N>
QString conSeparadores(const std::array<Entrada, N> &tabla, const QString &texto,
                       const char *inicioParada)
{
    QString patron = QLatin1String(inicioParada) + u'1';
    for (const QChar c : texto) {
        if (const char *p = buscar(tabla, c))
            patron += QLatin1String(p) + u'1';
    }
    return patron + QLatin1String(inicioParada);
}

// Upper case character by character, so the text keeps its length.
QString mayusculas(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

} // namespace

QString Codigo39(const QString &texto)
{
    return conSeparadores(tabla39, texto, "121121211");
}

QString Codabar(const QString &texto)
{
    return conSeparadores(tablaCodabar, texto, "1122121");
}

QString Codigo128(const QString &texto)
{
    QString patron = QLatin1String(InicioB);
    qint64 suma = ValorInicioB;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 32 || c > 126)
            continue;
        const int valor = c - 32;
        const qint64 posicion = i + 1;
        if (valor * posicion > 32767)
            throw std::overflow_error("Código 128: texto demasiado largo");
        patron += QLatin1String(tabla128[valor]);
        suma += valor * posicion;
    }
    return patron + QLatin1String(tabla128[suma % 103]) + QLatin1String(Parada128);
}

QString Codigo2de5(const QString &texto)
{
    if (texto.size() > Capacidad2de5)
        throw std::length_error("Código 2 de 5: más de 21 dígitos");
    if (texto.size() % 2 != 0)
        throw std::invalid_argument("Código 2 de 5: número impar de dígitos");
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            throw std::invalid_argument("Código 2 de 5: sólo admite dígitos");
    }
    QString patron = QStringLiteral("1111");
    for (qsizetype i = 0; i + 1 < texto.size(); i += 2) {
        const char *barras = tabla2de5[texto[i].unicode() - '0'];
        const char *espacios = tabla2de5[texto[i + 1].unicode() - '0'];
        for (int k = 0; k < 5; ++k) {
            patron += QLatin1Char(barras[k]);
            patron += QLatin1Char(espacios[k]);
        }
    }
    return patron + QStringLiteral("311");
}

void Dibujar_CodigoBarras(const QString &simbologia, const QString &texto,
                          Superficie &superficie, int anchoAngosto, double altoBarra,
                          double izquierda, double arriba)
{
    QString patron;
    if (simbologia == QLatin1String("39")) {
        patron = Codigo39(mayusculas(texto));
    } else if (simbologia == QLatin1String("128")) {
        patron = Codigo128(texto);
    } else if (simbologia == QLatin1String("2/5")) {
        patron = Codigo2de5(texto.size() % 2 != 0 ? texto + u'0' : texto);
    } else if (simbologia == QLatin1String("Codabar")) {
        patron = Codabar(mayusculas(texto));
    } else {
        return;
    }

    double x = izquierda;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const int ancho = anchoAngosto * (patron[i].unicode() - '0');
        if (i % 2 == 0) {
            superficie.rellenar(x, arriba, ancho, altoBarra);
            x += ancho;
        } else {
            x += ancho * 1.3;
        }
    }
}
