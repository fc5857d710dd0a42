#pragma once

#include "ganadores/frames_condicionados.h"

#include <QObject>
#include <QList>

class ComboBox;
class CommandButton;
class GrillaDatos;
class QFrame;
class QLabel;
class QListWidget;
class TextBox;

namespace taquilla {
class RefrescoPanel;
}

namespace ganadores {

class Form_Admin_Win;
using RefrescoPanel = taquilla::RefrescoPanel;

// The race administration's designs of the shared tab "CONDICIONADOS" and lay-off frames:
// every centre by name (the tab's date is the current-race panel's), the lay-off's current
// race, and the user's centre's totals whichever centre the list shows.
DisenoCondicionados disenoCondicionadosAdmin(Form_Admin_Win *w);
DisenoDescargas disenoDescargasAdmin();

// The sales monitor of the side panel: the units per horse of the current race, refreshed
// every 10 s with the configuration and the current-race labels, the race of the race view
// on request, and the day's summary. Its lists and figures come from the monitor routines.
class Monitor_Admin : public QObject
{
    Q_OBJECT

public:
    explicit Monitor_Admin(Form_Admin_Win *w);

    void Timer1_Timer();
    void Boton_Actualizar_Click();
    void Bton_Ventas_Dia_Click(); // "PREVIA"
    void Command1_Click();        // "REAL"
    void Combo_grupo_GotFocus();
    void Frame_Click(QFrame *f);    // stops the refresh
    void Frame_DblClick(QFrame *f); // starts it again

    ComboBox *Combo_grupo = nullptr;
    QLabel *Boton_Actualizar = nullptr;
    CommandButton *Bton_Ventas_Dia = nullptr;
    CommandButton *Command1 = nullptr;
    QFrame *Frame_verificacion = nullptr;
    QFrame *Frame5 = nullptr;
    QFrame *Frame6 = nullptr;
    RefrescoPanel *refresco = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void listar(int carrera);
    void resumen(bool real);

    Form_Admin_Win *m_w;
};

} // namespace ganadores
