#pragma once

#include "taquilla/buscar_boletos.h"
#include "gerencia/monitor_gerencia.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ComboBox;
class CommandButton;
class GrillaDatos;
class QDateEdit;
class TextBox;

// The managers' ticket searches: the tabs "Boletos" (Winners tickets) and "Tabla Fija" of the
// centre console (its own centre) and of the subgroup desk (a centre of the subgroup chosen
// by name). One search over the shared ticket search with each tab's rules as a design.
namespace gerencia {

enum class Apuesta { Ganadores, TablaFija };

// The texts of a tab's filter boxes when the search starts.
struct TextosBusqueda
{
    QString taquilla = {};
    QString carreraDesde = {};
    QString carreraHasta = {};
    QString caballo = {};
    QString tipo = {};
};

// What the configuration row gives a search.
struct ConfigBusqueda
{
    QDate fechaOperacion;
    Decimal valorGanador;
    int nosumarret = 0;

    static ConfigBusqueda leer(odbc::Conexion &central);
};

struct ResultadoBusqueda
{
    taquilla::ListaBoletos lista;
    taquilla::PreparadoJugadas preparado;
    bool conCodigos = true; // `numero` and `nu_boleto` listed
    bool enDinero = false;  // the stakes listed in money
};

// The rules of one tab, without widgets.
class BusquedaGerencia
{
public:
    BusquedaGerencia(Variante variante, Apuesta apuesta);

    Variante variante() const { return m_variante; }
    Apuesta apuesta() const { return m_apuesta; }

    // The list's filter from the boxes' texts; `grupo` is the centre's code (nothing: no
    // centre of the list was chosen, so nothing is found).
    taquilla::FiltroBoletos filtro(const std::optional<QString> &grupo, const QDate &fecha,
                                    const TextosBusqueda &textos,
                                    const ConfigBusqueda &config) const;
    taquilla::ReglasTotales reglas(const TextosBusqueda &textos,
                                    const ConfigBusqueda &config) const;

    // The list with its totals and how it is staged. `visualBoletos` is the centre's
    // `visualboletosgerente`, `grupoMascara` the session's `Grupo_mascara`. Throws odbc::ErrorBD.
    ResultadoBusqueda buscar(odbc::Conexion &central, const std::optional<QString> &grupo,
                             const QDate &fecha, const TextosBusqueda &textos,
                             int visualBoletos, int grupoMascara) const;

    // The kinds of ticket of the tab's type list.
    const taquilla::TiposBoleto &tipos() const;
    // The levels whose users the window list offers.
    QStringList nivelesTaquilla() const;
    // The report of the print button (`Reporte_numero`).
    int reporte() const { return m_apuesta == Apuesta::Ganadores ? 1 : 2; }

private:
    Variante m_variante;
    Apuesta m_apuesta;
};

// The controls of one ticket tab on its frame, and their handlers.
class MarcoBoletos : public QObject
{
    Q_OBJECT

public:
    // Builds the tab's controls on `pagina`, around its date picker `fecha`.
    MarcoBoletos(Variante variante, Apuesta apuesta, QWidget *pagina, QDateEdit *fecha,
                 std::function<int()> visualBoletos);

    void buscar_Click();      // bton_buscar / Image1
    void imprimir_Click();    // Command2 / Image2
    void taquillas_GotFocus(); // Combo2 / Combo9
    void centros_GotFocus();   // Combo12 / Combo13 (desk)

    const BusquedaGerencia &busqueda() const { return m_busqueda; }

    QDateEdit *Fecha = nullptr;
    ComboBox *Centro = nullptr; // desk only
    ComboBox *Taquilla = nullptr;
    ComboBox *CarreraDesde = nullptr;
    ComboBox *CarreraHasta = nullptr;
    ComboBox *Caballo = nullptr;
    ComboBox *Tipo = nullptr;
    CommandButton *Buscar = nullptr;
    CommandButton *Imprimir = nullptr;
    GrillaDatos *Grilla = nullptr;
    QList<TextBox *> Totales; // VENTA, PAGADO, SALDO, POR PAGAR (by index of Text_datos2)

private:
    std::optional<QString> grupoElegido(odbc::Conexion &cn) const;
    void mostrar(const ResultadoBusqueda &r);

    BusquedaGerencia m_busqueda;
    std::function<int()> m_visualBoletos;
};

} // namespace gerencia
