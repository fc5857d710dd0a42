#pragma once

#include "subasta/grilla_remate.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CommandButton;
class ComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class TextBox;

namespace ganadores {

// The differences between the frame's two designs.
struct DisenoFrameRemate
{
    subasta::AjustesGrilla grilla = subasta::AjustesGrilla::administracion();
    // The administration's search panel (Frame9, any centre); otherwise the console's bar
    // (Frame10: race, date, table and the load picture Command7) over its own centre.
    bool busqueda = true;
    // The horse names in the grid, beside the row numbers (Text_Caballo2).
    bool columnaCaballos = false;
    // Every price column takes the house colour by its buyer; otherwise the first only.
    bool casaEnTodas = true;
    // The pot box takes only amount keys, and Enter stores it.
    bool poteConTeclas = true;

    static DisenoFrameRemate administracion();
};

// An auction grid of 14 rows, one frame with two designs. The race administration's tab
// "REMATE": any centre's auction, on any date and race, big or small table, shown and
// corrected cell by cell; every cell is written to its auction row when it is left; the
// search panel chooses what is shown; the rows' ids, names and withdrawal marks go into the
// screen's horse panel. The manager console's tab "Subasta": its own centre's auction, loaded
// by its bar, the race's rows created from the race card when the big table has none; typed
// prices and buyers only change the figures on screen, and only the pot is stored. The pools
// follow the boards' rule in both. The rules and SQL live in subasta::GrillaRemate.
class Frame_Remate : public QWidget
{
    Q_OBJECT

public:
    // The rows of the screen's horse panel the grid fills.
    struct PanelCaballos
    {
        QList<TextBox *> *id = nullptr;        // Text_IdCaballo
        QList<QLabel *> *caballo = nullptr;    // Label_caballos
        QList<TextBox *> *retirado = nullptr;  // Text_retirado
    };

    // Builds the tab's content inside `pagina` (Frame8). `redondear` gives the screen's
    // rounding switch (Admin_redondear) when a pool is worked out.
    Frame_Remate(QWidget *pagina, const PanelCaballos &panel, std::function<int()> redondear,
                 DisenoFrameRemate diseno = DisenoFrameRemate::administracion());

    static constexpr int Filas = subasta::GrillaRemate::Filas;
    static constexpr int Columnas = 3; // the most a design has

    void Command7_Click();
    void Bton_BuscarRemate_Click();
    void Combo11_GotFocus();
    void Command9_Click();
    void CargarCarrera();
    void CargarCarreraTablita();
    void Limpiar2();
    void Calcular();
    // A settlement emptied the pot of these centres (codes) in a race: the pot box shows "0"
    // when the grid shows the big table of one of them for that race and date.
    void potesVaciados(const QDate &fecha, int carrera, const QStringList &grupos);

    subasta::GrillaRemate &grilla() { return m_grilla; }

    // The console's bar.
    QFrame *Frame10 = nullptr;
    ComboBox *Combo13 = nullptr; // race
    ComboBox *Combo14 = nullptr; // table kind
    CommandButton *Command7 = nullptr;
    QList<TextBox *> Text_Caballo2;

    // The administration's search panel.
    QFrame *Frame9 = nullptr;
    ComboBox *Combo11 = nullptr;   // centre name
    ComboBox *Combo10 = nullptr;   // race
    QDateEdit *DTPicker3 = nullptr;
    ComboBox *Combo12 = nullptr;   // table kind
    CommandButton *Command9 = nullptr;
    CommandButton *Bton_BuscarRemate = nullptr;
    TextBox *Text_Pote = nullptr;
    TextBox *Text_TotalTabla = nullptr;

private:
    void construirBarra();
    void construirBusqueda();
    void conectar(int fila, int columna);
    void buscar(const QString &tipo);
    // The console's race of its bar, and its load of a table of it over its own centre:
    // false when the centre's values could not be read (nothing more is done).
    std::optional<int> carreraElegida() const;
    bool cargarPropia(const QString &tipo, int carrera);
    void cargar(const subasta::GrillaRemate::Carga &k);
    void recalcularPozo(int columna);
    void enterPrecio(int fila, int columna);
    void enterComprador(int fila, int columna);
    bool flecha(int fila, int columna, bool comprador, int tecla);
    void enfocar(QWidget *w);
    void bloquearSupervisor();
    // Leaving the pot box: a number is stored; a text that is no pot the rows can hold
    // changes nothing, says so and shows the stored pot again.
    void guardarPote();

    DisenoFrameRemate m_d;
    subasta::GrillaRemate m_grilla;
    int m_columnas = Columnas;
    PanelCaballos m_panel;
    std::function<int()> m_redondear;
    // Price and buyer cells by column, then row.
    std::vector<std::vector<TextBox *>> m_precio;
    std::vector<std::vector<TextBox *>> m_comprador;
    std::vector<TextBox *> m_totales; // text_total_t1 to text_total_t3
    bool m_autoPrecio = false;    // the grid itself fills a second price
    bool m_autoComprador = false; // ... or a second buyer
};

} // namespace ganadores
