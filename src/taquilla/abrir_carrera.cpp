/*
 * Tries the opening first and asks only when that attempt answers Procesada, so the question rests
 * on the state the operation itself found.
 */
#include "taquilla/abrir_carrera.h"

#include "plataforma/dialogos/dialogos.h"

namespace taquilla {

bool confirmarAperturaProcesada()
{
    return dialogos::MsgBox(QStringLiteral("Esta apunto de abrir una carrera ya procesada"),
                            dialogos::Botones::SiNo, QStringLiteral("VERIFIQUE EL PROCESO"),
                            dialogos::Icono::Critico, dialogos::PorDefectoNo)
           == dialogos::Respuesta::Si;
}

CarreraActual::Hecho abrirPreguntando(CarreraActual &operacion, const QDate &fecha, int carrera,
                                      Juegos juegos, AperturaConfirmada confirmada)
{
    CarreraActual::Hecho hecho = operacion.abrir(fecha, carrera, juegos, confirmada);
    if (hecho.resultado != CarreraActual::Resultado::Procesada || !confirmarAperturaProcesada())
        return hecho;
    // Only this flag changes: the caller's other confirmations go along as given, and the second
    // answer is returned without asking again.
    confirmada.procesada = true;
    return operacion.abrir(fecha, carrera, juegos, confirmada);
}

} // namespace taquilla
