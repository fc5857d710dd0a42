#pragma once

#include "core/lectura_numeros.h"
#include "plataforma/odbc/conexion.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// The reads and saves of the configuration screen, without widgets. The screen hands each
// save the texts of its controls by control name; the tables below say which column each
// control stands for and how its text becomes the stored value. Each save is one
// transaction, checks every box before it writes anything, and tells whether it found the
// rows it was meant to write.
namespace admin {

enum class Conversion {
    Texto,    // text as typed, into a text column
    Numero,   // text as typed, into a number column: empty is 0, otherwise the whole text
              // in the regional format
    ReglaA,   // see core/lectura_numeros.h
    ReglaB,
    ReglaC,
    Regional, // the whole text in the regional format, nothing else accepted
    SiNo,     // "SI" 1, any other text 0
    Marca,    // check box: "0" unticked, anything else 1
    Fecha,    // 'YYYY-MM-DD'
    Resolucion, // "800x600" 1, any other text 0
};

struct Campo
{
    const char *control;  // objectName of the control
    const char *columna;  // column of its row
    Conversion conversion;
    const char *etiqueta; // label beside the control, for messages
    bool guarda = true;   // false: shown by the load, never saved
};

// Tab "General" (configuracion), in the order the save writes them.
std::span<const Campo> camposGeneral();
// Tab "Tabla Fija" (configuracion).
std::span<const Campo> camposTablaFija();
// Tab "Subasta y CH" (grupos), but for the auction kind boxes and "Automatica".
std::span<const Campo> camposSubasta();
// Tab "Macuare" (grupos).
std::span<const Campo> camposMacuare();

// The auction kind boxes: Check3..Check8 stand for `subastas` 2, 3, 4, 5, 10 and 11.
std::span<const std::pair<const char *, int>> casillasSubasta();
// "Automatica" (`no_aut_3t`): the list and the code of each entry; nothing for another text.
QStringList listaAutomatica();
std::optional<int> codigoAutomatica(const QString &texto);
// The entry for a code; nothing for a code outside the list.
std::optional<QString> textoAutomatica(int codigo);

// One row read: column name (as the table spells it) to value.
using Fila = QHash<QString, odbc::Valor>;
// The texts of a tab's controls, by control name.
using Textos = QHash<QString, QString>;

// The text a control shows for a stored value (numbers in the regional format, "SI"/"NO",
// "1"/"0" for check boxes, 'YYYY-MM-DD' for dates).
QString textoDeColumna(const odbc::Valor &valor, Conversion conversion);
// The stored value of a control's text; nothing when the text cannot be read.
std::optional<odbc::Valor> valorDeTexto(const QString &texto, Conversion conversion);
// Whether a field is read as a number, and what its column keeps: whole numbers for the
// INT columns, DECIMAL(18,4) otherwise; no setting of these tabs is ever below 0.
bool esNumerico(Conversion conversion);
lectura::Medida medidaDe(const Campo &campo);

// ---- Reads -------------------------------------------------------------------------------

// The configuration row; nothing when the table has none.
std::optional<Fila> leerConfiguracion(odbc::Conexion &cn);
// A centre by its code / by its exact name (case included); the first row found.
std::optional<Fila> leerCentroPorCodigo(odbc::Conexion &cn, const QString &grupo);
std::optional<Fila> leerCentroPorNombre(odbc::Conexion &cn, const QString &nombre);
// Centre names in name order; only those that sell Ganadores when asked.
QStringList nombresCentros(odbc::Conexion &cn, bool soloGanadores);
// Racecourse names in table order; the name of one id; the id of an exact name.
QStringList nombresHipodromos(odbc::Conexion &cn);
std::optional<QString> nombreHipodromo(odbc::Conexion &cn, qint64 id);
std::optional<qint64> idHipodromo(odbc::Conexion &cn, const QString &nombre);
// A column of the rule set of a centre (by name) for a racecourse: the first row's for
// `primera`, otherwise the last row's; nothing without such a row.
std::optional<odbc::Valor> columnaDividendo(odbc::Conexion &cn, const QString &centro,
                                            qint64 idHipodromo, const QString &columna,
                                            bool primera);

// ---- Saves -------------------------------------------------------------------------------

struct Guardado
{
    enum class Estado {
        Hecho,        // written
        SinPermiso,   // the general settings may not be saved from this installation
        SinFila,      // no row to write (no configuration row, no such centre or rule set)
        Invalido,     // a box that cannot be read: nothing was written
    };
    Estado estado = Estado::Hecho;
    QString etiqueta;      // Invalido: the label of the box
    QString mensaje;       // Invalido: what was refused, naming the box
    QStringList grupos;    // Hecho on centres: the codes of the centres written
};

// Tab "General": only when the configuration row's `servidor` is 1; also sets the per-horse
// Ganadores limit of every race of the chosen date. Throws odbc::ErrorBD (nothing written).
Guardado guardarGeneral(odbc::Conexion &cn, const Textos &textos);
// Tab "Tabla Fija": the configuration row and every centre's per-horse Tabla Fija quota.
Guardado guardarTablaFija(odbc::Conexion &cn, const Textos &textos);
// Tab "Subasta y CH": the rows of the centres named `centro`. `subastas` is the code of the
// ticked kind box (0 for none; nothing: each centre keeps its own); `noAut3t` the code of
// "Automatica".
Guardado guardarCentro(odbc::Conexion &cn, const QString &centro, const Textos &textos,
                       std::optional<int> subastas, int noAut3t);
// Tab "Macuare": the Macuare limits of the centres named `centro`.
Guardado guardarMacuare(odbc::Conexion &cn, const QString &centro, const Textos &textos);
// Tab "Macuare": the Macuare times of one rule set (centre name and racecourse name).
Guardado guardarVecesHipodromo(odbc::Conexion &cn, const QString &centro,
                               const QString &hipodromo, const QString &veces);

} // namespace admin
