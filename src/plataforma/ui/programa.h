#pragma once

namespace programa {

// Runs the windows until the program ends (End, or its last window closed), then closes
// every database connection, each with its goodbye to the server. Returns the loop's exit
// code.
int ejecutar();

} // namespace programa
