#pragma once

#include "plataforma/ui/formulario.h"

#include <QString>
#include <QStringList>

#include <functional>

// Screens are opened by name ("Form_Venta_WIN") through factories that each subsystem
// registers, so no folder includes the screens of another. One instance per name lives
// until it is unloaded.
namespace pantallas {

using Fabrica = std::function<Formulario *()>;

void registrar(const QString &nombre, Fabrica fabrica);
bool registrada(const QString &nombre);
// The names of every registered screen, sorted.
QStringList registradas();

// The screen's instance, created (not loaded) when there is none; nullptr for an unknown name.
Formulario *instancia(const QString &nombre);
// The instance when one exists.
Formulario *existente(const QString &nombre);
// Shows (loading it first when needed) and returns the screen.
Formulario *mostrar(const QString &nombre);
// Unloads the screen when it is loaded; false when its closing handler refused.
bool descargar(const QString &nombre);
// Every screen that exists now.
QList<Formulario *> abiertas();

template<typename T>
T *instanciaDe(const QString &nombre)
{
    return qobject_cast<T *>(instancia(nombre));
}

} // namespace pantallas
