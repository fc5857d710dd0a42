/*
 * Draws the tablazo's horse and the board colours from one shared generator, so seeding it repeats
 * both. iniciar() fixes the number of steps, then paso() is called until terminado() is true, and
 * the label lit at that step is the winner.
 */
#include "subasta/tablazo.h"

#include <algorithm>
#include <cmath>

namespace subasta {

namespace {

QRandomGenerator &generador()
{
    static QRandomGenerator g(QRandomGenerator::global()->generate());
    return g;
}

} // namespace

QRandomGenerator &azarTablero()
{
    return generador();
}

void sembrarAzarTablero(quint32 semilla)
{
    generador().seed(semilla);
}

QColor colorAlAzar()
{
    // The 16 colours of the standard palette, black to bright white.
    static const QColor paleta[16] = {
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
        {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    // Rounding a value between 0 and 15 gives the first and last colours half the chance of the
    // others.
    const int i = int(std::lround(azarTablero().generateDouble() * 15));
    return paleta[std::clamp(i, 0, 15)];
}

bool SorteoTablazo::iniciar(int caballos)
{
    m_paso = 0;
    m_indice = -1;
    m_ganador = -1;
    m_terminado = false;
    m_caballos = std::clamp(caballos, 0, m_etiquetas);
    if (m_caballos == 0) {
        m_pasos = 0;
        return false;
    }
    // 0 to 300 steps; a draw of 0 steps stops after its first one.
    m_pasos = std::max(1, int(std::lround(azarTablero().generateDouble() * 300)));
    return true;
}

int SorteoTablazo::paso()
{
    if (m_caballos == 0)
        return -1;
    m_indice = std::min(int(azarTablero().generateDouble() * m_caballos), m_caballos - 1);
    ++m_paso;
    // Equality fixes the winner once: further calls still move the highlight but leave ganador()
    // alone.
    if (m_paso == m_pasos) {
        m_terminado = true;
        m_ganador = m_indice;
    }
    return m_indice;
}

} // namespace subasta
