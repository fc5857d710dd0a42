#pragma once

#include "admin/carreras.h"
#include "admin/depuracion.h"
#include "plataforma/ui/formulario.h"

#include <QList>
#include <QString>

#include <optional>

class CommandButton;
class QComboBox;
class QDateEdit;
class QTableWidget;
class TextBox;

namespace admin {

// Form_Carreras, "IINGRESO DE CARRERAS": the race cards. The entry area saves horses one by
// one at the end of a race's card (the name searched in the catalogue on every keystroke,
// the number counted up per confirmed name); the list area shows the horses of a race and
// deletes a race. The same screen imports the cards of a range of dates from the management
// server (DTPicker1 to DTPicker2) and purges the rows dated before DTPicker1. The rules and
// statements live in admin::carreras, admin::importacion and admin::depuracion.
class Form_Carreras : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Carreras(QWidget *parent = nullptr);

    // Lists the race of Combo_Carreras2 on the list date, of every racecourse.
    void Llenar_DataGrid();

    // Entry area.
    QDateEdit *DTPicker1 = nullptr;
    QComboBox *Combo_Hipodromo = nullptr;
    QComboBox *Combo_Carreras = nullptr;
    TextBox *Text_Caballo = nullptr;
    QTableWidget *DataGrid_Carrera = nullptr;
    TextBox *Text_CaballoSel = nullptr;
    TextBox *Text_nucab = nullptr;
    CommandButton *Boton_Aceptar = nullptr;
    CommandButton *Command1 = nullptr;
    // List area.
    QDateEdit *DTPicker2 = nullptr;
    QComboBox *Combo_Carreras2 = nullptr;
    QTableWidget *DataGrid_Carrera2 = nullptr;
    CommandButton *Command6 = nullptr;
    // Import and purges.
    CommandButton *Command2 = nullptr;
    CommandButton *Command3 = nullptr;
    CommandButton *Command4 = nullptr;
    CommandButton *Command5 = nullptr;

protected:
    void Form_Load() override;

private:
    void Combo_Hipodromo_GotFocus();
    void Text_Caballo_Change();
    void Text_Caballo_Enter();
    void DataGrid_Carrera_Click();
    void DataGrid_Carrera_HeadClick();
    void Text_CaballoSel_GotFocus();
    void Text_nucab_Enter();
    void Boton_Aceptar_Click();
    void Command1_Click();
    void Command6_Click();
    void Command2_Click();
    void purgar(depuracion::Purga purga);

    // The race list of Combo_Carreras2 on the list date, of one racecourse or of every one.
    void listar(std::optional<int> idHipodromo);
    // The text of the search grid's current cell ("" when there is none).
    QString celdaActual() const;
    // The next number of the race being entered: the number box read as a number, plus 1.
    void contarCaballo();
    // The level check of the screen's writes; says so and returns false when it fails.
    bool conAcceso();

    QList<carreras::Hipodromo> m_hipodromos;
    QString m_nombreRecordado;
    bool m_nombreNuevo = false;
};

} // namespace admin
