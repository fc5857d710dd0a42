#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class ComboBox;
class CommandButton;
class GrillaDatos;
class QDateEdit;
class QLabel;
class TextBox;

namespace ganadores {

// The tab "TICKETS" of the race administration: the ticket search with its grid, totals and
// printed list; the ticket box and the tools that act on its ticket; the whole-race refunds
// and the audit. The rules live in BuscarBoletos, HerramientasBoleto, DevolucionesCarrera and
// Auditoria; this frame reads its controls and shows the outcome.
class Frame_Tickets : public QFrame
{
    Q_OBJECT

public:
    // `botones` receives the search controls; `fecha` is the screen's race-view date, the
    // date of the search.
    Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha);

    void Combo_Grupo2_GotFocus();
    void Combo_Grupo2_Click();
    void Command3_Click(); // "Buscar"
    void Command4_Click(); // "Imprimir"
    void DataGrid_Tickets_Click(int fila, int columna);
    void boton_anular_Click();
    void boton_cobrar_Click();
    void boton_retirado_Click();
    void Command24_Click(); // "Generar Cod Boleto"
    void Command10_Click(); // "Anular Carrera"
    void Command14_Click(); // "Retirar Cab Invalidado"
    void Command18_Click(); // "Devolver Jugada 4cab"
    void Command2_Click();  // "Auditar"

    // Enables or disables what changes tickets: the ticket box and its tools, the whole-race
    // refunds and the audit. The searches stay.
    void permitirAcciones(bool permitir);

    ComboBox *Combo_Grupo2 = nullptr;
    ComboBox *Combo6 = nullptr;
    ComboBox *Combo9 = nullptr;
    ComboBox *Combo8 = nullptr;
    ComboBox *Combo7 = nullptr;
    CommandButton *Command3 = nullptr;
    CommandButton *Command4 = nullptr;
    GrillaDatos *DataGrid_Tickets = nullptr;
    QList<TextBox *> Text_datos2;
    TextBox *Text_boleto = nullptr;
    CommandButton *boton_anular = nullptr;
    CommandButton *boton_cobrar = nullptr;
    CommandButton *boton_retirado = nullptr;
    CommandButton *Command24 = nullptr;
    CommandButton *Command10 = nullptr;
    CommandButton *Command14 = nullptr;
    CommandButton *Command18 = nullptr;
    CommandButton *Command2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The centre and race of a whole-race refund, after the level check; false (and the
    // user told why) for a centre name of no centre or a race text that names no number.
    bool seleccionDevolucion(std::optional<QString> &grupo, int &carrera);
    // The race of the refunds, refused (shown) when it names no number.
    std::optional<int> carreraElegida();
    qint64 numeroDelBoleto() const;

    QDateEdit *m_fecha = nullptr;
};

} // namespace ganadores
