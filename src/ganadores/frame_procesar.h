#pragma once

#include <QFrame>
#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CommandButton;
class QCheckBox;
class QComboBox;
class QLabel;
class TextBox;

namespace subasta {
struct LiquidacionCentro;
}

namespace ganadores {

class ProcesoCarrera;
struct CentroPendiente;
struct ConfiguracionProceso;

// The frame `Frame_Procesar`, "Premio del Caballo", of the race administration: the official
// result of a Ganadores race ("Procesar"), clearing a race's pay-outs ("Limpiar Carrera") and
// the racecourse buttons, whose click selects the racecourse and copies its rule sets onto
// the centres. The screen that hosts it calls cargarHipodromos() from its load and abrir()
// from its button `Bton_Procesar`.
class Frame_Procesar : public QFrame
{
    Q_OBJECT

public:
    explicit Frame_Procesar(QWidget *parent = nullptr);

    // The racecourse buttons for the listed racecourses (`modoventa` not 0): the last one
    // is selected. With `modoventa` 0 they stay hidden.
    void cargarHipodromos();
    // Shows the frame for the race shown by the screen (`Combo_Carreras`), or the race before
    // it while the current one is still on sale and that race has no result yet, with the
    // winner, dividend and auction boxes empty.
    void abrir(const QString &carreraMostrada);

    // "Procesar", "Limpiar Carrera" and a racecourse button's click.
    void Procesar_Carrera();
    void Procesar_Empate();
    void Liquidar_Remate();
    void limpiarCarrera();
    void elegirHipodromo(int indice);

    // The selected racecourse (0: none).
    int hipodromoSeleccionado() const { return m_hipodromo; }
    // The rounding switch of the screen's auction grid, written by processing.
    int Admin_redondear = 0;

signals:
    // An auction settlement emptied the pot of these centres (their codes) in that race.
    void potesVaciados(const QDate &fecha, int carrera, const QStringList &grupos);
    // The race processed was the current one on sale: its Ganadores sale is closed now.
    void ventaCerrada();

public:
    QList<CommandButton *> Bton_Hipodromos;
    QComboBox *Combo14 = nullptr;
    QList<TextBox *> Text_datos;
    QCheckBox *Check1 = nullptr;
    QLabel *Image1 = nullptr;
    CommandButton *Command16 = nullptr;
    CommandButton *Boton_procesar = nullptr;
    CommandButton *Command7 = nullptr;
    CommandButton *Command30 = nullptr;
    CommandButton *Command12 = nullptr;

private:
    void llenarCentros();
    void habilitarBotones();
    void pintar(CommandButton *boton, bool elegido);
    // The racecourse of a processing: the configuration's, or the one selected; nothing (and
    // the operator told) when it cannot be had.
    void avisarSinPremios();
    // The closing message, naming the centres left unpaid.
    void avisarProcesada(const std::vector<CentroPendiente> &pendientes, bool sinPremios,
                         const QString &titulo);
    std::optional<int> hipodromoDeProceso(ProcesoCarrera &pc, int idConfiguracion);
    // Runs a processing of the race result with the configuration and the racecourse, after
    // the level check; a failure is told to the operator. True when it was done.
    bool procesarResultado(
        const std::function<bool(ProcesoCarrera &, const ConfiguracionProceso &, int)>
            &trabajo);
    // The centre box's choice: nothing for every centre.
    std::optional<QString> centroElegido() const;
    // Whether to go on with a race already processed (asks the operator).
    bool preguntarReproceso(ProcesoCarrera &pc, const QDate &fecha, int carrera,
                            int idHipodromo);

    // Tells the screen which centres' pots a settlement emptied.
    void avisarPotes(const QDate &fecha, int carrera,
                     const std::vector<subasta::LiquidacionCentro> &remates);

    int m_hipodromo = 0;
    QString m_nombreHipodromo;
    // After a one-centre processing the centre list offers that centre alone.
    std::optional<QString> m_soloCentro;
};

} // namespace ganadores
