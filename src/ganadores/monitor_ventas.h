#pragma once

#include "taquilla/monitor_ventas.h"
#include "taquilla/refresco_panel.h"

// The Winners live sales are the live sales of taquilla with the Winners bet kind.
namespace ganadores {

using taquilla::SumasDia;
namespace monitor = taquilla::monitor;

// The panel's refresh is the live panels' one.
using RefrescoPanel = taquilla::RefrescoPanel;

} // namespace ganadores
