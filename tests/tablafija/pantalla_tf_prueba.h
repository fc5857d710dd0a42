#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "core/sesion.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/form_pant_tf.h"
#include "tablafija/pantallas_tablafija.h"

#include <QCoreApplication>

// The Tabla Fija boards of "Centro Uno" (CH1): operating date 2026-03-07, current race 2 with
// ten horses priced 10 each, the sale open.
class PantallaTFPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        Constructores b(cn);
        b.configuracion({.fecha = QDate(2026, 3, 7), .carrera = 2});
        b.centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b.carrera({.carrera = 2, .caballos = 10});
        b.carrera({.carrera = 3, .caballos = 4});
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Conectar_Servidor();
        registrarPantallasTablaFija();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tablafija::Grupo_conx_tf().clear();
        Sesion::reiniciar();
        PruebaBD::TearDown();
    }
};
