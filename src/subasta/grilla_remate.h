#pragma once

#include "plataforma/decimal.h"
#include "subasta/diseno_tablero.h"
#include "subasta/reglas_remate.h"
#include "subasta/tablero.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The auction grid of the race administration and of the manager console without widgets:
// a race's auction of a centre, big or small table, shown in a grid of 14 rows. It uses the
// boards' rows, cell and pool rules with the settings of the grid's design.
namespace subasta {

// What a screen's grid does. The race administration searches any centre by name, corrects
// every cell, and hands the centre's auction values to the session; it never creates rows.
// The manager console shows its own centre, creates the race's rows from the race card when
// the big table has none, keeps the centre's values to itself and writes back only the pot,
// and that only when it changed.
struct AjustesGrilla
{
    std::function<DisenoTablero(int subastas)> diseno = &disenoGrillaAdmin;
    bool creaFilas = false;
    bool escribeCeldas = true;
    bool poteSoloSiCambia = false;
    bool publicaSesion = true;
    // Whether the session's level may write (asked at every write).
    std::function<bool(const QString &nivel)> nivelEscribe;
    // The central connection and its replacement after a failure (default: the session's).
    std::function<odbc::Conexion &()> servidor;
    std::function<void()> reconectar;

    static AjustesGrilla administracion();
};

class GrillaRemate
{
public:
    static constexpr int Filas = 14;
    static inline const QString Grande = QStringLiteral("Grande");
    static inline const QString Pequena = QStringLiteral("Pequeña");

    explicit GrillaRemate(AjustesGrilla ajustes = AjustesGrilla::administracion());

    // The first of the session's centres (rs_grupos, as it holds them) with that name.
    static std::optional<CentroRemate> buscarCentro(const QString &nombre);

    struct Carga
    {
        bool cargada = false; // a table kind was chosen: the grid shows what was read
        bool ok = true;       // false: the read failed (the connection was replaced)
        std::vector<FilaRemate> filas;
    };
    // The search: with a table kind "Grande" or "Pequeña" it takes the centre (a name that
    // matches none keeps the previous one), the race and the date as the grid's selection
    // and reads the table's first 14 rows. Any other kind changes nothing.
    Carga buscar(const QString &tipo, int carrera, const QString &fecha, const QString &centro);

    // The console's load of its centre `grupo`: first the centre's auction values (when that
    // read fails nothing else happens: `ok` false, `cargada` false); then, with a table kind
    // "Grande" or "Pequeña", the race's first 14 rows of the table, created from the race card
    // first when the big table has none (once per horse, whoever else creates them at the
    // same moment). Any other kind keeps the grid's race.
    Carga cargarCentro(const QString &grupo, const QString &tipo, int carrera,
                       const QString &fecha);
    // The race card's first 14 horse names in card order; nothing when the read failed.
    std::optional<QStringList> caballos(int carrera, const QString &fecha);

    // The table shown (its tanda columns are the grid's three columns).
    const TablaTablero &tabla() const { return m_diseno.tabla(m_tabla); }
    const DisenoTablero &diseno() const { return m_diseno; }
    const CarreraRemate &seleccion() const { return m_seleccion; }
    int tipoTabla() const { return m_tabla; }
    int disenoCentro() const { return m_subastas; }

    // The pool rule of a column; `redondear`: the administration's rounding switch.
    ReglaPozo reglaPozo(int columna, int redondear) const;

    // Only a level that acts on the screen writes (the administration's "Supervisor" looks).
    bool puedeEscribir() const;

    // Writes of one cell of the row loaded into grid row `fila`; false when refused or when
    // the statement failed (the failure is dropped). A column the table does not have
    // writes nothing.
    bool escribirPrecio(int fila, int columna, Decimal precio);
    bool escribirComprador(int fila, int columna, const QString &comprador);
    // The pot of every row of the race; with poteSoloSiCambia an amount equal to the one
    // loaded or last written writes nothing (true), so that leaving the box unchanged never
    // puts back an older pot over a newer one that a board wrote.
    bool escribirPote(Decimal pote);
    // The pot as loaded or last written (nothing before a load found rows).
    const std::optional<Decimal> &poteGuardado() const { return m_pote; }
    // The commission the live pools take.
    Decimal porcentaje() const { return m_porcentaje; }

private:
    bool escribir(const QString &columna, const odbc::Valor &valor, qint64 id);
    void leer(const QString &tipo, Carga &k);
    odbc::Conexion &servidor() const;
    void reconectar() const;

    AjustesGrilla m_ajustes;

    DisenoTablero m_diseno;
    CarreraRemate m_seleccion;
    int m_subastas = 0;
    int m_tabla = 0;
    Decimal m_porcentaje;
    std::array<Decimal, 4> m_tablaz{};
    std::vector<qint64> m_ids; // the rows the last search loaded, by grid row
    std::optional<Decimal> m_pote; // the pot as loaded or last written
};

} // namespace subasta
