#pragma once

#include "core/reglas_dividendo.h"

#include <QList>
#include <QObject>

#include <array>

class QComboBox;
class QFrame;
class QLineEdit;
class QWidget;

namespace dividendos {

// The boxes and lists of a rule-set editor on a screen, found by their control names under
// the screen (`Text_datos_ganadores(0)`..`(44)`, the kind lists, `ComboEmpateMin`,
// `Combo_Rangos`, `Text_topefavorito`, the quota box, `Frame_2rangos` and the covers
// `Picture1`..`Picture3`). It shows a rule set, gives back what the boxes hold, lays the
// bands out for their count and opens the dead-heat boxes that the option uses. Every
// rule-set editor of the program works through it.
class EditorReglas : public QObject
{
public:
    struct Diseno
    {
        QString cupo;             // control name of the quota box
        std::array<int, 5> filas; // tops of the five band rows, in twips, band 1's first
    };

    EditorReglas(QWidget *pantalla, const Diseno &diseno);

    // Shows a rule set: the band layout for its count, the kinds, the dead-heat option, the
    // count, then every box (the boxes of bands out of use keep the set's values); the quota
    // box too when `conCupo`.
    void mostrar(const ReglasDividendo &r, bool conCupo);
    // What the boxes and lists hold.
    TextosReglas textos() const;

    // With N bands (2 to 4) band 1 and the last N - 1 bands are in use: band 1's row moves
    // down over the first band out of use and the covers hide the rows above it; any other
    // count shows all five.
    void mostrarBandas(int bandas);

private:
    // The user changed the count: the layout, and the range and value boxes of the bands
    // that drop out become "0".
    void rangosCambiados();
    // "La Mitad" opens the bands' dead-heat boxes and closes the general one; "General" and
    // "General + Minimo" the other way round; another text changes nothing.
    void empateCambiado();

    std::array<QLineEdit *, TextosReglas::Cajas> m_cajas{};
    std::array<QComboBox *, 12> m_tipos{};
    QComboBox *m_empate = nullptr;
    QComboBox *m_rangos = nullptr;
    QLineEdit *m_tope = nullptr;
    QLineEdit *m_cupo = nullptr;
    QFrame *m_banda1 = nullptr;
    QList<QWidget *> m_tapas;
    std::array<int, 5> m_filas{};
};

} // namespace dividendos
