#pragma once

#include "taquilla/cobro.h"

#include <QString>

class ImpresoCrudo;
class ImpresoGrafico;

namespace taquilla {

// The payment receipt of the Tabla Fija and Macuare windows: one layout, the bet kind's
// titles, thanks line and closing as settings.
struct FormatoRecibo
{
    QString titulo;          // title of the raw receipt
    int blancosTitulo = 1;   // blank lines after it
    bool conTaquilla = false; // the raw receipt names the seller ("TAQUILLA ", CR LF alone)
    QString gracias;         // the thanks line, blanks included
    QString cierre;          // the ruled line after the thanks
    bool cortar = false;     // the raw receipt ends with a line feed and a cut
    QString tituloPagina;    // title line of the graphical receipt, blanks included
};

ImpresoCrudo reciboCrudoTaquilla(const ReciboCobro &r, const FormatoRecibo &f);
ImpresoGrafico reciboGraficoTaquilla(const ReciboCobro &r, const FormatoRecibo &f);

} // namespace taquilla
