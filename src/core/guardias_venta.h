#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>

#include <optional>

// On a node of a Galera cluster a shared lock stays on its node: the nodes compare only the
// rows each transaction wrote, when it commits. There a sale and what holds the sales back (a
// withdrawal, the closing of a sale, the Macuare day's marks, "Crear Dia") meet on written rows
// of `guardias_venta`: a sale writes its centre's row, what holds the sales back writes every
// centre's, so that of two that crossed through two nodes one is repeated and sees the other.
// The changes of the configuration row, the race card and the centres' quotas write them by
// triggers (sql/central.sql). On one server these write nothing and send no statement.
namespace guardias {

// The sale of a centre, as its last write before the commit.
void marcarVenta(odbc::Conexion &cn, const QString &grupo);

// What holds back the sales: of every centre, or of the one given.
void detenerVentas(odbc::Conexion &cn, const std::optional<QString> &grupo = std::nullopt);

} // namespace guardias
