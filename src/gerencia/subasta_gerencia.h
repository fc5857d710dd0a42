#pragma once

#include "ganadores/frame_remate.h"

// The console's tab "Subasta": the auction grid's design for the manager of one centre.
namespace gerencia {

// Its own centre's auction, two price and buyer columns, the horse names in the grid; the
// race's rows created from the race card when the big table has none; the centre's auction
// values kept by the grid alone; only the pot written, when it changed, and only by the
// levels that reach the console.
ganadores::DisenoFrameRemate disenoSubastaGerencia();

} // namespace gerencia
