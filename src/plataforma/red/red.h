#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The network services the screens use: the connection state, a plain HTTP GET, the PC's
// public address as an echo service answers it, and this PC's MAC address.
namespace red {

// Whether the PC is connected (the system's network state). Tests may fix the answer.
bool HayInternet();
// Fixes the answer of HayInternet (tests); no value returns to the system's state.
void fijarConexion(std::optional<bool> conectado);

// Reads an address with an HTTP GET and returns the whole body, each byte taken as one
// Windows-1252 character, NUL characters removed. Waits at most `msEspera` milliseconds
// (the setting red/espera_ms when 0). Never fails: returns what was read, or an empty text.
QString Gurl(const QString &direccion, int msEspera = 0);

// Whether a text is a dotted IPv4 address: exactly four parts separated by ".", each made of
// digits only and none above 255.
bool Validar_IP(const QString &texto);

// Asks the echo services in order and returns the first answer that is an address (blanks
// and line ends around it are not part of it); no further service is asked. Empty when none.
QString ipPublica(const QStringList &servicios, int msEspera = 0);
// The services of the setting red/servicios_ip.
QStringList serviciosIp();

// The PC's public address from the configured services. When none answers it says so
// ("Ups!") and returns an empty text; the caller decides what to close.
QString Obtener_IP_Publica();
// The message Obtener_IP_Publica shows when no service answered ("Ups!").
void avisarSinInternet();

// The MAC address of the last network adapter that is up and has an IP address
// ("AA:BB:CC:DD:EE:FF"), or an empty text when there is none.
QString Obtener_Mac();

} // namespace red
