#pragma once

#include "macuare/tablero_mc.h"
#include "plataforma/ui/formulario.h"

#include <QHash>
#include <QList>

#include <optional>

class QFrame;
class QLabel;
class QTableWidget;
class Temporizador;

namespace macuare {

// Form_Pant_MC, "MACUARES VENDIDOS": the board of the day's Macuare tickets that faces the
// punters, with the day's winners and three totals, for the centres the signed-in level
// covers. It refreshes every 10 s; a click on the status square pauses it and a double click
// resumes it; a click on the window or its main frame closes it. It writes nothing.
class Form_Pant_MC : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Pant_MC(QWidget *parent = nullptr);

    // One refresh: the lists, the totals and the sale status.
    void refrescar();
    void pausar();
    void reanudar();

    QFrame *Frame_principal = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_estado = nullptr;
    QFrame *Shape1 = nullptr;
    QList<QLabel *> Label_etiquetas;
    QTableWidget *DataGrid1 = nullptr;
    QTableWidget *DataGrid2 = nullptr;
    QLabel *Label_premio = nullptr;
    QLabel *Label_cant_cuadros = nullptr;
    QLabel *Label_premios = nullptr;
    Temporizador *Timer1 = nullptr;

protected:
    void Form_Load() override;
    bool Form_Unload() override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construir();
    void mostrar(const TableroMC &t);
    void ajustar();

    // The captions' print at the design size.
    QHash<QLabel *, double> m_puntos;

    // The last refresh read, which bounds the next one's lists.
    std::optional<TableroMC> m_ultimo;
};

} // namespace macuare
