#pragma once

#include "plataforma/dialogos/dialogos.h"

#include <QString>

namespace taquilla {

// What an administration operation tells the user: its message box and whether it changed
// anything. An operation that changed nothing never reports success.
struct Aviso
{
    bool hecho = false;
    QString mensaje;
    QString titulo;
    dialogos::Icono icono = dialogos::Icono::Critico;
    qint64 cuantos = 0; // rows changed, for the operations on many tickets

    static Aviso exito(const QString &mensaje, const QString &titulo, qint64 cuantos = 1)
    {
        return {true, mensaje, titulo, dialogos::Icono::Informacion, cuantos};
    }
    static Aviso error(const QString &mensaje, const QString &titulo)
    {
        return {false, mensaje, titulo, dialogos::Icono::Critico, 0};
    }
    // Shows the message box, when there is a message.
    void mostrar() const
    {
        if (!mensaje.isEmpty())
            dialogos::MsgBox(mensaje, dialogos::Botones::Aceptar, titulo, icono);
    }
};

} // namespace taquilla
