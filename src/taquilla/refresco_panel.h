#pragma once

#include <QObject>

class QFrame;
class Temporizador;

namespace taquilla {

// A live panel's refresh: a timer (10 s unless told) that status frames stop (click) and start
// again (double click). Screens connect the timer's Timer() to their own refresh.
class RefrescoPanel : public QObject
{
    Q_OBJECT

public:
    explicit RefrescoPanel(QObject *parent = nullptr, int intervalo = 10000);

    Temporizador *Timer1() const { return m_timer; }
    void detener();
    void reanudar();
    bool activo() const;
    // A status frame over the refresh: green; a click paints it red and stops the refresh, a
    // double click paints it green and starts it again. Each frame paints only itself.
    void marcoDeEstado(QFrame *marco);

private:
    Temporizador *m_timer = nullptr;
};

} // namespace taquilla
