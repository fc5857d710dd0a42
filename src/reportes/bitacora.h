#pragma once

#include "plataforma/odbc/conexion.h"
#include "reportes/marco.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace reportes {

// The ticket log of a bet kind and how its rows are staged in `rpt_bitacora`: the log table,
// the columns that hold the bet (units of Ganadores; tables and money of Tabla Fija), and how
// far the levels outside the administrators and "Socio" may choose a centre.
struct FuenteBitacora
{
    QString tabla;                // "bitacora", "bitacora_tf"
    QStringList apuesta;          // columns of the bet, staged under the same names
    // A centre chosen in the list by a level that sees only its own centre finds nothing,
    // instead of being taken as its own centre.
    bool otroCentroVacio = false;

    static FuenteBitacora ganadores();
    static FuenteBitacora tablaFija();
};

// What one run of the log lists.
struct PedidoBitacora
{
    enum class Alcance {
        Todos,    // every centre, any status
        Centro,   // `grupo`, any status
        Subgrupo, // status 5 of the centres of the subgroup named `subgrupo` (and `grupo` when
                  // it is not empty)
        Propio,   // status 5 of `grupo`
        Ninguno,  // nothing
    };
    Alcance alcance = Alcance::Ninguno;
    QString grupo;
    QString subgrupo;
    QDate desde;
    QDate hasta;
};

// The cancelled and hand-changed tickets of a period, by the user's level.
class Bitacora
{
public:
    // The scope of the level for the list's text, as the session gives the level, the own
    // centre and its subgroup; `grupoElegido` is the centre whose name the text is (empty
    // when it names none).
    static PedidoBitacora pedido(const FuenteBitacora &fuente, const QString &nivel,
                                 const QString &texto, const QString &grupoElegido,
                                 const QString &grupoPropio, const QString &subgrupoNombre,
                                 const QDate &desde, const QDate &hasta);

    // Reads the log rows of the run (one statement) and then replaces the rows of
    // `rpt_bitacora` by them, in the order read. Returns how many rows were staged.
    // Throws odbc::ErrorBD; the local table then keeps what it held.
    static int preparar(odbc::Conexion &central, odbc::Conexion &local,
                        const FuenteBitacora &fuente, const PedidoBitacora &pedido);
};

// The Procesar of Form_Bitacora_Ganadores and Form_Bitacora_TF.
class ProcesoBitacora : public ProcesoPantalla
{
public:
    explicit ProcesoBitacora(FuenteBitacora fuente) : m_fuente(std::move(fuente)) {}
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    FuenteBitacora m_fuente;
};

// Form_Bitacora_Ganadores and Form_Bitacora_TF get their processing.
void registrarProcesosBitacora();

} // namespace reportes
