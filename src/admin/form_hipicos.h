#pragma once

#include "admin/form_registro.h"
#include "admin/hipicos.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;

namespace admin {

// The centres screen "Control de Centro Hipicos": creates centres with their options and
// default quota rows (copying each new one to the management server), changes and deletes
// them, lists and searches them, and transfers every centre to the management server.
// Only the two administrator levels write; the others look.
class Form_Hipicos : public FormRegistro
{
    Q_OBJECT

public:
    explicit Form_Hipicos(QWidget *parent = nullptr);

    void Guardar() override;
    void modificar() override;
    void Eliminar() override;
    void Llenar_datagrip() override;
    // "Transferir".
    void transferir();

    QGroupBox *Frame_Subasta = nullptr;   // "SUBASTA": Text_datos(10) to (16), Check1 to Check5
    QGroupBox *Frame_TablaFija = nullptr; // "PORCENTAJES TABLA FIJA": Text_datos(17) to (20)
    QGroupBox *Frame_Juegos = nullptr;    // no caption: the bet kinds and the receipt switch
    QComboBox *Combo_grupo = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QList<QCheckBox *> Check; // Check1 .. Check6 at indexes 0 .. 5
    QCheckBox *CheckJuego = nullptr;
    QCheckBox *CheckJuego2 = nullptr;
    QCheckBox *CheckJuego3 = nullptr;
    QComboBox *Combo1 = nullptr;
    TextBox *Text_Grupo = nullptr;
    // The days the centre's tickets stay payable: shown, changed on the configuration's
    // "Subasta y CH" tab.
    TextBox *Text_Boletos = nullptr;
    CommandButton *Command1 = nullptr;

    // The last search by centre: the first centre's code, and whether it found any.
    QString codigoEncontrado() const { return m_codigo; }

protected:
    void Form_Load() override;
    void mostrarFila(const odbc::Recordset &rs) override;
    void limpiarOtros() override;
    void clicGrilla(const QString &celda) override;
    int columnaClave() const override { return 0; }

private:
    std::optional<hipicos::Centro> leer();
    bool puedeEditar();
    // Says that no centre has the code on screen; false for any other outcome.
    bool noExiste(registro::Resultado r);
    void buscarCentro(const QString &texto);
    void mostrarEncontrado();
    void mostrarCentro(const std::function<bool(const odbc::Recordset &)> &es);
    void listaSubgrupos(QComboBox *combo);

    QString m_codigo;
    bool m_encontrado = false;
};

} // namespace admin
