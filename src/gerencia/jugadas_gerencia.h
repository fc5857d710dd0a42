#pragma once

#include "ganadores/frames_condicionados.h"
#include "gerencia/alcance.h"
#include "gerencia/monitor_gerencia.h"

// The conditioned dividends and lay-offs of the manager screens: the shared frames with the
// console's design (its own centre, a typed race checked against its card) or the desk's (its
// subgroup's centres by name, the current race).
namespace gerencia {

class ConsolaGerencia;

ganadores::DisenoCondicionados disenoCondicionados(Variante variante, const Alcance &alcance);
ganadores::DisenoDescargas disenoDescargas(Variante variante, const Alcance &alcance);

// Builds the tab "Condicionados", the lay-off frame over the first tab with the picture that
// opens it, and the tab "Descargas".
void construirJugadas(ConsolaGerencia &consola, Variante variante);

} // namespace gerencia
