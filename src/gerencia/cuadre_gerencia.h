#pragma once

#include "gerencia/monitor_gerencia.h"

#include <QObject>

class ComboBox;
class CommandButton;
class ListView;
class QLabel;

// The tab "Cuadre Caja" of the manager screens: the till of every selling window of one
// centre over the operating day, whole or a race range, with a total row. The console
// balances its own centre; the desk the centre chosen in `Combo_Hipico`. The sums are the
// sale windows' own day summary (taquilla::CuadreTaquilla), grouped by window.
namespace gerencia {

class ConsolaGerencia;

class CuadreGerencia : public QObject
{
    Q_OBJECT

public:
    // Builds the tab's controls on the screen's frame "Frame8", beside what the screen put
    // there (the current race, its sale state and `Combo_Carreras2`).
    CuadreGerencia(ConsolaGerencia *w, Variante variante);

    void Command3_Click(); // "Procesar"
    // The print picture: prints the balance the list shows, or says why it does not.
    void Image8_Click();
    void Limpiar_ListView2();
    void Combo_Hipico_GotFocus();

    ComboBox *Combo_Hipico = nullptr; // desk only
    ComboBox *Combo_Carreras3 = nullptr;
    CommandButton *Command3 = nullptr;
    ListView *ListView2 = nullptr;
    QLabel *Image8 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ConsolaGerencia *m_w;
    Variante m_variante;
    // What the list's balance covers, as Procesar read it: the centre's name and the races.
    QString m_centro;
    QString m_carreras;
};

} // namespace gerencia
