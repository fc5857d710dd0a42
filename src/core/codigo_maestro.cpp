#include "core/codigo_maestro.h"

#include "core/claves.h"
#include "plataforma/ajustes.h"

namespace codigo_maestro {

QString ajuste(Codigo codigo)
{
    switch (codigo) {
    case Codigo::Principal:
        return QStringLiteral("seguridad/codigo_maestro");
    case Codigo::Segundo:
        return QStringLiteral("seguridad/codigo_maestro2");
    case Codigo::Ninguno:
        break;
    }
    return {};
}

void fijar(Codigo codigo, const QString &nuevo)
{
    if (codigo != Codigo::Ninguno)
        Ajustes::instancia().fijar(ajuste(codigo), claves::hash(nuevo));
}

bool valido(Codigo codigo, const QString &tecleado)
{
    if (codigo == Codigo::Ninguno || tecleado.isEmpty())
        return false;
    const QString guardado = Ajustes::instancia().texto(ajuste(codigo));
    return claves::esHash(guardado) && claves::comprobar(tecleado, guardado).valida;
}

bool esAlguno(const QString &texto)
{
    return valido(Codigo::Principal, texto) || valido(Codigo::Segundo, texto);
}

QString motivoAdmin()
{
    return QStringLiteral("ELIMINADO POR EL ADMIN");
}

} // namespace codigo_maestro
