#pragma once

#include "taquilla/frame_listados.h"

// The frame "BUSCAR UN BOLETO" of the Macuare sale window: the sale windows' shared ticket
// list, with one button ("INGRESADAS POR ESTE TERMINAL") that lists the Macuare tickets the
// window's login sold on the operating day, newest first. It writes nothing.
namespace macuare {

// The seller's Macuare tickets of a date, newest first, in the frame's twelve columns
// (the ticket code's column hidden). Throws odbc::ErrorBD.
taquilla::listados::Tabla boletosDelDia(odbc::Conexion &cn, const QString &usuario,
                                         const QDate &fecha);

// The administration's search: the tickets of every centre and status of a date whose code
// holds `texto` anywhere (as typed or in capitals), newest first, the code shown; then the
// archived ticket of an earlier day whose code is `texto`, when no ticket of today has it.
taquilla::listados::Tabla buscarBoletosMC(odbc::Conexion &cn, const QString &texto,
                                           const QDate &fecha);
// The tickets that centre `grupo` sold on a date, every window and status, newest first.
taquilla::listados::Tabla boletosDelCentroMC(odbc::Conexion &cn, const QString &grupo,
                                              const QDate &fecha);

taquilla::OpcionesVentasPagos opcionesLista();

} // namespace macuare
