#pragma once

#include "plataforma/decimal.h"
#include "subasta/diseno_tablero.h"
#include "subasta/reglas_remate.h"
#include "subasta/tablero.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The race administration's auction grid without widgets: any centre's auction, on any date
// and race, big or small table, corrected cell by cell. It uses the boards' rows, cell and
// pool rules with the settings of disenoGrillaAdmin(); it never creates rows.
namespace subasta {

class GrillaRemate
{
public:
    static constexpr int Filas = 14;
    static inline const QString Grande = QStringLiteral("Grande");
    static inline const QString Pequena = QStringLiteral("Pequeña");

    GrillaRemate();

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

    // The table shown (its tanda columns are the grid's three columns).
    const TablaTablero &tabla() const { return m_diseno.tabla(m_tabla); }
    const DisenoTablero &diseno() const { return m_diseno; }
    const CarreraRemate &seleccion() const { return m_seleccion; }
    int tipoTabla() const { return m_tabla; }
    int disenoCentro() const { return m_subastas; }

    // The pool rule of a column; `redondear`: the administration's rounding switch.
    ReglaPozo reglaPozo(int columna, int redondear) const;

    // Only a level that acts in the administration writes ("Supervisor" looks).
    static bool puedeEscribir();

    // Writes of one cell of the row loaded into grid row `fila`; false when refused or when
    // the statement failed (the failure is dropped). A column the table does not have
    // writes nothing.
    bool escribirPrecio(int fila, int columna, Decimal precio);
    bool escribirComprador(int fila, int columna, const QString &comprador);
    bool escribirPote(Decimal pote);

private:
    bool escribir(const QString &columna, const odbc::Valor &valor, qint64 id);

    DisenoTablero m_diseno;
    CarreraRemate m_seleccion;
    int m_subastas = 0;
    int m_tabla = 0;
    Decimal m_porcentaje;
    std::array<Decimal, 4> m_tablaz{};
    std::vector<qint64> m_ids; // the rows the last search loaded, by grid row
};

} // namespace subasta
