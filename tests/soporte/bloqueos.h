#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

#include <functional>
#include <vector>

// For tests that stage transactions waiting for one another, as windows and administrators
// meet on a busy day: each step on its own connection and thread, let go at the test's word.
namespace bloqueos {

// One step: its work, and the statement it is to wait at (its beginning).
struct Paso
{
    std::function<void(const odbc::ConexionPtr &)> trabajo; // on the step's connection
    QString espera;
};

// Whether the session `sesion` (its CONNECTION_ID) runs, within 20 seconds, a statement that
// begins with `sentencia` (a statement of a trigger it fires included): how a session is seen
// waiting for a lock. `admin` sees every session.
bool esperaEn(odbc::Conexion &admin, qint64 sesion, const QString &sentencia);

// Runs the steps one after another, each in a thread of its own on a new connection from
// `conectar`, each started once the one before waits at its statement; then `soltar` lets
// the first wait go and every step runs to its end. `admin` sees every session. False when a
// step did not reach its statement within 20 seconds or its work threw.
bool escalonar(odbc::Conexion &admin, const std::function<odbc::ConexionPtr()> &conectar,
               const std::vector<Paso> &pasos, const std::function<void()> &soltar);

} // namespace bloqueos
