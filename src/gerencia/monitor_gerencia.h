#pragma once

#include "gerencia/alcance.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/odbc/recordset.h"
#include "taquilla/panel_caballos.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The live sales panel of the manager screens, without widgets: what each way of refreshing
// it does on each screen, and the reads behind it (the race card, the sums per horse, the
// quotas).
namespace gerencia {

// The two screens of one design: the centre console and the subgroup desk.
enum class Variante { Consola, Mesa };
// The ways the panel is filled: the 3-second timer, the refresh button, the race chooser.
enum class Camino { Reloj, Boton, Selector };

// What a way of refreshing does on a screen.
struct Diferencias
{
    enum class Cupos {
        Ninguno,  // the quota boxes are left alone
        Releer,   // re-read for the lines that show a horse
        Recorrer, // console button: empty the lines without a horse until the first line with
                  // a horse and an empty box, and re-read only then
        RecorrerYReleer, // desk button: the same walk, then always re-read
    };
    bool releeConfiguracion = false;
    bool carreraCuadre = false; // Label_carrera2 (and on the console Combo_Carreras2)
    bool adminTecnico = false;  // Label_administrador and Label_tecnico
    bool marcaRetirados = false;
    bool vaciaPrimero = false;  // Limpiar_ListView1 before the race card is shown
    bool totales = false;
    Cupos cupos = Cupos::Ninguno;
    bool muestraCupos = false;  // the desk shows or hides the quota boxes by the chooser
    bool muestraBloqueos = false; // ... and the block buttons with them
    bool reconecta = false;     // a failure reconnects (desk) or only ends (console)
};
Diferencias diferencias(Variante v, Camino c);

// What the panel takes from the configuration row.
struct ConfigPanel
{
    QDate fecha;
    int carrera = 0;
    Decimal valorGanador;
    int nosumarret = 0;
    QString mensajetaq;
    int ventaGanadores = 0;
    QString nuAdministrador;
    QString nuTecnico;
};
ConfigPanel configDe(const odbc::Recordset &rc);

// The switches the screens' load applies, from the screen's own centre row.
struct OpcionesCentro
{
    bool existe = false;
    int admincupo = 0;
    int gerenteEliminar = 0;
    int visualboletosgerente = 0;
};
OpcionesCentro opcionesCentro(odbc::Conexion &cn, const QString &grupo);

// Whether the chooser text means the whole scope ("" or "TODOS").
bool esTodos(const QString &texto);

class MonitorGerencia
{
public:
    MonitorGerencia(Variante variante, Alcance alcance, QString grupoPropio);

    Variante variante() const { return m_variante; }
    const Alcance &alcance() const { return m_alcance; }

    // What the panel sums and whose quotas it shows, for the chooser's text, on every way of
    // filling it (a picked race shows the figures the next refresh keeps). The console
    // filters its centre by window (the selling login) and shows its own quotas; the desk
    // sums its subgroup ("" or "TODOS") or the chosen centre, whose quotas it shows (none for
    // the whole subgroup or a text that names no centre of it). The console leaves refunds
    // out when `nosumarret` is 1; the desk never does. At most one statement (the chosen
    // centre).
    struct Objetivo
    {
        taquilla::listados::FiltroVentas filtro;
        QString centroCupos;
    };
    Objetivo objetivo(odbc::Conexion &cn, const ConfigPanel &cfg,
                      const QString &elegido) const;
    // A centre's sixteen quotas; nothing without its row. One statement.
    static std::optional<std::array<Decimal, 16>> cupos(odbc::Conexion &cn,
                                                        const QString &grupo);

private:
    Variante m_variante;
    Alcance m_alcance;
    QString m_grupoPropio;
};

} // namespace gerencia
