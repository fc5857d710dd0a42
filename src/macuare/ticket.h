#pragma once

#include "taquilla/cuadre.h"
#include "taquilla/papel_venta.h"
#include "macuare/venta.h"

#include <QStringList>

class ImpresoCrudo;
class ImpresoGrafico;

// The printouts of the Macuare sale window: the sale ticket (raw and graphical) and the day
// summary sheet.
namespace macuare {

// The sale ticket; `p` says what every sale ticket prints besides itself (the station, the
// seller, the header, the barcode option, the days a ticket stays payable), `mensajemc` is the
// centre's foot message.
ImpresoCrudo ticketCrudo(const BoletoMacuare &b, const taquilla::PapelVenta &p,
                         const QString &mensajemc);
ImpresoGrafico ticketGrafico(const BoletoMacuare &b, const taquilla::PapelVenta &p,
                             const QString &mensajemc);

// The part every raw Macuare ticket prints alike, from the centre's line to the stake: the
// centre line as given, "FECHA: ", "HORA: ", "BOLETO: ", "NOMBRE: ", "VECES: ", a blank, the
// pick lines as given (without the line end's ESC), a blank and "Monto Apostado: ".
struct CuerpoTicket
{
    QString centro; // the whole line, "CENTRO HIPICO " and the name
    QDate fecha;
    QTime hora;
    QString codigo;
    QString nombre;
    QString veces;
    QStringList patas; // "C1(5)" ...
    Decimal monto;
};
void cuerpoCrudo(ImpresoCrudo &t, const CuerpoTicket &c);

// The administration's reprint of a ticket: "JUEGO MACUARE", the common part with all seven
// pick lines, the good-luck line and the asterisks, without feed or cut.
ImpresoCrudo reimpresionCrudo(const CuerpoTicket &c);
// The same reprint on the graphical page ("WINDOWS2:"), with the code's barcode when
// `codbarras` is 1, as the graphical sale ticket carries it.
ImpresoGrafico reimpresionGrafico(const CuerpoTicket &c, int codbarras, int tamletra);

// The day summary sheet of what the five boxes show (Venta, Premios Pagados, Premios por
// Pagar, Saldo, Monto en Caja), with the operating date.
ImpresoCrudo hojaCrudo(const taquilla::PapelResumen &p);
ImpresoGrafico hojaGrafico(const taquilla::PapelResumen &p);

} // namespace macuare
