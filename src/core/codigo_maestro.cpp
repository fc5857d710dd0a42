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

void fijarEn(const QString &ajuste, const QString &nuevo)
{
    Ajustes::instancia().fijar(ajuste, claves::hash(nuevo));
}

bool validoEn(const QString &ajuste, const QString &tecleado)
{
    if (ajuste.isEmpty() || tecleado.isEmpty())
        return false;
    // Read from the file each time: a code changed with the codes tool takes effect at once,
    // also in windows open since before the change.
    const QString guardado = Ajustes::instancia().textoDelArchivo(ajuste);
    if (guardado.isEmpty())
        return false;
    if (claves::esHash(guardado))
        return claves::comprobar(tecleado, guardado).valida;
    if (tecleado != guardado)
        return false;
    fijarEn(ajuste, tecleado);
    return true;
}

bool fijadoEn(const QString &ajuste)
{
    return !Ajustes::instancia().textoDelArchivo(ajuste).isEmpty();
}

void fijar(Codigo codigo, const QString &nuevo)
{
    if (codigo != Codigo::Ninguno)
        fijarEn(ajuste(codigo), nuevo);
}

bool valido(Codigo codigo, const QString &tecleado)
{
    return codigo != Codigo::Ninguno && validoEn(ajuste(codigo), tecleado);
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
