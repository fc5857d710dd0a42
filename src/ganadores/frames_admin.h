#pragma once

#include <QObject>
#include <QList>

#include "taquilla/monitor_admin.h"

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

// The tab "CONDICIONADOS": conditioned dividends registered, listed and deleted for the date
// of the current-race panel. The rules live in Condicionados.
class Frame_Condicionados : public QObject
{
    Q_OBJECT

public:
    explicit Frame_Condicionados(Form_Admin_Win *w);

    void Centros_GotFocus(ComboBox *combo);
    void Boton_Aceptar_Click(); // "Registrar"
    void Command21_Click();     // "Buscar"
    void Command20_Click();     // "Retirar"

    ComboBox *Combo4 = nullptr;
    ComboBox *Combo5 = nullptr;
    ComboBox *Combo13 = nullptr;
    TextBox *Text1 = nullptr;
    CommandButton *Boton_Aceptar = nullptr;
    CommandButton *Command20 = nullptr;
    ComboBox *Combo3 = nullptr;
    ComboBox *Combo15 = nullptr;
    CommandButton *Command21 = nullptr;
    GrillaDatos *DataGrid1 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Form_Admin_Win *m_w;
};

// Lay-offs: the pop-up frame "DESCARGA POR LA VENDE PAGA" that registers them for the user's
// centre on the current race, and the tab "DESCARGAS" that lists a date's lay-offs with the
// user's centre's totals. The rules live in Descargas.
class Frame_Descargas : public QObject
{
    Q_OBJECT

public:
    explicit Frame_Descargas(Form_Admin_Win *w);

    void Image11_Click();
    void Boton_Descarga_Click(); // "Registrar"
    void Combo17_GotFocus();
    void Command22_Click();      // "Buscar"

    QList<TextBox *> Text_datos_VP;
    CommandButton *Boton_Descarga = nullptr;
    CommandButton *Command23 = nullptr;
    ComboBox *Combo17 = nullptr;
    CommandButton *Command22 = nullptr;
    GrillaDatos *DataGrid3 = nullptr;
    QList<QLabel *> Label_Descargas;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Form_Admin_Win *m_w;
};

// The sales monitor of the side panel is the race administrations' monitor with the Winners
// bet kind.
using Monitor_Admin = taquilla::Monitor_Admin;

} // namespace ganadores
