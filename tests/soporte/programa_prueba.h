#pragma once

#include <QList>

#include <gtest/gtest.h>

#include <functional>

// The program's end, as its main function runs it.
namespace programa_prueba {

// Runs the program as its main function does, until it ends (programa::ejecutar), after doing
// `primero` once the event loop runs; ending the program (programa::End) quits the loop as in
// the program. A loop still running after a minute, a program that did not end, is ended with
// the code 1. Returns the loop's exit code.
int correr(const std::function<void()> &primero);

// Ends the program (programa::End, with the ending action the test has set) and unloads every
// screen still open, which runs no closing handler; then the program may start again.
void terminarYDescargar();

// Whether the test server's sessions of those ids have ended with their client's goodbye:
// gone from the server's list of sessions (the server takes a moment to end one after its
// client left) and not written into the server's log as aborted connections.
::testing::AssertionResult sesionesDespedidas(const QList<qint64> &ids);

} // namespace programa_prueba
