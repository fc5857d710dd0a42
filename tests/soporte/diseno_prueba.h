#pragma once

#include <string>

class QWidget;

// The layout faults of a panel the screen shows on demand, as it shows now in the screens'
// font: the panel's own texts and controls, and what of the screen shows through it or covers
// it. One line per fault, as the layout check words it; empty when it passes.
std::string fallasDelPanel(QWidget *pantalla, QWidget *panel);
