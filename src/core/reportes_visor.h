#pragma once

#include "plataforma/ui/formulario.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace odbc {
class Conexion;
}

namespace reportes {
class Visor;
}

// The two report viewers. A report screen empties and fills its table of the local report
// database, sets visores::Reporte_numero and shows "RPT_Diario_WIN" (or "RPT_Jugadas" for
// the ticket lists) with pantallas::mostrar; the viewer's load opens the report file of
// that number under the program's folder and shows it over the staged rows.
namespace visores {

// Written by a report screen immediately before it shows a viewer; read by the viewers'
// load only.
inline qint16 Reporte_numero = 0;

struct EntradaReporte
{
    int numero;
    QString caption; // the window's caption (RPT_Diario_WIN only)
    QString archivo; // relative to the program's folder
};

// The report number tables of RPT_Diario_WIN and RPT_Jugadas.
const QList<EntradaReporte> &tablaRPT_Diario_WIN();
const QList<EntradaReporte> &tablaRPT_Jugadas();

// The folder that holds "Reportes": the program's folder unless set (tests).
QString carpetaPrograma();
void fijarCarpetaPrograma(const QString &carpeta); // empty: the program's folder again

// The money format of the reports follows the session centre's mask option; the session
// says which it is (nothing set: the system's currency).
void fijarMascaraMoneda(std::function<int()> mascara);
// A screen whose sheets keep a money format of their own (1: "$#,##0.00") writes it here
// immediately before it shows a viewer; the viewer's next load takes it, once, in place of
// the centre's.
inline std::optional<int> Mascara_reporte;

// The mask option (grupos.mascara) of each centre of those names, read from the server in one
// statement. Throws odbc::ErrorBD.
QHash<QString, int> mascarasDeCentros(odbc::Conexion &central, const QStringList &nombres);

// The message of a report file that is not there.
QString mensajeArchivoNoEncontrado();

} // namespace visores

// RPT_Diario_WIN and RPT_Jugadas: a window filled by the report viewer control crViewer.
class VisorReportes : public Formulario
{
    Q_OBJECT

public:
    enum class Tipo { Diario, Jugadas };

    explicit VisorReportes(Tipo tipo, QWidget *parent = nullptr);
    ~VisorReportes() override;

    reportes::Visor *crViewer() const { return m_crViewer; }

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    Tipo m_tipo;
    reportes::Visor *m_crViewer = nullptr;
};

// Registers "RPT_Diario_WIN" and "RPT_Jugadas" with the screen registry.
void registrarPantallasReportes();
