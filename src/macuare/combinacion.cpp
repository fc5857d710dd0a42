#include "macuare/combinacion.h"

#include <QStringList>

namespace macuare {

std::optional<qint64> claveCombinacion(const Patas &patas)
{
    qint64 clave = 0;
    for (int caballo : patas) {
        if (caballo < 0 || caballo > MaxCaballo)
            return std::nullopt;
        clave = clave * 100 + caballo;
    }
    return clave;
}

std::optional<Patas> patasDeClave(qint64 clave)
{
    constexpr qint64 Limite = 100'000'000'000'000; // 10^14: fourteen digits
    if (clave < 0 || clave >= Limite)
        return std::nullopt;
    Patas patas{};
    for (int i = MaxPatas - 1; i >= 0; --i) {
        patas[i] = int(clave % 100);
        clave /= 100;
    }
    return patas;
}

QString textoCombinacion(const Patas &patas)
{
    QStringList partes;
    const int cuantas = seisPatas(patas) ? MaxPatas - 1 : MaxPatas;
    for (int i = 0; i < cuantas; ++i)
        partes << QString::number(patas[i]);
    return partes.join(QLatin1Char('-'));
}

} // namespace macuare
