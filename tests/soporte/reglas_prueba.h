#pragma once

#include "core/reglas_dividendo.h"

// A rule set without its key, quota, `condicionado` and `veces_mc`: what tests compare when
// only the 60 rule columns matter.
inline dividendos::ReglasDividendo soloReglas(dividendos::ReglasDividendo r)
{
    r.ch.clear();
    r.id_hipodromo = 0;
    r.condicionado = 0;
    r.veces_mc = 0;
    r.cupo = {};
    return r;
}
