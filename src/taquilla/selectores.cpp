#include "taquilla/selectores.h"

#include "plataforma/ui/controles.h"

namespace taquilla {

QStringList listaDeCarreras()
{
    QStringList l;
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

ComboBox *selectorCarreras(const QString &nombre, QWidget *padre, bool conTodas)
{
    auto *c = new ComboBox(nombre, padre);
    if (conTodas)
        c->addItem(QStringLiteral("TODAS"));
    c->addItems(listaDeCarreras());
    c->setCurrentIndex(-1);
    return c;
}

} // namespace taquilla
