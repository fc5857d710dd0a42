#pragma once

#include "taquilla/admin_carreras.h"
#include "taquilla/anulacion.h"
#include "taquilla/buscar_boletos.h"
#include "plataforma/ui/grilla.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ComboBox;
class CommandButton;
class QBoxLayout;
class QDateEdit;
class TextBox;

namespace taquilla {

class HerramientasBoleto;
struct Aviso;

// A field of a listed ticket, as a grid column shows it.
enum class CampoBoleto { Numero, Boleto, Hora, Carrera, Caballo, Tablas, Apuesta, Cobrado,
                         Estatus, Taquilla, Centro };

// What differs between the ticket tabs of the race administrations and the Tabla Fija
// console: the bet kind and its tables, the names of the search controls, the lists, the grid,
// the totals' order and format, the legend, the report, the cancellation's rules, and the
// console's own scope (the session's centre, a race range, no tools).
struct OpcionesTickets
{
    Juego juego = Juego::Ganadores;
    TablasBoletos tablas = TablasBoletos::ganadores();
    TablasAnulacion anulacion;
    // The cancellation of "Anular" (by the ticket box's number).
    std::function<ReglasAnulacion()> reglas;
    // A reason "Cobrar" must never store besides the master codes (an access code).
    std::function<bool(const QString &)> motivoProhibido;
    QString nombreCentros = QStringLiteral("Combo_Grupo2");
    QString nombreCarreras = QStringLiteral("Combo6");
    QString nombreBuscar = QStringLiteral("Command3");
    QString nombreCaballos = QStringLiteral("Combo9");
    QString nombreTaquillas = QStringLiteral("Combo8");
    QString nombreTipos = QStringLiteral("Combo7");
    QString nombreImprimir = QStringLiteral("Command4");
    // The session's centre only: no centre list.
    bool centroDeSesion = false;
    // A race range: the first race (its all-word "TODAS") and the last one, whose text is
    // the range's upper end as it stands.
    bool rangoCarreras = false;
    QString nombreCarreraHasta = QStringLiteral("Combo3");
    // The kind list and whether a kind may be typed.
    TiposBoleto tipos = tiposAdministracion();
    bool tiposEditables = false;
    // No ticket box and no tools.
    bool sinHerramientas = false;
    // Totals in currency format (else plain numbers); with a kind chosen PAGADO and POR PAGAR
    // stay 0 when `totalesPorReglas`.
    bool totalesEnMoneda = true;
    bool totalesPorReglas = false;
    // The staged rows carry the POR PAGAR total.
    bool preparaPorCobrar = true;
    int ultimoCaballo = 17;
    bool centrosSoloGanadores = true;
    QStringList nivelesTaquilla = nivelesTaquillaGanadores();
    // The window list is filled when it gets the focus (else when a centre is chosen).
    bool taquillasAlEnfocar = false;
    // Stakes are multiplied by the configuration's `valor_ganador` (else money as they are).
    bool valorGanador = true;
    // A centre text that names no centre sets no condition (else it matches no ticket).
    bool centroDesconocidoEsTodos = false;
    // The kind list stands below the centre list (else at the end of the strip).
    bool tipoDebajo = false;
    // The ticket box holds a ticket code, typed or taken from the row picked (else the
    // clicked cell, read as the row's `numero`): every tool acts on the ticket bearing it, and
    // the list and its totals are searched again after a cancellation.
    bool codigoEnCaja = false;
    // With codigoEnCaja: a text that no ticket bears as its code is today's ticket of the
    // number it begins with.
    bool numeroEnCaja = false;
    QList<GrillaDatos::Columna> columnas;
    // The field of each column.
    QList<CampoBoleto> campos;
    // The total boxes from left to right: 0 VENTA, 1 PAGADO, 2 SALDO, 3 POR PAGAR.
    QList<int> ordenTotales = {0, 1, 2, 3};
    QStringList leyenda;
    int reporte = 1; // RPT_Jugadas' report number

    static OpcionesTickets ganadores();
    static OpcionesTickets tablaFija();
    // The ticket tab of the centre's Tabla Fija console.
    static OpcionesTickets consolaTF();
};

// The ticket tab of a race administration: the ticket search with its grid, totals and
// printed list; the ticket box and the tools that act on its ticket. The rules live in
// BuscarBoletos, HerramientasBoleto and AnulacionBoletos; this frame reads its controls and
// shows the outcome. Its screen adds its own tools beside the row tools.
class Frame_Tickets : public QFrame
{
    Q_OBJECT

public:
    // `botones` receives the search controls; `fecha` is the screen's race-view date, the
    // date of the search.
    Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha, OpcionesTickets opciones);

    void Combo_Grupo2_GotFocus();
    void Combo_Grupo2_Click();
    void Combo8_GotFocus();
    void Command3_Click(); // "Buscar"
    void Command4_Click(); // "Imprimir"
    void DataGrid_Tickets_Click(int fila, int columna);
    void boton_anular_Click();
    void boton_cobrar_Click();
    void boton_retirado_Click();

    // Enables or disables what changes tickets.
    virtual void permitirAcciones(bool permitir);
    // A tool of the screen, beside the row tools.
    void agregarHerramienta(QWidget *w);

    // The row chosen in the grid: its number, code and whether it was listed from the
    // history. Nothing before a click, after a change and after a search of the other table.
    struct Seleccion
    {
        qint64 numero = 0;
        QString codigo;
        bool historial = false;
        QDate fecha;
    };
    const std::optional<Seleccion> &seleccion() const { return m_seleccion; }
    // With codigoEnCaja: the ticket whose code the box holds, the row picked or, for a typed
    // code, today's ticket or else the search date's ticket of the history (with numeroEnCaja,
    // else today's ticket of the number typed, without its code). Nothing for an empty box or
    // a code no ticket bears. Throws odbc::ErrorBD.
    std::optional<Seleccion> boletoDeLaCaja() const;
    const OpcionesTickets &opciones() const { return m_opciones; }

    ComboBox *Combo_Grupo2 = nullptr;
    ComboBox *Combo6 = nullptr; // the races (with a range: the first one)
    ComboBox *CarreraHasta = nullptr; // with a range: the last race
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

protected:
    // Whether the session's level acts here; a level that only looks is told so.
    bool puedeActuar() const;
    // The ticket box's number for the row tools (the code of the row picked in the grid
    // stands for its number); nothing (and the user told why) for a row of the history.
    std::optional<qint64> numeroDelDia() const;
    qint64 numeroDelBoleto() const;
    // Runs a tool on one ticket with this tab's tables and shows its outcome; the ticket box
    // is emptied after a change. Whether it changed the ticket.
    bool herramienta(const std::function<Aviso(HerramientasBoleto &)> &accion);
    // "INTENTE NUEVAMENTE " under "ADMINISTRACION DEL SISTEMA".
    static void intenteNuevamente();
    // After a change of tickets: the list and its totals are searched again, when a search
    // filled them.
    void buscarDeNuevo();

    QDateEdit *m_fecha = nullptr;
    QBoxLayout *m_herramientas = nullptr;

private:
    void llenarTaquillas();
    // With codigoEnCaja: the ticket of the box (boletoDeLaCaja); false, and the user told why,
    // when the link failed or the ticket is of the history.
    bool boletoDelDia(std::optional<Seleccion> &boleto) const;
    // The search of "Buscar"; `avisarVacio`: an empty list is told.
    void buscar(bool avisarVacio);

    OpcionesTickets m_opciones;
    ListaBoletos m_lista;
    std::optional<Seleccion> m_seleccion;
    bool m_buscado = false; // a search filled the grid
};

} // namespace taquilla
