#include "gerencia/subasta_gerencia.h"

#include "gerencia/cupos_gerencia.h"
#include "subasta/diseno_tablero.h"

namespace gerencia {

ganadores::DisenoFrameRemate disenoSubastaGerencia()
{
    ganadores::DisenoFrameRemate d;
    d.grilla.diseno = &subasta::disenoGrillaGerencia;
    d.grilla.creaFilas = true;
    d.grilla.escribeCeldas = false;
    d.grilla.poteSoloSiCambia = true;
    d.grilla.publicaSesion = false;
    d.grilla.nivelEscribe = [](const QString &nivel) {
        return nivelesQueActuan(Variante::Consola).contains(nivel);
    };
    d.busqueda = false;
    d.columnaCaballos = true;
    d.casaEnTodas = false;
    d.poteConTeclas = false;
    return d;
}

} // namespace gerencia
