/*
 * Keeps a refresh timer running from construction on and lets status frames stop and restart it.
 * The frames share the one timer, so the last gesture on any of them decides.
 */
#include "taquilla/refresco_panel.h"

#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QFrame>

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

void RefrescoPanel::marcoDeEstado(QFrame *marco)
{
    pintarFondo(marco, colores::VerdeVivo);
    auto *p = new Pulsable(marco);
    // With this as context, Qt drops the connection when the panel is destroyed, so the lambda
    // cannot run on a dead object.
    connect(p, &Pulsable::Click, this, [this, marco] {
        pintarFondo(marco, colores::Rojo);
        detener();
    });
    connect(p, &Pulsable::DblClick, this, [this, marco] {
        pintarFondo(marco, colores::VerdeVivo);
        reanudar();
    });
}

} // namespace taquilla
