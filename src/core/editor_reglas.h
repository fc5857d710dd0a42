#pragma once

#include "core/reglas_dividendo.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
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
        // Whether typing a count lays the bands out (otherwise only a count picked from the
        // list does).
        bool rangosAlTeclear = true;
        // Whether picking a dead-heat option that is none of the list says so.
        bool avisarOpcion = false;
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
    // An option picked: as a change, and a text outside the list is refused with a message.
    void empateElegido();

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

// Where the controls of a rule-set editor stand on their page, in twips from the page's
// top left corner.
struct DisenoControles
{
    QString cupo;             // control name of the quota box
    std::array<int, 5> filas; // tops of the five band rows, band 1's first
    int izquierda = 240;      // left of the band rows (their first limit boxes)
    QPoint rangos;            // `Combo_Rangos`, its caption to its left
    QRect caballos;           // `SSTab2`
    std::array<const char *, 4> pestanas{}; // the captions of `SSTab2`'s tabs (UTF-8)
    QPoint opcionEmpate;      // `ComboEmpateMin`, each of these with its caption above it
    QPoint empate;            // box 20, the general dead-heat addition
    QPoint tope;              // `Text_topefavorito`
    QPoint cupoCaja;          // the quota box
};

// A caption just above the control whose top left corner is at `en` (twips) on `padre`.
QLabel *rotuloEncima(const QString &texto, QWidget *padre, QPoint en);

// Makes the controls of a rule-set editor on `pagina` (the band rows with `Frame_2rangos`
// and the covers `Picture1`..`Picture3`, the small-field tabs `SSTab2`, the dead-heat
// option, the favourite's cap and the quota box, each with its caption) and the editor that
// works them.
EditorReglas *construirEditor(QWidget *pagina, const DisenoControles &d,
                              const EditorReglas::Diseno &opciones);

} // namespace dividendos
