#pragma once

#include "core/cambiargrupo.h"
#include "core/menuprincipal.h"
#include "plataforma/ui/formulario.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CommandButton;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;

namespace odbc {
class Conexion;
}

namespace reportes {

class PantallaReporte;

// The settings of one report screen: its controls, its list, its print numbers and its
// closing. Every report screen of the program is one row of these on the one frame.
struct AjustesPantalla
{
    QString nombre;  // "Form_RVC_WIN"
    QString caption;

    // Date pickers: DTPicker1 always, DTPicker2 when it has a label.
    QString etiquetaDesde;       // "DESDE", "FECHA", "Desde", "Fecha"
    QString nombreEtiquetaDesde; // "Label1(0)"
    QString etiquetaHasta;       // empty: one date
    QString nombreEtiquetaHasta; // "Label1(1)"

    // The list; no name: no list.
    QString lista;               // "Combo_grupo", "Combo_Hipicos"
    QString nombreEtiquetaLista; // "Label1(2)", "Label_H", ...
    QString etiquetaLista;       // "HIPICO", ...
    QStringList ocultaLista;     // levels for which the list is hidden
    bool ocultaEtiqueta = true;  // the label is hidden with it
    VarianteLista variante;
    bool amarillo = true;        // the list turns pale yellow when it is filled
    QString textoInicial;        // the list's text when the screen opens

    // The processing buttons: the first always shown, the second (when named) stacked over it
    // at the same place and hidden when the screen opens.
    QString boton1;
    QString texto1;
    QString boton2;
    QString texto2;
    QColor colorBoton2;          // invalid: the default colour
    bool boton2Socio = false;    // "Socio" sees the second button from the start
    bool boton2PorTodos = false; // a Click on the list shows it only while "TODOS" is chosen
    bool boton2AlLado = false;   // the second one beside the first, not over it
    bool procesarPrimero = false; // the keyboard starts on the first button when it opens

    // Load.
    bool abrirGrupos = false;
    bool abrirSubgrupos = false;

    // Print: the report number of each report mode; `fijo` for screens with one report.
    std::optional<int> fijo;
    QList<QPair<int, int>> modos; // (tipo_reporte, Reporte_numero)

    // Staging table and the title of a failure.
    QString tabla;
    QString tituloFallo = QStringLiteral("ADMINISTRACION DEL SISTEMA");

    // Closing: what the main window gets back (only for the two administrator levels when
    // `restauraAdministradores`), then a reconnection when the session text is not empty.
    menu_principal::Restauraciones restaura = menu_principal::Restaurar::Nada;
    bool restauraAdministradores = false;
    QString reconectaCon; // "Grupo_conx_tf", "Grupo_conx_td", "Grupo_conx_pt"

    // The report number the print button sets for the mode; nothing: left as it is.
    std::optional<int> reporteDe(int tipo) const;
};

// The settings of every report screen, by screen name.
const QList<AjustesPantalla> &tablaPantallas();
const AjustesPantalla *ajustesDe(const QString &nombre);

// The centre whose name is exactly that text (case included) in the session's shared list
// rs_grupos, as its last opener left it; the list is put back on its first row.
struct Eleccion
{
    QString grupo;
    QString ch;
    QString subgrupo;
};
std::optional<Eleccion> buscarCentro(const QString &ch);

// How a processing ended, for the frame's last step.
struct Corrida
{
    int filas = 0;
    QString rechazo; // refused input: the message (the frame shows it)
    QString titulo = {}; // its title; empty: "Validación de Datos"

    static Corrida rechazada(const QString &mensaje, const QString &titulo = {})
    {
        return {0, mensaje, titulo};
    }
};

// The processing of one screen: its own controls beyond the frame's, and its buttons.
class ProcesoPantalla
{
public:
    virtual ~ProcesoPantalla() = default;
    // Adds the screen's own controls (after the frame's).
    virtual void construir(PantallaReporte &) {}
    // Runs after the frame's load.
    virtual void alCargar(PantallaReporte &) {}
    // The Click of the processing button `boton`. Throws odbc::ErrorBD on a failure, which
    // the frame reports.
    virtual Corrida procesar(PantallaReporte &pantalla, const QString &boton) = 0;
};

using FabricaProceso = std::function<std::unique_ptr<ProcesoPantalla>()>;
// Screens get their processing here; a screen without one is not registered.
void registrarProceso(const QString &pantalla, FabricaProceso fabrica);

// A report screen: the frame with the settings of its row.
class PantallaReporte : public Formulario
{
    Q_OBJECT

public:
    PantallaReporte(const AjustesPantalla &ajustes, std::unique_ptr<ProcesoPantalla> proceso,
                    QWidget *parent = nullptr);
    ~PantallaReporte() override;

    const AjustesPantalla &ajustes() const { return m_ajustes; }

    // Controls.
    QFrame *Frame_principal() const { return m_frame; }
    QGridLayout *capaPrincipal() const { return m_capa; }
    QDateEdit *DTPicker1() const { return m_desde; }
    QDateEdit *DTPicker2() const { return m_hasta; }
    QComboBox *lista() const { return m_lista; }
    QLabel *etiquetaLista() const { return m_etiquetaLista; }
    CommandButton *boton(const QString &nombre) const;
    CommandButton *boton_Impresion() const { return m_imprimir; }

    // The dates of the pickers (HASTA is DESDE on screens with one date).
    QDate desde() const;
    QDate hasta() const;
    // The list's text ("" when the screen has none or the list is hidden and empty).
    QString textoLista() const;

    int tipo_reporte() const { return m_tipo; }
    void setTipoReporte(int tipo) { m_tipo = tipo; }

    // Empties the screen's staging table on the local report connection (the first step of
    // every processing). Throws odbc::ErrorBD, also when that connection is not open.
    void vaciarTabla();
    static odbc::Conexion &local();

    // When the screen's session text (`reconectaCon`) is not empty: closes the central
    // connection, connects again and re-opens the configuration and the centres. Says whether
    // it did. Throws odbc::ErrorBD.
    bool renovarConexion();

    // The processing of a button through the frame's steps: the outcome decides the print
    // button and the message.
    void procesar(const QString &boton);

    // Refills the list (GotFocus).
    void llenarLista();

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void lista_Click();
    void boton_Impresion_Click();
    void mostrarFallo(const QString &texto);

    AjustesPantalla m_ajustes;
    std::unique_ptr<ProcesoPantalla> m_proceso;
    QFrame *m_frame = nullptr;
    QGridLayout *m_capa = nullptr;
    QDateEdit *m_desde = nullptr;
    QDateEdit *m_hasta = nullptr;
    QComboBox *m_lista = nullptr;
    QLabel *m_etiquetaLista = nullptr;
    QHash<QString, CommandButton *> m_botones;
    CommandButton *m_imprimir = nullptr;
    CommandButton *m_cerrar = nullptr;
    int m_tipo = 0;
};

// Registers every report screen that has its processing.
void registrarPantallasReportesVentas();

} // namespace reportes
