#include "formulario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
QPointer<QMdiArea> g_areaMdi;
bool g_terminado = false;
std::function<void()> g_terminar;
} // namespace

Formulario::Formulario(QWidget *parent) : QWidget(parent) {}

Formulario::~Formulario() = default;

void Formulario::setAreaMdi(QMdiArea *area)
{
    g_areaMdi = area;
}

QWidget *Formulario::ventana()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void Formulario::Show()
{
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
        if (m_descargando) // the load handler itself unloaded the screen
            return;
        if (m_hijoMdi && g_areaMdi && !parentWidget())
            g_areaMdi->addSubWindow(this);
    }
    QWidget *w = ventana();
    w->show();
    w->raise();
    w->activateWindow();
    if (w != this)
        show();
}

void Formulario::Hide()
{
    ventana()->hide();
}

bool Formulario::Unload()
{
    if (m_descargando)
        return true;
    if (m_cargado && !g_terminado && !Form_Unload())
        return false;
    m_descargando = true;
    ventana()->hide();
    emit descargado();
    ventana()->deleteLater();
    return true;
}

void Formulario::closeEvent(QCloseEvent *evento)
{
    if (m_descargando || g_terminado) {
        evento->accept();
        return;
    }
    if (Unload())
        evento->accept();
    else
        evento->ignore();
}

namespace programa {

void End()
{
    g_terminado = true;
    if (g_terminar)
        g_terminar();
    else
        QCoreApplication::exit(0);
}

bool terminado()
{
    return g_terminado;
}

void setAccionTerminar(std::function<void()> accion)
{
    g_terminar = std::move(accion);
}

void reiniciar()
{
    g_terminado = false;
}

} // namespace programa
