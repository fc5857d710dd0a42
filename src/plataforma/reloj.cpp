/*
 * Gives the system time unless a valid fixed moment replaces it.
 */
#include "reloj.h"

namespace reloj {
namespace {
QDateTime g_fijo;
}

QDateTime ahora()
{
    return g_fijo.isValid() ? g_fijo : QDateTime::currentDateTime();
}

void fijar(const QDateTime &momento)
{
    g_fijo = momento;
}

} // namespace reloj
