#include "pantallas.h"

#include <QHash>
#include <QPointer>

namespace pantallas {
namespace {

QHash<QString, Fabrica> &fabricas()
{
    static QHash<QString, Fabrica> f;
    return f;
}

QHash<QString, QPointer<Formulario>> &instancias()
{
    static QHash<QString, QPointer<Formulario>> i;
    return i;
}

} // namespace

void registrar(const QString &nombre, Fabrica fabrica)
{
    fabricas().insert(nombre, std::move(fabrica));
}

bool registrada(const QString &nombre)
{
    return fabricas().contains(nombre);
}

QStringList registradas()
{
    QStringList n = fabricas().keys();
    n.sort();
    return n;
}

Formulario *existente(const QString &nombre)
{
    const QPointer<Formulario> p = instancias().value(nombre);
    // An unloaded screen waiting for its deletion counts as gone.
    if (p && p->property("hipico_descargado").toBool())
        return nullptr;
    return p.data();
}

Formulario *instancia(const QString &nombre)
{
    if (Formulario *f = existente(nombre))
        return f;
    const auto it = fabricas().constFind(nombre);
    if (it == fabricas().constEnd())
        return nullptr;
    Formulario *f = (*it)();
    if (f->objectName().isEmpty())
        f->setObjectName(nombre);
    QObject::connect(f, &Formulario::descargado, f,
                     [f] { f->setProperty("hipico_descargado", true); });
    instancias().insert(nombre, f);
    return f;
}

Formulario *mostrar(const QString &nombre)
{
    Formulario *f = instancia(nombre);
    if (f)
        f->Show();
    return f;
}

bool descargar(const QString &nombre)
{
    Formulario *f = existente(nombre);
    return !f || f->Unload();
}

QList<Formulario *> abiertas()
{
    QList<Formulario *> l;
    for (const QString &n : instancias().keys()) {
        if (Formulario *f = existente(n))
            l << f;
    }
    return l;
}

} // namespace pantallas
