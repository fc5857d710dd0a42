#pragma once

#include <QColor>
#include <QRandomGenerator>

// The tablazo draw: a highlight jumps from horse to horse of the current race for a random
// number of steps; the horse on which it stops is the one drawn. Nothing is stored.
namespace subasta {

// The random numbers of the auction boards (draw, blinking colours). Tests seed it.
QRandomGenerator &azarTablero();
void sembrarAzarTablero(quint32 semilla);

// A colour of the standard 16-colour palette, drawn with the boards' random numbers.
QColor colorAlAzar();

class SorteoTablazo
{
public:
    explicit SorteoTablazo(int etiquetas = 14) : m_etiquetas(etiquetas) {}

    // Starts a draw among `caballos` horses (at most the labels there are). False, and no
    // draw, for a race without horses.
    bool iniciar(int caballos);
    // One step: the index of the label it lights (-1: no horse to light). After the last
    // step terminado() is true and ganador() holds the drawn label.
    int paso();

    int caballos() const { return m_caballos; }
    int pasos() const { return m_pasos; }
    int dados() const { return m_paso; }
    int indice() const { return m_indice; }
    bool terminado() const { return m_terminado; }
    // The drawn label's index, -1 before a draw ends.
    int ganador() const { return m_ganador; }

private:
    int m_etiquetas;
    int m_caballos = 0;
    int m_pasos = 0;
    int m_paso = 0;
    int m_indice = -1;
    int m_ganador = -1;
    bool m_terminado = false;
};

} // namespace subasta
