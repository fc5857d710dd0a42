#pragma once

#include "plataforma/odbc/desenlace.h"

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <thread>

class QLabel;

// What the windows of the ticket path do when the server does not answer.
namespace taquilla {

// "EL SERVIDOR NO RESPONDE, INTENTE DE NUEVO": a statement waited longer than allowed.
QString textoSinRespuesta();
// Whether a failure is a wait that ran out (a held lock, a silent server).
bool esSinRespuesta(const std::exception &e);

// After the answer of a commit was lost: asks the server on the session's connection
// (opened again as needed) until it answers or the installation's time for it passes,
// showing `aviso` with a checking text meanwhile (hidden again at the end).
odbc::Desenlace verificarDesenlace(QLabel *aviso,
                                   const std::function<bool(odbc::Conexion &)> &hecho);

// Shows `aviso` with a waiting text, repainted now and then, until `listo` says the wait is
// over; only after the first half second, so a quick answer shows nothing.
void esperarMostrando(QLabel *aviso, const std::function<bool()> &listo);

// Runs one operation of the ticket path (no widgets, no dialogs) on a helper thread while
// the window shows that it waits for the server. Nothing else of the window runs meanwhile
// (no event is handled), so the operation has the connection to itself; the wait is bounded
// by the connection's own timeouts.
template<typename F>
auto conEspera(QLabel *aviso, F &&trabajo) -> decltype(trabajo())
{
    using R = decltype(trabajo());
    std::packaged_task<R()> tarea(std::forward<F>(trabajo));
    std::future<R> futuro = tarea.get_future();
    std::thread hilo(std::move(tarea));
    esperarMostrando(aviso, [&futuro] {
        return futuro.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
    });
    hilo.join();
    return futuro.get();
}

} // namespace taquilla
