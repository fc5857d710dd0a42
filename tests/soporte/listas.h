#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

// The lines of a list box and the items of a combo box, as shown.
inline QStringList lineas(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

inline QStringList elementos(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

inline QString espacios(int n)
{
    return QString(n, QLatin1Char(' '));
}
