#pragma once

#include "taquilla/mensajes_admin.h"

// The Winners messages are the race administrations' messages with the Winners bet kind.
namespace ganadores {

using taquilla::MensajesAdmin;

} // namespace ganadores
