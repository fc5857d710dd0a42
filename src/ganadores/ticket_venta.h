#pragma once

#include "ganadores/venta.h"
#include "taquilla/papel_venta.h"

#include <QStringList>

class ImpresoCrudo;
class ImpresoGrafico;

// The printed Ganadores sale ticket, raw (ticket printer) and graphical (printer page), and
// the ticket of the sale authorised beyond the quota.
namespace ganadores {

ImpresoCrudo ticketCrudo(const BoletoVendido &b, const taquilla::PapelVenta &p);
ImpresoGrafico ticketGrafico(const BoletoVendido &b, const taquilla::PapelVenta &p);
ImpresoCrudo ticketAutorizadoCrudo(const BoletoVendido &b, const taquilla::PapelVenta &p);
ImpresoGrafico ticketAutorizadoGrafico(const BoletoVendido &b, const taquilla::PapelVenta &p);

} // namespace ganadores
