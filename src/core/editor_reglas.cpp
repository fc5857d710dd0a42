#include "core/editor_reglas.h"

#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace dividendos {

namespace {

template<typename T>
T *hijo(QWidget *pantalla, const QString &nombre)
{
    T *w = pantalla->findChild<T *>(nombre);
    Q_ASSERT_X(w, "EditorReglas", qPrintable(nombre));
    return w;
}

} // namespace

EditorReglas::EditorReglas(QWidget *pantalla, const Diseno &diseno)
    : QObject(pantalla), m_filas(diseno.filas)
{
    for (int i = 0; i < TextosReglas::Cajas; ++i)
        m_cajas[size_t(i)] = hijo<QLineEdit>(pantalla, nombreCaja(i));
    for (int i = 0; i < 12; ++i)
        m_tipos[size_t(i)] = hijo<QComboBox>(pantalla, nombreTipo(i));
    m_empate = hijo<QComboBox>(pantalla, QStringLiteral("ComboEmpateMin"));
    m_rangos = hijo<QComboBox>(pantalla, QStringLiteral("Combo_Rangos"));
    m_tope = hijo<QLineEdit>(pantalla, QStringLiteral("Text_topefavorito"));
    m_cupo = hijo<QLineEdit>(pantalla, diseno.cupo);
    m_banda1 = hijo<QFrame>(pantalla, QStringLiteral("Frame_2rangos"));
    for (int i = 1; i <= 3; ++i)
        m_tapas << hijo<QWidget>(pantalla, QStringLiteral("Picture%1").arg(i));

    connect(m_rangos, &QComboBox::editTextChanged, this, &EditorReglas::rangosCambiados);
    connect(m_rangos, &QComboBox::activated, this, &EditorReglas::rangosCambiados);
    connect(m_empate, &QComboBox::editTextChanged, this, &EditorReglas::empateCambiado);
}

void EditorReglas::mostrar(const ReglasDividendo &r, bool conCupo)
{
    const TextosReglas t = dividendos::textos(r);
    mostrarBandas(r.rangos);
    for (size_t i = 0; i < m_tipos.size(); ++i)
        m_tipos[i]->setEditText(t.tipos[i]);
    m_empate->setEditText(t.empatemin);
    m_rangos->setEditText(t.rangos);
    for (size_t i = 0; i < m_cajas.size(); ++i)
        m_cajas[i]->setText(t.cajas[i]);
    m_tope->setText(t.topefavorito);
    if (conCupo)
        m_cupo->setText(t.cupo);
}

TextosReglas EditorReglas::textos() const
{
    TextosReglas t;
    for (size_t i = 0; i < m_cajas.size(); ++i)
        t.cajas[i] = m_cajas[i]->text();
    for (size_t i = 0; i < m_tipos.size(); ++i)
        t.tipos[i] = m_tipos[i]->currentText();
    t.empatemin = m_empate->currentText();
    t.rangos = m_rangos->currentText();
    t.topefavorito = m_tope->text();
    t.cupo = m_cupo->text();
    return t;
}

void EditorReglas::mostrarBandas(int bandas)
{
    const int cubiertas = (bandas >= 2 && bandas <= 4) ? 5 - bandas : 0;
    for (int i = 0; i < m_tapas.size(); ++i)
        m_tapas[i]->setVisible(i < cubiertas);
    m_banda1->move(m_banda1->x(), twips(m_filas[size_t(cubiertas)]));
    m_banda1->raise();
}

void EditorReglas::rangosCambiados()
{
    bool numero = false;
    const int bandas = m_rangos->currentText().trimmed().toInt(&numero);
    mostrarBandas(numero ? bandas : 0);
    // Bands 2, then 3, then 4 drop out: their lower, upper and value boxes (3 to 11).
    const int hasta = (numero && bandas >= 2 && bandas <= 4) ? 3 * (6 - bandas) - 1 : -1;
    for (int i = 3; i <= hasta; ++i)
        m_cajas[size_t(i)]->setText(QStringLiteral("0"));
}

void EditorReglas::empateCambiado()
{
    const qsizetype opcion = listaEmpates().indexOf(m_empate->currentText());
    if (opcion < 0)
        return;
    const bool porBanda = opcion == 0;
    for (int i = 15; i <= 19; ++i)
        m_cajas[size_t(i)]->setEnabled(porBanda);
    m_cajas[20]->setEnabled(!porBanda);
}

} // namespace dividendos
