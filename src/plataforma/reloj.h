#pragma once

#include <QDateTime>

// The PC's date and time, as every screen reads it. Tests can set it.
namespace reloj {

QDateTime ahora();
inline QDate hoy() { return ahora().date(); }
inline QTime hora() { return ahora().time(); }

// Freezes the clock at a moment (tests); an invalid moment returns to the real clock.
void fijar(const QDateTime &momento);

} // namespace reloj
