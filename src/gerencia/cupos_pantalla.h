#pragma once

#include "gerencia/cupos_gerencia.h"

#include <QList>
#include <QObject>
#include <QString>

class CommandButton;
class QListWidget;
class Pulsable;

// The quota actions and the day totals of the tab "Venta" of both manager screens, on the
// controls of the live panel: the block picture of each line (a click blocks the horse, a
// double click restores it), the quota boxes, the heading "CUPO" that reloads them, the
// console's "Quitar Cupo" and "Activar Cupo", and "Total Día" with its list.
namespace gerencia {

class ConsolaGerencia;

class CuposPantalla : public QObject
{
    Q_OBJECT

public:
    CuposPantalla(ConsolaGerencia *consola, Variante variante);

    void Bton_Bloquear_Click(int i);
    void Bton_Bloquear_DblClick(int i);
    void Text_Cupo_LostFocus(int i);
    void Label_Cupo_Click();
    void Command12_Click();
    void Command13_Click();
    void Command4_Click();

    // Whether the box of line i is the user's now: it has the focus. The 3-second refresh
    // leaves it as it is until it is left: a quota being typed is written as typed, and a
    // stored quota written into the box the user is in would go through its key filter as
    // typed text does ("1500,5" would show "15005").
    bool enUso(int i) const;

    // The block pictures' click and double click, by line (tests fire a waiting click).
    QList<Pulsable *> pulsaBloquear;
    CommandButton *Command12 = nullptr; // "Quitar Cupo", console only
    CommandButton *Command13 = nullptr; // "Activar Cupo", console only
    CommandButton *Command4 = nullptr;  // "Total Día"
    QListWidget *list_resume_diario = nullptr;

private:
    void construir();
    // The centres an action reaches; nothing (after saying so) when the chooser names none.
    std::optional<taquilla::CentrosCupo> centros(bool todoElSubgrupo);
    // Runs a write; false when it failed (the level may not act, or the statement failed).
    bool escribir(const std::function<void(taquilla::Cupos &)> &escritura);
    void bloquear(int caballo, int linea);
    void restaurar(int caballo, int linea);
    // The line's number back in its row's colour, or red while the horse is blocked here.
    void marcar(int linea, bool bloqueado);

    ConsolaGerencia *m_w;
    Variante m_variante;
    CuposGerencia m_cupos;
    // What each quota box last showed as the screen wrote it, and whether the change under
    // way is the user's typing.
    QList<QString> m_mostrado;
    QList<bool> m_tecleado;
};

} // namespace gerencia
