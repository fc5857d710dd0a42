#pragma once

#include "admin/form_registro.h"
#include "admin/usuarios.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace admin {

// The users screen "CONTROL DE USUARIOS": creates, changes and deletes users with the levels
// their creator may give, and suspends, activates or releases every user of a centre.
class Form_Usuarios : public FormRegistro
{
    Q_OBJECT

public:
    explicit Form_Usuarios(QWidget *parent = nullptr);

    void Guardar() override;
    void modificar() override;
    void Eliminar() override;
    void Llenar_datagrip() override;
    void Buscar() override;

    // The three centre actions ("Suspender", "Activar", "Limpiar").
    void accionCentro(usuarios::AccionCentro accion);

    QComboBox *Combo_estatus = nullptr;
    QComboBox *Combo_grupo = nullptr;
    QComboBox *Combo_nivel = nullptr;
    QComboBox *Combo_Carreras2 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label_ingreso = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command2 = nullptr;
    CommandButton *Command3 = nullptr;

protected:
    void Form_Load() override;
    void mostrarFila(const odbc::Recordset &rs) override;
    void limpiarOtros() override;
    void clicGrilla(const QString &celda) override;
    QWidget *trasUltimoEnter() const override;
    void trasEscribir(Escritura escritura) override;

private:
    usuarios::Actor actor() const;
    usuarios::Datos datos() const;
    // Says why a write was refused; false when it was not refused.
    bool rechazo(registro::Resultado r);
    void llenarCentros(QComboBox *combo, bool nombres);
    void mostrarIngreso(bool visible);
};

} // namespace admin
