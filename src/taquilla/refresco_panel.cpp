#include "taquilla/refresco_panel.h"

#include "plataforma/ui/controles.h"

namespace taquilla {

RefrescoPanel::RefrescoPanel(QObject *parent, int intervalo)
    : QObject(parent), m_timer(new Temporizador(QStringLiteral("Timer1"), this, intervalo))
{
    m_timer->setEnabled(true);
}

void RefrescoPanel::detener()
{
    m_timer->setEnabled(false);
}

void RefrescoPanel::reanudar()
{
    m_timer->setEnabled(true);
}

bool RefrescoPanel::activo() const
{
    return m_timer->Enabled();
}

} // namespace taquilla
