#pragma once

#include "plataforma/reportes/definicion.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace reportes {

// Texts with placeholders "{name}" or "{name:format}" (titles, group lines, summary lines).
namespace Plantilla {

// Whether every "{" opens a well-formed placeholder with a known format.
bool validar(const QString &texto, QString *error = nullptr);
// The names the text refers to, in order.
QStringList nombres(const QString &texto);

// What a placeholder stands for: its name and, when it gives one, its format.
using Resolver = std::function<QString(const QString &nombre, const Formato *formato)>;

// Replaces every placeholder. `todasVacias` tells whether the text had placeholders and
// every one of them came out empty.
QString aplicar(const QString &texto, const Resolver &resolver, bool *todasVacias = nullptr);

} // namespace Plantilla
} // namespace reportes
