#include "servicio.h"

#include "plataforma/ajustes.h"
#include "plataforma/impresion/sistema.h"

#include <QRegularExpression>

namespace impresion {
namespace {

std::unique_ptr<Servicio> g_servicio;

} // namespace

Servicio &servicio()
{
    if (!g_servicio)
        g_servicio = std::make_unique<ServicioSistema>();
    return *g_servicio;
}

void usar(std::unique_ptr<Servicio> s)
{
    g_servicio = std::move(s);
}

Destino destinoDe(const QString &puerto)
{
    static const QRegularExpression puertoFisico(
        QStringLiteral("^(LPT|COM)(10|[1-9]):?$"), QRegularExpression::CaseInsensitiveOption);
    Destino d;
    const QRegularExpressionMatch m = puertoFisico.match(puerto);
    if (m.hasMatch()) {
        d.ruta = Ajustes::instancia().texto(QStringLiteral("impresion/") + m.captured(1).toUpper()
                                            + m.captured(2));
        d.puerto = true;
        return d;
    }
    if (puerto.startsWith(QLatin1String("\\\\"))) {
        const QString resto = puerto.mid(2);
        const qsizetype barra = resto.indexOf(u'\\');
        d.tipo = Destino::Tipo::Cola;
        d.equipo = barra < 0 ? resto : resto.left(barra);
        d.cola = barra < 0 ? QString() : resto.mid(barra + 1);
        return d;
    }
    d.ruta = puerto;
    return d;
}

} // namespace impresion
