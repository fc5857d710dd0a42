#pragma once

#include "taquilla/carrera_actual.h"

// "Abrir" of the race administrations, with the one question every one of them asks before
// it sells again what a processed result closed.
namespace taquilla {

// Asks "Esta apunto de abrir una carrera ya procesada" (No the default): true on Yes.
bool confirmarAperturaProcesada();

// Opens through `operacion`; when the opening answers that it would re-open a sale that
// processing closed, asks "Esta apunto de abrir una carrera ya procesada" (No the default).
// Yes opens it confirmed; any other answer leaves everything as it was and the answer stays
// Procesada. Throws as CarreraActual::abrir.
CarreraActual::Hecho abrirPreguntando(CarreraActual &operacion, const QDate &fecha, int carrera,
                                      Juegos juegos, AperturaConfirmada confirmada = {});

} // namespace taquilla
