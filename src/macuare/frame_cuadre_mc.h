#pragma once

#include "taquilla/cuadre.h"
#include "taquilla/frame_cuadre.h"

// The day summary of the Macuare sale window, "RESUMEN DE VENTAS DEL DIA": the sale windows'
// shared summary frame with the five amounts of the seller's Macuare tickets of the operating
// day (no search, no counts) and its own printout.
namespace macuare {

// The seller's Macuare figures: stakes sold, stake x multiplier of the winners still to pay
// (status 1 once the final result confirmed them) and of the prizes his window paid (status 2),
// whoever sold the ticket: one the administration paid is in the payer's till.
taquilla::TablasCuadre tablasCuadre();

class FrameCuadreMC : public taquilla::FrameCuadreFinal
{
    Q_OBJECT

public:
    explicit FrameCuadreMC(QWidget *parent = nullptr);

    // Shows the frame at its size, centred in the given frame, and fills its boxes.
    void abrir(QWidget *contenedor);
    void Totalizar_Dia() override;
    // Command21, "HOJA DEL DIA": prints what the boxes show.
    void imprimir() override;

private:
    QDate m_fecha; // the operating date as last read
};

} // namespace macuare
