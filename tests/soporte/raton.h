#pragma once

#include <QAbstractItemView>
#include <QApplication>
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
    // A desktop gives the activation back to the window once the drop-down closes; the
    // offscreen platform leaves no window active, so the test gives it back.
    QWidget *ventana = lista->window();
    if (!vista->isVisible() && ventana->isVisible() && !ventana->isActiveWindow()) {
        QApplication::setActiveWindow(ventana);
        if (!QTest::qWaitForWindowActive(ventana))
            return false;
    }
    return true;
}

// The user clicks into a list box (its GotFocus runs: a list filled on entry fills then), opens
// its drop-down and clicks one of its items; the drop-down closes and gives the focus back to
// the box. Returns false when the list has no such item or the focus did not come back.
inline bool entrarYElegir(QComboBox *lista, const QString &elemento)
{
    lista->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return elegirConRaton(lista, elemento) && lista->hasFocus() && !lista->view()->isVisible();
}
