#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

// The user opens a list box's drop-down and clicks one of its items with the mouse. Returns
// false when the list has no such item.
inline bool elegirConRaton(QComboBox *lista, const QString &elemento)
{
    const int i = lista->findText(elemento);
    if (i < 0)
        return false;
    lista->showPopup();
    QAbstractItemView *vista = lista->view();
    const QModelIndex indice = vista->model()->index(i, 0);
    vista->scrollTo(indice);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(indice).center());
    QCoreApplication::processEvents();
    return true;
}
