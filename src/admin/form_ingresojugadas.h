#pragma once

#include "admin/clientes.h"
#include "plataforma/ui/formulario.h"

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

class CommandButton;
class QDateEdit;
class QFrame;
class QLabel;
class QTableWidget;
class Temporizador;
class TextBox;

namespace admin {

// Form_IngresoJugadas, "Control de Clientes": finds a client of the login's scope, shows the
// balance, registers clients, records plays and credits on the account with a receipt, and
// shows the account's history on screen or as report 39.
class Form_IngresoJugadas : public Formulario
{
    Q_OBJECT

public:
    explicit Form_IngresoJugadas(QWidget *parent = nullptr);
    ~Form_IngresoJugadas() override;

    // Clears the pick, the kind, the amount and the search.
    void LIMPIAR();

    qint64 clienteElegido() const { return m_idCliente; }

protected:
    void Form_Load() override;
    bool Form_Unload() override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void Text_Bus2_Change();
    void Text_Bus2_Enter();
    void DataGrid2_Click(int fila, int columna);
    void elegir(const FichaCliente &c);
    void Command4_Click();
    void Bton_SelJuego_Click(int indice);
    int Text_Monto_KeyPress(int tecla);
    void Bton_Procesar_Click();
    void Command3_Click();
    void colocarOperaciones();
    void cerrarOperaciones();
    void Image3_Click();
    void Command2_Click();
    void pintarTipos();

    QFrame *Frame_principal = nullptr;
    TextBox *Text_Bus2 = nullptr;
    QTableWidget *DataGrid2 = nullptr;
    QLabel *Label_Cliente = nullptr;
    QLabel *Label_Saldo = nullptr;
    QList<CommandButton *> Bton_SelJuego;
    TextBox *Text_Monto = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    CommandButton *Bton_Procesar = nullptr;
    CommandButton *Command13 = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command4 = nullptr;
    CommandButton *Command3 = nullptr;
    QFrame *Frame_Operaciones = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QDateEdit *DTPicker4 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Command2 = nullptr;
    QLabel *Image4 = nullptr;
    QTableWidget *DataGrid3 = nullptr;
    Temporizador *Timer_Activo = nullptr;

    std::unique_ptr<Clientes> m_clientes;
    qint64 m_idCliente = 0;
    int m_tipoCliente = 0;
    int m_indiceTipo = -1; // the chosen kind button; -1 none
    bool m_sinResultado = false;
    QString m_primerNombre;
    // The window's size before it grew to hold the history panel, and the size it grew to.
    QSize m_tamanoSinPanel;
    QSize m_tamanoConPanel;
};

} // namespace admin
