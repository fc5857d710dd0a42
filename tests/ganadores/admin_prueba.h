#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "core/pantallas_pendientes.h"
#include "core/sesion.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/pantallas.h"

#include <QCoreApplication>
#include <QEvent>

// A screen test of the race administration: an administrator's session of centre CH1 on the
// test's database, scripted dialogs and the screens registered by name. Every screen still
// open is unloaded at the end, and the clock is given back.
class AdminPrueba : public PruebaBD
{
protected:
    void iniciarSesion()
    {
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("admin");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasGanadores();
        registrarPantallasPendientes();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    DialogosGuion *guion = nullptr;
};
