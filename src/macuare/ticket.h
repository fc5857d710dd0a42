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

// The day summary sheet of what the five boxes show (Venta, Premios Pagados, Premios por
// Pagar, Saldo, Monto en Caja), with the operating date.
ImpresoCrudo hojaCrudo(const taquilla::PapelResumen &p);
ImpresoGrafico hojaGrafico(const taquilla::PapelResumen &p);

} // namespace macuare
