#pragma once

#include "admin/configuracion_general.h"
#include "plataforma/ui/formulario.h"

#include <QList>

class CommandButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TextBox;

namespace dividendos {
class EditorReglas;
struct ReglasLeidas;
}

namespace admin {

// Form_ConfiguracionGeneral, "CONFIGURACION DEL SISTEMA": the global settings (tabs
// "General" and "Tabla Fija"), one centre's options ("Subasta y CH", "Macuare"), the
// centre's dividend rules ("Ganadores") and, in the folding panel of "General", the day
// cycle. Every read and write lives in admin/configuracion_general and admin/ciclo_dia; the
// screen moves texts between its controls and them.
class Form_ConfiguracionGeneral : public Formulario
{
    Q_OBJECT

public:
    explicit Form_ConfiguracionGeneral(QWidget *parent = nullptr);
    ~Form_ConfiguracionGeneral() override;

    // The text a control of the tables of admin/configuracion_general shows ("1"/"0" for a
    // check box, 'YYYY-MM-DD' for the date); setting it is what a load does.
    QString textoDe(const QString &control) const;
    void fijarTexto(const QString &control, const QString &texto);

    // Whether the folding panel is open.
    bool panelAbierto() const;

protected:
    void Form_Load() override;
    bool Form_Unload() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void construirGanadores(QWidget *tab);
    void construirGeneral(QWidget *tab);
    void construirSubasta(QWidget *tab);
    void construirTablaFija(QWidget *tab);
    void construirMacuare(QWidget *tab);
    QComboBox *combo(const QString &nombre, const QStringList &lista, QWidget *padre);
    void lista_GotFocus(QComboBox *lista);

    void cargar();
    void llenar(std::span<const Campo> campos, const Fila &fila);
    Textos textos(std::span<const Campo> campos) const;
    void fijarSaves(bool activos);
    bool informar(const Guardado &g);

    void cargarCentroSubasta(const Fila &centro);
    void aplicarSesionCentro(const Fila &centro);
    void Combo11_Change();
    void casillaSubasta(QCheckBox *casilla, bool marcada);
    void Combo_Grupo2_Click();
    void Combo31_Click();
    void llenarLista(QComboBox *combo, const QStringList &nombres);

    void Combo_Grupo_Click();
    void Command5_Click();
    void Command9_Click();
    void Command16_Click();
    void Command10_Click();
    bool reglasLeidas(const dividendos::ReglasLeidas &leidas);

    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command17_Click();
    void Command18_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Image1_Click();
    void Image2_Click();

    void enterGanadores(int indice);
    void enterEnArreglo(const QList<QWidget *> &cajas, int indice, int ultimoQueAvanza);
    void retrocesoEnArreglo(const QList<QWidget *> &cajas, int indice);

    int m_noAut3t = 0; // "Automatica" as last loaded for the tab "Subasta y CH"
    // Whether the auction-kind boxes show a kind: the centre's, as loaded, or the user's click.
    // A centre picked on "Ganadores" clears them without loading one; the save then keeps the
    // centre's own kind.
    bool m_tipoSubasta = false;
    dividendos::EditorReglas *m_reglas = nullptr; // the boxes of the tab "Ganadores"

public:
    // Controls, by their names (arrays by index).
    QFrame *frame_principal = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *Frame4 = nullptr;
    QFrame *Frame5 = nullptr;

    // "General"
    QDateEdit *DTPicker1 = nullptr;
    QList<QWidget *> Text_datos; // 0..5 TextBox, 6 several lines
    QComboBox *Combo5 = nullptr;
    QLabel *N22 = nullptr; // "Cupo por Taquilla Ganadores"
    QComboBox *Combo11 = nullptr;
    QFrame *Frame6 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Command2 = nullptr;
    CommandButton *Command3 = nullptr;
    QPlainTextEdit *Text_Mensaje = nullptr;
    TextBox *Text_tecnico = nullptr;

    // "Ganadores"
    QList<TextBox *> Text_datos_ganadores; // 0..44
    QList<QComboBox *> Combo_TipoDiv;      // Combo_TipoDiv1..4
    QComboBox *Combo_Rangos = nullptr;
    QComboBox *ComboEmpateMin = nullptr;
    QComboBox *Combo_Grupo = nullptr;
    QComboBox *Combo_hipodromo = nullptr;
    TextBox *Text_Cupo = nullptr;
    TextBox *Text_topefavorito = nullptr;
    QFrame *Frame_2rangos = nullptr;
    QList<QFrame *> Picture; // Picture1..3
    QTabWidget *SSTab2 = nullptr;

    // "Subasta y CH"
    QComboBox *Combo_Grupo2 = nullptr;
    QList<TextBox *> Text_datos_subasta; // 0..7
    QList<QCheckBox *> Casillas;         // Check3..Check8
    QComboBox *Combo30 = nullptr;
    QLabel *Label_Pote = nullptr;
    QComboBox *Combo8 = nullptr;
    QFrame *Frame7 = nullptr;
    TextBox *Text_Boletos = nullptr;

    // "Tabla Fija"
    QList<QWidget *> Text_datos_tf; // 0..3 TextBox, 4 several lines

    // "Macuare"
    QComboBox *Combo31 = nullptr;
    QComboBox *Combo32 = nullptr;
    QList<QWidget *> Text_datos_mc; // 0..2 TextBox, 3 several lines

    QList<CommandButton *> Guardar; // Command4..Command8
};

} // namespace admin
