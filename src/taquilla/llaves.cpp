#include "llaves.h"

#include "core/encriptacion.h"
#include "plataforma/ajustes.h"

namespace taquilla {

QString prefijoBoleto(int inicialboleto, const QString &grupo)
{
    return inicialboleto == 0 ? QStringLiteral("1") : grupo;
}

QString CodigoBoleto(const QString &prefijo, const QDate &fechaOperacion, qint64 numero)
{
    return prefijo + fechaOperacion.toString(QStringLiteral("MMdd")) + QString::number(numero);
}

LlavesVenta Llaves_Control(const QString &codigo, const QString &grupo, int caballo,
                           const Decimal &unidades, int carrera)
{
    const QString cola = grupo + codigo;
    return {Encriptar(codigo, QString::number(caballo) + cola),
            Encriptar(codigo, unidades.aTexto() + cola),
            Encriptar(codigo, QString::number(carrera) + cola)};
}

QString llaveDividendo(const Decimal &dividendo)
{
    return Encriptar(dividendo.aTexto(), Ajustes::instancia().claveEncriptacion());
}

QString llaveCarrera(int carrera, const QString &grupo)
{
    return Encriptar(QString::number(carrera) + grupo, Ajustes::instancia().claveEncriptacion());
}

std::optional<Decimal> dividendoDeLlave(const QString &llave)
{
    const QString t = Desencriptar(llave, Ajustes::instancia().claveEncriptacion());
    // Only a plain number with a point counts; anything else is an altered key.
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-')
            return std::nullopt;
    }
    return Decimal::desdeTexto(t);
}

Decimal premioGanador(const Decimal &unidades, const Decimal &dividendo)
{
    // The exact product has eight decimals; it is rounded once, straight to cents.
    return Decimal::producto(unidades, dividendo, 2);
}

} // namespace taquilla
