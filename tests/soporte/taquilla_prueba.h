#pragma once

#include "soporte/dialogos_guion.h"

#include "plataforma/impresion/registro.h"

#include <QString>

// The session of a seller at a ticket window of the centre CH1 ("Centro Uno"), whose tickets
// stay payable 3 days, printing raw bytes to LPT1 through the recording printer service, with
// the scripted dialogs in place; and its end, with every screen unloaded.
struct TaquillaPrueba
{
    impresion::ServicioRegistro *impresoras = nullptr;
    DialogosGuion *guion = nullptr;

    static TaquillaPrueba abrir(const QString &usuario, const QString &nombre);
    static void cerrar();
};
