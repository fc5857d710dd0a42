#pragma once

#include "plataforma/dialogos/dialogos.h"

#include <QString>

// The questions of the screens and the button that Enter presses at each one. The scripted
// dialogs check every question a test brings up against this table, so each screen's test
// proves its questions' default answers wherever it reaches them.
struct PreguntaEsperada
{
    const char *pantalla;
    const char *texto;
    dialogos::Predeterminado enter;
};

// The table's row of a question text; nullptr when the table does not list it.
const PreguntaEsperada *preguntaEsperada(const QString &texto);
