#pragma once

#include "plataforma/odbc/valor.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Report definitions: a report is a JSON file that names the table of the local report
// database it reads and says how its rows are laid out on paper.
//
//   {
//     "titulo": "RESUMEN DE VENTAS - GANADORES",
//     "subtitulos": ["{chipico}", "Desde {fecha_inicio} hasta {fecha_final}"],
//     "tabla": "rpt_diario",
//     "centro": "ch",
//     "filtro": [{"campo": "venta", "op": "<>", "valor": 0}],
//     "orden": ["fecha", "venta desc"],
//     "pagina": {"tamano": "carta", "orientacion": "horizontal", "letra": 8},
//     "parametros": {"Parametro1": "", "Parametro2": 0},
//     "columnas": [
//       {"campo": "ch", "titulo": "Centro Hípico", "ancho": 3},
//       {"campo": "venta", "titulo": "Venta", "formato": "monto", "total": "suma"},
//       {"campo": "por_ch", "titulo": "Centro", "formato": "monto", "ocultarSiCero": true},
//       {"campo": "motivo", "titulo": "Motivo", "ancho": 3, "ajustar": true}
//     ],
//     "grupos": [{"campo": "ch", "titulo": "Centro Hípico: {ch}", "pie": "Total {ch}"}],
//     "totalGeneral": "TOTAL GENERAL",
//     "resumen": ["Pote: {pote:monto}"]
//   }
//
// Texts may hold placeholders "{name}" or "{name:format}": a parameter, or a field of the
// first row (of the report for titles and the summary, of the group for group texts).
// A subtitle whose placeholders are all empty is left out.
// "centro" names the field that holds the name of the centre a row belongs to: the "monto"
// amounts of a row, and the totals of a group on that field, follow that centre's money
// format; other totals, titles and the summary follow the report's.
namespace reportes {

// A failure to open or run a report. The missing file is told apart from the rest.
class ErrorReporte : public std::runtime_error
{
public:
    enum class Tipo { ArchivoNoEncontrado, DefinicionInvalida, Datos };

    ErrorReporte(Tipo tipo, const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), m_tipo(tipo), m_mensaje(mensaje)
    {}

    Tipo tipo() const { return m_tipo; }
    bool archivoNoEncontrado() const { return m_tipo == Tipo::ArchivoNoEncontrado; }
    QString mensaje() const { return m_mensaje; }

private:
    Tipo m_tipo;
    QString m_mensaje;
};

enum class Formato { Texto, Entero, Numero, Moneda, Dolares, Monto, Fecha, Hora };

// The format named in a definition ("texto", "entero", "numero", "moneda", "dolares",
// "monto", "fecha", "hora"); false for an unknown name.
bool formatoPorNombre(const QString &nombre, Formato &formato);

enum class Total { Ninguno, Suma, Cuenta };

struct Columna
{
    QString campo;
    QString titulo;
    Formato formato = Formato::Texto;
    int decimales = -1;            // "numero" with grouping and fixed decimals when >= 0
    double ancho = 1.0;            // share of the page width
    Qt::Alignment alineacion;      // by format unless the definition says
    Total total = Total::Ninguno;
    bool ocultarSiCero = false;    // left out when no row has a value
    bool ajustar = false;          // a long text takes the lines it needs (its row grows)
    QHash<QString, QString> valores; // codes shown as words ("2" -> "PAGADO")
};

struct Condicion
{
    QString campo;
    QString operador; // = <> < <= > >=
    odbc::Valor valor;
    QString parametro; // when the value is "{Parametro...}"
};

struct Orden
{
    QString campo;
    bool descendente = false;
};

struct Grupo
{
    QString campo;
    QString titulo; // header line; none when empty
    QString pie;    // label of the group's totals
};

struct Definicion
{
    QString origen; // the file it came from
    QString titulo;
    QStringList subtitulos;
    QString tabla;
    QString centro; // the field naming a row's centre; empty: one money format throughout
    QList<Condicion> filtro;
    QList<Orden> orden;
    QPageLayout pagina;
    double letra = 8.0; // point size of the rows
    QList<QPair<QString, odbc::Valor>> parametros; // declared, with their default values
    QList<Columna> columnas;
    QList<Grupo> grupos;
    QString totalGeneral; // label of the grand totals; none when empty
    QStringList resumen;  // lines after the totals

    // Reads a definition file; throws ErrorReporte (ArchivoNoEncontrado when it does not
    // exist, DefinicionInvalida when it is not a valid definition).
    static Definicion cargar(const QString &ruta);
    static Definicion desdeJson(const QByteArray &json, const QString &origen = {});
};

} // namespace reportes
