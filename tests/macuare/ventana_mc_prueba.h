#pragma once

#include "plataforma/ui/pantallas.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Shows a Macuare screen by its name and waits until it is the active window.
template<typename T>
T *abrirVentanaMC(const QString &nombre)
{
    auto *w = qobject_cast<T *>(pantallas::mostrar(nombre));
    EXPECT_NE(w, nullptr);
    if (w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
}

// Types a text into a box that has the focus, key by key, then Enter when asked.
inline void teclearMC(QWidget *caja, const QString &texto, bool enter = true)
{
    caja->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(caja, texto);
    if (enter)
        QTest::keyClick(caja, Qt::Key_Return);
}
